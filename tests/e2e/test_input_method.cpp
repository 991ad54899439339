// An X input method for the tests: it serves as "@im=mqtest" on DISPLAY and
// says "ready" on standard output once it does. A press of the key with the
// code given commits the text given; every other key goes back to the
// program. Each place a program gives for its caret is written out as
// "spot X Y". It runs until it is killed.
//   test_input_method KEYCODE TEXT
#include <xcb-imdkit/encoding.h>
#include <xcb-imdkit/imdkit.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Method {
    xcb_keycode_t commitKey;
    std::string text;
};

void SaySpot(xcb_im_input_context_t* ic)
{
    if (!(xcb_im_input_context_get_preedit_attr_mask(ic) & XCB_XIM_XNSpotLocation_MASK)) return;
    const xcb_point_t at = xcb_im_input_context_get_preedit_attr(ic)->spot_location;
    std::printf("spot %d %d\n", at.x, at.y);
    std::fflush(stdout);
}

void Served(xcb_im_t* im, xcb_im_client_t*, xcb_im_input_context_t* ic, const xcb_im_packet_header_fr_t* hdr, void*,
            void* arg, void* userData)
{
    const auto* method = static_cast<const Method*>(userData);
    switch (hdr->major_opcode) {
    case XCB_XIM_CREATE_IC:
    case XCB_XIM_SET_IC_VALUES: SaySpot(ic); break;
    case XCB_XIM_FORWARD_EVENT: {
        auto* key = static_cast<xcb_key_press_event_t*>(arg);
        if (key->detail != method->commitKey) {
            xcb_im_forward_event(im, ic, key);
        } else if ((key->response_type & 0x7F) == XCB_KEY_PRESS) {
            std::size_t n = 0;
            char* compound = xcb_utf8_to_compound_text(method->text.data(), method->text.size(), &n);
            if (compound)
                xcb_im_commit_string(im, ic, XCB_XIM_LOOKUP_CHARS, compound, static_cast<std::uint32_t>(n), 0);
            std::free(compound);
        }
        break;
    }
    default: break;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s KEYCODE TEXT\n", argv[0]);
        return 2;
    }
    Method method{static_cast<xcb_keycode_t>(std::atoi(argv[1])), argv[2]};
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "%s: no X display\n", argv[0]);
        return 1;
    }
    xcb_compound_text_init();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    std::uint32_t styleList[] = {XCB_IM_PreeditPosition | XCB_IM_StatusNothing,
                                 XCB_IM_PreeditNothing | XCB_IM_StatusNothing};
    const xcb_im_styles_t styles{2, styleList};
    xcb_im_encoding_t encodingList[] = {const_cast<char*>("COMPOUND_TEXT")};
    const xcb_im_encodings_t encodings{1, encodingList};
    const xcb_im_trigger_keys_t noKeys{0, nullptr};
    xcb_im_t* im = xcb_im_create(c, screenNumber, window, "mqtest", XCB_IM_ALL_LOCALES, &styles, &noKeys, &noKeys,
                                 &encodings, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE, &Served, &method);
    if (!im || !xcb_im_open_im(im)) {
        std::fprintf(stderr, "%s: could not serve as mqtest\n", argv[0]);
        return 1;
    }
    xcb_flush(c);
    std::printf("ready\n");
    std::fflush(stdout);
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        xcb_im_filter_event(im, e);
        std::free(e);
        xcb_flush(c);
    }
    return 0;
}
