// The class registry.
#include "platform/user/window_class.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/gdi_api.h"
#include "platform/text/ascii_case.h"
#include "platform/user/user_api.h"

namespace user {
namespace {

// Entries are shared, so erasing one drops only the registry's reference to the class.
std::vector<std::shared_ptr<WindowClass>> g_classes;
ATOM g_nextAtom = 0xC000;  // registered class atoms live above the integer resource range

// A pointer with nothing above its low 16 bits is compared as an atom, any other is read as a C
// string. Null would pass for atom 0, so both callers turn null away first. A class that isn't
// there gives end().
auto Locate(LPCSTR nameOrAtom)
{
    return std::find_if(g_classes.begin(), g_classes.end(), [&](const auto& c) {
        if (IS_INTRESOURCE(nameOrAtom)) return c->atom == static_cast<ATOM>(reinterpret_cast<UINT_PTR>(nameOrAtom));
        return text::EqualsNoCase(c->name, nameOrAtom);
    });
}

}  // namespace

std::shared_ptr<const WindowClass> FindClass(LPCSTR nameOrAtom)
{
    if (!nameOrAtom) return nullptr;
    auto it = Locate(nameOrAtom);
    return it == g_classes.end() ? nullptr : *it;
}

void ForgetAllClasses() { g_classes.clear(); }

HBRUSH ResolveBrush(HBRUSH brush)
{
    auto value = reinterpret_cast<UINT_PTR>(brush);
    // The added one keeps colour 0 apart from a null brush: 1 gives colour 0, 25 gives colour 24
    // (COLOR_INFOBK). Null and values from 26 up come back unchanged.
    if (value > 0 && value <= COLOR_INFOBK + 1) return GetSysColorBrush(static_cast<int>(value - 1));
    return brush;
}

}  // namespace user

ATOM RegisterClassEx(const WNDCLASSEX* wc)
{
    // The name's first character is read last, once the name is known to be a pointer and not an
    // atom.
    if (!wc || !wc->lpfnWndProc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !*wc->lpszClassName)
        return 0;
    if (user::FindClass(wc->lpszClassName)) return 0;  // already registered
    auto c = std::make_shared<user::WindowClass>();
    c->name = wc->lpszClassName;
    c->atom = user::g_nextAtom++;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    // CreateWindowEx turns this into a size_t, where a negative count would become enormous.
    c->wndExtra = std::max(0, wc->cbWndExtra);
    c->instance = wc->hInstance;
    c->icon = wc->hIcon;
    c->iconSmall = wc->hIconSm;
    c->cursor = wc->hCursor;
    c->background = wc->hbrBackground;
    user::g_classes.push_back(c);
    return c->atom;
}

ATOM RegisterClass(const WNDCLASS* wc) { return RegisterClassEx(wc); }

BOOL UnregisterClass(LPCSTR className, HINSTANCE)
{
    if (!className) return FALSE;
    auto it = user::Locate(className);
    if (it == user::g_classes.end()) return FALSE;
    user::g_classes.erase(it);  // windows of the class keep their own reference
    return TRUE;
}

BOOL GetClassInfoEx(HINSTANCE, LPCSTR className, WNDCLASSEX* out)
{
    auto c = user::FindClass(className);
    if (!c || !out) return FALSE;
    out->style = c->style;
    out->lpfnWndProc = c->proc;
    out->cbClsExtra = 0;
    out->cbWndExtra = c->wndExtra;
    out->hInstance = c->instance;
    out->hIcon = c->icon;
    out->hIconSm = c->iconSmall;
    out->hCursor = c->cursor;
    out->hbrBackground = c->background;
    out->lpszMenuName = nullptr;
    // Points into the class's own string, so it is good only while the class object lives.
    out->lpszClassName = c->name.c_str();
    return TRUE;
}
