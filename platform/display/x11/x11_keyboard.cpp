#include "platform/display/x11/x11_keyboard.h"

#define explicit explicit_  // a field of XKB's protocol header is named so
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>

#include "platform/display/x11/x11_reply.h"

namespace display::x11 {
namespace {

// XKB's events share one event code; the kind is the second byte.
struct XkbAnyEvent {
    std::uint8_t response_type;
    std::uint8_t xkbType;
    std::uint16_t sequence;
    xcb_timestamp_t time;
    std::uint8_t deviceID;
};

}  // namespace

Keyboard::Keyboard(xcb_connection_t* c) : c_(c)
{
    const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(c, &xcb_xkb_id);
    if (!xkb || !xkb->present) return;
    const xcb_xkb_use_extension_cookie_t asked =
        xcb_xkb_use_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION);
    const xcb_xkb_get_device_info_cookie_t askedDevice =
        xcb_xkb_get_device_info(c, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 0, 0, 0, 0);
    const Reply<xcb_xkb_use_extension_reply_t> use(xcb_xkb_use_extension_reply(c, asked, nullptr));
    const Reply<xcb_xkb_get_device_info_reply_t> device(xcb_xkb_get_device_info_reply(c, askedDevice, nullptr));
    if (!use || !use->supported || !device) return;
    deviceId_ = device->deviceID;
    eventBase_ = xkb->first_event;
    constexpr std::uint16_t events =
        XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
    constexpr std::uint16_t mapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
        XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS |
        XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
    constexpr std::uint16_t stateParts = XCB_XKB_STATE_PART_MODIFIER_BASE | XCB_XKB_STATE_PART_MODIFIER_LATCH |
        XCB_XKB_STATE_PART_MODIFIER_LOCK | XCB_XKB_STATE_PART_GROUP_BASE | XCB_XKB_STATE_PART_GROUP_LATCH |
        XCB_XKB_STATE_PART_GROUP_LOCK;
    xcb_xkb_select_events_details_t details{};
    details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.affectState = stateParts;
    details.stateDetails = stateParts;
    selectedAt_ = static_cast<std::uint16_t>(xcb_xkb_select_events_aux(c, static_cast<xcb_xkb_device_spec_t>(deviceId_),
                                                                       events, 0, 0, mapParts, mapParts, &details)
                                                 .sequence);
    // Held keys repeat as presses only, without a release between them.
    // Its answer is not needed: xcb drops it rather than keep it unread.
    xcb_discard_reply(c,
                      xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD,
                                               XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
                                               XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0)
                          .sequence);
}

void Keyboard::handleXkbEvent(const xcb_generic_event_t* e)
{
    const auto* any = reinterpret_cast<const XkbAnyEvent*>(e);
    if (any->deviceID != deviceId_) return;
    switch (any->xkbType) {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
    case XCB_XKB_MAP_NOTIFY:
        // At once, not at the next key: a program that maps a key for one
        // press (xdotool typing a character the layout lacks) maps it back
        // soon after, and the map we then fetch no longer has it.
        if (keys_.hasKeymap()) loadKeymap();
        else keymapStale_ = true;  // none read yet: the first key reads it
        break;
    case XCB_XKB_STATE_NOTIFY:
        if (!keymapStale_) {
            const auto* s = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(e);
            keys_.setModifiers({s->baseMods, s->latchedMods, s->lockedMods, static_cast<std::uint32_t>(s->baseGroup),
                                static_cast<std::uint32_t>(s->latchedGroup),
                                static_cast<std::uint32_t>(s->lockedGroup)});
        }
        break;
    default: break;
    }
}

// A key the server sent before it had our selection of XKB's events: the
// state changes of its time never come, so its own state field (the core
// modifiers, and the group in bits 13 and 14) says what was held.
template <class Read> auto Keyboard::asOf(const xcb_key_press_event_t& k, Read read)
{
    if (static_cast<std::int16_t>(k.sequence - selectedAt_) >= 0) return read();
    const xkb::Keyboard::Modifiers now = keys_.modifiers();
    keys_.setModifiers({k.state & 0xFFu, 0, 0, (k.state >> 13) & 3u, 0, 0});
    auto result = read();
    keys_.setModifiers(now);
    return result;
}

KeyboardInput::Press Keyboard::press(const xcb_key_press_event_t& k)
{
    if (!ensureKeymap()) return {};
    return asOf(k, [&] { return keys_.press(k.detail); });
}

int Keyboard::release(const xcb_key_press_event_t& k)
{
    if (!ensureKeymap()) return 0;
    return asOf(k, [&] { return keys_.release(k.detail); });
}

std::uint32_t Keyboard::keysym(const xcb_key_press_event_t& k)
{
    if (!ensureKeymap()) return 0;
    return asOf(k, [&] { return keys_.keysym(k.detail); });
}

bool Keyboard::ensureKeymap()
{
    if (deviceId_ < 0) return false;
    if (keymapStale_) loadKeymap();
    return keys_.hasKeymap();
}

// The keymap and the state come from the server, not from a guess of rules.
void Keyboard::loadKeymap()
{
    keymapStale_ = false;
    if (!keys_.context()) return;
    xkb_keymap* keymap = xkb_x11_keymap_new_from_device(keys_.context(), c_, deviceId_, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) return;  // keep the one we had
    keys_.setKeymap(keymap, xkb_x11_state_new_from_device(keymap, c_, deviceId_));
}

}  // namespace display::x11
