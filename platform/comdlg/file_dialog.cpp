/*
 * Runs the open-file dialog over the caller's OPENFILENAME, which it reads in init and writes back
 * in choose. Moves between folders go through goTo, which lists the folder with the current
 * patterns_ and, on success, refills both list boxes. List items carry indexes into listing_, so
 * listing_ and the boxes must change together. OK and a double click on a file end in choose,
 * which stores the path and closes the dialog.
 */
#include "platform/comdlg/file_dialog.h"

#include <cstring>

#include "platform/comdlg/comdlg_ids.h"
#include "platform/comdlg/file_path.h"
#include "platform/comdlg/modal_dialog.h"

namespace comdlg {

namespace {

// The folder list's first item, when there is a folder above.
inline constexpr const char* kUpItem = "..";
// Marks the ".." item; real folders carry indexes from 0 up, so -1 cannot collide with one.
inline constexpr LPARAM kUpData = -1;

bool HasWildcards(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

}  // namespace

FileDialog::FileDialog(OPENFILENAME& ofn) : ofn_(ofn), filters_(ParseFilterText(ofn.lpstrFilter)) {}

void FileDialog::init()
{
    SetWindowText(dlg_, ofn_.lpstrTitle && *ofn_.lpstrTitle ? ofn_.lpstrTitle : "Open");
    // Guarantees at least one filter, so that indexing filters_ below is valid even when the
    // caller gave none.
    if (filters_.empty()) filters_.push_back({"All Files (*.*)", {"*"}});
    for (const FileFilter& f : filters_)
        SendDlgItemMessage(dlg_, IDC_FILE_TYPES, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.name.c_str()));
    // nFilterIndex counts from 1: a value of 3 with three filters selects index 2, while 0 or 4
    // falls back to the first.
    size_t type = ofn_.nFilterIndex >= 1 && ofn_.nFilterIndex <= filters_.size() ? ofn_.nFilterIndex - 1 : 0;
    SendDlgItemMessage(dlg_, IDC_FILE_TYPES, CB_SETCURSEL, type, 0);
    // Must be set before the first goTo, which lists files by these patterns.
    patterns_ = filters_[type].patterns;

    if (ofn_.Flags & OFN_HIDEREADONLY) ShowWindow(GetDlgItem(dlg_, IDC_READ_ONLY), SW_HIDE);
    // The box is set even when hidden, because choose reads it back; a hidden box thus carries the
    // caller's OFN_READONLY through.
    CheckDlgButton(dlg_, IDC_READ_ONLY, (ofn_.Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
    // The length is bounded by nMaxFile, so a buffer without a terminator is not read past its
    // end.
    if (ofn_.lpstrFile && ofn_.nMaxFile > 0)
        SetDlgItemText(dlg_, IDC_FILE_NAME,
                       std::string(ofn_.lpstrFile, strnlen(ofn_.lpstrFile, ofn_.nMaxFile)).c_str());

    // An initial folder that is not there gives way to the working folder.
    const std::string working = WorkingFolder();
    const std::string initial =
        ofn_.lpstrInitialDir && *ofn_.lpstrInitialDir ? ResolvePath(working, ofn_.lpstrInitialDir) : working;
    // Each fallback is tried silently, in the order initial, working, home, root; the first
    // readable one wins.
    if (!goTo(initial, false) && !goTo(working, false) && !goTo(HomeFolder(), false)) goTo("/", false);
    SetFocus(GetDlgItem(dlg_, IDC_FILE_NAME));
}

void FileDialog::command(int id, int code)
{
    switch (id) {
    case IDOK: ok(); return;
    case IDC_HOME:
        if (code == BN_CLICKED) goTo(HomeFolder(), true);
        return;
    case IDC_ROOT:
        if (code == BN_CLICKED) goTo("/", true);
        return;
    case IDC_FILE_TYPES:
        if (code == CBN_SELCHANGE) {
            const auto index = SendDlgItemMessage(dlg_, IDC_FILE_TYPES, CB_GETCURSEL, 0, 0);
            // CB_GETCURSEL returns a negative value when nothing is selected.
            if (index >= 0 && index < static_cast<LRESULT>(filters_.size())) {
                patterns_ = filters_[static_cast<size_t>(index)].patterns;
                // Lists the same folder again, now with the new patterns.
                goTo(folder_, true);
            }
        }
        return;
    case IDC_FILE_LIST:
        // A double click relies on selectedFile_, which an earlier selection change filled in;
        // with nothing selected it is ignored.
        if (code == LBN_SELCHANGE) fileSelected();
        else if (code == LBN_DBLCLK && !selectedFile_.empty()) choose(JoinPath(folder_, selectedFile_));
        return;
    case IDC_FOLDER_LIST:
        if (code == LBN_DBLCLK) enterFolderItem(SendDlgItemMessage(dlg_, IDC_FOLDER_LIST, LB_GETCURSEL, 0, 0));
        return;
    }
}

bool FileDialog::goTo(const std::string& folder, bool complain)
{
    // The listing goes into a local first, so a folder that cannot be read leaves folder_,
    // listing_ and the boxes as they were.
    FolderListing listing = ListFolder(folder, patterns_);
    if (!listing.readable) {
        if (complain) {
            const std::string text = DisplayName(folder) + "\n\nThis folder cannot be read: " + listing.error + ".";
            MessageBox(dlg_, text.c_str(), ofn_.lpstrTitle && *ofn_.lpstrTitle ? ofn_.lpstrTitle : "Open",
                       MB_OK | MB_ICONWARNING);
        }
        return false;
    }
    folder_ = folder;
    listing_ = std::move(listing);
    showListing();
    return true;
}

void FileDialog::showListing()
{
    SetDlgItemText(dlg_, IDC_FOLDER_PATH, DisplayName(folder_).c_str());
    HWND files = GetDlgItem(dlg_, IDC_FILE_LIST);
    HWND folders = GetDlgItem(dlg_, IDC_FOLDER_LIST);
    SendMessage(files, LB_RESETCONTENT, 0, 0);
    SendMessage(folders, LB_RESETCONTENT, 0, 0);
    // Each item keeps the index of its exact name: what is shown may be escaped.
    for (size_t i = 0; i < listing_.files.size(); ++i) {
        const auto at =
            SendMessage(files, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(DisplayName(listing_.files[i]).c_str()));
        // The item is addressed by the position LB_ADDSTRING returned, since a sorted list box
        // need not place it at i.
        SendMessage(files, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
    }
    // The root has no parent, so it gets no ".." item.
    if (folder_ != "/") {
        const auto at = SendMessage(folders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kUpItem));
        SendMessage(folders, LB_SETITEMDATA, static_cast<WPARAM>(at), kUpData);
    }
    for (size_t i = 0; i < listing_.folders.size(); ++i) {
        const std::string shown = "[" + DisplayName(listing_.folders[i]) + "]";
        const auto at = SendMessage(folders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
        SendMessage(folders, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
    }
    // The old selection belongs to the previous listing and must not be opened by a later double
    // click.
    selectedFile_.clear();
}

void FileDialog::fileSelected()
{
    HWND files = GetDlgItem(dlg_, IDC_FILE_LIST);
    const auto index = SendMessage(files, LB_GETCURSEL, 0, 0);
    if (index < 0) return;
    const auto data = SendMessage(files, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
    // Item data is checked before it indexes listing_; LB_GETITEMDATA reports failure as a
    // negative value.
    if (data < 0 || data >= static_cast<LRESULT>(listing_.files.size())) return;
    selectedFile_ = listing_.files[static_cast<size_t>(data)];
    SetDlgItemText(dlg_, IDC_FILE_NAME, DisplayName(selectedFile_).c_str());
}

void FileDialog::enterFolderItem(LRESULT index)
{
    // LB_GETCURSEL gives a negative index when no item is selected, and then nothing happens.
    if (index < 0) return;
    const auto data = SendDlgItemMessage(dlg_, IDC_FOLDER_LIST, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
    if (data == kUpData) goTo(ParentFolder(folder_), true);
    else if (data >= 0 && data < static_cast<LRESULT>(listing_.folders.size()))
        goTo(JoinPath(folder_, listing_.folders[static_cast<size_t>(data)]), true);
}

// Decides in a fixed order what OK means: enter the focused folder item, enter a named folder,
// apply a typed pattern, or open the path. Only the last one closes the dialog.
void FileDialog::ok()
{
    // Enter in the folder list goes into the folder; in the file list it takes the file.
    HWND focus = GetFocus();
    if (focus == GetDlgItem(dlg_, IDC_FOLDER_LIST)) {
        enterFolderItem(SendMessage(focus, LB_GETCURSEL, 0, 0));
        return;
    }
    const std::string typed = ItemText(dlg_, IDC_FILE_NAME);
    if (typed.empty()) return;
    // The selected file's exact bytes stand behind the escaped text shown for it.
    const std::string name = !selectedFile_.empty() && typed == DisplayName(selectedFile_) ? selectedFile_ : typed;
    // A relative name is resolved against the folder on show, not the process's working folder.
    const std::string path = ResolvePath(folder_, name);
    if (IsFolder(path)) {
        // The name field is cleared only after the move succeeds; on failure the typed text stays
        // for correction.
        if (goTo(path, true)) SetDlgItemText(dlg_, IDC_FILE_NAME, "");
        return;
    }
    // Only a bare pattern filters the current folder: "*.txt;*.h" becomes two patterns, while text
    // containing a slash goes on to choose.
    if (HasWildcards(name) && name.find('/') == std::string::npos) {
        // A typed pattern lists the files that match it.
        patterns_ = SplitPatterns(name);
        goTo(folder_, true);
        return;
    }
    choose(path);
}

void FileDialog::choose(const std::string& path)
{
    // A nonzero result is kept in error_ and ends the dialog as IDCANCEL, leaving Flags and
    // nFilterIndex untouched.
    error_ = StorePath(ofn_, path);
    if (error_ == 0) {
        ofn_.Flags =
            (ofn_.Flags & ~OFN_READONLY) | (IsDlgButtonChecked(dlg_, IDC_READ_ONLY) == BST_CHECKED ? OFN_READONLY : 0);
        const auto type = SendDlgItemMessage(dlg_, IDC_FILE_TYPES, CB_GETCURSEL, 0, 0);
        // Back to counting from 1, the inverse of the conversion in init; no selection is reported
        // as 1.
        ofn_.nFilterIndex = type >= 0 ? static_cast<DWORD>(type + 1) : 1;
    }
    EndDialog(dlg_, error_ == 0 ? IDOK : IDCANCEL);
}

}  // namespace comdlg

BOOL GetOpenFileName(LPOPENFILENAME ofn)
{
    if (!comdlg::AcceptStruct(ofn)) return FALSE;
    // Without a buffer there is nowhere to return the path, so the call fails before a dialog is
    // created.
    if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
        comdlg::SetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    comdlg::FileDialog dialog(*ofn);
    return comdlg::RunModal(IDD_OPEN_FILE_DIALOG, ofn->hwndOwner, dialog);
}
