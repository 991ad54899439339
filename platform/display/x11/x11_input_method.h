// Typing through an X input method (XIM, as XMODIFIERS names it): each of
// our windows that has the keyboard gets an input context; its keys go to
// the method, which commits text or gives a key back, and the caret's place
// goes to it so that it shows what is being composed there. Without a method
// running, or before it answers, keys stay ours.
#pragma once

#include <xcb/xcb.h>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>

struct _xcb_xim_t;

namespace display::x11 {

class InputMethod {
public:
    using KeyBack = std::function<void(const xcb_key_press_event_t&)>;  // a key press or release it did not take
    using Committed = std::function<void(xcb_window_t, const std::string& utf8)>;

    // Nothing (nullptr) when XMODIFIERS names no input method. The method
    // may start later: it is looked for until then.
    static std::unique_ptr<InputMethod> Open(xcb_connection_t* c, int screen, KeyBack keyBack, Committed committed);
    ~InputMethod();
    InputMethod(const InputMethod&) = delete;
    InputMethod& operator=(const InputMethod&) = delete;

    // The method's own messages and the root's property changes it watches;
    // true when `e` was one of its messages.
    bool filter(xcb_generic_event_t* e);
    // A key press or release in `window`: true when the method takes it.
    bool take(const xcb_key_press_event_t& key);
    void focus(xcb_window_t window, bool in);
    // The caret's bottom-left in the window's pixels: where the method shows its text.
    void setSpot(xcb_window_t window, std::int16_t x, std::int16_t y);
    void forget(xcb_window_t window);  // the window is gone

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
