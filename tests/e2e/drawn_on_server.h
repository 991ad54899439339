// What an X server is asked to draw on its root, as another client sees it
// (DAMAGE, each drawing's rectangle): to tell how often a program puts its pixels.
#pragma once

#include <xcb/xcb.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/x_desktop.h"

namespace e2e {

class DrawnOnServer {
public:
    explicit DrawnOnServer(const std::string& displayName);
    ~DrawnOnServer();
    DrawnOnServer(const DrawnOnServer&) = delete;
    DrawnOnServer& operator=(const DrawnOnServer&) = delete;
    bool ok() const { return event_ != 0; }

    // The rectangles drawn since the last call, and until `quietMs` pass
    // without drawing; `meanwhile` runs between looks (a display's loop).
    std::vector<WindowGeometry> untilQuiet(const std::function<void()>& meanwhile = nullptr, int quietMs = 200);

private:
    xcb_connection_t* c_;
    std::uint8_t event_ = 0;
};

}  // namespace e2e
