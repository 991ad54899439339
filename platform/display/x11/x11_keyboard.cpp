#include "platform/display/x11/x11_keyboard.h"

#define explicit explicit_  // a field of XKB's protocol header is named so
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon-x11.h>

#include <clocale>
#include <cstdlib>

#include "platform/display/x11/x11_keysyms.h"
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

std::string Locale()
{
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return "C";
}

bool IsControlText(const std::string& s)
{
    for (unsigned char ch : s)
        if (ch >= 0x20 && ch != 0x7F) return false;
    return true;
}

}  // namespace

void Keyboard::AskForExtension(xcb_connection_t* c) { xcb_prefetch_extension_data(c, &xcb_xkb_id); }

Keyboard::Asked Keyboard::Ask(xcb_connection_t* c)
{
    const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(c, &xcb_xkb_id);
    if (!xkb || !xkb->present) return {};
    return Asked{xcb_xkb_use_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION).sequence,
                 xcb_xkb_get_device_info(c, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 0, 0, 0, 0).sequence};
}

Keyboard::Keyboard(xcb_connection_t* c, const Asked& asked) : c_(c)
{
    if (!asked.useExtension) return;
    const Reply<xcb_xkb_use_extension_reply_t> use(
        xcb_xkb_use_extension_reply(c, xcb_xkb_use_extension_cookie_t{asked.useExtension}, nullptr));
    const Reply<xcb_xkb_get_device_info_reply_t> device(
        xcb_xkb_get_device_info_reply(c, xcb_xkb_get_device_info_cookie_t{asked.deviceInfo}, nullptr));
    if (!use || !use->supported || !device) return;
    deviceId_ = device->deviceID;
    eventBase_ = xcb_get_extension_data(c, &xcb_xkb_id)->first_event;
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
    xcb_xkb_select_events_aux(c, static_cast<xcb_xkb_device_spec_t>(deviceId_), events, 0, 0, mapParts, mapParts,
                              &details);
    // Held keys repeat as presses only, without a release between them.
    // Its answer is not needed: xcb drops it rather than keep it unread.
    xcb_discard_reply(c,
                      xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD,
                                               XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
                                               XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0)
                          .sequence);
}

Keyboard::~Keyboard()
{
    xkb_compose_state_unref(compose_);
    xkb_compose_table_unref(composeTable_);
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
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
        if (state_) loadKeymap();
        else keymapStale_ = true;  // none read yet: the first key reads it
        break;
    case XCB_XKB_STATE_NOTIFY:
        if (state_ && !keymapStale_) {
            const auto* s = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(e);
            xkb_state_update_mask(
                state_, s->baseMods, s->latchedMods, s->lockedMods, static_cast<xkb_layout_index_t>(s->baseGroup),
                static_cast<xkb_layout_index_t>(s->latchedGroup), static_cast<xkb_layout_index_t>(s->lockedGroup));
        }
        break;
    default: break;
    }
}

bool Keyboard::ensureKeymap()
{
    if (deviceId_ < 0) return false;
    if (keymapStale_) loadKeymap();
    return state_ != nullptr;
}

// The keymap and the state come from the server, not from a guess of rules.
void Keyboard::loadKeymap()
{
    keymapStale_ = false;
    if (!context_) context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!context_) return;
    xkb_keymap* keymap = xkb_x11_keymap_new_from_device(context_, c_, deviceId_, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) return;  // keep the one we had
    xkb_state* state = xkb_x11_state_new_from_device(keymap, c_, deviceId_);
    if (!state) {
        xkb_keymap_unref(keymap);
        return;
    }
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    keymap_ = keymap;
    state_ = state;
}

// Read on the first key: the tables take milliseconds to parse.
void Keyboard::loadCompose()
{
    composeTried_ = true;
    composeTable_ = xkb_compose_table_new_from_locale(context_, Locale().c_str(), XKB_COMPOSE_COMPILE_NO_FLAGS);
    if (composeTable_) compose_ = xkb_compose_state_new(composeTable_, XKB_COMPOSE_STATE_NO_FLAGS);
}

int Keyboard::virtualKey(xcb_keycode_t code) const
{
    // A key's code is that of its symbol without AltGr (levels 3 and up):
    // AltGr+0 typing } is still the key '0', down and up.
    const xkb_layout_index_t layout = xkb_state_key_get_layout(state_, code);
    xkb_keysym_t sym = xkb_state_key_get_one_sym(state_, code);
    if (xkb_state_key_get_level(state_, code, layout) >= 2) {
        const xkb_keysym_t* base = nullptr;
        if (xkb_keymap_key_get_syms_by_level(keymap_, code, layout, 0, &base) == 1) sym = base[0];
    }
    if (int vk = VirtualKeyFromKeysym(sym)) return vk;
    // A letter of another script: the Latin letter the key has in another
    // layout, else the one at its place on a US keyboard, so shortcuts work.
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap_, code);
    for (xkb_layout_index_t l = 0; l < layouts; ++l) {
        const xkb_keysym_t* syms = nullptr;
        const int n = xkb_keymap_key_get_syms_by_level(keymap_, code, l, 0, &syms);
        for (int i = 0; i < n; ++i)
            if (int vk = VirtualKeyFromKeysym(syms[i]); vk >= 'A' && vk <= 'Z') return vk;
    }
    return VirtualKeyOfPosition(code);
}

Keyboard::Press Keyboard::press(xcb_keycode_t code)
{
    Press p;
    if (!ensureKeymap()) return p;
    p.vk = virtualKey(code);
    p.repeat = !held_.insert(code).second;
    if (!composeTried_) loadCompose();
    const xkb_keysym_t sym = xkb_state_key_get_one_sym(state_, code);
    p.keysym = sym;
    if (compose_ && xkb_compose_state_feed(compose_, sym) == XKB_COMPOSE_FEED_ACCEPTED) {
        switch (xkb_compose_state_get_status(compose_)) {
        case XKB_COMPOSE_COMPOSING: return p;
        case XKB_COMPOSE_CANCELLED: xkb_compose_state_reset(compose_); return p;
        case XKB_COMPOSE_COMPOSED: {
            char buf[64];
            const int n = xkb_compose_state_get_utf8(compose_, buf, sizeof buf);
            xkb_compose_state_reset(compose_);
            if (n > 0 && static_cast<std::size_t>(n) < sizeof buf) p.text.assign(buf, static_cast<std::size_t>(n));
            return p;
        }
        case XKB_COMPOSE_NOTHING: break;
        }
    }
    char buf[64];
    const int n = xkb_state_key_get_utf8(state_, code, buf, sizeof buf);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof buf) p.text.assign(buf, static_cast<std::size_t>(n));
    if (IsControlText(p.text)) p.text.clear();  // Return, Tab, Ctrl+letter: the key's own message says it
    return p;
}

std::uint32_t Keyboard::keysym(xcb_keycode_t code) const
{
    return state_ ? xkb_state_key_get_one_sym(state_, code) : 0;
}

int Keyboard::release(xcb_keycode_t code)
{
    held_.erase(code);
    return ensureKeymap() ? virtualKey(code) : 0;
}

}  // namespace display::x11
