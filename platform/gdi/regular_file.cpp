#include "platform/gdi/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace gdi {
namespace {

// Empty for a regular file within the cap; else what it is instead.
std::string FaultOf(const struct stat& st, long long maxSize)
{
    switch (st.st_mode & S_IFMT) {
    case S_IFREG: return st.st_size > maxSize ? "is larger than " + std::to_string(maxSize >> 20) + " MiB" : "";
    case S_IFIFO: return "is a FIFO, not a regular file";
    case S_IFCHR:
    case S_IFBLK: return "is a device, not a regular file";
    case S_IFDIR: return "is a folder, not a regular file";
    case S_IFLNK: return "is a symbolic link, not a regular file";
    case S_IFSOCK: return "is a socket, not a regular file";
    default: return "is not a regular file";
    }
}

// Makes the folders that hold `path`, outermost first; those there stay as they are.
void MakeFoldersFor(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
}

}  // namespace

RegularFile::RegularFile(const std::string& path, long long maxSize, Links links) : maxSize_(maxSize)
{
    // Looked at before it is opened, so that no device is ever opened (that
    // alone may act); what is opened is looked at again, in case the path
    // changed in between: O_NONBLOCK keeps a FIFO put there from blocking.
    const auto unreadable = [] { return std::string("cannot be read (") + std::strerror(errno) + ")"; };
    struct stat st {};
    const bool follow = links == Links::Follow;
    if ((follow ? stat(path.c_str(), &st) : lstat(path.c_str(), &st)) != 0) {
        fault_ = unreadable();
        return;
    }
    if (fault_ = FaultOf(st, maxSize); !fault_.empty()) return;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        fault_ = unreadable();
        return;
    }
    fault_ = fstat(fd, &st) != 0 ? unreadable() : FaultOf(st, maxSize);
    if (!fault_.empty()) {
        close(fd);
        return;
    }
    fd_ = fd;
    size_ = static_cast<long long>(st.st_size);
}

RegularFile::~RegularFile()
{
    if (fd_ >= 0) close(fd_);
}

std::optional<std::string> RegularFile::read() const
{
    if (fd_ < 0) return std::nullopt;
    std::string text;
    text.reserve(static_cast<std::size_t>(size_));
    char buf[8192];
    for (off_t at = 0;;) {
        const ssize_t n = pread(fd_, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return text;
        if (static_cast<long long>(text.size()) + n > maxSize_) return std::nullopt;
        text.append(buf, static_cast<std::size_t>(n));
        at += n;
    }
}

bool WriteWholeFile(const std::string& path, const std::string& contents)
{
    MakeFoldersFor(path);
    const std::string fresh = path + '.' + std::to_string(getpid());
    // Made anew, so that nothing put at that name (a FIFO, a link) is opened.
    unlink(fresh.c_str());
    const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = write(fd, contents.data(), contents.size()) == static_cast<ssize_t>(contents.size());
    if (close(fd) != 0 || !written || std::rename(fresh.c_str(), path.c_str()) != 0) {
        std::remove(fresh.c_str());
        return false;
    }
    return true;
}

}  // namespace gdi
