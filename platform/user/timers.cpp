// Timers on the display's clock.
#include "platform/user/timers.h"

#include <algorithm>
#include <vector>

#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "platform/user/session.h"
#include "platform/user/user_api.h"
#include "platform/user/window.h"

namespace user {
namespace {

// Keeps the running timers in one list and turns due ones into WM_TIMER messages on request.
// SetTimer adds or restarts an entry, NextTimerMessage hands out the first due one in list order,
// and MsUntilNextTimer tells how long until one is due. Nothing fires by itself: a due timer waits
// until NextTimerMessage is called.
struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
    TIMERPROC proc;
    std::uint32_t due;
};

std::vector<Timer> g_timers;
UINT_PTR g_nextThreadTimerId = 1;
constexpr UINT kMinimumElapse = 10;  // as the original: shorter periods are raised to 10 ms

std::uint32_t Now()
{
    display::Display* d = DisplayIfAny();
    return d ? d->nowMs() : 0;
}

// The difference read as signed keeps the order right when the 32-bit clock wraps: with due 5 and
// now 0xFFFFFFFB it is -10, so not yet due.
bool IsDue(const Timer& t, std::uint32_t now) { return static_cast<std::int32_t>(now - t.due) >= 0; }

}  // namespace

bool NextTimerMessage(MSG* out, HWND filter, bool remove)
{
    const std::uint32_t now = Now();
    for (Timer& t : g_timers) {
        if (!FilterTakes(filter, t.hwnd) || !IsDue(t, now)) continue;
        *out = MSG{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), now, PointerPos()};
        // Counted from now, not from the old due time, so periods missed meanwhile give one
        // message, not a burst. A peek leaves the timer due.
        if (remove) t.due = now + t.elapse;
        return true;
    }
    return false;
}

int MsUntilNextTimer()
{
    if (g_timers.empty()) return -1;
    const std::uint32_t now = Now();
    std::int64_t best = INT32_MAX;
    // An overdue timer counts as 0, which keeps it apart from the -1 for no timers.
    for (const Timer& t : g_timers)
        best = std::min<std::int64_t>(best, std::max<std::int32_t>(0, static_cast<std::int32_t>(t.due - now)));
    return static_cast<int>(best);
}

bool TimerStillSet(HWND hwnd, UINT_PTR id)
{
    return std::any_of(g_timers.begin(), g_timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

void KillTimersOf(HWND hwnd)
{
    std::erase_if(g_timers, [&](const Timer& t) { return t.hwnd == hwnd; });
}

void ResetTimers()
{
    g_timers.clear();
    g_nextThreadTimerId = 1;
}

}  // namespace user

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc)
{
    if (hwnd && !user::Find(hwnd)) return 0;
    // The caller's id is dropped, so such a call adds a timer instead of restarting one; KillTimer
    // needs the returned id.
    if (!hwnd) id = user::g_nextThreadTimerId++;  // a timer without a window gets an id of its own
    const UINT elapse = std::max(elapseMs, user::kMinimumElapse);
    for (user::Timer& t : user::g_timers) {
        if (t.hwnd == hwnd && t.id == id) {  // setting it again restarts it
            t.elapse = elapse;
            t.proc = proc;
            t.due = user::Now() + elapse;
            return hwnd ? (id ? id : 1) : id;
        }
    }
    user::g_timers.push_back(user::Timer{hwnd, id, elapse, proc, user::Now() + elapse});
    return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    auto before = user::g_timers.size();
    std::erase_if(user::g_timers, [&](const user::Timer& t) { return t.hwnd == hwnd && t.id == id; });
    // The size differs only if a timer matched, so killing one that is not set gives FALSE.
    return user::g_timers.size() != before;
}
