// A dialog lays out from its template in dialog units of its own font, gives
// every control that font as it is made, paints the button face, and looks
// like a dialog of the original platform.
#include <algorithm>
#include <string>

#include "res/resource.h"
#include "tests/dialog/dialog_fixture.h"
#include "tests/dialog/dialog_test_ids.h"
#include "tests/support/message_spy.h"

namespace {

using DialogLayout = DialogTest;

// Gives a control's rectangle in the client coordinates of the dialog. GetWindowRect answers in
// screen coordinates and ScreenToClient converts one point at a time, so the two corners are
// mapped separately; the size stays the same.
RECT ClientRectIn(HWND dlg, HWND ctl)
{
    RECT rc;
    GetWindowRect(ctl, &rc);
    POINT corners[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
    ScreenToClient(dlg, &corners[0]);
    ScreenToClient(dlg, &corners[1]);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

struct Placement {
    int id;
    int x, y, cx, cy;  // dialog units, as in the script
};

TEST_F(DialogLayout, ControlsSitWhereTheirDialogUnitsSayWithTheDialogFont)
{
    HWND dlg = open(IDD_KEYS);
    ASSERT_NE(dlg, nullptr);
    // A horizontal dialog unit is a quarter of the font's base width and a vertical one an eighth
    // of its base height. MulDiv rounds to the nearest pixel: with a base width of 6, x 7 becomes
    // 42 / 4 = 10.5, so 11.
    const SIZE base = BaseUnitsOf("MS Sans Serif", 8);
    // A base of zero would turn every expected value below into zero, so the test stops here if
    // the font gave no usable size.
    ASSERT_GT(base.cx, 3);
    ASSERT_GT(base.cy, 8);

    RECT client;
    GetClientRect(dlg, &client);
    // The template's 200 by 90 units are the client area; the caption and frame come on top of
    // them.
    EXPECT_EQ(client.right, MulDiv(200, base.cx, 4));
    EXPECT_EQ(client.bottom, MulDiv(90, base.cy, 8));

    const Placement controls[] = {
        {IDC_LABEL, 7, 9, 30, 8}, {IDC_NAME, 40, 7, 90, 14}, {IDC_CHECK, 7, 28, 60, 10},
        {IDC_ONE, 7, 44, 40, 10}, {IDOK, 143, 7, 50, 14},    {IDC_APPLY, 143, 41, 50, 14},
    };
    for (const auto& p : controls) {
        SCOPED_TRACE(p.id);
        HWND ctl = GetDlgItem(dlg, p.id);
        ASSERT_NE(ctl, nullptr);
        const RECT rc = ClientRectIn(dlg, ctl);
        EXPECT_EQ(rc.left, MulDiv(p.x, base.cx, 4));
        EXPECT_EQ(rc.top, MulDiv(p.y, base.cy, 8));
        EXPECT_EQ(rc.right - rc.left, MulDiv(p.cx, base.cx, 4));
        EXPECT_EQ(rc.bottom - rc.top, MulDiv(p.cy, base.cy, 8));
        RECT units{p.x, p.y, p.x + p.cx, p.y + p.cy};
        ASSERT_TRUE(MapDialogRect(dlg, &units));
        // Just left and top are compared. MapDialogRect scales right and bottom as edges, while
        // the layout scales the size, and rounding can put them a pixel apart: with a base height
        // of 13, y 41 and height 14 give 67 + 23 = 90, but the edge 55 gives 89.
        EXPECT_EQ(units.left, rc.left);
        EXPECT_EQ(units.top, rc.top);
    }
}

TEST_F(DialogLayout, EveryControlGetsTheFontBeforeTheNextIsMade)
{
    // Made before the dialog opens, since the messages of interest are sent while it is being
    // created.
    MessageSpy spy;
    HWND dlg = open(IDD_KEYS);
    ASSERT_NE(dlg, nullptr);
    const auto font = static_cast<WPARAM>(SendMessage(dlg, WM_GETFONT, 0, 0));
    ASSERT_NE(font, 0u);
    LOGFONT lf{};
    ASSERT_GT(GetObject(reinterpret_cast<HGDIOBJ>(font), sizeof lf, &lf), 0);
    // 8 points at 96 dots per inch are 10.67 pixels, which MulDiv rounds to 11. The minus sign
    // makes it the height of the characters and not of the cell.
    EXPECT_EQ(lf.lfHeight, -MulDiv(8, 96, 72));
    EXPECT_EQ(std::string(lf.lfFaceName), "MS Sans Serif");

    std::vector<HWND> controls;
    // The walk follows the sibling order, which the loop below takes to be the order of creation
    // when it treats entry i + 1 as the next control made.
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) controls.push_back(c);
    ASSERT_EQ(controls.size(), 9u);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(i);
        const auto created = spy.find(controls[i], WM_CREATE);
        ASSERT_TRUE(created);
        const auto setFont = spy.find(controls[i], WM_SETFONT, *created);
        ASSERT_TRUE(setFont);
        EXPECT_EQ(spy.messages()[*setFont].wParam, font);
        if (i + 1 < controls.size()) {
            const auto next = spy.find(controls[i + 1], WM_NCCREATE);
            ASSERT_TRUE(next);
            // The indexes point into one log shared by all windows, so comparing them compares
            // times across two controls.
            EXPECT_LT(*setFont, *next);
        }
        EXPECT_EQ(static_cast<WPARAM>(SendMessage(controls[i], WM_GETFONT, 0, 0)), font);
    }
    // the dialog hears of its font first, and of WM_INITDIALOG once its controls exist
    EXPECT_TRUE(spy.sawInOrder({{dlg, WM_SETFONT}, {controls.back(), WM_CREATE}, {dlg, WM_INITDIALOG}}));
}

TEST_F(DialogLayout, BackgroundIsTheButtonFace)
{
    HWND dlg = open(IDD_KEYS);
    ASSERT_NE(dlg, nullptr);
    const SIZE base = BaseUnitsOf("MS Sans Serif", 8);
    POINT empty{MulDiv(100, base.cx, 4), MulDiv(80, base.cy, 8)};  // below the radio buttons, left of the buttons
    // The pixel is read from the screen, so the client point has to be converted first.
    ClientToScreen(dlg, &empty);
    EXPECT_EQ(display().screenPixel(empty.x, empty.y), 0xC0C0C0u);
}

TEST_F(DialogLayout, BaseUnitsOfTheSystemFont)
{
    const SIZE system = BaseUnitsOf(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    const LONG units = GetDialogBaseUnits();
    EXPECT_EQ(LOWORD(units), system.cx);
    EXPECT_EQ(HIWORD(units), system.cy);
}

// Pictures to look at: Morrowquill's main dialog and the keyboard test dialog.
TEST_F(DialogLayout, Pictures)
{
    // The main dialog comes from the program's own resources, whereas open() is used for the test
    // templates.
    HWND main =
        CreateDialogParam(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDD_MAIN_DIALOG), nullptr, TestDialogProc, 0);
    ASSERT_NE(main, nullptr);
    pumpDialog(main);
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDOK);  // the first visible, enabled tab stop
    EXPECT_EQ(GetWindowLong(GetDlgItem(main, IDC_INSPECTOR), GWL_EXSTYLE), 0x1);
    HWND keys = open(IDD_KEYS);
    ASSERT_NE(keys, nullptr);
    // SWP_NOSIZE makes the call ignore the two zeros given as the size, so the dialog only moves.
    SetWindowPos(keys, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CheckDlgButton(keys, IDC_CHECK, BST_CHECKED);
    CheckRadioButton(keys, IDC_ONE, IDC_THREE, IDC_TWO);
    pumpDialog(keys);
    for (HWND dlg : {main, keys}) {
        RECT rc;
        GetWindowRect(dlg, &rc);
        const std::string path = std::string(MQ_PICTURE_DIR) + (dlg == main ? "/main_dialog.png" : "/keys_dialog.png");
        // What is checked is that the picture could be written; its content is compared with
        // nothing.
        EXPECT_TRUE(display().savePng(path, rc));
    }
}

}  // namespace
