// Caption and close-box tracking, fed by the input layer.
#include "platform/user/nonclient_tracking.h"

#include "platform/user/cursor.h"
#include "platform/user/nonclient.h"
#include "platform/user/painting.h"
#include "platform/user/session.h"
#include "platform/user/user_api.h"

namespace user {
namespace {

// Follows the mouse from a press on the caption or close box to the release of the left button. A
// Begin function records the press in g_tracking and captures the mouse; TrackingTakes then turns
// later mouse moves into a move of the window or a change of the close box, and End clears the
// state and gives up the capture. Tracking goes on while that window exists and holds the capture.
enum class Kind { None, Move, CloseBox };

struct Tracking {
    Kind kind = Kind::None;
    HWND hwnd = nullptr;
    POINT start;
    RECT startRect;
};

Tracking g_tracking;

void SetClosePushed(Window* w, bool pushed)
{
    if (w->closeBoxPushed == pushed) return;
    w->closeBoxPushed = pushed;
    PaintNonClient(w);
}

void End()
{
    Window* w = Find(g_tracking.hwnd);
    const Kind kind = g_tracking.kind;
    // Cleared first, so that the calls below find no tracking under way if they lead back here.
    g_tracking = Tracking{};
    if (w && kind == Kind::CloseBox) SetClosePushed(w, false);
    if (kind == Kind::Move && w && (w->style & WS_MINIMIZE)) SetCursor(ArrowCursor());
    if (w && GetCapture() == w->handle) ReleaseCapture();
}

}  // namespace

void BeginMoveTracking(Window* w, POINT screen)
{
    HWND h = w->handle;
    // Where only the desktop can place windows (Wayland), it follows the pointer itself.
    display::Display* d = DisplayIfAny();
    if (!IsIconic(h) && w->desktop && d && d->beginDesktopMove(w->desktop)) return;
    g_tracking = Tracking{Kind::Move, h, screen, w->rect};
    SetCapture(h);
    if (IsIconic(h)) {
        // An icon being dragged shows the picture its window asks for.
        auto dragIcon = reinterpret_cast<HCURSOR>(SendMessage(h, WM_QUERYDRAGICON, 0, 0));
        // The window's procedure has run in between and may have ended the tracking, so the cursor
        // is set just if it still goes on.
        if (g_tracking.hwnd == h) SetCursor(dragIcon ? dragIcon : ArrowCursor());
    }
}

void BeginCloseBoxTracking(Window* w)
{
    g_tracking = Tracking{Kind::CloseBox, w->handle, POINT{}, RECT{}};
    SetCapture(w->handle);
    SetClosePushed(w, true);
}

bool TrackingTakes(const display::Event& e, POINT screen)
{
    if (g_tracking.kind == Kind::None) return false;
    Window* w = Find(g_tracking.hwnd);
    if (!w || GetCapture() != w->handle) {  // someone else took the mouse
        End();
        return false;
    }
    if (e.type == display::EventType::MouseMove) {
        if (g_tracking.kind == Kind::Move) {
            // Measured from where the press began, so errors do not add up: left 100, pressed at
            // 130, pointer now at 150, gives 120.
            const int x = g_tracking.startRect.left + screen.x - g_tracking.start.x;
            const int y = g_tracking.startRect.top + screen.y - g_tracking.start.y;
            SetWindowPos(w->handle, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            SetClosePushed(w, NonClientHitTest(w, screen) == HTCLOSE);
        }
    } else if (e.type == display::EventType::ButtonUp && e.button == display::MouseButton::Left) {
        // Worked out before End, which resets the kind; the command is sent after it, as the
        // window may be destroyed by it.
        const bool close = g_tracking.kind == Kind::CloseBox && NonClientHitTest(w, screen) == HTCLOSE;
        HWND h = w->handle;
        End();
        if (close)
            SendMessage(h, WM_SYSCOMMAND, SC_CLOSE,
                        MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    }
    return true;
}

void ResetTracking() { g_tracking = Tracking{}; }

}  // namespace user
