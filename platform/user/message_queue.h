// The message queue: posted messages, input turned into messages, and the
// order in which GetMessage hands them out.
#pragma once

#include "platform/wintypes.h"

namespace user {

// The window filter of GetMessage and PeekMessage that takes only the thread's
// own messages (posted with no window).
inline const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(-1);
// Whether a message for `target` passes the window filter: null takes all,
// kThreadMessagesOnly those with no window, any other that window's.
bool FilterTakes(HWND filter, HWND target);

// Queues a message that input produced (it comes after the posted ones).
void QueueInput(const MSG& msg);
// Drops queued messages for a window that is going.
void ForgetQueuedFor(HWND hwnd);
void ResetQueue();
// Calls the window procedure, after the message hook.
LRESULT Deliver(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace user
