// The GLib main context as a source of events of the window system's wait:
// its descriptors join the wait, its sources run after it, and neither side
// ever waits on the other.
#include "platform/access/glib_loop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

namespace {

// Where the wait watches `fd`; -1 when it does not.
int Slot(const std::vector<pollfd>& fds, int fd)
{
    for (std::size_t i = 0; i < fds.size(); ++i)
        if (fds[i].fd == fd) return static_cast<int>(i);
    return -1;
}

TEST(GlibLoop, ItsDescriptorsJoinTheWaitAndItsSourcesRunAfterIt)
{
    int idles = 0;
    a11y::GlibLoop loop([&] { ++idles; });
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    int reads = 0;
    GIOChannel* channel = g_io_channel_unix_new(pipeEnds[0]);
    const guint watch = g_io_add_watch(
        channel, G_IO_IN,
        [](GIOChannel* c, GIOCondition, gpointer count) -> gboolean {
            char byte;
            EXPECT_EQ(read(g_io_channel_unix_get_fd(c), &byte, 1), 1);
            ++*static_cast<int*>(count);
            return TRUE;
        },
        &reads);

    // Nothing is ready: the wait may last as long as it likes, and nothing runs.
    std::vector<pollfd> fds{pollfd{99, POLLIN, 0}};  // the display's own comes first
    EXPECT_EQ(loop.prepare(fds), -1);
    EXPECT_EQ(idles, 1);
    EXPECT_EQ(fds[0].fd, 99);
    EXPECT_GT(Slot(fds, pipeEnds[0]), 0);  // after the display's own
    loop.dispatch(fds);
    EXPECT_EQ(reads, 0);

    // The descriptor is ready: the wait says so, and the watch runs after it.
    ASSERT_EQ(write(pipeEnds[1], "x", 1), 1);
    fds.resize(1);
    loop.prepare(fds);
    ASSERT_GT(Slot(fds, pipeEnds[0]), 0);
    fds[static_cast<std::size_t>(Slot(fds, pipeEnds[0]))].revents = POLLIN;
    loop.dispatch(fds);
    EXPECT_EQ(reads, 1);

    // A timeout bounds the wait instead of being waited for.
    const guint timeout = g_timeout_add(
        5000, [](gpointer) -> gboolean { return FALSE; }, nullptr);
    fds.resize(1);
    const int limit = loop.prepare(fds);
    EXPECT_GT(limit, 0);
    EXPECT_LE(limit, 5000);
    loop.dispatch(fds);
    g_source_remove(timeout);

    g_source_remove(watch);
    g_io_channel_unref(channel);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

// A modal loop run from inside a GLib callback waits on the display alone:
// the context is busy dispatching and is left alone until it is done.
TEST(GlibLoop, AWaitInsideItsOwnDispatchLeavesItAlone)
{
    a11y::GlibLoop loop(nullptr);
    struct Inner {
        a11y::GlibLoop* loop;
        int limit = 0;
        std::size_t added = 0;
        bool ran = false;
    } inner{&loop};
    g_idle_add(
        [](gpointer p) -> gboolean {
            auto* in = static_cast<Inner*>(p);
            std::vector<pollfd> fds;
            in->limit = in->loop->prepare(fds);
            in->added = fds.size();
            in->loop->dispatch(fds);
            in->ran = true;
            return FALSE;
        },
        &inner);
    std::vector<pollfd> fds;
    EXPECT_EQ(loop.prepare(fds), 0);  // the idle source is ready: no waiting
    loop.dispatch(fds);
    EXPECT_TRUE(inner.ran);
    EXPECT_EQ(inner.limit, -1);
    EXPECT_EQ(inner.added, 0u);
}

}  // namespace
