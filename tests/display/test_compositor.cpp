/*
 * Runs a Wayland compositor inside the test process, on a thread of its own, and records what
 * clients do to each surface. The constructor points XDG_RUNTIME_DIR and WAYLAND_DISPLAY at a
 * private socket, so a client has to connect after it. Requests arrive through the tables of
 * handlers, which gather pending state in an Impl::Surface until a commit moves it into the
 * SurfaceRecord. Once the thread runs, the Wayland objects belong to it: the public methods hand
 * it functions through call() and wait until they have run, and surfaces() copies the records out
 * the same way.
 */
#include "tests/display/test_compositor.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <future>
#include <set>
#include <stdexcept>

#include "fractional-scale-v1-server-protocol.h"
#include "viewporter-server-protocol.h"
#include "wayland-server-protocol.h"
#include "xdg-shell-server-protocol.h"

namespace testing_compositor {
namespace {

// A handler for a request the compositor takes and forgets, of any signature.
template <class F> struct Ignore;
// Takes the argument list out of the slot's own pointer type, so f fits that slot exactly and the
// table needs no casts.
template <class... A> struct Ignore<void (*)(A...)> {
    static void f(A...) {}
};
// The null pointer is not followed, as decltype does not evaluate its operand. The word struct is
// needed because the generated headers use the same name for a struct and for a variable.
#define MQ_IGNORE(Interface, request) Ignore<decltype(static_cast<struct Interface*>(nullptr)->request)>::f

// Serves the destroy and release requests that carry no arguments. Destroying the resource runs
// the handler it was created with, and that is where the pointers kept in a Surface are cleared.
void Destroy(wl_client*, wl_resource* r) { wl_resource_destroy(r); }

}  // namespace

struct TestCompositor::Impl {
    // One wl_surface as the compositor sees it. It stays in `surfaces` after the client destroys
    // it, with `surface` null, so the indexes tests use do not shift.
    struct Surface {
        Impl* impl = nullptr;
        SurfaceRecord record;
        wl_resource* surface = nullptr;
        wl_resource* pendingBuffer = nullptr;
        // Tells a commit after attaching a null buffer, which empties the surface, from a commit
        // with no attach, which leaves the content as it was.
        bool attached = false;
        int pendingScale = 1;
        std::vector<wl_resource*> frames;
        std::vector<RECT> pendingDamage;
        // Distinct buffers committed so far; their number goes into the record and shows whether a
        // client reuses its buffers.
        std::set<wl_resource*> buffersSeen;
        wl_resource* xdg = nullptr;
        wl_resource* role = nullptr;  // its xdg_toplevel or xdg_popup
        Surface* popupParent = nullptr;
        wl_resource* fractional = nullptr;
        // Whether the present role has had its first configure; cleared when the role goes, so the
        // next role gets one as well.
        bool configured = false;
    };
    // What the client asked of an xdg_positioner: the pop-up's size and the corner of the anchor
    // rectangle. It belongs to its resource and is deleted with it.
    struct Positioner {
        int width = 0, height = 0, x = 0, y = 0;
    };

    wl_display* display = wl_display_create();
    // Has to stand after `display`, as members are initialised in the order they are declared.
    wl_event_loop* loop = wl_display_get_event_loop(display);
    std::filesystem::path runtimeDir;
    // Wakes the loop from other threads. Writes add up in the counter, so several calls may arrive
    // as one wake.
    int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    wl_event_source* wakeSource = nullptr;
    // Guards `calls` and `stop`, which are shared between threads; the rest is used on the loop's
    // thread once it has started.
    std::mutex mutex;
    // Functions waiting for the loop's thread, each with the promise that releases its caller.
    std::deque<std::pair<std::function<void(Impl&)>, std::promise<void>>> calls;
    bool stop = false;
    std::thread thread;
    int outputScale = 1;
    wl_global* output = nullptr;
    std::vector<wl_resource*> outputs;
    int firstWidth = 0, firstHeight = 0;
    std::uint32_t serial = 1;
    std::vector<std::unique_ptr<Surface>> surfaces;
    bool holdingFrames = false, holdingBuffers = false;
    std::vector<wl_resource*> heldFrames, heldBuffers;

    // A frame callback fires once, so its resource ends with the event.
    void done(wl_resource* frame)
    {
        wl_callback_send_done(frame, 0);
        wl_resource_destroy(frame);
    }

    // The index is the order of creation, the same one the public methods take; -1 when the
    // surface is not in the list.
    int indexOf(const Surface* s) const
    {
        for (std::size_t i = 0; i < surfaces.size(); ++i)
            if (surfaces[i].get() == s) return static_cast<int>(i);
        return -1;
    }

    // The xdg_surface event comes last because it closes the group and carries the serial. For a
    // pop-up it is the only one sent here, so callers send xdg_popup's configure first; width and
    // height then go unused. Without a role nothing is sent.
    void sendConfigure(Surface& s, int width, int height)
    {
        if (!s.role || !s.xdg) return;
        if (s.record.role == "toplevel") {
            wl_array states;
            wl_array_init(&states);
            xdg_toplevel_send_configure(s.role, width, height, &states);
            wl_array_release(&states);
        }
        xdg_surface_send_configure(s.xdg, serial++);
    }

    // Turns what the client has gathered since its last commit into the record, then answers:
    // buffer release, frame callbacks and, for a new role, the first configure.
    void commit(Surface& s)
    {
        ++s.record.commits;
        if (s.attached) {
            // Null both for a detached buffer and for one that is not shared memory; either way
            // the record ends with size 0 by 0 and no pixels.
            wl_shm_buffer* shm = s.pendingBuffer ? wl_shm_buffer_get(s.pendingBuffer) : nullptr;
            s.record.bufferWidth = shm ? wl_shm_buffer_get_width(shm) : 0;
            s.record.bufferHeight = shm ? wl_shm_buffer_get_height(shm) : 0;
            s.record.pixels.clear();
            if (shm) {
                // The memory belongs to the client, which can shrink it; between begin and end the
                // library catches the fault a read past its end would raise.
                wl_shm_buffer_begin_access(shm);
                const auto* data = static_cast<const std::uint32_t*>(wl_shm_buffer_get_data(shm));
                // The stride is in bytes and a pixel takes four, so it is divided to step a
                // pointer to 32-bit values.
                const int stride = wl_shm_buffer_get_stride(shm) / 4;
                // Copies row by row and drops any padding: with a width of 100 and a stride of 416
                // bytes, rows start 104 pixels apart but only 100 are kept, leaving width times
                // height pixels in the record.
                for (int y = 0; y < s.record.bufferHeight; ++y)
                    s.record.pixels.insert(s.record.pixels.end(), data + y * stride,
                                           data + y * stride + s.record.bufferWidth);
                wl_shm_buffer_end_access(shm);
                s.buffersSeen.insert(s.pendingBuffer);
                s.record.buffers = static_cast<int>(s.buffersSeen.size());
            }
            // Copied at once, as a compositor that keeps its own copy: given back (unless held).
            if (s.pendingBuffer) {
                // A held buffer stays busy for the client until holdBuffers(false), which lets a
                // test see what it does when none comes back.
                if (holdingBuffers) heldBuffers.push_back(s.pendingBuffer);
                else wl_buffer_send_release(s.pendingBuffer);
            }
            s.attached = false;
            s.pendingBuffer = nullptr;
        }
        // The scale is not reset, so it holds for later commits until the client sets another,
        // unlike the damage below, which counts for one commit.
        s.record.bufferScale = s.pendingScale;
        s.record.damage = std::move(s.pendingDamage);
        // A vector that was moved from has no promised content, so it is emptied before the next
        // damage is added.
        s.pendingDamage.clear();
        for (wl_resource* f : s.frames) {
            if (holdingFrames) heldFrames.push_back(f);
            else done(f);
        }
        s.frames.clear();
        // A client waits for this configure before it attaches its first buffer. It is sent once
        // per role, on the first commit after the role is given, in the size setFirstConfigure
        // chose.
        if (s.role && !s.configured) {
            s.configured = true;
            if (s.record.role == "popup")
                xdg_popup_send_configure(s.role, s.record.anchorX, s.record.anchorY, firstWidth, firstHeight);
            sendConfigure(s, firstWidth, firstHeight);
        }
    }

    // Fits resources whose user data is a Surface: wl_surface, xdg_surface, both roles, viewport
    // and fractional scale. The globals' resources carry the Impl and a positioner its Positioner,
    // so they must not be passed here.
    static Surface& Of(wl_resource* r) { return *static_cast<Surface*>(wl_resource_get_user_data(r)); }

    // Sent on binding and again when the scale changes. A client bound to an older version must
    // not get events that version lacks, hence the checks; done goes last, as it tells the client
    // the group is complete.
    void sendOutput(wl_resource* o)
    {
        wl_output_send_geometry(o, 0, 0, 300, 200, WL_OUTPUT_SUBPIXEL_UNKNOWN, "test", "test",
                                WL_OUTPUT_TRANSFORM_NORMAL);
        wl_output_send_mode(o, WL_OUTPUT_MODE_CURRENT, 1024, 768, 60000);
        if (wl_resource_get_version(o) >= WL_OUTPUT_SCALE_SINCE_VERSION) wl_output_send_scale(o, outputScale);
        if (wl_resource_get_version(o) >= WL_OUTPUT_DONE_SINCE_VERSION) wl_output_send_done(o);
    }

    // Defined further down, because it needs the tables of handlers.
    void globals();
};

namespace {

using Impl = TestCompositor::Impl;
using Surface = Impl::Surface;

// The slots are filled by position, here and in the tables below, so handlers must keep the order
// of the generated struct.
const struct wl_region_interface kRegion = {Destroy, MQ_IGNORE(wl_region_interface, add),
                                            MQ_IGNORE(wl_region_interface, subtract)};

const struct wl_surface_interface kSurface = {
    Destroy,
    [](wl_client*, wl_resource* r, wl_resource* buffer, std::int32_t, std::int32_t) {
        // The buffer may be null, which takes the content away at the next commit.
        Impl::Of(r).pendingBuffer = buffer;
        Impl::Of(r).attached = true;
    },
    MQ_IGNORE(wl_surface_interface, damage),
    [](wl_client* c, wl_resource* r, std::uint32_t id) {
        wl_resource* f = wl_resource_create(c, &wl_callback_interface, 1, id);
        // A wl_callback has no requests, so it needs no handlers; it is there to be answered by
        // done().
        wl_resource_set_implementation(f, nullptr, nullptr, nullptr);
        Impl::Of(r).frames.push_back(f);
    },
    MQ_IGNORE(wl_surface_interface, set_opaque_region),
    MQ_IGNORE(wl_surface_interface, set_input_region),
    [](wl_client*, wl_resource* r) { Impl::Of(r).impl->commit(Impl::Of(r)); },
    MQ_IGNORE(wl_surface_interface, set_buffer_transform),
    [](wl_client*, wl_resource* r, std::int32_t scale) { Impl::Of(r).pendingScale = scale; },
    [](wl_client*, wl_resource* r, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
        // Damage arrives as position and size in buffer pixels and is kept as edges: x 3 and width
        // 10 become left 3 and right 13. Damage given in surface coordinates goes to the ignored
        // slot above.
        Impl::Of(r).pendingDamage.push_back(RECT{x, y, x + w, y + h});
    },
    MQ_IGNORE(wl_surface_interface, offset),
};

const struct wl_compositor_interface kCompositor = {
    [](wl_client* c, wl_resource* r, std::uint32_t id) {
        auto* impl = static_cast<Impl*>(wl_resource_get_user_data(r));
        auto s = std::make_unique<Surface>();
        s->impl = impl;
        s->surface = wl_resource_create(c, &wl_surface_interface, wl_resource_get_version(r), id);
        // The pointer given as user data survives the move below, as the Surface itself stays
        // where it is on the heap.
        wl_resource_set_implementation(s->surface, &kSurface, s.get(),
                                       [](wl_resource* gone) { Impl::Of(gone).surface = nullptr; });
        impl->surfaces.push_back(std::move(s));
    },
    [](wl_client* c, wl_resource* r, std::uint32_t id) {
        wl_resource* region = wl_resource_create(c, &wl_region_interface, 1, id);
        wl_resource_set_implementation(region, &kRegion, nullptr, nullptr);
    },
};

const struct xdg_positioner_interface kPositioner = {
    Destroy,
    [](wl_client*, wl_resource* r, std::int32_t w, std::int32_t h) {
        auto* p = static_cast<Impl::Positioner*>(wl_resource_get_user_data(r));
        p->width = w;
        p->height = h;
    },
    [](wl_client*, wl_resource* r, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t) {
        // Only the anchor rectangle's corner is kept, and anchor, gravity and offset are ignored,
        // so a pop-up's recorded place is exactly the x and y the client sent here.
        auto* p = static_cast<Impl::Positioner*>(wl_resource_get_user_data(r));
        p->x = x;
        p->y = y;
    },
    MQ_IGNORE(xdg_positioner_interface, set_anchor),
    MQ_IGNORE(xdg_positioner_interface, set_gravity),
    MQ_IGNORE(xdg_positioner_interface, set_constraint_adjustment),
    MQ_IGNORE(xdg_positioner_interface, set_offset),
    MQ_IGNORE(xdg_positioner_interface, set_reactive),
    MQ_IGNORE(xdg_positioner_interface, set_parent_size),
    MQ_IGNORE(xdg_positioner_interface, set_parent_configure),
};

// Title, app id and size limits go into the record as they arrive, without waiting for a commit.
void SetTitle(wl_client*, wl_resource* r, const char* t) { Impl::Of(r).record.title = t; }
void SetAppId(wl_client*, wl_resource* r, const char* t) { Impl::Of(r).record.appId = t; }
void SetMax(wl_client*, wl_resource* r, std::int32_t w, std::int32_t h)
{
    Impl::Of(r).record.maxWidth = w;
    Impl::Of(r).record.maxHeight = h;
}
void SetMin(wl_client*, wl_resource* r, std::int32_t w, std::int32_t h)
{
    Impl::Of(r).record.minWidth = w;
    Impl::Of(r).record.minHeight = h;
}

const struct xdg_toplevel_interface kToplevel = {
    Destroy,
    [](wl_client*, wl_resource* r, wl_resource* parent) {
        Surface& s = Impl::Of(r);
        // The parent is kept as an index into the same list surfaces() returns, with -1 for none,
        // so a test can compare it without any Wayland object.
        s.record.parent = parent ? s.impl->indexOf(&Impl::Of(parent)) : -1;
    },
    SetTitle,
    SetAppId,
    MQ_IGNORE(xdg_toplevel_interface, show_window_menu),
    MQ_IGNORE(xdg_toplevel_interface, move),
    MQ_IGNORE(xdg_toplevel_interface, resize),
    SetMax,
    SetMin,
    MQ_IGNORE(xdg_toplevel_interface, set_maximized),
    MQ_IGNORE(xdg_toplevel_interface, unset_maximized),
    MQ_IGNORE(xdg_toplevel_interface, set_fullscreen),
    MQ_IGNORE(xdg_toplevel_interface, unset_fullscreen),
    MQ_IGNORE(xdg_toplevel_interface, set_minimized),
};

// Only the topmost pop-up may go, as the protocol has it: one of its own
// still up ends the client.
void DestroyPopup(wl_client*, wl_resource* r)
{
    Surface& s = Impl::Of(r);
    // The role pointer is checked along with the name because the record keeps "popup" after the
    // role has gone; a pop-up already destroyed must not block its parent.
    for (const auto& other : s.impl->surfaces)
        if (other->role && other->record.role == "popup" && other->popupParent == &s) {
            wl_resource_post_error(r, XDG_WM_BASE_ERROR_NOT_THE_TOPMOST_POPUP, "a pop-up of its own is still up");
            return;
        }
    wl_resource_destroy(r);
}

// Moved in place: put where it asks, as at its start.
const struct xdg_popup_interface kPopup = {
    DestroyPopup, MQ_IGNORE(xdg_popup_interface, grab),
    [](wl_client*, wl_resource* r, wl_resource* positioner, std::uint32_t token) {
        Surface& s = Impl::Of(r);
        const auto* p = static_cast<Impl::Positioner*>(wl_resource_get_user_data(positioner));
        s.record.anchorX = p->x;
        s.record.anchorY = p->y;
        // The token tells the client which of its requests this answers, so it goes out ahead of
        // the configure events it belongs to.
        xdg_popup_send_repositioned(r, token);
        xdg_popup_send_configure(r, p->x, p->y, p->width, p->height);
        s.impl->sendConfigure(s, p->width, p->height);
    }};

// A role's end leaves the surface without one, as a hidden window.
void RoleGone(wl_resource* r)
{
    // Runs as the destroy handler of both roles, and also when the client disconnects. The
    // record's role name stays, so code that sends to a role checks the pointer too.
    Surface& s = Impl::Of(r);
    s.role = nullptr;
    s.configured = false;
}

const struct xdg_surface_interface kXdgSurface = {
    Destroy,
    [](wl_client* c, wl_resource* r, std::uint32_t id) {
        Surface& s = Impl::Of(r);
        s.role = wl_resource_create(c, &xdg_toplevel_interface, wl_resource_get_version(r), id);
        wl_resource_set_implementation(s.role, &kToplevel, &s, RoleGone);
        // Counts each role given, so a window hidden and shown again by a new role can be told
        // from one that kept its first.
        ++s.record.roles;
        s.record.role = "toplevel";
    },
    [](wl_client* c, wl_resource* r, std::uint32_t id, wl_resource* parent, wl_resource* positioner) {
        Surface& s = Impl::Of(r);
        s.popupParent = parent ? &Impl::Of(parent) : nullptr;
        // Read here and not kept, so the client may destroy the positioner right after this
        // request.
        const auto* p = static_cast<Impl::Positioner*>(wl_resource_get_user_data(positioner));
        s.role = wl_resource_create(c, &xdg_popup_interface, wl_resource_get_version(r), id);
        wl_resource_set_implementation(s.role, &kPopup, &s, RoleGone);
        ++s.record.roles;
        s.record.role = "popup";
        s.record.anchorX = p->x;
        s.record.anchorY = p->y;
    },
    MQ_IGNORE(xdg_surface_interface, set_window_geometry),
    MQ_IGNORE(xdg_surface_interface, ack_configure),
};

const struct xdg_wm_base_interface kWmBase = {
    Destroy,
    [](wl_client* c, wl_resource* r, std::uint32_t id) {
        wl_resource* p = wl_resource_create(c, &xdg_positioner_interface, wl_resource_get_version(r), id);
        // The destroy handler frees the Positioner whether the client destroys it or disconnects.
        wl_resource_set_implementation(p, &kPositioner, new Impl::Positioner, [](wl_resource* gone) {
            delete static_cast<Impl::Positioner*>(wl_resource_get_user_data(gone));
        });
    },
    [](wl_client* c, wl_resource* r, std::uint32_t id, wl_resource* surface) {
        // The Surface is shared with the wl_surface, so every request on the xdg_surface and its
        // role reaches the same record.
        Surface& s = Impl::Of(surface);
        s.xdg = wl_resource_create(c, &xdg_surface_interface, wl_resource_get_version(r), id);
        wl_resource_set_implementation(s.xdg, &kXdgSurface, &s,
                                       [](wl_resource* gone) { Impl::Of(gone).xdg = nullptr; });
    },
    MQ_IGNORE(xdg_wm_base_interface, pong),
};

const struct wl_output_interface kOutput = {Destroy};

const struct wp_viewport_interface kViewport = {
    Destroy,
    MQ_IGNORE(wp_viewport_interface, set_source),
    [](wl_client*, wl_resource* r, std::int32_t w, std::int32_t h) {
        // The size the client wants the buffer shown at. It is recorded at once and stays after
        // the viewport is destroyed, as that has no handler to reset it.
        Impl::Of(r).record.viewportWidth = w;
        Impl::Of(r).record.viewportHeight = h;
    },
};

const struct wp_viewporter_interface kViewporter = {
    Destroy,
    [](wl_client* c, wl_resource* r, std::uint32_t id, wl_resource* surface) {
        wl_resource* v = wl_resource_create(c, &wp_viewport_interface, 1, id);
        wl_resource_set_implementation(v, &kViewport, &Impl::Of(surface), nullptr);
    },
};

const struct wp_fractional_scale_v1_interface kFractional = {Destroy};

const struct wp_fractional_scale_manager_v1_interface kFractionalManager = {
    Destroy,
    [](wl_client* c, wl_resource*, std::uint32_t id, wl_resource* surface) {
        Surface& s = Impl::Of(surface);
        // Kept so that preferScale() has something to send to; cleared on destruction, after which
        // preferScale() does nothing for this surface.
        s.fractional = wl_resource_create(c, &wp_fractional_scale_v1_interface, 1, id);
        wl_resource_set_implementation(s.fractional, &kFractional, &s,
                                       [](wl_resource* gone) { Impl::Of(gone).fractional = nullptr; });
    },
};

// Offers a global whose resources get the given table and the Impl as user data. The bind callback
// is a plain function with one data pointer, taken by the Impl, so interface and table wait in
// statics. There is one set per Implementation type, so a second call with the same type would
// replace the first one's.
template <class Implementation>
void Offer(Impl* impl, const wl_interface* interface, int version, const Implementation* implementation)
{
    struct Bound {
        static void Bind(wl_client* c, void* data, std::uint32_t version, std::uint32_t id)
        {
            auto* impl = static_cast<Impl*>(data);
            wl_resource* r = wl_resource_create(c, Interface(), static_cast<int>(version), id);
            wl_resource_set_implementation(r, Table(), impl, nullptr);
        }
        static const wl_interface*& Interface()
        {
            static const wl_interface* i = nullptr;
            return i;
        }
        static const Implementation*& Table()
        {
            static const Implementation* t = nullptr;
            return t;
        }
    };
    // Set before the global exists, so that a bind finds both in place.
    Bound::Interface() = interface;
    Bound::Table() = implementation;
    wl_global_create(impl->display, interface, version, impl, Bound::Bind);
}

}  // namespace

void Impl::globals()
{
    wl_display_init_shm(display);
    // Version 4 is the first with damage in buffer pixels, which the record relies on; xdg_wm_base
    // below needs 3 for moving a pop-up in place.
    Offer(this, &wl_compositor_interface, 4, &kCompositor);
    Offer(this, &xdg_wm_base_interface, 3, &kWmBase);
    Offer(this, &wp_viewporter_interface, 1, &kViewporter);
    Offer(this, &wp_fractional_scale_manager_v1_interface, 1, &kFractionalManager);
    // Not made through Offer(), because each bound output is also listed for later scale changes
    // and is described to the client at once.
    output = wl_global_create(
        display, &wl_output_interface, 3, this, [](wl_client* c, void* data, std::uint32_t version, std::uint32_t id) {
            auto* impl = static_cast<Impl*>(data);
            wl_resource* o = wl_resource_create(c, &wl_output_interface, static_cast<int>(version), id);
            wl_resource_set_implementation(o, &kOutput, impl, [](wl_resource* gone) {
                auto* i = static_cast<Impl*>(wl_resource_get_user_data(gone));
                // Without this, setOutputScale() would send to a resource that is gone.
                std::erase(i->outputs, gone);
            });
            impl->outputs.push_back(o);
            impl->sendOutput(o);
        });
}

TestCompositor::TestCompositor(int outputScale) : impl_(std::make_unique<Impl>())
{
    Impl& i = *impl_;
    i.outputScale = outputScale;
    // The library's own lines of what clients did are not the test's output.
    wl_log_set_handler_server([](const char*, va_list) {});
    // An array and not a pointer to a literal, as mkdtemp writes the folder's name over the X's.
    char dir[] = "/tmp/mq-compositor-XXXXXX";
    if (!mkdtemp(dir)) throw std::runtime_error("no private runtime folder");
    i.runtimeDir = dir;
    // Must come before the socket is added, since the library creates it in the folder this
    // variable names.
    setenv("XDG_RUNTIME_DIR", dir, 1);
    const char* socket = wl_display_add_socket_auto(i.display);
    if (!socket) throw std::runtime_error("no socket for the test compositor");
    setenv("WAYLAND_DISPLAY", socket, 1);
    i.globals();
    // Runs on the loop's thread when call() has written to `wake`, and works through the queue in
    // the order the calls were made.
    i.wakeSource = wl_event_loop_add_fd(
        i.loop, i.wake, WL_EVENT_READABLE,
        [](int fd, std::uint32_t, void* data) {
            auto* impl = static_cast<Impl*>(data);
            std::uint64_t n;
            // Reading sets the counter back to zero; otherwise the descriptor would stay readable
            // and the loop would come here on every pass.
            [[maybe_unused]] ssize_t r = read(fd, &n, sizeof n);
            // Takes all that is queued, not one per wake, since several writes may have been read
            // as one.
            for (;;) {
                std::unique_lock lock(impl->mutex);
                if (impl->calls.empty()) break;
                auto call = std::move(impl->calls.front());
                impl->calls.pop_front();
                // Unlocked while the function runs, so that other threads can queue theirs
                // meanwhile.
                lock.unlock();
                call.first(*impl);
                call.second.set_value();
            }
            return 0;
        },
        &i);
    // Started last, when the socket, the globals and the wake source are in place and no other
    // thread touches them.
    i.thread = std::thread([impl = &i] {
        for (;;) {
            {
                std::lock_guard lock(impl->mutex);
                if (impl->stop) break;
            }
            // Waits at most 50 ms for something to happen, which bounds how long a stop goes
            // unnoticed.
            wl_event_loop_dispatch(impl->loop, 50);
            // Events are written out after the dispatch, so call() may return before a client has
            // received what its function sent.
            wl_display_flush_clients(impl->display);
        }
    });
}

TestCompositor::~TestCompositor()
{
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stop = true;
    }
    // The thread has to be over before the display is taken apart, as the two would otherwise use
    // it at once.
    impl_->thread.join();
    wl_event_source_remove(impl_->wakeSource);
    // Destroying the clients runs their resources' destroy handlers, which still need the Impl and
    // its surfaces.
    wl_display_destroy_clients(impl_->display);
    wl_display_destroy(impl_->display);
    ::close(impl_->wake);
    std::error_code ignored;
    // The overload with an error code is used because a destructor must not throw; a folder left
    // behind does not fail the test.
    std::filesystem::remove_all(impl_->runtimeDir, ignored);
}

// Runs f on the loop's thread and returns when it is done, so f may capture the caller's locals by
// reference. It must not be used from that thread: it would wait for itself.
void TestCompositor::call(const std::function<void(Impl&)>& f)
{
    std::future<void> done;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->calls.emplace_back(f, std::promise<void>());
        // Taken under the lock, because once it is released the loop's thread may remove the
        // entry.
        done = impl_->calls.back().second.get_future();
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t w = write(impl_->wake, &one, sizeof one);
    done.wait();
}

// Sets the size for first configures still to come; roles already configured keep theirs. It
// starts as 0 by 0, which leaves the size to the client.
void TestCompositor::setFirstConfigure(int width, int height)
{
    call([width, height](Impl& i) {
        i.firstWidth = width;
        i.firstHeight = height;
    });
}

// An index past the end is ignored, and a surface without a role gets nothing, as sendConfigure()
// checks for one.
void TestCompositor::configure(std::size_t index, int width, int height)
{
    call([=](Impl& i) {
        if (index < i.surfaces.size()) i.sendConfigure(*i.surfaces[index], width, height);
    });
}

void TestCompositor::configurePopup(std::size_t index, int x, int y, int width, int height)
{
    call([=](Impl& i) {
        if (index >= i.surfaces.size()) return;
        Surface& s = *i.surfaces[index];
        if (s.role && s.record.role == "popup") {
            // Place and size go first; the xdg_surface configure that sendConfigure() adds then
            // makes them take effect.
            xdg_popup_send_configure(s.role, x, y, width, height);
            i.sendConfigure(s, width, height);
        }
    });
}

void TestCompositor::setOutputScale(std::int32_t scale)
{
    call([scale](Impl& i) {
        // Stored as well as sent, so a client that binds the output later gets the new scale too.
        i.outputScale = scale;
        for (wl_resource* o : i.outputs) i.sendOutput(o);
    });
}

void TestCompositor::removeOutput()
{
    call([](Impl& i) {
        // Withdraws the global; outputs already bound stay listed until their clients let go of
        // them. The null below makes a second call do nothing.
        if (i.output) wl_global_destroy(i.output);
        i.output = nullptr;
    });
}

// The scale is in 120ths, as the protocol sends it: 180 stands for 1.5. A surface for which the
// client made no fractional scale object is skipped.
void TestCompositor::preferScale(std::size_t index, std::uint32_t scale120)
{
    call([=](Impl& i) {
        if (index < i.surfaces.size() && i.surfaces[index]->fractional)
            wp_fractional_scale_v1_send_preferred_scale(i.surfaces[index]->fractional, scale120);
    });
}

// While on, commits put their frame callbacks aside, as if the screen were not being drawn;
// turning it off answers them in the order they came.
void TestCompositor::holdFrames(bool on)
{
    call([on](Impl& i) {
        i.holdingFrames = on;
        if (on) return;
        for (wl_resource* f : i.heldFrames) i.done(f);
        i.heldFrames.clear();
    });
}

void TestCompositor::holdBuffers(bool on)
{
    call([on](Impl& i) {
        i.holdingBuffers = on;
        if (on) return;
        // Releases each buffer held since holding began, in commit order; later commits release
        // theirs at once again.
        for (wl_resource* b : i.heldBuffers) wl_buffer_send_release(b);
        i.heldBuffers.clear();
    });
}

// Asks the window to close, as a close button would; whether it does is up to the client.
void TestCompositor::close(std::size_t index)
{
    call([index](Impl& i) {
        if (index < i.surfaces.size() && i.surfaces[index]->role && i.surfaces[index]->record.role == "toplevel")
            xdg_toplevel_send_close(i.surfaces[index]->role);
    });
}

void TestCompositor::protocolError(std::size_t index, const std::string& words)
{
    call([=](Impl& i) {
        // The words go through "%s" so that a percent sign in them is not read as a format. A
        // protocol error is fatal to the client's whole connection, not just to this surface.
        if (index < i.surfaces.size() && i.surfaces[index]->surface)
            wl_resource_post_error(i.surfaces[index]->surface, 0, "%s", words.c_str());
    });
}

// Cuts off every client at once; the display and its socket remain, so a new client can connect
// afterwards.
void TestCompositor::disconnectClients()
{
    call([](Impl& i) { wl_display_destroy_clients(i.display); });
}

// The records are copied on the loop's thread, so no commit can change one halfway. Destroyed
// surfaces are included, and a position in the result is the index the other methods take.
std::vector<SurfaceRecord> TestCompositor::surfaces()
{
    std::vector<SurfaceRecord> out;
    call([&out](Impl& i) {
        for (const auto& s : i.surfaces) out.push_back(s->record);
    });
    return out;
}

}  // namespace testing_compositor
