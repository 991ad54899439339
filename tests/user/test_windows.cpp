/*
 * Routes the messages of the test windows through a map from window to handler. Both classes share
 * one window procedure, which asks the window's handler first and falls back to DefWindowProc when
 * there is none or it gives no answer. RegisterClasses has to run before a window of these classes
 * can be made. The map is emptied both there and in TearDown, so no handler reaches the next test.
 */
#include "tests/user/test_windows.h"

#include <map>

namespace testwin {
namespace {

std::map<HWND, Handler>& Handlers()
{
    static std::map<HWND, Handler> handlers;
    return handlers;
}

LRESULT TestWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    auto it = Handlers().find(hwnd);
    if (it != Handlers().end()) {
        Handler h = it->second;  // the handler may replace itself
        if (auto r = h(hwnd, msg, wp, lp)) return *r;
    }
    // WM_NCDESTROY is the last message a window gets. Removing the entry here keeps a later window
    // with the same handle value from inheriting the handler.
    if (msg == WM_NCDESTROY) Handlers().erase(hwnd);
    return DefWindowProc(hwnd, msg, wp, lp);
}

}  // namespace

void RegisterClasses()
{
    Handlers().clear();
    WNDCLASSEX wc;
    wc.lpfnWndProc = TestWindowProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A system colour used as a class brush is passed as its index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = kClass;
    RegisterClassEx(&wc);
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = kDoubleClickClass;
    RegisterClassEx(&wc);
}

void WindowTest::TearDown()
{
    // Must come before the base TearDown: messages sent while windows are destroyed would
    // otherwise call handlers that refer to locals of the finished test.
    Handlers().clear();
    HeadlessTest::TearDown();
}

void SetHandler(HWND hwnd, Handler handler) { Handlers()[hwnd] = std::move(handler); }

HWND TopLevel(RECT r, DWORD style, DWORD exStyle, const char* cls)
{
    return CreateWindowEx(exStyle, cls, "Test", style, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr,
                          nullptr, nullptr, nullptr);
}

HWND Child(HWND parent, RECT r, int id, DWORD style, DWORD exStyle, const char* cls)
{
    return CreateWindowEx(exStyle, cls, "", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

void Fill(HDC hdc, RECT r, COLORREF c)
{
    HBRUSH brush = CreateSolidBrush(c);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

POINT ScreenPoint(HWND hwnd, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

}  // namespace testwin
