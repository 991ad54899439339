/*
 * Keeps one borrowed observer pointer for the program and passes each reported window change to it
 * as a WindowEvent.
 */
#include "platform/user/window_observer.h"

namespace user {
namespace {

WindowObserver* g_observer = nullptr;

}  // namespace

void SetWindowObserver(WindowObserver* observer) { g_observer = observer; }

void NotifyObserver(WindowChange change, HWND hwnd, HWND other, int item)
{
    if (g_observer) g_observer->windowChanged(WindowEvent{change, hwnd, other, item});
}

}  // namespace user
