// A folder of its own for the file picker to start in, made for one run and
// removed after it: picture files, a name with a line break and one that is
// not UTF-8, folders to go into. HOME names a folder in it that is not
// there, so that the picker's home button says so in a message box, which no
// file permission could bring about for root.
#pragma once

#include <filesystem>

namespace uifuzz {

class PickerFolder {
public:
    PickerFolder();   // and works in it
    ~PickerFolder();  // back where it was, the folder removed
    PickerFolder(const PickerFolder&) = delete;
    PickerFolder& operator=(const PickerFolder&) = delete;

private:
    std::filesystem::path root_;
    std::filesystem::path was_;
};

}  // namespace uifuzz
