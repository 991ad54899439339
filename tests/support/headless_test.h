// A test fixture that runs the window system on a 1024x768 headless display,
// or on a HiDPI one of that many logical pixels: then display() and its
// input, pictures and rectangles are in device pixels, `scale` to a logical one.
#pragma once

#include <gtest/gtest.h>

#include "platform/display/headless/headless_display.h"
#include "platform/user/platform.h"
#include "platform/winapi.h"

class HeadlessTest : public ::testing::Test {
protected:
    explicit HeadlessTest(int scale = 1) : scale_(scale) {}
    void SetUp() override;
    void TearDown() override;
    // Stops the window system and starts it again on a new screen of `scale`.
    void restartAt(int scale);

    int scale() const { return scale_; }
    display::HeadlessDisplay& display() { return *display_; }
    // Dispatches everything pending; false once WM_QUIT was seen.
    bool pump() { return user::PumpMessages(); }
    display::WindowId desktopWindowOf(HWND top) const { return user::DesktopWindowOf(top); }

private:
    int scale_;
    display::HeadlessDisplay* display_ = nullptr;  // owned by the window system
};
