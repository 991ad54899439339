// The module the start-up loads when an accessibility bus is present: it
// makes the tree, answers ATK's questions for the application as a whole,
// joins the window system as observer and as a source of events, and
// connects the ATK bridge once the bus has answered.
//
// The connection to the bus (its address, the connect, the registration) is
// libatspi's, made on a thread of its own: a bus that accepts and never
// answers holds that thread for ever, and the dialog must not wait for it.
// The thread does nothing else. The bridge then starts in the window
// system's wait, on the connection libatspi keeps; a bus that has not
// answered within kAnswerLimitS is given up, in one line.
#include "platform/access/access_calls.h"
#include "platform/access/access_tree.h"
#include "platform/access/glib_loop.h"
#include "platform/access/key_listeners.h"
#include "platform/module/program_module.h"

#include <atk-bridge.h>
#include <atspi/atspi.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr guint kAnswerLimitS = 5;  // a bus that answers does so in milliseconds

// One joining, shared with its thread. Never freed: a thread held by a bus
// that never answers may still end and write here while the program ends.
struct Joining {
    std::mutex mutex;
    std::string reason;     // the first warning of libatspi's or the bridge's while they connected
    bool finished = false;  // the thread is done, and `connected` says how
    bool connected = false;
    bool over = false;  // joined, failed or given up: nothing more is said
    guint limit = 0;    // the source that gives up
    a11y::NotJoined notJoined = nullptr;
};

Joining* g_joining = nullptr;
guint g_warnings = 0;  // the handler that keeps libatspi's warnings for the one line
bool g_bridged = false;
std::unique_ptr<a11y::Tree> g_tree;
std::unique_ptr<a11y::GlibLoop> g_loop;

AtkObject* GetRoot() { return g_tree ? g_tree->root() : nullptr; }
const gchar* GetToolkitName() { return "Morrowquill"; }
const gchar* GetToolkitVersion() { return "1.0"; }
guint AddKeyListener(AtkKeySnoopFunc listener, gpointer data)
{
    return a11y::KeyListeners::Instance().add(listener, data);
}
void RemoveKeyListener(guint id) { a11y::KeyListeners::Instance().remove(id); }

void Register()
{
    AtkUtilClass* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = GetRoot;
    util->get_toolkit_name = GetToolkitName;
    util->get_toolkit_version = GetToolkitVersion;
    util->add_key_event_listener = AddKeyListener;
    util->remove_key_event_listener = RemoveKeyListener;
    // The bridge finds the types whose signals it follows by name: they must exist first.
    for (GType type : {ATK_TYPE_OBJECT, ATK_TYPE_COMPONENT, ATK_TYPE_WINDOW, ATK_TYPE_ACTION, ATK_TYPE_TEXT,
                       ATK_TYPE_EDITABLE_TEXT, ATK_TYPE_SELECTION})
        g_type_ensure(type);
}

// What libatspi warns of while it connects, on either thread: the reason it
// could not, which the start-up says in its one line instead.
void KeepWarning(const gchar*, GLogLevelFlags, const gchar* message, gpointer joining)
{
    auto* j = static_cast<Joining*>(joining);
    const std::lock_guard lock(j->mutex);
    if (message && j->reason.empty()) j->reason = message;
}

// Stops keeping libatspi's warnings, once its thread is done with them.
void StopKeepingWarnings()
{
    if (g_warnings) g_log_remove_handler("dbind", g_warnings);
    g_warnings = 0;
}

// Ends a joining that failed: one line says why, and the program goes on as
// it does without a bus. The caller holds the lock. The loop stays until
// Stop, as this may run inside its dispatch.
void Fail(Joining& j, const std::string& why)
{
    j.over = true;
    j.notJoined(why.c_str());
    user::SetWindowObserver(nullptr);
    user::SetEventSource(nullptr);
    user::SetKeyListener(nullptr);
    g_tree.reset();
}

std::string ReasonOf(const Joining& j) { return j.reason.empty() ? "the bridge did not start" : j.reason; }

gboolean GiveUp(gpointer joining)
{
    auto* j = static_cast<Joining*>(joining);
    const std::lock_guard lock(j->mutex);
    j->limit = 0;
    if (!j->over) Fail(*j, "it did not answer within " + std::to_string(kAnswerLimitS) + " s");
    return G_SOURCE_REMOVE;
}

// The bridge starts to send events only once the registry has answered the
// calls it makes at its start, which it makes from a source of its own, and
// one of them from the answer to another. A call to the registry on the same
// connection is answered after those made before it; so the answer to the
// second of two calls made one after the other, the first once the bridge's
// source ran, comes once the bridge listens.
constexpr int kCallsBehindBridge = 2;

void AskRegistry(int callsLeft);

void RegistryAnswered(DBusPendingCall* pending, void* callsLeft)
{
    dbus_pending_call_unref(pending);
    const int left = static_cast<int>(reinterpret_cast<std::intptr_t>(callsLeft)) - 1;
    if (left > 0) AskRegistry(left);
    else if (g_tree) g_tree->announceCurrent();
}

void AskRegistry(int callsLeft)
{
    DBusConnection* bus = atspi_get_a11y_bus();
    DBusMessage* ping = dbus_message_new_method_call("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                                                     "org.freedesktop.DBus.Peer", "Ping");
    DBusPendingCall* pending = nullptr;
    if (bus && ping && dbus_connection_send_with_reply(bus, ping, &pending, DBUS_TIMEOUT_USE_DEFAULT) && pending)
        dbus_pending_call_set_notify(pending, RegistryAnswered, reinterpret_cast<void*>(std::intptr_t{callsLeft}),
                                     nullptr);
    if (ping) dbus_message_unref(ping);
}

gboolean AskRegistryFirst(gpointer)
{
    AskRegistry(kCallsBehindBridge);
    return G_SOURCE_REMOVE;
}

// In the window system's wait, once the thread is done.
gboolean Connected(gpointer joining)
{
    auto* j = static_cast<Joining*>(joining);
    std::unique_lock lock(j->mutex);
    if (!j->over) {
        if (j->limit) g_source_remove(j->limit);
        j->limit = 0;
        bool failed = !j->connected;
        if (!failed) {
            lock.unlock();  // the bridge warns through KeepWarning
            failed = atk_bridge_adaptor_init(nullptr, nullptr) != 0;
            lock.lock();
        }
        if (failed) Fail(*j, ReasonOf(*j));
        j->over = true;
        g_bridged = !failed;
        if (g_bridged) g_idle_add(AskRegistryFirst, nullptr);  // idle: after the bridge's own source
    }
    StopKeepingWarnings();
    return G_SOURCE_REMOVE;
}

void Start(const char* programName, a11y::NotJoined notJoined)
{
    if (g_loop) return;
    Register();
    // The tree hears of every window from the start, so that it holds them when the bridge asks.
    g_tree = std::make_unique<a11y::Tree>(programName ? programName : "");
    g_loop = std::make_unique<a11y::GlibLoop>([] {
        if (g_tree) g_tree->idle();
    });
    user::SetWindowObserver(g_tree.get());
    user::SetEventSource(g_loop.get());
    user::SetKeyListener(&a11y::KeyListeners::Instance());

    auto* j = new Joining;
    j->notJoined = notJoined;
    g_joining = j;
    g_warnings = g_log_set_handler("dbind", static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL),
                                   KeepWarning, j);
    j->limit = g_timeout_add_seconds(kAnswerLimitS, GiveUp, j);
    std::thread([j] {
        const bool connected = atspi_get_a11y_bus() != nullptr;
        {
            const std::lock_guard lock(j->mutex);
            j->finished = true;
            j->connected = connected;
        }
        g_idle_add(Connected, j);  // wakes the window system's wait
    }).detach();
}

void Stop()
{
    if (!g_loop) return;
    {
        // Ended before the wait heard of the thread: a failure known by now is still said.
        Joining& j = *g_joining;
        const std::lock_guard lock(j.mutex);
        if (!j.over && j.finished && !j.connected) Fail(j, ReasonOf(j));
        j.over = true;
        if (j.limit) g_source_remove(j.limit);
        j.limit = 0;
        if (j.finished) StopKeepingWarnings();
    }
    user::SetWindowObserver(nullptr);
    user::SetEventSource(nullptr);
    user::SetKeyListener(nullptr);
    if (g_bridged) {
        g_loop->flush();
        atk_bridge_adaptor_cleanup();
        g_bridged = false;
    }
    g_loop.reset();
    g_tree.reset();
}

constexpr a11y::AccessCalls kCalls{Start, Stop};

}  // namespace

MQ_MODULE_ENTRY(const a11y::AccessCalls*) { return &kCalls; }
