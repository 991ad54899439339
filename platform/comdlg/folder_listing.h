// What the open-file dialog shows of a folder: its sub-folders and the files
// that match the current patterns, without hidden (dot) entries, sorted.
// Names are the exact bytes of the file system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace comdlg {

struct FolderListing {
    bool readable = false;
    std::string error;                 // why it could not be read, for the user
    std::vector<std::string> folders;  // sorted
    std::vector<std::string> files;    // sorted, matching the patterns
};

FolderListing ListFolder(const std::string& folder, const std::vector<std::string>& patterns);

// Sorts by name without regard to case, then by the exact bytes.
void SortNames(std::vector<std::string>& names);

// A name fit to show: bytes that are not valid UTF-8 and control characters
// become "\xNN" escapes; everything else stays as it is.
std::string DisplayName(std::string_view name);

}  // namespace comdlg
