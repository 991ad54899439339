#include "tests/e2e/xvfb_server.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace e2e {
namespace {
constexpr int kDisplayFd = 3;  // where the server writes its display number
constexpr int kStartLimitMs = 20000;

// MQ_E2E_OVER_TCP=1: the server also listens on TCP and is named by its
// address there, so that its clients reach it as a remote one (without
// shared memory), and what they show is checked that way too.
bool OverTcp()
{
    const char* v = std::getenv("MQ_E2E_OVER_TCP");
    return v && std::string(v) == "1";
}
}  // namespace

std::string OutputFolder(const std::string& folder)
{
    if (!OverTcp()) return folder;
    const std::string tcp = folder + "/tcp";
    mkdir(tcp.c_str(), 0755);
    return tcp;
}

std::vector<std::string> XvfbServer::Command()
{
    // -noreset: the server (and its pointer) stays as it is between our short-lived clients.
    std::vector<std::string> argv{"Xvfb",      "-displayfd", std::to_string(kDisplayFd),
                                  "-screen",   "0",          "1024x768x24",
                                  "-nolisten", "tcp",        "-noreset"};
    if (OverTcp()) argv.insert(argv.end(), {"-listen", "tcp"});
    return argv;
}

XvfbServer::XvfbServer(const std::vector<std::string>& extraArgs)
{
    std::vector<std::string> argv = Command();
    argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
    start(argv, {});
    if (ok() && OverTcp()) display_ = "127.0.0.1" + display_;
}

std::unique_ptr<XvfbServer> XvfbServer::Apart()
{
    // unshare -r: a user namespace of its own, in which it may make the IPC one.
    if (std::system("unshare -r -i true >/dev/null 2>&1") != 0) return nullptr;
    std::unique_ptr<XvfbServer> apart(new XvfbServer(Later{}));
    std::vector<std::string> argv{"unshare", "-r", "-i"};
    const std::vector<std::string> xvfb = Command();
    argv.insert(argv.end(), xvfb.begin(), xvfb.end());
    apart->start(argv, {});
    if (apart->ok() && OverTcp()) apart->display_ = "127.0.0.1" + apart->display_;
    return apart;
}

std::unique_ptr<XvfbServer> XvfbServer::Nested(const XvfbServer& host, int width, int height)
{
    std::unique_ptr<XvfbServer> nested(new XvfbServer(Later{}));
    nested->start({"Xephyr", "-displayfd", std::to_string(kDisplayFd), "-screen",
                   std::to_string(width) + "x" + std::to_string(height), "-resizeable", "-nolisten", "tcp", "-noreset"},
                  {host.displayEnv()});
    return nested;
}

void XvfbServer::start(const std::vector<std::string>& command, const std::vector<std::string>& env)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    // It tells of every display number it finds taken: not worth a test's log.
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // The server goes with the test even when the test dies (setpriv --pdeathsig).
    std::vector<std::string> argv{"setpriv", "--pdeathsig", "KILL"};
    argv.insert(argv.end(), command.begin(), command.end());
    server_ = std::make_unique<ChildProcess>(
        argv, env, std::vector<ChildProcess::FdMap>{{fds[1], kDisplayFd}, {quiet, STDERR_FILENO}});
    close(fds[1]);
    close(quiet);
    // The number comes once the server listens.
    const std::optional<std::string> line = ReadFrom(fds[0], kStartLimitMs, '\n');
    close(fds[0]);
    if (!server_->running() || !line || line->empty() || line->front() < '0' || line->front() > '9') return;
    display_ = ":" + line->substr(0, line->find('\n'));
}

}  // namespace e2e
