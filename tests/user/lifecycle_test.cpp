// Creating and destroying windows: the messages and their order.
#include <gtest/gtest.h>

#include "tests/support/headless_test.h"
#include "tests/support/message_spy.h"
#include "tests/user/test_windows.h"

namespace {

// Creates and destroys windows on a headless display and checks which messages they get, in what
// order, and what their handles answer afterwards. A MessageSpy records from the moment it is
// made, so where it stands decides what it holds: before the creation under test, or after the
// setup when only the destruction matters. SetHandler and a private window class let a test act
// from inside a message, while the outer call is still running.
class Lifecycle : public testwin::WindowTest {};

TEST_F(Lifecycle, CreationSendsNcCreateCalcSizeCreateThenShows)
{
    // The spy must come first: the creation messages are sent inside the call, before the handle
    // is returned.
    MessageSpy spy;
    HWND top = testwin::TopLevel(RECT{100, 100, 300, 250});
    ASSERT_TRUE(top);
    EXPECT_TRUE(spy.sawInOrder(top,
                               {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
                                WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}));
    EXPECT_EQ(spy.messagesOf(top).front(), WM_NCCREATE);
    EXPECT_EQ(spy.count(top, WM_CREATE), 1);
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_EQ(GetFocus(), top);
}

TEST_F(Lifecycle, HiddenChildIsCreatedWithoutShowMessages)
{
    HWND top = testwin::TopLevel(RECT{100, 100, 300, 250});
    MessageSpy spy;
    // WS_CHILD without WS_VISIBLE keeps the child hidden; the 7 is its id, read back below through
    // GWLP_ID.
    HWND child = testwin::Child(top, RECT{10, 10, 50, 30}, 7, WS_CHILD);
    ASSERT_TRUE(child);
    EXPECT_EQ(spy.count(child, WM_SHOWWINDOW), 0);
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetWindowLongPtr(child, GWLP_ID), 7);
}

TEST_F(Lifecycle, CreateFailsCleanlyOnBadInput)
{
    HWND top = testwin::TopLevel(RECT{0, 0, 100, 100});
    struct Case {
        const char* what;
        const char* cls;
        DWORD style;
        HWND parent;
    } cases[] = {
        {"unknown class", "NoSuchClass", WS_POPUP, nullptr},
        {"null class", nullptr, WS_POPUP, nullptr},
        {"child without parent", testwin::kClass, WS_CHILD, nullptr},
        {"child of a stale handle", testwin::kClass, WS_CHILD, reinterpret_cast<HWND>(0x12345)},
    };
    // Each row spoils one thing: the class name, or the parent that WS_CHILD needs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CreateWindowEx(0, c.cls, "", c.style, 0, 0, 10, 10, c.parent, nullptr, nullptr, nullptr), nullptr);
    }
    EXPECT_TRUE(IsWindow(top));
}

TEST_F(Lifecycle, CreateAnswersMinusOneDestroysTheWindow)
{
    HWND top = testwin::TopLevel(RECT{0, 0, 100, 100});
    MessageSpy spy;
    WNDCLASSEX wc;
    // A lambda without captures converts to the plain function pointer lpfnWndProc needs.
    // Answering -1 to WM_CREATE makes the creation fail.
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        return m == WM_CREATE ? -1 : DefWindowProc(h, m, wp, lp);
    };
    wc.lpszClassName = "RefusesCreation";
    ASSERT_TRUE(RegisterClassEx(&wc));
    EXPECT_EQ(testwin::Child(top, RECT{0, 0, 10, 10}, 1, WS_CHILD | WS_VISIBLE, 0, "RefusesCreation"), nullptr);
    ASSERT_FALSE(spy.messages().empty());
    // The caller only gets null, so the refused window's handle is taken from the first message
    // recorded; the spy was made after `top`, whose own creation is therefore not in it.
    HWND refused = spy.messages().front().hwnd;
    EXPECT_FALSE(IsWindow(refused));
    EXPECT_TRUE(spy.sawInOrder(refused, {WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(Lifecycle, DestroySendsDestroyParentFirstAndNcDestroyChildrenFirst)
{
    HWND top = testwin::TopLevel(RECT{100, 100, 300, 250});
    HWND child = testwin::Child(top, RECT{10, 10, 100, 100});
    HWND grandchild = testwin::Child(child, RECT{5, 5, 20, 20});
    MessageSpy spy;
    ASSERT_TRUE(DestroyWindow(top));
    // WM_DESTROY goes down the tree while the children still exist; WM_NCDESTROY comes back up it,
    // so a parent is the last to go.
    EXPECT_TRUE(spy.sawInOrder({{top, WM_DESTROY},
                                {child, WM_DESTROY},
                                {grandchild, WM_DESTROY},
                                {grandchild, WM_NCDESTROY},
                                {child, WM_NCDESTROY},
                                {top, WM_NCDESTROY}}));
    // The order alone would not show a message sent twice, hence the counts.
    for (HWND h : {top, child, grandchild}) {
        EXPECT_FALSE(IsWindow(h));
        EXPECT_EQ(spy.count(h, WM_DESTROY), 1);
        EXPECT_EQ(spy.count(h, WM_NCDESTROY), 1);
    }
    EXPECT_EQ(spy.messagesOf(top).back(), WM_NCDESTROY);
    EXPECT_TRUE(display().windowsInZOrder().empty());
}

TEST_F(Lifecycle, OwnedWindowsGoBeforeTheirOwner)
{
    HWND owner = testwin::TopLevel(RECT{100, 100, 300, 250});
    // For a WS_POPUP window the parent argument names the owner: the window is not a child of it.
    HWND owned = CreateWindowEx(0, testwin::kClass, "", WS_POPUP | WS_VISIBLE, 120, 120, 50, 50, owner, nullptr,
                                nullptr, nullptr);
    ASSERT_EQ(GetWindow(owned, GW_OWNER), owner);
    MessageSpy spy;
    DestroyWindow(owner);
    // Unlike a child, an owned window is finished with before its owner even hears WM_DESTROY.
    EXPECT_TRUE(spy.sawInOrder({{owned, WM_NCDESTROY}, {owner, WM_DESTROY}}));
    EXPECT_FALSE(IsWindow(owned));
}

TEST_F(Lifecycle, DestroyingDuringDestroyIsRefused)
{
    HWND top = testwin::TopLevel(RECT{0, 0, 100, 100});
    HWND child = testwin::Child(top, RECT{0, 0, 10, 10});
    // Starts as TRUE, so it ends FALSE only if the handler ran and the nested call was refused.
    BOOL again = TRUE;
    testwin::SetHandler(child, [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_DESTROY) again = DestroyWindow(top);
        return std::nullopt;
    });
    EXPECT_TRUE(DestroyWindow(top));
    EXPECT_FALSE(again);
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(Lifecycle, StaleHandlesGetDefinedAnswers)
{
    HWND top = testwin::TopLevel(RECT{0, 0, 100, 100});
    DestroyWindow(top);
    RECT r{1, 2, 3, 4};
    POINT p{5, 6};
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(DestroyWindow(top));
    EXPECT_EQ(SendMessage(top, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessage(top, WM_USER, 0, 0));
    EXPECT_FALSE(GetWindowRect(top, &r));
    EXPECT_FALSE(ClientToScreen(top, &p));
    // A failed conversion leaves the point as it was.
    EXPECT_EQ(p.x, 5);
    EXPECT_FALSE(ShowWindow(top, SW_SHOW));
    EXPECT_EQ(GetDC(top), nullptr);
    EXPECT_EQ(SetFocus(top), nullptr);
    EXPECT_EQ(SetCapture(top), nullptr);
    // SetCapture also answers null when no window had the mouse before, so this shows that the
    // stale handle did not take it.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(InvalidateRect(top, nullptr, TRUE));
    EXPECT_EQ(GetWindowLongPtr(top, GWL_STYLE), 0);
    EXPECT_FALSE(GetWindowRect(top, nullptr));
}

}  // namespace
