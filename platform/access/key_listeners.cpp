/*
 * Keeps the listeners by id and offers each key to them as an ATK event. Ids start at 1, so 0 can
 * mean that nothing was added.
 */
#include "platform/access/key_listeners.h"

#include <vector>

namespace a11y {

KeyListeners& KeyListeners::Instance()
{
    static KeyListeners listeners;
    return listeners;
}

guint KeyListeners::add(AtkKeySnoopFunc listener, gpointer data)
{
    if (!listener) return 0;
    listeners_[next_] = Listener{listener, data};
    return next_++;
}

void KeyListeners::remove(guint id) { listeners_.erase(id); }

AtkKeyEventStruct KeyEventOf(const display::Event& key)
{
    // The string is borrowed from key.text, not copied: the event is good only while the key lives
    // and its text is unchanged.
    AtkKeyEventStruct event{};
    event.type = key.type == display::EventType::KeyDown ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
    event.state = key.modifiers;
    event.keyval = key.keysym;
    // A reader names a key that types nothing by its keysym itself.
    event.string = const_cast<gchar*>(key.text.c_str());
    event.length = static_cast<gint>(key.text.size());
    event.keycode = static_cast<guint16>(key.keycode);
    event.timestamp = key.timeMs;
    return event;
}

bool KeyListeners::consumes(const display::Event& key)
{
    if (listeners_.empty()) return false;
    AtkKeyEventStruct event = KeyEventOf(key);
    std::vector<Listener> now;  // a listener may add or remove listeners
    for (const auto& [id, listener] : listeners_) now.push_back(listener);
    bool consumed = false;
    // The call stands left of the ||, so a listener hears the key even when an earlier one has
    // consumed it.
    for (const Listener& listener : now) consumed = listener.func(&event, listener.data) != 0 || consumed;
    return consumed;
}

}  // namespace a11y
