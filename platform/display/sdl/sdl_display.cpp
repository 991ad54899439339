// The display that puts our top-level windows on the desktop through SDL2,
// on X (with a connection of its own beside SDL's: sdl_x_side.h) or Wayland.
// Sections, in this order:
//   conversions                 buttons, cursors, rectangles between SDL and us
//   the set-up and the end      SDL's video, the X side
//   the screen                  size, work area, scale, root properties, frames
//   desktop windows             made, placed, shown, raised, named, minimized, presented
//   the pointer                 cursors, confinement, capture, position
//   input                       looking for and waiting for events, clipboard
//   records and pixels          our windows, the one under a point, copies to SDL's surfaces
//   events                      what each of SDL's events becomes
//   what it holds               the display's state
//   the start                   whether a desktop answers, and which of SDL's drivers serves it
#include "platform/display/sdl/sdl_display.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string_view>

#include "platform/display/sdl/sdl_keymap.h"
#include "platform/display/sdl/sdl_x_side.h"
#include "platform/display/stderr_catcher.h"

namespace display {
namespace {

// ---- conversions --------------------------------------------------------------------------------
// Our surfaces hold 0x00RRGGBB words: SDL's XRGB8888.
constexpr Uint32 kSurfaceFormat = SDL_PIXELFORMAT_RGB888;

std::optional<MouseButton> ButtonFromSdl(Uint8 b)
{
    switch (b) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
    }
}

SDL_SystemCursor SdlCursor(Cursor c)
{
    switch (c) {
    case Cursor::Arrow: return SDL_SYSTEM_CURSOR_ARROW;
    case Cursor::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case Cursor::Wait: return SDL_SYSTEM_CURSOR_WAIT;
    case Cursor::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case Cursor::SizeWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case Cursor::SizeNS: return SDL_SYSTEM_CURSOR_SIZENS;
    case Cursor::SizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case Cursor::SizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case Cursor::SizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
    case Cursor::No: return SDL_SYSTEM_CURSOR_NO;
    case Cursor::Hand: return SDL_SYSTEM_CURSOR_HAND;
    }
    return SDL_SYSTEM_CURSOR_ARROW;
}

bool OnX11() { return std::string_view(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") == "x11"; }

RECT ToRect(const SDL_Rect& r) { return RECT{r.x, r.y, r.x + r.w, r.y + r.h}; }

// `r` cut to (0, 0, w, h); empty when nothing is left.
SDL_Rect ClipToSize(const RECT& r, int w, int h)
{
    const int left = std::max<int>(r.left, 0), top = std::max<int>(r.top, 0);
    const int right = std::min<int>(r.right, w), bottom = std::min<int>(r.bottom, h);
    if (right <= left || bottom <= top) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{left, top, right - left, bottom - top};
}

class SdlDisplay final : public Display {
public:
    // ---- the set-up and the end -----------------------------------------------------------------
    // `xSide` on X only.
    SdlDisplay(std::unique_ptr<XErrorGuard> xErrors, std::unique_ptr<XSide> xSide)
            : desktopScale_(xSide ? xSide->desktopScale() : 1), xSide_(std::move(xSide)), xErrors_(std::move(xErrors))
    {
        SDL_StartTextInput();
    }
    ~SdlDisplay() override
    {
        for (auto& [id, w] : windows_) SDL_DestroyWindow(w.sdl);
        for (SDL_Cursor* c : cursors_)
            if (c) SDL_FreeCursor(c);
        if (pictureCursor_) SDL_FreeCursor(pictureCursor_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();  // xErrors_ goes after this: closing a connection can still bring an error
    }

    // ---- the screen -----------------------------------------------------------------------------
    SIZE screenSize() const override
    {
        SDL_Rect r{0, 0, 1024, 768};
        SDL_GetDisplayBounds(0, &r);
        return SIZE{r.w, r.h};
    }

    RECT workArea() const override
    {
        SDL_Rect r{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(0, &r) != 0 || r.w <= 0 || r.h <= 0) {
            const SIZE s = screenSize();
            return RECT{0, 0, s.cx, s.cy};
        }
        return ToRect(r);
    }

    int desktopScale() const override { return desktopScale_; }
    std::optional<bool> rootHasProperty(const std::string& name) const override
    {
        if (!xSide_) return std::nullopt;
        return xSide_->rootHasProperty(name);
    }

    // On X the window manager is asked, as the X11 display asks it; without
    // one, nothing draws a frame but the window system.
    bool decoratesWindows() const override { return !xSide_ || xSide_->windowManagerRuns(); }

    RECT frameInsets(WindowId id) override
    {
        const Window* w = find(id);
        if (w && xSide_) return w->popup ? RECT{} : xSide_->insets(w->xid);
        int top = 0, left = 0, bottom = 0, right = 0;
        if (!w || SDL_GetWindowBordersSize(w->sdl, &top, &left, &bottom, &right) != 0)
            return RECT{};  // no window manager, or it has not framed the window yet
        return RECT{left, top, right, bottom};
    }

    // ---- desktop windows ------------------------------------------------------------------------
    WindowId createWindow(const WindowDesc& desc) override
    {
        Uint32 flags = SDL_WINDOW_HIDDEN;
        if (desc.popup) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_POPUP_MENU;
        if (desc.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
        const int width = SurfaceSide(desc.rect.left, desc.rect.right);
        const int height = SurfaceSide(desc.rect.top, desc.rect.bottom);
        SDL_Window* sdl = SDL_CreateWindow(desc.title.c_str(), desc.rect.left, desc.rect.top, width, height, flags);
        if (!sdl) return 0;
        const WindowId id = SDL_GetWindowID(sdl);
        Window& w = windows_[id];
        w.sdl = sdl;
        w.owner = find(desc.owner) ? desc.owner : 0;
        w.popup = desc.popup;
        w.pixels.resize(width, height, 0xFFFFFF);
        if (w.owner && !desc.popup) SDL_SetWindowModalFor(sdl, windows_[w.owner].sdl);  // keeps it above its owner
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (xSide_ && SDL_GetWindowWMInfo(sdl, &info)) {
            w.xid = static_cast<std::uint32_t>(info.info.x11.window);
            sdlX11_ = info.info.x11.display;
            if (!desc.popup) {
                XSync(info.info.x11.display, False);  // the window manager reads what SDL told it first
                xSide_->ask(w.xid);
            }
        }
        return id;
    }

    void destroyWindow(WindowId id) override
    {
        Window* w = find(id);
        if (!w) return;
        if (clipWindow_ == id) clipCursor(nullptr);
        if (xSide_) xSide_->forget(w->xid);
        SDL_DestroyWindow(w->sdl);
        windows_.erase(id);
        for (auto& [other, ow] : windows_)
            if (ow.owner == id) ow.owner = 0;
        // What is still queued for it has nowhere to go.
        std::erase_if(pending_, [id](const Event& e) { return e.window == id; });
    }

    void setWindowRect(WindowId id, const RECT& rect) override
    {
        Window* w = find(id);
        if (!w) return;
        const int width = SurfaceSide(rect.left, rect.right);
        const int height = SurfaceSide(rect.top, rect.bottom);
        // The size first: SDL moves the window again as it resizes it.
        if (width != w->pixels.width || height != w->pixels.height) {
            SDL_SetWindowSize(w->sdl, width, height);
            w->pixels.resize(width, height, 0xFFFFFF);
        }
        if (framedOnX(*w)) {
            XSync(sdlX11_, False);  // SDL's move reaches the server before ours
            xSide_->move(w->xid, POINT{rect.left, rect.top});
        } else {
            SDL_SetWindowPosition(w->sdl, rect.left, rect.top);
        }
    }

    void showWindow(WindowId id, bool show) override
    {
        Window* w = find(id);
        if (!w) return;
        if (show) {
            SDL_ShowWindow(w->sdl);
            return;
        }
        const bool hadKeys = SDL_GetKeyboardFocus() == w->sdl;
        SDL_HideWindow(w->sdl);
        // A pop-up that took the keyboard hands it back to its owner: without a
        // window manager the keys would otherwise go nowhere.
        if (Window* owner = find(w->owner);
            hadKeys && w->popup && owner && (SDL_GetWindowFlags(owner->sdl) & SDL_WINDOW_SHOWN))
            SDL_SetWindowInputFocus(owner->sdl);
    }

    void raiseWindow(WindowId id) override
    {
        Window* w = find(id);
        if (!w) return;
        SDL_RaiseWindow(w->sdl);
        // Without a window manager nothing else hands out the keyboard focus.
        if (!w->popup && (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_SHOWN)) SDL_SetWindowInputFocus(w->sdl);
    }

    void setTitle(WindowId id, const std::string& title) override
    {
        if (Window* w = find(id)) SDL_SetWindowTitle(w->sdl, title.c_str());
    }

    void setIcon(WindowId id, const Surface& icon) override
    {
        Window* w = find(id);
        if (!w || icon.width <= 0 || icon.height <= 0 ||
            icon.pixels.size() < static_cast<std::size_t>(icon.width) * icon.height)
            return;
        // A surface whose top bytes are all zero carries no transparency: opaque.
        const bool hasAlpha =
            std::any_of(icon.pixels.begin(), icon.pixels.end(), [](std::uint32_t p) { return (p >> 24) != 0; });
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(icon.pixels.data()), icon.width, icon.height, 32, icon.width * 4,
            hasAlpha ? Uint32{SDL_PIXELFORMAT_ARGB8888} : kSurfaceFormat);
        if (!s) return;
        SDL_SetWindowIcon(w->sdl, s);
        SDL_FreeSurface(s);
    }

    void setMinimized(WindowId id, bool minimized) override
    {
        if (Window* w = find(id)) minimized ? SDL_MinimizeWindow(w->sdl) : SDL_RestoreWindow(w->sdl);
    }

    Surface& surface(WindowId id) override
    {
        Window* w = find(id);
        if (!w) {
            nowhere_ = Surface{};
            return nowhere_;
        }
        return w->pixels;
    }

    void present(WindowId id, const std::vector<RECT>& dirty) override
    {
        Window* w = find(id);
        if (!w || dirty.empty()) return;
        SDL_Surface* target = SDL_GetWindowSurface(w->sdl);
        if (!target) return;
        std::vector<SDL_Rect> rects;
        rects.reserve(dirty.size());
        for (const RECT& r : dirty) {
            const SDL_Rect c =
                ClipToSize(r, std::min(target->w, w->pixels.width), std::min(target->h, w->pixels.height));
            if (c.w > 0) rects.push_back(c);
        }
        if (rects.empty()) return;
        copyToTarget(*w, *target, rects);
        SDL_UpdateWindowSurfaceRects(w->sdl, rects.data(), static_cast<int>(rects.size()));
    }

    // ---- the pointer ----------------------------------------------------------------------------
    void setCursor(Cursor c) override
    {
        const auto i = static_cast<std::size_t>(c);
        if (i >= cursors_.size()) return;
        if (!cursors_[i]) cursors_[i] = SDL_CreateSystemCursor(SdlCursor(c));
        if (cursors_[i]) SDL_SetCursor(cursors_[i]);
    }

    void setCursorPicture(const Surface& picture, POINT hotspot) override
    {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(picture.pixels.data()), picture.width,
                                               picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Cursor* made = s ? SDL_CreateColorCursor(s, hotspot.x, hotspot.y) : nullptr;
        if (s) SDL_FreeSurface(s);
        if (!made) {
            setCursor(Cursor::Arrow);
            return;
        }
        SDL_SetCursor(made);
        if (pictureCursor_) SDL_FreeCursor(pictureCursor_);
        pictureCursor_ = made;
    }

    void clipCursor(const RECT* screen) override
    {
        if (Window* old = find(clipWindow_)) SDL_SetWindowMouseRect(old->sdl, nullptr);
        clipWindow_ = 0;
        if (!screen || screen->right <= screen->left || screen->bottom <= screen->top) return;
        const WindowId id = windowContaining((screen->left + screen->right) / 2, (screen->top + screen->bottom) / 2);
        Window* w = find(id);
        if (!w) return;  // SDL confines only to a rectangle inside one of our windows
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(w->sdl, &wx, &wy);
        const SDL_Rect local{screen->left - wx, screen->top - wy, screen->right - screen->left,
                             screen->bottom - screen->top};
        SDL_SetWindowMouseRect(w->sdl, &local);
        clipWindow_ = id;
        // Confining moves a pointer that is outside into the rectangle.
        const POINT p = cursorPos();
        const POINT in{std::clamp<LONG>(p.x, screen->left, screen->right - 1),
                       std::clamp<LONG>(p.y, screen->top, screen->bottom - 1)};
        if (in.x != p.x || in.y != p.y) warpCursor(in);
    }

    void captureMouse(bool on) override
    {
        captured_ = on;
        SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
    }

    POINT cursorPos() const override
    {
        SDL_PumpEvents();  // SDL asks the server again only after it has seen the pointer move
        int x = 0, y = 0;
        SDL_GetGlobalMouseState(&x, &y);
        return POINT{x, y};
    }

    void warpCursor(POINT screen) override { SDL_WarpMouseGlobal(screen.x, screen.y); }

    // ---- input ----------------------------------------------------------------------------------
    std::optional<Event> pollEvent() override
    {
        SDL_Event ev;
        while (pending_.empty() && SDL_PollEvent(&ev)) translate(ev);
        if (pending_.empty()) return std::nullopt;
        Event e = std::move(pending_.front());
        pending_.pop_front();
        return e;
    }

    bool waitEvent(int timeoutMs) override
    {
        const Uint32 start = SDL_GetTicks();
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) translate(ev);
        while (pending_.empty()) {
            int wait = -1;
            if (timeoutMs >= 0) {
                const Uint32 spent = SDL_GetTicks() - start;
                if (spent >= static_cast<Uint32>(timeoutMs)) break;
                wait = timeoutMs - static_cast<int>(spent);
            }
            // The event waited for is kept: pollEvent hands it out next.
            const int got = wait < 0 ? SDL_WaitEvent(&ev) : SDL_WaitEventTimeout(&ev, wait);
            if (!got) continue;  // a timeout; the loop ends it once the time is spent
            translate(ev);
        }
        return true;  // a desktop can always send more input
    }

    std::uint32_t nowMs() const override { return SDL_GetTicks(); }

    void setClipboardText(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }

    std::string clipboardText() override
    {
        char* t = SDL_GetClipboardText();
        std::string s = t ? t : "";
        SDL_free(t);
        return s;
    }

private:
    // ---- records and pixels ---------------------------------------------------------------------
    struct Window {
        SDL_Window* sdl = nullptr;
        WindowId owner = 0;
        bool popup = false;
        std::uint32_t xid = 0;  // on X, the window the window manager frames
        RECT frame{};           // the frame insets last told
        Surface pixels;
    };

    // SDL moves a window's frame, guessing at it, and the window manager may
    // place a new one by its frame: a window it frames is moved by its inside
    // on our own connection, as the X11 display moves its windows.
    bool framedOnX(const Window& w) const { return xSide_ && xSide_->windowManagerRuns() && !w.popup; }

    Window* find(WindowId id)
    {
        auto it = windows_.find(id);
        return it == windows_.end() ? nullptr : &it->second;
    }
    const Window* find(WindowId id) const
    {
        auto it = windows_.find(id);
        return it == windows_.end() ? nullptr : &it->second;
    }

    // The shown window whose surface holds the screen point; the one with the
    // keyboard focus first, then pop-ups (they lie above the others).
    WindowId windowContaining(int x, int y) const
    {
        WindowId best = 0;
        int bestRank = -1;
        SDL_Window* focus = SDL_GetKeyboardFocus();
        for (const auto& [id, w] : windows_) {
            if (!(SDL_GetWindowFlags(w.sdl) & SDL_WINDOW_SHOWN)) continue;
            int wx = 0, wy = 0, ww = 0, wh = 0;
            SDL_GetWindowPosition(w.sdl, &wx, &wy);
            SDL_GetWindowSize(w.sdl, &ww, &wh);
            if (x < wx || y < wy || x >= wx + ww || y >= wy + wh) continue;
            const int rank = w.sdl == focus ? 2 : w.popup ? 1 : 0;
            if (rank > bestRank) {
                best = id;
                bestRank = rank;
            }
        }
        return best;
    }

    static void copyToTarget(const Window& w, SDL_Surface& target, const std::vector<SDL_Rect>& rects)
    {
        if (SDL_MUSTLOCK(&target) && SDL_LockSurface(&target) != 0) return;
        for (const SDL_Rect& r : rects) {
            const std::uint32_t* src = w.pixels.pixels.data() + static_cast<std::size_t>(r.y) * w.pixels.width + r.x;
            auto* dst = static_cast<Uint8*>(target.pixels) + static_cast<std::size_t>(r.y) * target.pitch +
                static_cast<std::size_t>(r.x) * target.format->BytesPerPixel;
            SDL_ConvertPixels(r.w, r.h, kSurfaceFormat, src, w.pixels.width * 4, target.format->format, dst,
                              target.pitch);
        }
        if (SDL_MUSTLOCK(&target)) SDL_UnlockSurface(&target);
    }

    // Shows the whole surface again (the desktop lost what it showed).
    void presentAll(Window& w)
    {
        SDL_Surface* target = SDL_GetWindowSurface(w.sdl);
        if (!target) return;
        const SDL_Rect all = ClipToSize(RECT{0, 0, w.pixels.width, w.pixels.height}, target->w, target->h);
        if (all.w > 0) copyToTarget(w, *target, {all});
        SDL_UpdateWindowSurface(w.sdl);
    }

    // ---- events ---------------------------------------------------------------------------------
    // Screen position of a point given in the coordinates of SDL window `windowId`.
    POINT toScreen(Uint32 windowId, int x, int y) const
    {
        if (SDL_Window* sw = SDL_GetWindowFromID(windowId)) {
            int wx = 0, wy = 0;
            SDL_GetWindowPosition(sw, &wx, &wy);
            return POINT{wx + x, wy + y};
        }
        return cursorPos();
    }

    void translate(const SDL_Event& ev)
    {
        Event e;
        e.timeMs = ev.common.timestamp;
        switch (ev.type) {
        case SDL_MOUSEMOTION: {
            e.type = EventType::MouseMove;
            e.window = ev.motion.windowID;
            const POINT p = toScreen(ev.motion.windowID, ev.motion.x, ev.motion.y);
            e.x = p.x;
            e.y = p.y;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const auto b = ButtonFromSdl(ev.button.button);
            if (!b) return;
            e.type = ev.type == SDL_MOUSEBUTTONDOWN ? EventType::ButtonDown : EventType::ButtonUp;
            e.window = ev.button.windowID;
            e.button = *b;
            const POINT p = toScreen(ev.button.windowID, ev.button.x, ev.button.y);
            e.x = p.x;
            e.y = p.y;
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.y == 0) return;
            e.type = EventType::Wheel;
            e.window = ev.wheel.windowID;
            const int sign = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            e.wheelDelta = sign * ev.wheel.y * WHEEL_DELTA;
            const POINT p = toScreen(ev.wheel.windowID, ev.wheel.mouseX, ev.wheel.mouseY);
            e.x = p.x;
            e.y = p.y;
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            e.type = ev.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
            e.window = ev.key.windowID;
            e.vk = VirtualKeyFromSdl(ev.key.keysym.sym);
            if (!e.vk) e.vk = VirtualKeyOfPlace(ev.key.keysym.scancode);  // a letter of another script
            if (ev.key.keysym.sym == SDLK_RALT) {
                // Up as it went down, whatever the layout became meanwhile.
                if (ev.type == SDL_KEYDOWN && !ev.key.repeat) rightAltIsAltGr_ = xSide_ && xSide_->rightAltIsAltGr();
                if (rightAltIsAltGr_) e.vk = kAltGrKey;
            }
            e.repeat = ev.key.repeat != 0;
            if (e.vk == 0) return;
            break;
        case SDL_TEXTINPUT:
            e.type = EventType::Text;
            e.window = ev.text.windowID;
            e.text = ev.text.text;
            break;
        case SDL_WINDOWEVENT:
            noteFrame(ev.window.windowID);
            if (!translateWindowEvent(ev.window, e)) return;
            break;
        default: return;
        }
        pending_.push_back(std::move(e));
    }

    // The window manager's frame is known only once it has framed the window,
    // and may change later: the window system hears of each change once.
    void noteFrame(WindowId id)
    {
        Window* w = find(id);
        if (!w) return;
        const RECT now = frameInsets(id);
        if (now.left == w->frame.left && now.top == w->frame.top && now.right == w->frame.right &&
            now.bottom == w->frame.bottom)
            return;
        w->frame = now;
        Event e;
        e.type = EventType::FrameChanged;
        e.window = id;
        e.timeMs = SDL_GetTicks();
        pending_.push_back(std::move(e));
    }

    // True when SDL's queue holds the keyboard's arrival in one of our pop-ups.
    bool popupGainsFocus()
    {
        SDL_Event queued[32];
        const int n = SDL_PeepEvents(queued, 32, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
        for (int i = 0; i < n; ++i) {
            const Window* w = find(queued[i].window.windowID);
            if (queued[i].window.event == SDL_WINDOWEVENT_FOCUS_GAINED && w && w->popup) return true;
        }
        return false;
    }

    bool translateWindowEvent(const SDL_WindowEvent& we, Event& e)
    {
        Window* w = find(we.windowID);
        if (!w) return false;
        e.window = we.windowID;
        switch (we.event) {
        case SDL_WINDOWEVENT_CLOSE: e.type = EventType::Close; return true;
        case SDL_WINDOWEVENT_MINIMIZED: e.type = EventType::Minimize; return true;
        case SDL_WINDOWEVENT_RESTORED: e.type = EventType::Restore; return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A pop-up of ours that is shown takes the keyboard (without a window
            // manager): that is no loss to the program.
            if (popupGainsFocus()) return false;
            e.type = EventType::FocusLost;
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // SDL drops the capture when the keyboard moves to another of our
            // windows (a pop-up that is shown takes it): the capture is ours.
            if (captured_) SDL_CaptureMouse(SDL_TRUE);
            e.type = EventType::FocusGained;
            return true;
        case SDL_WINDOWEVENT_MOVED:
            e.type = EventType::Moved;
            e.x = we.data1;
            e.y = we.data2;
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            presentAll(*w);
            e.type = EventType::Exposed;
            return true;
        default: return false;
        }
    }

    // ---- what it holds --------------------------------------------------------------------------
    std::map<WindowId, Window> windows_;
    std::deque<Event> pending_;
    std::array<SDL_Cursor*, static_cast<std::size_t>(Cursor::Hand) + 1> cursors_{};
    SDL_Cursor* pictureCursor_ = nullptr;  // the last picture shown
    WindowId clipWindow_ = 0;
    bool captured_ = false;  // the window system holds the mouse
    Surface nowhere_;        // what surface() gives for a window that does not exist
    int desktopScale_;
    std::unique_ptr<XSide> xSide_;          // on X only
    bool rightAltIsAltGr_ = false;          // the right Alt key held down is AltGr
    ::Display* sdlX11_ = nullptr;           // SDL's own connection, on X, once it has a window
    std::unique_ptr<XErrorGuard> xErrors_;  // from before SDL started until after it quit
};

// ---- the start ----------------------------------------------------------------------------------
bool HasEnv(const char* name)
{
    const char* v = std::getenv(name);
    return v && *v;
}

// Why nothing listens at WAYLAND_DISPLAY's socket; empty when something does.
std::string WaylandSocketProblem()
{
    const std::string name = std::getenv("WAYLAND_DISPLAY");
    std::string path = name;
    if (name.front() != '/') {
        if (!HasEnv("XDG_RUNTIME_DIR"))
            return "no such socket (XDG_RUNTIME_DIR, where its socket would be, is not set)";
        path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/" + name;
    }
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path) return "no such socket (" + path + " is too long a socket path)";
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::string("no socket can be made: ") + std::strerror(errno);
    const int rc = connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    const int error = errno;
    close(fd);
    if (rc == 0) return {};
    switch (error) {
    case ENOENT:
    case ENOTDIR: return "no such socket (" + path + ")";
    case ECONNREFUSED: return "refused: no compositor listens at " + path;
    case EACCES: return "refused: " + path + " may not be opened";
    default: return path + ": " + std::strerror(error);
    }
}

// Whether what listens there answers as a compositor does: one round trip,
// waited for at most kAnswerMs. SDL's own start crashes on a peer that hangs
// up and waits for ever on one that says nothing.
constexpr int kAnswerMs = 2000;
std::string WaylandAnswerProblem()
{
    wl_display* d = wl_display_connect(nullptr);
    if (!d) return std::string("refused: ") + std::strerror(errno);
    bool answered = false;
    static const wl_callback_listener listener{
        [](void* data, wl_callback*, uint32_t) { *static_cast<bool*>(data) = true; }};
    wl_callback* sync = wl_display_sync(d);
    wl_callback_add_listener(sync, &listener, &answered);
    std::string why;
    while (!answered && why.empty()) {
        while (wl_display_prepare_read(d) != 0) wl_display_dispatch_pending(d);
        wl_display_flush(d);
        pollfd p{wl_display_get_fd(d), POLLIN, 0};
        if (poll(&p, 1, kAnswerMs) <= 0) {
            wl_display_cancel_read(d);
            why = "the compositor does not answer";
        } else if (wl_display_read_events(d) < 0 || wl_display_dispatch_pending(d) < 0) {
            why = "the compositor hung up without answering";
        }
    }
    wl_callback_destroy(sync);
    wl_display_disconnect(d);
    return why;
}

// Starts SDL's video on one driver; SDL is never left to choose, as it would
// settle for "offscreen" or "dummy", which show nothing. Empty when it runs,
// else why not.
std::string StartVideo(const char* driver)
{
    if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    StderrCatcher catcher;
    const int rc = SDL_Init(SDL_INIT_VIDEO);
    const std::string said = catcher.end();
    if (rc == 0) return {};
    std::string why = SDL_GetError();
    if (!said.empty()) why += " (" + said + ")";
    SDL_Quit();
    return why;
}

}  // namespace

std::unique_ptr<Display> CreateSdlDisplay(std::string* whyNot)
{
    auto fail = [whyNot](std::string why) -> std::unique_ptr<Display> {
        if (whyNot) *whyNot = std::move(why);
        return nullptr;
    };
    const bool x11 = HasEnv("DISPLAY"), wayland = HasEnv("WAYLAND_DISPLAY");
    if (!x11 && !wayland) return fail("no desktop display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    if (SDL_WasInit(SDL_INIT_VIDEO)) return fail("a desktop display is open already");

    // The software window surface: the accelerated one loads a GL stack for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SIGINT and SIGTERM end the program as they would without SDL.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Capture is the window system's decision, not an effect of holding a button.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // The click that activates a window also reaches it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A dialog has no business keeping the screen saver off or the compositor out.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");

    // Under SDL's own X error handler, which passes errors on to this one.
    auto xErrors = std::make_unique<XErrorGuard>();
    if (HasEnv("SDL_VIDEODRIVER")) {  // the user's choice of SDL driver, taken as it is
        if (std::string why = StartVideo(nullptr); !why.empty())
            return fail("cannot open the desktop display through SDL: " + why);
        return std::make_unique<SdlDisplay>(std::move(xErrors), OnX11() ? XSide::Open(nullptr) : nullptr);
    }
    // X11 first where there is a server, as SDL's own order has it; then Wayland.
    std::string reasons;
    if (x11) {
        // Our connection first, for the reason in our words when the server is not there.
        if (std::unique_ptr<XSide> side = XSide::Open(&reasons)) {
            const std::string why = StartVideo("x11");
            if (why.empty()) return std::make_unique<SdlDisplay>(std::move(xErrors), std::move(side));
            reasons = "cannot open the X display \"" + std::string(std::getenv("DISPLAY")) + "\" through SDL: " + why;
        }
    }
    if (wayland) {
        std::string why = WaylandSocketProblem();
        if (why.empty()) {
            StderrCatcher catcher;  // libwayland's own complaints
            why = WaylandAnswerProblem();
        }
        if (why.empty()) why = StartVideo("wayland");
        if (why.empty()) return std::make_unique<SdlDisplay>(std::move(xErrors), nullptr);
        reasons += (reasons.empty() ? "" : "; ") + std::string("cannot open the Wayland display \"") +
            std::getenv("WAYLAND_DISPLAY") + "\": " + why;
    }
    return fail(reasons);
}

}  // namespace display
