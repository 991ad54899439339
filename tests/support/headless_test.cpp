#include "tests/support/headless_test.h"

void HeadlessTest::SetUp()
{
    auto d = std::make_unique<display::HeadlessDisplay>(1024, 768);
    display_ = d.get();
    user::Initialize(std::move(d));
}

void HeadlessTest::TearDown()
{
    user::SetMessageHook(nullptr);
    user::Shutdown();
    display_ = nullptr;
}

