// A file that must be an ordinary file of bounded size: our own stored
// answers, and the font files they name. The path may have been made into
// something else by another program or by a stale answer; opening it then
// neither waits (a FIFO with no writer blocks a plain open for ever), nor
// opens a device (/dev/zero reads without end), nor reads past the cap.
#pragma once

#include <optional>
#include <string>

namespace gdi {

class RegularFile {
public:
    enum class Links { Follow, Refuse };
    // Opens `path` for reading when it is a regular file of at most
    // `maxSize` bytes (a link to one when `links` is Follow); otherwise it
    // holds none, and fault() says what the path is instead.
    RegularFile(const std::string& path, long long maxSize, Links links);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    explicit operator bool() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    long long size() const { return size_; }
    // What kept the file from being opened, as the end of a sentence that
    // names it: "is a FIFO, not a regular file".
    const std::string& fault() const { return fault_; }

    // The whole contents; nullopt when they cannot be read or have grown past the cap.
    std::optional<std::string> read() const;

private:
    int fd_ = -1;
    long long size_ = 0;
    long long maxSize_ = 0;
    std::string fault_;
};

// Puts `contents` at `path` whole: written to a new file of this process's
// own beside it, then renamed over it, so that a reader sees the old file or
// the new one and two programs writing at once leave one of theirs. The
// folders that hold it are made first. False when it could not be written.
bool WriteWholeFile(const std::string& path, const std::string& contents);

}  // namespace gdi
