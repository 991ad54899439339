// Timers: WM_TIMER when the queue has nothing else to give.
#pragma once

#include "platform/wintypes.h"

namespace user {

// The WM_TIMER of the first due timer (for `filter`, or any when null).
bool NextTimerMessage(MSG* out, HWND filter, bool remove);
int MsUntilNextTimer();  // -1 when no timer runs
bool TimerStillSet(HWND hwnd, UINT_PTR id);
void KillTimersOf(HWND hwnd);
void ResetTimers();

}  // namespace user
