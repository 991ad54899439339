/*
 * Turns xkb key codes into virtual keys and typed text. The display supplies a keymap with its
 * state and then passes on modifier changes; press and release only read that state. A press first
 * finds the virtual key, then offers the symbol to the compose sequence, and takes the key's plain
 * text only if no sequence claims it. The set of held keys, shared by press and release, tells a
 * repeat from a first press.
 */
#include "platform/display/xkb/xkb_keyboard.h"

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>

#include "platform/display/xkb/xkb_keysyms.h"

namespace display::xkb {
namespace {

std::string Locale()
{
    // This is the C library's order of precedence; a variable set to nothing counts as not set.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return "C";
}

bool IsControlText(const std::string& s)
{
    // Bytes from 0x80 up belong to longer UTF-8 characters and count as text. An empty string
    // passes as control text.
    for (unsigned char ch : s)
        if (ch >= 0x20 && ch != 0x7F) return false;
    return true;
}

}  // namespace

Keyboard::Keyboard() : context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

Keyboard::~Keyboard()
{
    // The unref functions accept null, so this holds whether or not a keymap or compose table was
    // ever loaded.
    xkb_compose_state_unref(compose_);
    xkb_compose_table_unref(composeTable_);
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
}

void Keyboard::setKeymap(xkb_keymap* keymap, xkb_state* state)
{
    // Both references are ours even when refused, so the one that is not null must still be
    // released.
    if (!keymap || !state) {
        xkb_state_unref(state);
        xkb_keymap_unref(keymap);
        return;
    }
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    keymap_ = keymap;
    state_ = state;
}

Keyboard::Modifiers Keyboard::modifiers() const
{
    if (!state_) return {};
    return Modifiers{xkb_state_serialize_mods(state_, XKB_STATE_MODS_DEPRESSED),
                     xkb_state_serialize_mods(state_, XKB_STATE_MODS_LATCHED),
                     xkb_state_serialize_mods(state_, XKB_STATE_MODS_LOCKED),
                     xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_DEPRESSED),
                     xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_LATCHED),
                     xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_LOCKED)};
}

void Keyboard::setModifiers(const Modifiers& m)
{
    // The six values replace the former ones as a whole, in the form modifiers() reads them, so a
    // set saved there can be put into a new state.
    if (state_)
        xkb_state_update_mask(state_, m.depressed, m.latched, m.locked, m.baseGroup, m.latchedGroup, m.lockedGroup);
}

// Read on the first key: the tables take milliseconds to parse.
void Keyboard::loadCompose()
{
    // Set before anything can fail, so a locale without a compose table is not searched for again
    // on each key. Dead keys are then simply not combined.
    composeTried_ = true;
    if (!context_) return;
    composeTable_ = xkb_compose_table_new_from_locale(context_, Locale().c_str(), XKB_COMPOSE_COMPILE_NO_FLAGS);
    if (composeTable_) compose_ = xkb_compose_state_new(composeTable_, XKB_COMPOSE_STATE_NO_FLAGS);
}

int Keyboard::virtualKey(std::uint32_t code) const
{
    // A key's code is that of its symbol without AltGr (levels 3 and up):
    // AltGr+0 typing } is still the key '0', down and up.
    const xkb_layout_index_t layout = xkb_state_key_get_layout(state_, code);
    xkb_keysym_t sym = xkb_state_key_get_one_sym(state_, code);
    // Levels count from 0, so 2 is the third. The symbol is replaced only if the base level has
    // exactly one.
    if (xkb_state_key_get_level(state_, code, layout) >= 2) {
        const xkb_keysym_t* base = nullptr;
        if (xkb_keymap_key_get_syms_by_level(keymap_, code, layout, 0, &base) == 1) sym = base[0];
    }
    // Shift+1 gives an exclamation mark, which has no entry: no layout offers a letter for that
    // key either, and its position, code 10, yields '1'.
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

std::uint32_t Keyboard::keysym(std::uint32_t code) const
{
    return state_ ? xkb_state_key_get_one_sym(state_, code) : 0;
}

Keyboard::Press Keyboard::press(std::uint32_t code)
{
    Press p;
    if (!state_) return p;
    // Found before composing, so a key swallowed by a sequence still reports its virtual key.
    p.vk = virtualKey(code);
    p.repeat = !held_.insert(code).second;
    if (!composeTried_) loadCompose();
    const xkb_keysym_t sym = xkb_state_key_get_one_sym(state_, code);
    p.keysym = sym;
    // Modifier keys are not accepted by the feed, so Shift between a dead key and its letter
    // leaves the sequence standing. A dead acute returns with no text, and the e after it returns
    // the accented letter.
    if (compose_ && xkb_compose_state_feed(compose_, sym) == XKB_COMPOSE_FEED_ACCEPTED) {
        switch (xkb_compose_state_get_status(compose_)) {
        case XKB_COMPOSE_COMPOSING: return p;
        case XKB_COMPOSE_CANCELLED: xkb_compose_state_reset(compose_); return p;
        case XKB_COMPOSE_COMPOSED: {
            char buf[64];
            // Read before the reset, which discards the result. The count is the length needed, so
            // 64 or more means it was cut, and the text is dropped rather than split inside a
            // character.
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

int Keyboard::release(std::uint32_t code)
{
    // Forgotten even without a keymap, or the next press of this key would pass for a repeat.
    held_.erase(code);
    return state_ ? virtualKey(code) : 0;
}

bool Keyboard::repeats(std::uint32_t code) const { return keymap_ && xkb_keymap_key_repeats(keymap_, code); }

}  // namespace display::xkb
