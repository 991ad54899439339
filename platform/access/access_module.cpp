// The module the start-up loads when an accessibility bus is present: it
// makes the tree, answers ATK's questions for the application as a whole,
// connects the ATK bridge and joins the window system as observer and as a
// source of events.
#include "platform/access/access_calls.h"
#include "platform/access/access_tree.h"
#include "platform/access/glib_loop.h"
#include "platform/module/program_module.h"
#include "platform/text/utf8.h"

#include <atk-bridge.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<a11y::Tree> g_tree;
std::unique_ptr<a11y::GlibLoop> g_loop;

AtkObject* GetRoot() { return g_tree ? g_tree->root() : nullptr; }
const gchar* GetToolkitName() { return "Morrowquill"; }
const gchar* GetToolkitVersion() { return "1.0"; }

void Register()
{
    AtkUtilClass* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = GetRoot;
    util->get_toolkit_name = GetToolkitName;
    util->get_toolkit_version = GetToolkitVersion;
    // The bridge finds the types whose signals it follows by name: they must exist first.
    for (GType type : {ATK_TYPE_OBJECT, ATK_TYPE_COMPONENT, ATK_TYPE_WINDOW, ATK_TYPE_ACTION, ATK_TYPE_TEXT,
                       ATK_TYPE_EDITABLE_TEXT, ATK_TYPE_SELECTION})
        g_type_ensure(type);
}

// What the bridge warns of while it starts: the reason it could not, which
// the start-up says in its one line instead.
void KeepWarning(const gchar*, GLogLevelFlags, const gchar* message, gpointer reason)
{
    if (message && static_cast<std::string*>(reason)->empty()) *static_cast<std::string*>(reason) = message;
}

bool Start(const char* programName, char* why, std::size_t room)
{
    if (g_tree) return true;
    Register();
    g_tree = std::make_unique<a11y::Tree>(programName ? programName : "");
    std::string reason;
    const guint handler = g_log_set_handler(
        "dbind", static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL), KeepWarning, &reason);
    const int failed = atk_bridge_adaptor_init(nullptr, nullptr);
    g_log_remove_handler("dbind", handler);
    if (failed != 0) {
        g_tree.reset();
        text::CopyText(reason.empty() ? std::string("the bridge did not start") : reason, why, room);
        return false;
    }
    g_loop = std::make_unique<a11y::GlibLoop>([] {
        if (g_tree) g_tree->idle();
    });
    user::SetWindowObserver(g_tree.get());
    user::SetEventSource(g_loop.get());
    return true;
}

void Stop()
{
    if (!g_tree) return;
    user::SetWindowObserver(nullptr);
    user::SetEventSource(nullptr);
    g_loop->flush();
    atk_bridge_adaptor_cleanup();
    g_loop.reset();
    g_tree.reset();
}

constexpr a11y::AccessCalls kCalls{Start, Stop};

}  // namespace

MQ_MODULE_ENTRY(const a11y::AccessCalls*) { return &kCalls; }
