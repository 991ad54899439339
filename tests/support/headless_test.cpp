/*
 * Runs the window system on a headless display from SetUp to TearDown, and restartAt goes through
 * both to change scale.
 */
#include "tests/support/headless_test.h"

#include "platform/display/scaled/scaled_display.h"

void HeadlessTest::SetUp()
{
    auto d = std::make_unique<display::HeadlessDisplay>(1024, 768, scale_);
    // Taken here because the move below empties d.
    display_ = d.get();
    user::Initialize(display::WithScale(std::move(d), scale_));
}

void HeadlessTest::TearDown()
{
    user::SetMessageHook(nullptr);
    user::Shutdown();
    display_ = nullptr;
}

void HeadlessTest::restartAt(int scale)
{
    TearDown();
    scale_ = scale;
    SetUp();
}
