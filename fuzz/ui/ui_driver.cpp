/*
 * Turns one abstract action into pointer, keyboard, clipboard, window or clock input on the
 * headless display. perform chooses by kind and looks up its target among the windows shown at
 * that moment, so the same action can hit another window when the screen differs. Numbers from the
 * action are wrapped or clamped where they choose a row or a window, and an action without a
 * target does nothing. events_ adds up the input sent. The list of captioned windows also serves
 * the campaign and the invariants.
 */
#include "fuzz/ui/ui_driver.h"

#include <algorithm>

#include "platform/user/platform.h"

namespace uifuzz {
namespace {

display::MouseButton Button(int b)
{
    // Any number other than 1 and 2 means the left button.
    return b == 1 ? display::MouseButton::Right : b == 2 ? display::MouseButton::Middle : display::MouseButton::Left;
}

BOOL AddShown(HWND hwnd, LPARAM list)
{
    if (IsWindowVisible(hwnd)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    return TRUE;
}

std::vector<HWND> TopLevelsShown()
{
    std::vector<HWND> tops;
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
        if (IsWindowVisible(h)) tops.push_back(h);
    return tops;
}

// A point at per cent (fx, fy) of a window's rectangle.
POINT Inside(HWND hwnd, int fx, int fy)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    // Both ends lie inside the window: from left 100 to right 300, fx 0 gives 100, fx 50 gives 200
    // and fx 99 gives 299, the last column.
    return POINT{r.left + (r.right - r.left - 1) * fx / 99, r.top + (r.bottom - r.top - 1) * fy / 99};
}

HWND Pick(const std::vector<HWND>& windows, int index)
{
    // The index wraps, so any number finds a window while there is one: index 7 among three
    // windows takes the second. An empty list gives null, which callers test.
    return windows.empty() ? nullptr : windows[static_cast<std::size_t>(index) % windows.size()];
}

}  // namespace

std::vector<HWND> WindowsOnScreen()
{
    std::vector<HWND> all;
    for (HWND top : TopLevelsShown()) {
        all.push_back(top);
        // Each top-level window is followed by its visible descendants; AddShown gets the vector
        // through the LPARAM.
        EnumChildWindows(top, AddShown, reinterpret_cast<LPARAM>(&all));
    }
    return all;
}

std::vector<HWND> CaptionedWindows()
{
    std::vector<HWND> tops = TopLevelsShown();
    // WS_CAPTION is two style bits, WS_BORDER and WS_DLGFRAME, so both must be set: a window with
    // only a border is left out.
    std::erase_if(tops, [](HWND h) { return (GetWindowLong(h, GWL_STYLE) & WS_CAPTION) != WS_CAPTION; });
    return tops;
}

void UiDriver::move(POINT p)
{
    screen_.moveMouse(p.x, p.y);
    ++events_;
}

void UiDriver::click(POINT p, int button, int clicks)
{
    // The pointer goes there first, because the button calls carry no position.
    move(p);
    for (int i = 0; i < clicks; ++i) {
        screen_.pressButton(Button(button));
        screen_.releaseButton(Button(button));
        events_ += 2;
    }
}

void UiDriver::key(int vk, int modifiers)
{
    // Bit 0 is Shift, bit 1 Control and bit 2 Alt: modifiers 5 holds Shift and Alt. They go down
    // in this order and come up in reverse, around the key itself.
    static constexpr int kModifierKeys[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
    for (int i = 0; i < 3; ++i)
        if (modifiers & (1 << i)) screen_.keyDown(kModifierKeys[i]), ++events_;
    screen_.pressKey(vk);
    events_ += 2;
    for (int i = 2; i >= 0; --i)
        if (modifiers & (1 << i)) screen_.keyUp(kModifierKeys[i]), ++events_;
}

void UiDriver::clickRow(const Action& a, CInspectorDlg& dlg)
{
    CInspectorList& list = dlg.m_list;
    // The max keeps an empty list from dividing by zero.
    const int row = a.arg[0] % std::max(1, list.GetCount());
    CRect rc, client;
    list.GetItemRect(row, rc);
    list.GetClientRect(client);
    // A row cut off at either edge counts as out of sight too. The whole action is then spent on
    // one wheel notch, without a click, so reaching a far row takes several actions.
    if (rc.top < client.top || rc.bottom > client.bottom) {
        // out of sight: the user scrolls towards it first
        POINT centre{client.Width() / 2, client.Height() / 2};
        ClientToScreen(list.GetSafeHwnd(), &centre);
        screen_.wheel(centre.x, centre.y, rc.top < client.top ? WHEEL_DELTA : -WHEEL_DELTA);
        events_ += 2;
        return;
    }
    const int split = list.m_nSplitX;
    // The places are the middle of the left part, the middle of the right part, the divider and a
    // spot near the right edge. With left 0, split 100 and right 300 they are 50, 200, 100 and
    // 296. The mask below keeps the index within these four.
    const int xs[] = {(rc.left + split) / 2, (split + rc.right) / 2, split, rc.right - 4};
    POINT p{xs[a.arg[1] & 3], (rc.top + rc.bottom) / 2};
    ClientToScreen(list.GetSafeHwnd(), &p);
    click(p, a.arg[2], std::clamp(a.arg[3], 1, 2));
}

void UiDriver::dragDivider(const Action& a, CInspectorDlg& dlg)
{
    CInspectorList& list = dlg.m_list;
    CRect client;
    list.GetClientRect(client);
    POINT from{list.m_nSplitX, client.Height() / 3};
    ClientToScreen(list.GetSafeHwnd(), &from);
    move(from);
    screen_.pressButton(display::MouseButton::Left);
    ++events_;
    // Goes halfway first, so the drag passes through a point between its start and its end.
    move(POINT{from.x + a.arg[0] / 2, from.y + a.arg[1] / 2});
    move(POINT{from.x + a.arg[0], from.y + a.arg[1]});
    // Without the release the button stays down, and the next actions run in the middle of the
    // drag.
    if (a.arg[2]) screen_.releaseButton(display::MouseButton::Left), ++events_;
}

// dlg may be null; only the two kinds that need the dialog's list are skipped then.
void UiDriver::perform(const Action& a, CInspectorDlg* dlg)
{
    switch (a.kind) {
    case ActionKind::ClickRow:
        if (dlg) clickRow(a, *dlg);
        return;
    case ActionKind::DragDivider:
        if (dlg) dragDivider(a, *dlg);
        return;
    case ActionKind::ClickWindow:
        if (HWND target = Pick(WindowsOnScreen(), a.arg[0]))
            click(Inside(target, a.arg[1] % 100, a.arg[2] % 100), a.arg[3] % 3, a.arg[3] >= 3 ? 2 : 1);
        return;
    case ActionKind::ClickAt: click(POINT{a.arg[0], a.arg[1]}, a.arg[2], 1); return;
    case ActionKind::DragWindow:
        if (HWND target = Pick(WindowsOnScreen(), a.arg[0])) {
            move(Inside(target, 50, 50));
            screen_.pressButton(display::MouseButton::Left);
            ++events_;
            move(POINT{a.arg[1], a.arg[2]});
            if (a.arg[3]) screen_.releaseButton(display::MouseButton::Left), ++events_;
        }
        return;
    case ActionKind::Move: move(POINT{a.arg[0], a.arg[1]}); return;
    case ActionKind::Press:
        screen_.pressButton(Button(a.arg[0]));
        ++events_;
        return;
    case ActionKind::Release:
        screen_.releaseButton(Button(a.arg[0]));
        ++events_;
        return;
    case ActionKind::Wheel:
        if (HWND target = Pick(WindowsOnScreen(), a.arg[0])) {
            const POINT p = Inside(target, 50, 50);
            screen_.wheel(p.x, p.y, a.arg[1] * WHEEL_DELTA);
            events_ += 2;
        }
        return;
    case ActionKind::Key: key(a.arg[0], a.arg[1]); return;
    case ActionKind::Type:
        screen_.typeText(a.text);
        ++events_;
        return;
    case ActionKind::Paste:
        screen_.setClipboardText(PastePayload(a.arg[0], a.arg[1]));
        // 0 pastes with Control+V and 1 with Shift+Insert; any other value only fills the
        // clipboard, for a later action to use.
        if (a.arg[2] == 0) key('V', 2);
        if (a.arg[2] == 1) key(VK_INSERT, 1);
        return;
    case ActionKind::Close:
        if (HWND target = Pick(CaptionedWindows(), a.arg[0])) {
            screen_.closeWindow(user::DesktopWindowOf(target));
            ++events_;
        }
        return;
    case ActionKind::Minimize:
        if (HWND target = Pick(CaptionedWindows(), a.arg[0])) {
            screen_.minimizeWindow(user::DesktopWindowOf(target));
            ++events_;
        }
        return;
    case ActionKind::Restore: {
        std::vector<HWND> iconic = CaptionedWindows();
        // Only minimized windows are candidates; with none, Pick answers null and nothing happens.
        std::erase_if(iconic, [](HWND h) { return !IsIconic(h); });
        if (HWND target = Pick(iconic, a.arg[0])) {
            screen_.restoreWindow(user::DesktopWindowOf(target));
            ++events_;
        }
        return;
    }
    // A negative time would turn into a huge unsigned one: -1 would become 4294967295.
    case ActionKind::Wait: screen_.advanceTime(static_cast<std::uint32_t>(std::max(0, a.arg[0]))); return;
    }
}

}  // namespace uifuzz
