// The open-file dialog: the file-name field, the files of the current folder
// that match the chosen type, the folders to go into and up from, the types,
// the read-only check box, and buttons to the home folder and the root.
#pragma once

#include <string>
#include <vector>

#include "platform/comdlg/file_filter.h"
#include "platform/comdlg/folder_listing.h"
#include "platform/comdlg/modal_dialog.h"
#include "platform/wintypes.h"

namespace comdlg {

class FileDialog : public CommonDialog {
public:
    explicit FileDialog(OPENFILENAME& ofn);

private:
    void init() override;
    void command(int id, int code) override;
    // Shows `folder`; a folder that cannot be read is said so (when `complain`)
    // and the dialog stays where it was. True when it went there.
    bool goTo(const std::string& folder, bool complain);
    void showListing();
    void ok();
    void enterFolderItem(LRESULT index);
    void fileSelected();
    void choose(const std::string& path);

    OPENFILENAME& ofn_;
    std::vector<FileFilter> filters_;
    std::vector<std::string> patterns_;  // of the chosen type, or typed with wildcards
    std::string folder_;
    FolderListing listing_;
    std::string selectedFile_;  // exact bytes of the file selected in the list
};

}  // namespace comdlg
