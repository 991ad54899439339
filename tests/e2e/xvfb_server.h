// A virtual X server of a test's own: 1024x768 at 24 bits, on a display
// number the server finds free itself, ended with the object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"

namespace e2e {

// Where a test's pictures and logs go: `folder`, or its tcp/ folder (made
// when missing) in the run over TCP, so that the two runs of one test, which
// ctest may run at once, never write the same file.
std::string OutputFolder(const std::string& folder);

class XvfbServer {
public:
    // Waits until the server takes connections; `extraArgs` go on its command
    // line (say "-auth", a file: then only clients with its cookie get in).
    explicit XvfbServer(const std::vector<std::string>& extraArgs = {});
    // A server of its own size in a window on `host` (Xephyr), whose screen
    // RandR can resize (Xvfb's it cannot).
    static std::unique_ptr<XvfbServer> Nested(const XvfbServer& host, int width, int height);
    // A server in shared-memory (IPC) namespace of its own, as a sandboxed
    // program's server is: it cannot attach our segments. Null where
    // unprivileged namespaces are not allowed.
    static std::unique_ptr<XvfbServer> Apart();
    bool ok() const { return !display_.empty(); }
    // ":N" (or "127.0.0.1:N" with MQ_E2E_OVER_TCP=1), empty when it did not start
    const std::string& display() const { return display_; }
    std::string displayEnv() const { return "DISPLAY=" + display_; }
    void stop() { server_.reset(); }  // the server goes away under its clients

private:
    struct Later {};
    explicit XvfbServer(Later) {}
    static std::vector<std::string> Command();  // Xvfb's, as every server of ours starts
    void start(const std::vector<std::string>& command, const std::vector<std::string>& env);

    std::unique_ptr<ChildProcess> server_;
    std::string display_;
};

}  // namespace e2e
