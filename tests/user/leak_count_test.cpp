// The counts that leak checks compare: every window alive, and the drawing
// objects a maker must free, a device context from GetDC among them.
#include "platform/user/platform.h"
#include "tests/user/test_windows.h"

namespace {

using testwin::WindowTest;

TEST_F(WindowTest, WindowCountFollowsMakingAndDestroying)
{
    const std::size_t before = user::WindowCount();
    HWND top = testwin::TopLevel(RECT{10, 10, 200, 150});
    HWND child = testwin::Child(top, RECT{5, 5, 50, 50});
    testwin::Child(child, RECT{1, 1, 20, 20}, 101);
    EXPECT_EQ(user::WindowCount(), before + 3);
    DestroyWindow(top);  // takes its children with it
    EXPECT_EQ(user::WindowCount(), before);
}

TEST_F(WindowTest, GdiObjectCountHoldsADeviceContextUntilItIsReleased)
{
    HWND top = testwin::TopLevel(RECT{10, 10, 200, 150});
    pump();
    const std::size_t before = user::GdiObjectCount();
    HDC dc = GetDC(top);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    EXPECT_EQ(user::GdiObjectCount(), before + 2);
    ReleaseDC(top, dc);
    DeleteObject(pen);
    EXPECT_EQ(user::GdiObjectCount(), before);
    DestroyWindow(top);
}

}  // namespace
