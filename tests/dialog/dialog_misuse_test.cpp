// Misuse of the dialog API gets a defined answer: unknown classes, missing
// templates, broken templates, handles that are no dialogs, bad numbers.
#include <functional>
#include <limits>

#include "platform/resource_format/dialog_template.h"
#include "tests/dialog/dialog_fixture.h"
#include "tests/dialog/dialog_test_ids.h"

namespace {

using DialogMisuse = DialogTest;

TEST_F(DialogMisuse, UnknownControlClassFailsCleanly)
{
    // Counted before the calls, so that windows already there do not matter and any half-built
    // dialog left over would raise the number.
    const std::size_t windows = display().windowsInZOrder().size();
    EXPECT_EQ(CreateDialogParam(module(), MAKEINTRESOURCE(IDD_UNKNOWN_CLASS), nullptr, TestDialogProc, 0), nullptr);
    // The two calls report the same failure differently: no handle from CreateDialogParam, but -1
    // from DialogBoxParam, whose result is a number.
    EXPECT_EQ(DialogBoxParam(module(), MAKEINTRESOURCE(IDD_UNKNOWN_CLASS), nullptr, TestDialogProc, 0), -1);
    pump();
    EXPECT_EQ(display().windowsInZOrder().size(), windows);  // nothing is left behind
    EXPECT_EQ(lastDialog, nullptr);                          // and WM_INITDIALOG never came
}

TEST_F(DialogMisuse, NoFailCreateKeepsTheDialogWithoutTheControl)
{
    HWND dlg = open(IDD_NO_FAIL);
    ASSERT_NE(dlg, nullptr);
    // The control with id 10 could not be made, yet creation went on and IDOK is there.
    EXPECT_EQ(GetDlgItem(dlg, 10), nullptr);
    EXPECT_NE(GetDlgItem(dlg, IDOK), nullptr);
}

TEST_F(DialogMisuse, MissingTemplate)
{
    EXPECT_EQ(CreateDialogParam(module(), MAKEINTRESOURCE(999), nullptr, TestDialogProc, 0), nullptr);
    EXPECT_EQ(DialogBoxParam(module(), MAKEINTRESOURCE(999), nullptr, TestDialogProc, 0), -1);
    EXPECT_EQ(DialogBoxParam(module(), "NOSUCHNAME", nullptr, TestDialogProc, 0), -1);
    EXPECT_EQ(CreateDialogIndirectParam(nullptr, nullptr, nullptr, TestDialogProc, 0), nullptr);
    const BYTE notExtended[32] = {};  // dlgVer 0: not a template we know
    EXPECT_EQ(CreateDialogIndirectParam(nullptr, notExtended, nullptr, TestDialogProc, 0), nullptr);
}

// An owner that is no window fails every way of making a dialog, with the
// answer each one documents, before the dialog procedure hears anything.
TEST_F(DialogMisuse, AnOwnerThatIsNoWindowFailsTheCall)
{
    // A handle that was once a real window is needed here: null would not do, as it means that
    // there is no owner.
    HWND gone = CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    // The template is built once and kept for the whole test, because two of the calls below read
    // it through a bare pointer each time they run.
    const std::vector<BYTE> bytes = [] {
        resource_format::DialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION;
        t.cx = 40;
        t.cy = 20;
        return resource_format::WriteDialogTemplate(t);
    }();
    struct Case {
        const char* name;
        std::function<INT_PTR()> call;
        // 0 in each row, also for DialogBoxParam, which answers -1 when the template is missing; a
        // bad owner is thus told apart from other failures.
        INT_PTR failure;
    };
    // Turns a window handle into a number so that all five calls share one result type; a null
    // handle becomes 0.
    const auto handle = [](HWND h) { return static_cast<INT_PTR>(reinterpret_cast<UINT_PTR>(h)); };
    const std::vector<Case> cases{
        {"DialogBoxParam", [&] { return DialogBoxParam(module(), MAKEINTRESOURCE(IDD_KEYS), gone, TestDialogProc, 0); },
         0},
        {"DialogBoxIndirectParam",
         [&] { return DialogBoxIndirectParam(nullptr, bytes.data(), gone, TestDialogProc, 0); }, 0},
        {"CreateDialogParam",
         [&] { return handle(CreateDialogParam(module(), MAKEINTRESOURCE(IDD_KEYS), gone, TestDialogProc, 0)); }, 0},
        {"CreateDialogIndirectParam",
         [&] { return handle(CreateDialogIndirectParam(nullptr, bytes.data(), gone, TestDialogProc, 0)); }, 0},
        {"MessageBox", [&] { return static_cast<INT_PTR>(MessageBox(gone, "Text", "Caption", MB_OK)); }, 0},
    };
    const std::size_t windows = display().windowsInZOrder().size();
    for (const Case& c : cases) {
        // Reset for each case, so that a dialog procedure called by an earlier one cannot be taken
        // for this one's.
        lastDialog = nullptr;
        display().addStep([] { PostMessage(GetActiveWindow(), WM_CLOSE, 0, 0); });  // ends a box that opened wrongly
        EXPECT_EQ(c.call(), c.failure) << c.name;
        EXPECT_EQ(lastDialog, nullptr) << c.name;
        pump();
        EXPECT_EQ(display().windowsInZOrder().size(), windows) << c.name;
    }
    // Without an owner each of them works.
    display().addStep([] { PostMessage(GetActiveWindow(), WM_CLOSE, 0, 0); });
    // A box with just an OK button has no Cancel to answer with, so closing it gives IDOK.
    EXPECT_EQ(MessageBox(nullptr, "Text", "Caption", MB_OK), IDOK);
}

TEST_F(DialogMisuse, CutTemplatesAreRefusedAtEveryLength)
{
    resource_format::DialogTemplate t;
    t.style = WS_POPUP | DS_SETFONT;
    t.title = "T";
    t.pointSize = 8;
    t.typeface = "MS Sans Serif";
    resource_format::DialogItemTemplate item;
    item.windowClass = resource_format::TemplateName::Number(resource_format::kButtonAtom);
    item.title = resource_format::TemplateName::Text("OK");
    // Items in a template start on a multiple of four bytes, so three extra bytes force padding
    // before the second item. The checks on items[1] at the end fail if the reader and the writer
    // do not agree on it.
    item.extra = {1, 2, 3};
    t.items = {item, item};
    const std::vector<BYTE> bytes = resource_format::WriteDialogTemplate(t);
    ASSERT_TRUE(resource_format::ReadDialogTemplate(bytes.data(), bytes.size()));
    // Tries every proper prefix, from 0 bytes to size - 1. The last of them fails only because the
    // template ends with the second item's extra bytes and nothing spare follows.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(resource_format::ReadDialogTemplate(bytes.data(), n)) << n;
    const auto back = resource_format::ReadDialogTemplate(bytes.data(), bytes.size());
    ASSERT_EQ(back->items.size(), 2u);
    EXPECT_EQ(back->items[1].extra, item.extra);
    EXPECT_EQ(back->items[1].title.text, "OK");
}

TEST_F(DialogMisuse, DestroyedDuringInitDialog)
{
    auto selfDestroying = [](HWND d, UINT m, WPARAM, LPARAM) -> INT_PTR {
        // Destroys the dialog while the call that makes it is still running. That call must notice
        // and answer null or -1, not hand back a handle that is already dead.
        if (m == WM_INITDIALOG) DestroyWindow(d);
        return FALSE;
    };
    EXPECT_EQ(CreateDialogParam(module(), MAKEINTRESOURCE(IDD_KEYS), nullptr, selfDestroying, 0), nullptr);
    EXPECT_EQ(DialogBoxParam(module(), MAKEINTRESOURCE(IDD_KEYS), nullptr, selfDestroying, 0), -1);
}

TEST_F(DialogMisuse, HandlesThatAreNoDialogs)
{
    HWND dlg = open(IDD_KEYS);
    HWND edit = GetDlgItem(dlg, IDC_NAME);
    HWND gone = open(IDD_KEYS);
    DestroyWindow(gone);
    MSG msg{};
    RECT rc{1, 2, 3, 4};
    // Three different ways to be no dialog: no handle, a dead one, and a living window of another
    // kind. The cast gives the list's elements one common type.
    for (HWND h : {static_cast<HWND>(nullptr), gone, edit}) {
        SCOPED_TRACE(h == edit ? "a control" : h ? "destroyed" : "null");
        EXPECT_FALSE(EndDialog(h, 1));
        EXPECT_FALSE(MapDialogRect(h, &rc));
        EXPECT_EQ(SendDlgItemMessage(h, IDOK, WM_GETTEXTLENGTH, 0, 0), 0);
        // The edit is left out here because it is a real window: GetDlgCtrlID, for one, rightly
        // answers IDC_NAME for it and not 0.
        if (h != edit) {
            EXPECT_EQ(GetDlgItem(h, IDOK), nullptr);
            EXPECT_FALSE(IsDialogMessage(h, &msg));
            EXPECT_EQ(GetNextDlgTabItem(h, nullptr, FALSE), nullptr);
            EXPECT_EQ(GetNextDlgGroupItem(h, nullptr, FALSE), nullptr);
            EXPECT_EQ(GetDlgCtrlID(h), 0);
        }
    }
    EXPECT_FALSE(MapDialogRect(dlg, nullptr));
    EXPECT_FALSE(IsDialogMessage(dlg, nullptr));
    EXPECT_EQ(GetDlgItem(dlg, 12345), nullptr);
    // Filled beforehand, so that the empty string below shows that the failed call cleared the
    // buffer and did not just leave it alone.
    char buf[4] = "xyz";
    EXPECT_EQ(GetDlgItemText(dlg, 12345, buf, sizeof buf), 0u);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(GetDlgItemText(dlg, IDC_NAME, nullptr, 10), 0u);
    EXPECT_FALSE(SetDlgItemText(dlg, 12345, "x"));
    EXPECT_FALSE(CheckDlgButton(dlg, 12345, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dlg, 12345), 0u);
    EXPECT_FALSE(CheckRadioButton(dlg, IDC_THREE, IDC_ONE, IDC_TWO));  // first after last
    // DefDlgProc on an ordinary window answers as DefWindowProc
    EXPECT_EQ(DefDlgProc(edit, DM_GETDEFID, 0, 0), 0);
}

// A dialog class of its own whose procedure keeps WM_NCDESTROY from DefDlgProc.
LRESULT OwnDialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return msg == WM_NCDESTROY ? DefWindowProc(hwnd, msg, wp, lp) : DefDlgProc(hwnd, msg, wp, lp);
}

TEST_F(DialogMisuse, ADialogGoneWithoutItsLastMessageIsNoDialog)
{
    WNDCLASSEX wc;
    wc.lpfnWndProc = OwnDialogProc;
    // Room for the dialog's own values up to and including DWLP_USER: its offset plus the one
    // pointer-sized value stored there, so 16 + 8 = 24 bytes with 8-byte pointers.
    wc.cbWndExtra = DWLP_USER + static_cast<int>(sizeof(LONG_PTR));
    wc.lpszClassName = "OwnDialog";
    ASSERT_NE(RegisterClassEx(&wc), 0);
    resource_format::DialogTemplate t;
    t.style = WS_POPUP;
    t.cx = 20;
    t.cy = 20;
    t.windowClass = resource_format::TemplateName::Text("OwnDialog");
    const std::vector<BYTE> bytes = resource_format::WriteDialogTemplate(t);
    HWND dlg = CreateDialogIndirectParam(nullptr, bytes.data(), nullptr, TestDialogProc, 0);
    ASSERT_NE(dlg, nullptr);
    char name[16] = {};
    GetClassName(dlg, name, sizeof name);
    EXPECT_STREQ(name, "OwnDialog");
    RECT rc{4, 8, 4, 8};
    // The same call as after DestroyWindow, made first to show that a dialog of this class is
    // accepted while it lives. The later refusal then comes from its end and not from its class.
    EXPECT_TRUE(MapDialogRect(dlg, &rc));
    DestroyWindow(dlg);
    EXPECT_FALSE(MapDialogRect(dlg, &rc));
    EXPECT_FALSE(EndDialog(dlg, 1));
}

struct IntCase {
    const char* text;
    BOOL isSigned;
    // Negative results are held as their unsigned bit pattern, which is how GetDlgItemInt returns
    // them; -17 is stored as 4294967279.
    UINT value;
    BOOL ok;
};

TEST_F(DialogMisuse, DialogItemNumbers)
{
    HWND dlg = open(IDD_KEYS);
    ASSERT_NE(dlg, nullptr);
    // The long numbers sit on the limits: 4294967295 is the largest unsigned value and one more
    // overflows, 2147483648 is one too many for a signed value, and -2147483648 is the lowest that
    // fits. Spaces may surround a number but not split the sign from the digits, and letters after
    // it spoil it.
    const IntCase cases[] = {
        {"42", FALSE, 42, TRUE},
        {"  -17 ", TRUE, static_cast<UINT>(-17), TRUE},
        {"-17", FALSE, 0, FALSE},
        {"", TRUE, 0, FALSE},
        {"12abc", TRUE, 0, FALSE},
        {"4294967295", FALSE, 4294967295u, TRUE},
        {"4294967296", FALSE, 0, FALSE},
        {"2147483648", TRUE, 0, FALSE},
        {"-2147483648", TRUE, 0x80000000u, TRUE},
        {"- 5", TRUE, 0, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetDlgItemText(dlg, IDC_NAME, c.text);
        // 2 is neither TRUE nor FALSE, so the check on ok fails if the call never writes it.
        BOOL ok = 2;
        EXPECT_EQ(GetDlgItemInt(dlg, IDC_NAME, &ok, c.isSigned), c.value);
        EXPECT_EQ(ok, c.ok);
    }
    ASSERT_TRUE(SetDlgItemInt(dlg, IDC_NAME, static_cast<UINT>(-5), TRUE));
    char text[16];
    GetDlgItemText(dlg, IDC_NAME, text, sizeof text);
    EXPECT_STREQ(text, "-5");
    // The same bits as before, now read as unsigned: 4294967296 - 5 = 4294967291. The last
    // argument alone decides which text is written.
    ASSERT_TRUE(SetDlgItemInt(dlg, IDC_NAME, static_cast<UINT>(-5), FALSE));
    GetDlgItemText(dlg, IDC_NAME, text, sizeof text);
    EXPECT_STREQ(text, "4294967291");
}

TEST_F(DialogMisuse, CheckMarksByIdAndRadioGroups)
{
    HWND dlg = open(IDD_KEYS);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(CheckDlgButton(dlg, IDC_CHECK, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_CHECK), BST_CHECKED);
    EXPECT_TRUE(CheckRadioButton(dlg, IDC_ONE, IDC_THREE, IDC_TWO));
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_ONE), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_TWO), BST_CHECKED);
    // Checking the third button has to clear the second, since the call covers every id from the
    // first to the last one given.
    EXPECT_TRUE(CheckRadioButton(dlg, IDC_ONE, IDC_THREE, IDC_THREE));
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_TWO), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_THREE), BST_CHECKED);
}

}  // namespace
