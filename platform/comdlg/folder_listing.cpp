/*
 * Reads one folder into sorted lists of sub-folders and matching files, and makes names fit for
 * display. ListFolder keeps the raw names, since they are needed to open the entries; DisplayName
 * produces a separate text with escapes. A failure to open or to read on leaves readable false and
 * both lists empty.
 */
#include "platform/comdlg/folder_listing.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/comdlg/file_filter.h"
#include "platform/text/ascii_case.h"
#include "platform/text/utf8.h"

namespace comdlg {

namespace fs = std::filesystem;

namespace {

void AppendEscapes(std::string& out, std::string_view bytes)
{
    for (const char c : bytes) {
        char buf[8];
        // The cast stops a negative char from being sign-extended, which would print more than two
        // digits.
        std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(c));
        out += buf;
    }
}

}  // namespace

void SortNames(std::vector<std::string>& names)
{
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int folded = text::CompareNoCase(a, b);
        // The byte comparison settles names that differ only in case, so "A" and "a" keep a fixed
        // order between listings.
        return folded != 0 ? folded < 0 : a < b;
    });
}

std::string DisplayName(std::string_view name)
{
    std::string out;
    for (std::size_t pos = 0; pos < name.size();) {
        const std::size_t start = pos;
        // This has to be asked before NextCodePoint moves pos on; start to pos is then the slice
        // to copy or escape.
        const bool wellFormed = text::SequenceLength(name, pos) > 0;
        const char32_t cp = text::NextCodePoint(name, pos);
        // C1 control characters (U+0080..U+009F) are as unfit to show as C0 ones.
        const bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
        if (wellFormed && !control) out.append(name.substr(start, pos - start));
        else AppendEscapes(out, name.substr(start, pos - start));
    }
    return out;
}

FolderListing ListFolder(const std::string& folder, const std::vector<std::string>& patterns)
{
    FolderListing out;
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec);
    if (ec) {
        out.error = ec.message();
        return out;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        // A separate error code keeps one entry of unknown type from ending the listing; such an
        // entry is treated as a file.
        std::error_code typeError;
        if (it->is_directory(typeError))  // follows links: a link to a folder is a folder to go into
            out.folders.push_back(name);
        else if (MatchesAny(name, patterns)) out.files.push_back(name);
    }
    if (ec) {
        // A partial listing would look complete, so what was gathered is dropped.
        out.error = ec.message();
        out.folders.clear();
        out.files.clear();
        return out;
    }
    SortNames(out.folders);
    SortNames(out.files);
    out.readable = true;
    return out;
}

}  // namespace comdlg
