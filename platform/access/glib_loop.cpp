/*
 * Splits one iteration of the GLib main context around a wait done elsewhere: prepare appends
 * GLib's descriptors and returns its timeout, and dispatch copies the results back and runs the
 * ready sources. Both need the same vector, with entries from first_ on left in place, because
 * polled_ is matched to it by position.
 */
#include "platform/access/glib_loop.h"

namespace a11y {

static_assert(sizeof(GPollFD) == sizeof(pollfd), "GLib's poll records are the system's");

GlibLoop::GlibLoop(std::function<void()> idle) : context_(g_main_context_default()), idle_(std::move(idle))
{
    g_main_context_acquire(context_);
}

GlibLoop::~GlibLoop() { g_main_context_release(context_); }

int GlibLoop::prepare(std::vector<pollfd>& fds)
{
    prepared_ = false;
    if (dispatching_) return -1;
    if (idle_) idle_();
    g_main_context_prepare(context_, &priority_);
    gint timeout = -1;
    gint n = static_cast<gint>(polled_.size());
    for (;;) {
        // The query returns how many records it needs even when the array is too small, so the
        // array grows and the question is repeated.
        const gint needed = g_main_context_query(context_, priority_, &timeout, polled_.data(), n);
        if (needed <= n) {
            polled_.resize(static_cast<std::size_t>(needed));
            break;
        }
        n = needed;
        polled_.resize(static_cast<std::size_t>(n));
    }
    first_ = fds.size();
    for (const GPollFD& p : polled_) fds.push_back(pollfd{p.fd, static_cast<short>(p.events), 0});
    prepared_ = true;
    return timeout;
}

void GlibLoop::dispatch(std::vector<pollfd>& fds)
{
    if (!prepared_) return;
    prepared_ = false;
    for (std::size_t i = 0; i < polled_.size() && first_ + i < fds.size(); ++i)
        polled_[i].revents = static_cast<gushort>(fds[first_ + i].revents);
    if (!g_main_context_check(context_, priority_, polled_.data(), static_cast<gint>(polled_.size()))) return;
    dispatching_ = true;
    g_main_context_dispatch(context_);
    dispatching_ = false;
}

void GlibLoop::flush()
{
    if (dispatching_) return;
    // The bound ends the loop even when a source is always ready.
    for (int i = 0; i < 100 && g_main_context_iteration(context_, FALSE); ++i) {}
}

}  // namespace a11y
