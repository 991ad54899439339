/*
 * Builds a small tree under the system's temporary folder and makes it the working folder for as
 * long as the object lives, so relative paths mean something else meanwhile.
 */
#include "fuzz/ui/picker_folder.h"

#include <stdlib.h>

#include <fstream>
#include <string>

namespace uifuzz {

namespace fs = std::filesystem;

PickerFolder::PickerFolder()
{
    std::string name = (fs::temp_directory_path() / "ui_fuzz.XXXXXX").string();
    // mkdtemp fills in the X's in place; if it fails, root_ stays empty and the destructor does
    // nothing.
    if (!mkdtemp(name.data())) return;
    root_ = name;
    for (const char* file : {"picture.gif", "Second Picture.GIF", "notes.txt", "line\nbreak.gif", "bad-\xFF\xFE.gif",
                             "sub/inner.gif", "empty/"}) {
        const fs::path p = root_ / file;
        fs::create_directories(p.parent_path());
        // A trailing slash leaves an empty file name, so for "empty/" only the folder is made.
        if (p.filename() != "") std::ofstream(p) << "GIF89a";
    }
    was_ = fs::current_path();
    fs::current_path(root_);
    setenv("HOME", (root_ / "home-gone").c_str(), 1);
}

PickerFolder::~PickerFolder()
{
    std::error_code ignored;
    if (root_.empty()) return;
    fs::current_path(was_, ignored);
    fs::remove_all(root_, ignored);
}

}  // namespace uifuzz
