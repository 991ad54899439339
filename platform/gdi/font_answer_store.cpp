#include "platform/gdi/font_answer_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/gdi/regular_file.h"

namespace gdi {
namespace {

// One line of fields parted by tabs: no field may hold a tab or a line break.
// After the header, a section a key: its "key" line, then its answers' lines.
constexpr const char* kHeader = "morrowquill font answers 2\n";
constexpr const char* kKeyLine = "key\t";
// Programs of other names (another key each) sharing the folder keep theirs
// beside ours, the most recently saved last; past this many the oldest goes.
constexpr std::size_t kMostKeys = 8;
// A few kilobytes in practice: anything near this is not ours.
constexpr long long kMaxSize = 1 << 20;

// Fields are written without escaping, so a tab or line break inside one would shift the fields
// after it or split the line.
bool Storable(const std::string& field) { return field.find_first_of("\t\n") == std::string::npos; }

// Gives one field more than there are tabs, empty ones included. Even an empty line yields one
// empty field, so f[0] in load() exists for each line.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
        fields.push_back(line.substr(from, tab - from));
    fields.push_back(line.substr(from));
    return fields;
}

template <class Number> bool Parse(const std::string& text, Number& out)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseFlag(const std::string& text, bool& out)
{
    if (text != "0" && text != "1") return false;
    out = text == "1";
    return true;
}

// A stamp is written as its path's four fields after the path: exists, modified, size, inode.
std::string StampFields(const PathStamp& s)
{
    return std::string(s.exists ? "1" : "0") + '\t' + std::to_string(s.modifiedNs) + '\t' + std::to_string(s.size) +
        '\t' + std::to_string(s.inode);
}

// The stamp of `path` in the four fields from `at`, if it is still the path's stamp now.
bool StillStamped(const std::string& path, const std::vector<std::string>& f, std::size_t at, PathStamp& s)
{
    s.path = path;
    return at + 4 <= f.size() && ParseFlag(f[at], s.exists) && Parse(f[at + 1], s.modifiedNs) &&
        Parse(f[at + 2], s.size) && Parse(f[at + 3], s.inode) && StampOf(path) == s;
}

struct Section {
    std::string key;
    std::string lines;  // whole lines, its key line first
};

// The file's sections, in order; none when it is not a store of ours.
std::vector<Section> Sections(const std::string& text)
{
    const std::string header = kHeader, keyLine = kKeyLine;
    std::vector<Section> sections;
    if (text.compare(0, header.size(), header) != 0) return sections;
    for (std::size_t at = header.size(), end; at < text.size(); at = end + 1) {
        end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        if (line.compare(0, keyLine.size(), keyLine) == 0) sections.push_back(Section{line.substr(keyLine.size()), ""});
        else if (sections.empty()) return {};
        sections.back().lines += text.substr(at, end + 1 - at);
    }
    return sections;
}

}  // namespace

PathStamp StampOf(const std::string& path)
{
    PathStamp s;
    s.path = path;
    struct stat st {};
    if (path.empty() || stat(path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.modifiedNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    s.size = static_cast<long long>(st.st_size);
    s.inode = static_cast<unsigned long long>(st.st_ino);
    return s;
}

FontAnswerStore::FontAnswerStore(std::string path, std::string key) : path_(std::move(path)), key_(std::move(key))
{
    std::replace_if(
        key_.begin(), key_.end(), [](char c) { return c == '\t' || c == '\n'; }, ' ');
}

bool FontAnswerStore::load()
{
    sources_.clear();
    faces_.clear();
    files_.clear();
    unsaved_ = false;
    if (path_.empty()) return false;
    // Never a link: we write it only by renaming a file of our own over it.
    const std::optional<std::string> read = RegularFile(path_, kMaxSize, RegularFile::Links::Refuse).read();
    if (!read) return false;
    const std::vector<Section> sections = Sections(*read);
    const auto own = std::find_if(sections.begin(), sections.end(), [&](const Section& s) { return s.key == key_; });
    if (own == sections.end() || own->lines.back() != '\n') return false;
    const std::string& text = own->lines;
    std::vector<PathStamp> sources;
    std::vector<FaceAnswer> faces;
    std::vector<FileAnswer> files;
    for (std::size_t at = text.find('\n') + 1, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        const std::vector<std::string> f = Fields(text.substr(at, end - at));
        if (f[0] == "source" && f.size() == 6) {
            PathStamp s;
            if (!StillStamped(f[1], f, 2, s)) return false;
            sources.push_back(std::move(s));
        } else if (f[0] == "face" && f.size() == 3) {
            faces.push_back(FaceAnswer{f[1], f[2]});
        } else if (f[0] == "file" && f.size() == 13) {
            FileAnswer a;
            a.family = f[1];
            a.file.path = f[4];
            a.file.family = f[6];
            if (!Parse(f[2], a.weight) || !ParseFlag(f[3], a.italic) || !Parse(f[5], a.file.index) ||
                !ParseFlag(f[7], a.file.bold) || !ParseFlag(f[8], a.file.italic) ||
                !StillStamped(a.file.path, f, 9, a.stamp))
                return false;
            files.push_back(std::move(a));
        } else {
            return false;
        }
    }
    if (sources.empty()) return false;
    sources_ = std::move(sources);
    faces_ = std::move(faces);
    files_ = std::move(files);
    return !faces_.empty() || !files_.empty();
}

std::optional<std::string> FontAnswerStore::face(const std::string& requested) const
{
    // The match is exact, letter case included. No value means that fontconfig has to be asked.
    for (const FaceAnswer& a : faces_)
        if (a.requested == requested) return a.family;
    return std::nullopt;
}

std::optional<FaceFile> FontAnswerStore::file(const std::string& family, LONG weight, bool italic) const
{
    for (const FileAnswer& a : files_)
        if (a.family == family && a.weight == weight && a.italic == italic) return a.file;
    return std::nullopt;
}

void FontAnswerStore::setSources(std::vector<PathStamp> sources)
{
    if (!sources_.empty() && sources != sources_) {
        faces_.clear();
        files_.clear();
    }
    sources_ = std::move(sources);
}

void FontAnswerStore::addFace(const std::string& requested, const std::string& family)
{
    if (!Storable(requested) || !Storable(family) || face(requested)) return;
    faces_.push_back(FaceAnswer{requested, family});
    unsaved_ = true;
}

void FontAnswerStore::addFile(const std::string& family, LONG weight, bool italic, const FaceFile& found)
{
    if (!Storable(family) || !Storable(found.path) || !Storable(found.family)) return;
    FileAnswer answer{family, weight, italic, found, StampOf(found.path)};
    const auto same = std::find_if(files_.begin(), files_.end(), [&](const FileAnswer& a) {
        return a.family == family && a.weight == weight && a.italic == italic;
    });
    if (same == files_.end()) files_.push_back(std::move(answer));
    else *same = std::move(answer);
    unsaved_ = true;
}

void FontAnswerStore::save()
{
    unsaved_ = false;
    const bool sourcesStorable =
        std::all_of(sources_.begin(), sources_.end(), [](const PathStamp& s) { return Storable(s.path); });
    if (path_.empty() || sources_.empty() || !sourcesStorable) return;
    // The other keys' sections as the file holds them now, not as they were at load().
    std::vector<Section> others;
    if (const std::optional<std::string> now = RegularFile(path_, kMaxSize, RegularFile::Links::Refuse).read())
        others = Sections(*now);
    std::erase_if(others, [&](const Section& s) { return s.key == key_ || s.lines.back() != '\n'; });
    if (others.size() >= kMostKeys) others.erase(others.begin(), others.end() - (kMostKeys - 1));
    std::string text = kHeader;
    for (const Section& s : others) text += s.lines;
    text += kKeyLine + key_ + '\n';
    for (const PathStamp& s : sources_) text += "source\t" + s.path + '\t' + StampFields(s) + '\n';
    for (const FaceAnswer& a : faces_) text += "face\t" + a.requested + '\t' + a.family + '\n';
    for (const FileAnswer& a : files_)
        text += "file\t" + a.family + '\t' + std::to_string(a.weight) + '\t' + (a.italic ? "1" : "0") + '\t' +
            a.file.path + '\t' + std::to_string(a.file.index) + '\t' + a.file.family + '\t' +
            (a.file.bold ? "1" : "0") + '\t' + (a.file.italic ? "1" : "0") + '\t' + StampFields(a.stamp) + '\n';
    WriteWholeFile(path_, text);
}

}  // namespace gdi
