// The modal run: how it ends (OK, Enter, Cancel, Escape, the close box,
// WM_QUIT), its owner disabled throughout and enabled and active after, and
// where the dialog is placed.
#include <functional>

#include "res/resource.h"
#include "tests/dialog/dialog_fixture.h"
#include "tests/dialog/dialog_test_ids.h"
#include "tests/support/message_spy.h"

namespace {

class DialogModal : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Set after the base SetUp, so that nothing done there can undo it. The tests here count
        // on a command ending the run with its id as the result, such as IDCANCEL after Escape.
        endOnCommand = true;
    }

    // Runs a modal dialog; `step` runs once the loop waits for input.
    INT_PTR run(HINSTANCE inst, int id, HWND owner, std::function<void(HWND)> step)
    {
        // Queued beforehand because DialogBoxParam does not return until the dialog has ended.
        // lastDialog is read when the step runs and not here, where the dialog does not exist yet.
        display().addStep([step] { step(lastDialog); });
        return DialogBoxParam(inst, MAKEINTRESOURCE(id), owner, TestDialogProc, 0);
    }

    void clickCentre(HWND hwnd)
    {
        RECT rc;
        GetWindowRect(hwnd, &rc);
        display().click((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }

    HWND makeOwner()
    {
        WNDCLASSEX wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "DialogTestOwner";
        wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        RegisterClassEx(&wc);
        HWND owner = CreateWindowEx(0, "DialogTestOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300,
                                    nullptr, nullptr, nullptr, nullptr);
        // Handles the owner's pending messages before a dialog is opened on top of it.
        pump();
        return owner;
    }
};

TEST_F(DialogModal, EndsWithTheButtonOrKeyThatEndedIt)
{
    enum class Act { ClickOk, Enter, ClickCancel, Escape, CloseBox };
    const std::pair<Act, INT_PTR> cases[] = {
        {Act::ClickOk, IDOK},    {Act::Enter, IDOK},        {Act::ClickCancel, IDCANCEL},
        {Act::Escape, IDCANCEL}, {Act::CloseBox, IDCANCEL},
    };
    for (const auto& [act, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(act));
        // `act = act` makes a copy for the lambda, because a structured binding cannot be captured
        // by a plain [&] before C++20.
        const INT_PTR result = run(GetModuleHandle(nullptr), IDD_MAIN_DIALOG, nullptr, [&, act = act](HWND d) {
            switch (act) {
            case Act::ClickOk: clickCentre(GetDlgItem(d, IDOK)); break;
            case Act::Enter: display().pressKey(VK_RETURN); break;
            case Act::ClickCancel: clickCentre(GetDlgItem(d, IDCANCEL)); break;
            case Act::Escape: display().pressKey(VK_ESCAPE); break;
            case Act::CloseBox: display().closeWindow(desktopWindowOf(d)); break;
            }
        });
        EXPECT_EQ(result, expected);
        EXPECT_FALSE(IsWindow(lastDialog));  // the run destroys its dialog
    }
}

TEST_F(DialogModal, OwnerIsDisabledThroughoutAndEnabledAndActiveAfter)
{
    HWND owner = makeOwner();
    ASSERT_NE(owner, nullptr);
    BOOL enabledDuringRun = TRUE;
    HWND ownerOfDialog = nullptr;
    MessageSpy spy;
    const INT_PTR result = run(module(), IDD_KEYS, owner, [&](HWND d) {
        // Recorded here and checked after the run, as the owner is enabled again by then and the
        // dialog is gone.
        enabledDuringRun = IsWindowEnabled(owner);
        ownerOfDialog = GetWindow(d, GW_OWNER);
        display().pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(enabledDuringRun);
    EXPECT_EQ(ownerOfDialog, owner);
    EXPECT_TRUE(IsWindowEnabled(owner));
    // The owner has to be enabled before the dialog goes: a disabled window cannot take over the
    // activation, and another window might get it. That is why the order below has a second
    // WM_ENABLE ahead of WM_DESTROY.
    EXPECT_EQ(GetActiveWindow(), owner);
    // the owner is enabled again before the dialog is destroyed
    EXPECT_TRUE(spy.sawInOrder(
        {{owner, WM_ENABLE}, {lastDialog, WM_INITDIALOG}, {owner, WM_ENABLE}, {lastDialog, WM_DESTROY}}));
}

TEST_F(DialogModal, DisabledDuringWmInitDialogToo)
{
    HWND owner = makeOwner();
    // Static because a dialog procedure is a plain function pointer: the lambda below can capture
    // nothing but may use static locals. They are assigned separately, since an initialiser would
    // run only once.
    static HWND s_owner;
    static BOOL s_enabledInInit;
    s_owner = owner;
    // Starts as TRUE, so that the FALSE expected at the end can only have been written in
    // WM_INITDIALOG.
    s_enabledInInit = TRUE;
    display().addStep([] { EndDialog(lastDialog, 5); });
    const INT_PTR result = DialogBoxParam(
        module(), MAKEINTRESOURCE(IDD_KEYS), owner,
        [](HWND d, UINT m, WPARAM, LPARAM) -> INT_PTR {
            if (m == WM_INITDIALOG) {
                // This procedure stands in for TestDialogProc, so it must set lastDialog itself
                // for the queued EndDialog step to find the dialog.
                lastDialog = d;
                s_enabledInInit = IsWindowEnabled(s_owner);
                return TRUE;
            }
            return FALSE;
        },
        0);
    EXPECT_EQ(result, 5);
    EXPECT_FALSE(s_enabledInInit);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogModal, DialogWithoutOwnerAtZeroIsCentredInTheWorkArea)
{
    RECT work{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    struct Placed {
        HINSTANCE inst;
        int id;
        bool centred;
    };
    const Placed cases[] = {
        {GetModuleHandle(nullptr), IDD_MAIN_DIALOG, true},  // 0,0: centred once WM_INITDIALOG has run
        {module(), IDD_CENTRED, true},                      // DS_CENTER
        {module(), IDD_PLACED, false},                      // 10,20: stays there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        RECT rc{};
        POINT origin{};
        // The positions are taken inside the step, while the dialog is still there; run() returns
        // only after it has been destroyed.
        run(c.inst, c.id, nullptr, [&](HWND d) {
            GetWindowRect(d, &rc);
            ClientToScreen(d, &origin);
            display().pressKey(VK_ESCAPE);
        });
        const int w = rc.right - rc.left, h = rc.bottom - rc.top;
        // rc starts out empty, so a width above 0 also shows that the step ran.
        ASSERT_GT(w, 0);
        if (c.centred) {
            // Half of the space left over goes on each side: in a work area 1024 wide, a dialog
            // 300 wide starts (1024 - 300) / 2 = 362 from the left edge.
            EXPECT_EQ(rc.left, work.left + (work.right - work.left - w) / 2);
            EXPECT_EQ(rc.top, work.top + (work.bottom - work.top - h) / 2);
        } else {
            const SIZE base = BaseUnitsOf("MS Sans Serif", 8);
            // origin is the client area's top left corner on the screen, so the template's 10,20
            // is measured to the client area and not to the frame.
            EXPECT_EQ(origin.x, MulDiv(10, base.cx, 4));
            EXPECT_EQ(origin.y, MulDiv(20, base.cy, 8));
        }
    }
}

TEST_F(DialogModal, WmQuitEndsTheRunAndIsPostedAgain)
{
    // no step: the headless script is done at once, and the window system posts WM_QUIT
    const INT_PTR result = DialogBoxParam(module(), MAKEINTRESOURCE(IDD_KEYS), nullptr, TestDialogProc, 0);
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(IsWindow(lastDialog));
    MSG msg;
    // GetMessage returns FALSE for WM_QUIT. The modal loop has already taken one off the queue, so
    // without a second post the caller's loop would never learn of it.
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), FALSE);  // the loop outside sees the quit too
}

TEST_F(DialogModal, ResultSetBeforeQuitIsKept)
{
    display().addStep([] {
        // The result is set before the quit is posted, so the run answers 42 and not the -1 of a
        // run that only the quit ended.
        EndDialog(lastDialog, 42);
        PostQuitMessage(0);
    });
    EXPECT_EQ(DialogBoxParam(module(), MAKEINTRESOURCE(IDD_KEYS), nullptr, TestDialogProc, 0), 42);
}

TEST_F(DialogModal, NestedRunsEachEndOnTheirOwn)
{
    INT_PTR inner = 0;
    const INT_PTR outer = run(module(), IDD_KEYS, nullptr, [&](HWND outerDlg) {
        // The inner dialog's key is queued from within the outer dialog's step and before the
        // inner call, which blocks until that key has ended it.
        display().addStep([&] { display().pressKey(VK_ESCAPE); });
        inner = DialogBoxParam(module(), MAKEINTRESOURCE(IDD_PLACED), outerDlg, TestDialogProc, 0);
        // The outer dialog is the inner one's owner, so it was disabled during the inner run and
        // must be usable again before Enter is sent to it.
        EXPECT_TRUE(IsWindowEnabled(outerDlg));
        display().pressKey(VK_RETURN);
    });
    // Different keys end the two runs, so a result passed on from one to the other would show up
    // here.
    EXPECT_EQ(inner, IDCANCEL);
    EXPECT_EQ(outer, IDOK);
}

}  // namespace
