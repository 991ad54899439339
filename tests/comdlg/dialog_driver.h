// Driving a common dialog on the headless display: the dialog runs its own
// modal loop, so each step the test scripts runs when that loop waits for
// input; a step looks at the dialog and queues the next input.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/display/headless/headless_display.h"
#include "platform/winapi.h"
#include "tests/support/headless_test.h"
#include "tests/support/window_text.h"

namespace comdlg_test {

// Screen centre of a window.
inline POINT CenterOf(HWND hwnd)
{
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// Screen centre of a rectangle in a window's client pixels.
inline POINT ScreenCenterOf(HWND hwnd, const RECT& client)
{
    POINT pt{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    ClientToScreen(hwnd, &pt);
    return pt;
}

inline std::vector<std::string> ListItems(HWND list)
{
    std::vector<std::string> out;
    const auto count = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::string text(static_cast<size_t>(SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)), '\0');
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        out.push_back(text);
    }
    return out;
}

// The selected item of a drop-down list.
inline std::string ComboSelection(HWND combo)
{
    const auto index = SendMessage(combo, CB_GETCURSEL, 0, 0);
    if (index < 0) return {};
    std::string text(static_cast<size_t>(SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0)), '\0');
    SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    return text;
}

// Screen centre of a list box's item.
inline POINT ListItemCenter(HWND list, int index)
{
    RECT rc{};
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc));
    return ScreenCenterOf(list, rc);
}

inline int ListIndexOf(HWND list, const std::string& text)
{
    const auto items = ListItems(list);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) return static_cast<int>(i);
    return -1;
}

// A top-level window of the test that owns the dialog; it counts the mouse
// and keyboard input that reaches it.
class OwnerWindow {
public:
    OwnerWindow();
    ~OwnerWindow();
    HWND hwnd() const { return hwnd_; }
    int inputSeen() const;
    void forgetInput();

private:
    HWND hwnd_ = nullptr;
};

class DialogTest : public HeadlessTest {
public:  // for the tables of ways to act, which hold lambdas taking the fixture
    display::HeadlessDisplay& screen() { return display(); }
    void step(std::function<void()> s) { display().addStep(std::move(s)); }
    // Alt plus a letter: a mnemonic.
    void mnemonic(char letter)
    {
        display().keyDown(VK_MENU);
        display().pressKey(letter);
        display().keyUp(VK_MENU);
    }
    void clickAt(POINT pt) { display().click(pt.x, pt.y); }
    display::WindowId desktopOf(HWND top) const { return desktopWindowOf(top); }
    void clickItem(HWND dlg, int id) { clickAt(CenterOf(GetDlgItem(dlg, id))); }
    // Steps that note the focused control's id `count` times, with a Tab
    // after each but the last (one key a step: the dialog's own loop must see each).
    void recordTabOrder(size_t count, std::vector<int>& seen)
    {
        for (size_t i = 0; i < count; ++i)
            step([this, i, count, &seen] {
                seen.push_back(GetDlgCtrlID(GetFocus()));
                if (i + 1 < count) display().pressKey(VK_TAB);
            });
    }
    // Runs a dialog owned by `owner` through `run`, which answers what the dialog's
    // call did: while it is open the owner is disabled, takes neither a click nor a
    // key, and the dialog stays active until `cancel` ends it; then the owner is
    // enabled and active again, and the call answered FALSE.
    void expectOwnerHeldWhileOpen(OwnerWindow& owner, const std::function<BOOL()>& run,
                                  const std::function<void(HWND dlg)>& cancel);
    // Saves a picture of the window in the test's build folder, and checks it fits the screen.
    void savePicture(HWND hwnd, const std::string& name);
};

}  // namespace comdlg_test
