// A window manager on a test's X server: openbox with its defaults, ended
// with the object.
#pragma once

#include <memory>
#include <string>

#include "tests/e2e/child_process.h"
#include "tests/e2e/xvfb_server.h"

namespace e2e {

class Openbox {
public:
    // Waits until openbox manages the screen and answers requests for frames.
    // `config`: elements of its configuration file ("<margins>...</margins>").
    explicit Openbox(const XvfbServer& server, const std::string& config = "");
    bool ok() const { return ok_; }

private:
    std::unique_ptr<ChildProcess> process_;
    bool ok_ = false;
};

}  // namespace e2e
