// A stand-in for the program while the dialog is being built: one top-level
// window of the window system on the SDL display, titled like the dialog and
// centred in the work area, painted grey on its left half and white on its
// right half. Escape or the close box ends it with status 0.
#include <cstdio>
#include <string>

#include "platform/display/sdl/sdl_display.h"
#include "platform/gdi/gdi_api.h"
#include "platform/user/platform.h"
#include "platform/user/user_api.h"

namespace {

constexpr int kWidth = 310;
constexpr int kHeight = 254;

LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        RECT left = client, right = client;
        left.right = right.left = client.right / 2;
        HBRUSH grey = CreateSolidBrush(RGB(0xC0, 0xC0, 0xC0));
        HBRUSH white = CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
        FillRect(dc, &left, grey);
        FillRect(dc, &right, white);
        DeleteObject(grey);
        DeleteObject(white);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_KEYDOWN:
        if (wp == VK_ESCAPE)
            DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wp, lp);
    }
}

}  // namespace

int main()
{
    std::string why;
    auto sdl = display::CreateSdlDisplay(&why);
    if (!sdl) {
        std::fprintf(stderr, "mq_e2e_window: %s\n", why.c_str());
        return 2;
    }
    user::Initialize(std::move(sdl));

    WNDCLASS wc{};
    wc.lpfnWndProc = WindowProc;
    wc.lpszClassName = "MqE2eWindow";
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClass(&wc);
    RECT work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    const int x = work.left + (work.right - work.left - kWidth) / 2;
    const int y = work.top + (work.bottom - work.top - kHeight) / 2;
    HWND hwnd = CreateWindowEx(0, "MqE2eWindow", "Morrowquill", WS_POPUP | WS_CAPTION | WS_SYSMENU, x, y, kWidth,
                               kHeight, nullptr, nullptr, nullptr, nullptr);
    if (!hwnd) {
        std::fprintf(stderr, "mq_e2e_window: no window\n");
        user::Shutdown();
        return 1;
    }
    ShowWindow(hwnd, SW_SHOW);
    SetFocus(hwnd);
    UpdateWindow(hwnd);

    MSG msg;
    int status = 0;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (msg.message == WM_QUIT)
        status = static_cast<int>(msg.wParam);
    user::Shutdown();
    return status;
}
