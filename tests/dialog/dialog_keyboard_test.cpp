// The dialog manager's keyboard on a modeless dialog: Tab order, arrows in a
// group, Enter and the default button, Escape, mnemonics, the default look
// following the focus, and the focus kept across deactivation.
#include "tests/dialog/dialog_fixture.h"
#include "tests/dialog/dialog_test_ids.h"

namespace {

using DialogKeyboard = DialogTest;

// Masking with BS_TYPEMASK leaves just the button kind, so the tests can compare with
// BS_PUSHBUTTON or BS_DEFPUSHBUTTON whatever other style bits, such as WS_TABSTOP, the control
// carries.
DWORD ButtonType(HWND dlg, int id)
{
    return static_cast<DWORD>(GetWindowLong(GetDlgItem(dlg, id), GWL_STYLE)) & BS_TYPEMASK;
}

TEST_F(DialogKeyboard, InitialFocusIsTheFirstTabStop)
{
    HWND dlg = open(IDD_KEYS);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(focusedId(), IDC_NAME);  // the label before it is no tab stop
}

TEST_F(DialogKeyboard, TabAndShiftTabWalkTheTabStopsAndWrap)
{
    HWND dlg = open(IDD_KEYS);
    ASSERT_NE(dlg, nullptr);
    // Seven Tabs from IDC_NAME: five reach the other stops, the sixth wraps back to IDC_NAME and
    // the seventh shows that the walk starts over. The radio group is one stop, so after IDC_ONE
    // comes IDOK and neither IDC_TWO nor IDC_THREE is in the list.
    const int forward[] = {IDC_CHECK, IDC_ONE, IDOK, IDCANCEL, IDC_APPLY, IDC_NAME, IDC_CHECK};
    for (int id : forward) {
        key(dlg, VK_TAB);
        EXPECT_EQ(focusedId(), id);
    }
    // Shift stays down for the whole backward walk, since the direction comes from the key state
    // and not from the Tab message. The walk starts at IDC_CHECK, where the forward one ended, and
    // its second step wraps from the first stop to the last.
    display().keyDown(VK_SHIFT);
    const int backward[] = {IDC_NAME, IDC_APPLY, IDCANCEL};
    for (int id : backward) {
        key(dlg, VK_TAB);
        EXPECT_EQ(focusedId(), id);
    }
    display().keyUp(VK_SHIFT);
    pumpDialog(dlg);
}

TEST_F(DialogKeyboard, TabSkipsDisabledAndHiddenControls)
{
    HWND dlg = open(IDD_KEYS);
    ASSERT_NE(dlg, nullptr);
    // These are the next two stops after IDC_NAME, where the focus starts, so a single Tab has to
    // pass over both to reach IDOK. The visible radio buttons left in the group must not catch it
    // either.
    EnableWindow(GetDlgItem(dlg, IDC_CHECK), FALSE);
    ShowWindow(GetDlgItem(dlg, IDC_ONE), SW_HIDE);
    key(dlg, VK_TAB);
    EXPECT_EQ(focusedId(), IDOK);
}

TEST_F(DialogKeyboard, ArrowsMoveWithinTheGroupAndCheckRadioButtons)
{
    HWND dlg = open(IDD_KEYS);
    ASSERT_NE(dlg, nullptr);
    SetFocus(GetDlgItem(dlg, IDC_ONE));
    struct Step {
        int vk;
        int focused;
    };
    // The third step goes down from the last button and the fourth goes up from the first, so both
    // ends of the group are seen to wrap. VK_RIGHT moves the same way as VK_DOWN.
    const Step steps[] = {{VK_DOWN, IDC_TWO}, {VK_RIGHT, IDC_THREE}, {VK_DOWN, IDC_ONE}, {VK_UP, IDC_THREE}};
    for (const auto& s : steps) {
        key(dlg, s.vk);
        EXPECT_EQ(focusedId(), s.focused);
        // All three buttons are looked at after each step, because a move must clear the old
        // button as well as check the new one.
        for (int id : {IDC_ONE, IDC_TWO, IDC_THREE})
            EXPECT_EQ(IsDlgButtonChecked(dlg, id), id == s.focused ? BST_CHECKED : BST_UNCHECKED) << id;
    }
}

struct EnterCase {
    const char* name;
    int focus;  // where the focus is when the key goes down
    int vk;
    int command;  // the WM_COMMAND id the dialog gets
};

TEST_F(DialogKeyboard, EnterPressesTheDefaultButtonAndEscapeCancels)
{
    const EnterCase cases[] = {
        {"Enter in the edit", IDC_NAME, VK_RETURN, IDOK},
        {"Enter on the check box", IDC_CHECK, VK_RETURN, IDOK},
        {"Enter on another push button", IDC_APPLY, VK_RETURN, IDC_APPLY},
        {"Escape in the edit", IDC_NAME, VK_ESCAPE, IDCANCEL},
        {"Escape on OK", IDOK, VK_ESCAPE, IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh dialog, so a default look or focus moved by the case before
        // cannot change the answer.
        HWND dlg = open(IDD_KEYS);
        ASSERT_NE(dlg, nullptr);
        SetFocus(GetDlgItem(dlg, c.focus));
        // Emptied after the focus is set and before the key is sent, so that the list holds what
        // the key alone caused.
        commands.clear();
        key(dlg, c.vk);
        // Comparing the whole list also catches a second command. In the IDC_APPLY case, for
        // example, an added IDOK would fail the test.
        EXPECT_EQ(commands, std::vector<int>{c.command});
        DestroyWindow(dlg);
    }
}

TEST_F(DialogKeyboard, EnterFollowsTheDefaultIdAndBeepsAtADisabledOne)
{
    HWND dlg = open(IDD_KEYS);
    ASSERT_NE(dlg, nullptr);
    // DM_GETDEFID answers with the id in the low word and DC_HASDEFID in the high word, so this
    // one comparison checks both.
    EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    EXPECT_TRUE(SendMessage(dlg, DM_SETDEFID, IDC_APPLY, 0));
    EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), MAKELONG(IDC_APPLY, DC_HASDEFID));
    // The focus is still in the edit, which is no push button, so Enter goes to the default id,
    // now IDC_APPLY. This first press puts the one entry in the list; the second, after the button
    // is disabled, must add nothing.
    key(dlg, VK_RETURN);
    EnableWindow(GetDlgItem(dlg, IDC_APPLY), FALSE);
    key(dlg, VK_RETURN);
    EXPECT_EQ(commands, std::vector<int>{IDC_APPLY});  // the disabled default button is not pressed
}

TEST_F(DialogKeyboard, DefaultLookFollowsTheFocusAmongPushButtons)
{
    HWND dlg = open(IDD_KEYS);
    ASSERT_NE(dlg, nullptr);
    struct Look {
        int focus;
        // The one push button expected to have BS_DEFPUSHBUTTON while the focus is at `focus`.
        int defaultLooking;
    };
    // The order matters: IDC_NAME follows IDC_APPLY, so the look has to be taken from IDC_APPLY
    // and given back to IDOK, the default id, once the focus is on no push button.
    const Look looks[] = {{IDCANCEL, IDCANCEL}, {IDC_APPLY, IDC_APPLY}, {IDC_NAME, IDOK}, {IDOK, IDOK}};
    for (const auto& l : looks) {
        SCOPED_TRACE(l.focus);
        // With TRUE as the last argument, WM_NEXTDLGCTL takes a control's handle in wParam; with
        // FALSE it would read it as a next or previous flag. Unlike a bare SetFocus, the message
        // asks the dialog manager itself to move the focus and the default look.
        SendMessage(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, l.focus)), TRUE);
        EXPECT_EQ(focusedId(), l.focus);
        for (int id : {IDOK, IDCANCEL, IDC_APPLY})
            EXPECT_EQ(ButtonType(dlg, id), id == l.defaultLooking ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) << id;
    }
}

TEST_F(DialogKeyboard, ClickOnAPushButtonGivesItTheDefaultLook)
{
    HWND dlg = open(IDD_KEYS);
    ASSERT_NE(dlg, nullptr);
    RECT rc;
    GetWindowRect(GetDlgItem(dlg, IDCANCEL), &rc);
    display().moveMouse((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    // The button is held here so that the two halves of a click can be told apart: the focus and
    // the look move on the press, while the command comes with the release.
    display().pressButton();
    pumpDialog(dlg);
    EXPECT_EQ(focusedId(), IDCANCEL);
    EXPECT_EQ(ButtonType(dlg, IDCANCEL), BS_DEFPUSHBUTTON);
    EXPECT_EQ(ButtonType(dlg, IDOK), BS_PUSHBUTTON);
    display().releaseButton();
    pumpDialog(dlg);
    EXPECT_EQ(commands, std::vector<int>{IDCANCEL});
}

TEST_F(DialogKeyboard, AButtonInsideAnotherControlLeavesTheDefaultToTheDialogs)
{
    HWND dlg = open(IDD_KEYS);
    ASSERT_NE(dlg, nullptr);
    // The static control is the dialog's child and the button is the static's child, so the button
    // is a grandchild that the dialog does not count among its own controls.
    HWND host =
        CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 10, 110, 100, 30, dlg, nullptr, nullptr, nullptr);
    HWND inner = CreateWindowEx(0, "Button", "...", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 5, 5, 30, 20, host,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(714)), nullptr, nullptr);
    ASSERT_TRUE(host && inner);
    pumpDialog(dlg);
    RECT rc;
    GetWindowRect(inner, &rc);
    display().moveMouse((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    display().pressButton();
    pumpDialog(dlg);
    ASSERT_EQ(GetFocus(), inner);
    // The inner button has the focus, yet IDOK keeps the default look, and Enter below presses
    // IDOK and not 714.
    EXPECT_EQ(ButtonType(dlg, IDOK), BS_DEFPUSHBUTTON);
    key(dlg, VK_RETURN);
    EXPECT_EQ(commands, std::vector<int>{IDOK});
    // Released only after the check on the command list, since letting go completes the click on
    // the inner button.
    display().releaseButton();
    pumpDialog(dlg);
}

TEST_F(DialogKeyboard, MnemonicsFocusOrPressTheirControl)
{
    HWND dlg = open(IDD_KEYS);
    ASSERT_NE(dlg, nullptr);
    // The focus starts on the edit, so it is moved away first; otherwise Alt+N could do nothing
    // and the check would still pass.
    SetFocus(GetDlgItem(dlg, IDOK));
    // Alt+N: the label "&Name:" hands the focus to the edit after it
    display().keyDown(VK_MENU);
    display().pressKey('N');
    display().keyUp(VK_MENU);
    pumpDialog(dlg);
    EXPECT_EQ(focusedId(), IDC_NAME);
    // Alt+C: the check box is focused and clicked
    display().keyDown(VK_MENU);
    display().pressKey('C');
    display().keyUp(VK_MENU);
    pumpDialog(dlg);
    EXPECT_EQ(focusedId(), IDC_CHECK);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_CHECK), BST_CHECKED);
    EXPECT_EQ(commands, std::vector<int>{IDC_CHECK});  // clicked as by the mouse
    commands.clear();
    // the letter alone works where the focus takes no characters
    display().typeText("a");
    pumpDialog(dlg);
    EXPECT_EQ(commands, std::vector<int>{IDC_APPLY});
    // and is typed where it does
    SetFocus(GetDlgItem(dlg, IDC_NAME));
    display().typeText("a");
    pumpDialog(dlg);
    char text[16] = {};
    GetDlgItemText(dlg, IDC_NAME, text, sizeof text);
    EXPECT_STREQ(text, "a");
    // Still the single entry from the step before, so the letter typed into the edit did not also
    // press the button.
    EXPECT_EQ(commands, std::vector<int>{IDC_APPLY});
}

// The control that had the focus gets it back, also one that is a child of
// another control (a button inside a list).
TEST_F(DialogKeyboard, FocusComesBackAfterDeactivation)
{
    HWND dlg = open(IDD_KEYS);
    // A second dialog from the same template, there just to take the activation away from the
    // first.
    HWND other = open(IDD_KEYS);
    ASSERT_TRUE(dlg && other);
    HWND host =
        CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 10, 110, 100, 30, dlg, nullptr, nullptr, nullptr);
    HWND inner = CreateWindowEx(0, "Button", "...", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 5, 5, 30, 20, host,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(714)), nullptr, nullptr);
    ASSERT_TRUE(host && inner);
    for (HWND focused : {GetDlgItem(dlg, IDC_APPLY), inner}) {
        SetActiveWindow(dlg);
        SetFocus(focused);
        pumpDialog(dlg);
        SetActiveWindow(other);
        pumpDialog(other);
        // Shows that the focus really left; without this the last check of the round would pass
        // even if nothing had been restored.
        EXPECT_NE(GetFocus(), focused);
        SetActiveWindow(dlg);
        pumpDialog(dlg);
        EXPECT_EQ(GetFocus(), focused) << (focused == inner ? "inside another control" : "a control of the dialog");
    }
}

TEST_F(DialogKeyboard, CloseBoxSendsCancel)
{
    HWND dlg = open(IDD_KEYS);
    ASSERT_NE(dlg, nullptr);
    display().closeWindow(desktopWindowOf(dlg));
    pumpDialog(dlg);
    EXPECT_EQ(commands, std::vector<int>{IDCANCEL});
    EXPECT_TRUE(IsWindow(dlg));  // ending it is the dialog procedure's choice
}

}  // namespace

// A dropped list claims Enter and Escape to close itself; Tab closes it too
// and moves on, as on a closed field.
TEST_F(DialogKeyboard, ADroppedListTakesEnterAndEscapeButTabMovesOn)
{
    HWND dlg = open(IDD_CHOICE);
    ASSERT_NE(dlg, nullptr);
    HWND combo = GetDlgItem(dlg, IDC_CHOICE);
    for (const char* item : {"true", "false"}) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    // The first item is chosen so that a later move to the second one would show in CB_GETCURSEL.
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    ASSERT_EQ(focusedId(), IDC_CHOICE);
    const auto dropped = [combo] { return SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) != FALSE; };
    // F4 opens the list anew for each key. Had the key reached the dialog, Enter would have sent
    // IDOK or Escape IDCANCEL, so an empty command list shows that the combo box kept it.
    for (int closeKey : {VK_RETURN, VK_ESCAPE}) {
        key(dlg, VK_F4);
        ASSERT_TRUE(dropped());
        key(dlg, closeKey);
        EXPECT_FALSE(dropped());
        EXPECT_EQ(focusedId(), IDC_CHOICE);
        EXPECT_TRUE(commands.empty()) << "the key went to the dialog";
    }
    key(dlg, VK_F4);
    // Moves the highlight off item 0 while the list is open, so the check that the choice is still
    // 0 has something to prove.
    key(dlg, VK_DOWN);
    key(dlg, VK_TAB);
    EXPECT_FALSE(dropped());
    EXPECT_EQ(focusedId(), IDOK);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);  // leaving a dropped list keeps the old choice
    EXPECT_TRUE(commands.empty());
}
