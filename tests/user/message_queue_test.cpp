// The message loop: order of what GetMessage gives, the end of the script,
// timers, and the message hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/first_frame.h"
#include "tests/support/headless_test.h"
#include "tests/support/message_spy.h"
#include "tests/user/test_windows.h"

namespace {

// Fixture whose tests start with one top-level window, at 100,100 to 400,300 on the screen, and a
// drained queue.
class Queue : public testwin::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        top = testwin::TopLevel(RECT{100, 100, 400, 300});
        // Takes what creating the window left in the queue, so a test that lists messages in order
        // sees just those it raised itself.
        pump();
    }
    HWND top = nullptr;
};

// The four sources are raised in the reverse of the expected order (timer, paint, key, post), so
// the order in which they arose cannot explain the result.
TEST_F(Queue, PostedBeforeInputBeforePaintBeforeTimer)
{
    SetFocus(top);
    SetTimer(top, 7, 10, nullptr);
    // Puts the 10 ms timer well past due before the loop starts, so WM_TIMER competes with the
    // rest instead of coming late.
    display().advanceTime(50);
    InvalidateRect(top, nullptr, FALSE);
    display().pressKey('K');
    PostMessage(top, WM_USER, 1, 2);
    std::vector<UINT> order;
    MSG m;
    // The size is tested first: after the fifth message GetMessage is not called again, where it
    // could wait or give another timer message.
    while (order.size() < 5 && GetMessage(&m, nullptr, 0, 0)) {
        order.push_back(m.message);
        DispatchMessage(&m);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_KEYDOWN, WM_KEYUP, WM_PAINT, WM_TIMER}));
}

TEST_F(Queue, SendCallsAtOncePostWaitsForTheLoop)
{
    int got = 0;
    // The handler answers WM_USER alone; its 42 must come back as the result of SendMessage. Both
    // locals are captured by reference and outlive the calls made here.
    testwin::SetHandler(top, [&](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_USER) return std::nullopt;
        got = static_cast<int>(wp);
        return 42;
    });
    EXPECT_EQ(SendMessage(top, WM_USER, 5, 0), 42);
    EXPECT_EQ(got, 5);
    EXPECT_TRUE(PostMessage(top, WM_USER, 6, 0));
    // Still 5, from the send: PostMessage has only queued the 6, which reaches the handler when
    // pump dispatches it.
    EXPECT_EQ(got, 5);
    pump();
    EXPECT_EQ(got, 6);
}

TEST_F(Queue, PeekWithoutRemoveLeavesTheMessageAndFiltersSelect)
{
    PostMessage(top, WM_USER, 1, 0);
    PostMessage(top, WM_APP, 2, 0);
    MSG m;
    // The range WM_APP to WM_APP passes over the older WM_USER. With PM_NOREMOVE both stay queued,
    // so the two unfiltered calls below take them in posting order and the third finds nothing.
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_APP, WM_APP, PM_NOREMOVE));
    EXPECT_EQ(m.wParam, 2u);
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER);
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_APP);
    EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PeekMessage(nullptr, nullptr, 0, 0, PM_REMOVE));
    // A null MSG gives -1 here, not FALSE. Since -1 is nonzero, a loop that tests only for nonzero
    // would carry on after this error.
    EXPECT_EQ(GetMessage(nullptr, nullptr, 0, 0), -1);
}

// What each window filter takes of one message posted to the window, one to
// its child and one with no window (a thread message).
TEST_F(Queue, TheWindowFilterTakesItsWindowAllOrOnlyThreadMessages)
{
    HWND child = testwin::Child(top, RECT{0, 0, 10, 10});
    pump();
    struct Case {
        const char* name;
        HWND filter;
        std::vector<HWND> taken;
    };
    const HWND thread = nullptr;
    const std::vector<Case> cases{
        {"null: every message", nullptr, {top, child, thread}},
        {"-1: only those with no window", reinterpret_cast<HWND>(-1), {thread}},
        {"a window: its own alone", top, {top}},
        {"the child: its own alone", child, {child}},
    };
    for (const Case& c : cases) {
        // Posts one message for each kind of target, in the order the expected lists use. A filter
        // on top must leave the child's message queued, though the child lies inside top.
        for (HWND to : {top, child, thread}) PostMessage(to, WM_USER, 0, 0);
        std::vector<HWND> taken;
        MSG m;
        while (PeekMessage(&m, c.filter, WM_USER, WM_USER, PM_REMOVE)) taken.push_back(m.hwnd);
        EXPECT_EQ(taken, c.taken) << c.name;
        if (c.filter == reinterpret_cast<HWND>(-1)) {
            // GetMessage waits when nothing matches, so a matching thread message is posted first;
            // this checks that it honours -1 as PeekMessage does.
            PostMessage(nullptr, WM_APP, 4, 0);
            ASSERT_EQ(GetMessage(&m, c.filter, 0, 0), TRUE) << c.name;
            EXPECT_EQ(m.message, WM_APP) << c.name;
        }
        // Removes what the filter left. After the case for top, for example, the child's and the
        // thread's messages remain and would be counted in the next case.
        while (PeekMessage(&m, nullptr, WM_USER, WM_USER, PM_REMOVE)) {}
    }
}

// A timer of no window is a thread message; a window's timer is not.
TEST_F(Queue, TheThreadFilterTakesTheTimersOfNoWindowAndNoPaint)
{
    // Without a window the id passed in is not used; the returned one identifies the timer in
    // wParam and in KillTimer.
    const UINT_PTR threadTimer = SetTimer(nullptr, 0, 10, nullptr);
    SetTimer(top, 5, 10, nullptr);
    InvalidateRect(top, nullptr, FALSE);
    display().advanceTime(20);
    MSG m;
    std::vector<std::pair<HWND, UINT>> taken;
    // The bound of 4 ends the loop should paint messages get past the filter, since WM_PAINT
    // repeats until the window is validated.
    while (taken.size() < 4 && PeekMessage(&m, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE))
        taken.emplace_back(m.hwnd, m.message);
    EXPECT_EQ(taken, (std::vector<std::pair<HWND, UINT>>{{nullptr, WM_TIMER}}));
    // m still holds the last message taken; the peek that ended the loop found nothing and must
    // have left it alone.
    EXPECT_EQ(m.wParam, threadTimer);
    KillTimer(nullptr, threadTimer);
}

// WM_QUIT comes out whatever range and window the filter names, after the
// posted messages that the filter takes.
TEST_F(Queue, TheQuitRequestPassesEveryFilter)
{
    struct Case {
        const char* name;
        HWND filter;
        UINT min, max;
    };
    const std::vector<Case> cases{
        {"a range below it", nullptr, WM_USER, WM_USER},
        {"a range above it", nullptr, WM_NULL, WM_NULL + 1},
        {"a window and a range", top, WM_KEYDOWN, WM_KEYUP},
        {"thread messages only", reinterpret_cast<HWND>(-1), WM_APP, WM_APP},
        {"everything", nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        PostQuitMessage(7);
        MSG m;
        // Looks without removing, so the GetMessage below still finds the quit request and takes
        // it. The last peek then shows that one PostQuitMessage gives one WM_QUIT.
        ASSERT_TRUE(PeekMessage(&m, c.filter, c.min, c.max, PM_NOREMOVE)) << c.name;
        EXPECT_EQ(m.message, WM_QUIT) << c.name;
        EXPECT_EQ(GetMessage(&m, c.filter, c.min, c.max), FALSE) << c.name;
        EXPECT_EQ(m.wParam, 7u) << c.name;
        EXPECT_FALSE(PeekMessage(&m, c.filter, c.min, c.max, PM_REMOVE)) << c.name << ": taken once";
    }
    PostMessage(top, WM_USER, 1, 0);
    PostQuitMessage(2);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER);  // the posted message first
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(m.message, WM_QUIT);
}

TEST_F(Queue, EndOfTheScriptEndsEveryLoop)
{
    std::vector<int> steps;
    display().addStep([&] { steps.push_back(1); });
    // The posted WM_USER goes to the outer loop. The inner loop then finds the script used up and
    // gets WM_QUIT, so users ends at 1.
    display().addStep([&] {
        steps.push_back(2);
        PostMessage(top, WM_USER, 0, 0);
    });
    MSG m;
    int users = 0;
    // A nested loop that ends on WM_QUIT posts it again, as modal loops do;
    // the outer loop then ends as well.
    while (GetMessage(&m, nullptr, 0, 0)) {
        if (m.message == WM_USER) {
            ++users;
            MSG inner;
            while (GetMessage(&inner, nullptr, 0, 0)) DispatchMessage(&inner);
            PostQuitMessage(static_cast<int>(inner.wParam));
        }
        DispatchMessage(&m);
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(users, 1);
    EXPECT_EQ(m.message, WM_QUIT);
}

// Work left until the program is seen runs at its first wait for input,
// once, after everything pending has been dispatched and painted.
TEST_F(Queue, FirstWaitWorkRunsOnceAfterEverythingPending)
{
    std::vector<std::string> order;
    testwin::SetHandler(top, [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER) order.push_back("posted");
        if (m == WM_PAINT) order.push_back("painted");
        return std::nullopt;
    });
    // Registered before the paint and the post are raised, yet expected after both: its turn does
    // not depend on when it was asked for.
    user::AfterFirstFrame([&] { order.push_back("work"); });
    InvalidateRect(top, nullptr, FALSE);
    PostMessage(top, WM_USER, 0, 0);
    EXPECT_TRUE(pump());  // takes what is there without waiting
    // Posting from the step makes the loop dispatch and then wait a second time. Work that ran
    // twice would show up between the second "posted" and the last "waited".
    display().addStep([&] {
        order.push_back("waited");
        PostMessage(top, WM_USER, 0, 0);
    });
    display().addStep([&] { order.push_back("waited"); });
    MSG m;
    while (GetMessage(&m, nullptr, 0, 0)) DispatchMessage(&m);
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "painted", "work", "waited", "posted", "waited"}));
}

TEST_F(Queue, PostQuitMessageCarriesTheCodeAndPumpStops)
{
    PostQuitMessage(3);
    MSG m;
    EXPECT_FALSE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.wParam, 3u);
    PostQuitMessage(0);
    EXPECT_FALSE(pump());
    // The pump above consumed the quit request when it returned false, so this one runs normally.
    EXPECT_TRUE(pump());
}

TEST_F(Queue, TimersFireOnTheVirtualClockAndStopWhenKilled)
{
    std::vector<std::uint32_t> fired;
    testwin::SetHandler(top, [&](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_TIMER && wp == 9) fired.push_back(display().nowMs());
        // Killing the timer at the third firing leaves the loop nothing to wait for, so the script
        // can end and GetMessage returns FALSE.
        if (fired.size() == 3) KillTimer(top, 9);
        return std::nullopt;
    });
    const auto start = display().nowMs();
    EXPECT_EQ(SetTimer(top, 9, 100, nullptr), 9u);
    display().addStep([] {});  // something to do before the first wait for the timer
    MSG m;
    while (GetMessage(&m, nullptr, 0, 0)) DispatchMessage(&m);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0], start + 100);
    EXPECT_EQ(fired[1], start + 200);
    EXPECT_EQ(fired[2], start + 300);
    // FALSE because the handler has already removed the timer.
    EXPECT_FALSE(KillTimer(top, 9));
}

TEST_F(Queue, TimerCallbacksAndTimersOfGoneWindows)
{
    // The callback must convert to a plain function pointer, so it cannot capture a local. A
    // static keeps its value between runs of the test, hence the reset.
    static int calls;
    calls = 0;
    UINT_PTR id = SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR, DWORD) { ++calls; });
    ASSERT_NE(id, 0u);
    display().advanceTime(10);  // the shortest period is 10 ms
    pump();
    EXPECT_EQ(calls, 1);
    // The clock has not moved since the last pump, so the timer is not due again.
    pump();
    EXPECT_EQ(calls, 1);
    // Needed for the last check: this timer would otherwise come due in the 100 ms below and
    // satisfy the WM_TIMER peek meant for the destroyed window.
    KillTimer(nullptr, id);
    SetTimer(top, 1, 10, nullptr);
    DestroyWindow(top);
    display().advanceTime(100);
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
}

TEST_F(Queue, HookSeesSentAndDispatchedMessagesBeforeTheProcedure)
{
    std::vector<std::pair<UINT, bool>> seen;  // message, whether the procedure ran already
    bool inProc = false;
    testwin::SetHandler(top, [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER || m == WM_APP) inProc = true;
        return std::nullopt;
    });
    user::SetMessageHook([&](HWND, UINT m, WPARAM, LPARAM) {
        if (m == WM_USER || m == WM_APP) seen.emplace_back(m, inProc);
    });
    SendMessage(top, WM_USER, 0, 0);
    // The send left this true; without the reset the posted message would be recorded as seen
    // after the procedure.
    inProc = false;
    PostMessage(top, WM_APP, 0, 0);
    pump();
    // The hook refers to locals of this test, so it is removed before they go out of scope.
    user::SetMessageHook(nullptr);
    EXPECT_EQ(seen, (std::vector<std::pair<UINT, bool>>{{WM_USER, false}, {WM_APP, false}}));
}

TEST_F(Queue, MessageTimeAndPositionComeFromTheInput)
{
    SetFocus(top);
    display().moveMouse(150, 160);
    display().pressKey('Q');
    MSG m;
    while (GetMessage(&m, nullptr, 0, 0) && m.message != WM_KEYDOWN) DispatchMessage(&m);
    ASSERT_EQ(m.message, WM_KEYDOWN);
    // The loop stopped with the key press as the last message retrieved, which is the one
    // GetMessageTime and GetMessagePos report on. The position is the mouse's, in screen
    // coordinates, though the message is a key.
    EXPECT_EQ(GetMessageTime(), m.time);
    EXPECT_EQ(GET_X_LPARAM(GetMessagePos()), 150);
    EXPECT_EQ(GET_Y_LPARAM(GetMessagePos()), 160);
}

TEST_F(Queue, MessagesForAWindowThatGoesAreDropped)
{
    HWND child = testwin::Child(top, RECT{0, 0, 10, 10});
    MessageSpy spy{child};
    PostMessage(child, WM_USER, 0, 0);
    DestroyWindow(child);
    // Destroying the child sends it messages of its own. Clearing them leaves the queued WM_USER
    // as what the spy is watching for.
    spy.clear();
    pump();
    EXPECT_TRUE(spy.messages().empty());
}

}  // namespace
