// A program started by a test, in a process group of its own so that the test
// can tell whether anything it started is still running.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

class ChildProcess {
public:
    struct FdMap {
        int parentFd;
        int childFd;
    };
    // Starts argv[0] (looked up in PATH) with the test's environment plus `env`
    // ("NAME=value"; a bare "NAME" takes NAME away), with the given
    // descriptors of ours as the child's, in `folder` when one is given.
    // running() is false when it could not be started.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                 const std::vector<FdMap>& fds = {}, const std::string& folder = {});
    ~ChildProcess();  // kills the group if it is still there
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running() const;
    pid_t pid() const { return pid_; }
    // Waits up to `limitMs` for the program to end; its exit status, or
    // nullopt when it did not end in time or ended by a signal.
    std::optional<int> waitExit(int limitMs);
    // True once no process of the group is left (the program and any it started;
    // a sanitizer's symbolizer does not count).
    bool groupGone() const;
    // The signal that ended the program, once waitExit has seen it end; 0 when none did.
    int endingSignal() const { return reaped_ && WIFSIGNALED(status_) ? WTERMSIG(status_) : 0; }
    void kill();

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    int status_ = 0;
};

// Reads `fd` until its writer closes it or, when `stopAt` is given, until that
// character has come; nullopt after `limitMs` or on an error.
std::optional<std::string> ReadFrom(int fd, int limitMs, char stopAt = '\0');

// Runs a program to its end and returns what it wrote to standard output;
// nullopt when it failed or took longer than `limitMs`.
std::optional<std::string> RunAndRead(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                                      int limitMs = 20000);

}  // namespace e2e
