// Morrowquill's dialog on a HiDPI screen (scale 2): the same layout in
// logical pixels, drawn twice as large, with sharp text, and driven by input
// in device pixels.
#include <functional>

#include "tests/app/main_dialog_fixture.h"
#include "tests/support/scaled_picture.h"

namespace {

constexpr int kScale = 2;
constexpr int kTextInset = 3;  // where the list's cells start their text
constexpr int kFrame = 3;      // the dialog's own frame, drawn without a window manager

bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The dialog as the screen shows it, with its list's layout: rectangles are
// logical and relative to the dialog's top-left.
struct DialogPicture {
    RECT logicalWindow{};  // GetWindowRect
    RECT deviceWindow{};   // on the screen
    display::Surface pixels;
    std::vector<RECT> rows;       // the visible part of each shown row
    std::vector<RECT> nameTexts;  // where each row's name may put ink
    std::vector<RECT> texts;      // the name and value texts
};

}  // namespace

class ScaledDialogTest : public MainDialogTest {
protected:
    ScaledDialogTest() : MainDialogTest(kScale) {}

    DialogPicture picture()
    {
        DialogPicture p;
        const HWND h = dlg().GetSafeHwnd();
        GetWindowRect(h, &p.logicalWindow);
        p.deviceWindow = display().windowRect(desktopWindowOf(h));
        const display::Surface screen = display().screen();
        const RECT& d = p.deviceWindow;
        p.pixels.resize(d.right - d.left, d.bottom - d.top);
        for (int y = d.top; y < d.bottom; ++y)
            for (int x = d.left; x < d.right; ++x) p.pixels.at(x - d.left, y - d.top) = screen.at(x, y);

        HDC dc = GetDC(listWnd());
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(listWnd(), WM_GETFONT, 0, 0)));
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        ReleaseDC(listWnd(), dc);
        CRect client;
        list().GetClientRect(client);
        const POINT clientTop = listToScreen(0, 0), clientEnd = listToScreen(client.right, client.bottom);
        const int split = listToScreen(list().m_nSplitX, 0).x - p.logicalWindow.left;
        for (int row = list().GetTopIndex(); row < list().GetCount(); ++row) {
            RECT r = rowOnScreen(row);
            if (r.top >= clientEnd.y) break;
            r.bottom = std::min<LONG>(r.bottom, clientEnd.y);
            r.right = std::min<LONG>(r.right, clientEnd.x);
            r.top = std::max<LONG>(r.top, clientTop.y);
            r = RECT{r.left - p.logicalWindow.left, r.top - p.logicalWindow.top, r.right - p.logicalWindow.left,
                     r.bottom - p.logicalWindow.top};
            p.rows.push_back(r);
            // The cells of the texts, and a pixel around them: glyphs rendered at
            // another size may reach a device pixel beyond the logical cell.
            const int textTop = r.top + kTextInset, textBottom = std::min<LONG>(r.bottom, textTop + tm.tmHeight);
            p.nameTexts.push_back(RECT{r.left + kTextInset, textTop, split - 1 - kTextInset, textBottom});
            p.texts.push_back(RECT{r.left + kTextInset - 1, textTop - 1, split - kTextInset, textBottom + 1});
            p.texts.push_back(RECT{split + kTextInset - 1, textTop - 1, r.right, textBottom + 1});
        }
        return p;
    }

    DialogPicture pictureAt(int scale)
    {
        if (scale != this->scale()) restartAt(scale);
        DialogPicture p;
        runDialog({[&] { p = picture(); }});
        return p;
    }
};

// The same dialog, pixel for pixel twice as large wherever no text is: the
// cells, their edges and the dialog's frame land on the same places x2.
TEST_F(ScaledDialogTest, ThePictureIsTodaysTwiceAsLargeWithEverySolidAreaInPlace)
{
    const DialogPicture big = pictureAt(kScale);
    const DialogPicture small = pictureAt(1);
    ASSERT_FALSE(small.rows.empty());

    EXPECT_TRUE(EqualRect(&big.logicalWindow, &small.logicalWindow)) << "the layout's numbers stay as they are";
    EXPECT_EQ(big.pixels.width, kScale * small.pixels.width);
    EXPECT_EQ(big.pixels.height, kScale * small.pixels.height);
    EXPECT_EQ(big.deviceWindow.left, kScale * small.deviceWindow.left);
    EXPECT_EQ(big.deviceWindow.top, kScale * small.deviceWindow.top);
    ASSERT_EQ(big.rows.size(), small.rows.size());

    int checked = 0, wrong = 0;
    const auto compare = [&](int x, int y) {
        const std::uint32_t want = small.pixels.at(x, y);
        ++checked;
        for (int dy = 0; dy < kScale; ++dy)
            for (int dx = 0; dx < kScale; ++dx)
                if (big.pixels.at(kScale * x + dx, kScale * y + dy) != want && wrong++ < 5)
                    ADD_FAILURE() << "logical " << x << "," << y << ": " << std::hex
                                  << big.pixels.at(kScale * x + dx, kScale * y + dy) << " instead of " << want;
    };
    for (const RECT& row : small.rows)
        for (int y = row.top; y < row.bottom; ++y)
            for (int x = row.left; x < row.right; ++x)
                if (std::none_of(small.texts.begin(), small.texts.end(),
                                 [&](const RECT& t) { return Inside(t, x, y); }))
                    compare(x, y);
    for (int y = 0; y < small.pixels.height; ++y)
        for (int x = 0; x < small.pixels.width; ++x)
            if (x < kFrame || y < kFrame || x >= small.pixels.width - kFrame || y >= small.pixels.height - kFrame)
                compare(x, y);
    EXPECT_GT(checked, 5000);
    EXPECT_EQ(wrong, 0);
}

// Each name's ink lies where the small one's does, twice as far, and is
// rendered at that size, not enlarged.
TEST_F(ScaledDialogTest, TheTextIsRenderedAtTwiceItsSize)
{
    const DialogPicture big = pictureAt(kScale);
    const DialogPicture small = pictureAt(1);
    ASSERT_EQ(big.nameTexts.size(), small.nameTexts.size());
    test_support::Sharpness all;
    for (std::size_t i = 0; i < small.nameTexts.size(); ++i) {
        const RECT t = small.nameTexts[i];
        const RECT device{kScale * t.left, kScale * t.top, kScale * t.right, kScale * t.bottom};
        const RECT smallInk = test_support::InkBounds(small.pixels, t, kGrey);
        const RECT bigInk = test_support::InkBounds(big.pixels, device, kGrey);
        ASSERT_GT(smallInk.right, smallInk.left) << "row " << i << " has a name";
        EXPECT_NEAR(bigInk.left, kScale * smallInk.left, 2) << i;
        EXPECT_NEAR(bigInk.top, kScale * smallInk.top, 2) << i;
        EXPECT_NEAR(bigInk.right, kScale * smallInk.right, 3) << i;
        EXPECT_NEAR(bigInk.bottom, kScale * smallInk.bottom, 2) << i;
        const test_support::Sharpness m = test_support::MeasureSharpness(big.pixels, device, kGrey, kScale);
        all.inkedBlocks += m.inkedBlocks;
        all.mixedBlocks += m.mixedBlocks;
        all.inkRows += m.inkRows;
        all.smoothRows += m.smoothRows;
    }
    EXPECT_GT(all.mixedBlocks * 3, all.inkedBlocks) << "doubled pixels would make uniform 2 x 2 blocks";
    EXPECT_GT(all.smoothRows * 4, all.inkRows * 3) << "a glyph row's edges should have more than two grey levels";
}

struct DeviceRowCase {
    int row;
    int deviceOffset;  // from the row's first device pixel row
    int expected;      // the row the click lands on
};

class ScaledDialogClick : public ScaledDialogTest, public ::testing::WithParamInterface<DeviceRowCase> {};

TEST_P(ScaledDialogClick, LandsOnTheLogicalRowUnderTheDevicePixel)
{
    const DeviceRowCase c = GetParam();
    runDialog({[&] {
                   const RECT r = rowOnScreen(c.row);
                   // An odd device column: the second device pixel of a logical one.
                   display().click(kScale * (r.left + 30) + 1, kScale * r.top + c.deviceOffset);
               },
               [&] {
                   EXPECT_EQ(list().m_nCurRow, c.expected);
                   EXPECT_EQ(list().GetCurSel(), c.expected);
               }});
}

INSTANTIATE_TEST_SUITE_P(Rows, ScaledDialogClick,
                         ::testing::Values(DeviceRowCase{2, 0, 2}, DeviceRowCase{2, 1, 2},
                                           DeviceRowCase{2, kScale* CInspectorList::kRowHeight - 1, 2},
                                           DeviceRowCase{2, kScale* CInspectorList::kRowHeight, 3},
                                           DeviceRowCase{5, -1, 4}, DeviceRowCase{0, 9, 0}));

// Press, move and release in device pixels: the confinement is in device
// pixels, the tracking line is two of them wide, the split moves by logical ones.
TEST_F(ScaledDialogTest, TheDividerDragsInDevicePixels)
{
    int split = 0;
    POINT at{};
    const int moveBy = -75;  // from the split's second device column to the first of 37 logical pixels left
    std::vector<std::vector<std::uint32_t>> before;  // the device columns around where the line will be
    const auto column = [&](int deviceX) {
        CRect client;
        list().GetClientRect(client);
        std::vector<std::uint32_t> out;
        for (int y = kScale * listToScreen(0, 0).y; y < kScale * listToScreen(0, client.bottom).y; ++y)
            out.push_back(display().screenPixel(deviceX, y));
        return out;
    };
    const auto inverted = [](std::vector<std::uint32_t> px) {
        for (auto& p : px) p = ~p & 0xFFFFFF;
        return px;
    };
    runDialog({[&] {
                   split = list().m_nSplitX;
                   const RECT r = rowOnScreen(2);
                   at = POINT{kScale * listToScreen(split, 0).x + 1, kScale * (r.top + 5)};
                   for (int dx = -1; dx <= 2; ++dx) before.push_back(column(at.x + moveBy + dx));
                   display().moveMouse(at.x, at.y);
                   display().pressButton();
                   display().moveMouse(at.x + moveBy, at.y);
               },
               [&] {
                   ASSERT_TRUE(list().m_bDragging);
                   RECT logical;
                   GetWindowRect(listWnd(), &logical);
                   const RECT device{kScale * (logical.left + 10), kScale * logical.top, kScale * (logical.right - 10),
                                     kScale * logical.bottom};
                   ASSERT_NE(display().clipRect(), nullptr);
                   EXPECT_TRUE(EqualRect(display().clipRect(), &device));
                   EXPECT_EQ(display().cursor(), display::Cursor::SizeWE);
                   // The line inverts both device columns of its logical one, and no others.
                   EXPECT_EQ(column(at.x + moveBy - 1), before[0]);
                   EXPECT_EQ(column(at.x + moveBy), inverted(before[1]));
                   EXPECT_EQ(column(at.x + moveBy + 1), inverted(before[2]));
                   EXPECT_EQ(column(at.x + moveBy + 2), before[3]);
                   display().releaseButton();
               },
               [&] {
                   EXPECT_FALSE(list().m_bDragging);
                   EXPECT_EQ(list().m_nSplitX, split - 37);
                   EXPECT_EQ(display().clipRect(), nullptr);
               }});
}
