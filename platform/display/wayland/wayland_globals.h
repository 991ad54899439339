// What the compositor offers, bound once from its registry: the interfaces
// every part of the driver uses (the display's windows and buffers, the
// seat's input, the clipboard), and the outputs as they come and go.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <vector>

struct xdg_wm_base;
struct zxdg_decoration_manager_v1;
struct wp_fractional_scale_manager_v1;
struct wp_viewporter;
struct zwp_pointer_constraints_v1;
struct zwp_relative_pointer_manager_v1;
struct zwp_text_input_manager_v3;
struct zwp_primary_selection_device_manager_v1;

namespace wayland {

// A screen of the compositor, as it describes itself: data from outside,
// checked where it is used (a scale of 0, a mode of 0x0).
struct Output {
    wl_output* output = nullptr;
    std::uint32_t name = 0;  // the registry's
    int scale = 1;           // its integer scale, as it says
    int width = 0;           // its current mode, device pixels
    int height = 0;
};

// Null where the compositor does not offer it; each user falls back.
struct Interfaces {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* wmBase = nullptr;
    zxdg_decoration_manager_v1* decorations = nullptr;
    wp_fractional_scale_manager_v1* fractionalScale = nullptr;
    wp_viewporter* viewporter = nullptr;
    wl_seat* seat = nullptr;  // the first seat: one user
    wl_data_device_manager* dataDevices = nullptr;
    zwp_primary_selection_device_manager_v1* primarySelection = nullptr;
    zwp_pointer_constraints_v1* pointerConstraints = nullptr;
    zwp_relative_pointer_manager_v1* relativePointers = nullptr;
    zwp_text_input_manager_v3* textInput = nullptr;
};

class Globals {
public:
    // Binds what `display` offers; Roundtrip() then fills it in.
    explicit Globals(wl_display* display);
    ~Globals();
    Globals(const Globals&) = delete;
    Globals& operator=(const Globals&) = delete;

    const Interfaces& interfaces() const { return interfaces_; }
    const std::vector<Output>& outputs() const { return outputs_; }
    // The output whose proxy this is; null for one that went away.
    const Output* output(wl_output* o) const;
    // Told after an output came, changed (its done event) or went away.
    void onOutputsChanged(std::function<void()> f) { outputsChanged_ = std::move(f); }

    // The seat's devices (wl_seat_capability bits), and a change of them.
    std::uint32_t seatCapabilities() const { return seatCapabilities_; }
    void onSeatCapabilities(std::function<void(std::uint32_t)> f) { seatCapabilitiesChanged_ = std::move(f); }

private:
    static void SeatCapabilities(void* data, wl_seat*, std::uint32_t caps);
    static void Global(void* data, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t version);
    static void GlobalRemove(void* data, wl_registry*, std::uint32_t name);
    static void OutputGeometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                               const char*, const char*, std::int32_t);
    static void OutputMode(void* data, wl_output*, std::uint32_t flags, std::int32_t w, std::int32_t h, std::int32_t);
    static void OutputDone(void* data, wl_output*);
    static void OutputScale(void* data, wl_output*, std::int32_t factor);
    static void WmBasePing(void* data, xdg_wm_base* base, std::uint32_t serial);
    Output* find(wl_output* o);

    wl_registry* registry_;
    Interfaces interfaces_;
    std::uint32_t seatName_ = 0;
    std::vector<Output> outputs_;
    std::function<void()> outputsChanged_;
    std::uint32_t seatCapabilities_ = 0;
    std::function<void(std::uint32_t)> seatCapabilitiesChanged_;
};

}  // namespace wayland
