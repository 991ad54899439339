// Activation of top-level windows: the order of its messages, who takes over
// when the active window goes, pop-ups that never take it, and enabling.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/message_spy.h"
#include "tests/user/test_windows.h"

namespace {

// Two top-level windows side by side, without overlap, so that a click inside one cannot land on
// the other. The second one created, b, is the active one when a test starts. The pump in SetUp
// handles what their creation queued before a test starts to record messages.
class Activation : public testwin::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        a = testwin::TopLevel(RECT{100, 100, 300, 300});
        b = testwin::TopLevel(RECT{400, 100, 600, 300});
        pump();
    }
    // The first window in the stacking order that is shown, as the order may also hold hidden
    // ones; 0 when none is shown.
    display::WindowId topmostShown()
    {
        for (display::WindowId id : display().windowsInZOrder())
            if (display().isShown(id)) return id;
        return 0;
    }
    HWND a = nullptr, b = nullptr;
};

TEST_F(Activation, LoserHearsFirstThenTheWinnerWithEachOthersHandle)
{
    ASSERT_EQ(GetActiveWindow(), b);
    MessageSpy spy{a, b};
    // The return value is the window that was active before.
    EXPECT_EQ(SetActiveWindow(a), b);
    EXPECT_TRUE(spy.sawInOrder({{b, WM_NCACTIVATE},
                                {b, WM_ACTIVATE},
                                {a, WM_NCACTIVATE},
                                {a, WM_ACTIVATE},
                                {b, WM_KILLFOCUS},
                                {a, WM_SETFOCUS}}));
    // The two WM_ACTIVATE messages mirror each other: each carries its own window's new state in
    // the low word of wParam and the other window's handle in lParam.
    const SpiedMessage& lost = spy.messages()[*spy.find(b, WM_ACTIVATE)];
    EXPECT_EQ(LOWORD(lost.wParam), WA_INACTIVE);
    EXPECT_EQ(lost.lParam, reinterpret_cast<LPARAM>(a));
    const SpiedMessage& won = spy.messages()[*spy.find(a, WM_ACTIVATE)];
    EXPECT_EQ(LOWORD(won.wParam), WA_ACTIVE);
    EXPECT_EQ(won.lParam, reinterpret_cast<LPARAM>(b));
    EXPECT_EQ(spy.messages()[*spy.find(b, WM_NCACTIVATE)].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(GetFocus(), a);
    EXPECT_EQ(display().windowsInZOrder().front(), desktopWindowOf(a));
}

TEST_F(Activation, WhenTheActiveWindowGoesItsOwnerTakesOver)
{
    // A pop-up with a caption takes the activation when it is shown, unlike the plain bordered one
    // in PopUpsNeverTakeActivationOrFocus.
    HWND owned = CreateWindowEx(0, testwin::kClass, "", WS_POPUP | WS_VISIBLE | WS_CAPTION, 150, 150, 100, 100, a,
                                nullptr, nullptr, nullptr);
    ASSERT_EQ(GetActiveWindow(), owned);
    // Hiding and destroying must both hand over. The activation goes from the owned window to its
    // owner a, then to b, which is the only one left, and at last to nothing, when the focus is
    // empty too.
    ShowWindow(owned, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), a);
    ShowWindow(owned, SW_SHOW);
    ASSERT_EQ(GetActiveWindow(), owned);
    DestroyWindow(owned);
    EXPECT_EQ(GetActiveWindow(), a);
    DestroyWindow(a);
    EXPECT_EQ(GetActiveWindow(), b);
    DestroyWindow(b);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Activation, DisabledOwnerIsPassedOverAndOwnedWindowsStayAbove)
{
    HWND owned = CreateWindowEx(0, testwin::kClass, "", WS_POPUP | WS_VISIBLE | WS_CAPTION, 150, 150, 100, 100, a,
                                nullptr, nullptr, nullptr);
    EnableWindow(a, FALSE);
    // Makes b the window that was active before the owned one. Hiding and showing the owned window
    // then activates it again, so its end leaves a choice between its disabled owner a and b.
    SetActiveWindow(b);
    ShowWindow(owned, SW_HIDE);
    ShowWindow(owned, SW_SHOW);
    ASSERT_EQ(GetActiveWindow(), owned);
    DestroyWindow(owned);
    EXPECT_EQ(GetActiveWindow(), b);  // the owner takes no input
}

// A disabled owner that the desktop focuses, or that the user presses a
// button on, hands the activation to its modal window (to the modal window's
// own, where a message box disabled it in turn), which comes to the top of
// the desktop; the owner takes neither the activation nor the press. In each
// case the desktop has put the owner over its modal window first (another
// client can, with no window manager).
TEST_F(Activation, ADisabledOwnerFocusedOrClickedBringsItsModalWindowForward)
{
    // Covers 150 to 250 both ways, inside a, which reaches from 100 to 300. That leaves part of a
    // visible beside it for a click at (120, 280).
    HWND modal = CreateWindowEx(0, testwin::kClass, "", WS_POPUP | WS_VISIBLE | WS_CAPTION, 150, 150, 100, 100, a,
                                nullptr, nullptr, nullptr);
    // Owned by the modal window and created hidden; the cases that need it show it. It ends at y =
    // 230, so the click at (200, 240) falls within the modal window's bounds but not within the
    // box's.
    HWND box = CreateWindowEx(0, testwin::kClass, "", WS_POPUP | WS_CAPTION, 170, 170, 60, 60, modal, nullptr, nullptr,
                              nullptr);
    EnableWindow(a, FALSE);
    const auto focusOwner = [&] { display().focusWindow(desktopWindowOf(a)); };
    const auto clickOwner = [&] { display().click(120, 280); };      // on the owner, beside its modal window
    const auto clickOverModal = [&] { display().click(200, 240); };  // where the owner covers its modal window
    struct Case {
        const char* what;
        std::function<void()> act;
        bool modalWasActive;  // else the other window was
        bool boxOverModal;
    } cases[] = {
        {"focused, another window active", focusOwner, false, false},
        {"clicked beside its modal window, another window active", clickOwner, false, false},
        {"focused, its modal window active", focusOwner, true, false},
        {"clicked beside its modal window, which is active", clickOwner, true, false},
        {"clicked where it covers its modal window, which is active", clickOverModal, true, false},
        {"clicked where it covers its modal window, another window active", clickOverModal, false, false},
        {"focused, its modal window under a message box", focusOwner, false, true},
        {"clicked, its modal window under an active message box", clickOwner, true, true},
    };
    MessageSpy spy{a, modal, box};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets both windows up anew for each case, so none depends on the one before. A shown box
        // disables the modal window, as a message box does to its owner.
        ShowWindow(box, c.boxOverModal ? SW_SHOW : SW_HIDE);
        EnableWindow(modal, !c.boxOverModal);
        // The last enabled window in the chain of owners, which is where the activation has to end
        // up.
        const HWND forward = c.boxOverModal ? box : modal;
        SetActiveWindow(c.modalWasActive ? forward : b);
        ASSERT_EQ(GetActiveWindow(), c.modalWasActive ? forward : b);
        // Puts the owner on top without changing which window is active, so the action has to
        // restore the stacking order as well.
        display().raiseFromOutside(desktopWindowOf(a));
        // Forgets the messages of the preparation, which activates and enables windows itself; the
        // counts below cover only the action.
        spy.clear();
        c.act();
        pump();
        EXPECT_EQ(GetActiveWindow(), forward);
        EXPECT_EQ(topmostShown(), desktopWindowOf(forward));
        EXPECT_EQ(spy.count(a, WM_MOUSEACTIVATE), 0);
        EXPECT_EQ(spy.count(a, WM_LBUTTONDOWN) + spy.count(a, WM_NCLBUTTONDOWN), 0);
        EXPECT_EQ(spy.count(a, WM_ACTIVATE), 0);
        // The press that brings the modal window forward is used up by doing so. It must not also
        // arrive there as a click, least of all at (200, 240), where the owner covered the modal
        // window.
        EXPECT_EQ(spy.count(modal, WM_LBUTTONDOWN) + spy.count(box, WM_LBUTTONDOWN), 0) << "a press it did not see";
    }
}

TEST_F(Activation, PopUpsNeverTakeActivationOrFocus)
{
    // It belongs to b but lies over a, with no caption. The click at (130, 130) would activate a
    // if the pop-up did not receive it.
    HWND popup = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, testwin::kClass, "",
                                WS_POPUP | WS_BORDER | WS_VISIBLE, 120, 120, 80, 60, b, nullptr, nullptr, nullptr);
    ASSERT_TRUE(popup);
    EXPECT_EQ(GetActiveWindow(), b);
    MessageSpy spy{popup, b};
    display().click(130, 130);
    pump();
    EXPECT_EQ(GetActiveWindow(), b);
    // The pop-up still gets its mouse input; only the activation stays where it was.
    EXPECT_EQ(spy.count(popup, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(spy.count(b, WM_ACTIVATE), 0);
    EXPECT_EQ(display().windowsInZOrder().front(), desktopWindowOf(popup));  // topmost
}

TEST_F(Activation, EnableWindowReportsThePreviousStateAndTakesTheFocusAway)
{
    HWND child = testwin::Child(b, RECT{0, 0, 50, 50});
    SetFocus(child);
    MessageSpy spy{child};
    struct Step {
        BOOL enable;
        BOOL wasDisabled;
        int enableMessages;
    } steps[] = {{FALSE, FALSE, 1}, {FALSE, TRUE, 1}, {TRUE, TRUE, 2}, {TRUE, FALSE, 2}};
    for (const Step& s : steps) {
        EXPECT_EQ(EnableWindow(child, s.enable), s.wasDisabled);
        EXPECT_EQ(spy.count(child, WM_ENABLE), s.enableMessages);
    }
    // Enabling the child again in the third step does not give the focus back.
    EXPECT_NE(GetFocus(), child);  // disabling took it
    EXPECT_TRUE(IsWindowEnabled(child));
    // A handle that belongs to no window reports FALSE, the same answer as for a window that was
    // enabled.
    EXPECT_FALSE(EnableWindow(reinterpret_cast<HWND>(0x999), TRUE));
}

}  // namespace
