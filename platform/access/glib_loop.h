// The program's GLib main context, where the accessibility bus's connection
// lives, driven from the window system's wait: its descriptors join the wait
// and its sources are dispatched after it, so neither side ever blocks the
// other. Before each wait the idle work runs (the tree's look at its rows).
#pragma once

#include "platform/user/platform.h"

#include <glib.h>

#include <functional>
#include <vector>

namespace a11y {

class GlibLoop : public user::EventSource {
public:
    explicit GlibLoop(std::function<void()> idle);
    ~GlibLoop() override;
    GlibLoop(const GlibLoop&) = delete;
    GlibLoop& operator=(const GlibLoop&) = delete;

    int prepare(std::vector<pollfd>& fds) override;
    void dispatch(std::vector<pollfd>& fds) override;
    // Dispatches whatever is ready, without waiting: the last replies go out.
    void flush();

private:
    GMainContext* context_;
    std::function<void()> idle_;
    std::vector<GPollFD> polled_;
    std::size_t first_ = 0;  // where ours start in the wait's descriptors
    gint priority_ = 0;
    bool prepared_ = false;
    bool dispatching_ = false;  // a modal loop inside a dispatch leaves GLib alone
};

}  // namespace a11y
