#include "tests/e2e/xvfb_server.h"

#include <fcntl.h>
#include <unistd.h>

namespace e2e {
namespace {
constexpr int kDisplayFd = 3;  // where the server writes its display number
constexpr int kStartLimitMs = 20000;
}  // namespace

XvfbServer::XvfbServer()
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return;
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(kDisplayFd), "-screen", "0", "1024x768x24",
                                 "-nolisten", "tcp", "-noreset"},
        std::vector<std::string>{}, std::vector<ChildProcess::FdMap>{{fds[1], kDisplayFd}});
    close(fds[1]);
    // The number comes once the server listens.
    const std::optional<std::string> line = ReadFrom(fds[0], kStartLimitMs, '\n');
    close(fds[0]);
    if (!server_->running() || !line || line->empty() || line->front() < '0' || line->front() > '9')
        return;
    display_ = ":" + line->substr(0, line->find('\n'));
}

}  // namespace e2e
