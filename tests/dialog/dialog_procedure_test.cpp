// How DefDlgProc talks to the dialog procedure: DWLP_MSGRESULT for most
// answers, the procedure's own result for the few that need it, DWLP_USER
// for the procedure's data, and defaults when the procedure leaves a message.
#include "platform/resource_format/dialog_template.h"
#include "tests/dialog/dialog_fixture.h"
#include "tests/dialog/dialog_test_ids.h"

namespace {

using DialogProcedure = DialogTest;

constexpr UINT kAsk = WM_APP + 1;
HBRUSH g_brush = nullptr;

INT_PTR AnsweringProc(HWND dlg, UINT msg, WPARAM, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: SetWindowLongPtr(dlg, DWLP_USER, lp); return TRUE;
    case kAsk:
        SetWindowLongPtr(dlg, DWLP_MSGRESULT, 1234);
        return TRUE;                                                 // the answer is in DWLP_MSGRESULT, not this TRUE
    case WM_CTLCOLORDLG: return reinterpret_cast<INT_PTR>(g_brush);  // a brush is answered directly
    default: return FALSE;
    }
}

TEST_F(DialogProcedure, AnswersThroughMsgResultOrDirectly)
{
    g_brush = CreateSolidBrush(RGB(0, 128, 0));
    HWND dlg = CreateDialogParam(module(), MAKEINTRESOURCE(IDD_KEYS), nullptr, AnsweringProc, 77);
    ASSERT_NE(dlg, nullptr);
    pump();
    EXPECT_EQ(GetWindowLongPtr(dlg, DWLP_USER), 77);
    EXPECT_EQ(SendMessage(dlg, kAsk, 0, 0), 1234);
    EXPECT_EQ(SendMessage(dlg, WM_CTLCOLORDLG, 0, 0), reinterpret_cast<LRESULT>(g_brush));
    EXPECT_EQ(GetWindowLongPtr(dlg, DWLP_DLGPROC), reinterpret_cast<LONG_PTR>(&AnsweringProc));
    // the background is erased with the brush the procedure gives
    POINT inside{2, 2};
    ClientToScreen(dlg, &inside);
    EXPECT_EQ(display().screenPixel(inside.x, inside.y), 0x008000u);
    DestroyWindow(dlg);
    DeleteObject(g_brush);
}

TEST_F(DialogProcedure, WithoutAProcedureTheDefaultsHold)
{
    HWND dlg = CreateDialogParam(module(), MAKEINTRESOURCE(IDD_KEYS), nullptr, nullptr, 0);
    ASSERT_NE(dlg, nullptr);
    pumpDialog(dlg);
    EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    EXPECT_NE(SendMessage(dlg, WM_GETFONT, 0, 0), 0);
    EXPECT_EQ(focusedId(), IDC_NAME);  // the focus still goes to the first tab stop when the dialog activates
    POINT inside{2, 2};
    ClientToScreen(dlg, &inside);
    EXPECT_EQ(display().screenPixel(inside.x, inside.y), 0xC0C0C0u);
}

TEST_F(DialogProcedure, InitDialogReturningFalseKeepsTheFocusItSet)
{
    auto proc = [](HWND dlg, UINT msg, WPARAM, LPARAM) -> INT_PTR {
        if (msg != WM_INITDIALOG) return FALSE;
        SetFocus(GetDlgItem(dlg, IDC_APPLY));
        return FALSE;
    };
    HWND dlg = CreateDialogParam(module(), MAKEINTRESOURCE(IDD_KEYS), nullptr, proc, 0);
    ASSERT_NE(dlg, nullptr);
    pumpDialog(dlg);
    EXPECT_EQ(focusedId(), IDC_APPLY);
}

TEST_F(DialogProcedure, TemplateInMemoryWithoutDefaultButtonAndWithUtf8Texts)
{
    resource_format::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    t.cx = 80;
    t.cy = 40;
    t.title = "Gr\xC3\xBC\xC3\x9F"
              "e";
    resource_format::DialogItemTemplate button;
    button.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    button.cx = 30;
    button.cy = 12;
    button.id = 9;
    button.windowClass = resource_format::TemplateName::Text("button");  // a class named in any case
    button.title = resource_format::TemplateName::Text("\xC3\x9C"
                                                       "ber");
    resource_format::DialogItemTemplate edit = button;
    edit.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER;
    edit.id = 10;
    edit.windowClass = resource_format::TemplateName::Number(resource_format::kEditAtom);
    edit.title = {};
    t.items = {button, edit};
    const std::vector<BYTE> bytes = resource_format::WriteDialogTemplate(t);
    HWND dlg = CreateDialogIndirectParam(nullptr, bytes.data(), nullptr, TestDialogProc, 0);
    ASSERT_NE(dlg, nullptr);
    pumpDialog(dlg);
    char text[32] = {};
    GetWindowText(dlg, text, sizeof text);
    EXPECT_STREQ(text,
                 "Gr\xC3\xBC\xC3\x9F"
                 "e");
    GetDlgItemText(dlg, 9, text, sizeof text);
    EXPECT_STREQ(text,
                 "\xC3\x9C"
                 "ber");
    EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), 0);  // no default push button
    SetFocus(GetDlgItem(dlg, 10));
    key(dlg, VK_RETURN);  // no default button: IDOK
    SetFocus(GetDlgItem(dlg, 9));
    key(dlg, VK_RETURN);  // the focused push button
    key(dlg, VK_ESCAPE);  // no Cancel button: IDCANCEL all the same
    EXPECT_EQ(commands, (std::vector<int>{IDOK, 9, IDCANCEL}));
}

}  // namespace
