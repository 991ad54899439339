/*
 * Runs the open-file dialog from end to end against a real temporary folder. The fixture creates
 * the files, an owner window and a filled OPENFILENAME. Each test that opens the dialog queues
 * steps before calling GetOpenFileName, whose modal loop then runs them one by one; the last step
 * must end the dialog or the call would not return. Results are checked afterwards in file_, ofn_
 * and the locals that the steps filled by reference.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/comdlg/comdlg_ids.h"
#include "platform/comdlg/file_path.h"
#include "platform/user/message_box.h"
#include "tests/comdlg/dialog_driver.h"

namespace comdlg_test {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Name and pattern each end with a NUL, and an empty text ends the list, hence the doubled NUL.
const char kGifFilter[] = "Gif Files (*.gif)\0*.gif\0\0";

class FileDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // A writable array, because mkdtemp replaces the X's in place with the name it chose.
        char tmpl[] = "/tmp/mq_comdlg_dialog_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        // The names cover a plain match, a match in other letter case, a file the filter rejects
        // and a hidden file that would match.
        for (const char* f : {"a.gif", "B.GIF", "c.txt", ".hidden.gif"}) std::ofstream(root_ + "/" + f) << "x";
        fs::create_directory(root_ + "/sub");
        std::ofstream(root_ + "/sub/inner.gif") << "x";
        owner_ = std::make_unique<OwnerWindow>();
        ofn_.hwndOwner = owner_->hwnd();
        ofn_.lpstrFilter = kGifFilter;
        ofn_.lpstrFile = file_;
        ofn_.nMaxFile = sizeof file_;
        ofn_.lpstrTitle = "Select file";
        // ofn_ holds bare pointers into root_, file_ and the title, so root_ must not be changed
        // after this. A test that points the field at its own string must keep that string alive
        // through the call.
        ofn_.lpstrInitialDir = root_.c_str();
    }
    void TearDown() override
    {
        owner_.reset();
        std::error_code ec;
        // The error_code overload reports failure without throwing, so the base class is still
        // torn down.
        fs::remove_all(root_, ec);
        DialogTest::TearDown();
    }
    // Usable only inside a step, after dlg_ was set from the active window; the dialog does not
    // exist before the call.
    HWND item(int id) { return GetDlgItem(dlg_, id); }
    // Finds the item by its displayed text and clicks the middle of its rectangle, so the item has
    // to be scrolled into view. A failed ASSERT leaves only this helper, not the step that called
    // it.
    void doubleClickListItem(int listId, const std::string& text)
    {
        const int index = ListIndexOf(item(listId), text);
        ASSERT_GE(index, 0) << text;
        const POINT pt = ListItemCenter(item(listId), index);
        screen().doubleClick(pt.x, pt.y);
    }

    std::string root_;
    std::unique_ptr<OwnerWindow> owner_;
    char file_[512] = {};
    OPENFILENAME ofn_;
    HWND dlg_ = nullptr;
};

TEST_F(FileDialogTest, ShowsTheMatchingFilesAndTheFoldersOnly)
{
    step([&] {
        dlg_ = GetActiveWindow();
        EXPECT_EQ(TextOf(dlg_), "Select file");
        EXPECT_EQ(TextOf(item(IDC_FOLDER_PATH)), root_);
        EXPECT_EQ(ListItems(item(IDC_FILE_LIST)), (Strings{"a.gif", "B.GIF"}));
        // Folders are shown in brackets, with the way up first.
        EXPECT_EQ(ListItems(item(IDC_FOLDER_LIST)), (Strings{"..", "[sub]"}));
        EXPECT_EQ(ComboSelection(item(IDC_FILE_TYPES)), "Gif Files (*.gif)");
        EXPECT_TRUE(IsWindowVisible(item(IDC_READ_ONLY)));
        savePicture(dlg_, "comdlg_open_file_dialog.png");
        screen().pressKey(VK_ESCAPE);
    });
    EXPECT_FALSE(GetOpenFileName(&ofn_));
    // Cancelling must leave the caller's buffer as it was.
    EXPECT_EQ(file_[0], '\0');
}

TEST_F(FileDialogTest, DoubleClickOnAFileReturnsItsFullPath)
{
    step([&] {
        dlg_ = GetActiveWindow();
        doubleClickListItem(IDC_FILE_LIST, "B.GIF");
    });
    ASSERT_TRUE(GetOpenFileName(&ofn_));
    const std::string expected = root_ + "/B.GIF";
    EXPECT_EQ(std::string(file_), expected);
    // The name starts after the folder and one slash, and the extension two characters later,
    // behind "B.". With the 28-character temporary folder that is 29 and 31.
    EXPECT_EQ(ofn_.nFileOffset, root_.size() + 1);
    EXPECT_EQ(ofn_.nFileExtension, root_.size() + 3);
    EXPECT_EQ(ofn_.Flags & OFN_READONLY, 0u);
}

// Enter on a folder's name moves into it and keeps the dialog open, so the second step meets the
// same dialog with an emptied name field. Enter on a file name ends it.
TEST_F(FileDialogTest, KeyboardGoesIntoAFolderAndTakesATypedNameWithReadOnly)
{
    step([&] {
        dlg_ = GetActiveWindow();
        screen().typeText("sub");  // the file-name field has the focus
        screen().pressKey(VK_RETURN);
    });
    step([&] {
        EXPECT_EQ(TextOf(item(IDC_FOLDER_PATH)), root_ + "/sub");
        EXPECT_EQ(ListItems(item(IDC_FILE_LIST)), Strings{"inner.gif"});
        EXPECT_EQ(TextOf(item(IDC_FILE_NAME)), "");
        mnemonic('R');  // a check box's mnemonic toggles it: Open as read-only
        // Moves the focus back to the name field, so the text typed next lands there.
        mnemonic('N');
        screen().typeText("new.gif");  // with flags 0 the file need not exist
        screen().pressKey(VK_RETURN);
    });
    ASSERT_TRUE(GetOpenFileName(&ofn_));
    EXPECT_EQ(std::string(file_), root_ + "/sub/new.gif");
    EXPECT_EQ(ofn_.Flags & OFN_READONLY, OFN_READONLY);
}

TEST_F(FileDialogTest, TabVisitsTheControlsInOrder)
{
    // The first control stands at the end again, which proves that Tab wraps round. Ten entries
    // take nine Tabs.
    const std::vector<int> order = {IDC_FILE_NAME, IDC_FILE_LIST, IDC_FOLDER_LIST, IDOK,          IDCANCEL,
                                    IDC_HOME,      IDC_ROOT,      IDC_FILE_TYPES,  IDC_READ_ONLY, IDC_FILE_NAME};
    std::vector<int> seen;
    recordTabOrder(order.size(), seen);
    // Recording presses no Tab after the last entry and leaves the dialog open, so one more step
    // has to close it.
    step([&] { screen().pressKey(VK_ESCAPE); });
    EXPECT_FALSE(GetOpenFileName(&ofn_));
    EXPECT_EQ(seen, order);
}

TEST_F(FileDialogTest, TypedPathsLeadToFolders)
{
    fs::create_directory(root_ + "/other");
    std::ofstream(root_ + "/other/o.gif") << "x";
    struct Case {
        std::string typed;
        std::string folder;
    } cases[] = {
        {root_ + "/other", root_ + "/other"},  // absolute
        {"../other", root_ + "/other"},        // relative to where it is (sub)
        {"..", root_},
    };
    ofn_.lpstrInitialDir = nullptr;
    // Starting in sub makes the relative cases meaningful: "../other" leaves sub and then enters
    // other, and ".." gives the root folder of the test.
    const std::string start = root_ + "/sub";
    ofn_.lpstrInitialDir = start.c_str();
    // Each case opens a fresh dialog, so every one starts from sub and not from where the last one
    // ended.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string shown;
        step([&] {
            dlg_ = GetActiveWindow();
            SetWindowText(item(IDC_FILE_NAME), c.typed.c_str());
            screen().pressKey(VK_RETURN);
        });
        // The folder is read in a later step, because Enter takes effect only once the first step
        // has returned.
        step([&] {
            shown = TextOf(item(IDC_FOLDER_PATH));
            screen().pressKey(VK_ESCAPE);
        });
        EXPECT_FALSE(GetOpenFileName(&ofn_));
        EXPECT_EQ(shown, c.folder);
    }
}

// Each button gets its own dialog. The check on ".." compares with the folder's path and not with
// the button, so it also holds when the home folder is itself "/".
TEST_F(FileDialogTest, HomeAndRootButtonsGoThere)
{
    struct Case {
        int button;
        std::string folder;
    } cases[] = {{IDC_ROOT, "/"}, {IDC_HOME, comdlg::HomeFolder()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        std::string shown;
        Strings folders;
        step([&] {
            dlg_ = GetActiveWindow();
            clickItem(dlg_, c.button);
        });
        step([&] {
            shown = TextOf(item(IDC_FOLDER_PATH));
            folders = ListItems(item(IDC_FOLDER_LIST));
            screen().pressKey(VK_ESCAPE);
        });
        EXPECT_FALSE(GetOpenFileName(&ofn_));
        EXPECT_EQ(shown, c.folder);
        // The root has no way up.
        EXPECT_EQ(!folders.empty() && folders.front() == "..", c.folder != "/");
    }
}

TEST_F(FileDialogTest, AnotherTypeListsItsFilesAndIsReturnedAsTheFilterIndex)
{
    // The second type has two patterns separated by a semicolon, so it lists the gif files as well
    // as c.txt.
    const char filter[] = "Gif Files (*.gif)\0*.gif\0Text and Gif (*.txt;*.gif)\0*.txt;*.gif\0\0";
    ofn_.lpstrFilter = filter;
    Strings files;
    step([&] {
        dlg_ = GetActiveWindow();
        mnemonic('T');  // Files of type
        screen().pressKey(VK_DOWN);
    });
    step([&] {
        EXPECT_EQ(ComboSelection(item(IDC_FILE_TYPES)), "Text and Gif (*.txt;*.gif)");
        // Taken before the double-click, since the list is gone once the call returns.
        files = ListItems(item(IDC_FILE_LIST));
        doubleClickListItem(IDC_FILE_LIST, "c.txt");
    });
    ASSERT_TRUE(GetOpenFileName(&ofn_));
    EXPECT_EQ(files, (Strings{"a.gif", "B.GIF", "c.txt"}));
    EXPECT_EQ(std::string(file_), root_ + "/c.txt");
    // The index counts from 1, so the second pair is 2.
    EXPECT_EQ(ofn_.nFilterIndex, 2u);
}

TEST_F(FileDialogTest, AMissingInitialFolderStartsInTheWorkingFolder)
{
    const std::string missing = root_ + "/does/not/exist";
    ofn_.lpstrInitialDir = missing.c_str();
    std::string shown;
    step([&] {
        dlg_ = GetActiveWindow();
        shown = TextOf(item(IDC_FOLDER_PATH));
        screen().pressKey(VK_ESCAPE);
    });
    EXPECT_FALSE(GetOpenFileName(&ofn_));
    EXPECT_EQ(shown, comdlg::WorkingFolder());
}

// Three steps follow the nesting of the loops: the first provokes the error, the second runs while
// the message box is active and closes it, and the third finds the dialog active again, still in
// its old folder.
TEST_F(FileDialogTest, AFolderThatCannotBeReadSaysSoAndTheDialogStays)
{
    std::string said;
    step([&] {
        dlg_ = GetActiveWindow();
        fs::remove_all(root_ + "/sub");  // gone between the listing and the double-click
        doubleClickListItem(IDC_FOLDER_LIST, "[sub]");
    });
    step([&] {
        HWND box = GetActiveWindow();
        // If no box came up, stop here instead of reading its text from the dialog.
        ASSERT_NE(box, dlg_);
        said = TextOf(GetDlgItem(box, user::kMessageTextId));
        screen().pressKey(VK_RETURN);
    });
    step([&] {
        EXPECT_EQ(GetActiveWindow(), dlg_);
        EXPECT_EQ(TextOf(item(IDC_FOLDER_PATH)), root_);
        screen().pressKey(VK_ESCAPE);
    });
    EXPECT_FALSE(GetOpenFileName(&ofn_));
    EXPECT_NE(said.find("cannot be read"), std::string::npos) << said;
    EXPECT_NE(said.find(root_ + "/sub"), std::string::npos) << said;
}

// The item is looked up by its escaped text, but the path returned must hold the raw bytes, so the
// dialog may not build the path from what it displays. For example, byte FF is shown as the four
// characters \xFF and comes back as one byte.
TEST_F(FileDialogTest, NamesThatCannotBeShownAreEscapedAndReturnedUnchanged)
{
    const struct Case {
        std::string raw;
        std::string shown;
    } cases[] = {
        {"odd\xFF\x01.gif", "odd\\xFF\\x01.gif"},            // a stray byte and a control character
        {"two\nlines.gif", "two\\x0Alines.gif"},             // a new line
        {"cut\xC3.gif", "cut\\xC3.gif"},                     // a sequence cut short
        {"\xE2\x9C\x93 tick.gif", "\xE2\x9C\x93 tick.gif"},  // valid UTF-8 stays as it is
    };
    // The files pile up from case to case, and file_ still holds the previous path when the next
    // dialog opens.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        std::ofstream(root_ + "/" + c.raw) << "x";
        step([&] {
            dlg_ = GetActiveWindow();
            doubleClickListItem(IDC_FILE_LIST, c.shown);
        });
        ASSERT_TRUE(GetOpenFileName(&ofn_));
        EXPECT_EQ(std::string(file_), root_ + "/" + c.raw);
    }
}

// A starting folder that cannot be listed is passed over quietly: the dialog
// opens in the working folder, with no message in the way.
TEST_F(FileDialogTest, AStartingFolderThatCannotBeListedGivesTheWorkingFolder)
{
    const std::string locked = root_ + "/locked";
    fs::create_directory(locked);
    chmod(locked.c_str(), 0);
    // Mode 0 does not keep root out, so the expected folder depends on what this process can
    // really read.
    const bool lockedReadable = access(locked.c_str(), R_OK | X_OK) == 0;  // for root it is
    const struct Case {
        std::string initial;
        std::string opensIn;
    } cases[] = {
        {root_ + "/c.txt", comdlg::WorkingFolder()},        // a file, not a folder
        {root_ + "/c.txt/below", comdlg::WorkingFolder()},  // a path through a file
        {locked, lockedReadable ? locked : comdlg::WorkingFolder()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initial);
        ofn_.lpstrInitialDir = c.initial.c_str();
        std::string shown;
        bool theDialogIsActive = false;
        step([&] {
            dlg_ = GetActiveWindow();
            // A message box has no folder path control, so finding one proves that the dialog
            // itself is in front.
            theDialogIsActive = GetDlgItem(dlg_, IDC_FOLDER_PATH) != nullptr;
            shown = TextOf(item(IDC_FOLDER_PATH));
            screen().pressKey(VK_ESCAPE);
        });
        EXPECT_FALSE(GetOpenFileName(&ofn_));
        EXPECT_TRUE(theDialogIsActive);
        EXPECT_EQ(shown, c.opensIn);
    }
    // Gives back the rights so that TearDown can open and remove the folder.
    chmod(locked.c_str(), 0700);
}

TEST_F(FileDialogTest, AFolderOfTenThousandFilesListsThemAllInOrder)
{
    const std::string many = root_ + "/many";
    fs::create_directory(many);
    char name[32];
    for (int i = 0; i < 10000; ++i) {
        // Zero padding makes text order equal number order; without it f10 would sort before f9.
        std::snprintf(name, sizeof name, "/f%05d.gif", i);
        std::ofstream(many + name).close();
    }
    std::ofstream(many + "/other.txt").close();
    ofn_.lpstrInitialDir = many.c_str();
    Strings files;
    step([&] {
        dlg_ = GetActiveWindow();
        files = ListItems(item(IDC_FILE_LIST));
        // The name is set directly because the last of 10000 items is far outside the visible part
        // of the list.
        SetDlgItemText(dlg_, IDC_FILE_NAME, "f09999.gif");
        screen().pressKey(VK_RETURN);
    });
    ASSERT_TRUE(GetOpenFileName(&ofn_));
    ASSERT_EQ(files.size(), 10000u);
    EXPECT_EQ(files.front(), "f00000.gif");
    EXPECT_EQ(files.back(), "f09999.gif");
    EXPECT_TRUE(std::is_sorted(files.begin(), files.end()));
    EXPECT_EQ(std::string(file_), many + "/f09999.gif");
}

TEST_F(FileDialogTest, APathLongerThanTheBufferGivesItsSize)
{
    // Only the stated size shrinks; file_ itself keeps its 512 bytes.
    ofn_.nMaxFile = 8;
    step([&] {
        dlg_ = GetActiveWindow();
        doubleClickListItem(IDC_FILE_LIST, "a.gif");
    });
    EXPECT_FALSE(GetOpenFileName(&ofn_));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    WORD needed = 0;
    // On this error the buffer's first two bytes hold the size needed, not text. A 28-character
    // folder gives 28 + 6 + 1 = 35, the NUL included. Copying avoids reading a WORD through a char
    // pointer.
    std::memcpy(&needed, file_, sizeof needed);
    EXPECT_EQ(needed, root_.size() + std::strlen("/a.gif") + 1);
}

TEST_F(FileDialogTest, TheOwnerIsDisabledWhileOpenAndActiveAfter)
{
    expectOwnerHeldWhileOpen(
        *owner_, [&] { return GetOpenFileName(&ofn_); }, [&](HWND dlg) { clickItem(dlg, IDCANCEL); });
}

// No steps are queued, so both calls must fail before a dialog opens; nothing here would close
// one.
TEST_F(FileDialogTest, MisuseGetsADefinedAnswer)
{
    EXPECT_FALSE(GetOpenFileName(nullptr));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
    ofn_.lpstrFile = nullptr;
    EXPECT_FALSE(GetOpenFileName(&ofn_));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
}

}  // namespace
}  // namespace comdlg_test
