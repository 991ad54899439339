// The single-line edit on the headless display: notifications, typing and
// keys over UTF-8 text, selection, the clipboard, the limit, scrolling.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/controls/control_fixture.h"
#include "tests/support/message_spy.h"

namespace {

using controls_test::ControlTest;
using controls_test::SysRgb;

// ES_AUTOHSCROLL lets the text run past the width of the field. Without it typing stops when the
// field is full, which AutoScrollKeepsTheCaretInView checks.
constexpr DWORD kTextStyle = WS_BORDER | ES_AUTOHSCROLL;
const std::string kEuro = "\xE2\x82\xAC";

// Shared steps for the edit's tests. Every edit made here has the id 713 and the same top left
// corner, so tests that make several in a loop destroy each one before the next, and focus() drops
// the notifications left from the one before.
class EditTest : public ControlTest {
protected:
    HWND makeEdit(const char* text = "", DWORD style = kTextStyle, int width = 160)
    {
        return create("Edit", style, RECT{20, 20, 20 + width, 40}, 713, text);
    }
    // Asks through pointers because the packed return value has only 16 bits for each end, too few
    // for the megabyte test. The 99s show up in a failure if the edit writes nothing.
    static std::pair<DWORD, DWORD> selection(HWND edit)
    {
        DWORD start = 99;
        DWORD end = 99;
        SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    // Pumps before it forgets, so that EN_SETFOCUS and anything left from creating the edit are
    // gone and codes() starts with what the test does next.
    void focus(HWND hwnd)
    {
        SetFocus(hwnd);
        pump();
        forget();
    }
    // vk pressed with the given modifiers held.
    void keys(std::vector<int> modifiers, int vk)
    {
        for (int m : modifiers) display().keyDown(m);
        display().pressKey(vk);
        // Released in the reverse order of pressing, so the first modifier is held around all the
        // others.
        for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) display().keyUp(*it);
        pump();
    }
    void type(const std::string& text)
    {
        display().typeText(text);
        pump();
    }
    // Measures with font_, the font create() gives the control, so the widths agree with what the
    // edit draws. The length passed is in bytes.
    int textWidth(const std::string& s)
    {
        HDC dc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, font_);
        SIZE size{};
        GetTextExtentPoint32(dc, s.c_str(), static_cast<int>(s.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        return size.cx;
    }
    // Each change is EN_UPDATE followed by EN_CHANGE, so two changes give four codes. Comparing
    // the whole list also proves that no other notification came in between.
    static std::vector<int> changeCodes(int changes)
    {
        std::vector<int> out;
        for (int i = 0; i < changes; ++i) {
            out.push_back(EN_UPDATE);
            out.push_back(EN_CHANGE);
        }
        return out;
    }
};

TEST_F(EditTest, SettingTheTextReportsAChange)
{
    HWND edit = makeEdit("start");
    EXPECT_EQ(TextOf(edit), "start");
    forget();
    EXPECT_TRUE(SetWindowText(edit, "true"));
    EXPECT_EQ(codes(edit), changeCodes(1));
    EXPECT_EQ(TextOf(edit), "true");
    // An empty text counts as a change too. The notes were not forgotten in between, so the list
    // now holds both changes.
    EXPECT_EQ(SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("")), TRUE);
    EXPECT_EQ(codes(edit), changeCodes(2));
    EXPECT_EQ(GetWindowTextLength(edit), 0);
}

TEST_F(EditTest, TypingInsertsAtTheCaretAndReportsEveryKeystroke)
{
    HWND edit = makeEdit();
    focus(edit);
    // Six characters in nine bytes: the six changes expected below show that the edit reports once
    // for each character, not for each byte.
    type("h\xC3\xA9llo" + kEuro);
    EXPECT_EQ(TextOf(edit), "h\xC3\xA9llo" + kEuro);
    EXPECT_EQ(codes(edit), changeCodes(6));
    // Home and Right leave the caret at byte 1, so the dash goes between "h" and the two-byte
    // letter.
    keys({}, VK_HOME);
    keys({}, VK_RIGHT);
    type("-");
    EXPECT_EQ(TextOf(edit), "h-\xC3\xA9llo" + kEuro);
}

TEST_F(EditTest, BackspaceAndDeleteNeverSplitACharacter)
{
    HWND edit = makeEdit(("a" + kEuro + "b\xC3\xA9").c_str());
    focus(edit);
    // The rows are steps on one edit, each starting from what the last one left. VK_LEFT moves the
    // caret in front of "b", so the Backspace after it takes the three bytes of the euro sign, and
    // Delete from Home takes the "a".
    struct Case {
        int vk;
        std::string after;
    } cases[] = {{VK_END, "a" + kEuro + "b\xC3\xA9"},
                 {VK_BACK, "a" + kEuro + "b"},
                 {VK_LEFT, "a" + kEuro + "b"},
                 {VK_BACK, "ab"},
                 {VK_HOME, "ab"},
                 {VK_DELETE, "b"}};
    for (const Case& c : cases) {
        keys({}, c.vk);
        EXPECT_EQ(TextOf(edit), c.after) << c.vk;
    }
}

TEST_F(EditTest, SetSelSnapsInsideCharactersAndTakesMinusOneForTheEnd)
{
    HWND edit = makeEdit(("a" + kEuro + "b").c_str());  // 5 bytes: a, three for the euro sign, b
    // Characters start at 0, 1 and 4, and the text ends at 5. Ends at 2 or 3 lie in the euro sign
    // and go back to 1, reversed ends come back in order, and 100 is cut to 5. The last row, with
    // a start of -1, expects an empty selection at 5, where the row before it left the caret.
    struct Case {
        int start, end;
        DWORD selStart, selEnd;
    } cases[] = {{0, -1, 0, 5}, {2, 4, 1, 4}, {3, 3, 1, 1}, {4, 0, 0, 4}, {100, 100, 5, 5}, {-1, 0, 5, 5}};
    for (const Case& c : cases) {
        SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(c.start), static_cast<LPARAM>(c.end));
        EXPECT_EQ(selection(edit), std::make_pair(c.selStart, c.selEnd)) << c.start << "," << c.end;
    }
}

TEST_F(EditTest, ShiftAndControlKeysSelectAndMoveByWord)
{
    HWND edit = makeEdit("one two three");
    focus(edit);
    // The words start at 0, 4 and 8. Each row builds on the selection before it: Shift+Home turns
    // 4 to 9 into 0 to 4 because the anchor stays at 4, and the plain Right after it collapses to
    // the right side, 4.
    struct Case {
        std::vector<int> modifiers;
        int vk;
        DWORD start, end;
    } cases[] = {
        {{}, VK_END, 13, 13},          {{VK_CONTROL}, VK_LEFT, 8, 8},
        {{VK_CONTROL}, VK_LEFT, 4, 4}, {{VK_SHIFT, VK_CONTROL}, VK_RIGHT, 4, 8},
        {{VK_SHIFT}, VK_RIGHT, 4, 9},  {{VK_SHIFT}, VK_HOME, 0, 4},
        {{}, VK_RIGHT, 4, 4},          {{VK_SHIFT}, VK_END, 4, 13},
        {{VK_CONTROL}, 'A', 0, 13},
    };
    for (const Case& c : cases) {
        keys(c.modifiers, c.vk);
        EXPECT_EQ(selection(edit), std::make_pair(c.start, c.end)) << c.vk;
    }
    EXPECT_TRUE(codes(edit).empty());  // moving the caret changes nothing
}

TEST_F(EditTest, ClipboardKeysCutCopyAndPaste)
{
    struct Case {
        std::vector<int> modifiers;
        int vk;
        std::string text;
        std::string clipboard;
    } cases[] = {
        {{VK_CONTROL}, 'C', "hello world", "hello"},   {{VK_CONTROL}, VK_INSERT, "hello world", "hello"},
        {{VK_CONTROL}, 'X', " world", "hello"},        {{VK_SHIFT}, VK_DELETE, " world", "hello"},
        {{VK_CONTROL}, 'V', "pasted world", "pasted"}, {{VK_SHIFT}, VK_INSERT, "pasted world", "pasted"},
    };
    for (const Case& c : cases) {
        HWND edit = makeEdit("hello world");
        focus(edit);
        SendMessage(edit, EM_SETSEL, 0, 5);
        // Insert copies with Control and pastes with Shift, so the modifier decides which it is.
        bool pastes = c.vk == 'V' || (c.vk == VK_INSERT && c.modifiers[0] == VK_SHIFT);
        // A cut or copy starts with other text on the clipboard, so the row fails if the key
        // stores nothing there.
        display().setClipboardText(pastes ? "pasted" : "unchanged");
        keys(c.modifiers, c.vk);
        EXPECT_EQ(TextOf(edit), c.text) << c.vk;
        EXPECT_EQ(display().clipboardText(), c.clipboard) << c.vk;
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, AMegabytePastedIsStoredWholeOnceTheLimitIsLifted)
{
    HWND edit = makeEdit("");
    // Without this the paste would be held to the default limit of 30000 bytes.
    SendMessage(edit, EM_LIMITTEXT, 0, 0);
    focus(edit);
    std::string big(1 << 20, 'x');
    big += kEuro;
    display().setClipboardText(big);
    keys({VK_CONTROL}, 'V');
    ASSERT_EQ(GetWindowTextLength(edit), static_cast<int>(big.size()));
    EXPECT_EQ(TextOf(edit), big);
    // The whole paste is one change, however long the text is.
    EXPECT_EQ(codes(edit), changeCodes(1));
    EXPECT_EQ(selection(edit), std::make_pair(static_cast<DWORD>(big.size()), static_cast<DWORD>(big.size())));
    // The last character is the euro sign, so one Backspace takes three bytes and leaves exactly
    // the 1048576 letters.
    keys({}, VK_BACK);
    EXPECT_EQ(GetWindowTextLength(edit), 1 << 20);
}

// The line break itself is dropped along with everything after it, as a single-line field has no
// place for it.
TEST_F(EditTest, PastingCutsAtTheFirstLineBreak)
{
    HWND edit = makeEdit("");
    focus(edit);
    display().setClipboardText("first\r\nsecond");
    keys({VK_CONTROL}, 'V');
    EXPECT_EQ(TextOf(edit), "first");
}

// The four letters fill four of five bytes, the euro sign is refused, "e" fits, and "f" and "g"
// are refused. That makes five EN_CHANGE and three EN_MAXTEXT: a refused character does not stop
// later ones that fit.
TEST_F(EditTest, TheLimitHoldsTypingAndReportsIt)
{
    HWND edit = makeEdit("");
    EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 30000);
    SendMessage(edit, EM_LIMITTEXT, 5, 0);
    EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 5);
    focus(edit);
    type("abcd" + kEuro + "efg");  // the euro sign's three bytes do not fit in the one left; "e" does
    EXPECT_EQ(TextOf(edit), "abcde");
    std::vector<int> got = codes(edit);
    EXPECT_EQ(std::count(got.begin(), got.end(), EN_MAXTEXT), 3);
    EXPECT_EQ(std::count(got.begin(), got.end(), EN_CHANGE), 5);
    SendMessage(edit, EM_LIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
    SetWindowText(edit, "longer than five");  // the program's own text is not held to the limit
    EXPECT_EQ(TextOf(edit), "longer than five");
}

TEST_F(EditTest, NullPointersAndSmallBuffersGetADefinedAnswer)
{
    HWND edit = makeEdit(("a" + kEuro).c_str());
    // The size given to WM_GETTEXT includes the terminator, so three bytes leave room for two of
    // text: "a" and not the three-byte euro sign. The question marks make sure the terminator is
    // written by the edit.
    char small[3] = {'?', '?', '?'};
    EXPECT_EQ(SendMessage(edit, WM_GETTEXT, sizeof small, reinterpret_cast<LPARAM>(small)),
              1);  // the euro sign does not fit
    EXPECT_STREQ(small, "a");
    EXPECT_EQ(SendMessage(edit, WM_GETTEXT, 10, 0), 0);
    EXPECT_EQ(SendMessage(edit, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(small)), 0);
    SendMessage(edit, EM_SETSEL, 0, -1);
    // With both pointers null the answer is only in the return value, start in the low word and
    // end in the high word.
    LRESULT packed = SendMessage(edit, EM_GETSEL, 0, 0);
    EXPECT_EQ(LOWORD(static_cast<DWORD_PTR>(packed)), 0);
    EXPECT_EQ(HIWORD(static_cast<DWORD_PTR>(packed)), 4);
    // A null text acts as an empty one: the selection, here everything, is removed.
    SendMessage(edit, EM_REPLACESEL, FALSE, 0);
    EXPECT_EQ(TextOf(edit), "");
    EXPECT_EQ(SendMessage(edit, WM_SETTEXT, 0, 0), TRUE);
    EXPECT_EQ(GetWindowTextLength(edit), 0);
}

// An input method shows what is being composed at the caret: the display
// hears where it is in the dialog's surface as it moves, while the edit has
// the focus.
TEST_F(EditTest, TheCaretsPlaceInTheSurfaceGoesToTheDisplayAsItMoves)
{
    HWND edit = makeEdit();
    focus(edit);
    const display::WindowId surface = desktopWindowOf(parent());
    const RECT surfaceRect = display().windowRect(surface);
    RECT client;
    GetClientRect(edit, &client);
    // The client rectangle goes to screen coordinates as two points and then loses the surface's
    // origin, because the display gives the caret relative to the surface.
    MapWindowPoints(edit, nullptr, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -surfaceRect.left, -surfaceRect.top);
    auto [window, empty] = display().textCaret();
    EXPECT_EQ(window, surface);
    EXPECT_GE(empty.left, client.left);
    EXPECT_GE(empty.top, client.top);
    EXPECT_LE(empty.bottom, client.bottom);
    EXPECT_GT(empty.bottom, empty.top);
    for (const std::string typed : {"ab", "abc"}) {
        SCOPED_TRACE(typed);
        // Types "ab" the first time and only "c" the second, so the field holds `typed` in both
        // rounds.
        type(typed.substr(typed.size() == 2 ? 0 : 2));
        const RECT now = display().textCaret().second;
        EXPECT_EQ(now.left - empty.left, textWidth(typed));
        EXPECT_EQ(now.top, empty.top);
        // GetCaretPos answers in the edit's client pixels, so the left edge of the client area is
        // taken off the surface position before the two are compared.
        POINT at{};
        ASSERT_TRUE(GetCaretPos(&at));
        EXPECT_EQ(at.x, now.left - client.left);
    }
    // The caret belongs to the focused field: once the focus goes to the parent, GetCaretPos has
    // to fail.
    SetFocus(parent());
    pump();
    POINT at{};
    EXPECT_FALSE(GetCaretPos(&at)) << "the caret outlived the focus";
}

TEST_F(EditTest, ReplaceSelReplacesAndReports)
{
    HWND edit = makeEdit("one two");
    // Selects "two". The five bytes that replace it start at 4, so the caret ends at 9.
    SendMessage(edit, EM_SETSEL, 4, 7);
    forget();
    SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("three"));
    EXPECT_EQ(TextOf(edit), "one three");
    EXPECT_EQ(selection(edit), std::make_pair(DWORD{9}, DWORD{9}));
    EXPECT_EQ(codes(edit), changeCodes(1));
}

TEST_F(EditTest, MouseSelectsByDragAndAWordByDoubleClick)
{
    HWND edit = makeEdit("alpha beta gamma", kTextStyle, 300);
    int y = 8;
    // The text starts one pixel in from the left of the client area, so a click at the margin plus
    // the width of a prefix falls on the boundary after that prefix.
    int margin = 1;
    auto xAfter = [&](const std::string& prefix) { return margin + textWidth(prefix); };
    // The press sets the anchor after "al", byte 2, and the move before the release takes the
    // other end to "alpha be", byte 8.
    press(edit, POINT{xAfter("al"), y});
    EXPECT_EQ(GetFocus(), edit);
    POINT to = toScreen(edit, POINT{xAfter("alpha be"), y});
    display().moveMouse(to.x, to.y);
    release();
    EXPECT_EQ(selection(edit), std::make_pair(DWORD{2}, DWORD{8}));
    // Lets the double-click time run out, so the drag's press cannot count as the first click of
    // the double-click below.
    display().advanceTime(GetDoubleClickTime() + 1);
    POINT word = toScreen(edit, POINT{xAfter("alpha b") + 1, y});
    display().doubleClick(word.x, word.y);
    pump();
    EXPECT_EQ(selection(edit), std::make_pair(DWORD{6}, DWORD{10}));
}

TEST_F(EditTest, AutoScrollKeepsTheCaretInView)
{
    struct Case {
        DWORD style;
        bool scrolls;
    } cases[] = {{kTextStyle, true}, {WS_BORDER, false}};
    // Forty letters are wider than the 80 pixel field, so the text has to scroll or be held.
    std::string typed(40, 'x');
    for (const Case& c : cases) {
        HWND edit = makeEdit("", c.style, 80);
        focus(edit);
        type(typed);
        RECT client;
        GetClientRect(edit, &client);
        // How many letters show at once, with one pixel of margin on each side.
        int fits = (client.right - 2) / textWidth("x");
        if (c.scrolls) {
            EXPECT_EQ(TextOf(edit), typed);
            // A click at the right end lands near the end of the text: the view follows the caret.
            clickAt(edit, POINT{client.right - 2, 8});
            EXPECT_GE(selection(edit).first, typed.size() - 2);
            // Home brings the view back to the start, so the same click now lands about as many
            // letters in as the field shows.
            keys({}, VK_HOME);
            clickAt(edit, POINT{client.right - 2, 8});
            EXPECT_LE(selection(edit).first, static_cast<DWORD>(fits + 1));
        } else {
            // Without scrolling the text stops where the field is full.
            EXPECT_LE(GetWindowTextLength(edit), fits);
            EXPECT_GE(GetWindowTextLength(edit), fits - 1);
            std::vector<int> got = codes(edit);
            EXPECT_NE(std::find(got.begin(), got.end(), EN_MAXTEXT), got.end());
        }
        DestroyWindow(edit);
    }
}

// Once a change leaves the text short enough to show whole, it shows from its
// start again, whatever scrolled it: a click at the left edge lands at 0.
TEST_F(EditTest, TheViewComesBackAfterUndoPasteAndReplaceShortenTheText)
{
    // The short text fits in the 80 pixel field and the long one does not. Each case goes from one
    // to the other in its own way, since each way of changing the text has to bring the view back.
    const std::string shortText = "copy me";
    const std::string longText = "copy me, copy me, copy me, copy me";
    struct Case {
        const char* name;
        std::function<void(HWND)> lengthen;
        std::function<void(HWND)> shorten;
    };
    const Case cases[] = {
        {"Ctrl+V then Ctrl+Z",
         [&](HWND) {
             display().setClipboardText(longText);
             keys({VK_CONTROL}, 'V');
         },
         [&](HWND) { keys({VK_CONTROL}, 'Z'); }},
        {"everything replaced by EM_REPLACESEL", [&](HWND) { type(longText); },
         [&](HWND e) {
             SendMessage(e, EM_SETSEL, 0, -1);
             SendMessage(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(shortText.c_str()));
         }},
        {"everything replaced by a paste", [&](HWND) { type(longText); },
         [&](HWND) {
             display().setClipboardText(shortText);
             keys({VK_CONTROL}, 'A');
             keys({VK_CONTROL}, 'V');
         }},
        {"everything typed over", [&](HWND) { type(longText); },
         [&](HWND) {
             keys({VK_CONTROL}, 'A');
             type("x");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND edit = makeEdit(shortText.c_str(), kTextStyle, 80);
        focus(edit);
        // The caret goes to the end so that pasted or typed text is added there and scrolls the
        // view.
        keys({}, VK_END);
        c.lengthen(edit);
        // Proves the view has scrolled: the character at the left edge is no longer the first. The
        // click also moves the caret, so End follows before the text is shortened.
        clickAt(edit, POINT{2, 8});
        ASSERT_GT(selection(edit).first, 0u) << "the long text did not scroll";
        keys({}, VK_END);
        c.shorten(edit);
        const std::string now = TextOf(edit);
        // Guards the check below: the view only has to return to the start if the text fits, and
        // less than 60 pixels does so in this field.
        ASSERT_LT(textWidth(now), 60) << now;
        clickAt(edit, POINT{2, 8});
        EXPECT_EQ(selection(edit).first, 0u) << now;
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, SelectedTextShowsInTheSelectionColourOnlyWhileFocused)
{
    HWND edit = makeEdit("selected text");
    // Something else that can take the focus, placed to the right where it does not cover the
    // edit.
    HWND other = create("Button", 0, RECT{300, 20, 380, 44}, 7, "x");
    // The selection is set before the edit has the focus, so the first count must find no
    // highlight although the text is selected.
    SendMessage(edit, EM_SETSEL, 0, -1);
    RECT textArea{1, 1, 1 + textWidth("selected text"), 12};
    auto highlighted = [&] { return pixelsOf(edit, textArea, SysRgb(COLOR_HIGHLIGHT)); };
    pump();
    EXPECT_EQ(highlighted(), 0);
    focus(edit);
    EXPECT_GT(highlighted(), 100);
    savePicture("edit_selected", edit);
    focus(other);
    EXPECT_EQ(highlighted(), 0);
}

TEST_F(EditTest, FocusChangesAreReported)
{
    // Calls SetFocus directly because focus() would drop the very codes checked here. The list
    // runs from the creation of the edit, so it also shows that the starting text reports no
    // change.
    HWND edit = makeEdit("x");
    SetFocus(edit);
    SetFocus(parent());
    pump();
    EXPECT_EQ(codes(edit), (std::vector<int>{EN_SETFOCUS, EN_KILLFOCUS}));
}

TEST_F(EditTest, ReadOnlyAndPasswordFieldsKeepTheirText)
{
    HWND readOnly = makeEdit("fixed", kTextStyle | ES_READONLY);
    focus(readOnly);
    type("abc");
    keys({}, VK_BACK);
    EXPECT_EQ(TextOf(readOnly), "fixed");
    savePicture("edit_read_only", readOnly);
    DestroyWindow(readOnly);
    HWND secret = makeEdit("secret", kTextStyle | ES_PASSWORD);
    focus(secret);
    display().setClipboardText("before");
    // Selecting everything first means that the copy has something to take, so only the password
    // style can hold it back.
    keys({VK_CONTROL}, 'A');
    keys({VK_CONTROL}, 'C');
    EXPECT_EQ(display().clipboardText(), "before");  // a password is not copied
    // The program still gets the real text, whatever the field shows in place of it.
    EXPECT_EQ(TextOf(secret), "secret");
    savePicture("edit_password", secret);
}

// A control that answers DLGC_WANTALLKEYS takes Enter, Escape and Tab from the dialog.
// DLGC_HASSETSEL tells the dialog it may select the text with EM_SETSEL.
TEST_F(EditTest, EnterAndEscapeAreLeftToTheDialog)
{
    HWND edit = makeEdit("x");
    LRESULT code = SendMessage(edit, WM_GETDLGCODE, 0, 0);
    EXPECT_TRUE(code & DLGC_WANTCHARS);
    EXPECT_TRUE(code & DLGC_HASSETSEL);
    EXPECT_FALSE(code & DLGC_WANTALLKEYS);
}

// ---- undo --------------------------------------------------------------------

TEST_F(EditTest, UndoPutsBackTheLastStepAndASecondUndoRedoesIt)
{
    // Each row does one step and names the selection after it is undone. Text that comes back is
    // selected, so three Backspaces from the end of "abcdef" give 3 to 6; where the undo only
    // takes text away, the two ends are equal.
    struct Case {
        const char* name;
        const char* start;
        std::function<void(HWND)> step;
        std::string after;                          // the text after the step
        std::pair<DWORD, DWORD> selectedAfterUndo;  // what came back is selected
    };
    // Returns a step that appends `text`. The pointer is copied into it, which works because the
    // rows pass string literals.
    const auto typeAtEnd = [this](const char* text) {
        return [this, text](HWND) {
            keys({}, VK_END);
            type(text);
        };
    };
    const Case cases[] = {
        {"typing in a row is one step", "", typeAtEnd("abc"), "abc", {0, 0}},
        {"typing over a selection",
         "hello",
         [this](HWND) {
             keys({VK_CONTROL}, 'A');
             type("xy");
         },
         "xy",
         {0, 5}},
        {"Backspaces in a row",
         "abcdef",
         [this](HWND) {
             keys({}, VK_END);
             for (int i = 0; i < 3; ++i) keys({}, VK_BACK);
         },
         "abc",
         {3, 6}},
        {"Deletes in a row",
         "abcdef",
         [this](HWND) {
             keys({}, VK_HOME);
             keys({}, VK_DELETE);
             keys({}, VK_DELETE);
         },
         "cdef",
         {0, 2}},
        {"a paste",
         "ab",
         [this](HWND) {
             display().setClipboardText("123");
             keys({}, VK_END);
             keys({VK_CONTROL}, 'V');
         },
         "ab123",
         {2, 2}},
        {"a cut",
         "abcd",
         [this](HWND e) {
             SendMessage(e, EM_SETSEL, 1, 3);
             keys({VK_CONTROL}, 'X');
         },
         "ad",
         {1, 3}},
        {"WM_CLEAR",
         "abcd",
         [](HWND e) {
             SendMessage(e, EM_SETSEL, 0, 2);
             SendMessage(e, WM_CLEAR, 0, 0);
         },
         "cd",
         {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND edit = makeEdit(c.start);
        focus(edit);
        // Creating the edit with a text is not a step, so there is nothing to undo yet.
        EXPECT_FALSE(SendMessage(edit, EM_CANUNDO, 0, 0));
        c.step(edit);
        ASSERT_EQ(TextOf(edit), c.after);
        EXPECT_TRUE(SendMessage(edit, EM_CANUNDO, 0, 0));
        forget();
        keys({VK_CONTROL}, 'Z');
        EXPECT_EQ(TextOf(edit), c.start);
        EXPECT_EQ(selection(edit), c.selectedAfterUndo);
        EXPECT_EQ(codes(edit), changeCodes(1)) << "an undo stores through the path of typing";
        // One step is kept and each undo swaps it: this one redoes, and WM_UNDO then takes the
        // step back again.
        EXPECT_TRUE(SendMessage(edit, EM_UNDO, 0, 0));
        EXPECT_EQ(TextOf(edit), c.after) << "the second undo redoes";
        EXPECT_TRUE(SendMessage(edit, WM_UNDO, 0, 0));
        EXPECT_EQ(TextOf(edit), c.start);
        DestroyWindow(edit);
    }
}

// Moving the caret ends a run of typing. "cd" and "z" are therefore two steps, and the undo
// removes only the "z".
TEST_F(EditTest, TypingElsewhereIsAStepOfItsOwn)
{
    HWND edit = makeEdit("ab");
    focus(edit);
    keys({}, VK_END);
    type("cd");
    keys({}, VK_HOME);
    type("z");
    keys({VK_CONTROL}, 'Z');
    EXPECT_EQ(TextOf(edit), "abcd");
}

TEST_F(EditTest, WhatLeavesNothingToUndo)
{
    HWND edit = makeEdit("");
    focus(edit);
    EXPECT_FALSE(SendMessage(edit, EM_UNDO, 0, 0));
    type("abc");
    SetWindowText(edit, "set");  // the program's own text
    EXPECT_FALSE(SendMessage(edit, EM_CANUNDO, 0, 0));
    // Setting the text put the caret at 0, so the "x" lands in front and gives "xset".
    type("x");
    SendMessage(edit, EM_EMPTYUNDOBUFFER, 0, 0);
    EXPECT_FALSE(SendMessage(edit, EM_CANUNDO, 0, 0));
    forget();
    keys({VK_CONTROL}, 'Z');
    EXPECT_EQ(TextOf(edit), "xset");
    EXPECT_TRUE(codes(edit).empty());
    // The caret is at 1, so the field becomes "xnoset". The FALSE leaves no step to undo, while
    // the TRUE below makes one and the undo takes out only "yes".
    SendMessage(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("no"));
    EXPECT_FALSE(SendMessage(edit, EM_CANUNDO, 0, 0)) << "a replacement that cannot be undone";
    SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("yes"));
    EXPECT_TRUE(SendMessage(edit, EM_UNDO, 0, 0));
    EXPECT_EQ(TextOf(edit), "xnoset");
    // The undo just done could be redone, so it is the read-only state that makes EM_UNDO fail
    // here.
    SendMessage(edit, EM_SETREADONLY, TRUE, 0);
    EXPECT_FALSE(SendMessage(edit, EM_UNDO, 0, 0)) << "a read-only field is not undone";
    EXPECT_EQ(TextOf(edit), "xnoset");
}

TEST_F(EditTest, BackspaceSentAsACharacterDeletesAndTheKeyDeletesOnce)
{
    HWND edit = makeEdit("abcd");
    focus(edit);
    keys({}, VK_END);
    SendMessage(edit, WM_CHAR, VK_BACK, 1);
    EXPECT_EQ(TextOf(edit), "abc");
    // A message sent straight to the edit is not translated, so no WM_CHAR follows it. If the key
    // deleted as well, each real Backspace would take two characters.
    SendMessage(edit, WM_KEYDOWN, VK_BACK, 1);  // the key alone: its character does the deleting
    EXPECT_EQ(TextOf(edit), "abc");
    display().pressKey(VK_BACK);
    display().typeText("\b");  // a desktop that also reports the key as text
    pump();
    EXPECT_EQ(TextOf(edit), "ab");
}

// ---- the context menu ----------------------------------------------------------

class EditMenuTest : public EditTest {
protected:
    // Right-clicks the edit; `whileShown` runs once the menu is there, with
    // the menu handle from WM_INITMENUPOPUP.
    void rightClick(HWND edit, std::function<void(HMENU)> whileShown, POINT at = POINT{5, 5})
    {
        spy.reset();  // the old spy takes the message hook with it
        spy = std::make_unique<MessageSpy>(std::initializer_list<HWND>{edit});
        // Queued before the click, because the menu runs its own message loop inside the pump
        // below. Each caller closes the menu from `whileShown`, with Escape or by choosing an
        // item, so that the pump can return.
        display().addStep([this, edit, whileShown] {
            auto i = spy->find(edit, WM_INITMENUPOPUP);
            // In a lambda ASSERT_TRUE only leaves the lambda; the test itself goes on.
            ASSERT_TRUE(i) << "no menu was asked for";
            whileShown(reinterpret_cast<HMENU>(spy->messages()[*i].wParam));
        });
        const POINT p = toScreen(edit, at);
        display().click(p.x, p.y, display::MouseButton::Right);
        pump();
    }
    // Which of Undo, Cut, Copy, Paste, Delete and Select All are enabled.
    static std::vector<bool> enabled(HMENU menu)
    {
        std::vector<bool> out;
        // The menu uses message numbers as command ids, with EM_SETSEL for Select All.
        // GetMenuState answers -1 for an id that is missing, which has all bits set, so such an
        // item counts as disabled.
        for (UINT id : {WM_UNDO, WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR, EM_SETSEL})
            out.push_back(!(GetMenuState(menu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)));
        return out;
    }
    std::unique_ptr<MessageSpy> spy;
};

TEST_F(EditMenuTest, TheItemsAreThePlatformsInItsOrder)
{
    HWND edit = makeEdit("text");
    std::vector<std::string> items;
    rightClick(edit, [&](HMENU menu) {
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            char text[32] = "";
            GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            // A separator has no text of its own, so it is written as "-" to keep its place in the
            // list.
            items.push_back((GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) ? "-" : text);
        }
        // Escape closes the menu without choosing anything, so the text must be unchanged
        // afterwards.
        display().pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(items,
              (std::vector<std::string>{"&Undo", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "-", "Select &All"}));
    EXPECT_EQ(GetFocus(), edit) << "the right-click gave the field the focus";
    EXPECT_EQ(TextOf(edit), "text");
}

TEST_F(EditMenuTest, EachItemIsEnabledOnlyWhenItCanAct)
{
    struct Case {
        const char* name;
        const char* text;
        DWORD style;
        std::string clipboard;
        std::function<void(HWND)> before;
        std::vector<bool> enabled;  // Undo, Cut, Copy, Paste, Delete, Select All
    };
    const auto selectAll = [](HWND e) { SendMessage(e, EM_SETSEL, 0, -1); };
    const auto nothing = [](HWND) {};
    // Cut needs a selection in a field that is neither read-only nor a password, and Copy a
    // selection that is not a password. Paste needs text on the clipboard, and Select All is off
    // when the field is empty or all of it is already selected. Only the row that types has
    // something to undo.
    const Case cases[] = {
        {"empty, clipboard empty", "", kTextStyle, "", nothing, {false, false, false, false, false, false}},
        {"text, no selection, text on the clipboard",
         "hello",
         kTextStyle,
         "x",
         nothing,
         {false, false, false, true, false, true}},
        {"all selected", "hello", kTextStyle, "", selectAll, {false, true, true, false, true, false}},
        {"part selected after typing",
         "hello",
         kTextStyle,
         "",
         [this](HWND e) {
             keys({}, VK_END);
             type("!");
             SendMessage(e, EM_SETSEL, 0, 2);
         },
         {true, true, true, false, true, true}},
        {"read-only", "hello", kTextStyle | ES_READONLY, "x", selectAll, {false, false, true, false, false, false}},
        {"password", "hello", kTextStyle | ES_PASSWORD, "x", selectAll, {false, false, false, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND edit = makeEdit(c.text, c.style);
        focus(edit);
        // Set for every row, because the clipboard belongs to the display and would otherwise keep
        // the text of the row before.
        display().setClipboardText(c.clipboard);
        c.before(edit);
        std::vector<bool> got;
        // The click lands right of the text, where it moves no caret and keeps the selection.
        rightClick(
            edit,
            [&](HMENU menu) {
                got = enabled(menu);
                display().pressKey(VK_ESCAPE);
            },
            POINT{150, 5});
        EXPECT_EQ(got, c.enabled);
        DestroyWindow(edit);
    }
}

TEST_F(EditMenuTest, EachItemDoesItsWorkThroughThePathOfTyping)
{
    HWND edit = makeEdit("one two");
    focus(edit);
    display().setClipboardText("");
    struct Step {
        const char* mnemonic;
        std::string text;
        std::string clipboard;
        int changes;
    };
    // The steps share one edit and one clipboard, so their order matters: Select All gives Copy
    // and Delete something to act on, and Paste brings back what Copy stored. The second Undo
    // restores the text, and a new Select All prepares for Cut.
    const Step steps[] = {
        {"a", "one two", "", 0},                                  // Select All
        {"c", "one two", "one two", 0},                           // Copy
        {"d", "", "one two", 1},                                  // Delete
        {"p", "one two", "one two", 1},                           // Paste
        {"u", "", "one two", 1},                                  // Undo
        {"u", "one two", "one two", 1},                           // and again: redo
        {"a", "one two", "one two", 0}, {"t", "", "one two", 1},  // Cut
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.mnemonic);
        forget();
        // Typing the underlined letter chooses the item and closes the menu. The click is right of
        // the text so that it keeps the selection made by the step before.
        rightClick(
            edit, [&](HMENU) { display().typeText(s.mnemonic); }, POINT{150, 5});
        EXPECT_EQ(TextOf(edit), s.text);
        EXPECT_EQ(display().clipboardText(), s.clipboard);
        EXPECT_EQ(codes(edit), changeCodes(s.changes));
    }
    EXPECT_EQ(GetFocus(), edit);
}

TEST_F(EditMenuTest, FromTheKeyboardTheMenuOpensOverTheMiddleOfTheField)
{
    HWND edit = makeEdit("abc");
    focus(edit);
    RECT field{};
    GetWindowRect(edit, &field);
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "Shift+F10" : "the menu key");
        RECT menu{};
        display().addStep([&] {
            // While the menu is up its window holds the mouse capture, which is how the test finds
            // it. The "a" then chooses Select All and closes it.
            GetWindowRect(GetCapture(), &menu);
            display().typeText("a");
        });
        if (way == 0) {
            display().keyDown(VK_SHIFT);
            display().pressKey(VK_F10);
            display().keyUp(VK_SHIFT);
        } else {
            display().pressKey(VK_APPS);
        }
        pump();
        // The field runs from 20 to 180 across and from 20 to 40 down in a parent at the screen's
        // origin, so the menu's top left corner is expected at (100, 30).
        EXPECT_EQ(menu.left, (field.left + field.right) / 2);
        EXPECT_EQ(menu.top, (field.top + field.bottom) / 2);
        EXPECT_EQ(selection(edit), std::make_pair(DWORD{0}, DWORD{3})) << "Select All was chosen";
        // Clears the selection for the second way: Select All would be disabled with everything
        // selected, and the check would pass on the old selection.
        SendMessage(edit, EM_SETSEL, 0, 0);
    }
}

}  // namespace
