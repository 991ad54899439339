/*
 * Supplies the owner window for dialog tests and the longer checks of the fixture. The window
 * procedure counts clicks and keys in one file-wide counter, which each new OwnerWindow resets and
 * all of them share. The modality check queues its steps first and only then opens the dialog,
 * because that call blocks until the dialog ends.
 */
#include "tests/comdlg/dialog_driver.h"

namespace comdlg_test {

namespace {

int inputCount = 0;

LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Mere pointer movement is left out, so only buttons, wheel and keys count as input.
    if ((msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && msg != WM_MOUSEMOVE) || msg == WM_KEYDOWN || msg == WM_CHAR)
        ++inputCount;
    return DefWindowProc(hwnd, msg, wp, lp);
}

}  // namespace

OwnerWindow::OwnerWindow()
{
    WNDCLASSEX wc;
    wc.lpfnWndProc = &OwnerProc;
    wc.lpszClassName = "ComdlgTestOwner";
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    RegisterClassEx(&wc);
    hwnd_ = CreateWindowEx(0, "ComdlgTestOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1000, 700, nullptr,
                           nullptr, nullptr, nullptr);
    SetActiveWindow(hwnd_);
    inputCount = 0;
}

OwnerWindow::~OwnerWindow()
{
    // The window may already be gone if a test destroyed it.
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

int OwnerWindow::inputSeen() const { return inputCount; }
void OwnerWindow::forgetInput() { inputCount = 0; }

void DialogTest::expectOwnerHeldWhileOpen(OwnerWindow& owner, const std::function<BOOL()>& run,
                                          const std::function<void(HWND dlg)>& cancel)
{
    // Both steps capture this by reference, which holds because run() executes them before this
    // function returns.
    HWND dlg = nullptr;
    step([&] {
        dlg = GetActiveWindow();
        EXPECT_FALSE(IsWindowEnabled(owner.hwnd()));
        owner.forgetInput();
        RECT rc{};
        GetWindowRect(owner.hwnd(), &rc);
        clickAt(POINT{rc.left + 20, rc.bottom - 20});  // a part of the owner the dialog does not cover
        screen().typeText("x");
    });
    // A separate step, since the click and key queued above are handled only after the first step
    // returns.
    step([&] {
        EXPECT_EQ(owner.inputSeen(), 0);
        EXPECT_EQ(GetActiveWindow(), dlg);
        cancel(dlg);
    });
    EXPECT_FALSE(run());
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
    EXPECT_EQ(GetActiveWindow(), owner.hwnd());
}

void DialogTest::savePicture(HWND hwnd, const std::string& name)
{
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    EXPECT_GE(rc.left, 0);
    EXPECT_GE(rc.top, 0);
    EXPECT_LE(rc.right, 1024);
    EXPECT_LE(rc.bottom, 768 - 28);  // above the task bar
    pump();
    const std::string path =
        std::string(MQ_COMDLG_PICTURE_DIR) + "/" + name;  // in the build folder, wherever the test runs
    EXPECT_TRUE(display().savePng(path, rc)) << path;
}

}  // namespace comdlg_test
