/*
 * Watches the root window through the DAMAGE extension on a connection of its own and collects the
 * rectangles reported. The constructor subscribes and leaves event_ at 0 if the extension is
 * absent, which ok() reports; untilQuiet then drains the events until drawing pauses.
 */
#include "tests/e2e/drawn_on_server.h"

#include <poll.h>
#include <xcb/damage.h>

#include <chrono>
#include <cstdlib>

namespace e2e {

DrawnOnServer::DrawnOnServer(const std::string& displayName) : c_(xcb_connect(displayName.c_str(), nullptr))
{
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c_, &xcb_damage_id);
    if (!damage || !damage->present) return;
    event_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    std::free(xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    xcb_damage_create(c_, xcb_generate_id(c_), root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // Waiting for this unrelated reply makes sure the server has handled the subscription, so
    // drawing done after the constructor returns is reported.
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

DrawnOnServer::~DrawnOnServer() { xcb_disconnect(c_); }

std::vector<WindowGeometry> DrawnOnServer::untilQuiet(const std::function<void()>& meanwhile, int quietMs)
{
    std::vector<WindowGeometry> drawn;
    for (auto quiet = std::chrono::steady_clock::now() + std::chrono::milliseconds(quietMs);
         std::chrono::steady_clock::now() < quiet;) {
        if (meanwhile) meanwhile();
        pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
        // The short wait lets meanwhile run about every 10 ms even when no event comes.
        poll(&fd, 1, 10);
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            if ((e->response_type & 0x7F) == event_) {
                const auto* d = reinterpret_cast<const xcb_damage_notify_event_t*>(e);
                drawn.push_back(WindowGeometry{d->area.x, d->area.y, d->area.width, d->area.height});
                // Each rectangle restarts the quiet time; other events do not.
                quiet = std::chrono::steady_clock::now() + std::chrono::milliseconds(quietMs);
            }
            std::free(e);
        }
    }
    return drawn;
}

}  // namespace e2e
