// ATK's key event listeners (AtkUtilClass add_key_event_listener): the
// at-spi bridge adds one, through which a screen reader hears every key
// before any window does, and keeps those it consumes (its own commands).
// The window system offers each key here first (user::KeyListener).
#pragma once

#include "platform/user/platform.h"

#include <atk/atk.h>

#include <map>

namespace a11y {

class KeyListeners : public user::KeyListener {
public:
    // The listeners of the one set ATK's utility class keeps.
    static KeyListeners& Instance();
    guint add(AtkKeySnoopFunc listener, gpointer data);  // 0 for no listener
    void remove(guint id);

    // True when a listener consumed the key.
    bool consumes(const display::Event& key) override;

private:
    struct Listener {
        AtkKeySnoopFunc func;
        gpointer data;
    };
    std::map<guint, Listener> listeners_;
    guint next_ = 1;
};

// What a listener is told of a key: the event's own words, ATK's way.
AtkKeyEventStruct KeyEventOf(const display::Event& key);

}  // namespace a11y
