/*
 * Collects what the compositor advertises in its registry and keeps the proxies that windows,
 * input and clipboards are built on, with the size and scale of each output. Nothing is bound in
 * the constructor: Global binds as registry events are dispatched, and what the bound objects then
 * say (seat capabilities, output modes) needs a further round trip. Later changes come through the
 * same listeners and reach the rest of the program through two optional callbacks, one for the
 * seat and one for the outputs.
 */
#include "platform/display/wayland/wayland_globals.h"

#include <algorithm>
#include <cstring>

#include "fractional-scale-v1-client-protocol.h"
#include "pointer-constraints-unstable-v1-client-protocol.h"
#include "primary-selection-unstable-v1-client-protocol.h"
#include "relative-pointer-unstable-v1-client-protocol.h"
#include "text-input-unstable-v3-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace wayland {
namespace {

template <class T>
T* Bind(wl_registry* r, std::uint32_t name, const wl_interface* i, std::uint32_t offered, std::uint32_t wanted)
{
    // Binding above the offered version is a protocol error that ends the connection, hence the
    // lower of the two: a seat offered at 5 and wanted at 8 is bound at 5, one offered at 9 is
    // bound at 8. Before raising a wanted version, give its listener a handler for every event the
    // newer version adds.
    return static_cast<T*>(wl_registry_bind(r, name, i, std::min(offered, wanted)));
}

}  // namespace

Globals::Globals(wl_display* display) : registry_(wl_display_get_registry(display))
{
    static const wl_registry_listener kRegistryListener = {&Globals::Global, &Globals::GlobalRemove};
    // The listeners get this object's address as their data, so it must stay where it is for as
    // long as events can be dispatched.
    wl_registry_add_listener(registry_, &kRegistryListener, this);
}

Globals::~Globals()
{
    // The proxies belong to this object and need a live connection to be destroyed, so it has to
    // go before the display is disconnected. A global that was not advertised is still null and is
    // passed over.
    Interfaces& i = interfaces_;
    for (Output& o : outputs_) wl_output_destroy(o.output);
    if (i.textInput) zwp_text_input_manager_v3_destroy(i.textInput);
    if (i.relativePointers) zwp_relative_pointer_manager_v1_destroy(i.relativePointers);
    if (i.pointerConstraints) zwp_pointer_constraints_v1_destroy(i.pointerConstraints);
    if (i.primarySelection) zwp_primary_selection_device_manager_v1_destroy(i.primarySelection);
    if (i.dataDevices) wl_data_device_manager_destroy(i.dataDevices);
    if (i.seat) wl_seat_destroy(i.seat);
    if (i.viewporter) wp_viewporter_destroy(i.viewporter);
    if (i.fractionalScale) wp_fractional_scale_manager_v1_destroy(i.fractionalScale);
    if (i.decorations) zxdg_decoration_manager_v1_destroy(i.decorations);
    // The protocol forbids destroying this while surfaces made from it exist, so all windows and
    // pop-ups must be gone by now.
    if (i.wmBase) xdg_wm_base_destroy(i.wmBase);
    if (i.shm) wl_shm_destroy(i.shm);
    if (i.compositor) wl_compositor_destroy(i.compositor);
    wl_registry_destroy(registry_);
}

// Finds an output by its proxy, or gives nullptr for one not in the list. The pointer leads into
// outputs_, so do not keep it across a dispatch, which may remove the entry.
const Output* Globals::output(wl_output* o) const
{
    const auto it = std::find_if(outputs_.begin(), outputs_.end(), [o](const Output& x) { return x.output == o; });
    return it == outputs_.end() ? nullptr : &*it;
}

Output* Globals::find(wl_output* o) { return const_cast<Output*>(output(o)); }

// Runs once for each advertised global, at the start and when one appears later. For all but
// outputs the first of a kind is kept and further ones are ignored; an interface not listed here
// is left unbound.
void Globals::Global(void* data, wl_registry* r, std::uint32_t name, const char* interface, std::uint32_t version)
{
    auto* self = static_cast<Globals*>(data);
    Interfaces& i = self->interfaces_;
    const auto is = [interface](const wl_interface& w) { return std::strcmp(interface, w.name) == 0; };
    // Version 4 gives damage in buffer pixels.
    if (is(wl_compositor_interface) && !i.compositor) {
        i.compositor = Bind<wl_compositor>(r, name, &wl_compositor_interface, version, 4);
    } else if (is(wl_shm_interface) && !i.shm) {
        i.shm = Bind<wl_shm>(r, name, &wl_shm_interface, version, 1);
    } else if (is(xdg_wm_base_interface) && !i.wmBase) {
        // libwayland keeps the pointer to a listener, not a copy, so the table must outlive the
        // proxy; static sees to that here and below.
        static const xdg_wm_base_listener kPing = {&Globals::WmBasePing};
        i.wmBase = Bind<xdg_wm_base>(r, name, &xdg_wm_base_interface, version, 3);
        xdg_wm_base_add_listener(i.wmBase, &kPing, self);
    } else if (is(zxdg_decoration_manager_v1_interface) && !i.decorations) {
        i.decorations = Bind<zxdg_decoration_manager_v1>(r, name, &zxdg_decoration_manager_v1_interface, version, 1);
    } else if (is(wp_fractional_scale_manager_v1_interface) && !i.fractionalScale) {
        i.fractionalScale =
            Bind<wp_fractional_scale_manager_v1>(r, name, &wp_fractional_scale_manager_v1_interface, version, 1);
    } else if (is(wp_viewporter_interface) && !i.viewporter) {
        i.viewporter = Bind<wp_viewporter>(r, name, &wp_viewporter_interface, version, 1);
    } else if (is(wl_seat_interface) && !i.seat) {
        // Version 8 brings the wheel's axis_value120.
        i.seat = Bind<wl_seat>(r, name, &wl_seat_interface, version, 8);
        self->seatName_ = name;
        // Its devices are told at once: heard here, before the seat's user exists.
        static const wl_seat_listener kSeat = {&Globals::SeatCapabilities, [](void*, wl_seat*, const char*) {}};
        // A proxy takes only one listener, so the seat's user cannot add its own and learns of
        // changes through seatCapabilitiesChanged_.
        wl_seat_add_listener(i.seat, &kSeat, self);
    } else if (is(wl_data_device_manager_interface) && !i.dataDevices) {
        i.dataDevices = Bind<wl_data_device_manager>(r, name, &wl_data_device_manager_interface, version, 3);
    } else if (is(zwp_primary_selection_device_manager_v1_interface) && !i.primarySelection) {
        i.primarySelection = Bind<zwp_primary_selection_device_manager_v1>(
            r, name, &zwp_primary_selection_device_manager_v1_interface, version, 1);
    } else if (is(zwp_pointer_constraints_v1_interface) && !i.pointerConstraints) {
        i.pointerConstraints =
            Bind<zwp_pointer_constraints_v1>(r, name, &zwp_pointer_constraints_v1_interface, version, 1);
    } else if (is(zwp_relative_pointer_manager_v1_interface) && !i.relativePointers) {
        i.relativePointers =
            Bind<zwp_relative_pointer_manager_v1>(r, name, &zwp_relative_pointer_manager_v1_interface, version, 1);
    } else if (is(zwp_text_input_manager_v3_interface) && !i.textInput) {
        i.textInput = Bind<zwp_text_input_manager_v3>(r, name, &zwp_text_input_manager_v3_interface, version, 1);
    } else if (is(wl_output_interface)) {
        // The last two slots are for name and description, which come only from version 4 on;
        // bound at 2 at most, the output does not send them.
        static const wl_output_listener kOutput = {&Globals::OutputGeometry,
                                                   &Globals::OutputMode,
                                                   &Globals::OutputDone,
                                                   &Globals::OutputScale,
                                                   [](void*, wl_output*, const char*) {},
                                                   [](void*, wl_output*, const char*) {}};
        Output o;
        o.name = name;
        o.output = Bind<wl_output>(r, name, &wl_output_interface, version, 2);
        self->outputs_.push_back(o);
        // The data is the Globals, not the Output, because entries can move as the list changes;
        // the handlers look theirs up by proxy.
        wl_output_add_listener(o.output, &kOutput, self);
    }
}

void Globals::SeatCapabilities(void* data, wl_seat*, std::uint32_t caps)
{
    auto* self = static_cast<Globals*>(data);
    // The mask is the whole new state, not a change to it: 3 (pointer and keyboard) followed by 2
    // means the pointer has gone. It is stored even with no callback set, so that a later user can
    // still read it.
    self->seatCapabilities_ = caps;
    if (self->seatCapabilitiesChanged_) self->seatCapabilitiesChanged_(caps);
}

// An output unplugged: what it said is forgotten. The seat cannot go while
// the program runs without it being noticed elsewhere; its proxy stays.
void Globals::GlobalRemove(void* data, wl_registry*, std::uint32_t name)
{
    auto* self = static_cast<Globals*>(data);
    const auto it =
        std::find_if(self->outputs_.begin(), self->outputs_.end(), [name](const Output& o) { return o.name == name; });
    // Removals of every kind of global arrive here; one that is not an output ends without a
    // callback.
    if (it == self->outputs_.end()) return;
    wl_output_destroy(it->output);
    self->outputs_.erase(it);
    // Called after the erase, so the callback sees the list without the lost output.
    if (self->outputsChanged_) self->outputsChanged_();
}

// Nothing here is used, but the slot must be filled: libwayland aborts when an event arrives for a
// null handler.
void Globals::OutputGeometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                             const char*, const char*, std::int32_t)
{
}

void Globals::OutputMode(void* data, wl_output* o, std::uint32_t flags, std::int32_t w, std::int32_t h, std::int32_t)
{
    // A compositor may list several modes, and only the current one gives the size. It is in
    // hardware pixels, before scale: a 3840 by 2160 panel at scale 2 is kept as 3840 by 2160.
    if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
    if (Output* out = static_cast<Globals*>(data)->find(o)) {
        out->width = w;
        out->height = h;
    }
}

// Ends a group of output events, so the callback runs once with size and scale both up to date
// rather than after each. A newly plugged output is also announced from here, not when it is
// bound.
void Globals::OutputDone(void* data, wl_output*)
{
    auto* self = static_cast<Globals*>(data);
    if (self->outputsChanged_) self->outputsChanged_();
}

void Globals::OutputScale(void* data, wl_output* o, std::int32_t factor)
{
    if (Output* out = static_cast<Globals*>(data)->find(o)) out->scale = factor;
}

// The pong must carry the ping's serial. It goes out only while events are being dispatched, so a
// long stall can make the compositor treat the program as hung.
void Globals::WmBasePing(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }

}  // namespace wayland
