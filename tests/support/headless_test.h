// A test fixture that runs the window system on a 1024x768 headless display.
#pragma once

#include <gtest/gtest.h>

#include "platform/display/headless/headless_display.h"
#include "platform/user/platform.h"
#include "platform/winapi.h"

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    display::HeadlessDisplay& display() { return *display_; }
    // Dispatches everything pending; false once WM_QUIT was seen.
    bool pump() { return user::PumpMessages(); }
    display::WindowId desktopWindowOf(HWND top) const { return user::DesktopWindowOf(top); }

private:
    display::HeadlessDisplay* display_ = nullptr;  // owned by the window system
};
