#include "tests/dialog/dialog_fixture.h"

std::vector<int> DialogTest::commands;
bool DialogTest::endOnCommand = false;
HWND DialogTest::lastDialog = nullptr;

void DialogTest::SetUp()
{
    HeadlessTest::SetUp();
    commands.clear();
    endOnCommand = false;
    lastDialog = nullptr;
}

INT_PTR DialogTest::TestDialogProc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG: lastDialog = dlg; return TRUE;
    case WM_COMMAND:
        if (HIWORD(wp) != BN_CLICKED) return FALSE;
        commands.push_back(LOWORD(wp));
        if (endOnCommand) EndDialog(dlg, LOWORD(wp));
        return TRUE;
    default: return FALSE;
    }
}

HWND DialogTest::open(int id, HWND owner)
{
    HWND dlg = CreateDialogParam(module(), MAKEINTRESOURCE(id), owner, TestDialogProc, 0);
    pumpDialog(dlg);
    return dlg;
}

void DialogTest::pumpDialog(HWND dlg)
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return;
        if (!IsDialogMessage(dlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    pump();
}

void DialogTest::key(HWND dlg, int vk)
{
    display().pressKey(vk);
    pumpDialog(dlg);
}

SIZE DialogTest::BaseUnitsOf(HFONT font)
{
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    SIZE alphabet{};
    GetTextExtentPoint32(screen, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &alphabet);
    TEXTMETRIC tm{};
    GetTextMetrics(screen, &tm);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    // Adding 26, half of 52, rounds to the nearest pixel: a width of 338 gives 364 / 52 = 7.
    return SIZE{(alphabet.cx + 26) / 52, tm.tmHeight};
}

SIZE DialogTest::BaseUnitsOf(const char* face, int points)
{
    // A negative height asks for the character height without internal leading; 8 points at 96 dpi
    // give -11.
    HFONT font = CreateFont(-MulDiv(points, 96, 72), 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
    const SIZE units = BaseUnitsOf(font);
    DeleteObject(font);
    return units;
}
