// Dragging the column divider: the hit zone, the cursor, the confined pointer,
// the inverted tracking line, the new split on release, and a lost capture.
#include "tests/app/main_dialog_fixture.h"

namespace {

constexpr int kEnabledRow = 1, kForeColorRow = 3, kTextRow = 9;

}  // namespace

class DividerTest : public MainDialogTest {
protected:
    // A point on the list at the divider plus dx, on the given row.
    POINT atSplit(int dx, int row = 2)
    {
        RECT r = rowOnScreen(row);
        POINT p = listToScreen(list().m_nSplitX + dx, 0);
        return POINT{p.x, (r.top + r.bottom) / 2};
    }
    void press(POINT p)
    {
        display().moveMouse(p.x, p.y);
        display().pressButton();
    }
    // A column of the list's client area on screen, top to bottom.
    std::vector<std::uint32_t> column(int clientX)
    {
        CRect client;
        list().GetClientRect(client);
        std::vector<std::uint32_t> out;
        for (int y = client.top; y < client.bottom; ++y) out.push_back(pixel(listToScreen(clientX, y)));
        return out;
    }
    static std::vector<std::uint32_t> inverted(std::vector<std::uint32_t> px)
    {
        for (auto& p : px) p = ~p & 0xFFFFFF;
        return px;
    }
    RECT confinement()
    {
        RECT r;
        GetWindowRect(listWnd(), &r);
        return RECT{r.left + 10, r.top, r.right - 10, r.bottom};
    }
};

struct HitCase {
    int dx;
    bool drags;
};

class DividerPress : public DividerTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(DividerPress, StartsADragOnlyWithinFivePixels)
{
    const HitCase c = GetParam();
    int split = 0;
    runDialog({[&] {
                   split = list().m_nSplitX;
                   press(atSplit(c.dx));
               },
               [&] {
                   EXPECT_EQ(list().m_bDragging, c.drags ? TRUE : FALSE);
                   EXPECT_EQ(GetCapture(), listWnd());  // the drag's capture, or the list box's own tracking
                   if (c.drags) {
                       EXPECT_EQ(list().GetCurSel(), LB_ERR);  // the press was not passed on
                       ASSERT_NE(display().clipRect(), nullptr);
                       RECT expected = confinement();
                       EXPECT_TRUE(EqualRect(display().clipRect(), &expected));
                       EXPECT_EQ(display().cursor(), display::Cursor::SizeWE);
                   } else {
                       EXPECT_EQ(list().GetCurSel(), 2);
                       EXPECT_EQ(display().clipRect(), nullptr);
                   }
                   display().releaseButton();
               },
               [&] {
                   EXPECT_FALSE(list().m_bDragging);
                   EXPECT_EQ(display().clipRect(), nullptr);
                   EXPECT_EQ(GetCapture(), nullptr);
                   EXPECT_EQ(list().m_nSplitX, c.drags ? split + c.dx : split);
               }});
}

INSTANTIATE_TEST_SUITE_P(Offsets, DividerPress,
                         ::testing::Values(HitCase{-6, false}, HitCase{-5, true}, HitCase{0, true}, HitCase{5, true},
                                           HitCase{6, false}));

TEST_F(DividerTest, TheResizeCursorShowsOverTheHitZoneWithoutAPress)
{
    runDialog({[&] {
                   POINT p = atSplit(3);
                   display().moveMouse(p.x, p.y);
               },
               [&] {
                   EXPECT_EQ(display().cursor(), display::Cursor::SizeWE);
                   POINT p = atSplit(30);
                   display().moveMouse(p.x, p.y);
               },
               [&] { EXPECT_EQ(display().cursor(), display::Cursor::Arrow); }});
}

// The line inverts the column it stands on; the next move puts it back.
TEST_F(DividerTest, TheTrackingLineFollowsThePointerInsideTheConfinement)
{
    std::vector<std::uint32_t> at20, at40;
    int split = 0;
    runDialog({[&] {
                   split = list().m_nSplitX;
                   at20 = column(split + 20);
                   at40 = column(split + 40);
                   press(atSplit(0));
                   POINT p = atSplit(20);
                   display().moveMouse(p.x, p.y);
               },
               [&] {
                   EXPECT_EQ(column(split + 20), inverted(at20));
                   POINT p = atSplit(40);
                   display().moveMouse(p.x, p.y);
               },
               [&] {
                   EXPECT_EQ(column(split + 20), at20);
                   EXPECT_EQ(column(split + 40), inverted(at40));
                   // Far beyond either side, the pointer stays inside the confinement.
                   RECT box = confinement();
                   display().moveMouse(box.left - 200, box.top + 5);
                   POINT held = display().cursorPos();
                   EXPECT_EQ(held.x, box.left);
                   display().moveMouse(box.right + 200, box.top + 5);
                   held = display().cursorPos();
                   EXPECT_EQ(held.x, box.right - 1);
               }});
}

TEST_F(DividerTest, TheReleaseMovesTheDividerExactlyAndEveryRowRepaints)
{
    int split = 0;
    runDialog({[&] {
                   split = list().m_nSplitX;
                   press(atSplit(0));
                   POINT p = atSplit(-37);
                   display().moveMouse(p.x, p.y);
                   display().releaseButton();
               },
               [&] {
                   const int moved = split - 37;
                   EXPECT_EQ(list().m_nSplitX, moved);
                   EXPECT_EQ(display().clipRect(), nullptr);
                   EXPECT_EQ(GetCapture(), nullptr);
                   for (int row = list().GetTopIndex(); row < list().GetTopIndex() + 8; ++row) {
                       CRect rc;
                       list().GetItemRect(row, rc);
                       EXPECT_EQ(pixel(listToScreen(moved - 3, rc.top + 1)), kGrey) << row;
                       EXPECT_EQ(pixel(listToScreen(moved - 2, rc.top + 1)), kWhite) << row;
                       EXPECT_EQ(pixel(listToScreen(moved + 5, rc.top + 1)), kWhite) << row;  // the old name cell
                   }
               }});
}

TEST_F(DividerTest, ADragHidesAnOpenChoiceOrTextEditorButLeavesThePickButton)
{
    runDialog({[&] { clickRowValue(kEnabledRow); },
               [&] {
                   ASSERT_TRUE(list().m_choiceBox.IsWindowVisible());
                   press(atSplit(0, 6));
               },
               [&] {
                   EXPECT_FALSE(list().m_choiceBox.IsWindowVisible());
                   display().releaseButton();
               },
               [&] { clickRowValue(kTextRow); },
               [&] {
                   ASSERT_TRUE(list().m_textBox.IsWindowVisible());
                   press(atSplit(0, 6));
               },
               [&] {
                   EXPECT_FALSE(list().m_textBox.IsWindowVisible());
                   display().releaseButton();
               },
               [&] { clickRowValue(kForeColorRow); },
               [&] {
                   ASSERT_TRUE(list().m_pickButton.IsWindowVisible());
                   CRect before;
                   list().m_pickButton.GetWindowRect(before);
                   press(atSplit(0, 6));
                   POINT p = atSplit(-30, 6);
                   display().moveMouse(p.x, p.y);
                   display().releaseButton();
                   user::PumpMessages();
                   EXPECT_TRUE(list().m_pickButton.IsWindowVisible());
                   CRect after;
                   list().m_pickButton.GetWindowRect(after);
                   EXPECT_EQ(after, before);
               }});
}

// The second press of a double-click goes to the list box: it selects the row.
TEST_F(DividerTest, ADoubleClickInTheHitZoneStartsNoDrag)
{
    int split = 0;
    runDialog({[&] {
                   split = list().m_nSplitX;
                   POINT p = atSplit(2, 4);
                   display().doubleClick(p.x, p.y);
               },
               [&] {
                   EXPECT_FALSE(list().m_bDragging);
                   EXPECT_EQ(display().clipRect(), nullptr);
                   EXPECT_EQ(list().GetCurSel(), 4);
                   EXPECT_EQ(list().m_nSplitX, split + 2);  // moved by the first click's release
               }});
}

// Mended: a drag whose capture is taken away ends cleanly where it stands.
TEST_F(DividerTest, LosingTheCaptureEndsTheDragAndFreesThePointer)
{
    int split = 0;
    std::vector<std::uint32_t> before;
    runDialog({[&] {
                   split = list().m_nSplitX;
                   before = column(split + 25);
                   press(atSplit(0));
                   POINT p = atSplit(25);
                   display().moveMouse(p.x, p.y);
               },
               [&] {
                   ASSERT_TRUE(list().m_bDragging);
                   SetCapture(dlg().GetSafeHwnd());  // another window takes the pointer
                   user::PumpMessages();
                   EXPECT_FALSE(list().m_bDragging);
                   EXPECT_EQ(display().clipRect(), nullptr);
                   EXPECT_EQ(column(split + 25), before);
                   EXPECT_EQ(list().m_nSplitX, split);
                   ReleaseCapture();
                   display().releaseButton();
               },
               [&] { EXPECT_EQ(list().m_nSplitX, split); }});
}

// After a lost release (a second press, outside the hit zone, with no release
// between) the pointer stays confined while the dialog is open. Mended: the
// list frees the confinement it set when it is destroyed.
TEST_F(DividerTest, AConfinementLeftByALostReleaseEndsWithTheList)
{
    // another window of the program, so that the dialog is not its last
    HWND other = CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    runDialog({[&] { press(atSplit(0)); },
               [&] {
                   ASSERT_TRUE(list().m_bDragging);
                   press(atSplit(-30, 4));  // the release of the drag never came
               },
               [&] {
                   EXPECT_FALSE(list().m_bDragging);
                   ASSERT_NE(display().clipRect(), nullptr);
                   RECT expected = confinement();
                   EXPECT_TRUE(EqualRect(display().clipRect(), &expected));
                   display().releaseButton();
               },
               [&] { EXPECT_NE(display().clipRect(), nullptr); }});
    EXPECT_EQ(display().clipRect(), nullptr);
    RECT clip{};
    GetClipCursor(&clip);
    EXPECT_EQ(clip.right - clip.left, display().screenSize().cx);
    EXPECT_EQ(clip.bottom - clip.top, display().screenSize().cy);
    DestroyWindow(other);
}
