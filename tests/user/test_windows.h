// A window class for the window-system tests: default behaviour, with a
// per-window handler that a test can put in front of it.
#pragma once

#include <functional>
#include <optional>

#include "platform/winapi.h"
#include "tests/support/headless_test.h"

namespace testwin {

// Return a value to answer the message; std::nullopt to let DefWindowProc answer.
using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

inline constexpr char kClass[] = "MqTestWindow";
inline constexpr char kDoubleClickClass[] = "MqTestDblClk";

// Registers both classes (white background, arrow cursor; the second with CS_DBLCLKS).
void RegisterClasses();
void SetHandler(HWND hwnd, Handler handler);

HWND TopLevel(RECT rect, DWORD style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, DWORD exStyle = 0,
              const char* cls = kClass);
HWND Child(HWND parent, RECT rect, int id = 100, DWORD style = WS_CHILD | WS_VISIBLE, DWORD exStyle = 0,
           const char* cls = kClass);

// Fills `r` of a context with a brush of colour `c`, made and deleted for it.
void Fill(HDC hdc, RECT r, COLORREF c);

// The screen point at client point (x, y) of a window.
POINT ScreenPoint(HWND hwnd, int x, int y);

// The fixture of these tests: the classes registered, and the handlers
// (which hold the test's locals) dropped before the windows go.
class WindowTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        RegisterClasses();
    }
    void TearDown() override;
};

}  // namespace testwin
