// fontconfig's answers to our font look-ups, kept in a file between runs.
// Reading fontconfig's configuration costs a program milliseconds and a
// megabyte before its first text; a run whose look-ups were all answered
// before takes the answers from here instead. They hold while everything
// they came from is unchanged: the `key` (library version, environment, our
// substitution table), the stamps of fontconfig's configuration files and
// font folders (a font added to a folder changes the folder's time, which is
// what fontconfig trusts of its own caches), and each answered font file.
//
// The file holds the answers of several keys side by side (two program
// names sharing a cache folder ask under their own keys), and is rewritten
// whole, through a new file renamed over it, when the run saves (once its
// first frame is drawn, and at its end if it learnt more): runs that write
// at once leave one of them whole, and a run that fails loses only its own
// answers. A store that cannot be read or written answers nothing and saves
// nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/font_resolver.h"

namespace gdi {

// What a file or folder is like now: a change of contents, or an entry made
// or removed in a folder, changes it; so does making or removing the path.
struct PathStamp {
    std::string path;
    bool exists = false;
    long long modifiedNs = 0;
    long long size = 0;
    unsigned long long inode = 0;
    bool operator==(const PathStamp&) const = default;
};
PathStamp StampOf(const std::string& path);

class FontAnswerStore {
public:
    // An empty path: a store that keeps nothing.
    FontAnswerStore(std::string path, std::string key);

    // Takes the stored answers if the file's key and every stamp in it match
    // the present; otherwise it holds none. True when it holds some.
    bool load();

    std::optional<std::string> face(const std::string& requested) const;
    std::optional<FaceFile> file(const std::string& family, LONG weight, bool italic) const;

    // fontconfig has read its configuration, which came from `sources`.
    // Answers loaded under other sources are dropped; those added before any
    // sources were known came from these.
    void setSources(std::vector<PathStamp> sources);

    // An answer of fontconfig's, read under the sources set. A file answer
    // takes the place of the one it asked before.
    void addFace(const std::string& requested, const std::string& family);
    void addFile(const std::string& family, LONG weight, bool italic, const FaceFile& file);

    // Whether answers were added since the store was loaded or saved.
    bool unsaved() const { return unsaved_; }
    // Writes every answer held, with the other keys' as the file holds them
    // now; nothing before the sources are known. The store counts as saved
    // from then on, as it does after markSaved (a copy of it is being saved).
    void save();
    void markSaved() { unsaved_ = false; }

private:
    struct FaceAnswer {
        std::string requested, family;
    };
    struct FileAnswer {
        std::string family;
        LONG weight = 0;
        bool italic = false;
        FaceFile file;
        PathStamp stamp;  // of file.path
    };
    std::string path_;
    std::string key_;
    std::vector<PathStamp> sources_;
    std::vector<FaceAnswer> faces_;
    std::vector<FileAnswer> files_;
    bool unsaved_ = false;
};

}  // namespace gdi
