// The framework's window classes.
#include "platform/afx/window_classes.h"

#include <map>
#include <set>
#include <string>

#include "platform/afx/win_app.h"
#include "platform/afx/wnd.h"
#include "platform/text/ascii_case.h"

namespace afx {
namespace {

constexpr const char* kPlainClass = "AfxWnd";
constexpr const char* kPrefix = "Afx:";

// Framework class name (lower case) -> the procedure behind it.
std::map<std::string, WNDPROC>& Registered()
{
    static std::map<std::string, WNDPROC> map;
    return map;
}

bool FindClass(LPCSTR name, WNDCLASSEX* wc)
{
    return GetClassInfoEx(AfxGetInstanceHandle(), name, wc) || GetClassInfoEx(nullptr, name, wc);
}

WNDPROC Behind(const std::string& lowerName)
{
    const auto it = Registered().find(lowerName);
    return it == Registered().end() ? DefWindowProc : it->second;
}

// A name that stays valid: the platform keeps the pointer it is given.
LPCSTR Stored(const std::string& name)
{
    static std::set<std::string> names;
    return names.insert(name).first->c_str();
}

}  // namespace

LPCSTR FrameworkClassFor(LPCSTR className, WNDPROC* original)
{
    if (!className) className = kPlainClass;
    if (IS_INTRESOURCE(className)) return nullptr;  // class atoms are not stood in for
    WNDCLASSEX wc;
    // a class that runs the framework's procedure already: one of ours, or the program's own
    if (FindClass(className, &wc) && wc.lpfnWndProc == AfxWndProc) {
        *original = Behind(text::LowerAscii(className));
        return className;
    }
    const bool plain = text::EqualsNoCase(className, kPlainClass);
    const LPCSTR name = Stored(plain ? std::string(kPlainClass) : kPrefix + text::LowerAscii(className));
    // registered again when the window system was started anew
    if (FindClass(name, &wc) && wc.lpfnWndProc == AfxWndProc) {
        *original = Behind(text::LowerAscii(name));
        return name;
    }
    wc = WNDCLASSEX{};
    WNDPROC behind = DefWindowProc;
    if (plain) {
        wc.style = CS_DBLCLKS;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
    } else {
        if (!FindClass(className, &wc)) return nullptr;
        behind = wc.lpfnWndProc;
    }
    wc.cbSize = sizeof(WNDCLASSEX);
    wc.lpfnWndProc = AfxWndProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = name;
    wc.style &= ~CS_GLOBALCLASS;
    if (!RegisterClassEx(&wc)) return nullptr;
    Registered()[text::LowerAscii(name)] = behind;
    *original = behind;
    return name;
}

WNDPROC OriginalProcOf(HWND hwnd)
{
    char name[256] = {};
    if (GetClassName(hwnd, name, sizeof name) > 0) {
        const auto it = Registered().find(text::LowerAscii(name));
        if (it != Registered().end()) return it->second;
    }
    return DefWindowProc;
}

}  // namespace afx
