// The display on a Wayland compositor. Sections, in this order:
//   the set-up and the end      connection, interfaces, seat, clipboard
//   the screen                  size, work area, scale, frames
//   desktop windows             made, placed, shown, named, presented
//   the pointer and input       handed to the seat; waiting; the clipboard
//   roles                       xdg_toplevel, xdg_popup and the decoration of a window shown
//   showing pixels              buffers, damage, frame callbacks, scale
//   the connection              reading, losing it
//   what it holds               the display's state
//   CreateWaylandDisplay        whether the compositor can show windows
#include "platform/display/wayland/wayland_display.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "fractional-scale-v1-client-protocol.h"
#include "platform/display/deadline.h"
#include "platform/display/event_queue.h"
#include "platform/display/scaled/desktop_scale.h"
#include "platform/display/wayland/wayland_buffers.h"
#include "platform/display/wayland/wayland_clipboard.h"
#include "platform/display/wayland/wayland_connect.h"
#include "platform/display/wayland/wayland_globals.h"
#include "platform/display/wayland/wayland_host.h"
#include "platform/display/wayland/wayland_say.h"
#include "platform/display/wayland/wayland_scale.h"
#include "platform/display/wayland/wayland_seat.h"
#include "viewporter-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace display {
namespace {

using namespace wayland;
using Clock = std::chrono::steady_clock;

constexpr char kAppId[] = "morrowquill";  // the desktop entry's name

class WaylandDisplay final : public Display, private Host {
public:
    // ---- the set-up and the end -----------------------------------------------------------------
    WaylandDisplay(wl_display* d, std::unique_ptr<Globals> globals) : d_(d), globals_(std::move(globals))
    {
        const char* name = std::getenv("WAYLAND_DISPLAY");
        displayName_ = name && *name ? name : "wayland-0";
        const Interfaces& i = globals_->interfaces();
        decorates_ = i.decorations != nullptr;  // until a compositor answers otherwise
        globals_->onOutputsChanged([this] { readOutputs(); });
        readOutputs();
        seat_ = std::make_unique<Seat>(d_, i, static_cast<Host&>(*this));
        seat_->setCapabilities(globals_->seatCapabilities());
        globals_->onSeatCapabilities([this](std::uint32_t caps) { seat_->setCapabilities(caps); });
        clipboard_ = std::make_unique<Clipboard>(d_, i);
    }

    ~WaylandDisplay() override
    {
        while (!windows_.empty()) destroyWindow(windows_.begin()->first);
        clipboard_.reset();
        seat_.reset();
        globals_.reset();
        wl_display_flush(d_);
        wl_display_disconnect(d_);
    }

    // ---- the screen -----------------------------------------------------------------------------
    SIZE screenSize() const override { return SIZE{screen_.cx * scale_, screen_.cy * scale_}; }
    RECT workArea() const override
    {
        const SIZE s = screenSize();
        return RECT{0, 0, s.cx, s.cy};
    }
    int desktopScale() const override { return std::clamp(outputScale_, 1, kLargestScale); }
    void useScale(int deviceScale) override { scale_ = std::max(1, deviceScale); }
    bool decoratesWindows() const override { return decorates_; }
    // The compositor does not say how large its frames are: none is counted.

    // ---- desktop windows ------------------------------------------------------------------------
    WindowId createWindow(const WindowDesc& desc) override
    {
        const WindowId id = ++lastId_;
        auto made = std::make_unique<Win>();
        Win& w = *made;
        w.id = id;
        w.desc = desc;
        w.desc.owner = find(desc.owner) ? desc.owner : 0;
        const int width = SurfaceSide(desc.rect.left, desc.rect.right),
                  height = SurfaceSide(desc.rect.top, desc.rect.bottom);
        w.rect = RECT{desc.rect.left, desc.rect.top, desc.rect.left + width, desc.rect.top + height};
        w.desc.rect = w.rect;
        w.pixels.resize(width, height, 0xFFFFFF);
        const Interfaces& i = globals_->interfaces();
        w.surface = wl_compositor_create_surface(i.compositor);
        wl_surface_set_user_data(w.surface, &w);
        static const wl_surface_listener kSurface = {
            [](void*, wl_surface*, wl_output*) {},
            [](void*, wl_surface*, wl_output*) {},
        };
        wl_surface_add_listener(w.surface, &kSurface, &w);
        w.buffers = std::make_unique<Buffers>(i.shm);
        w.buffers->onRelease([](void* data) { static_cast<Win*>(data)->self->released(*static_cast<Win*>(data)); }, &w);
        w.self = this;
        if (i.viewporter) w.viewport = wp_viewporter_get_viewport(i.viewporter, w.surface);
        if (i.fractionalScale) {
            w.fractional = wp_fractional_scale_manager_v1_get_fractional_scale(i.fractionalScale, w.surface);
            static const wp_fractional_scale_v1_listener kFractional = {
                [](void* data, wp_fractional_scale_v1*, std::uint32_t scale) {
                    static_cast<Win*>(data)->self->preferredScale(*static_cast<Win*>(data), scale);
                }};
            wp_fractional_scale_v1_add_listener(w.fractional, &kFractional, &w);
        }
        windows_.emplace(id, std::move(made));
        return id;
    }

    void destroyWindow(WindowId id) override
    {
        Win* w = find(id);
        if (!w) return;
        seat_->forget(id);
        endRole(*w);
        for (auto& [otherId, other] : windows_)
            if (other->desc.owner == id) other->desc.owner = 0;
        if (w->fractional) wp_fractional_scale_v1_destroy(w->fractional);
        if (w->viewport) wp_viewport_destroy(w->viewport);
        w->buffers.reset();
        wl_surface_destroy(w->surface);
        windows_.erase(id);
        queue_.forget(id);
    }

    void setWindowRect(WindowId id, const RECT& rect) override
    {
        Win* w = find(id);
        if (!w) return;
        const int width = SurfaceSide(rect.left, rect.right), height = SurfaceSide(rect.top, rect.bottom);
        const RECT r{rect.left, rect.top, rect.left + width, rect.top + height};
        const bool sized = width != w->pixels.width || height != w->pixels.height;
        const bool moved = r.left != w->rect.left || r.top != w->rect.top;
        if (!sized && !moved) return;
        if (sized) w->pixels.resize(width, height, 0xFFFFFF);
        w->rect = r;
        w->desc.rect = r;
        if (w->toplevel && sized) sizeHints(*w);
        // A pop-up's place is its owner's business with the compositor: asked
        // again, keeping its grab where the compositor can move it in place.
        if (w->popup) {
            Win* parent = find(w->desc.owner);
            if (parent &&
                wl_proxy_get_version(reinterpret_cast<wl_proxy*>(w->popup)) >= XDG_POPUP_REPOSITION_SINCE_VERSION) {
                xdg_positioner* p = positioner(*w, *parent);
                xdg_popup_reposition(w->popup, p, ++repositions_);
                xdg_positioner_destroy(p);
            } else {
                endRole(*w);
                beginRole(*w);
            }
        }
        queue_.forgetMoves(id);
    }

    void showWindow(WindowId id, bool show) override
    {
        Win* w = find(id);
        if (!w || w->shown == show) return;
        w->shown = show;
        if (show) beginRole(*w);
        else endRole(*w);
    }

    // A client cannot raise itself or take the keyboard: the compositor decides.
    void raiseWindow(WindowId) override {}

    void setTitle(WindowId id, const std::string& title) override
    {
        Win* w = find(id);
        if (!w) return;
        w->desc.title = title;
        if (w->toplevel) xdg_toplevel_set_title(w->toplevel, title.c_str());
    }

    // The icon is the desktop entry's, found through the app_id.
    void setIcon(WindowId, const Surface&) override {}

    void setMinimized(WindowId id, bool minimized) override
    {
        Win* w = find(id);
        if (w && w->toplevel && minimized) xdg_toplevel_set_minimized(w->toplevel);
    }

    void setEnabled(WindowId id, bool enabled) override { seat_->setEnabled(id, enabled); }

    Surface& surface(WindowId id) override
    {
        Win* w = find(id);
        if (!w) {
            nowhere_ = Surface{};
            return nowhere_;
        }
        return w->pixels;
    }

    void present(WindowId id, const std::vector<RECT>& dirty) override
    {
        Win* w = find(id);
        if (!w || dirty.empty()) return;
        w->buffers->changed(w->pixels, dirty);
        for (const RECT& r : dirty) {
            const RECT c{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, w->pixels.width),
                         std::min<LONG>(r.bottom, w->pixels.height)};
            if (c.right > c.left && c.bottom > c.top) w->damage.push_back(c);
        }
        commit(*w);
    }

    bool pixelsShown(WindowId id) const override
    {
        const auto it = windows_.find(id);
        return it != windows_.end() && it->second->committed.cx > 0;
    }

    // A caption drag of our own frame: the compositor moves the window with the pointer.
    bool beginDesktopMove(WindowId id) override
    {
        Win* w = find(id);
        const wl_seat* seat = globals_->interfaces().seat;
        if (!w || !w->toplevel || !seat || !seat_->inputSerial()) return false;
        xdg_toplevel_move(w->toplevel, globals_->interfaces().seat, seat_->inputSerial());
        return true;
    }

    // ---- the pointer and input ------------------------------------------------------------------
    void setCursor(Cursor c) override { seat_->setCursor(c); }
    void setCursorPicture(const Surface& picture, POINT hotspot) override { seat_->setCursorPicture(picture, hotspot); }
    void clipCursor(const RECT* screen) override { seat_->clipCursor(screen); }
    void captureMouse(bool on) override { seat_->captureMouse(on); }
    POINT cursorPos() const override { return seat_->cursorPos(); }
    void warpCursor(POINT screen) override { seat_->warpCursor(screen); }
    void setTextCaret(WindowId id, const RECT& caret) override
    {
        if (find(id)) seat_->setTextCaret(id, caret);
    }

    std::optional<Event> pollEvent() override
    {
        readAll();
        return queue_.pop();
    }

    bool waitEvent(int timeoutMs) override
    {
        std::vector<pollfd> none;
        return waitEvent(timeoutMs, none);
    }

    // One poll() of the connection, the seat's and the clipboard's
    // descriptors and `also`: it ends with an event pending, one of `also`
    // ready, or the time spent.
    bool waitEvent(int timeoutMs, std::vector<pollfd>& also) override
    {
        return WaitUntilEvent(
            timeoutMs, [this] { readAll(); }, [this] { return !queue_.empty(); },
            [&](int wait) { return waitOnce(wait, also); });
    }

    std::uint32_t nowMs() const override { return queue_.nowMs(); }

    void setClipboardText(const std::string& text) override { clipboard_->setText(text, seat_->inputSerial()); }

    // The program's events are handled while the owner is waited for, so the
    // dialog keeps painting; the user's Escape ends the wait and is no key of the dialog's.
    std::string clipboardText() override
    {
        return clipboard_->text([this](int ms) {
            const std::size_t before = queue_.size();
            std::vector<pollfd> none;
            waitOnce(ms, none);
            readAll();
            return queue_.takeEscape(before);
        });
    }

private:
    struct Win {
        WaylandDisplay* self = nullptr;
        WindowId id = 0;
        WindowDesc desc;
        RECT rect{};  // screen pixels of the surface, as the window system holds it
        Surface pixels;
        wl_surface* surface = nullptr;
        wp_viewport* viewport = nullptr;
        wp_fractional_scale_v1* fractional = nullptr;
        std::unique_ptr<Buffers> buffers;
        // The role while it is shown.
        xdg_surface* xdg = nullptr;
        xdg_toplevel* toplevel = nullptr;
        xdg_popup* popup = nullptr;
        zxdg_toplevel_decoration_v1* decoration = nullptr;
        bool shown = false;
        bool configured = false;       // the compositor's first configure came: pixels may go
        bool dismissed = false;        // a pop-up the compositor took down
        std::vector<RECT> damage;      // surface pixels changed since the last commit
        SIZE committed{};              // the size of the last buffer shown
        wl_callback* frame = nullptr;  // the compositor has not yet drawn the last commit
        bool waiting = false;          // a commit waits for the frame or a free buffer
        int shownScale = 0;            // the scale the surface was last told
    };

    Win* find(WindowId id) const
    {
        const auto it = windows_.find(id);
        return it == windows_.end() ? nullptr : it->second.get();
    }

    // ---- Host: what the seat and the clipboard ask --------------------------------------------------
    WindowId windowOf(wl_surface* s) const override
    {
        for (const auto& [id, w] : windows_)
            if (w->surface == s) return id;
        return 0;
    }
    wl_surface* surfaceOf(WindowId id) const override
    {
        const Win* w = find(id);
        return w ? w->surface : nullptr;
    }
    WindowId topLevelOf(WindowId id) const override
    {
        for (const Win* w = find(id); w; w = find(w->desc.owner))
            if (!w->desc.popup || !w->desc.owner) return w->id;
        return 0;
    }
    POINT toScreen(WindowId id, double surfaceX, double surfaceY) const override
    {
        const Win* w = find(id);
        if (!w) return POINT{};
        return POINT{w->rect.left + static_cast<LONG>(std::floor(surfaceX * scale_)),
                     w->rect.top + static_cast<LONG>(std::floor(surfaceY * scale_))};
    }
    RECT toSurface(WindowId id, const RECT& screen) const override
    {
        const Win* w = find(id);
        if (!w) return RECT{};
        const auto down = [this](LONG v) { return static_cast<LONG>(std::floor(static_cast<double>(v) / scale_)); };
        const auto up = [this](LONG v) { return static_cast<LONG>(std::ceil(static_cast<double>(v) / scale_)); };
        return RECT{down(screen.left - w->rect.left), down(screen.top - w->rect.top), up(screen.right - w->rect.left),
                    up(screen.bottom - w->rect.top)};
    }
    int bufferScale() const override { return scale_; }
    void push(Event e) override { queue_.push(std::move(e)); }

    // ---- the screen's outputs ---------------------------------------------------------------------
    // The first output is the screen; the largest integer scale any asks for
    // is the desktop's. One that says nothing usable keeps what was known.
    void readOutputs()
    {
        int scale = 0;
        for (const Output& o : globals_->outputs()) {
            const std::optional<int> s = OutputScale(o.scale);
            if (!s) {
                if (warnedOutputScale_.insert(o.name).second)
                    Say("the compositor gives an output the scale " + std::to_string(o.scale) +
                        ", which is not one from 1 to " + std::to_string(kLargestOutputScale) + "; it is taken as 1");
                continue;
            }
            scale = std::max(scale, *s);
        }
        if (scale) outputScale_ = scale;
        for (const Output& o : globals_->outputs()) {
            const std::optional<SIZE> s = OutputSize(o);
            if (s) {
                screen_ = *s;
                break;
            }
        }
    }

    // What a surface's fractional scale says is kept for nothing but the
    // check: the window system draws at the whole scale it started with, and
    // the viewport lets the compositor show that at the fraction.
    void preferredScale(Win& w, std::uint32_t scale120)
    {
        if (!FractionalScale(scale120) && !warnedFractional_) {
            warnedFractional_ = true;
            Say("the compositor asks for the scale " + std::to_string(scale120) +
                "/120, which is not one above 0 up to " + std::to_string(kLargestOutputScale) + "; it is ignored");
        }
    }

    // ---- roles ------------------------------------------------------------------------------------
    SIZE logicalSize(const Win& w) const
    {
        return SIZE{std::max(1, w.pixels.width / scale_), std::max(1, w.pixels.height / scale_)};
    }

    void beginRole(Win& w)
    {
        const Interfaces& i = globals_->interfaces();
        w.xdg = xdg_wm_base_get_xdg_surface(i.wmBase, w.surface);
        static const xdg_surface_listener kXdgSurface = {[](void* data, xdg_surface* s, std::uint32_t serial) {
            xdg_surface_ack_configure(s, serial);
            auto* win = static_cast<Win*>(data);
            if (!win->configured) {
                win->configured = true;
                win->damage.assign(1, RECT{0, 0, win->pixels.width, win->pixels.height});
                win->self->commit(*win);
            }
        }};
        xdg_surface_add_listener(w.xdg, &kXdgSurface, &w);
        Win* parent = find(w.desc.owner);
        if (w.desc.popup && parent && parent->xdg) beginPopup(w, *parent);
        else beginToplevel(w, parent);
        wl_surface_commit(w.surface);
    }

    void beginToplevel(Win& w, Win* owner)
    {
        const Interfaces& i = globals_->interfaces();
        w.toplevel = xdg_surface_get_toplevel(w.xdg);
        static const xdg_toplevel_listener kToplevel = {
            // The size the compositor suggests is passed over: the window keeps its own (a fixed frame,
            // and a 0x0 or an absurd one from a compositor is no size at all).
            [](void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {},
            [](void* data, xdg_toplevel*) {
                auto* win = static_cast<Win*>(data);
                win->self->push(EventQueue::Of(EventType::Close, win->id));
            },
            [](void*, xdg_toplevel*, std::int32_t, std::int32_t) {},
            [](void*, xdg_toplevel*, wl_array*) {},
        };
        xdg_toplevel_add_listener(w.toplevel, &kToplevel, &w);
        xdg_toplevel_set_title(w.toplevel, w.desc.title.c_str());
        xdg_toplevel_set_app_id(w.toplevel, kAppId);
        if (owner && owner->toplevel) xdg_toplevel_set_parent(w.toplevel, owner->toplevel);
        sizeHints(w);
        if (i.decorations && !w.desc.popup) {
            w.decoration = zxdg_decoration_manager_v1_get_toplevel_decoration(i.decorations, w.toplevel);
            static const zxdg_toplevel_decoration_v1_listener kDecoration = {
                [](void* data, zxdg_toplevel_decoration_v1*, std::uint32_t mode) {
                    static_cast<Win*>(data)->self->decorationMode(mode);
                }};
            zxdg_toplevel_decoration_v1_add_listener(w.decoration, &kDecoration, &w);
            zxdg_toplevel_decoration_v1_set_mode(w.decoration, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
        }
    }

    // A frame that cannot be resized: its least and largest size are its size.
    void sizeHints(Win& w)
    {
        if (w.desc.resizable) return;
        const SIZE s = logicalSize(w);
        xdg_toplevel_set_min_size(w.toplevel, s.cx, s.cy);
        xdg_toplevel_set_max_size(w.toplevel, s.cx, s.cy);
    }

    // Placed at its place relative to its owner's surface; the compositor
    // slides it back onto the output where it would leave it, and says so.
    xdg_positioner* positioner(const Win& w, const Win& parent)
    {
        xdg_positioner* p = xdg_wm_base_create_positioner(globals_->interfaces().wmBase);
        const SIZE s = logicalSize(w);
        const RECT at = toSurface(parent.id, RECT{w.rect.left, w.rect.top, w.rect.left + 1, w.rect.top + 1});
        xdg_positioner_set_size(p, s.cx, s.cy);
        xdg_positioner_set_anchor_rect(p, at.left, at.top, 1, 1);
        xdg_positioner_set_anchor(p, XDG_POSITIONER_ANCHOR_TOP_LEFT);
        xdg_positioner_set_gravity(p, XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT);
        xdg_positioner_set_constraint_adjustment(
            p, XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_X | XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_Y);
        return p;
    }

    void beginPopup(Win& w, Win& parent)
    {
        const Interfaces& i = globals_->interfaces();
        xdg_positioner* p = positioner(w, parent);
        w.popup = xdg_surface_get_popup(w.xdg, parent.xdg, p);
        xdg_positioner_destroy(p);
        static const xdg_popup_listener kPopup = {
            [](void* data, xdg_popup*, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t) {
                static_cast<Win*>(data)->self->popupPlaced(*static_cast<Win*>(data), x, y);
            },
            [](void* data, xdg_popup*) { static_cast<Win*>(data)->self->popupDone(*static_cast<Win*>(data)); },
            [](void*, xdg_popup*, std::uint32_t) {},
        };
        xdg_popup_add_listener(w.popup, &kPopup, &w);
        w.dismissed = false;
        // Grabbed, so a click elsewhere on the desktop takes it down.
        if (i.seat && seat_->inputSerial()) xdg_popup_grab(w.popup, i.seat, seat_->inputSerial());
    }

    // Where the compositor put a pop-up, relative to its owner: a place the
    // window system did not ask for is a move it hears of.
    void popupPlaced(Win& w, std::int32_t x, std::int32_t y)
    {
        const Win* parent = find(w.desc.owner);
        if (!parent) return;
        const POINT at = toScreen(parent->id, ClampedSurfaceCoordinate(x), ClampedSurfaceCoordinate(y));
        if (at.x == w.rect.left && at.y == w.rect.top) return;
        const LONG width = w.rect.right - w.rect.left, height = w.rect.bottom - w.rect.top;
        w.rect = RECT{at.x, at.y, at.x + width, at.y + height};
        w.desc.rect = w.rect;
        Event e = EventQueue::Of(EventType::Moved, w.id);
        e.x = at.x;
        e.y = at.y;
        push(std::move(e));
    }

    // The user clicked another program's window: for the window system the
    // keyboard went elsewhere, which closes a dropped list or a menu.
    void popupDone(Win& w)
    {
        w.dismissed = true;
        if (const WindowId top = topLevelOf(w.id)) push(EventQueue::Of(EventType::FocusLost, top));
    }

    void decorationMode(std::uint32_t mode)
    {
        const bool server = mode == ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE;
        if (server == decorates_) return;
        decorates_ = server;
        for (const auto& [id, w] : windows_)
            if (!w->desc.popup) push(EventQueue::Of(EventType::FramingChanged, id));
    }

    // Hidden: the role goes (a role cannot be shown again once unmapped) and
    // the surface shows nothing until the next.
    void endRole(Win& w)
    {
        if (!w.xdg) return;
        // Its pop-ups go first (the compositor takes down the topmost only):
        // hidden with it, as a menu's submenu.
        for (auto& [id, other] : windows_)
            if (other->desc.owner == w.id && other->popup) {
                endRole(*other);
                other->shown = false;
            }
        if (w.frame) wl_callback_destroy(w.frame);
        w.frame = nullptr;
        if (w.decoration) zxdg_toplevel_decoration_v1_destroy(w.decoration);
        if (w.popup) xdg_popup_destroy(w.popup);
        if (w.toplevel) xdg_toplevel_destroy(w.toplevel);
        xdg_surface_destroy(w.xdg);
        w.decoration = nullptr;
        w.popup = nullptr;
        w.toplevel = nullptr;
        w.xdg = nullptr;
        w.configured = false;
        w.waiting = false;
        w.committed = SIZE{};
        wl_surface_attach(w.surface, nullptr, 0, 0);
        wl_surface_commit(w.surface);
    }

    // ---- showing pixels ---------------------------------------------------------------------------
    // What changed goes out in one commit, at most one a frame: while the
    // compositor has not drawn the last, or holds both buffers, it waits.
    void commit(Win& w)
    {
        if (!w.xdg || !w.configured || w.dismissed || w.damage.empty()) return;
        if (w.frame) {
            w.waiting = true;
            return;
        }
        wl_buffer* b = w.buffers->fill(w.pixels);
        if (!b) {
            w.waiting = true;
            return;
        }
        w.waiting = false;
        applyScale(w);
        wl_surface_attach(w.surface, b, 0, 0);
        const SIZE size{w.pixels.width, w.pixels.height};
        if (size.cx != w.committed.cx || size.cy != w.committed.cy) w.damage.assign(1, RECT{0, 0, size.cx, size.cy});
        w.committed = size;
        for (const RECT& r : w.damage) damage(w, r);
        w.damage.clear();
        w.frame = wl_surface_frame(w.surface);
        static const wl_callback_listener kFrame = {[](void* data, wl_callback* cb, std::uint32_t) {
            auto* win = static_cast<Win*>(data);
            wl_callback_destroy(cb);
            win->frame = nullptr;
            if (win->waiting) win->self->commit(*win);
        }};
        wl_callback_add_listener(w.frame, &kFrame, &w);
        wl_surface_commit(w.surface);
    }

    void released(Win& w)
    {
        if (w.waiting) commit(w);
    }

    void damage(Win& w, const RECT& r)
    {
        if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(w.surface)) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION) {
            wl_surface_damage_buffer(w.surface, r.left, r.top, r.right - r.left, r.bottom - r.top);
            return;
        }
        const RECT s = toSurface(
            w.id, RECT{w.rect.left + r.left, w.rect.top + r.top, w.rect.left + r.right, w.rect.top + r.bottom});
        wl_surface_damage(w.surface, s.left, s.top, s.right - s.left, s.bottom - s.top);
    }

    // Device pixels at the whole scale, shown at the surface's logical size:
    // through the viewport where there is one (the compositor then shows it
    // at any fractional scale), else as the buffer's scale.
    void applyScale(Win& w)
    {
        const SIZE logical = logicalSize(w);
        if (w.viewport) {
            wp_viewport_set_destination(w.viewport, logical.cx, logical.cy);
            return;
        }
        const int scale = BufferScale(scale_, w.pixels.width, w.pixels.height);
        if (scale == w.shownScale) return;
        w.shownScale = scale;
        wl_surface_set_buffer_scale(w.surface, scale);
    }

    // ---- the connection ---------------------------------------------------------------------------
    // What has come, handled: events queued.
    void readAll()
    {
        if (wl_display_dispatch_pending(d_) < 0) lost();
        flush();
    }

    // Sends what is queued; false while the compositor is slow to read.
    bool flush() override
    {
        if (wl_display_flush(d_) >= 0) return true;
        if (errno == EAGAIN) return false;
        lost();
        return false;
    }

    // One poll of everything, at most `waitMs`; true when one of `also` is ready.
    bool waitOnce(int waitMs, std::vector<pollfd>& also)
    {
        while (wl_display_prepare_read(d_) != 0)
            if (wl_display_dispatch_pending(d_) < 0) lost();
        const bool sent = flush();
        std::vector<pollfd> fds(1, pollfd{wl_display_get_fd(d_), static_cast<short>(POLLIN | (sent ? 0 : POLLOUT)), 0});
        seat_->addWaits(fds, waitMs);
        const std::size_t seatEnd = fds.size();
        clipboard_->addWaits(fds, waitMs);
        const std::size_t clipboardEnd = fds.size();
        fds.insert(fds.end(), also.begin(), also.end());
        const int n = poll(fds.data(), fds.size(), waitMs);
        if (n > 0 && (fds[0].revents & (POLLIN | POLLERR | POLLHUP))) {
            if (wl_display_read_events(d_) < 0) lost();
        } else {
            wl_display_cancel_read(d_);
        }
        if (wl_display_dispatch_pending(d_) < 0) lost();
        if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) lost();
        const std::span<const pollfd> all(fds);
        seat_->serve(all.subspan(1, seatEnd - 1));
        clipboard_->serve(all.subspan(seatEnd, clipboardEnd - seatEnd));
        bool otherReady = false;
        for (std::size_t i = 0; i < also.size(); ++i) {
            also[i].revents = fds[clipboardEnd + i].revents;
            otherReady = otherReady || also[i].revents != 0;
        }
        return otherReady;
    }

    // The compositor is gone, or ended the connection: say so once and end.
    // Nothing can be shown or asked any more.
    [[noreturn]] void lost() const
    {
        std::string why = "the connection to the Wayland compositor was lost";
        const int error = wl_display_get_error(d_);
        if (error == EPROTO) {
            const wl_interface* interface = nullptr;
            std::uint32_t id = 0;
            const std::uint32_t code = wl_display_get_protocol_error(d_, &interface, &id);
            const std::string said = LibraryLastSaid();
            why = "the Wayland compositor ended the connection (protocol error " + std::to_string(code) + " on " +
                (interface ? interface->name : "the display") + (said.empty() ? "" : ": " + said) + ")";
        }
        Say(why + " (WAYLAND_DISPLAY=" + displayName_ + ")");
        _exit(1);
    }

    // ---- what it holds ----------------------------------------------------------------------------
    wl_display* d_;
    std::unique_ptr<Globals> globals_;
    std::string displayName_;
    int scale_ = 1;           // device pixels to a surface unit: the window system's scale
    int outputScale_ = 1;     // the largest the outputs ask for
    SIZE screen_{1024, 768};  // the first output's logical size, the last that was known
    std::set<std::uint32_t> warnedOutputScale_;
    bool warnedFractional_ = false;
    bool decorates_ = false;
    WindowId lastId_ = 0;
    std::uint32_t repositions_ = 0;  // the token of the last xdg_popup.reposition
    std::map<WindowId, std::unique_ptr<Win>> windows_;
    EventQueue queue_;
    std::unique_ptr<Seat> seat_;
    std::unique_ptr<Clipboard> clipboard_;
    Surface nowhere_;  // what surface() gives for a window that does not exist
};

}  // namespace

// ---- CreateWaylandDisplay -----------------------------------------------------------------------
std::unique_ptr<Display> CreateWaylandDisplay(std::string* whyNot)
{
    wl_display* d = Connect(whyNot);
    if (!d) return nullptr;
    auto globals = std::make_unique<Globals>(d);
    // The globals, then what each output says of itself.
    if (!RoundTrip(d, kAnswerMs, whyNot) || !RoundTrip(d, kAnswerMs, whyNot)) {
        globals.reset();
        wl_display_disconnect(d);
        return nullptr;
    }
    const Interfaces& i = globals->interfaces();
    const char* missing = !i.compositor ? "wl_compositor" : !i.shm ? "wl_shm" : !i.wmBase ? "xdg_wm_base" : nullptr;
    if (missing) {
        if (whyNot) *whyNot = CannotOpen(std::string("the compositor offers no ") + missing);
        globals.reset();
        wl_display_disconnect(d);
        return nullptr;
    }
    return std::make_unique<WaylandDisplay>(d, std::move(globals));
}

}  // namespace display
