// The colour dialog's own controls on a plain window of the test.
#include "platform/comdlg/color_cells.h"
#include "platform/comdlg/color_space.h"
#include "platform/comdlg/hue_sat_spectrum.h"
#include "platform/comdlg/luminosity_bar.h"
#include "platform/user/platform.h"
#include "tests/comdlg/dialog_driver.h"

namespace comdlg_test {
namespace {

using namespace comdlg;

// Screen pixels are 0x00RRGGBB; COLORREF is 0x00BBGGRR.
std::uint32_t ScreenColor(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// Puts single controls on an owner window, without the colour dialog around them. Tests drive them
// by messages and simulated input and judge them by their answers and by the screen's pixels.
class ColorControlsTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        RegisterColorCellsClass();
        RegisterHueSatSpectrumClass();
        RegisterLuminosityBarClass();
        owner_ = std::make_unique<OwnerWindow>();
        pump();
    }
    void TearDown() override
    {
        owner_.reset();
        DialogTest::TearDown();
    }
    // For a child window the menu argument carries the control's id, widened to pointer size
    // before the cast. The size given is that of the whole window, so callers lay out cells,
    // spectrum or strip from GetClientRect.
    HWND make(const char* cls, int id, int w, int h)
    {
        return CreateWindowEx(0, cls, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 20, 20, w, h, owner_->hwnd(),
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    }
    std::uint32_t pixelAt(HWND hwnd, POINT client)
    {
        ClientToScreen(hwnd, &client);
        return screen().screenPixel(client.x, client.y);
    }
    std::unique_ptr<OwnerWindow> owner_;
};

TEST_F(ColorControlsTest, CellsShowTheirColoursAndSelectByMouseAndArrowKeys)
{
    HWND cells = make(kColorCellsClass, 77, 240, 150);
    ASSERT_NE(cells, nullptr);
    const auto& basic = BasicColors();
    SendMessage(cells, CCM_SETCOLORS, basic.size(), reinterpret_cast<LPARAM>(basic.data()));
    pump();
    RECT client{};
    GetClientRect(cells, &client);
    // The grid has eight cells to a row: these are both ends of the first row, the start of the
    // second, one in the middle (21 is row 2, column 5, from zero) and both ends of the last.
    for (const int i : {0, 7, 8, 21, 40, 47}) {
        const RECT rc = ColorCellRect(client, 48, i);
        EXPECT_EQ(pixelAt(cells, POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}), ScreenColor(basic[i]))
            << "cell " << i;
    }
    // Cells do not overlap and stay inside the control.
    const RECT first = ColorCellRect(client, 48, 0), second = ColorCellRect(client, 48, 1);
    EXPECT_LT(first.right, second.left);
    EXPECT_LE(ColorCellRect(client, 48, 47).bottom, client.bottom);

    const RECT target = ColorCellRect(client, 48, 9);
    clickAt(ScreenCenterOf(cells, target));
    pump();
    EXPECT_EQ(SendMessage(cells, CCM_GETSEL, 0, 0), 9);
    EXPECT_EQ(GetFocus(), cells);
    // From cell 9, right gives 10, down adds a row's eight for 18, left gives 17, and up takes
    // eight off for 9, then 1. Another up leaves 1 and, at cell 0, another left leaves 0: the
    // selection stops at the edges and does not wrap.
    struct Step {
        int vk;
        LRESULT selected;
    } steps[] = {{VK_RIGHT, 10}, {VK_DOWN, 18}, {VK_LEFT, 17}, {VK_UP, 9},
                 {VK_UP, 1},     {VK_UP, 1},    {VK_LEFT, 0},  {VK_LEFT, 0}};
    for (const auto& s : steps) {
        screen().pressKey(s.vk);
        pump();
        EXPECT_EQ(SendMessage(cells, CCM_GETSEL, 0, 0), s.selected) << "key " << s.vk;
    }
    // Out-of-range requests get a defined answer.
    EXPECT_EQ(static_cast<COLORREF>(SendMessage(cells, CCM_GETCOLOR, 48, 0)), CLR_INVALID);
    EXPECT_EQ(SendMessage(cells, CCM_SETSEL, 99, 0), -1);
}

TEST_F(ColorControlsTest, SpectrumShowsHueAcrossAndSaturationUpAndPicksWhereClicked)
{
    HWND spectrum = make(kHueSatSpectrumClass, 78, 200, 180);
    SendMessage(spectrum, SPM_SETHUESAT, 0, 0);  // the cross in the bottom left corner, out of the way
    pump();
    RECT client{};
    GetClientRect(spectrum, &client);
    const RECT area = SpectrumArea(client);
    // The control is 200 by 180 pixels while hue and saturation run to about 240, so neighbouring
    // values share a pixel. The expected colour is therefore computed from the values read back at
    // that pixel, which may be up to 2 off the requested ones. At luminosity 120, hue 0 with
    // saturation 240 is pure red.
    for (const auto& [hue, sat] : {std::pair{0, 240}, {80, 240}, {160, 240}, {120, 120}, {200, 200}}) {
        const POINT at = PointOfHueSat(area, hue, sat);
        int h = 0, s = 0;
        HueSatAt(area, at, &h, &s);
        EXPECT_EQ(pixelAt(spectrum, at), ScreenColor(HlsToRgb({h, 120, s}))) << hue << "," << sat;
        EXPECT_LE(std::abs(h - hue), 2);
        EXPECT_LE(std::abs(s - sat), 2);
    }
    const POINT pick = PointOfHueSat(area, 40, 180);
    // A rectangle one pixel in size makes its centre the picked pixel itself.
    clickAt(ScreenCenterOf(spectrum, RECT{pick.x, pick.y, pick.x + 1, pick.y + 1}));
    pump();
    const LRESULT hs = SendMessage(spectrum, SPM_GETHUESAT, 0, 0);
    EXPECT_LE(std::abs(LOWORD(hs) - 40), 2);
    EXPECT_LE(std::abs(HIWORD(hs) - 180), 2);
}

TEST_F(ColorControlsTest, LuminosityBarRunsFromWhiteToBlackAndPicksWhereClicked)
{
    HWND bar = make(kLuminosityBarClass, 79, 30, 180);
    // Hue 0 goes in the low word, saturation 240 in the high one and luminosity 120 in the last
    // argument: pure red, so the strip passes from white through red to black.
    SendMessage(bar, LUM_SETCOLOR, MAKEWPARAM(0, 240), 120);
    pump();
    RECT client{};
    GetClientRect(bar, &client);
    const RECT strip = LuminosityStrip(client);
    const int x = (strip.left + strip.right) / 2;
    EXPECT_EQ(pixelAt(bar, POINT{x, strip.top}), 0xFFFFFFu);
    EXPECT_EQ(pixelAt(bar, POINT{x, strip.bottom - 1}), 0x000000u);
    EXPECT_EQ(pixelAt(bar, POINT{x, RowOfLuminosity(strip, 120)}),
              ScreenColor(HlsToRgb({0, LuminosityAt(strip, RowOfLuminosity(strip, 120)), 240})));
    // The arrow points at the current luminosity, right of the strip.
    EXPECT_EQ(pixelAt(bar, POINT{strip.right + 6, RowOfLuminosity(strip, 120)}), 0x000000u);
    clickAt(ScreenCenterOf(bar, RECT{x, RowOfLuminosity(strip, 60), x + 1, RowOfLuminosity(strip, 60) + 1}));
    pump();
    EXPECT_LE(std::abs(SendMessage(bar, LUM_GETLUM, 0, 0) - 60), 2);
}

}  // namespace
}  // namespace comdlg_test

namespace comdlg_test {
namespace {

// A control that its parent destroys in answer to its own notification goes
// quietly: no freed state is touched, and the mouse is free again.
TEST_F(ColorControlsTest, AControlDestroyedByItsOwnNotificationLeavesNoTrace)
{
    for (const char* cls : {kColorCellsClass, kHueSatSpectrumClass, kLuminosityBarClass}) {
        SCOPED_TRACE(cls);
        HWND ctl = make(cls, 78, 200, 120);
        ASSERT_NE(ctl, nullptr);
        const auto& basic = BasicColors();
        SendMessage(ctl, CCM_SETCOLORS, basic.size(), reinterpret_cast<LPARAM>(basic.data()));
        pump();
        bool notified = false;
        // The hook destroys the control on a WM_COMMAND that names it as sender, while the control
        // may still be inside its own mouse handling. IsWindow keeps a later notification from
        // destroying it again.
        user::SetMessageHook([&](HWND hwnd, UINT msg, WPARAM, LPARAM lp) {
            if (hwnd == owner_->hwnd() && msg == WM_COMMAND && reinterpret_cast<HWND>(lp) == ctl && IsWindow(ctl)) {
                notified = true;
                DestroyWindow(ctl);
            }
        });
        // The centre is read while the control exists. The gesture goes on to its end even if the
        // press already destroyed the control.
        const POINT c = CenterOf(ctl);
        screen().moveMouse(c.x + 7, c.y + 5);
        screen().pressButton();
        screen().moveMouse(c.x + 20, c.y + 15);
        screen().releaseButton();
        pump();
        // The hook refers to locals of this round and must be gone before they are.
        user::SetMessageHook(nullptr);
        EXPECT_TRUE(notified);
        EXPECT_FALSE(IsWindow(ctl));
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

}  // namespace
}  // namespace comdlg_test
