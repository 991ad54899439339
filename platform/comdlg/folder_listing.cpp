#include "platform/comdlg/folder_listing.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/comdlg/file_filter.h"

namespace comdlg {

namespace fs = std::filesystem;

namespace {

std::string Folded(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Length of the valid UTF-8 sequence at the start of `s`, 0 when not valid.
size_t Utf8SequenceLength(std::string_view s)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    size_t len;
    char32_t cp;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (s.size() < len)
        return 0;
    for (size_t i = 1; i < len; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    if (overlong || surrogate || cp > 0x10FFFF)
        return 0;
    // C1 control characters (U+0080..U+009F) are as unfit to show as C0 ones.
    if (cp >= 0x80 && cp <= 0x9F)
        return 0;
    return len;
}

void AppendEscapes(std::string& out, std::string_view bytes)
{
    for (const char c : bytes) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(c));
        out += buf;
    }
}

}  // namespace

void SortNames(std::vector<std::string>& names)
{
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string fa = Folded(a), fb = Folded(b);
        return fa != fb ? fa < fb : a < b;
    });
}

std::string DisplayName(std::string_view name)
{
    std::string out;
    while (!name.empty()) {
        const unsigned char c = static_cast<unsigned char>(name[0]);
        const size_t len = Utf8SequenceLength(name);
        if (len == 0 || c < 0x20 || c == 0x7F) {
            AppendEscapes(out, name.substr(0, std::max<size_t>(len, 1)));
            name.remove_prefix(std::max<size_t>(len, 1));
        } else {
            out.append(name.substr(0, len));
            name.remove_prefix(len);
        }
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
        if (ec)
            break;
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        std::error_code typeError;
        if (it->is_directory(typeError))  // follows links: a link to a folder is a folder to go into
            out.folders.push_back(name);
        else if (MatchesAny(name, patterns))
            out.files.push_back(name);
    }
    if (ec) {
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
