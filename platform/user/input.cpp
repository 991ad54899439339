// Turning display events into messages. Events are taken one at a time, as
// GetMessage needs them, so that each is routed after the previous one was
// handled (a press that takes the capture gets the moves that follow). The
// display reports all the desktop sends, to disabled windows too: who takes
// input, and who takes a disabled owner's focus, is decided here alone.
#include "platform/user/input.h"

#include <array>
#include <cstdlib>
#include <optional>

#include "platform/text/utf8.h"
#include "platform/user/cursor.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/focus.h"
#include "platform/user/message_queue.h"
#include "platform/user/nonclient_tracking.h"
#include "platform/user/painting.h"
#include "platform/user/session.h"
#include "platform/user/user_api.h"
#include "platform/user/window_pos.h"

namespace user {
namespace {

using display::EventType;
using display::MouseButton;

constexpr int MA_NOACTIVATEANDEAT = 4;

std::optional<display::Event> g_lookahead;
std::optional<POINT> g_pointer;
std::array<BYTE, 256> g_keys{};  // 0x80 held, 0x01 toggled

struct LastPress {
    HWND hwnd = nullptr;
    MouseButton button = MouseButton::Left;
    std::uint32_t time = 0;
    POINT pt;
    bool wasDouble = true;  // the next press starts afresh
};
LastPress g_lastPress;

struct EatenPress {
    int vk = 0;
    HWND holder = nullptr;
};
EatenPress g_eaten;

std::optional<display::Event> NextRawEvent()
{
    display::Display* d = DisplayIfAny();
    if (!d) return std::nullopt;
    std::optional<display::Event> e;
    if (g_lookahead) {
        e.swap(g_lookahead);
    } else {
        e = d->pollEvent();
    }
    if (!e || e->type != EventType::MouseMove) return e;
    while (auto next = d->pollEvent()) {  // mouse moves in a row: only the last counts
        if (next->type != EventType::MouseMove) {
            g_lookahead = std::move(next);
            break;
        }
        e = std::move(next);
    }
    return e;
}

int VkOf(MouseButton b)
{
    return b == MouseButton::Left ? VK_LBUTTON : b == MouseButton::Right ? VK_RBUTTON : VK_MBUTTON;
}

void SetKey(int vk, bool down)
{
    BYTE& k = g_keys[static_cast<std::size_t>(vk & 0xFF)];
    if (down && !(k & 0x80)) k ^= 0x01;
    k = static_cast<BYTE>(down ? (k | 0x80) : (k & ~0x80));
}

bool Held(int vk) { return g_keys[static_cast<std::size_t>(vk & 0xFF)] & 0x80; }

WPARAM MouseKeyFlags()
{
    WPARAM f = 0;
    if (Held(VK_LBUTTON)) f |= MK_LBUTTON;
    if (Held(VK_RBUTTON)) f |= MK_RBUTTON;
    if (Held(VK_MBUTTON)) f |= MK_MBUTTON;
    if (Held(VK_SHIFT)) f |= MK_SHIFT;
    if (Held(VK_CONTROL)) f |= MK_CONTROL;
    return f;
}

UINT ClientMessageOf(const display::Event& e, bool doubleClick)
{
    const UINT base = e.button == MouseButton::Left ? WM_LBUTTONDOWN
        : e.button == MouseButton::Right            ? WM_RBUTTONDOWN
                                                    : WM_MBUTTONDOWN;
    switch (e.type) {
    case EventType::ButtonDown: return doubleClick ? base + 2 : base;
    case EventType::ButtonUp: return base + 1;
    default: return WM_MOUSEMOVE;
    }
}

// Non-client mouse messages sit at the same distance from WM_NCMOUSEMOVE.
UINT NonClientMessageOf(UINT clientMessage) { return clientMessage - WM_MOUSEMOVE + WM_NCMOUSEMOVE; }

LPARAM PointParam(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

Window* DesktopOwner(display::WindowId id)
{
    for (Window* t : TopLevels())
        if (t->desktop == id) return t;
    return nullptr;
}

bool IsDoubleClick(const Window* target, int hit, const display::Event& e, POINT pt)
{
    const bool wanted = hit != HTCLIENT || (target->cls->style & CS_DBLCLKS);
    const LastPress& last = g_lastPress;
    return wanted && !last.wasDouble && last.hwnd == target->handle && last.button == e.button &&
        e.timeMs - last.time <= GetDoubleClickTime() &&
        std::abs(pt.x - last.pt.x) * 2 <= GetSystemMetrics(SM_CXDOUBLECLK) &&
        std::abs(pt.y - last.pt.y) * 2 <= GetSystemMetrics(SM_CYDOUBLECLK);
}

// A click on an inactive window activates it first, unless it says otherwise.
// Returns false when the click is to be eaten.
bool ActivateOnClick(Window* target, int hit, UINT message)
{
    Window* top = TopLevelOf(target);
    if (GetActiveWindow() == top->handle || IsPopupWindow(top)) return true;
    const LRESULT r = Deliver(target->handle, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->handle),
                              MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
    if (r != MA_NOACTIVATE && r != MA_NOACTIVATEANDEAT && Find(top->handle)) Activate(top, WA_CLICKACTIVE);
    return r != MA_ACTIVATEANDEAT && r != MA_NOACTIVATEANDEAT;
}

void StopEating()
{
    const HWND holder = g_eaten.holder;
    g_eaten = EatenPress{};
    if (holder && GetCapture() == holder) ReleaseCapture();
}

// True when the event is eaten after a press that dismissed a menu.
bool Eaten(const display::Event& e)
{
    if (!g_eaten.vk || e.type == EventType::Wheel) return false;
    if (e.type == EventType::ButtonUp && VkOf(e.button) == g_eaten.vk) {
        StopEating();
        return true;
    }
    if (e.type != EventType::ButtonDown) return true;
    StopEating();
    return false;
}

// The disabled top-level window that refuses a mouse event at `target`: the
// target's own, or the one the desktop showed at the pointer (another client
// may have put it over what our stacking has there).
Window* RefusingWindow(const display::Event& e, Window* target)
{
    Window* top = TopLevelOf(target);
    if (!IsEnabledDeep(top)) return top;
    Window* shown = DesktopOwner(e.window);
    return shown && !IsEnabledDeep(shown) ? shown : nullptr;
}

void MouseEvent(const display::Event& e)
{
    const POINT pt = Confine(POINT{e.x, e.y});
    g_pointer = pt;
    if (TrackingTakes(e, pt)) return;
    if (e.type == EventType::ButtonDown || e.type == EventType::ButtonUp)
        SetKey(VkOf(e.button), e.type == EventType::ButtonDown);
    if (Eaten(e)) return;

    int hit = HTCLIENT;
    Window* target = Find(GetCapture());
    const bool captured = target != nullptr;
    if (!target) target = WindowAtPoint(pt, &hit);
    if (!target) {
        if (e.type == EventType::MouseMove) SetCursor(ArrowCursor());
        return;
    }
    // A disabled window and all in it take no mouse input, but the capture holder takes it even then (as
    // disabling ends the capture held in a window, a capture held now was taken since, on purpose).
    if (Window* disabled = captured ? nullptr : RefusingWindow(e, target)) {
        if (e.type == EventType::MouseMove) SetCursor(ArrowCursor());
        if (e.type == EventType::ButtonDown) ActivateModalOf(disabled);
        return;
    }
    const HWND h = target->handle;
    if (e.type == EventType::Wheel) {
        HWND to = GetFocus() ? GetFocus() : h;
        const WPARAM wp =
            MAKEWPARAM(static_cast<WORD>(MouseKeyFlags()), static_cast<WORD>(static_cast<SHORT>(e.wheelDelta)));
        QueueInput(MSG{to, WM_MOUSEWHEEL, wp, PointParam(pt), e.timeMs, pt});
        return;
    }
    bool doubleClick = false;
    if (e.type == EventType::ButtonDown) {
        doubleClick = IsDoubleClick(target, hit, e, pt);
        g_lastPress = LastPress{h, e.button, e.timeMs, pt, doubleClick};
    }
    const UINT message = ClientMessageOf(e, doubleClick);
    if (!captured) {
        if (e.type == EventType::ButtonDown && !ActivateOnClick(target, hit, message)) return;
        if (!Find(h)) return;
        Deliver(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h),
                MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
        if (!Find(h)) return;
    }
    MSG m{h, message, MouseKeyFlags(), 0, e.timeMs, pt};
    if (hit == HTCLIENT) {
        POINT c = pt;
        ScreenToClient(h, &c);
        m.lParam = PointParam(c);
    } else {
        m.message = NonClientMessageOf(message);
        m.wParam = static_cast<WPARAM>(hit);
        m.lParam = PointParam(pt);
    }
    QueueInput(m);
}

HWND KeyboardTarget()
{
    HWND to = GetFocus() ? GetFocus() : GetActiveWindow();
    Window* w = Find(to);
    return w && IsEnabledDeep(TopLevelOf(w)) ? to : nullptr;
}

// The Ctrl and Alt keys the user holds, apart from AltGr's: text typed with
// them is a shortcut's, while AltGr's text types.
struct Modifiers {
    bool ctrl = false;
    bool alt = false;
    bool altGr = false;
};
Modifiers g_modifiers;

void PostKey(int vk, bool down, bool repeat, DWORD flags, std::uint32_t timeMs)
{
    HWND to = KeyboardTarget();
    if (!to) return;
    const bool alt = Held(VK_MENU) || vk == VK_MENU;
    // With Ctrl held Alt makes no system key (Ctrl+Alt, AltGr); with nothing
    // focused the active window gets every key as a system key.
    const bool sys = (alt && !Held(VK_CONTROL)) || vk == VK_F10 || !GetFocus();
    UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    DWORD lp = 1 | flags;
    if (alt) lp |= 1u << 29;
    if (repeat) lp |= 1u << 30;
    if (!down) lp |= 3u << 30;
    QueueInput(MSG{to, message, static_cast<WPARAM>(vk), static_cast<LPARAM>(lp), timeMs, PointerPos()});
}

void SetModifierKeys()
{
    const Modifiers& m = g_modifiers;
    SetKey(VK_CONTROL, m.ctrl || m.altGr);
    SetKey(VK_MENU, m.alt || m.altGr);
    SetKey(VK_LCONTROL, m.altGr);
    SetKey(VK_RMENU, m.altGr);
}

// AltGr holds left Ctrl and right Alt, as on the platform: Ctrl goes down
// first and up last, so its Alt is never a system key that opens a menu.
void AltGrEvent(const display::Event& e)
{
    constexpr DWORD kExtended = 1u << 24;  // the right Alt key
    const bool down = e.type == EventType::KeyDown;
    if (down) {
        g_modifiers.altGr = true;
        SetModifierKeys();
        PostKey(VK_CONTROL, true, e.repeat, 0, e.timeMs);
        PostKey(VK_MENU, true, e.repeat, kExtended, e.timeMs);
    } else {
        PostKey(VK_MENU, false, false, kExtended, e.timeMs);  // Ctrl still held: a plain key-up
        g_modifiers.altGr = false;
        SetModifierKeys();
        PostKey(VK_CONTROL, false, false, 0, e.timeMs);
    }
}

void KeyEvent(const display::Event& e)
{
    if (e.vk == display::kAltGrKey) {
        AltGrEvent(e);
        return;
    }
    const bool down = e.type == EventType::KeyDown;
    if (e.vk == VK_CONTROL) g_modifiers.ctrl = down;
    if (e.vk == VK_MENU) g_modifiers.alt = down;
    if (e.vk == VK_CONTROL || e.vk == VK_MENU) SetModifierKeys();
    else SetKey(e.vk, down);
    PostKey(e.vk, down, e.repeat, 0, e.timeMs);
}

// One WM_CHAR per code point. TranslateMessage makes the character instead
// with Ctrl or Alt held, with nothing focused (a system key's WM_SYSCHAR), and
// for control characters (Backspace, Tab, Enter, Escape), so none comes twice.
// AltGr's characters are typed text like any other.
void TextEvent(const display::Event& e)
{
    if (g_modifiers.ctrl || g_modifiers.alt || !GetFocus()) return;
    HWND to = KeyboardTarget();
    if (!to) return;
    for (std::size_t i = 0; i < e.text.size();) {
        const char32_t cp = text::NextCodePoint(e.text, i);
        if (cp < 0x20 || cp == 0x7F) continue;
        QueueInput(MSG{to, WM_CHAR, cp, 1, e.timeMs, PointerPos()});
    }
}

void WindowEvent(const display::Event& e)
{
    Window* top = DesktopOwner(e.window);
    if (!top) return;
    const HWND h = top->handle;
    switch (e.type) {
    case EventType::Close:
        if (IsEnabledDeep(top)) PostMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case EventType::Minimize: PostMessage(h, WM_SYSCOMMAND, SC_MINIMIZE, 0); break;
    case EventType::Restore: PostMessage(h, WM_SYSCOMMAND, SC_RESTORE, 0); break;
    case EventType::
        FocusLost:  // the keyboard went to another program (a display keeps its moves to our pop-ups to itself)
        if (GetActiveWindow() == h) Activate(nullptr, WA_INACTIVE);
        break;
    case EventType::FocusGained:
        if (IsPopupWindow(top)) break;
        if (IsEnabledDeep(top)) Activate(top, WA_ACTIVE);
        else ActivateModalOf(top);
        break;
    case EventType::Moved: MovedByDesktop(top, POINT{e.x, e.y}); break;
    case EventType::FrameChanged: FrameChangedByDesktop(top); break;
    case EventType::FramingChanged: FramingChangedByDesktop(top); break;
    // Nothing of it shows any more: a dialog ends as cancelled (its owner
    // enabled again). A modal one's loop, woken since no input may ever come
    // (it may have been the program's only window), answers IDCANCEL and
    // destroys it; any other window goes at once.
    case EventType::Destroyed: {
        const dialogs::DialogState* dialog = dialogs::StateOf(h);
        const bool modal = dialog && dialog->modal;
        EndDialog(h, IDCANCEL);
        if (modal) PostMessage(nullptr, WM_NULL, 0, 0);
        else DestroyWindow(h);
        break;
    }
    case EventType::Exposed: {
        display::Surface& s = DisplayIfAny()->surface(top->desktop);
        AddDirty(top, RECT{0, 0, s.width, s.height});
        break;
    }
    default: break;
    }
}

}  // namespace

Window* WindowAtPoint(POINT screen, int* hitTest)
{
    for (Window* t : TopLevels()) {
        if (!(t->style & WS_VISIBLE) || t->destroying) continue;
        RECT wr = WindowScreenRect(t);
        if (!PtInRect(&wr, screen)) continue;
        Window* w = t;
        for (bool deeper = !(w->style & WS_MINIMIZE); deeper;) {
            deeper = false;
            RECT cr = ClientScreenRect(w);
            if (!PtInRect(&cr, screen)) break;
            for (Window* c : w->children) {  // hidden and disabled children are passed over
                RECT r = WindowScreenRect(c);
                if ((c->style & WS_VISIBLE) && !(c->style & WS_DISABLED) && PtInRect(&r, screen)) {
                    w = c;
                    deeper = true;
                    break;
                }
            }
        }
        for (;;) {
            const HWND h = w->handle;
            const int hit = static_cast<int>(Deliver(h, WM_NCHITTEST, 0, PointParam(screen)));
            if (!Find(h)) return nullptr;
            if (hit == HTTRANSPARENT && w->parent) {
                w = w->parent;
                continue;
            }
            if (hitTest) *hitTest = hit;
            return w;
        }
    }
    return nullptr;
}

bool TranslateNextEvent()
{
    std::optional<display::Event> e = NextRawEvent();
    if (!e) return false;
    switch (e->type) {
    case EventType::MouseMove:
    case EventType::ButtonDown:
    case EventType::ButtonUp:
    case EventType::Wheel: MouseEvent(*e); break;
    case EventType::KeyDown:
    case EventType::KeyUp: KeyEvent(*e); break;
    case EventType::Text: TextEvent(*e); break;
    default: WindowEvent(*e); break;
    }
    return true;
}

POINT PointerPos()
{
    if (!g_pointer) {
        display::Display* d = DisplayIfAny();
        return d ? d->cursorPos() : POINT{};
    }
    return *g_pointer;
}

void SetPointerPos(POINT screen) { g_pointer = screen; }

void ResetInput()
{
    g_lookahead.reset();
    g_pointer.reset();
    g_keys.fill(0);
    g_modifiers = Modifiers{};
    g_lastPress = LastPress{};
    g_eaten = EatenPress{};
}

void EatMouseUntilRelease(int vk, HWND holder) { g_eaten = EatenPress{vk, holder}; }

}  // namespace user

SHORT GetKeyState(int vk)
{
    const BYTE k = user::g_keys[static_cast<std::size_t>(vk & 0xFF)];
    return static_cast<SHORT>(((k & 0x80) ? 0xFF80 : 0) | (k & 0x01));
}

SHORT GetAsyncKeyState(int vk) { return static_cast<SHORT>(GetKeyState(vk) & 0x8000); }

HWND WindowFromPoint(POINT screen)
{
    user::Window* w = user::WindowAtPoint(screen, nullptr);
    return w ? w->handle : nullptr;
}
