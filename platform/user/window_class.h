// Window classes: what a class gives each window made from it.
#pragma once

#include <memory>
#include <string>

#include "platform/wintypes.h"

namespace user {

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int wndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON iconSmall = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
};

// Classes are found by name regardless of case, or by atom (MAKEINTRESOURCE).
std::shared_ptr<const WindowClass> FindClass(LPCSTR nameOrAtom);
void ForgetAllClasses();

// A background brush of a class may be a system colour index plus one.
HBRUSH ResolveBrush(HBRUSH brush);

inline constexpr char kDialogClassName[] = "#32770";

}  // namespace user
