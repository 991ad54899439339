#include "tests/e2e/openbox.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

namespace e2e {

Openbox::Openbox(const XvfbServer& server)
{
    // An empty configuration: its defaults, and no complaint about a file it cannot read.
    const std::string config = ::testing::TempDir() + "openbox_rc_" + std::to_string(getpid()) + ".xml";
    std::ofstream(config) << "<openbox_config xmlns=\"http://openbox.org/3.4/rc\"/>\n";
    process_ = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox", "--sm-disable", "--config-file", config},
                                              std::vector<std::string>{server.displayEnv()});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        const auto check = RunAndRead({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, {server.displayEnv()});
        if (check && check->find("window id") != std::string::npos) {
            ok_ = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace e2e
