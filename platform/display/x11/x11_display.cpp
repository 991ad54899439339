// The display on an X server through xcb: one connection, on the screen
// DISPLAY names. Sections, in this order:
//   the set-up and the end      connection, root, clipboard window
//   the screen                  size, work area, scale, root properties, frames
//   desktop windows             made, placed, shown, raised, named, minimized, presented
//   the pointer                 cursors, confinement, capture, position
//   input                       looking for and waiting for events, text caret, clipboard
//   the keys                    their module, loaded once the first frame is shown
//   the connection              records, reading, losing it, waiting for one event
//   the desktop                 the window manager, the work area, frame extents, barriers
//   events                      what each event from the server becomes
//   what it holds               the display's state
//   CreateX11Display            whether the server's screen takes our pixels
#include "platform/display/x11/x11_display.h"

#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/bigreq.h>
#include <xcb/shm.h>
#include <xcb/xcbext.h>  // xcb_poll_for_reply
#include <xcb/xfixes.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>

#include "platform/display/cursor_pictures.h"
#include "platform/display/deadline.h"
#include "platform/display/event_queue.h"
#include "platform/display/x11/x11_atoms.h"
#include "platform/display/x11/x11_clipboard.h"
#include "platform/display/x11/x11_connect.h"
#include "platform/display/x11/x11_cursor_picture.h"
#include "platform/display/x11/x11_cursor_theme.h"
#include "platform/display/x11/x11_image.h"
#include "platform/display/x11/x11_keys.h"
#include "platform/display/x11/x11_keys_loader.h"
#include "platform/display/x11/x11_reply.h"
#include "platform/display/x11/x11_root.h"
#include "platform/display/x11/x11_window_manager.h"
#include "platform/display/x11/x11_window_props.h"

namespace display {
namespace {

using namespace x11;
using Clock = std::chrono::steady_clock;

// The WM_STATE values of the X window manager conventions; the first is also what a
// WM_CHANGE_STATE message asks for.
constexpr std::uint32_t kIconicState = 3, kNormalState = 1;

// Shared memory works only there: over TCP the server cannot tell who we
// are to check our right to a segment (it refuses), and a server on another
// machine cannot see our memory at all. Not asked elsewhere: a round trip saved.
bool OverALocalSocket(xcb_connection_t* c)
{
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    return getsockname(xcb_get_file_descriptor(c), reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
        address.ss_family == AF_UNIX;
}

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

constexpr std::size_t kCursorCount = static_cast<std::size_t>(Cursor::Hand) + 1;

class X11Display final : public Display {
public:
    // ---- the set-up and the end -----------------------------------------------------------------
    X11Display(xcb_connection_t* c, int screenNumber, PixelFormat format)
            : c_(c), screenNumber_(screenNumber), format_(format)
    {
        screen_ = ScreenOf(c_, screenNumber);
        root_ = screen_->root;
        displayName_ = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
        rootSize_ = SIZE{screen_->width_in_pixels, screen_->height_in_pixels};
        // The set-up asks in two rounds, each sent whole before a reply is
        // read: first what needs only the connection, then what needs the
        // atoms and extensions of the first. Over a network each round is a round trip.
        // The root's changes of size (RandR) come as its ConfigureNotify; its
        // properties' changes are heard from before they are first read.
        const std::uint32_t rootMask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &rootMask);
        askPointer();
        for (xcb_extension_t* e : {&xcb_shm_id, &xcb_xfixes_id, &xcb_big_requests_id})
            xcb_prefetch_extension_data(c_, e);
        const AskedAtoms atoms = AskAtoms(c_);
        const xcb_get_property_cookie_t shared = AskResources(c_, ScreenOf(c_, 0), XCB_ATOM_RESOURCE_MANAGER);
        atoms_ = ReadAtoms(c_, atoms);

        const xcb_get_property_cookie_t check =
            AskCardinals(c_, root_, atoms_._NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW, 1);
        const xcb_get_property_cookie_t desktop =
            AskCardinals(c_, root_, atoms_._NET_CURRENT_DESKTOP, XCB_ATOM_CARDINAL, 1);
        const xcb_get_property_cookie_t areas =
            AskCardinals(c_, root_, atoms_._NET_WORKAREA, XCB_ATOM_CARDINAL, 4 * kMaxDesktops);
        const xcb_get_property_cookie_t supported =
            AskCardinals(c_, root_, atoms_._NET_SUPPORTED, XCB_ATOM_ATOM, kMostSupported);
        const xcb_get_property_cookie_t own = AskResources(c_, screen_, atoms_.SCREEN_RESOURCES);
        xcb_prefetch_maximum_request_length(c_);
        const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c_, &xcb_shm_id);
        shm_ = shm && shm->present && OverALocalSocket(c_);
        scale_ =
            ScaleFromResources(ReadResources(c_, shared) + "\n" + ReadResources(c_, own));  // a later line overrides
        hasWindowManager_ = followManagerCheck(ReadCardinals(c_, check));
        const std::vector<std::uint32_t> current = ReadCardinals(c_, desktop);
        workArea_ = WorkAreaOf(current, ReadCardinals(c_, areas), rootSize_);
        answersFrameRequests_ = AnswersFrameRequests(atoms_, ReadCardinals(c_, supported));
        frameRequestsChecked_ = true;
        // Our own window for the clipboard: it owns the selection and takes the answers.
        helper_ = xcb_generate_id(c_);
        const std::uint32_t helperMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, helper_, root_, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &helperMask);
        clipboard_ = std::make_unique<Clipboard>(c_, atoms_, helper_);
    }

    ~X11Display() override
    {
        clipCursor(nullptr);
        windows_.clear();
        keysLoading_.reset();
        inputMethod_.reset();
        keyboard_.reset();
        forgetPicture();
        for (xcb_cursor_t cur : cursors_)
            if (cur) xcb_free_cursor(c_, cur);
        cursorTheme_.reset();
        xcb_destroy_window(c_, helper_);
        xcb_disconnect(c_);
    }

    // ---- the screen -----------------------------------------------------------------------------
    SIZE screenSize() const override { return rootSize_; }
    int desktopScale() const override { return scale_; }
    std::optional<bool> rootHasProperty(const std::string& name) const override
    {
        return RootHasProperty(c_, screenNumber_, name);
    }
    RECT workArea() const override { return workArea_; }
    bool decoratesWindows() const override { return hasWindowManager_; }

    RECT frameInsets(WindowId id) override
    {
        Win* w = find(id);
        if (!w || !hasWindowManager_ || w->desc.popup) return RECT{};
        if (!w->insetsKnown) waitForFrameExtents(*w);
        return w->insets;
    }

    // ---- desktop windows ------------------------------------------------------------------------
    WindowId createWindow(const WindowDesc& desc) override
    {
        const xcb_window_t xid = xcb_generate_id(c_);
        const int width = SurfaceSide(desc.rect.left, desc.rect.right),
                  height = SurfaceSide(desc.rect.top, desc.rect.bottom);
        const std::uint32_t mask =
            XCB_CW_BACK_PIXMAP | XCB_CW_BIT_GRAVITY | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK;
        const std::uint32_t values[] = {
            XCB_BACK_PIXMAP_NONE, XCB_GRAVITY_NORTH_WEST, desc.popup ? 1u : 0u,
            XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE |
                XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
                XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION};
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, xid, root_, static_cast<std::int16_t>(desc.rect.left),
                          static_cast<std::int16_t>(desc.rect.top), static_cast<std::uint16_t>(width),
                          static_cast<std::uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual,
                          mask, values);
        Win& w = windows_.try_emplace(xid, c_, xid, format_, shm_).first->second;
        w.desc = desc;
        w.desc.owner = find(desc.owner) ? desc.owner : 0;
        w.rect = RECT{desc.rect.left, desc.rect.top, desc.rect.left + width, desc.rect.top + height};
        w.desc.rect = w.rect;
        w.pixels.resize(width, height, 0xFFFFFF);
        SetWindowProperties(c_, atoms_, xid, w.desc, static_cast<xcb_window_t>(w.desc.owner));
        // An empty title is none yet: the window system names a window as soon as it has its text.
        if (!desc.title.empty()) SetTitle(c_, atoms_, xid, desc.title);
        if (shownCursor_) xcb_change_window_attributes(c_, xid, XCB_CW_CURSOR, &shownCursor_);
        if (hasWindowManager_ && !desc.popup)
            SendToRoot(c_, root_, xid, atoms_._NET_REQUEST_FRAME_EXTENTS, {0, 0, 0, 0, 0});
        return xid;
    }

    void destroyWindow(WindowId id) override
    {
        if (!find(id)) return;
        if (grabbed_) captureMouse(false);
        windows_.erase(id);
        if (inputMethod_) inputMethod_->forget(static_cast<xcb_window_t>(id));
        if (focused_ == id) focused_ = XCB_NONE;
        xcb_destroy_window(c_, static_cast<xcb_window_t>(id));
        for (auto& [other, ow] : windows_)
            if (ow.desc.owner == id) ow.desc.owner = 0;
        queue_.forget(id);
    }

    void setWindowRect(WindowId id, const RECT& rect) override
    {
        Win* w = find(id);
        if (!w) return;
        const int width = SurfaceSide(rect.left, rect.right), height = SurfaceSide(rect.top, rect.bottom);
        const RECT r{rect.left, rect.top, rect.left + width, rect.top + height};
        if (Same(r, w->rect)) return;
        const bool sized = width != w->pixels.width || height != w->pixels.height;
        if (sized) w->pixels.resize(width, height, 0xFFFFFF);
        w->rect = r;
        if (!w->desc.popup) SetSizeHints(c_, w->xid, r, w->desc.resizable);
        configure(*w);
        // A move heard before this request (while a show waited for the frame,
        // say) is older than what the window system now holds: handed on
        // later, it would put the window back where it no longer is.
        queue_.forgetMoves(id);
    }

    void showWindow(WindowId id, bool show) override
    {
        Win* w = find(id);
        if (!w || w->shown == show) return;
        w->shown = show;
        w->presented = false;
        // Mapped, a window shows nothing of what was put before. Where no
        // window manager redirects the map (none runs, or a pop-up passes it
        // by), the window is viewable once the server has it: what is put
        // after it shows, without waiting for the Expose.
        w->exposed = show && (!hasWindowManager_ || w->desc.popup);
        w->coveredBefore = 0;
        w->image.lose(RECT{0, 0, w->pixels.width, w->pixels.height});
        if (show) {
            xcb_map_window(c_, w->xid);
            // Without a window manager nothing else hands out the keyboard:
            // a window shown takes it, as a window manager would give it.
            if (!hasWindowManager_ && !w->desc.popup)
                xcb_set_input_focus(c_, XCB_INPUT_FOCUS_PARENT, w->xid, XCB_CURRENT_TIME);
        } else {
            xcb_unmap_window(c_, w->xid);
            // Withdrawn: the window manager hears of it even if it was iconic.
            xcb_unmap_notify_event_t n{};
            n.response_type = XCB_UNMAP_NOTIFY;
            n.event = root_;
            n.window = w->xid;
            xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                           reinterpret_cast<const char*>(&n));
            w->iconic = false;
        }
    }

    void raiseWindow(WindowId id) override
    {
        Win* w = find(id);
        if (!w) return;
        if (hasWindowManager_ && !w->desc.popup) {
            SendToRoot(c_, root_, w->xid, atoms_._NET_ACTIVE_WINDOW, {1, lastTime_, 0, 0, 0});  // 1: asked by a program
        } else {
            const std::uint32_t above = XCB_STACK_MODE_ABOVE;
            xcb_configure_window(c_, w->xid, XCB_CONFIG_WINDOW_STACK_MODE, &above);
            if (!w->desc.popup && w->shown) xcb_set_input_focus(c_, XCB_INPUT_FOCUS_PARENT, w->xid, XCB_CURRENT_TIME);
        }
    }

    void setTitle(WindowId id, const std::string& title) override
    {
        if (Win* w = find(id)) {
            SetTitle(c_, atoms_, w->xid, title);
        }
    }

    // Nothing of a window's frame needs its icon: one set before the frame
    // has gone (the window system sets it while it makes the window) waits
    // for it, and goes right after it.
    void setIcon(WindowId id, const Surface& icon) override
    {
        Win* w = find(id);
        if (!w) return;
        if (w->coveredBefore) SetIcon(c_, atoms_, w->xid, icon);
        else w->iconLater = icon;
    }

    void setMinimized(WindowId id, bool minimized) override
    {
        Win* w = find(id);
        if (!w || !hasWindowManager_ || w->desc.popup)
            return;  // without a window manager the window system shows the icon itself
        if (minimized && !w->iconic) SendToRoot(c_, root_, w->xid, atoms_.WM_CHANGE_STATE, {kIconicState, 0, 0, 0, 0});
        else if (!minimized && w->iconic && w->shown) xcb_map_window(c_, w->xid);  // mapping an icon restores it
    }

    void setEnabled(WindowId id, bool enabled) override
    {
        if (Win* w = find(id)) w->enabled = enabled;
    }

    // The reference is good until the window is destroyed, and a new size replaces its contents.
    // For an unknown window it is a spare surface of size zero, emptied at each such call.
    Surface& surface(WindowId id) override
    {
        Win* w = find(id);
        if (!w) {
            nowhere_ = Surface{};
            return nowhere_;
        }
        return w->pixels;
    }

    // Nothing is put before the window is viewable (the server would
    // discard it), and then only what differs from what the server shows.
    void present(WindowId id, const std::vector<RECT>& dirty) override
    {
        Win* w = find(id);
        if (!w) return;
        w->presentAsked = false;
        if (!w->exposed) return;
        w->presented = true;
        const unsigned at = w->image.put(w->pixels, dirty);
        // The first put since the window was shown sends all of it.
        if (!w->coveredBefore) w->coveredBefore = at;
        if (w->coveredBefore && w->iconLater) {
            SetIcon(c_, atoms_, w->xid, *w->iconLater);
            w->iconLater.reset();
        }
    }

    bool pixelsShown(WindowId id) const override
    {
        const auto it = windows_.find(id);
        return it != windows_.end() && it->second.presented;
    }

    bool flush() override { return xcb_flush(c_) > 0; }

    // ---- the pointer ----------------------------------------------------------------------------
    void setCursor(Cursor shape) override
    {
        const auto i = static_cast<std::size_t>(shape);
        if (i >= kCursorCount) return;
        if (!cursorTheme_) cursorTheme_ = std::make_unique<CursorTheme>(c_, screen_);
        if (!cursorTheme_->ready()) return;
        if (!cursors_[i]) cursors_[i] = cursorTheme_->load(CursorThemeNames(shape)[0], CursorThemeNames(shape)[1]);
        show(cursors_[i]);
        forgetPicture();
    }

    void setCursorPicture(const Surface& picture, POINT hotspot) override
    {
        // The same picture again (each pointer move sets the cursor) makes no new one.
        if (pictureCursor_ && pictureCursor_ == shownCursor_ && hotspot.x == pictureHotspot_.x &&
            hotspot.y == pictureHotspot_.y && picture.width == picture_.width && picture.pixels == picture_.pixels)
            return;
        const xcb_cursor_t made = CreatePictureCursor(c_, screen_, picture, hotspot);
        if (!made) {
            setCursor(Cursor::Arrow);
            return;
        }
        // Order matters: the windows change over to the new cursor first, then forgetPicture()
        // frees the old one. It also clears picture_, so the new picture is stored after it.
        show(made);
        forgetPicture();
        pictureCursor_ = made;
        picture_ = picture;
        pictureHotspot_ = hotspot;
    }

    // The cursor of every window of ours, of the pointer grab, and of windows made later.
    void show(xcb_cursor_t cursor)
    {
        if (cursor == shownCursor_) return;
        shownCursor_ = cursor;
        for (auto& [id, w] : windows_) xcb_change_window_attributes(c_, w.xid, XCB_CW_CURSOR, &shownCursor_);
        if (grabbed_) xcb_change_active_pointer_grab(c_, shownCursor_, XCB_CURRENT_TIME, kGrabMask);
    }

    // The server keeps a freed cursor for as long as a window still shows it.
    void forgetPicture()
    {
        if (pictureCursor_) xcb_free_cursor(c_, pictureCursor_);
        pictureCursor_ = XCB_NONE;
        picture_ = Surface();
    }

    void clipCursor(const RECT* screen) override
    {
        for (xcb_xfixes_barrier_t b : barriers_) xcb_xfixes_delete_pointer_barrier(c_, b);
        barriers_.clear();
        clip_.reset();
        if (screen && screen->right > screen->left && screen->bottom > screen->top) {
            clip_ = *screen;
            makeBarriers(*screen);
            // Confining moves a pointer that is outside into the rectangle.
            const POINT p = cursorPos();
            const POINT in = clamped(p);
            if (in.x != p.x || in.y != p.y) warpCursor(in);
        }
    }

    void captureMouse(bool on) override
    {
        if (!on) {
            if (grabbed_) xcb_ungrab_pointer(c_, XCB_CURRENT_TIME);
            grabbed_ = false;
            return;
        }
        xcb_window_t to = 0;
        for (auto& [id, w] : windows_)
            if (w.shown && (!to || !w.desc.popup)) to = w.xid;
        if (!to) return;
        // Not waited for: a press (where capture mostly begins) already holds
        // the pointer, and a grab that fails leaves nothing to undo, since
        // ungrabbing or changing a grab we do not hold does nothing.
        xcb_discard_reply(c_,
                          xcb_grab_pointer(c_, 1, to, kGrabMask, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
                                           shownCursor_, XCB_CURRENT_TIME)
                              .sequence);
        grabbed_ = true;
    }

    // Where the pointer was last seen: at its last event over our windows,
    // or at the answer of the server's last QueryPointer, whichever is newer.
    // Only the first call waits, for the answer asked at the start; each
    // later one asks again without waiting, so the next is at most a round trip old.
    POINT cursorPos() const override
    {
        if (!pointerKnown_) {
            const unsigned at = pointerAsked_.sequence;
            const Reply<xcb_query_pointer_reply_t> p(xcb_query_pointer_reply(c_, pointerAsked_, nullptr));
            pointerAsked_.sequence = 0;
            if (!p) checkConnection();
            else pointerSeen(at, POINT{p->root_x, p->root_y});
            pointerKnown_ = true;
        } else if (pointerAsked_.sequence) {
            void* reply = nullptr;
            xcb_generic_error_t* error = nullptr;
            if (xcb_poll_for_reply(c_, pointerAsked_.sequence, &reply, &error)) {
                const Reply<xcb_query_pointer_reply_t> p(static_cast<xcb_query_pointer_reply_t*>(reply));
                std::free(error);
                const unsigned at = pointerAsked_.sequence;
                pointerAsked_.sequence = 0;
                if (p) pointerSeen(at, POINT{p->root_x, p->root_y});
            }
        }
        if (!pointerAsked_.sequence) askPointer();
        return pointer_;
    }

    void warpCursor(POINT p) override
    {
        const unsigned request = xcb_warp_pointer(c_, XCB_NONE, root_, 0, 0, 0, 0, static_cast<std::int16_t>(p.x),
                                                  static_cast<std::int16_t>(p.y))
                                     .sequence;
        pointerSeen(request, p);
    }

    // ---- input ----------------------------------------------------------------------------------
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

    // One poll() of the connection and of `also`: it ends with an event
    // pending, one of `also` ready, or the time spent.
    bool waitEvent(int timeoutMs, std::vector<pollfd>& also) override
    {
        std::vector<pollfd> fds;
        return WaitUntilEvent(
            timeoutMs, [this] { readAll(); }, [this] { return !queue_.empty(); },
            [&](int wait) {
                if (keys_ == Keys::NotLoaded && anyPresented()) beginLoadingKeys();
                xcb_flush(c_);
                fds.assign(1, pollfd{xcb_get_file_descriptor(c_), POLLIN, 0});
                fds.insert(fds.end(), also.begin(), also.end());
                if (keysLoading_) fds.push_back(pollfd{keysLoading_->doneFd(), POLLIN, 0});
                const int n = poll(fds.data(), fds.size(), wait);
                if (n < 0 && errno != EINTR) return true;
                if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
                    // What was still readable first; then the connection is known to be gone.
                    while (Reply<xcb_generic_event_t>(xcb_poll_for_event(c_))) continue;
                    checkConnection();
                }
                bool otherReady = false;
                for (std::size_t i = 0; i < also.size(); ++i) {
                    also[i].revents = fds[i + 1].revents;
                    otherReady = otherReady || also[i].revents != 0;
                }
                return otherReady;
            });
    }

    std::uint32_t nowMs() const override { return queue_.nowMs(); }

    void setTextCaret(WindowId id, const RECT& caret) override
    {
        // The spot is the caret's lower left corner.
        if (inputMethod_ && find(id))
            inputMethod_->setSpot(static_cast<xcb_window_t>(id), static_cast<std::int16_t>(caret.left),
                                  static_cast<std::int16_t>(caret.bottom));
    }

    void setClipboardText(const std::string& text) override { clipboard_->setText(text, lastTime_); }

    // The program's events are handled while the owner is waited for, so the
    // dialog keeps painting; the user's Escape ends the wait and is no key of the dialog's.
    std::string clipboardText() override
    {
        const Waiting waiting(*this);
        return clipboard_->text(
            lastTime_, [this](int ms) { return nextEvent(ms); },
            [this](xcb_generic_event_t* e) {
                const std::size_t before = queue_.size();
                dispatch(e);
                return queue_.takeEscape(before);
            });
    }

private:
    // ---- the keys -------------------------------------------------------------------------------
    // Nothing of the keyboard is needed before a window is shown: its
    // module's loading begins once the first frame is, and its set-up (two
    // round trips) follows when the thread is done, or at the first key.
    bool anyPresented() const
    {
        return std::any_of(windows_.begin(), windows_.end(), [](const auto& w) { return w.second.presented; });
    }

    void beginLoadingKeys()
    {
        keys_ = Keys::Loading;
        keysLoading_.emplace();
    }

    void setUpKeys()
    {
        if (keys_ != Keys::Loading) return;
        keys_ = Keys::SetUp;
        std::string whyNot;
        const KeysCalls* calls = keysLoading_->take(&whyNot);
        keysLoading_.reset();
        if (!calls) {
            std::fprintf(stderr, "%s: the keyboard cannot be used (%s): keys do nothing, the mouse works\n",
                         program_invocation_short_name, whyNot.c_str());
            return;
        }
        keyboard_.reset(calls->keyboard(c_));
        inputMethod_.reset(calls->inputMethod(
            c_, screenNumber_, [this](const xcb_key_press_event_t& k) { key(k); },
            [this](xcb_window_t w, const std::string& text) {
                Event e = windowEvent(EventType::Text, w);
                e.text = text;
                push(std::move(e));
            }));
        if (Win* w = find(focused_); w && inputMethod_) inputMethod_->focus(focused_, w->enabled);
    }

    // ---- the connection -------------------------------------------------------------------------
    static constexpr std::uint16_t kGrabMask =
        XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;

    struct Win {
        Win(xcb_connection_t* c, xcb_window_t id, const PixelFormat& format, bool shm)
                : image(c, id, format, shm), xid(id)
        {
        }
        WindowImage image;
        const xcb_window_t xid;
        WindowDesc desc;
        Surface pixels;
        RECT rect{};    // screen pixels of the surface, as we last put or saw it
        RECT insets{};  // the window manager's frame around it
        bool insetsKnown = false;
        bool shown = false;
        bool exposed = false;       // viewable since it was last shown: the server keeps what is put
        bool presentAsked = false;  // an Exposed event waits for the window system's present
        bool presented = false;     // by the window system since it was shown
        // The sequence number of the first put since it was shown (0: none yet).
        unsigned coveredBefore = 0;
        std::optional<Surface> iconLater;  // set before that put, to go right after it
        bool iconic = false;
        bool enabled = true;
        bool reparented = false;
    };

    void askPointer() const { pointerAsked_ = xcb_query_pointer(c_, root_); }

    // The pointer at `p` as of the server's request `sequence`: older news is dropped.
    void pointerSeen(unsigned sequence, POINT p) const
    {
        if (static_cast<int>(sequence - pointerSeenAt_) < 0) return;
        pointerSeenAt_ = sequence;
        pointer_ = p;
    }

    // While a call waits on the server and runs the event loop meanwhile.
    struct Waiting {
        explicit Waiting(X11Display& d) : display(d), was(d.waiting_) { d.waiting_ = true; }
        ~Waiting() { display.waiting_ = was; }
        X11Display& display;
        const bool was;
    };

    static bool IsInput(std::uint8_t type)
    {
        return type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE || type == XCB_BUTTON_PRESS ||
            type == XCB_BUTTON_RELEASE || type == XCB_MOTION_NOTIFY;
    }

    // The X window where and as large as the window system holds it.
    void configure(const Win& w)
    {
        const std::uint32_t values[] = {static_cast<std::uint32_t>(w.rect.left), static_cast<std::uint32_t>(w.rect.top),
                                        static_cast<std::uint32_t>(w.rect.right - w.rect.left),
                                        static_cast<std::uint32_t>(w.rect.bottom - w.rect.top)};
        xcb_configure_window(
            c_, w.xid, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
            values);
    }

    // Gives null for 0 and for windows that are not ours, so event handlers can pass whatever
    // number the event names.
    Win* find(WindowId id)
    {
        auto it = windows_.find(id);
        return it == windows_.end() ? nullptr : &it->second;
    }

    // Everything the server has sent so far, at once: a keymap change must be
    // read before the program that made it changes it back. What the program
    // asked since it last looked goes out first: it is waiting for the answers.
    void readAll()
    {
        if (keysLoading_ && keysLoading_->done()) setUpKeys();
        xcb_flush(c_);
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) dispatch(e);
        checkConnection();
    }

    // The display is gone: say so once and end. Nothing can be shown or asked any more.
    void checkConnection() const
    {
        if (!xcb_connection_has_error(c_)) return;
        const std::string line = std::string(program_invocation_short_name) +
            ": the connection to the X display was lost (DISPLAY=" + displayName_ + ")\n";
        [[maybe_unused]] ssize_t n = write(STDERR_FILENO, line.data(), line.size());
        _exit(1);
    }

    // The next event within `timeoutMs`, for those who wait for a particular one.
    xcb_generic_event_t* nextEvent(int timeoutMs)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        xcb_flush(c_);
        for (;;) {
            if (xcb_generic_event_t* e = xcb_poll_for_event(c_)) return e;
            checkConnection();
            const int left = MsLeft(deadline);
            if (left == 0) return nullptr;
            pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
            if (poll(&fd, 1, left) > 0 && (fd.revents & (POLLERR | POLLHUP | POLLNVAL))) {
                if (xcb_generic_event_t* e = xcb_poll_for_event(c_)) return e;
                checkConnection();
            }
        }
    }

    // ---- the desktop ----------------------------------------------------------------------------
    // Whether a window manager runs, listening for its check window's end:
    // one killed leaves the root's property naming a window that is gone.
    // `named`: what the root's property holds, where it was read already.
    bool followManagerCheck(std::optional<std::vector<std::uint32_t>> named = std::nullopt)
    {
        managerCheck_ = named ? WindowManagerCheck(c_, atoms_, *named) : WindowManagerCheck(c_, atoms_, root_);
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        if (managerCheck_) xcb_change_window_attributes(c_, managerCheck_, XCB_CW_EVENT_MASK, &mask);
        return managerCheck_ != 0;
    }

    // A window manager came or went after we started: each window of ours is
    // framed anew, by it or by the window system, and its frame is asked again.
    void windowManagerChanged()
    {
        const bool runs = followManagerCheck();
        if (runs == hasWindowManager_) return;
        hasWindowManager_ = runs;
        frameRequestsChecked_ = false;
        for (auto& [id, w] : windows_) {
            if (w.desc.popup) continue;
            w.insets = RECT{};
            w.insetsKnown = false;
            push(windowEvent(EventType::FramingChanged, id));
        }
    }

    void readWorkArea() { workArea_ = WorkArea(c_, atoms_, root_, rootSize_); }

    // True when the window manager has said how it frames the window.
    bool readFrameExtents(Win& w)
    {
        const std::optional<RECT> e = FrameExtents(c_, atoms_, w.xid, rootSize_);
        if (!e) return false;
        w.insets = *e;
        w.insetsKnown = true;
        return true;
    }

    void waitForFrameExtents(Win& w)
    {
        const xcb_window_t xid = w.xid;
        if (readFrameExtents(w)) return;
        if (!answersFrameRequests()) {
            w.insetsKnown = true;  // none to wait for: no frame counted until one is set
            return;
        }
        const auto deadline = Clock::now() + std::chrono::milliseconds(kFrameExtentsWaitMs);
        const Waiting waiting(*this);
        while (find(xid) && !find(xid)->insetsKnown) {
            xcb_generic_event_t* e = nextEvent(MsLeft(deadline));
            if (!e) {
                answersFrameRequests_ = false;  // it did not: later windows do not wait for it either
                break;
            }
            dispatch(e);
        }
        if (Win* again = find(xid)) again->insetsKnown = true;  // a window manager that does not tell: no frame counted
    }

    // Asked once and remembered. A window manager that claims support but lets a wait run out is
    // set to false there, and this does not ask it again.
    bool answersFrameRequests()
    {
        if (!frameRequestsChecked_) {
            frameRequestsChecked_ = true;
            answersFrameRequests_ = AnswersFrameRequests(c_, atoms_, root_);
        }
        return answersFrameRequests_;
    }

    POINT clamped(POINT p) const
    {
        return POINT{std::clamp<LONG>(p.x, clip_->left, clip_->right - 1),
                     std::clamp<LONG>(p.y, clip_->top, clip_->bottom - 1)};
    }

    // Pointer barriers on the rectangle's four sides hold a moving mouse.
    void makeBarriers(const RECT& r)
    {
        if (!xfixesChecked_) {
            xfixesChecked_ = true;
            const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c_, &xcb_xfixes_id);
            if (ext && ext->present) {
                const Reply<xcb_xfixes_query_version_reply_t> v(
                    xcb_xfixes_query_version_reply(c_, xcb_xfixes_query_version(c_, 5, 0), nullptr));
                barriersWork_ = v && v->major_version >= 5;
            }
        }
        if (!barriersWork_) return;
        const auto x1 = static_cast<std::uint16_t>(r.left), x2 = static_cast<std::uint16_t>(r.right);
        const auto y1 = static_cast<std::uint16_t>(r.top), y2 = static_cast<std::uint16_t>(r.bottom);
        const struct {
            std::uint16_t ax, ay, bx, by;
            std::uint32_t allowed;
        } sides[] = {
            {x1, y1, x1, y2, XCB_XFIXES_BARRIER_DIRECTIONS_POSITIVE_X},
            {x2, y1, x2, y2, XCB_XFIXES_BARRIER_DIRECTIONS_NEGATIVE_X},
            {x1, y1, x2, y1, XCB_XFIXES_BARRIER_DIRECTIONS_POSITIVE_Y},
            {x1, y2, x2, y2, XCB_XFIXES_BARRIER_DIRECTIONS_NEGATIVE_Y},
        };
        for (const auto& s : sides) {
            const xcb_xfixes_barrier_t b = xcb_generate_id(c_);
            xcb_xfixes_create_pointer_barrier(c_, b, root_, s.ax, s.ay, s.bx, s.by, s.allowed, 0, nullptr);
            barriers_.push_back(b);
        }
    }

    // ---- events ---------------------------------------------------------------------------------
    void push(Event e) { queue_.push(std::move(e)); }
    static Event windowEvent(EventType type, WindowId id) { return EventQueue::Of(type, id); }

    // The server lost pixels of a viewable window: they go with the window
    // system's next present, once it has painted what is pending, never an
    // unfinished window. While a call waits the window system cannot
    // present: what it last presented goes at once.
    void lost(Win& w, const RECT& r)
    {
        w.image.lose(r);
        if (waiting_ && w.presented) {
            w.image.put(w.pixels, {});
            return;
        }
        if (!w.presentAsked) push(windowEvent(EventType::Exposed, w.xid));
        w.presentAsked = true;
    }

    void dispatch(xcb_generic_event_t* raw)
    {
        const Reply<xcb_generic_event_t> owned(raw);
        const std::uint8_t type = raw->response_type & 0x7F;
        // An error of a request whose answer nobody waits for: a vanished
        // window, or a shared segment the server cannot attach.
        if (type == 0) {
            for (auto& [id, w] : windows_) {
                if (!w.image.refused(*reinterpret_cast<const xcb_generic_error_t*>(raw))) continue;
                shm_ = false;  // nor will it the next window's
                if (w.exposed) lost(w, RECT{0, 0, w.pixels.width, w.pixels.height});
            }
            return;
        }
        const bool xkb = keyboard_ && keyboard_->eventBase() && type == keyboard_->eventBase();
        if ((raw->response_type & 0x80) && (xkb || IsInput(type)))
            return;  // another client sent it (XSendEvent): it is not the user's, and it could type for them
        if (xkb) {
            keyboard_->handleXkbEvent(raw);
            return;
        }
        if (clipboard_->handle(raw)) return;
        if (inputMethod_ && inputMethod_->filter(raw)) return;
        switch (type) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE: {
            if (keys_ != Keys::SetUp) {
                // A key before the module was ready (it comes once a window is
                // shown, not before): it waits for it, and then for the keymap.
                if (keys_ == Keys::NotLoaded) beginLoadingKeys();
                setUpKeys();
            }
            const auto* k = reinterpret_cast<const xcb_key_press_event_t*>(raw);
            if (!inputMethod_ || !inputMethod_->take(*k)) key(*k);
            break;
        }
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE:
            pointerSeen(raw->full_sequence,
                        POINT{reinterpret_cast<const xcb_button_press_event_t*>(raw)->root_x,
                              reinterpret_cast<const xcb_button_press_event_t*>(raw)->root_y});
            button(*reinterpret_cast<const xcb_button_press_event_t*>(raw), type == XCB_BUTTON_PRESS);
            break;
        case XCB_MOTION_NOTIFY: {
            const auto* m = reinterpret_cast<const xcb_motion_notify_event_t*>(raw);
            lastTime_ = m->time;
            POINT p{m->root_x, m->root_y};
            pointerSeen(raw->full_sequence, p);
            if (clip_) {
                const POINT in = clamped(p);
                if (in.x != p.x || in.y != p.y) {
                    warpCursor(in);  // a jump (a warp, a tablet) passes the barriers
                    p = in;
                }
            }
            Event e = windowEvent(EventType::MouseMove, m->event);
            e.x = p.x;
            e.y = p.y;
            push(std::move(e));
            break;
        }
        case XCB_EXPOSE: {
            const auto* x = reinterpret_cast<const xcb_expose_event_t*>(raw);
            Win* w = find(x->window);
            if (!w) break;
            // Made before the server had the put that sent all of the window
            // after it was shown (its mapping's, where that put did not wait
            // for it): nothing of it is missing.
            if (w->coveredBefore && static_cast<int>(raw->full_sequence - w->coveredBefore) < 0) break;
            w->exposed = true;
            lost(*w, RECT{x->x, x->y, x->x + x->width, x->y + x->height});
            break;
        }
        case XCB_CONFIGURE_NOTIFY: configured(*reinterpret_cast<const xcb_configure_notify_event_t*>(raw)); break;
        case XCB_DESTROY_NOTIFY: {
            // Ours leave our records before they are destroyed: one still there
            // was destroyed by another client.
            const auto* d = reinterpret_cast<const xcb_destroy_notify_event_t*>(raw);
            if (d->window == managerCheck_) windowManagerChanged();
            else if (d->event == d->window && find(d->window)) push(windowEvent(EventType::Destroyed, d->window));
            break;
        }
        case XCB_REPARENT_NOTIFY: {
            const auto* r = reinterpret_cast<const xcb_reparent_notify_event_t*>(raw);
            Win* w = find(r->window);
            if (!w) break;
            w->reparented = r->parent != root_;
            // Given back by a window manager that went: where and how large the
            // window system holds it, which it may not have been in the frame.
            if (!w->reparented && !hasWindowManager_) configure(*w);
            break;
        }
        case XCB_PROPERTY_NOTIFY: property(*reinterpret_cast<const xcb_property_notify_event_t*>(raw)); break;
        case XCB_CLIENT_MESSAGE: clientMessage(*reinterpret_cast<const xcb_client_message_event_t*>(raw)); break;
        case XCB_FOCUS_IN:
        case XCB_FOCUS_OUT: focus(*reinterpret_cast<const xcb_focus_in_event_t*>(raw), type == XCB_FOCUS_IN); break;
        default: break;
        }
    }

    // A key press or release of ours, or one the input method gave back.
    void key(const xcb_key_press_event_t& k)
    {
        lastTime_ = k.time;
        if (!keyboard_) return;  // its module is missing
        if ((k.response_type & 0x7F) == XCB_KEY_RELEASE) {
            if (const int vk = keyboard_->release(k)) {
                Event e = windowEvent(EventType::KeyUp, k.event);
                e.vk = vk;
                e.keysym = keyboard_->keysym(k);
                e.keycode = k.detail;
                e.modifiers = k.state;
                push(std::move(e));
            }
            return;
        }
        const KeyboardInput::Press p = keyboard_->press(k);
        if (p.vk) {
            Event e = windowEvent(EventType::KeyDown, k.event);
            e.vk = p.vk;
            e.repeat = p.repeat;
            e.keysym = p.keysym;
            e.keycode = k.detail;
            e.modifiers = k.state;
            e.text = p.text;  // what it types, for a screen reader's echo; the Text event after it types it
            push(std::move(e));
        }
        if (!p.text.empty()) {
            Event e = windowEvent(EventType::Text, k.event);
            e.text = p.text;
            push(std::move(e));
        }
    }

    void button(const xcb_button_press_event_t& b, bool down)
    {
        lastTime_ = b.time;
        Event e = windowEvent(down ? EventType::ButtonDown : EventType::ButtonUp, b.event);
        e.x = b.root_x;
        e.y = b.root_y;
        switch (b.detail) {
        case 1: e.button = MouseButton::Left; break;
        case 2: e.button = MouseButton::Middle; break;
        case 3: e.button = MouseButton::Right; break;
        case 4:
        case 5:
            if (!down) return;  // a wheel step is a press and a release: one step
            e.type = EventType::Wheel;
            e.wheelDelta = b.detail == 4 ? WHEEL_DELTA : -WHEEL_DELTA;
            break;
        default: return;
        }
        push(std::move(e));
    }

    void configured(const xcb_configure_notify_event_t& c)
    {
        if (c.window == root_) {
            rootSize_ = SIZE{c.width, c.height};
            readWorkArea();
            return;
        }
        Win* w = find(c.window);
        if (!w || c.event != c.window) return;
        POINT at{c.x, c.y};
        if (w->reparented && !(c.response_type & 0x80)) {
            // Relative to the window manager's frame: ask where that is.
            const Reply<xcb_translate_coordinates_reply_t> t(
                xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, c.window, root_, 0, 0), nullptr));
            if (!t) return;
            at = POINT{t->dst_x, t->dst_y};
        }
        if (at.x == w->rect.left && at.y == w->rect.top) return;
        w->rect = RECT{at.x, at.y, at.x + (w->rect.right - w->rect.left), at.y + (w->rect.bottom - w->rect.top)};
        Event e = windowEvent(EventType::Moved, c.window);
        e.x = at.x;
        e.y = at.y;
        push(std::move(e));
    }

    void property(const xcb_property_notify_event_t& p)
    {
        lastTime_ = p.time;
        if (p.window == root_) {
            if (p.atom == atoms_._NET_WORKAREA || p.atom == atoms_._NET_CURRENT_DESKTOP) readWorkArea();
            if (p.atom == atoms_._NET_SUPPORTING_WM_CHECK) windowManagerChanged();
            return;
        }
        Win* w = find(p.window);
        if (!w) return;
        if (p.atom == atoms_._NET_FRAME_EXTENTS) {
            const RECT before = w->insets;
            const bool wasKnown = w->insetsKnown;
            if (readFrameExtents(*w) && wasKnown && !Same(before, w->insets))
                push(windowEvent(EventType::FrameChanged, p.window));
        } else if (p.atom == atoms_.WM_STATE) {
            const auto s = Cardinals(c_, p.window, atoms_.WM_STATE, atoms_.WM_STATE, 2);
            const bool iconic = !s.empty() && s[0] == kIconicState;
            if (iconic == w->iconic || (!iconic && (s.empty() || s[0] != kNormalState))) return;
            w->iconic = iconic;
            push(windowEvent(iconic ? EventType::Minimize : EventType::Restore, p.window));
        }
    }

    void clientMessage(const xcb_client_message_event_t& m)
    {
        if (m.type != atoms_.WM_PROTOCOLS || m.format != 32) return;
        const xcb_atom_t protocol = m.data.data32[0];
        if (protocol == atoms_.WM_DELETE_WINDOW && find(m.window)) {
            push(windowEvent(EventType::Close, m.window));
        } else if (protocol == atoms_._NET_WM_PING) {
            xcb_client_message_event_t pong = m;
            pong.window = root_;
            xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                           reinterpret_cast<const char*>(&pong));
        }
    }

    void focus(const xcb_focus_in_event_t& f, bool in)
    {
        if (f.mode == XCB_NOTIFY_MODE_GRAB || f.mode == XCB_NOTIFY_MODE_UNGRAB ||
            f.detail == XCB_NOTIFY_DETAIL_POINTER || f.detail == XCB_NOTIFY_DETAIL_INFERIOR)
            return;
        Win* w = find(f.event);
        if (!w) return;
        if (inputMethod_) inputMethod_->focus(f.event, in && w->enabled);  // it composes no text for a disabled window
        if (!in && keyboard_) keyboard_->forgetHeld();
        if (in) focused_ = f.event;
        else if (focused_ == f.event) focused_ = XCB_NONE;
        push(windowEvent(in ? EventType::FocusGained : EventType::FocusLost, f.event));
    }

    // ---- what it holds --------------------------------------------------------------------------
    xcb_connection_t* c_;
    int screenNumber_;  // the one DISPLAY names
    const PixelFormat format_;
    xcb_screen_t* screen_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_window_t helper_ = 0;
    std::string displayName_;
    Atoms atoms_;
    bool shm_ = false;
    int scale_ = 1;  // the desktop's, from the resources read at the start
    bool hasWindowManager_ = false;
    xcb_window_t managerCheck_ = 0;  // the window manager's check window, while one runs
    bool frameRequestsChecked_ = false;
    bool answersFrameRequests_ = false;  // the window manager lists _NET_REQUEST_FRAME_EXTENTS as supported
    RECT workArea_{};
    SIZE rootSize_{};  // the screen's size now: the connection's set-up tells only the first
    std::map<WindowId, Win> windows_;
    EventQueue queue_;
    std::unique_ptr<Clipboard> clipboard_;
    enum class Keys { NotLoaded, Loading, SetUp };
    Keys keys_ = Keys::NotLoaded;
    std::optional<KeysLoading> keysLoading_;   // while its thread may run
    std::unique_ptr<KeyboardInput> keyboard_;  // none while it is not set up, or without its module
    std::unique_ptr<TextInput> inputMethod_;   // none as well, or without one named in XMODIFIERS
    xcb_window_t focused_ = XCB_NONE;          // the window of ours that has the keyboard, for a method come later
    xcb_timestamp_t lastTime_ = XCB_CURRENT_TIME;
    std::unique_ptr<CursorTheme> cursorTheme_;  // made at the first named cursor
    std::array<xcb_cursor_t, kCursorCount> cursors_{};
    xcb_cursor_t shownCursor_ = XCB_NONE;
    xcb_cursor_t pictureCursor_ = XCB_NONE;  // a picture of the program's own, while it is shown
    Surface picture_;
    POINT pictureHotspot_{};
    bool grabbed_ = false;
    bool waiting_ = false;  // a call waits and runs the event loop (see Waiting)
    // The pointer as last seen, and the QueryPointer in flight (0: none).
    mutable POINT pointer_{};
    mutable bool pointerKnown_ = false;
    mutable unsigned pointerSeenAt_ = 0;  // the request after which it was seen there
    mutable xcb_query_pointer_cookie_t pointerAsked_{0};
    std::optional<RECT> clip_;
    std::vector<xcb_xfixes_barrier_t> barriers_;
    bool xfixesChecked_ = false;
    bool barriersWork_ = false;
    Surface nowhere_;  // what surface() gives for a window that does not exist
};

}  // namespace

// ---- CreateX11Display ---------------------------------------------------------------------------
std::unique_ptr<Display> CreateX11Display(std::string* whyNot)
{
    int screen = 0;
    xcb_connection_t* c = Connect(&screen, whyNot);
    if (!c) return nullptr;
    const xcb_screen_t* s = ScreenOf(c, screen);
    std::string why = "has no such screen";
    const std::optional<PixelFormat> format = s ? PixelFormat::OfScreen(xcb_get_setup(c), s, &why) : std::nullopt;
    if (!format) {
        if (whyNot) *whyNot = std::string("the X display \"") + std::getenv("DISPLAY") + "\" " + why;
        xcb_disconnect(c);
        return nullptr;
    }
    return std::make_unique<X11Display>(c, screen, *format);
}

}  // namespace display
