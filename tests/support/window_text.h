// A window's whole text, as the tests read it back.
#pragma once

#include <cstddef>
#include <string>

#include "platform/winapi.h"

inline std::string TextOf(HWND hwnd)
{
    std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    const int n = GetWindowText(hwnd, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    return text;
}
