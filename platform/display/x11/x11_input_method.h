// Typing through an X input method with xcb-imdkit (x11_keys.h says what it does).
#pragma once

#include <xcb/xcb.h>

#include <list>
#include <map>
#include <memory>

#include "platform/display/x11/x11_keys.h"

struct _xcb_xim_t;

namespace display::x11 {

class InputMethod final : public TextInput {
public:
    // Nothing (nullptr) when XMODIFIERS names no input method. The method
    // may start later: it is looked for until then.
    static std::unique_ptr<InputMethod> Open(xcb_connection_t* c, int screen, KeyBack keyBack, Committed committed);
    ~InputMethod() override;
    InputMethod(const InputMethod&) = delete;
    InputMethod& operator=(const InputMethod&) = delete;

    bool filter(xcb_generic_event_t* e) override;
    bool take(const xcb_key_press_event_t& key) override;
    void focus(xcb_window_t window, bool in) override;
    void setSpot(xcb_window_t window, std::int16_t x, std::int16_t y) override;
    void forget(xcb_window_t window) override;

private:
    struct Context {
        std::uint16_t id = 0;  // 0 until the method has made it
        bool focused = false;
        xcb_point_t spot{0, 0};
        std::uint32_t keysWanted = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;  // what the method asks for
    };
    struct Creating {  // a context asked for, until the method answers
        InputMethod* self;
        xcb_window_t window;
    };
    InputMethod(_xcb_xim_t* im, KeyBack keyBack, Committed committed);
    void opened();
    void create(xcb_window_t window, Context& context);
    void sendSpot(const Context& context);
    xcb_window_t windowOf(std::uint16_t id) const;

    static void OnOpen(_xcb_xim_t* im, void* self);
    static void OnCreated(_xcb_xim_t* im, std::uint16_t id, void* request);
    static void OnEventMask(_xcb_xim_t* im, std::uint16_t id, std::uint32_t forward, std::uint32_t sync, void* self);
    static void OnForward(_xcb_xim_t* im, std::uint16_t id, xcb_key_press_event_t* e, void* self);
    static void OnCommit(_xcb_xim_t* im, std::uint16_t id, std::uint32_t flag, char* text, std::uint32_t length,
                         std::uint32_t* keysyms, std::size_t keysymCount, void* self);
    static void OnDisconnected(_xcb_xim_t* im, void* self);

    _xcb_xim_t* im_;
    KeyBack keyBack_;
    Committed committed_;
    bool open_ = false;
    std::map<xcb_window_t, Context> contexts_;
    std::list<Creating> creating_;
};

}  // namespace display::x11
