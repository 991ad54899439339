/*
 * Queues callbacks in one shared list and drains it when a visible top-level window has pixels on
 * the desktop.
 */
#include "platform/user/first_frame.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/display/display.h"
#include "platform/user/user_api.h"
#include "platform/user/window.h"

namespace user {
namespace {

std::vector<std::function<void()>> g_tasks;

bool AFrameIsOut(const display::Display& display)
{
    return std::any_of(TopLevels().begin(), TopLevels().end(), [&](const Window* t) {
        return t->desktop && (t->style & WS_VISIBLE) && display.pixelsShown(t->desktop);
    });
}

}  // namespace

void AfterFirstFrame(std::function<void()> task) { g_tasks.push_back(std::move(task)); }

void RunFirstFrameTasks(display::Display& display)
{
    // With nothing queued, the window scan is skipped.
    if (g_tasks.empty() || !AFrameIsOut(display)) return;
    // Tasks run synchronously below, so a slow one would otherwise delay the frame.
    display.flush();
    // A task may add another: that one runs at the next wait.
    const std::vector<std::function<void()>> tasks = std::exchange(g_tasks, {});
    // Iterating the local list keeps a task's push_back from invalidating this loop.
    for (const std::function<void()>& task : tasks) task();
}

// Drops waiting tasks without running them.
void ResetFirstFrame() { g_tasks.clear(); }

}  // namespace user
