// The "..." button's pickers: the colour, font and open-file dialogs opened
// from a row, and what a confirmed or cancelled pick leaves in the row.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/comdlg/comdlg_ids.h"
#include "tests/app/main_dialog_fixture.h"
#include "tests/support/window_text.h"

namespace {

// Indexes into the dialog's m_entries, which are also list rows because the table order is kept.
// Moving a row in the table means changing these.
constexpr int kForeColorRow = 3, kFontRow = 8, kIconRow = 12;

std::string ItemText(HWND dlg, int id) { return TextOf(GetDlgItem(dlg, id)); }

}  // namespace

// The tests share one path: a click on a value cell opens the "..." button, a click on that button
// opens the picker, a step works in the picker, and a last one looks at the row. These are
// separate steps because input is handled when the loop runs between them, and the next window
// does not exist before that.
class PickersTest : public MainDialogTest {
protected:
    // This is the live entry, so a test can give a row its value by writing to it before the row
    // is clicked.
    CInspectorEntry& entry(int row) { return *dlg().m_entries[row]; }
    // The picker that is open now: the active window, which is not the main dialog.
    HWND picker()
    {
        HWND active = GetActiveWindow();
        // A failure here does not end the step. With no picker open the main dialog comes back,
        // and the caller goes on with that window.
        EXPECT_NE(active, dlg().GetSafeHwnd());
        return active;
    }
    void clickPickButton()
    {
        // The button must already be open, so this belongs in a step after the one that clicked
        // the row. The rectangle is in screen pixels, as the click needs.
        CRect b;
        list().m_pickButton.GetWindowRect(b);
        display().click(b.CenterPoint().x, b.CenterPoint().y);
    }
    // Replaces an edit field's text as a user does: focus, select all, type.
    void typeInto(HWND dlg, int id, const std::string& text)
    {
        // Typed text goes to the window with the focus. The range 0 to -1 selects the whole text,
        // so the first character typed replaces it: "0" becomes "255", not "0255".
        SetFocus(GetDlgItem(dlg, id));
        SendDlgItemMessage(dlg, id, EM_SETSEL, 0, -1);
        display().typeText(text);
    }
};

// Mended: a release over another row (its press went elsewhere) leaves the
// open "..." button serving the row it was opened for.
TEST_F(PickersTest, TheButtonPicksForItsOwnRowAfterAReleaseOverAnother)
{
    runDialog({[&] { clickRowValue(kForeColorRow); },
               [&] {
                   RECT r = rowOnScreen(kFontRow);
                   // The pointer is put over the font row's name cell and the button is released
                   // with no press before it.
                   display().moveMouse(r.left + 10, (r.top + r.bottom) / 2);
                   display().releaseButton();
               },
               [&] { clickPickButton(); },
               [&] {
                   EXPECT_NE(GetDlgItem(picker(), IDC_RED), nullptr);  // the colour dialog, not the font dialog
                   // The row had no value, so the dialog opened on black, and confirming it
                   // untouched is enough to show which row receives the text.
                   display().pressKey(VK_RETURN);
               },
               [&] {
                   EXPECT_STREQ(entry(kForeColorRow).m_strValue, "RGB(0,0,0)");
                   EXPECT_STREQ(entry(kFontRow).m_strValue, "");
               }});
}

// Mended: a megabyte pasted as a font name is refused in a box that fits the
// work area, with the name shortened; its buttons stay on the screen.
TEST_F(PickersTest, AMegabyteFontNameIsRefusedInABoxInsideTheWorkArea)
{
    // 1 << 20 is 1,048,576 characters. They go in through the clipboard with Ctrl+V, as one paste
    // and not as a million key presses.
    const std::string big(1 << 20, 'q');
    HWND fd = nullptr;
    runDialog({[&] { clickRowValue(kFontRow); }, [&] { clickPickButton(); },
               [&] {
                   fd = picker();
                   display().setClipboardText(big);
                   display().keyDown(VK_CONTROL);
                   display().pressKey('V');
                   display().keyUp(VK_CONTROL);
                   display().pressKey(VK_RETURN);
               },
               [&] {
                   HWND box = GetActiveWindow();
                   // The refusal is a window of its own above the font dialog. If the name had
                   // been accepted, or nothing had happened, the steps below would look at the
                   // wrong window.
                   ASSERT_NE(box, fd);
                   RECT work{}, rc{}, ok{};
                   SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
                   GetWindowRect(box, &rc);
                   GetWindowRect(GetDlgItem(box, IDOK), &ok);
                   // The button is checked as well as the box, since a box held to the work area
                   // could still have its button laid out beyond its edge.
                   for (const RECT& r : {rc, ok}) {
                       EXPECT_GE(r.left, work.left);
                       EXPECT_GE(r.top, work.top);
                       EXPECT_LE(r.right, work.right);
                       EXPECT_LE(r.bottom, work.bottom);
                   }
                   const std::string said = ItemText(box, 0xFFFF);
                   // The search below needs 200 letters right before the dots and the closing
                   // quote, and would also match a longer cut. This bound keeps the whole message
                   // short.
                   EXPECT_LT(said.size(), 1000u);
                   EXPECT_NE(said.find(std::string(200, 'q') + "...\""), std::string::npos) << said;
                   // Enter closes the message box alone. The font dialog must be active again in
                   // the next step, where Escape cancels it.
                   display().pressKey(VK_RETURN);
               },
               [&] {
                   EXPECT_EQ(GetActiveWindow(), fd);
                   display().pressKey(VK_ESCAPE);
               },
               [&] { EXPECT_STREQ(entry(kFontRow).m_strValue, ""); }});
}

// Mended: another client of the desktop destroys the picker's window. The
// picker ends as cancelled (nothing stored), and the main dialog takes input again.
TEST_F(PickersTest, APickerWhoseWindowAnotherClientDestroysEndsAsCancelled)
{
    // Kept outside the steps because the last one asks about this handle after its window is gone.
    HWND cc = nullptr;
    runDialog({[&] {
                   // A value that differs from both empty text and black shows that nothing was
                   // stored, whichever of these a wrong path would have written.
                   entry(kForeColorRow).m_strValue = "RGB(1,2,3)";
                   clickRowValue(kForeColorRow);
               },
               [&] { clickPickButton(); },
               [&] {
                   cc = picker();
                   display().destroyFromOutside(user::DesktopWindowOf(cc));
               },
               [&] {
                   EXPECT_FALSE(IsWindow(cc));
                   // The main dialog is disabled while a picker is open. If that were not undone
                   // when the picker's window vanishes, no input could reach it any more.
                   EXPECT_TRUE(IsWindowEnabled(dlg().GetSafeHwnd()));
                   EXPECT_EQ(GetActiveWindow(), dlg().GetSafeHwnd());
                   EXPECT_STREQ(entry(kForeColorRow).m_strValue, "RGB(1,2,3)");
               }});
}

// A confirmed pick hides the button, then stores the value, then repaints.
TEST_F(PickersTest, PureRedFromBlackIsStoredAsColourTextInThatOrder)
{
    // Each event is noted with the row's value at that moment, so one list shows both the order of
    // events and when the value was stored.
    std::vector<std::string> order;
    runDialog({[&] { clickRowValue(kForeColorRow); }, [&] { clickPickButton(); },
               [&] {
                   HWND cc = picker();
                   EXPECT_FALSE(IsWindowEnabled(dlg().GetSafeHwnd()));  // the main dialog takes no input
                   for (int id : {IDC_RED, IDC_GREEN, IDC_BLUE}) EXPECT_EQ(ItemText(cc, id), "0") << id;
                   typeInto(cc, IDC_RED, "255");
               },
               [&] {
                   HWND button = list().m_pickButton.GetSafeHwnd();
                   // The hook stays in place after this step has returned. The button's handle, a
                   // local of the step, is therefore captured by value, while order lives in the
                   // test's body until runDialog is done.
                   user::SetMessageHook([&, button](HWND hwnd, UINT msg, WPARAM wp, LPARAM) {
                       // A WM_SHOWWINDOW with a wParam of FALSE announces hiding. The value is
                       // still empty then, so the text noted is just "hide:".
                       if (hwnd == button && msg == WM_SHOWWINDOW && wp == FALSE)
                           order.push_back("hide:" + std::string(entry(kForeColorRow).m_strValue));
                       if (hwnd == listWnd() && msg == WM_PAINT)
                           order.push_back("paint:" + std::string(entry(kForeColorRow).m_strValue));
                   });
                   display().pressKey(VK_RETURN);
               },
               [&] {
                   // The hook refers to locals of this test and must be gone before they are.
                   // Removing it first also keeps later paints out of the record.
                   user::SetMessageHook(nullptr);
                   EXPECT_STREQ(entry(kForeColorRow).m_strValue, "RGB(255,0,0)");
                   EXPECT_FALSE(list().m_pickButton.IsWindowVisible());
                   EXPECT_TRUE(IsWindowEnabled(dlg().GetSafeHwnd()));
                   EXPECT_EQ(GetActiveWindow(), dlg().GetSafeHwnd());
               }});
    // front() and back() need a list that is not empty. The first and last events are compared,
    // not the whole list, because the number of paints between them is not fixed: "hide:" comes
    // first, "paint:RGB(255,0,0)" last.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order.front(), "hide:");
    EXPECT_EQ(order.back(), "paint:RGB(255,0,0)");
}

TEST_F(PickersTest, AColourValueOpensTheDialogOnItAndOkStoresItAgain)
{
    runDialog({[&] {
                   // Three different parts show a mixed-up order: with red and blue exchanged the
                   // fields would read 255, 128, 0. Confirming without a change then takes the
                   // value through reading and writing once more.
                   entry(kForeColorRow).m_strValue = "RGB(0,128,255)";
                   clickRowValue(kForeColorRow);
               },
               [&] { clickPickButton(); },
               [&] {
                   HWND cc = picker();
                   EXPECT_EQ(ItemText(cc, IDC_RED), "0");
                   EXPECT_EQ(ItemText(cc, IDC_GREEN), "128");
                   EXPECT_EQ(ItemText(cc, IDC_BLUE), "255");
                   display().pressKey(VK_RETURN);
               },
               [&] { EXPECT_STREQ(entry(kForeColorRow).m_strValue, "RGB(0,128,255)"); }});
}

struct CancelCase {
    int row;
    bool escape;  // else the Cancel button
};

class PickerCancelled : public PickersTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(PickerCancelled, ChangesNothingAndLeavesTheButton)
{
    const CancelCase c = GetParam();
    runDialog({[&] {
                   // The colour row gets a value that a cancelled pick could lose; the font and
                   // icon rows start empty. The same choice is made again when the result is
                   // compared.
                   entry(c.row).m_strValue = c.row == kForeColorRow ? "RGB(1,2,3)" : "";
                   clickRowValue(c.row);
               },
               [&] { clickPickButton(); },
               [&] {
                   HWND d = picker();
                   if (c.escape) {
                       display().pressKey(VK_ESCAPE);
                   } else {
                       RECT r;
                       GetWindowRect(GetDlgItem(d, IDCANCEL), &r);
                       display().click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
                   }
               },
               [&] {
                   EXPECT_STREQ(entry(c.row).m_strValue, c.row == kForeColorRow ? "RGB(1,2,3)" : "");
                   // After a confirmed pick the button is hidden; after a cancelled one it stays,
                   // so the user can try again.
                   EXPECT_TRUE(list().m_pickButton.IsWindowVisible());
                   EXPECT_TRUE(IsWindowEnabled(dlg().GetSafeHwnd()));
                   // the focus comes back to the button, so Space opens the picker again
                   EXPECT_EQ(GetFocus(), list().m_pickButton.GetSafeHwnd());
                   display().pressKey(VK_SPACE);
               },
               [&] {
                   EXPECT_NE(GetActiveWindow(), dlg().GetSafeHwnd()) << "Space did not open the picker again";
                   // The second picker has to be closed here too, or the Escape that runDialog
                   // sends after the last step would go to the picker and not to the main dialog.
                   display().pressKey(VK_ESCAPE);
               },
               [&] { EXPECT_EQ(GetFocus(), list().m_pickButton.GetSafeHwnd()); }});
}

// Both ways of cancelling are tried on the colour row, and one of them on each of the font and
// icon rows.
INSTANTIATE_TEST_SUITE_P(Rows, PickerCancelled,
                         ::testing::Values(CancelCase{kForeColorRow, true}, CancelCase{kForeColorRow, false},
                                           CancelCase{kFontRow, true}, CancelCase{kIconRow, false}));

// Whatever size and style are chosen, the row keeps the face name alone.
TEST_F(PickersTest, AChosenFontStoresItsFaceNameAlone)
{
    std::string face;
    runDialog({[&] { clickRowValue(kFontRow); }, [&] { clickPickButton(); },
               [&] {
                   HWND fd = picker();
                   HWND faces = GetDlgItem(fd, IDC_FACE_LIST);
                   // The click needs a face to land on. An empty list stops the step here and not
                   // at a confusing comparison later.
                   ASSERT_GT(SendMessage(faces, LB_GETCOUNT, 0, 0), 0);
                   RECT r;
                   GetWindowRect(faces, &r);
                   int itemHeight = static_cast<int>(SendMessage(faces, LB_GETITEMHEIGHT, 0, 0));
                   // Half an item below the top, plus 2 pixels for the border, is the middle of
                   // the first item: 10 pixels down when items are 16 high.
                   display().click(r.left + 20, r.top + 2 + itemHeight / 2);  // the first face
               },
               [&] {
                   HWND fd = picker();
                   HWND faces = GetDlgItem(fd, IDC_FACE_LIST);
                   char text[256] = {};
                   // The face is read back from the list, as the fonts on offer depend on the
                   // machine. With nothing selected the text stays empty, which the last step
                   // catches.
                   SendMessage(faces, LB_GETTEXT, SendMessage(faces, LB_GETCURSEL, 0, 0),
                               reinterpret_cast<LPARAM>(text));
                   face = text;
                   // End moves to the last style in the list. Together with the size of 14 this
                   // gives the dialog more than a face name to hand back.
                   SetFocus(GetDlgItem(fd, IDC_STYLE_LIST));
                   display().pressKey(VK_END);
               },
               [&] { typeInto(picker(), IDC_SIZE_EDIT, "14"); },
               [&] {
                   RECT r;
                   GetWindowRect(GetDlgItem(picker(), IDOK), &r);
                   display().click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
               },
               [&] {
                   // The row starts empty, so without this check an empty face would equal an
                   // untouched value.
                   ASSERT_FALSE(face.empty());
                   EXPECT_EQ(std::string(entry(kFontRow).m_strValue), face);
                   EXPECT_FALSE(list().m_pickButton.IsWindowVisible());
               }});
}

class FilePickerTest : public PickersTest {
protected:
    void SetUp() override
    {
        PickersTest::SetUp();
        // The process id in the name keeps test programs that run at the same time out of each
        // other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("mq-pick-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a dialog looks into the folder.
        std::ofstream(folder_ / "a.gif") << "GIF89a";
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder_);
        PickersTest::TearDown();
    }
    std::filesystem::path folder_;
};

// The dialog opens in the folder of the current value; a chosen file's full path is stored.
TEST_F(FilePickerTest, OpensInTheValuesFolderAndStoresTheChosenPath)
{
    runDialog({[&] {
                   // No old.gif is ever created. The folder part of the value is enough to open
                   // there, even when the file it names does not exist.
                   entry(kIconRow).m_strValue = (folder_ / "old.gif").string().c_str();
                   clickRowValue(kIconRow);
               },
               [&] { clickPickButton(); },
               [&] {
                   HWND fd = picker();
                   char title[64] = {};
                   GetWindowText(fd, title, sizeof title);
                   EXPECT_STREQ(title, "Select file");
                   EXPECT_EQ(ItemText(fd, IDC_FOLDER_PATH), folder_.string());
                   // A bare name is typed, so the full path expected in the row must be put
                   // together from the folder shown. Enter follows in a step of its own, after the
                   // text has arrived.
                   typeInto(fd, IDC_FILE_NAME, "a.gif");
               },
               [&] { display().pressKey(VK_RETURN); },
               [&] {
                   EXPECT_EQ(std::string(entry(kIconRow).m_strValue), (folder_ / "a.gif").string());
                   EXPECT_FALSE(list().m_pickButton.IsWindowVisible());
               }});
}

TEST_F(FilePickerTest, AValueInTheRootFolderOpensTheRoot)
{
    runDialog({[&] {
                   // The slash before the name is also the root itself. Cutting the value off at
                   // its last slash would leave empty text, so the folder has to keep that slash.
                   entry(kIconRow).m_strValue = "/a.gif";
                   clickRowValue(kIconRow);
               },
               [&] { clickPickButton(); },
               [&] {
                   EXPECT_EQ(ItemText(picker(), IDC_FOLDER_PATH), "/");
                   // This closes the picker; the main dialog is ended by the Escape that follows
                   // the last step.
                   display().pressKey(VK_ESCAPE);
               }});
}
