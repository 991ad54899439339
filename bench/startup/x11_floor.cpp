// The floor of any X11 program's start: connect, map one window of the
// dialog's size, fill it once when it is exposed, then wait to be ended.
// The window has no background, so that mapping it draws nothing.
#include <xcb/xcb.h>

#include <cstdlib>

int main()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 2;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t events = XCB_EVENT_MASK_EXPOSURE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 311, 254, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_EVENT_MASK, &events);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    const uint32_t face = 0xC0C0C0;
    xcb_create_gc(c, gc, window, XCB_GC_FOREGROUND, &face);
    xcb_map_window(c, window);
    xcb_flush(c);
    bool filled = false;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        if ((event->response_type & 0x7F) == XCB_EXPOSE && !filled) {
            const xcb_rectangle_t all{0, 0, 311, 254};
            xcb_poly_fill_rectangle(c, window, gc, 1, &all);
            xcb_flush(c);
            filled = true;
        }
        std::free(event);
    }
    xcb_disconnect(c);
    return 0;
}
