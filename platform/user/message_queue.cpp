// The message queue and the message loop functions.
#include "platform/user/message_queue.h"

#include <deque>
#include <functional>
#include <utility>

#include "platform/text/ascii_case.h"
#include "platform/user/first_frame.h"
#include "platform/user/input.h"
#include "platform/user/painting.h"
#include "platform/user/platform.h"
#include "platform/user/session.h"
#include "platform/user/timers.h"
#include "platform/user/user_api.h"
#include "platform/user/window.h"

namespace user {
namespace {

// Feeds a single-threaded message loop from two queues, a quit flag, and paint and timer messages
// made on demand. Peek chooses the next message; GetMessage repeats it, blocking in Wait between
// tries, while PeekMessage tries once. A loop then passes the message to TranslateMessage, which
// may post a character, and to DispatchMessage, which reaches the window procedure through
// Deliver, as SendMessage does directly. The state is shared by these functions without locks, so
// they must run on one thread.
std::deque<MSG> g_posted;
std::deque<MSG> g_input;
bool g_quit = false;
int g_quitCode = 0;
MessageHook g_hook;
EventSource* g_source = nullptr;
DWORD g_messageTime = 0;
POINT g_messagePos;

bool InRange(UINT message, UINT min, UINT max) { return (min == 0 && max == 0) || (message >= min && message <= max); }

bool Matches(const MSG& m, HWND filter, UINT min, UINT max)
{
    return FilterTakes(filter, m.hwnd) && InRange(m.message, min, max);
}

bool TakeFrom(std::deque<MSG>& queue, MSG* out, HWND filter, UINT min, UINT max, bool remove)
{
    // The oldest match wins, and messages passed over keep their place. The iterator is not used
    // after the erase, which invalidates it.
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!Matches(*it, filter, min, max)) continue;
        *out = *it;
        if (remove) queue.erase(it);
        return true;
    }
    return false;
}

DWORD Now()
{
    display::Display* d = DisplayIfAny();
    return d ? d->nowMs() : 0;
}

// Posted messages, then the quit request (whatever the filter), then input,
// then paint, then timers.
bool Peek(MSG* out, HWND filter, UINT min, UINT max, bool remove)
{
    // Events are translated one at a time, and after each the queues are looked at again from the
    // top, so a message posted or a quit asked for meanwhile still comes before the input.
    for (;;) {
        if (TakeFrom(g_posted, out, filter, min, max, remove)) return true;
        if (g_quit) {
            *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(g_quitCode), 0, Now(), PointerPos()};
            if (remove) g_quit = false;
            return true;
        }
        if (TakeFrom(g_input, out, filter, min, max, remove)) return true;
        if (!TranslateNextEvent()) break;
    }
    // Paint messages are made from the state of the windows rather than queued, so remove has no
    // effect on them: the window stays due until it is validated.
    if (InRange(WM_PAINT, min, max)) {
        if (HWND h = NextWindowToPaint(filter)) {
            *out = MSG{h, WM_PAINT, 0, 0, Now(), PointerPos()};
            return true;
        }
    }
    if (InRange(WM_TIMER, min, max) && NextTimerMessage(out, filter, remove)) return true;
    return false;
}

void Retrieved(const MSG& m)
{
    g_messageTime = m.time;
    g_messagePos = m.pt;
}

// Waits for input, or for the other source of events; when no input can
// ever come, asks every loop to end.
void Wait()
{
    PresentAll();
    display::Display* d = DisplayIfAny();
    if (!d) {
        // With g_quit set, the next Peek can return WM_QUIT, so GetMessage does not come back here
        // to wait for ever.
        g_quit = true;
        return;
    }
    RunFirstFrameTasks(*d);
    int timeout = MsUntilNextTimer();
    bool more = true;
    if (EventSource* source = g_source) {
        std::vector<pollfd> fds;
        const int limit = source->prepare(fds);
        // A negative value means no limit on either side, so the shorter real limit wins: a timer
        // in 50 ms and a source limit of 20 give 20, and no timer (-1) with 20 also gives 20.
        if (limit >= 0 && (timeout < 0 || limit < timeout)) timeout = limit;
        more = d->waitEvent(timeout, fds);
        source->dispatch(fds);
    } else {
        more = d->waitEvent(timeout);
    }
    if (!more) g_quit = true;
}

}  // namespace

bool FilterTakes(HWND filter, HWND target)
{
    if (filter == kThreadMessagesOnly) return target == nullptr;
    return !filter || target == filter;
}

void QueueInput(const MSG& msg) { g_input.push_back(msg); }

void ForgetQueuedFor(HWND hwnd)
{
    std::erase_if(g_posted, [&](const MSG& m) { return m.hwnd == hwnd; });
    std::erase_if(g_input, [&](const MSG& m) { return m.hwnd == hwnd; });
}

void ResetQueue()
{
    g_posted.clear();
    g_input.clear();
    g_quit = false;
    g_quitCode = 0;
    g_hook = nullptr;
    g_source = nullptr;
    g_messageTime = 0;
    g_messagePos = POINT{};
}

LRESULT Deliver(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    Window* w = Find(hwnd);
    if (!w || !w->proc) return 0;
    // The procedure is read before the hook runs, because the hook may destroy the window and
    // leave w dangling.
    WNDPROC proc = w->proc;
    if (g_hook) {
        MessageHook hook = g_hook;  // the hook may replace itself
        hook(hwnd, msg, wp, lp);
    }
    return proc(hwnd, msg, wp, lp);
}

void SetMessageHook(MessageHook hook) { g_hook = std::move(hook); }

void SetEventSource(EventSource* source) { g_source = source; }

bool PumpMessages()
{
    bool quit = false;
    MSG m;
    // The quit request is taken off here, so the caller learns of it from the false result alone;
    // messages still queued stay there.
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            quit = true;
            break;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    PresentAll();
    return !quit;
}

}  // namespace user

using user::Find;
using user::Window;

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return user::Deliver(hwnd, msg, wp, lp); }

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (hwnd && !Find(hwnd)) return FALSE;
    user::g_posted.push_back(MSG{hwnd, msg, wp, lp, user::Now(), user::PointerPos()});
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    user::g_quit = true;
    user::g_quitCode = exitCode;
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT min, UINT max)
{
    if (!msg || (hwnd && hwnd != user::kThreadMessagesOnly && !Find(hwnd))) return -1;
    for (;;) {
        if (user::Peek(msg, hwnd, min, max, true)) {
            user::Retrieved(*msg);
            return msg->message == WM_QUIT ? FALSE : TRUE;
        }
        user::Wait();
    }
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT min, UINT max, UINT remove)
{
    if (!msg) return FALSE;
    if (!user::Peek(msg, hwnd, min, max, (remove & PM_REMOVE) != 0)) {
        user::PresentAll();  // an idle loop that only peeks still shows what it drew
        return FALSE;
    }
    // A mere look leaves the time and position of the last retrieved message as they were.
    if (remove & PM_REMOVE) user::Retrieved(*msg);
    return TRUE;
}

BOOL WaitMessage()
{
    MSG m;
    // Waits at most once, so it can return after a timeout or a source's event with no message
    // ready.
    if (!user::Peek(&m, nullptr, 0, 0, false)) user::Wait();
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        // The timer may have been killed after its message was retrieved; its callback must not
        // run then.
        if (!user::TimerStillSet(msg->hwnd, msg->wParam)) return 0;
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    Window* w = Find(msg->hwnd);
    if (!w) return 0;
    if (msg->message != WM_PAINT) return user::Deliver(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    w->paintedSinceDispatch = false;
    LRESULT r = user::Deliver(msg->hwnd, WM_PAINT, 0, 0);
    // The window is looked up again because its procedure may have destroyed it. One that handled
    // WM_PAINT without painting is validated here, or the same paint message would keep coming up.
    if ((w = Find(msg->hwnd)) && !w->paintedSinceDispatch) user::ValidateUnpainted(w);
    return r;
}

// The keys that typed text does not deliver become characters here: Backspace,
// Tab, Enter, Escape and Ctrl+letter; Alt+key becomes WM_SYSCHAR. Ctrl and Alt
// together (AltGr among them) make no character of a letter: what they type
// comes as text.
BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    const int vk = static_cast<int>(msg->wParam);
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool alt = (msg->lParam & (1 << 29)) != 0;
    const bool sys = msg->message == WM_SYSKEYDOWN;
    WPARAM ch = 0;
    if (vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE) ch = static_cast<WPARAM>(vk);
    else if (ctrl && !alt && vk >= 'A' && vk <= 'Z') ch = static_cast<WPARAM>(vk - 'A' + 1);
    else if (sys && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')))
        ch = static_cast<WPARAM>(text::AsciiLower(static_cast<char>(vk)));
    if (!ch) return FALSE;
    // The character joins the end of the posted queue, so it comes before input not yet retrieved.
    // Ctrl+C gives 'C' - 'A' + 1 = 3; Alt+F gives 'f' as WM_SYSCHAR.
    user::g_posted.push_back(MSG{msg->hwnd, sys ? WM_SYSCHAR : WM_CHAR, ch, msg->lParam, msg->time, msg->pt});
    return TRUE;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return proc ? proc(hwnd, msg, wp, lp) : 0;
}

DWORD GetMessageTime() { return user::g_messageTime; }

DWORD GetMessagePos()
{
    // Each coordinate keeps its low 16 bits, so readers must sign-extend the halves: x = -5 is
    // stored as 0xFFFB.
    return static_cast<DWORD>(
        MAKELONG(static_cast<WORD>(user::g_messagePos.x), static_cast<WORD>(user::g_messagePos.y)));
}

BOOL InSendMessage() { return FALSE; }  // one thread: no message is ever sent from another
