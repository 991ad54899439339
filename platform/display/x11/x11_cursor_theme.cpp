/*
 * Loads cursors by name through libxcb-cursor, which is looked up at run time so the program also
 * starts without it. Calls finds the library's functions, the constructor makes a context with
 * them, and load answers XCB_NONE while there is no context.
 */
#include "platform/display/x11/x11_cursor_theme.h"

#include <dlfcn.h>
#include <xcb/xcb_cursor.h>

namespace display::x11 {
namespace {

struct CursorCalls {
    decltype(&xcb_cursor_context_new) contextNew = nullptr;
    decltype(&xcb_cursor_load_cursor) load = nullptr;
    decltype(&xcb_cursor_context_free) contextFree = nullptr;
};

// Null when the library is not there: cursors then stay the server's.
const CursorCalls* Calls()
{
    // Runs once, at the first call, and a failure is kept as well. The library stays open because
    // the pointers are used until the end.
    static const CursorCalls calls = [] {
        CursorCalls c;
        if (void* library = dlopen("libxcb-cursor.so.0", RTLD_NOW | RTLD_LOCAL)) {
            c.contextNew = reinterpret_cast<decltype(c.contextNew)>(dlsym(library, "xcb_cursor_context_new"));
            c.load = reinterpret_cast<decltype(c.load)>(dlsym(library, "xcb_cursor_load_cursor"));
            c.contextFree = reinterpret_cast<decltype(c.contextFree)>(dlsym(library, "xcb_cursor_context_free"));
        }
        return c;
    }();
    return calls.contextNew && calls.load && calls.contextFree ? &calls : nullptr;
}

}  // namespace

CursorTheme::CursorTheme(xcb_connection_t* c, xcb_screen_t* screen)
{
    // A negative result means failure; the null context then keeps load and the destructor from
    // using it.
    if (const CursorCalls* calls = Calls(); calls && calls->contextNew(c, screen, &context_) < 0) context_ = nullptr;
}

CursorTheme::~CursorTheme()
{
    if (context_) Calls()->contextFree(context_);
}

xcb_cursor_t CursorTheme::load(const char* name, const char* olderName)
{
    if (!context_) return XCB_NONE;
    const xcb_cursor_t cursor = Calls()->load(context_, name);
    return cursor ? cursor : Calls()->load(context_, olderName);
}

}  // namespace display::x11
