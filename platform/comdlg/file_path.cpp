/*
 * Turns what the user types into an absolute, normalised path and writes a chosen path into the
 * caller's OPENFILENAME. ResolvePath picks a base folder from HomeFolder, the given current folder
 * or WorkingFolder, then joins and normalises as text, so nothing has to exist on disk. StorePath
 * takes its offsets from OffsetsOf and uses the file offset again to cut out the title.
 */
#include "platform/comdlg/file_path.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/comdlg/comdlg_api.h"

namespace comdlg {

namespace fs = std::filesystem;

namespace {

// The size check keeps the root "/" whole, and an empty string also comes back as "/".
std::string WithoutTrailingSlash(std::string p)
{
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p.empty() ? "/" : p;
}

}  // namespace

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    // An unset, empty or relative HOME falls back to the root, so callers get an absolute path.
    return home && *home == '/' ? WithoutTrailingSlash(home) : "/";
}

std::string WorkingFolder()
{
    std::error_code ec;
    const auto p = fs::current_path(ec);
    return ec ? "/" : WithoutTrailingSlash(p.string());
}

bool IsFolder(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(fs::path(path), ec);
}

std::string ResolvePath(const std::string& current, const std::string& typed)
{
    std::string base;
    std::string rest = typed;
    if (typed == "~" || typed.starts_with("~/")) {
        base = HomeFolder();
        rest = typed.substr(1);
    } else if (!typed.starts_with("/")) {
        base = current.empty() ? WorkingFolder() : current;
    }
    // relative_path drops the slash left over from "~/x"; joining an absolute path would replace
    // the base instead of extending it. With current "/a/b" and typed "../c" the join is
    // "/a/b/../c", which normalises to "/a/c".
    const fs::path joined = base.empty() ? fs::path(rest) : fs::path(base) / fs::path(rest).relative_path();
    std::string normal = joined.lexically_normal().string();
    // lexically_normal keeps ".." above the root; above the root is the root.
    while (normal.starts_with("/../") || normal == "/..") normal.erase(0, 3);
    return WithoutTrailingSlash(normal);
}

std::string ParentFolder(const std::string& folder)
{
    const std::string f = WithoutTrailingSlash(folder);
    const auto slash = f.rfind('/');
    // "/a/b/" is trimmed to "/a/b" and gives "/a"; for "/a" the only slash is at 0, so the parent
    // is the root.
    if (slash == std::string::npos || slash == 0) return "/";
    return f.substr(0, slash);
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

PathOffsets OffsetsOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = path.rfind('.');
    PathOffsets out;
    out.fileOffset = static_cast<WORD>(nameStart);
    // A dot before the name belongs to a folder: "/a.b/c" has its dot at 2 and its name at 5, so
    // the extension offset is 6, the end of the path.
    if (dot == std::string::npos || dot < nameStart) out.extensionOffset = static_cast<WORD>(path.size());
    else if (dot + 1 == path.size()) out.extensionOffset = 0;
    else out.extensionOffset = static_cast<WORD>(dot + 1);
    return out;
}

DWORD StorePath(OPENFILENAME& ofn, const std::string& path)
{
    if (!ofn.lpstrFile || ofn.nMaxFile == 0) return CDERR_INITIALIZATION;
    const size_t needed = path.size() + 1;
    if (needed > ofn.nMaxFile) {
        // The needed size goes in the first two bytes, as on the original platform.
        if (ofn.nMaxFile >= 2) {
            const WORD size = static_cast<WORD>(std::min<size_t>(needed, 0xFFFF));
            std::memcpy(ofn.lpstrFile, &size, sizeof size);
        }
        return FNERR_BUFFERTOOSMALL;
    }
    std::memcpy(ofn.lpstrFile, path.c_str(), needed);
    const PathOffsets offsets = OffsetsOf(path);
    ofn.nFileOffset = offsets.fileOffset;
    ofn.nFileExtension = offsets.extensionOffset;
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
        const std::string title = path.substr(offsets.fileOffset);
        // One byte is kept back for the NUL; a longer title is cut without an error.
        const size_t n = std::min<size_t>(title.size(), ofn.nMaxFileTitle - 1);
        std::memcpy(ofn.lpstrFileTitle, title.data(), n);
        ofn.lpstrFileTitle[n] = '\0';
    }
    return 0;
}

}  // namespace comdlg
