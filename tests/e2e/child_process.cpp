/*
 * Spawns a program as the leader of a new process group, so that the one number pid_ serves both
 * to wait for the program and to signal whatever it started. waitExit and kill collect the exit
 * status once and set reaped_, which running goes by. Ask groupGone after that, since an
 * uncollected leader still counts as a member. RunAndRead joins the pieces: pipe, spawn, ReadFrom,
 * waitExit.
 */
#include "tests/e2e/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace e2e {
namespace {

// The names of the processes in group `group` now, zombies too.
std::vector<std::string> GroupMembers(pid_t group)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        std::getline(in, stat);
        // "pid (name) state parent group ...": the name may hold spaces and parentheses.
        const std::size_t open = stat.find('('), close = stat.rfind(')');
        // Entries without a readable stat, such as plain files or a process that has just gone,
        // leave the line empty and drop out here.
        if (open == std::string::npos || close == std::string::npos) continue;
        // Cutting at the last parenthesis keeps the fields in step: "42 (a) b) S 1 40" leaves " S
        // 1 40", so the state is S, the parent 1 and the group 40.
        std::istringstream rest(stat.substr(close + 1));
        char state = 0;
        pid_t parent = 0, member = 0;
        if (rest >> state >> parent >> member && member == group)
            names.push_back(stat.substr(open + 1, close - open - 1));
    }
    return names;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                           const std::vector<FdMap>& fds, const std::string& folder)
{
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    for (const std::string& add : env) {
        const bool unset = add.find('=') == std::string::npos;
        // The "=" is part of what is matched, so taking away HOME leaves HOMEPATH=x alone. Erasing
        // before adding lets an entry replace the inherited value instead of standing beside it.
        const std::string name = unset ? add + "=" : add.substr(0, add.find('=') + 1);
        std::erase_if(envStrings, [&](const std::string& s) { return s.starts_with(name); });
        if (!unset) envStrings.push_back(add);
    }
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : envStrings) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    // Group 0 asks for a new group numbered like the child's own pid, which is why -pid_ addresses
    // it later.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const FdMap& m : fds) posix_spawn_file_actions_adddup2(&actions, m.parentFd, m.childFd);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    if (posix_spawnp(&pid_, args[0], &actions, &attr, args.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
}

ChildProcess::~ChildProcess() { kill(); }

bool ChildProcess::running() const { return pid_ > 0 && !reaped_; }

std::optional<int> ChildProcess::waitExit(int limitMs)
{
    if (pid_ <= 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!reaped_) {
        // Looking before the deadline check means that even a limit of 0 finds a program that has
        // already ended.
        const pid_t r = waitpid(pid_, &status_, WNOHANG);
        if (r == pid_) reaped_ = true;
        else if (r < 0 || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        else std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!WIFEXITED(status_)) return std::nullopt;
    return WEXITSTATUS(status_);
}

bool ChildProcess::groupGone() const
{
    if (pid_ <= 0) return true;
    // The leader is reaped; a process left in its group still answers.
    if (::kill(-pid_, 0) != 0) return true;
    // A sanitized program's runtime starts llvm-symbolizer to read a leak's stack, a suppressed one too: not the program's.
    return std::ranges::all_of(GroupMembers(pid_), [](const std::string& name) { return name == "llvm-symbolizer"; });
}

void ChildProcess::kill()
{
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGKILL);
    // The group is signalled even when the leader was reaped, to end what it left behind; only an
    // uncollected leader needs the wait.
    if (!reaped_) {
        waitpid(pid_, &status_, 0);
        reaped_ = true;
    }
}

std::optional<std::string> ReadFrom(int fd, int limitMs, char stopAt)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    std::string out;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        // The limit covers the whole read, not each piece. Checking for 0 first also keeps a
        // negative time from reaching poll, which would wait without end.
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
        char buf[4096];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0) return std::nullopt;
        if (n == 0) return out;
        out.append(buf, static_cast<std::size_t>(n));
        if (stopAt && out.find(stopAt) != std::string::npos) return out;
    }
}

std::optional<std::string> RunAndRead(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                                      int limitMs)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    ChildProcess child(argv, env, {{fds[1], STDOUT_FILENO}});
    // While our copy of the write end is open, the read below would never see the end of the
    // output.
    close(fds[1]);
    // Read before waiting: a child that fills the pipe blocks until someone empties it, and would
    // not exit.
    const std::optional<std::string> out = ReadFrom(fds[0], limitMs);
    close(fds[0]);
    if (!out) return std::nullopt;
    const std::optional<int> status = child.waitExit(limitMs);
    if (!status || *status != 0) return std::nullopt;
    return out;
}

}  // namespace e2e
