/*
 * Finds the accessibility bus by asking the session bus, and hands the answer out through a table
 * with one function. The caller starts a detached thread and waits for it on a shared Question.
 * The thread opens a private connection, says Hello, reads the status properties and, only when
 * these say enabled, asks for the address. One deadline covers the calls together, and a failure
 * at any step ends as an empty address, which the caller sees as false.
 */
#include "platform/access/session_bus.h"

#include <dbus/dbus.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/module/program_module.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kBusService = "org.a11y.Bus";
constexpr const char* kBusPath = "/org/a11y/bus";

class SessionBus {
public:
    // Either ends with a connection that has been greeted or with connection_ null, which operator
    // bool reports. A failed Hello closes the connection at once, so callBusService is for an
    // object that tested true.
    SessionBus(const char* address, Clock::time_point deadline) : deadline_(deadline)
    {
        DBusError error;
        dbus_error_init(&error);
        connection_ = dbus_connection_open_private(address, &error);
        dbus_error_free(&error);
        if (!connection_) return;
        // libdbus can end the process when a connection drops; a lost bus must not take the
        // program with it.
        dbus_connection_set_exit_on_disconnect(connection_, FALSE);
        // The bus takes nothing before Hello.
        DBusMessage* hello =
            dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello");
        if (DBusMessage* reply = call(hello)) dbus_message_unref(reply);
        else close();
    }
    ~SessionBus() { close(); }
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    explicit operator bool() const { return connection_ != nullptr; }

    // A call to the accessibility bus service, which is not started for it.
    DBusMessage* callBusService(const char* interface, const char* method, const char* argument)
    {
        DBusMessage* m = dbus_message_new_method_call(kBusService, kBusPath, interface, method);
        if (!m) return nullptr;
        dbus_message_set_auto_start(m, FALSE);
        if (argument) dbus_message_append_args(m, DBUS_TYPE_STRING, &argument, DBUS_TYPE_INVALID);
        return call(m);
    }

private:
    // Sends and waits, no longer than the deadline; takes the message, returns the reply (nullptr for an error).
    DBusMessage* call(DBusMessage* m)
    {
        if (!m) return nullptr;
        // Each call gets only what is left of the common deadline: with a bound of 100 ms and 30
        // ms spent, the next call may wait 70 ms. At zero or below nothing is sent, but the
        // message is still released.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
        DBusMessage* reply = nullptr;
        if (left > 0) {
            DBusError error;
            dbus_error_init(&error);
            reply = dbus_connection_send_with_reply_and_block(connection_, m, static_cast<int>(left), &error);
            dbus_error_free(&error);
        }
        dbus_message_unref(m);
        return reply;
    }

    void close()
    {
        // A private connection has to be closed before its last reference goes. The null left
        // behind makes the destructor's call do nothing after a failed Hello.
        if (!connection_) return;
        dbus_connection_close(connection_);
        dbus_connection_unref(connection_);
        connection_ = nullptr;
    }

    Clock::time_point deadline_;
    DBusConnection* connection_ = nullptr;
};

// org.a11y.Status's properties (a{sv}): IsEnabled or ScreenReaderEnabled true.
bool SaysEnabled(DBusMessage* all)
{
    DBusMessageIter args;
    DBusMessageIter dict;
    // The reply must begin with an array. Inside it, an entry that is not a string key with a
    // boolean variant is skipped, so other properties do no harm to the search.
    if (!dbus_message_iter_init(all, &args) || dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_ARRAY) return false;
    for (dbus_message_iter_recurse(&args, &dict); dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&dict)) {
        DBusMessageIter entry;
        DBusMessageIter value;
        const char* name = nullptr;
        dbus_message_iter_recurse(&dict, &entry);
        if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING) continue;
        dbus_message_iter_get_basic(&entry, &name);
        if (!dbus_message_iter_next(&entry) || dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_VARIANT) continue;
        dbus_message_iter_recurse(&entry, &value);
        if (dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_BOOLEAN) continue;
        dbus_bool_t on = FALSE;
        dbus_message_iter_get_basic(&value, &on);
        if (on && (std::strcmp(name, "IsEnabled") == 0 || std::strcmp(name, "ScreenReaderEnabled") == 0)) return true;
    }
    return false;
}

// The address of the accessibility bus, empty for none.
std::string AccessibilityBusFromSessionBus(std::chrono::milliseconds bound)
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address) return {};
    SessionBus bus(address, Clock::now() + bound);
    if (!bus) return {};
    DBusMessage* status = bus.callBusService(DBUS_INTERFACE_PROPERTIES, "GetAll", "org.a11y.Status");
    if (!status) return {};
    const bool enabled = SaysEnabled(status);
    dbus_message_unref(status);
    if (!enabled) return {};
    DBusMessage* reply = bus.callBusService("org.a11y.Bus", "GetAddress", nullptr);
    if (!reply) return {};
    const char* found = nullptr;
    std::string busAddress;
    // The string found belongs to the reply, so it is copied before the reply is released.
    if (dbus_message_get_args(reply, nullptr, DBUS_TYPE_STRING, &found, DBUS_TYPE_INVALID) && found) busAddress = found;
    dbus_message_unref(reply);
    return busAddress;
}

// One question, shared with the thread that asks it: whichever ends last frees it.
struct Question {
    // Guards finished and address, which the asking thread writes and the waiting one reads.
    std::mutex mutex;
    std::condition_variable answered;
    bool finished = false;
    std::string address;
};

// Asked on a thread of its own: libdbus waits without a bound for a bus that
// accepts the connection and never answers its greeting. Such a thread is
// left to wait; the program goes on without a bus.
bool AccessibilityBus(char* address, int size, int boundMs)
{
    const std::chrono::milliseconds bound(boundMs);
    auto question = std::make_shared<Question>();
    // The thread captures the shared pointer by value, so the Question outlives a caller that has
    // stopped waiting. It must not capture address, which is the caller's buffer and may be gone
    // by then.
    std::thread([question, bound] {
        std::string found = AccessibilityBusFromSessionBus(bound);
        const std::lock_guard lock(question->mutex);
        question->address = std::move(found);
        question->finished = true;
        question->answered.notify_one();
    }).detach();
    std::unique_lock lock(question->mutex);
    // The predicate covers an answer that came before the wait began, and wake-ups without an
    // answer.
    if (!question->answered.wait_for(lock, bound, [&] { return question->finished; })) return false;
    const std::string found = question->address;
    // The terminating NUL needs room too: an address of 40 bytes fits a size of 41 but not 40. One
    // that does not fit is refused whole, never cut short, and the buffer stays untouched.
    if (found.empty() || size <= 0 || found.size() >= static_cast<std::size_t>(size)) return false;
    std::memcpy(address, found.c_str(), found.size() + 1);
    return true;
}

constexpr a11y::SessionBusCalls kCalls{AccessibilityBus};

}  // namespace

MQ_MODULE_ENTRY(const a11y::SessionBusCalls*) { return &kCalls; }
