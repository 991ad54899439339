/*
 * Offers key events to an X input method (XIM) through xcb-imdkit and hands on the text it
 * composes. Open starts the connection, and the caller feeds events to filter, which lets the
 * library answer through the On callbacks. A key given to take may come back through keyBack_,
 * while finished text goes to committed_ with its window. contexts_ remembers focus and spot for a
 * window even with no connection, so opened can set up a focused one again; an id of 0 means that
 * there is no usable context for it.
 */
#include "platform/display/x11/x11_input_method.h"

#include <xcb-imdkit/encoding.h>
#include <xcb-imdkit/imclient.h>

#include <cstdlib>
#include <cstring>

namespace display::x11 {
namespace {

// The method draws what is being composed at the spot we give, in its own
// window; the status (if any) it keeps to itself.
constexpr std::uint32_t kStyle = XCB_IM_PreeditPosition | XCB_IM_StatusNothing;

bool NamesAnInputMethod(const char* modifiers) { return modifiers && std::strstr(modifiers, "@im=") != nullptr; }

}  // namespace

std::unique_ptr<InputMethod> InputMethod::Open(xcb_connection_t* c, int screen, KeyBack keyBack, Committed committed)
{
    const char* modifiers = std::getenv("XMODIFIERS");
    if (!NamesAnInputMethod(modifiers)) return nullptr;
    // OnCommit needs this set up before it can convert compound text.
    xcb_compound_text_init();
    xcb_xim_t* im = xcb_xim_create(c, screen, modifiers);
    if (!im) return nullptr;
    std::unique_ptr<InputMethod> method(new InputMethod(im, std::move(keyBack), std::move(committed)));
    // Looked for now and, while it is not there, each time the root's list of methods changes.
    xcb_xim_open(im, &InputMethod::OnOpen, true, method.get());
    // The callbacks hold the object's address, which moving the unique_ptr does not change.
    return method;
}

InputMethod::InputMethod(xcb_xim_t* im, KeyBack keyBack, Committed committed)
        : im_(im), keyBack_(std::move(keyBack)), committed_(std::move(committed))
{
    xcb_xim_im_callback callbacks{};
    callbacks.set_event_mask = &InputMethod::OnEventMask;
    callbacks.forward_event = &InputMethod::OnForward;
    callbacks.commit_string = &InputMethod::OnCommit;
    callbacks.disconnected = &InputMethod::OnDisconnected;
    xcb_xim_set_im_callback(im_, &callbacks, this);
    // Both encodings are accepted, so OnCommit has to ask which one is in use.
    xcb_xim_set_use_compound_text(im_, true);
    xcb_xim_set_use_utf8_string(im_, true);
}

InputMethod::~InputMethod()
{
    if (open_) xcb_xim_close(im_);
    xcb_xim_destroy(im_);
}

bool InputMethod::filter(xcb_generic_event_t* e) { return xcb_xim_filter_event(im_, e); }

// True means that the key went to the method, which may still send it back; on false the key stays
// the caller's to handle.
bool InputMethod::take(const xcb_key_press_event_t& key)
{
    auto it = contexts_.find(key.event);
    if (!open_ || it == contexts_.end() || !it->second.id) return false;
    // The top bit only marks events sent with SendEvent: 0x82 & 0x7F is 2, a key press.
    const bool press = (key.response_type & 0x7F) == XCB_KEY_PRESS;
    if (!(it->second.keysWanted & (press ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE))) return false;
    xcb_key_press_event_t copy = key;
    return xcb_xim_forward_event(im_, it->second.id, &copy);
}

void InputMethod::focus(xcb_window_t window, bool in)
{
    // Makes the entry on first use; setSpot ignores windows that have none.
    Context& context = contexts_[window];
    context.focused = in;
    if (!open_) return;
    if (!context.id) {
        if (in) create(window, context);
        return;
    }
    if (in) xcb_xim_set_ic_focus(im_, context.id);
    else xcb_xim_unset_ic_focus(im_, context.id);
}

void InputMethod::setSpot(xcb_window_t window, std::int16_t x, std::int16_t y)
{
    auto it = contexts_.find(window);
    if (it == contexts_.end() || (it->second.spot.x == x && it->second.spot.y == y)) return;
    it->second.spot = xcb_point_t{x, y};
    // Without a context the spot is only stored, for create to read.
    if (open_ && it->second.id) sendSpot(it->second);
}

void InputMethod::forget(xcb_window_t window)
{
    auto it = contexts_.find(window);
    if (it == contexts_.end()) return;
    if (open_ && it->second.id) xcb_xim_destroy_ic(im_, it->second.id, nullptr, nullptr);
    contexts_.erase(it);
}

void InputMethod::opened()
{
    open_ = true;
    for (auto& [window, context] : contexts_) {
        // Ids from an earlier connection mean nothing to this one. Windows without focus get a
        // context when they next gain it.
        context.id = 0;
        if (context.focused) create(window, context);
    }
}

void InputMethod::create(xcb_window_t window, Context& context)
{
    xcb_xim_nested_list spot = xcb_xim_create_nested_list(im_, XCB_XIM_XNSpotLocation, &context.spot, nullptr);
    std::uint32_t style = kStyle;
    // Its answer comes later: the window may be gone by then.
    creating_.push_back(Creating{this, window});
    // The request carries a pointer into creating_ that OnCreated reads later, so the elements
    // must keep their addresses. The name and value pairs end with nullptr.
    xcb_xim_create_ic(im_, &InputMethod::OnCreated, &creating_.back(), XCB_XIM_XNInputStyle, &style,
                      XCB_XIM_XNClientWindow, &window, XCB_XIM_XNFocusWindow, &window, XCB_XIM_XNPreeditAttributes,
                      &spot, nullptr);
    std::free(spot.data);
}

void InputMethod::sendSpot(const Context& context)
{
    xcb_point_t at = context.spot;
    xcb_xim_nested_list spot = xcb_xim_create_nested_list(im_, XCB_XIM_XNSpotLocation, &at, nullptr);
    xcb_xim_set_ic_values(im_, context.id, nullptr, nullptr, XCB_XIM_XNPreeditAttributes, &spot, nullptr);
    std::free(spot.data);
}

xcb_window_t InputMethod::windowOf(std::uint16_t id) const
{
    for (const auto& [window, context] : contexts_)
        if (context.id == id) return window;
    return XCB_NONE;
}

void InputMethod::OnOpen(xcb_xim_t*, void* self) { static_cast<InputMethod*>(self)->opened(); }

void InputMethod::OnCreated(xcb_xim_t* im, std::uint16_t id, void* request)
{
    auto* r = static_cast<Creating*>(request);
    InputMethod* me = r->self;
    const xcb_window_t window = r->window;
    // self and window were copied out above, as this destroys *r.
    me->creating_.remove_if([r](const Creating& c) { return &c == r; });
    auto it = me->contexts_.find(window);
    if (it == me->contexts_.end()) {
        // The window was forgotten while the answer was on its way, so nothing else would destroy
        // this context.
        if (id) xcb_xim_destroy_ic(im, id, nullptr, nullptr);
        return;
    }
    it->second.id = id;
    // Focus may have changed since the request, so its present state decides.
    if (id && it->second.focused) xcb_xim_set_ic_focus(im, id);
}

void InputMethod::OnEventMask(xcb_xim_t*, std::uint16_t id, std::uint32_t forward, std::uint32_t, void* self)
{
    auto* me = static_cast<InputMethod*>(self);
    if (auto it = me->contexts_.find(me->windowOf(id)); it != me->contexts_.end()) it->second.keysWanted = forward;
}

void InputMethod::OnForward(xcb_xim_t*, std::uint16_t, xcb_key_press_event_t* e, void* self)
{
    static_cast<InputMethod*>(self)->keyBack_(*e);
}

void InputMethod::OnCommit(xcb_xim_t* im, std::uint16_t id, std::uint32_t, char* text, std::uint32_t length,
                           std::uint32_t*, std::size_t, void* self)
{
    auto* me = static_cast<InputMethod*>(self);
    const xcb_window_t window = me->windowOf(id);
    if (!window || !text || !length) return;
    if (xcb_xim_get_encoding(im) == XCB_XIM_UTF8_STRING) {
        me->committed_(window, std::string(text, length));
        return;
    }
    std::size_t n = 0;
    char* utf8 = xcb_compound_text_to_utf8(text, length, &n);
    // A failed conversion gives null: nothing is committed, and free accepts null.
    if (utf8) me->committed_(window, std::string(utf8, n));
    std::free(utf8);
}

void InputMethod::OnDisconnected(xcb_xim_t*, void* self)
{
    auto* me = static_cast<InputMethod*>(self);
    // Focus and spot stay for opened to use; with open_ false, take refuses keys and leaves them
    // to the caller.
    me->open_ = false;
    for (auto& [window, context] : me->contexts_) context.id = 0;
}

}  // namespace display::x11
