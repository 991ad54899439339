// Starting and stopping the window system.
#include "platform/user/platform.h"

#include <stdexcept>

#include "platform/gdi/handle_table.h"
#include "platform/user/cursor.h"
#include "platform/user/first_frame.h"
#include "platform/user/focus.h"
#include "platform/user/input.h"
#include "platform/user/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/nonclient.h"
#include "platform/user/nonclient_tracking.h"
#include "platform/user/painting.h"
#include "platform/user/session.h"
#include "platform/user/system_classes.h"
#include "platform/user/timers.h"
#include "platform/user/user_api.h"
#include "platform/user/window.h"
#include "platform/user/window_observer.h"

namespace user {
namespace {

std::unique_ptr<display::Display> g_display;

// Runs before a start and after a stop, so each session begins with empty state.
void ResetAll()
{
    ResetQueue();
    ResetFirstFrame();
    ResetTimers();
    ResetFocus();
    ResetCursor();
    ResetInput();
    ResetTracking();
    ResetPainting();
    ResetNonClient();
    ResetLifecycle();
    ResetClipboard();
    ResetCaret();
    ResetMenus();
    SetWindowObserver(nullptr);
    // Windows go before the classes, because each window points to its class.
    FreeAllWindows();
    ForgetAllClasses();
}

}  // namespace

display::Display* DisplayIfAny() { return g_display.get(); }

bool Decorated() { return g_display && g_display->decoratesWindows(); }
// True for a top-level that is marked as decorated by the desktop and is not a popup; children are
// ruled out by their parent.
bool DesktopFrames(const Window* w) { return !w->parent && w->desktopDecorated && !IsPopupWindow(w); }

void Initialize(std::unique_ptr<display::Display> display)
{
    // A session still running is shut down first. A null display then leaves the system cleared
    // and not initialized.
    if (g_display) Shutdown();
    ResetAll();
    g_display = std::move(display);
    if (!g_display) return;
    // Registration has to follow ResetAll, which forgets all classes.
    RegisterControlClasses();
    RegisterDialogClass();
    RegisterMenuClass();
}

void Shutdown()
{
    if (!g_display) return;
    // Destroying a window may destroy others: take the first left each time.
    while (!TopLevels().empty()) {
        Window* last = TopLevels().back();
        HWND h = last->handle;
        // A window that survives a refused DestroyWindow is freed directly; otherwise it would
        // stay in the list and the loop would not end.
        if (!DestroyWindow(h) && Find(h)) FreeWindow(Find(h));  // one being destroyed already
    }
    PresentAll();
    // The contexts still open draw on the display's surfaces, so they must go before the display
    // does.
    ResetAll();
    g_display.reset();
}

std::size_t GdiObjectCount() { return gdi::LiveHandleCount(); }

bool IsInitialized() { return g_display != nullptr; }

display::Display& CurrentDisplay()
{
    if (!g_display) throw std::logic_error("the window system is not initialized");
    return *g_display;
}

}  // namespace user
