// The in-place editors, driven as a user drives them: a click on a row opens
// its editor over the value cell, edits reach the entry at once, and the row
// shows them once the editor has lost the focus.
#include <algorithm>
#include <string>

#include "tests/app/main_dialog_fixture.h"
#include "tests/support/message_spy.h"

namespace {

// These numbers index dlg().m_entries and the list's rows alike, so entry(row) and rowRect(row)
// take the same constant. An entry inserted ahead of one of them shifts it and the constants after
// it.
constexpr int kToolTipRow = 0, kEnabledRow = 1, kForeColorRow = 3, kOpaqueRow = 5, kDoubleBufferedRow = 7, kFontRow = 8,
              kTextRow = 9, kIconRow = 12, kBorderPaintedRow = 13;

// The result is in the list's client coordinates, the same system GetItemRect uses, so an editor's
// rectangle can be compared with rowRect() edge by edge without knowing where the dialog stands on
// screen.
CRect WindowRectInList(CWnd& child, CWnd& list)
{
    CRect r;
    child.GetWindowRect(r);
    list.ScreenToClient(r);
    return r;
}

}  // namespace

class EditorsTest : public MainDialogTest {
protected:
    // Hands out the live entry, not a copy: a test can preset its value or kind before the click
    // that opens the editor, and read back what the editor stored. The row isn't range-checked, so
    // it must be one the dialog has.
    CInspectorEntry& entry(int row) { return *dlg().m_entries[row]; }
    // Client coordinates, for comparison with WindowRectInList(). Mouse input needs screen
    // coordinates and goes through rowOnScreen() instead.
    CRect rowRect(int row)
    {
        CRect r;
        list().GetItemRect(row, r);
        return r;
    }
    // Clicks a row's name cell, away from the editors over its value.
    void clickRowName(int row)
    {
        // Ten pixels in from the left is still the name cell. Besides selecting the row, the click
        // takes the focus from an open editor, and several tests use it for just that.
        RECT r = rowOnScreen(row);
        display().click(r.left + 10, (r.top + r.bottom) / 2);
    }
    // Control has to be down before V and is let go afterwards; left down, it would turn the text
    // a test types next into Ctrl combinations.
    void pasteWithCtrlV()
    {
        display().keyDown(VK_CONTROL);
        display().pressKey('V');
        display().keyUp(VK_CONTROL);
    }
    // The value cell's pixels of a row as they are on screen.
    std::vector<std::uint32_t> valueCellPixels(int row)
    {
        // Reads what is on screen from the divider to the row's right edge, line by line, so an
        // editor standing over the cell is captured as well. Tests that want the row's own drawing
        // call this while no editor covers it. Two rows give equal vectors only if their cells
        // have the same size and the same pixels.
        RECT r = rowOnScreen(row);
        POINT split = listToScreen(list().m_nSplitX, 0);
        std::vector<std::uint32_t> out;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = split.x; x < r.right; ++x) out.push_back(display().screenPixel(x, y));
        return out;
    }
};

// One opening of the choice editor: which row is clicked, what its entry holds at that moment, and
// which item must come up selected.
struct ChoiceCase {
    int row;
    const char* value;     // set before the click; nullptr keeps the demonstration value
    const char* selected;  // the item the editor opens on
};

class ChoiceEditorOpens : public EditorsTest, public ::testing::WithParamInterface<ChoiceCase> {};

// The entry's text is matched against the items without regard to case. "TRUE" opens on "true",
// while "maybe" matches neither choice and opens on the blank item. In both cases the entry keeps
// the text it had.
TEST_P(ChoiceEditorOpens, ClosedOverTheValueCellOnTheMatchingItem)
{
    const ChoiceCase c = GetParam();
    runDialog({[&] {
                   // Set before the click, because the editor picks its item from the entry's
                   // value when it opens.
                   if (c.value) entry(c.row).m_strValue = c.value;
                   clickRowValue(c.row);
               },
               [&] {
                   CComboBox& box = list().m_choiceBox;
                   ASSERT_NE(box.GetSafeHwnd(), nullptr);
                   EXPECT_TRUE(box.IsWindowVisible());
                   EXPECT_FALSE(box.GetDroppedState());
                   EXPECT_EQ(GetFocus(), box.GetSafeHwnd());
                   EXPECT_EQ(GetDlgCtrlID(box.GetSafeHwnd()), IDC_CHOICE_EDITOR);
                   // Left, top and right are pinned to the value cell but the bottom is not: the
                   // closed field of a combo box has a height of its own, which need not be the
                   // row's.
                   CRect r = WindowRectInList(box, list()), row = rowRect(c.row);
                   EXPECT_EQ(r.left, list().m_nSplitX);
                   EXPECT_EQ(r.top, row.top);
                   EXPECT_EQ(r.right, row.right);
                   CString text;
                   box.GetLBText(box.GetCurSel(), text);
                   EXPECT_STREQ(text, c.selected);
                   EXPECT_EQ(box.GetCount(), 3);  // the blank item and the two choices
                   // Opening changes nothing: the value stays until the user chooses.
                   if (c.value) {
                       // Guards against the editor writing its selection back on opening, which
                       // would turn "TRUE" into "true" and "maybe" into the empty text.
                       EXPECT_STREQ(entry(c.row).m_strValue, c.value);
                   }
               }});
}

// A nullptr value leaves the entry as the dialog filled it; an empty selected text stands for the
// blank item, not for a missing selection.
INSTANTIATE_TEST_SUITE_P(Rows, ChoiceEditorOpens,
                         ::testing::Values(ChoiceCase{kEnabledRow, nullptr, "true"},
                                           ChoiceCase{kOpaqueRow, nullptr, "false"},
                                           ChoiceCase{kEnabledRow, "TRUE", "true"},  // case is ignored
                                           ChoiceCase{kBorderPaintedRow, nullptr, ""},
                                           ChoiceCase{kEnabledRow, "maybe", ""}));

// The choice editor is made a row plus 100 pixels tall: dropped, its list
// under the row keeps those 100 pixels less the field's overhang, though it
// holds only three items.
TEST_F(EditorsTest, TheDroppedChoiceListHasTheHeightTheEditorWasMadeWith)
{
    runDialog({[&] { clickRowValue(kEnabledRow); },
               [&] {
                   CComboBox& box = list().m_choiceBox;
                   ASSERT_NE(box.GetSafeHwnd(), nullptr);
                   box.ShowDropDown(TRUE);
               },
               [&] {
                   CComboBox& box = list().m_choiceBox;
                   ASSERT_TRUE(box.GetDroppedState());
                   CRect field, dropped;
                   box.GetWindowRect(field);
                   // This rectangle spans the field and the list together, so it is compared with
                   // the whole height the editor was made with. The list alone is measured below
                   // through its own window.
                   box.GetDroppedControlRect(dropped);
                   const CRect row = rowRect(kEnabledRow);
                   EXPECT_EQ(dropped.Height(), row.Height() + CInspectorList::kDropDownExtra) << "field and list";
                   COMBOBOXINFO info{};
                   // The structure's size must be filled in before the message is sent, or the
                   // call fails and hwndList stays null.
                   info.cbSize = sizeof info;
                   ASSERT_TRUE(
                       ::SendMessage(box.GetSafeHwnd(), CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info)));
                   CRect shown;
                   ::GetWindowRect(info.hwndList, shown);
                   EXPECT_EQ(shown.top, field.bottom);
                   // With a row of 20 pixels and a field of 22, for example, the list gets 20 +
                   // 100 - 22 = 98 pixels. The field's two extra pixels are the overhang that is
                   // taken off.
                   EXPECT_EQ(shown.Height(), row.Height() + CInspectorList::kDropDownExtra - field.Height());
                   // Shows that the height comes from the size the editor was given and not from
                   // its contents; a list fitted to three items would fail here.
                   EXPECT_GT(shown.Height(), 3 * box.GetItemHeight(0) + 2) << "more than its three items need";
                   box.ShowDropDown(FALSE);
               }});
}

// Walks through the whole life of a choice: open the editor, drop its list, pick an item, then
// click elsewhere. Each stage is its own step, so the checks see the result of the input given in
// the step before.
TEST_F(EditorsTest, AChosenItemIsStoredAtOnceAndShownWhenTheEditorLosesTheFocus)
{
    std::vector<std::uint32_t> before;
    runDialog({[&] {
                   // Taken before the editor opens, so it holds the row's own drawing of "true"
                   // and not the combo box.
                   before = valueCellPixels(kEnabledRow);
                   clickRowValue(kEnabledRow);
               },
               [&] {
                   // Drop the list with the mouse and pick "false".
                   CComboBox& box = list().m_choiceBox;
                   CRect field;
                   box.GetWindowRect(field);
                   // Five pixels in from the right edge lies on the combo box's arrow button,
                   // which drops the list.
                   display().click(field.right - 5, field.CenterPoint().y);
               },
               [&] {
                   CComboBox& box = list().m_choiceBox;
                   ASSERT_TRUE(box.GetDroppedState());
                   RECT dropped;
                   box.SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
                   // The height places the click below in the middle of the third item. With items
                   // 16 pixels tall the offset from the field's bottom is 1 + 32 + 8 = 41, and the
                   // third item runs from 33 to 48.
                   int itemHeight = static_cast<int>(box.SendMessage(CB_GETITEMHEIGHT, 0, 0));
                   CRect field;
                   box.GetWindowRect(field);
                   // The dropped list hangs below the field; "false" is its third item.
                   display().click(field.left + 10, field.bottom + 1 + itemHeight * 2 + itemHeight / 2);
               },
               [&] {
                   EXPECT_FALSE(list().m_choiceBox.GetDroppedState());
                   // The entry has changed although the editor is still open and has the focus, so
                   // storing does not wait for the editor to close.
                   EXPECT_STREQ(entry(kEnabledRow).m_strValue, "false");
                   EXPECT_TRUE(list().m_choiceBox.IsWindowVisible());
                   clickRowName(kToolTipRow);
               },
               [&] {
                   EXPECT_FALSE(list().m_choiceBox.IsWindowVisible());
                   // By now the tool tip row has the selection, so neither of the two rows
                   // compared below is the selected one, and a difference in highlighting cannot
                   // upset the comparison.
                   std::vector<std::uint32_t> after = valueCellPixels(kEnabledRow);
                   EXPECT_NE(after, before);
                   EXPECT_EQ(after, valueCellPixels(kOpaqueRow));  // that row shows "false" too
               }});
}

// The items stand in the order blank, "true", "false". Down goes from the second to the third, and
// Home goes to the first, whose empty text is stored like any other choice.
TEST_F(EditorsTest, TheKeyboardChoosesAsWellAndTheBlankItemStoresTheEmptyText)
{
    runDialog({[&] { clickRowValue(kEnabledRow); },
               [&] {
                   display().pressKey(VK_DOWN);  // "true" -> "false"
               },
               [&] {
                   EXPECT_STREQ(entry(kEnabledRow).m_strValue, "false");
                   display().pressKey(VK_HOME);  // the blank item
               },
               [&] { EXPECT_STREQ(entry(kEnabledRow).m_strValue, ""); }});
}

// Typing and deleting are checked separately, since both must reach the entry: "a", then "ab",
// then back to "a". The row's drawing is compared only after the click on another row has closed
// the editor.
TEST_F(EditorsTest, TheTextEditorStoresEveryKeystrokeAndTheRowShowsTheTextAfterwards)
{
    std::vector<std::uint32_t> before;
    runDialog({[&] {
                   before = valueCellPixels(kTextRow);
                   clickRowValue(kTextRow);
               },
               [&] {
                   CEdit& edit = list().m_textBox;
                   ASSERT_NE(edit.GetSafeHwnd(), nullptr);
                   EXPECT_TRUE(edit.IsWindowVisible());
                   EXPECT_EQ(GetFocus(), edit.GetSafeHwnd());
                   EXPECT_EQ(GetDlgCtrlID(edit.GetSafeHwnd()), IDC_TEXT_EDITOR);
                   CRect row = rowRect(kTextRow);
                   // The edit control fills the value cell but ends three pixels above the row's
                   // bottom: a row from 20 to 40 gives an editor from 20 to 37.
                   EXPECT_EQ(WindowRectInList(edit, list()),
                             CRect(list().m_nSplitX, row.top, row.right, row.bottom - 3));
                   display().typeText("a");
               },
               [&] {
                   EXPECT_STREQ(entry(kTextRow).m_strValue, "a");
                   display().typeText("b");
               },
               [&] {
                   EXPECT_STREQ(entry(kTextRow).m_strValue, "ab");
                   display().pressKey(VK_BACK);
               },
               [&] {
                   EXPECT_STREQ(entry(kTextRow).m_strValue, "a");
                   // Only the size is compared at this point, because the open editor still covers
                   // the cell and its pixels are not the row's own drawing.
                   EXPECT_EQ(valueCellPixels(kTextRow).size(), before.size());
                   clickRowName(kEnabledRow);
               },
               [&] {
                   EXPECT_FALSE(list().m_textBox.IsWindowVisible());
                   EXPECT_NE(valueCellPixels(kTextRow), before);
               }});
}

TEST_F(EditorsTest, TheTextEditorOpensOnTheValueAndKeepsMultiByteTextWhole)
{
    // UTF-8 bytes, ten in all: one for h, two for the accented letter, three for "llo", one for
    // the space and three for the check mark. A hex escape runs on through any hex digits that
    // follow, so a letter from a to f placed directly after one would be swallowed by it.
    const std::string typed = "h\xC3\xA9llo \xE2\x9C\x93";  // "héllo ✓"
    runDialog({[&] {
                   entry(kTextRow).m_strValue = "x";
                   clickRowValue(kTextRow);
               },
               [&] {
                   CString shown;
                   list().m_textBox.GetWindowText(shown);
                   EXPECT_STREQ(shown, "x");
                   // Puts the caret behind the "x", so that the typed text is appended whatever
                   // caret or selection the editor opened with.
                   display().pressKey(VK_END);
                   display().typeText(typed);
               },
               [&] {
                   // Backspace must take off the three bytes of the check mark together. "x" and
                   // the ten typed bytes make 11, and 8 are left; removing a single byte would
                   // leave broken UTF-8 in the entry.
                   EXPECT_EQ(std::string(entry(kTextRow).m_strValue), "x" + typed);
                   display().pressKey(VK_BACK);  // removes the whole check mark
               },
               [&] { EXPECT_EQ(std::string(entry(kTextRow).m_strValue), "x" + typed.substr(0, typed.size() - 3)); }});
}

// An edit control's default text limit is far below a megabyte, so the paste would be cut short
// unless the editor allows more. The "!" typed afterwards shows that there is still room beyond
// 1,048,576 bytes.
TEST_F(EditorsTest, AMegabyteOfPastedTextIsStoredWhole)
{
    std::string big(1 << 20, 'q');
    // One odd byte in a run of equal ones gives the content check something to find: a chunk
    // dropped or doubled ahead of it would move it even if the length came out right.
    big[12345] = 'Z';
    runDialog({[&] {
                   display().setClipboardText(big);
                   clickRowValue(kTextRow);
               },
               [&] { pasteWithCtrlV(); },
               [&] {
                   EXPECT_EQ(entry(kTextRow).m_strValue.GetLength(), static_cast<int>(big.size()));
                   EXPECT_EQ(std::string(entry(kTextRow).m_strValue), big);
                   display().typeText("!");
               },
               [&] { EXPECT_EQ(entry(kTextRow).m_strValue.GetLength(), static_cast<int>(big.size()) + 1); }});
}

// Hebrew, Arabic, Devanagari and Latin pasted into "Text" are stored as
// they came and the row shows them as wide as they measure, each script
// shaped and reading its way. The README's picture of it is made here.
TEST_F(EditorsTest, TheTextRowHoldsMixedScripts)
{
    // UTF-8 bytes again, split into two literals that the compiler joins. mixed.size() therefore
    // counts bytes, not letters.
    const std::string mixed = "Hi \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 "
                              "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87";
    // Takes a client x, not an offset from the divider. The row only supplies a height to hold the
    // mouse at; it has nothing to do with the row that gets the text.
    const auto atSplit = [&](int x) {
        const RECT r = rowOnScreen(2);
        return POINT{listToScreen(x, 0).x, (r.top + r.bottom) / 2};
    };
    runDialog({[&] {  // the divider dragged left, so that the value has room
                   const POINT p = atSplit(list().m_nSplitX);
                   display().moveMouse(p.x, p.y);
                   display().pressButton();
               },
               [&] {
                   // The press was exactly on the divider, so the release leaves it at client x
                   // 70. The wider cell matters for the measurement below: text cut off at the
                   // right edge would come out narrower than its extent.
                   const POINT p = atSplit(70);
                   display().moveMouse(p.x, p.y);
               },
               [&] {
                   display().releaseButton();
                   display().setClipboardText(mixed);
                   clickRowValue(kTextRow);
               },
               [&] { pasteWithCtrlV(); },
               [&] {
                   EXPECT_EQ(std::string(entry(kTextRow).m_strValue), mixed);
                   clickRowName(kToolTipRow);  // the editor closes and the row shows the value
               },
               [&] {
                   HDC dc = GetDC(listWnd());
                   // Measures with the list's own font; a fresh device context has a default font
                   // selected, and its widths would not fit what the row draws. The old font goes
                   // back in before the context is released.
                   HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(listWnd(), WM_GETFONT, 0, 0)));
                   SIZE extent{};
                   GetTextExtentPoint32(dc, mixed.c_str(), static_cast<int>(mixed.size()), &extent);
                   SelectObject(dc, old);
                   ReleaseDC(listWnd(), dc);
                   const RECT row = rowOnScreen(kTextRow);
                   const POINT split = listToScreen(list().m_nSplitX, 0);
                   // The bounds start inside out, so the first dark pixel sets both. The right one
                   // is exclusive: ink from x 100 to 149 gives 100 and 150, a width of 50. If no
                   // ink is found the difference is negative and the check fails.
                   int inkLeft = row.right, inkRight = 0;
                   // The bottom line of the row and the column at the divider are left out, so
                   // that the cell's lines do not count as text.
                   for (int y = row.top; y < row.bottom - 1; ++y) {
                       for (int x = split.x + 1; x < row.right; ++x) {
                           const std::uint32_t p = display().screenPixel(x, y);
                           // All three channels must be below 0x60: 0x202020 counts as ink,
                           // 0x808080 does not. Paler pixels at the edges of smoothed letters are
                           // left out too.
                           const bool dark = ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
                           if (!dark) continue;  // the text's ink, not the cell's lines
                           inkLeft = std::min(inkLeft, x);
                           inkRight = std::max(inkRight, x + 1);
                       }
                   }
                   // Ink and extent differ slightly, because the extent adds up advance widths,
                   // including the blank margin at either end, and pale edge pixels are not
                   // counted. Hence the tolerance of three pixels.
                   EXPECT_NEAR(inkRight - inkLeft, extent.cx, 3);
                   RECT window{};
                   GetWindowRect(dlg().GetSafeHwnd(), &window);
                   // MQ_APP_PICTURE_DIR has to be a string literal, as it is joined to the file
                   // name at compile time. The test writes this file on each run that gets here,
                   // and fails if it cannot be saved.
                   EXPECT_TRUE(display().savePng(MQ_APP_PICTURE_DIR "/app_text_mixed_scripts.png", window));
               }});
}

// The text editor's menu and its undo: every change they make is stored at once.
TEST_F(EditorsTest, TheTextEditorsMenuSelectsAllAndPastesAndEachChangeIsStored)
{
    // Aims just inside the editor's left edge. The position is read afresh on each call, as the
    // test opens the menu three times.
    const auto rightClickEditor = [&] {
        CRect r;
        list().m_textBox.GetWindowRect(r);
        display().click(r.left + 5, r.CenterPoint().y, display::MouseButton::Right);
    };
    // "#32768" is the window class of Windows menus, and an open menu holds the mouse capture. The
    // buffer starts empty, so if nothing has the capture the comparison fails. The focus must stay
    // in the editor meanwhile, since losing it would hide the editor.
    const auto menuShows = [&] {
        char cls[16] = "";
        GetClassName(GetCapture(), cls, sizeof cls);
        EXPECT_STREQ(cls, "#32768") << "no menu holds the mouse";
        EXPECT_TRUE(list().m_textBox.IsWindowVisible()) << "the editor closed under its menu";
        EXPECT_EQ(GetFocus(), list().m_textBox.GetSafeHwnd());
    };
    runDialog({[&] {
                   display().setClipboardText("pasted");
                   clickRowValue(kTextRow);
               },
               [&] { display().typeText("ab"); },
               [&] {
                   EXPECT_EQ(std::string(entry(kTextRow).m_strValue), "ab");
                   rightClickEditor();
               },
               [&] {
                   menuShows();
                   // The letter is a menu shortcut here. Without an open menu it would be typed
                   // into the editor, which is why menuShows() runs first in each of these steps.
                   display().typeText("a");  // Select All
               },
               [&] {
                   int start = -1, end = -1;
                   list().m_textBox.GetSel(start, end);
                   // Both characters of "ab" are selected, so the paste that follows replaces them
                   // rather than adding to them.
                   EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 2));
                   rightClickEditor();
               },
               [&] {
                   menuShows();
                   display().typeText("p");  // Paste
               },
               [&] {
                   EXPECT_EQ(std::string(entry(kTextRow).m_strValue), "pasted");
                   rightClickEditor();
               },
               [&] {
                   menuShows();
                   // A single undo takes back the whole paste, including the text it replaced, and
                   // the entry goes from "pasted" to "ab".
                   display().typeText("u");  // Undo
               },
               [&] { EXPECT_EQ(std::string(entry(kTextRow).m_strValue), "ab"); }});
}

// One Ctrl+Z takes back all five characters of " more" but not the "start" the editor opened with.
// The second reverses the first, so there is a single level of undo that toggles.
TEST_F(EditorsTest, CtrlZUndoesTheLastTypingAndTheEntryFollows)
{
    runDialog({[&] {
                   entry(kTextRow).m_strValue = "start";
                   clickRowValue(kTextRow);
               },
               [&] {
                   display().pressKey(VK_END);
                   display().typeText(" more");
               },
               [&] {
                   EXPECT_EQ(std::string(entry(kTextRow).m_strValue), "start more");
                   display().keyDown(VK_CONTROL);
                   display().pressKey('Z');
                   display().keyUp(VK_CONTROL);
               },
               [&] {
                   EXPECT_EQ(std::string(entry(kTextRow).m_strValue), "start");
                   EXPECT_TRUE(list().m_textBox.IsWindowVisible());
                   display().keyDown(VK_CONTROL);
                   display().pressKey('Z');  // undone again: redone
                   display().keyUp(VK_CONTROL);
               },
               [&] { EXPECT_EQ(std::string(entry(kTextRow).m_strValue), "start more"); }});
}

// One opening of the pick button. A kind of 0 or more replaces the entry's own before the click.
struct PickCase {
    int row;
    int kind;  // -1 keeps the row's own kind
};

class PickButtonShows : public EditorsTest, public ::testing::WithParamInterface<PickCase> {};

// Colour, font and file rows, and a row of an unknown kind, show the "..."
// button: 25 pixels wide at the right of the value cell, 3 short of the bottom.
TEST_P(PickButtonShows, AtTheRightOfTheValueCell)
{
    const PickCase c = GetParam();
    CString valueBefore;
    runDialog({[&] {
                   // Changed before the click, because the kind decides which editor the row gets.
                   if (c.kind >= 0) entry(c.row).m_nKind = c.kind;
                   valueBefore = entry(c.row).m_strValue;
                   clickRowValue(c.row);
               },
               [&] {
                   CButton& button = list().m_pickButton;
                   ASSERT_NE(button.GetSafeHwnd(), nullptr);
                   EXPECT_TRUE(button.IsWindowVisible());
                   EXPECT_EQ(GetFocus(), button.GetSafeHwnd());
                   EXPECT_EQ(GetDlgCtrlID(button.GetSafeHwnd()), IDC_PICK_BUTTON);
                   CString caption;
                   button.GetWindowText(caption);
                   EXPECT_STREQ(caption, "...");
                   CRect row = rowRect(c.row);
                   // With a cell ending at x 300 and a row from 20 to 40, the button covers 275 to
                   // 300 and 20 to 37.
                   EXPECT_EQ(WindowRectInList(button, list()),
                             CRect(row.right - 25, row.top, row.right, row.bottom - 3));
                   // The button is pressed only where the kind was replaced. For the other rows
                   // the last step just confirms that opening the editor left the value alone.
                   if (c.kind >= 0) {
                       // The button of an unknown kind does nothing.
                       CRect b;
                       button.GetWindowRect(b);
                       display().click(b.CenterPoint().x, b.CenterPoint().y);
                   }
               },
               [&] {
                   EXPECT_STREQ(entry(c.row).m_strValue, valueBefore);
                   EXPECT_TRUE(list().m_pickButton.IsWindowVisible());
               }});
}

INSTANTIATE_TEST_SUITE_P(Rows, PickButtonShows,
                         ::testing::Values(PickCase{kForeColorRow, -1}, PickCase{kFontRow, -1}, PickCase{kIconRow, -1},
                                           PickCase{kToolTipRow, 7}));

// Selecting another row hides the button, unlike a drag of the divider, which leaves it showing.
// The second row is a choice row, so the test also sees one editor give way to another.
TEST_F(EditorsTest, ANewSelectionHidesThePickButton)
{
    runDialog({[&] { clickRowValue(kForeColorRow); },
               [&] {
                   EXPECT_TRUE(list().m_pickButton.IsWindowVisible());
                   clickRowValue(kEnabledRow);
               },
               [&] {
                   EXPECT_FALSE(list().m_pickButton.IsWindowVisible());
                   EXPECT_TRUE(list().m_choiceBox.IsWindowVisible());
               }});
}

// The release records the row before the list box raises its selection change.
TEST_F(EditorsTest, TheRowIsRecordedBeforeTheSelectionChangeIsRaised)
{
    // No row has this number, so the test also fails if the notification never arrives.
    int rowAtNotification = -1;
    runDialog({[&] {
        // The hook looks at messages on their way to the dialog, where the list box reports its
        // selection change as WM_COMMAND with the code in the high word of wParam. At that moment
        // the recorded row must already be the new one.
        user::SetMessageHook([&](HWND hwnd, UINT msg, WPARAM wp, LPARAM) {
            if (hwnd == dlg().GetSafeHwnd() && msg == WM_COMMAND && HIWORD(wp) == LBN_SELCHANGE)
                rowAtNotification = list().m_nCurRow;
        });
        clickRowValue(kOpaqueRow);
        // The click has to be processed while the hook is still set. The hook refers to local
        // variables, so it is removed before this step ends.
        user::PumpMessages();
        user::SetMessageHook(nullptr);
    }});
    EXPECT_EQ(rowAtNotification, kOpaqueRow);
}

// The order matters because the row is recorded on the button's release and the dialog opens the
// editor on the selection change. If the parent heard first, the editor would open on the row of
// the previous click.
TEST_F(EditorsTest, TheReleaseReachesTheListBeforeTheParentHearsOfTheChange)
{
    runDialog({[&] {
        MessageSpy spy{listWnd(), dlg().GetSafeHwnd()};
        clickRowValue(kOpaqueRow);
        user::PumpMessages();
        EXPECT_TRUE(spy.sawInOrder(
            {{listWnd(), WM_LBUTTONDOWN}, {listWnd(), WM_LBUTTONUP}, {dlg().GetSafeHwnd(), WM_COMMAND}}));
        EXPECT_EQ(list().m_nCurRow, kOpaqueRow);
    }});
}

// Before any click the editors serve the second row, whatever the keyboard selects.
TEST_F(EditorsTest, AKeyboardSelectionBeforeAnyClickOpensTheEnabledRow)
{
    // The End key selects row 16, the last, yet the editor opens on row 1: a keyboard selection
    // raises the change but does not move m_nCurRow, which follows mouse releases. A row added to
    // the dialog changes the 16 expected below.
    runDialog({[&] {
                   list().SetFocus();
                   display().pressKey(VK_END);
               },
               [&] {
                   EXPECT_EQ(list().GetCurSel(), 16);
                   CComboBox& box = list().m_choiceBox;
                   ASSERT_NE(box.GetSafeHwnd(), nullptr);
                   EXPECT_TRUE(box.IsWindowVisible());
                   EXPECT_EQ(WindowRectInList(box, list()).top, rowRect(kEnabledRow).top);
                   CString text;
                   box.GetLBText(box.GetCurSel(), text);
                   EXPECT_STREQ(text, "true");
               }});
}

// The press takes the focus from the editor, which hides; the release on the
// row, selected already, raises the selection change all the same.
TEST_F(EditorsTest, AClickOnTheRowWhoseEditorJustClosedOpensItAgain)
{
    runDialog({[&] { clickRowValue(kTextRow); },
               [&] {
                   HWND edit = list().m_textBox.GetSafeHwnd();
                   ASSERT_TRUE(IsWindowVisible(edit));
                   // Made after the first opening, so the WM_SETFOCUS it sees belongs to the
                   // second one.
                   MessageSpy spy{edit, listWnd()};
                   // The click goes to the name cell because the open editor covers the value cell
                   // and would take the click itself.
                   clickRowName(kTextRow);
                   user::PumpMessages();
                   EXPECT_TRUE(spy.sawInOrder({{edit, WM_KILLFOCUS}, {listWnd(), WM_LBUTTONUP}, {edit, WM_SETFOCUS}}));
                   EXPECT_TRUE(IsWindowVisible(edit));
                   EXPECT_EQ(GetFocus(), edit);
                   EXPECT_EQ(WindowRectInList(list().m_textBox, list()).top, rowRect(kTextRow).top);
               }});
}

// Mended: the press that closes a dropped list is the combo box's, and its
// release reaches the list over another row. The row is recorded, but the
// open editor goes on storing into the row it was opened for.
TEST_F(EditorsTest, AnOpenEditorStoresIntoItsOwnRowAfterAReleaseOverAnother)
{
    runDialog({[&] { clickRowName(kEnabledRow); }, [&] { display().pressKey(VK_F4); },
               [&] {
                   ASSERT_TRUE(list().m_choiceBox.GetDroppedState());
                   // With the list dropped, this press only closes it, so the combo box keeps the
                   // focus; the release alone reaches the list and moves m_nCurRow from 1 to 7.
                   clickRowName(kDoubleBufferedRow);
               },
               [&] {
                   EXPECT_EQ(list().m_nCurRow, kDoubleBufferedRow);
                   ASSERT_EQ(GetFocus(), list().m_choiceBox.GetSafeHwnd());
                   // Typing a letter in a combo box of this kind selects the item that starts with
                   // it, here "false". The choice must land in row 1, where the editor was opened,
                   // while row 7 keeps its "true".
                   display().typeText("f");
               },
               [&] {
                   EXPECT_STREQ(entry(kEnabledRow).m_strValue, "false");
                   EXPECT_STREQ(entry(kDoubleBufferedRow).m_strValue, "true");
               }});
}

// The same for the text editor: a stray release moves the recorded row, not
// the row the open editor serves.
TEST_F(EditorsTest, TheTextEditorStoresIntoItsOwnRowAfterAReleaseOverAnother)
{
    runDialog({[&] { clickRowValue(kTextRow); },
               [&] {
                   // a release whose press went elsewhere, over the "Font" row
                   RECT r = rowOnScreen(kFontRow);
                   // The button is released without having been pressed, so the list records the
                   // row under the pointer while the text editor keeps the focus.
                   display().moveMouse(r.left + 10, (r.top + r.bottom) / 2);
                   display().releaseButton();
               },
               [&] {
                   EXPECT_EQ(list().m_nCurRow, kFontRow);
                   display().typeText("x");
               },
               [&] {
                   // If the editor stored by m_nCurRow, the "x" would end up in the "Font" entry;
                   // both entries are checked so that a store into the wrong row cannot pass.
                   EXPECT_STREQ(entry(kTextRow).m_strValue, "x");
                   EXPECT_STREQ(entry(kFontRow).m_strValue, "");
               }});
}

// One key pressed in an open editor, and the value the dialog must return for it.
struct KeyCase {
    int row;
    int vk;
    INT_PTR result;
};

class KeyInOpenEditor : public EditorsTest, public ::testing::WithParamInterface<KeyCase> {};

// Enter and Escape are the dialog's, even from an open editor.
TEST_P(KeyInOpenEditor, EndsTheDialog)
{
    const KeyCase c = GetParam();
    // Set by the step after the key press. If the key ends the dialog that step never runs and the
    // flag stays false.
    bool stillOpen = false;
    INT_PTR result =
        runDialog({[&] { clickRowValue(c.row); }, [&] { display().pressKey(c.vk); }, [&] { stillOpen = true; }}, true);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(result, c.result);
}

// Both keys are tried in the text editor and in the choice editor with its list closed, since each
// control could otherwise keep Enter or Escape for itself.
INSTANTIATE_TEST_SUITE_P(Keys, KeyInOpenEditor,
                         ::testing::Values(KeyCase{kTextRow, VK_RETURN, IDOK}, KeyCase{kTextRow, VK_ESCAPE, IDCANCEL},
                                           KeyCase{kEnabledRow, VK_RETURN, IDOK},
                                           KeyCase{kEnabledRow, VK_ESCAPE, IDCANCEL}));
