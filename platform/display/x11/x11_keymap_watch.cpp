/*
 * Records the keymap on a thread and X connection of its own, so that a short-lived mapping can
 * still be looked up later. The constructor selects the change events and takes a first snapshot;
 * run() then takes one more for each change until the destructor writes to the stop_ pipe.
 * keysymAt() may be called from another thread, so mutex_ guards snapshots_, the one thing both
 * sides change or read while the thread runs.
 */
#include "platform/display/x11/x11_keymap_watch.h"

#define explicit explicit_  // a field of XKB's protocol header is named so
#include <xcb/xkb.h>
#undef explicit
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon-x11.h>

#include <cstdlib>

#include "platform/display/stderr_catcher.h"

namespace display::x11 {
namespace {

constexpr std::size_t kKept = 16;  // changes remembered

struct XkbAnyEvent {
    std::uint8_t response_type;
    std::uint8_t xkbType;
    std::uint16_t sequence;
    xcb_timestamp_t time;
    std::uint8_t deviceID;
};

}  // namespace

KeymapWatch::KeymapWatch()
{
    {
        StderrCatcher quiet;  // whatever goes wrong here, the main connection says it
        c_ = xcb_connect(nullptr, nullptr);
    }
    // On failure no thread is started and snapshots_ stays empty, so keysymAt() gives 0 and the
    // destructor has nothing to join.
    if (xcb_connection_has_error(c_) || pipe2(stop_, O_CLOEXEC) != 0 ||
        !xkb_x11_setup_xkb_extension(c_, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &xkbBase_, nullptr))
        return;
    const xcb_setup_t* setup = xcb_get_setup(c_);
    minCode_ = setup->min_keycode;
    maxCode_ = setup->max_keycode;
    constexpr std::uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    constexpr std::uint16_t parts = XCB_XKB_MAP_PART_KEY_SYMS;
    xcb_xkb_select_events_details_t details{};
    details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
    xcb_xkb_select_events_aux(c_, XCB_XKB_ID_USE_CORE_KBD, events, 0, 0, parts, parts, &details);
    // The map as it stands now, under time 0 so that it counts as older than the changes. It is
    // read before the thread starts, as c_ is then left to the thread.
    take(0);
    thread_ = std::thread(&KeymapWatch::run, this);
}

KeymapWatch::~KeymapWatch()
{
    if (thread_.joinable()) {
        // One byte wakes poll(), which waits without a timeout; join() would hang without it.
        [[maybe_unused]] ssize_t n = write(stop_[1], "x", 1);
        thread_.join();
    }
    for (int fd : stop_)
        if (fd >= 0)
            close(fd);
    xcb_disconnect(c_);
}

void KeymapWatch::run()
{
    for (;;) {
        xcb_flush(c_);
        pollfd fds[2] = {{xcb_get_file_descriptor(c_), POLLIN, 0}, {stop_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents)
            return;
        // Emptied completely: the round trip in take() can bring further events into xcb's own
        // queue, where poll() on the socket does not see them.
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            const auto* any = reinterpret_cast<const XkbAnyEvent*>(e);
            if ((e->response_type & 0x7F) == xkbBase_ &&
                (any->xkbType == XCB_XKB_MAP_NOTIFY || any->xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY))
                take(any->time);
            std::free(e);
        }
        if (xcb_connection_has_error(c_))
            return;  // the main connection will say so
    }
}

void KeymapWatch::take(xcb_timestamp_t time)
{
    const auto count = static_cast<std::uint8_t>(maxCode_ - minCode_ + 1);
    xcb_get_keyboard_mapping_reply_t* r =
        xcb_get_keyboard_mapping_reply(c_, xcb_get_keyboard_mapping(c_, minCode_, count), nullptr);
    if (!r)
        return;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(r);
    const int per = r->keysyms_per_keycode;
    Snapshot s{time, std::vector<std::uint32_t>(count, 0)};
    // Each key has `per` symbols in a row and the first is kept: with per = 7, key 30 is read from
    // syms[210].
    for (int k = 0; k < count && per > 0; ++k)
        s.keysyms[static_cast<std::size_t>(k)] = syms[k * per];
    std::free(r);
    // Locked only now, so that keysymAt() does not wait for the server's reply.
    std::lock_guard lock(mutex_);
    snapshots_.push_back(std::move(s));
    if (snapshots_.size() > kKept)
        snapshots_.pop_front();
}

std::uint32_t KeymapWatch::keysymAt(xcb_keycode_t code, xcb_timestamp_t time) const
{
    if (code < minCode_ || code > maxCode_)
        return 0;
    std::lock_guard lock(mutex_);
    // Newest first, passing over snapshots where the key had nothing. If a key got a symbol at 100
    // and lost it at 105, a press at 107 still finds the symbol of 100.
    for (auto it = snapshots_.rbegin(); it != snapshots_.rend(); ++it)
        if (it->time <= time)
            if (std::uint32_t sym = it->keysyms[code - minCode_])
                return sym;
    return 0;
}

}  // namespace display::x11
