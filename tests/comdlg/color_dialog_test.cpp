/*
 * Runs ChooseColor against simulated mouse and keyboard input and checks what the user would see
 * and what the caller gets back. The call returns only when the dialog closes, so a test first
 * queues its actions with step(), and these run one after another while the dialog is open. The
 * first step usually stores the dialog's window in dlg_ for the later ones, and input given in one
 * step is usually checked in the next. The last step has to close the dialog. The outcome is then
 * read from the return value, cc_ and custom_.
 */
#include "platform/comdlg/color_cells.h"
#include "platform/comdlg/color_space.h"
#include "platform/comdlg/comdlg_ids.h"
#include "platform/comdlg/hue_sat_spectrum.h"
#include "tests/comdlg/dialog_driver.h"

namespace comdlg_test {
namespace {

using comdlg::BasicColorIndex;
using comdlg::ColorCellRect;

// cc_ refers to owner_'s window and to custom_, so both must last until ChooseColor returns.
// CC_RGBINIT is not among the flags, yet the tests expect the dialog to open on rgbResult.
class ColorDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        owner_ = std::make_unique<OwnerWindow>();
        cc_.hwndOwner = owner_->hwnd();
        cc_.lpCustColors = custom_;
        cc_.Flags = CC_FULLOPEN;  // the fields and the spectrum; the small form has tests of its own
        // The custom colours start white, so a slot that the dialog fills stands out from the
        // untouched ones.
        std::fill(std::begin(custom_), std::end(custom_), RGB(255, 255, 255));
    }
    void TearDown() override
    {
        owner_.reset();
        DialogTest::TearDown();
    }

    // Screen centre of a basic colour's cell.
    POINT basicCell(HWND dlg, COLORREF color)
    {
        HWND grid = GetDlgItem(dlg, IDC_BASIC_COLORS);
        RECT client{};
        GetClientRect(grid, &client);
        // The colour has to be one of the 48 basic ones, since its index picks the cell. The
        // cell's rectangle is in the grid's client coordinates and is turned into a screen point
        // here.
        return ScreenCenterOf(grid, ColorCellRect(client, 48, BasicColorIndex(color)));
    }
    // GetDlgItemInt gives 0 for an empty or non-numeric field too, and passing null gives up the
    // flag that would tell them apart.
    int field(HWND dlg, int id) { return static_cast<int>(GetDlgItemInt(dlg, id, nullptr, FALSE)); }

    std::unique_ptr<OwnerWindow> owner_;
    COLORREF custom_[16];
    CHOOSECOLOR cc_;
    HWND dlg_ = nullptr;
};

TEST_F(ColorDialogTest, ChoosingTheRedCellWithTheMouseReturnsPureRed)
{
    cc_.rgbResult = RGB(0, 0, 0);
    step([&] {
        dlg_ = GetActiveWindow();
        ASSERT_NE(dlg_, owner_->hwnd());
        EXPECT_EQ(TextOf(dlg_), "Color");
        EXPECT_EQ(field(dlg_, IDC_RED), 0);
        clickAt(basicCell(dlg_, RGB(255, 0, 0)));
    });
    step([&] {
        // Every view follows the chosen cell.
        EXPECT_EQ(field(dlg_, IDC_RED), 255);
        EXPECT_EQ(field(dlg_, IDC_GREEN), 0);
        // Pure red in the dialog's scale: hue 0, saturation at its top of 240, and luminosity (255
        // + 0) * 240 / (2 * 255) = 120.
        EXPECT_EQ(field(dlg_, IDC_HUE), 0);
        EXPECT_EQ(field(dlg_, IDC_SAT), 240);
        EXPECT_EQ(field(dlg_, IDC_LUM), 120);
        clickItem(dlg_, IDOK);
    });
    ASSERT_TRUE(ChooseColor(&cc_));
    EXPECT_EQ(cc_.rgbResult, 0x0000FFu);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(ColorDialogTest, TypingRedGreenBlueWithTheKeyboardAloneReturnsThatColour)
{
    cc_.rgbResult = RGB(0, 0, 0);
    step([&] {
        dlg_ = GetActiveWindow();
        mnemonic('R');  // the Red field, its text selected
        screen().typeText("255");
    });
    step([&] {
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg_, IDC_RED));
        EXPECT_EQ(field(dlg_, IDC_RED), 255);
        EXPECT_EQ(field(dlg_, IDC_LUM), 120);  // the other fields follow the typing
        EXPECT_EQ(field(dlg_, IDC_SAT), 240);
        screen().pressKey(VK_RETURN);
    });
    ASSERT_TRUE(ChooseColor(&cc_));
    EXPECT_EQ(cc_.rgbResult, RGB(255, 0, 0));
}

TEST_F(ColorDialogTest, OpensOnTheGivenColourAndOkWithoutAChangeReturnsIt)
{
    cc_.rgbResult = RGB(0, 128, 255);
    step([&] {
        dlg_ = GetActiveWindow();
        EXPECT_EQ(field(dlg_, IDC_RED), 0);
        EXPECT_EQ(field(dlg_, IDC_GREEN), 128);
        EXPECT_EQ(field(dlg_, IDC_BLUE), 255);
        // A basic colour: its cell is the selected one.
        EXPECT_EQ(SendDlgItemMessage(dlg_, IDC_BASIC_COLORS, comdlg::CCM_GETSEL, 0, 0),
                  BasicColorIndex(RGB(0, 128, 255)));
        // The swatch shows it.
        const POINT swatch = CenterOf(GetDlgItem(dlg_, IDC_SWATCH));
        // Painting has to finish before the swatch's pixel is read. The screen's pixels are
        // 0x00RRGGBB, so RGB(0, 128, 255) reads 0x0080FF here, while the COLORREF itself is
        // 0xFF8000.
        pump();
        EXPECT_EQ(screen().screenPixel(swatch.x, swatch.y), 0x0080FFu);
        savePicture(dlg_, "comdlg_color_dialog.png");
        screen().pressKey(VK_RETURN);
    });
    ASSERT_TRUE(ChooseColor(&cc_));
    EXPECT_EQ(cc_.rgbResult, RGB(0, 128, 255));
}

TEST_F(ColorDialogTest, CancelAndEscapeReturnFalseAndLeaveTheResultAsItWas)
{
    struct Ending {
        const char* name;
        std::function<void(ColorDialogTest&, HWND)> end;
    } endings[] = {
        {"Cancel button", [](ColorDialogTest& t, HWND dlg) { t.clickItem(dlg, IDCANCEL); }},
        {"Escape", [](ColorDialogTest& t, HWND) { t.screen().pressKey(VK_ESCAPE); }},
        {"close box", [](ColorDialogTest& t, HWND dlg) { t.screen().closeWindow(t.desktopOf(dlg)); }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        cc_.rgbResult = RGB(10, 20, 30);
        step([&] {
            dlg_ = GetActiveWindow();
            clickAt(basicCell(dlg_, RGB(255, 0, 0)));  // a change that must not reach the caller
        });
        step([&] { ending.end(*this, dlg_); });
        EXPECT_FALSE(ChooseColor(&cc_));
        EXPECT_EQ(cc_.rgbResult, RGB(10, 20, 30));
        // A zero error code is what tells a cancelled dialog from one that failed, as both return
        // FALSE.
        EXPECT_EQ(CommDlgExtendedError(), 0u);
        EXPECT_FALSE(IsWindow(dlg_));
    }
}

TEST_F(ColorDialogTest, TypedValuesAreClampedAndTheSpectrumSetsHueAndSaturation)
{
    cc_.rgbResult = RGB(0, 0, 0);
    step([&] {
        dlg_ = GetActiveWindow();
        mnemonic('G');
        screen().typeText("999");
    });
    step([&] {
        EXPECT_EQ(TextOf(GetDlgItem(dlg_, IDC_GREEN)), "255");
        // Lum 120 first, so that the spectrum's colour is a full one.
        mnemonic('L');
        screen().typeText("120");
    });
    step([&] {
        HWND spectrum = GetDlgItem(dlg_, IDC_SPECTRUM);
        RECT client{};
        GetClientRect(spectrum, &client);
        POINT pt = comdlg::PointOfHueSat(comdlg::SpectrumArea(client), 160, 240);  // pure blue
        ClientToScreen(spectrum, &pt);
        clickAt(pt);
    });
    step([&] {
        // Blue sits two thirds of the way round the hue circle of 240, at 160. With saturation 240
        // and the luminosity of 120 typed before, the colour must be RGB(0, 0, 255).
        EXPECT_EQ(field(dlg_, IDC_HUE), 160);
        EXPECT_EQ(field(dlg_, IDC_SAT), 240);
        EXPECT_EQ(field(dlg_, IDC_BLUE), 255);
        EXPECT_EQ(field(dlg_, IDC_RED), 0);
        clickItem(dlg_, IDC_ADD_CUSTOM);
    });
    step([&] { clickItem(dlg_, IDOK); });
    ASSERT_TRUE(ChooseColor(&cc_));
    EXPECT_EQ(cc_.rgbResult, RGB(0, 0, 255));
    EXPECT_EQ(custom_[0], RGB(0, 0, 255));  // "Add to Custom Colors" filled the first slot
    EXPECT_EQ(custom_[1], RGB(255, 255, 255));
}

TEST_F(ColorDialogTest, TabVisitsTheControlsInOrderAndArrowsMoveInTheGrid)
{
    // Thirteen stops, with the first repeated at the end to show that Tab wraps round.
    // IDC_DEFINE_CUSTOM is not among them because it is disabled in the full form.
    const std::vector<int> order = {IDC_BASIC_COLORS, IDC_CUSTOM_COLORS, IDOK,           IDCANCEL,        IDC_SPECTRUM,
                                    IDC_LUMINOSITY,   IDC_HUE,           IDC_SAT,        IDC_LUM,         IDC_RED,
                                    IDC_GREEN,        IDC_BLUE,          IDC_ADD_CUSTOM, IDC_BASIC_COLORS};
    std::vector<int> seen;
    cc_.rgbResult = RGB(255, 0, 0);  // the second row's first cell
    recordTabOrder(order.size(), seen);
    step([&] { screen().pressKey(VK_DOWN); });  // back in the grid: one row down
    step([&] { screen().pressKey(VK_RETURN); });
    ASSERT_TRUE(ChooseColor(&cc_));
    EXPECT_EQ(seen, order);
    // Red is cell 8 and a row has eight cells, so one row down is cell 16.
    EXPECT_EQ(cc_.rgbResult, comdlg::BasicColors()[16]);
}

// Without CC_FULLOPEN the dialog opens small: the grids and their buttons,
// the window ending right of them; "Define Custom Colors >>" grows it to
// the full form. CC_PREVENTFULLOPEN keeps it small.
TEST_F(ColorDialogTest, TheSmallFormGrowsToTheFullOneOnDefineCustomColors)
{
    // small says which form opens, canGrow whether the button that widens it is enabled. The full
    // form has nothing left to grow to, so both are false there.
    struct Case {
        const char* name;
        DWORD flags;
        bool small;
        bool canGrow;
    };
    const Case cases[] = {
        {"no flags: small, can grow", 0, true, true},
        {"CC_FULLOPEN: full", CC_FULLOPEN, false, false},
        {"CC_PREVENTFULLOPEN: small for good", CC_PREVENTFULLOPEN, true, false},
    };
    const auto width = [](HWND h) {
        RECT r{};
        GetWindowRect(h, &r);
        return static_cast<int>(r.right - r.left);
    };
    const std::vector<int> rightPart = {IDC_SPECTRUM, IDC_LUMINOSITY, IDC_SWATCH, IDC_HUE, IDC_RED, IDC_ADD_CUSTOM};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cc_.Flags = c.flags;
        cc_.rgbResult = RGB(0, 0, 0);
        int openWidth = 0;
        std::vector<int> tabs;  // the tab stops of the form it opened in, from the basic colours on
        step([&] {
            dlg_ = GetActiveWindow();
            openWidth = width(dlg_);
            RECT window{};
            GetWindowRect(dlg_, &window);
            RECT work{};
            SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
            // The free space beside the window may be an odd number of pixels, so the left and
            // right margins may differ by one.
            EXPECT_LE(std::abs((window.left - work.left) - (work.right - window.right)), 1) << "centred";
            for (int id : rightPart) EXPECT_EQ(IsWindowVisible(GetDlgItem(dlg_, id)) == FALSE, c.small) << id;
            EXPECT_EQ(IsWindowEnabled(GetDlgItem(dlg_, IDC_DEFINE_CUSTOM)) != FALSE, c.canGrow);
            const HWND first = GetDlgItem(dlg_, IDC_BASIC_COLORS);
            // GetNextDlgTabItem passes over hidden and disabled controls, so the walk sees just
            // the stops of the form that opened. It ends on coming back to the first one; the
            // limit of 20 stops it if it never does.
            for (HWND h = first; tabs.size() < 20;) {
                tabs.push_back(GetDlgCtrlID(h));
                if ((h = GetNextDlgTabItem(dlg_, h, FALSE)) == first) break;
            }
            if (c.small) {
                // the window ends a margin right of the grids, as wide as the one on their left
                POINT origin{0, 0};
                ClientToScreen(dlg_, &origin);
                RECT client{};
                GetClientRect(dlg_, &client);
                RECT grids{};
                GetWindowRect(GetDlgItem(dlg_, IDC_BASIC_COLORS), &grids);
                EXPECT_EQ(origin.x + client.right - grids.right, grids.left - origin.x);
                savePicture(dlg_, std::string("comdlg_color_small") + (c.canGrow ? "" : "_prevented") + ".png");
            }
            clickItem(dlg_, IDC_DEFINE_CUSTOM);
        });
        step([&] {
            const bool grown = c.canGrow;
            EXPECT_EQ(width(dlg_) > openWidth, grown);
            // The right part shows if the form opened full or has grown, and stays hidden only
            // under CC_PREVENTFULLOPEN.
            for (int id : rightPart) EXPECT_EQ(IsWindowVisible(GetDlgItem(dlg_, id)) != FALSE, !c.small || grown) << id;
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg_, IDC_DEFINE_CUSTOM))) << "disabled in the full form";
            if (grown) {
                // The button just clicked is disabled now and can no longer take keys, so the
                // focus is expected on a control of the part that appeared.
                EXPECT_EQ(GetFocus(), GetDlgItem(dlg_, IDC_SPECTRUM));
                savePicture(dlg_, "comdlg_color_grown.png");
            }
            screen().pressKey(VK_ESCAPE);
        });
        EXPECT_FALSE(ChooseColor(&cc_));
        // Compared with tabs, which was taken before the click, so even the growing case lists the
        // small form's stops: five of them, against four when growth is prevented and thirteen in
        // the full form.
        std::vector<int> expected{IDC_BASIC_COLORS, IDC_CUSTOM_COLORS};
        if (c.canGrow) expected.push_back(IDC_DEFINE_CUSTOM);
        expected.insert(expected.end(), {IDOK, IDCANCEL});
        if (!c.small)
            expected.insert(expected.end(),
                            {IDC_SPECTRUM, IDC_LUMINOSITY, IDC_HUE, IDC_SAT, IDC_LUM, IDC_RED, IDC_GREEN, IDC_BLUE,
                             IDC_ADD_CUSTOM});
        EXPECT_EQ(tabs, expected);
    }
}

TEST_F(ColorDialogTest, TheOwnerTakesNoInputWhileOpenAndIsActiveAgainAfter)
{
    // The first function runs the dialog, the second closes it by Escape so that the call can
    // return.
    expectOwnerHeldWhileOpen(
        *owner_, [&] { return ChooseColor(&cc_); }, [&](HWND) { screen().pressKey(VK_ESCAPE); });
}

TEST_F(ColorDialogTest, MisuseGetsADefinedAnswer)
{
    EXPECT_FALSE(ChooseColor(nullptr));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
    CHOOSECOLOR wrongSize;
    wrongSize.lStructSize = 3;
    EXPECT_FALSE(ChooseColor(&wrongSize));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);

    // A destroyed owner and no custom colours: the dialog still runs.
    HWND gone =
        CreateWindowEx(0, "ComdlgTestOwner", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    CHOOSECOLOR cc;
    cc.hwndOwner = gone;
    cc.Flags = CC_FULLOPEN;
    step([&] {
        dlg_ = GetActiveWindow();
        clickAt(basicCell(dlg_, RGB(0, 255, 0)));
    });
    // With no array given for the custom colours, this click must still leave the dialog usable
    // for the OK that follows.
    step([&] { clickItem(dlg_, IDC_ADD_CUSTOM); });
    step([&] { clickItem(dlg_, IDOK); });
    ASSERT_TRUE(ChooseColor(&cc));
    EXPECT_EQ(cc.rgbResult, RGB(0, 255, 0));
}

}  // namespace
}  // namespace comdlg_test
