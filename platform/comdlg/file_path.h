// Paths in the open-file dialog: where a typed text leads from the current
// folder, and how a chosen path is handed back in the caller's buffer.
#pragma once

#include <string>

#include "platform/wintypes.h"

namespace comdlg {

// `typed` taken from `current`: absolute as it is, "~" and "~/..." from the
// home folder, anything else relative; "." and ".." resolved; no trailing '/'
// except for the root.
std::string ResolvePath(const std::string& current, const std::string& typed);
std::string ParentFolder(const std::string& folder);  // the root is its own parent
std::string JoinPath(const std::string& folder, const std::string& name);
std::string HomeFolder();
std::string WorkingFolder();
bool IsFolder(const std::string& path);

// Offsets of the name and of its extension in `path`. The extension offset
// is that of the terminating NUL when the name has no dot, and 0 when the
// name ends with a dot, as on the original platform.
struct PathOffsets {
    WORD fileOffset = 0;
    WORD extensionOffset = 0;
};
PathOffsets OffsetsOf(const std::string& path);

// Copies `path` into ofn.lpstrFile and sets the offsets (and lpstrFileTitle
// when given). Returns the extended error: 0 on success, FNERR_BUFFERTOOSMALL
// with the needed size in the buffer's first two bytes when it is too small.
DWORD StorePath(OPENFILENAME& ofn, const std::string& path);

}  // namespace comdlg
