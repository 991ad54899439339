// Invalidation, erasing, WM_PAINT, contexts clipped to what a window shows,
// and presenting only what changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/headless_test.h"
#include "tests/support/message_spy.h"
#include "tests/support/rect_compare.h"
#include "tests/user/test_windows.h"

namespace {

// Screen pixels read back as 0xRRGGBB, while a COLORREF keeps red in its lowest byte. RGB(255, 0,
// 0) is thus 0x0000FF when drawn with and 0xFF0000 when read here.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;

// Paints its whole client area red in WM_PAINT and counts the paints.
struct RedPainter {
    // Counts from construction on, including paints caused by creating or showing the window.
    // Tests that need an exact number either set the handler after a pump or reset this to 0.
    int paints = 0;
    // Optional and not owned. When set, it must live as long as the handler can be called.
    std::vector<std::string>* journal = nullptr;
    // The returned function captures this, so the painter has to stay where it is while its window
    // can still receive messages.
    testwin::Handler handler()
    {
        return [this](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // The erase is only noted here. The nullopt returned on the next line leaves the
            // erasing itself to DefWindowProc.
            if (m == WM_ERASEBKGND && journal) journal->push_back("erase");
            if (m != WM_PAINT) return std::nullopt;
            ++paints;
            PAINTSTRUCT ps;
            // BeginPaint sends WM_ERASEBKGND when an erase is due, which enters this handler again
            // before the call returns. Noting "paint" only afterwards is what gives the order
            // "erase", "paint".
            HDC hdc = BeginPaint(h, &ps);
            if (journal) journal->push_back("paint");
            RECT all;
            GetClientRect(h, &all);
            testwin::Fill(hdc, all, RGB(255, 0, 0));
            EndPaint(h, &ps);
            return 0;
        };
    }
};

class Painting : public testwin::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Without a caption or border the client area is the whole window, so client (0, 0) is
        // screen (100, 100). The pump gets the first paint out of the way, and each test starts
        // with nothing pending.
        top = testwin::TopLevel(RECT{100, 100, 400, 300}, WS_POPUP | WS_VISIBLE);
        pump();
    }
    std::uint32_t pixel(HWND h, int x, int y) const
    {
        // Probes are given in client coordinates and read from the screen, so they see whatever is
        // on top at that point, not just what this window drew.
        POINT p = testwin::ScreenPoint(h, x, y);
        return const_cast<Painting*>(this)->display().screenPixel(p.x, p.y);
    }
    HWND top = nullptr;
};

TEST_F(Painting, EraseWithTheClassBrushComesBeforeThePaint)
{
    std::vector<std::string> journal;
    RedPainter painter{0, &journal};
    HWND child = testwin::Child(top, RECT{10, 10, 60, 60});
    testwin::SetHandler(child, painter.handler());
    pump();
    // Drops what the child's first appearance recorded, leaving only the effect of the
    // invalidation that follows.
    journal.clear();
    InvalidateRect(child, nullptr, TRUE);
    pump();
    EXPECT_EQ(journal, (std::vector<std::string>{"erase", "paint"}));
    journal.clear();
    InvalidateRect(child, nullptr, FALSE);
    pump();
    EXPECT_EQ(journal, (std::vector<std::string>{"paint"}));
}

TEST_F(Painting, DefaultEraseFillsTheClientWithTheClassBackground)
{
    HWND child = testwin::Child(top, RECT{10, 10, 60, 60});
    pump();
    HDC hdc = GetDC(child);
    // Drawing outside WM_PAINT leaves red that nothing has marked for repainting. It survives the
    // first pump and goes only when the invalidation below asks for an erase.
    testwin::Fill(hdc, RECT{0, 0, 50, 50}, RGB(255, 0, 0));
    ReleaseDC(child, hdc);
    pump();
    EXPECT_EQ(pixel(child, 25, 25), kRed);
    InvalidateRect(child, nullptr, TRUE);
    pump();
    EXPECT_EQ(pixel(child, 25, 25), kWhite);
}

TEST_F(Painting, ChildrenAndSiblingsAboveAreClippedOut)
{
    RedPainter parentPainter;
    testwin::SetHandler(top, parentPainter.handler());
    HWND lower = testwin::Child(top, RECT{20, 20, 120, 120}, 1);
    HWND upper = testwin::Child(top, RECT{60, 60, 160, 160}, 2);
    // Needed because the child created first starts on top. Without this the lower child would
    // cover the upper one at (80, 80).
    BringWindowToTop(upper);
    RedPainter lowerPainter;
    testwin::SetHandler(lower, lowerPainter.handler());
    InvalidateRect(top, nullptr, TRUE);
    pump();
    struct Probe {
        const char* where;
        int x, y;
        std::uint32_t expected;
    } probes[] = {
        {"parent outside children", 5, 5, kRed},
        {"lower child alone", 30, 30, kRed},
        {"where the upper child covers the lower", 80, 80, kWhite},
        {"upper child alone", 150, 150, kWhite},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.where);
        EXPECT_EQ(pixel(top, p.x, p.y), p.expected);
    }
    // The red at (30, 30) could also have come from the parent, which fills its whole client area.
    // The count proves that the lower child painted too.
    EXPECT_GE(lowerPainter.paints, 1);
}

TEST_F(Painting, ContextOriginIsTheClientAreaAndDrawingStaysInTheAncestors)
{
    HWND child = testwin::Child(top, RECT{250, 150, 350, 250});  // half outside its parent
    pump();
    HDC hdc = GetDC(child);
    // The parent's client area is 300 x 200 and the child starts at (250, 150) in it, so only 50 x
    // 50 of this fill can show. Point (49, 49) is the last one inside; x = 51 lies at screen x =
    // 401, past the parent's edge at 400.
    testwin::Fill(hdc, RECT{0, 0, 100, 100}, RGB(255, 0, 0));
    EXPECT_EQ(ReleaseDC(child, hdc), 1);
    EXPECT_EQ(ReleaseDC(child, hdc), 0);  // a second release is refused
    pump();
    EXPECT_EQ(pixel(child, 0, 0), kRed);
    EXPECT_EQ(pixel(child, 49, 49), kRed);
    EXPECT_EQ(pixel(child, 51, 10), 0x008080u);  // beyond the parent: the desktop shows
}

TEST_F(Painting, OnlyTheChangedRectanglesArePresented)
{
    const int before = display().presentCount();
    RECT small{10, 20, 30, 40};
    InvalidateRect(top, &small, TRUE);
    pump();
    EXPECT_EQ(display().presentCount(), before + 1);
    // The presented rectangles can be compared with the client rectangle directly because this
    // window has no frame to offset them.
    const auto& shown = display().lastPresented(desktopWindowOf(top));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(EqualRect(&shown[0], &small));
    pump();
    EXPECT_EQ(display().presentCount(), before + 1);  // nothing new: nothing presented
}

TEST_F(Painting, UpdateWindowPaintsAtOnceAndValidateRectPreventsPaint)
{
    RedPainter painter;
    testwin::SetHandler(top, painter.handler());
    InvalidateRect(top, nullptr, TRUE);
    // UpdateWindow delivers WM_PAINT without going through the message loop, so the count is
    // already 1 with no pump in between.
    UpdateWindow(top);
    EXPECT_EQ(painter.paints, 1);
    InvalidateRect(top, nullptr, TRUE);
    // Takes the whole area out of the update region before the pump, so no paint is left to
    // deliver and the count stays at 1.
    ValidateRect(top, nullptr);
    pump();
    EXPECT_EQ(painter.paints, 1);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(top, &update, FALSE));
}

TEST_F(Painting, InvalidatingAParentRepaintsTheChildrenItCoversUnlessClipChildren)
{
    RedPainter inside, outside;
    HWND a = testwin::Child(top, RECT{10, 10, 50, 50}, 1);
    HWND b = testwin::Child(top, RECT{200, 100, 250, 150}, 2);
    testwin::SetHandler(a, inside.handler());
    testwin::SetHandler(b, outside.handler());
    pump();
    // Both children painted when they first appeared, so the counts start again from here.
    inside.paints = outside.paints = 0;
    // Covers the first child completely and ends well short of the second, which starts at (200,
    // 100).
    RECT part{0, 0, 100, 100};
    InvalidateRect(top, &part, TRUE);
    pump();
    EXPECT_EQ(inside.paints, 1);
    EXPECT_EQ(outside.paints, 0);
    // The new bit is added to the style read back, so the window keeps its other styles. From now
    // on the parent's invalidation stops at its children, and the first child's count stays at 1.
    SetWindowLong(top, GWL_STYLE, GetWindowLong(top, GWL_STYLE) | WS_CLIPCHILDREN);
    InvalidateRect(top, &part, TRUE);
    pump();
    EXPECT_EQ(inside.paints, 1);
}

TEST_F(Painting, PaintWithoutBeginPaintDoesNotRepeatForever)
{
    int paints = 0;
    // Answering WM_PAINT without BeginPaint leaves the area unvalidated by the handler. If the
    // window stayed due for painting, the pump below would go on delivering the message; one
    // delivery has to be enough.
    testwin::SetHandler(top, [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_PAINT) {
            ++paints;
            return 0;
        }
        return std::nullopt;
    });
    InvalidateRect(top, nullptr, TRUE);
    pump();
    EXPECT_EQ(paints, 1);
}

TEST_F(Painting, HiddenWindowsAreNotPaintedAndShowingRepaints)
{
    RedPainter painter;
    HWND child = testwin::Child(top, RECT{10, 10, 50, 50}, 1, WS_CHILD);
    testwin::SetHandler(child, painter.handler());
    // The child lacks WS_VISIBLE, so this request must not lead to a paint while it is hidden.
    // Showing it then brings exactly one.
    InvalidateRect(child, nullptr, TRUE);
    pump();
    EXPECT_EQ(painter.paints, 0);
    ShowWindow(child, SW_SHOW);
    pump();
    EXPECT_EQ(painter.paints, 1);
    EXPECT_EQ(pixel(child, 5, 5), kRed);
    ShowWindow(child, SW_HIDE);
    pump();
    EXPECT_EQ(pixel(top, 15, 15), kWhite);  // the parent repainted where it was
}

TEST_F(Painting, MovingAChildRepaintsBothPlaces)
{
    RedPainter painter;
    HWND child = testwin::Child(top, RECT{10, 10, 50, 50});
    testwin::SetHandler(child, painter.handler());
    pump();
    EXPECT_EQ(pixel(top, 20, 20), kRed);
    // The child keeps its size, so (20, 20) before and (110, 110) after are the same point of it,
    // ten in from its corner. The old place must turn white again.
    MoveWindow(child, 100, 100, 40, 40, TRUE);
    pump();
    EXPECT_EQ(pixel(top, 20, 20), kWhite);
    EXPECT_EQ(pixel(top, 110, 110), kRed);
    RECT r;
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.right - r.left, 40);
}

// Scrolling moves the pixels already shown and repaints only what they
// uncover; nothing is painted again where the moved pixels landed.
TEST_F(Painting, ScrollWindowMovesThePixelsAndRepaintsWhatTheyUncover)
{
    int paints = 0;
    RECT painted{};
    testwin::SetHandler(top, [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        ++paints;
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        painted = ps.rcPaint;
        EndPaint(h, &ps);
        return 0;
    });
    HDC hdc = GetDC(top);
    testwin::Fill(hdc, RECT{0, 50, 300, 60}, RGB(255, 0, 0));
    ReleaseDC(top, hdc);
    pump();
    paints = 0;
    ASSERT_TRUE(ScrollWindow(top, 0, -20, nullptr, nullptr));
    RECT update;
    EXPECT_TRUE(GetUpdateRect(top, &update, FALSE));
    EXPECT_EQ(update.top, 180);  // the 20 rows at the bottom came uncovered
    EXPECT_EQ(update.bottom, 200);
    pump();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(painted.top, 180);
    EXPECT_EQ(pixel(top, 10, 30), kRed);
    EXPECT_EQ(pixel(top, 10, 39), kRed);
    EXPECT_EQ(pixel(top, 10, 40), kWhite);  // the band's old place took what lay below it
    EXPECT_EQ(pixel(top, 10, 55), kWhite);

    // Within a rectangle with a clip: only the clip changes, children stay.
    HWND child = testwin::Child(top, RECT{200, 100, 240, 140});
    hdc = GetDC(top);
    testwin::Fill(hdc, RECT{90, 30, 100, 40}, RGB(0, 0, 255));  // a mark
    ReleaseDC(top, hdc);
    pump();
    RECT area{0, 0, 100, 100};
    ASSERT_TRUE(ScrollWindow(top, 30, 0, &area, &area));
    pump();
    EXPECT_EQ(pixel(top, 40, 30), kRed);
    EXPECT_EQ(pixel(top, 5, 30), kWhite);  // uncovered, and painted (white) again
    EXPECT_EQ(pixel(top, 125, 35), kRed);  // the mark moved beyond the clip is not drawn there
    RECT r;
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left, 300);
}

TEST_F(Painting, ScreenContextHasNoWindowAnd96Dpi)
{
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    // A context obtained for no window is released with no window as well.
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

}  // namespace

namespace {

TEST_F(Painting, ActivatingATopLevelWindowDoesNotRepaintIt)
{
    // Created last, this window takes the activation away from the fixture's window. The two do
    // not overlap, so changing their order uncovers nothing that would need painting.
    HWND other = testwin::TopLevel(RECT{500, 100, 700, 300});
    pump();
    RedPainter painter;
    testwin::SetHandler(top, painter.handler());
    SetActiveWindow(top);
    pump();
    EXPECT_EQ(painter.paints, 0);
    // Shows that the activation really took place. Without it, a count of zero could also mean
    // that nothing happened.
    EXPECT_EQ(display().windowsInZOrder().front(), desktopWindowOf(top));
    SetActiveWindow(other);
    pump();
    EXPECT_EQ(painter.paints, 0);
}

}  // namespace

namespace {

constexpr std::uint32_t kBlue = 0x0000FF;

// Records the paints, erases and moves of a window, painting it a colour.
struct Recorder {
    COLORREF color = RGB(255, 0, 0);
    int paints = 0;
    int erases = 0;
    int moves = 0;
    RECT painted{};
    BOOL fErase = FALSE;
    testwin::Handler handler()
    {
        return [this](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m == WM_ERASEBKGND) ++erases;
            if (m == WM_MOVE) ++moves;
            if (m != WM_PAINT) return std::nullopt;
            ++paints;
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(h, &ps);
            painted = ps.rcPaint;
            fErase = ps.fErase;
            RECT all;
            GetClientRect(h, &all);
            testwin::Fill(hdc, all, color);
            EndPaint(h, &ps);
            return 0;
        };
    }
    void reset() { paints = erases = moves = 0; }
};

RECT UpdateBox(HWND h, int* kind = nullptr)
{
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    const int k = GetUpdateRgn(h, rgn, FALSE);
    RECT box{};
    GetRgnBox(rgn, &box);
    DeleteObject(rgn);
    if (kind) *kind = k;
    return box;
}

// A parent (blue) with a child (red) at (50, 50)-(100, 100), both painted.
class ChildPainting : public Painting, public ::testing::WithParamInterface<DWORD> {
protected:
    void SetUp() override
    {
        Painting::SetUp();
        SetWindowLong(top, GWL_STYLE, GetWindowLong(top, GWL_STYLE) | GetParam());
        parent.color = RGB(0, 0, 255);
        testwin::SetHandler(top, parent.handler());
        child = testwin::Child(top, RECT{50, 50, 100, 100});
        testwin::SetHandler(child, kid.handler());
        InvalidateRect(top, nullptr, TRUE);
        pump();
        parent.reset();
        kid.reset();
    }
    bool clipsChildren() const { return GetParam() & WS_CLIPCHILDREN; }
    Recorder parent, kid;
    HWND child = nullptr;
};

TEST_P(ChildPainting, TheParentsContextLeavesOutItsChildrenOnlyWithClipChildren)
{
    ASSERT_EQ(pixel(top, 60, 60), kRed);
    HDC hdc = GetDC(top);
    testwin::Fill(hdc, RECT{0, 0, 300, 200}, RGB(0, 255, 0));
    RECT box;
    GetClipBox(hdc, &box);
    ReleaseDC(top, hdc);
    pump();
    EXPECT_EQ(pixel(top, 10, 10), 0x00FF00u);
    EXPECT_EQ(pixel(top, 60, 60), clipsChildren() ? kRed : 0x00FF00u);
    EXPECT_EQ(box, (RECT{0, 0, 300, 200}));  // the clip box is the client area either way
}

TEST_P(ChildPainting, ScrollingTheClientAreaCarriesTheChildWithoutRepaintingIt)
{
    ASSERT_TRUE(ScrollWindow(top, 0, -20, nullptr, nullptr));
    int kind = 0;
    EXPECT_EQ(UpdateBox(top, &kind), (RECT{0, 180, 300, 200}));  // only the strip that came uncovered
    EXPECT_EQ(kind, SIMPLEREGION);
    RECT childUpdate;
    EXPECT_FALSE(GetUpdateRect(child, &childUpdate, FALSE));
    RECT r;
    GetWindowRect(child, &r);
    EXPECT_EQ(r, (RECT{150, 130, 200, 180}));
    EXPECT_EQ(kid.moves, 1);
    pump();
    EXPECT_EQ(kid.paints, 0);
    EXPECT_EQ(parent.paints, 1);
    EXPECT_EQ(parent.painted, (RECT{0, 180, 300, 200}));
    EXPECT_EQ(pixel(top, 60, 35), kRed);    // the child's pixels came along
    EXPECT_EQ(pixel(top, 60, 85), kBlue);   // and what lay below it took their place
    EXPECT_EQ(pixel(top, 60, 195), kBlue);  // the strip, painted
}

INSTANTIATE_TEST_SUITE_P(ParentStyles, ChildPainting, ::testing::Values(DWORD{0}, DWORD{WS_CLIPCHILDREN}),
                         [](const auto& row) {
                             return row.param ? std::string("ClipChildren") : std::string("Plain");
                         });

// ScrollWindowEx by (0, -20) over a parent (300 x 200) with the child at
// (50, 50)-(100, 100), with each set of flags and rectangles.
struct ScrollCall {
    UINT flags;
    std::optional<RECT> scroll = std::nullopt;  // null: the whole client area
    std::optional<RECT> clip = std::nullopt;    // null: the scrolled rectangle
};
struct ScrollResult {
    int kind;
    RECT update;       // the update region's bounds, in the parent
    bool invalidated;  // the parent's update region is it
    bool erased;       // the parent is erased before it paints
    RECT childAt;      // the child's place afterwards, in the parent
    RECT childUpdate;  // what the child must paint
};
struct ScrollCase {
    const char* name;
    ScrollCall call;
    ScrollResult result;
};

constexpr RECT kStrip{0, 180, 300, 200};  // what scrolling the whole area uncovers
constexpr RECT kChild{50, 50, 100, 100};
constexpr RECT kChildMoved{50, 30, 100, 80};

// A child that does not move keeps its pixels: what would have come from
// under it is uncovered too, (50, 30)-(100, 50) above it.
const ScrollCase kScrolls[] = {
    {"NothingInvalidated", {0}, {COMPLEXREGION, {0, 30, 300, 200}, false, false, kChild, {}}},
    {"Invalidate", {SW_INVALIDATE}, {COMPLEXREGION, {0, 30, 300, 200}, true, false, kChild, {}}},
    {"InvalidateAndErase", {SW_INVALIDATE | SW_ERASE}, {COMPLEXREGION, {0, 30, 300, 200}, true, true, kChild, {}}},
    {"ChildrenOfTheWholeArea",
     {SW_INVALIDATE | SW_SCROLLCHILDREN},
     {SIMPLEREGION, kStrip, true, false, kChildMoved, {}}},
    {"ChildrenThatMeetTheRectangle",
     {SW_INVALIDATE | SW_SCROLLCHILDREN, RECT{0, 0, 120, 200}},
     {SIMPLEREGION, {0, 180, 120, 200}, true, false, kChildMoved, {}}},
    {"ChildrenOutsideTheRectangleStay",
     {SW_INVALIDATE | SW_SCROLLCHILDREN, RECT{150, 0, 300, 200}},
     {SIMPLEREGION, {150, 180, 300, 200}, true, false, kChild, {}}},
    // The child moves whole, but only the rows of it within the rectangle
    // (to 70) brought their pixels: from 50 on it paints itself, and the rows
    // it left are repainted, although the clip would have let them be written.
    {"ChildStraddlingTheRectangleUnderAWiderClip",
     {SW_INVALIDATE | SW_SCROLLCHILDREN, RECT{0, 0, 300, 70}, RECT{0, 0, 300, 200}},
     {COMPLEXREGION, {0, 50, 300, 100}, true, false, kChildMoved, {0, 20, 50, 50}}},
    // The child moves up, but only rows from 70 on are written: above them it
    // paints itself (and the parent under it), and the rows it left are repainted.
    {"ChildMovedBeyondTheClip",
     {SW_INVALIDATE | SW_SCROLLCHILDREN, std::nullopt, RECT{0, 70, 300, 200}},
     {COMPLEXREGION, {0, 30, 300, 200}, true, false, kChildMoved, {0, 0, 50, 40}}},
};

class ScrollEx : public Painting, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollEx, GivesAndLeavesTheUpdateRegionItsFlagsSay)
{
    const ScrollCall& call = GetParam().call;
    const ScrollResult& want = GetParam().result;
    Recorder parent, kid;
    parent.color = RGB(0, 0, 255);
    testwin::SetHandler(top, parent.handler());
    HWND child = testwin::Child(top, kChild);
    testwin::SetHandler(child, kid.handler());
    InvalidateRect(top, nullptr, TRUE);
    pump();
    parent.reset();
    kid.reset();
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    RECT update{-1, -1, -1, -1};
    EXPECT_EQ(ScrollWindowEx(top, 0, -20, call.scroll ? &*call.scroll : nullptr, call.clip ? &*call.clip : nullptr, rgn,
                             &update, call.flags),
              want.kind);
    EXPECT_EQ(update, want.update);
    RECT box;
    EXPECT_EQ(GetRgnBox(rgn, &box), want.kind);
    EXPECT_EQ(box, want.update);
    EXPECT_EQ(UpdateBox(top), want.invalidated ? want.update : RECT{});
    RECT childRect;
    GetWindowRect(child, &childRect);
    RECT expectedAt = want.childAt;
    OffsetRect(&expectedAt, 100, 100);  // the parent's client area starts at (100, 100) of the screen
    EXPECT_EQ(childRect, expectedAt);
    EXPECT_EQ(UpdateBox(child), want.childUpdate);
    pump();
    EXPECT_EQ(parent.erases, want.erased ? 1 : 0);
    EXPECT_EQ(kid.paints, IsRectEmpty(&want.childUpdate) ? 0 : 1);
    DeleteObject(rgn);
}

INSTANTIATE_TEST_SUITE_P(Flags, ScrollEx, ::testing::ValuesIn(kScrolls),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Painting, ScrollWindowExRefusesWhatIsNoWindowOrNoRegion)
{
    HRGN gone = CreateRectRgn(0, 0, 1, 1);
    DeleteObject(gone);
    EXPECT_EQ(ScrollWindowEx(nullptr, 0, 1, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE), ERROR);
    EXPECT_EQ(ScrollWindowEx(top, 0, 1, nullptr, nullptr, gone, nullptr, SW_INVALIDATE), ERROR);
    EXPECT_EQ(GetUpdateRgn(top, gone, FALSE), ERROR);
    EXPECT_EQ(ScrollWindowEx(top, 0, 0, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE), NULLREGION);
}

// RedrawWindow's reach into the children: a rectangle or region over the child.
struct RedrawCase {
    const char* name;
    DWORD parentStyle;
    UINT flags;
    bool region;
    bool childPaints;
};

const RedrawCase kRedraws[] = {
    {"PlainParentReachesItsChildren", 0, RDW_INVALIDATE, false, true},
    {"ClipChildrenStopsThere", WS_CLIPCHILDREN, RDW_INVALIDATE, false, false},
    {"AllChildrenGoesOnThroughClipChildren", WS_CLIPCHILDREN, RDW_INVALIDATE | RDW_ALLCHILDREN, false, true},
    {"AllChildrenWithARegion", WS_CLIPCHILDREN, RDW_INVALIDATE | RDW_ALLCHILDREN, true, true},
    {"NoChildren", 0, RDW_INVALIDATE | RDW_NOCHILDREN, false, false},
    {"NoChildrenWithARegion", 0, RDW_INVALIDATE | RDW_NOCHILDREN, true, false},
    {"PaintedAtOnce", WS_CLIPCHILDREN, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW, false, true},
};

class Redraw : public Painting, public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(Redraw, ReachesTheChildrenItsFlagsAndTheParentsStyleSay)
{
    const RedrawCase& c = GetParam();
    SetWindowLong(top, GWL_STYLE, GetWindowLong(top, GWL_STYLE) | c.parentStyle);
    Recorder parent, kid, away;
    testwin::SetHandler(top, parent.handler());
    HWND child = testwin::Child(top, RECT{50, 50, 100, 100}, 1);
    HWND elsewhere = testwin::Child(top, RECT{200, 50, 250, 100}, 2);
    testwin::SetHandler(child, kid.handler());
    testwin::SetHandler(elsewhere, away.handler());
    pump();
    parent.reset();
    kid.reset();
    away.reset();
    const RECT over{40, 40, 120, 120};  // the child's part in it: (10, 10) of its client on
    HRGN rgn = c.region ? CreateRectRgnIndirect(&over) : nullptr;
    ASSERT_TRUE(RedrawWindow(top, c.region ? nullptr : &over, rgn, c.flags));
    if (!(c.flags & RDW_UPDATENOW)) {
        EXPECT_EQ(UpdateBox(top), over);
        EXPECT_EQ(UpdateBox(child), (c.childPaints ? RECT{0, 0, 50, 50} : RECT{}));
    }
    pump();
    EXPECT_EQ(parent.paints, 1);
    EXPECT_EQ(kid.paints, c.childPaints ? 1 : 0);
    EXPECT_EQ(away.paints, 0);  // the rectangle does not reach it
    if (rgn) DeleteObject(rgn);
}

INSTANTIATE_TEST_SUITE_P(Reach, Redraw, ::testing::ValuesIn(kRedraws),
                         [](const auto& row) { return std::string(row.param.name); });

// WM_SETREDRAW in DefWindowProc: FALSE takes WS_VISIBLE away (the window
// stays on the screen), so it neither paints nor takes invalidation; TRUE gives
// it back, and the program asks for the repaint.
TEST_F(Painting, SetRedrawFalseStopsPaintingAndTrueLetsItPaintAgain)
{
    Recorder kid;
    HWND child = testwin::Child(top, RECT{50, 50, 100, 100});
    testwin::SetHandler(child, kid.handler());
    pump();
    kid.reset();
    EXPECT_EQ(SendMessage(child, WM_SETREDRAW, FALSE, 0), 0);
    EXPECT_FALSE(IsWindowVisible(child));
    InvalidateRect(child, nullptr, TRUE);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(child, &update, FALSE));  // not taken
    HDC hdc = GetDC(child);
    testwin::Fill(hdc, RECT{0, 0, 50, 50}, RGB(0, 255, 0));
    ReleaseDC(child, hdc);
    pump();
    EXPECT_EQ(kid.paints, 0);
    EXPECT_EQ(pixel(child, 10, 10), kRed);  // what it showed stays
    SendMessage(child, WM_SETREDRAW, TRUE, 0);
    EXPECT_TRUE(IsWindowVisible(child));
    pump();
    EXPECT_EQ(kid.paints, 0);  // the repaint is the program's to ask for
    kid.color = RGB(0, 0, 255);
    RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    pump();
    EXPECT_EQ(kid.paints, 1);
    EXPECT_EQ(pixel(child, 10, 10), kBlue);
}

TEST_F(Painting, SetRedrawTrueShowsNoWindowThatWasHidden)
{
    HWND child = testwin::Child(top, RECT{50, 50, 100, 100}, 1, WS_CHILD);
    for (BOOL on : {FALSE, TRUE}) SendMessage(child, WM_SETREDRAW, on, 0);
    EXPECT_FALSE(IsWindowVisible(child));
    SendMessage(child, WM_SETREDRAW, TRUE, 0);
    EXPECT_FALSE(IsWindowVisible(child));
}

// GetUpdateRect's (and GetUpdateRgn's) erase: WM_ERASEBKGND now, on the
// update region only, where it still needs erasing; BeginPaint then does not erase again.
TEST_F(Painting, GetUpdateRectErasesTheUpdateRegionWhenAsked)
{
    const struct {
        const char* name;
        BOOL invalidateErase;
        BOOL askErase;
        bool rgnCall;
        int erasesBefore;  // by GetUpdateRect/GetUpdateRgn
    } cases[] = {
        {"asked, to be erased", TRUE, TRUE, false, 1},
        {"not asked", TRUE, FALSE, false, 0},
        {"nothing to erase", FALSE, TRUE, false, 0},
        {"the region's call", TRUE, TRUE, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder rec;
        testwin::SetHandler(top, [&rec, h = rec.handler()](HWND w, UINT m, WPARAM wp, LPARAM lp) {
            // Paints nothing, so that the erase alone shows.
            if (m == WM_PAINT) {
                ++rec.paints;
                PAINTSTRUCT ps;
                BeginPaint(w, &ps);
                rec.fErase = ps.fErase;
                EndPaint(w, &ps);
                return std::optional<LRESULT>(0);
            }
            return h(w, m, wp, lp);
        });
        HDC hdc = GetDC(top);
        testwin::Fill(hdc, RECT{0, 0, 300, 200}, RGB(255, 0, 0));
        ReleaseDC(top, hdc);
        pump();
        rec.reset();
        const RECT part{10, 10, 40, 40};
        InvalidateRect(top, &part, c.invalidateErase);
        RECT update{};
        if (c.rgnCall) {
            HRGN rgn = CreateRectRgn(0, 0, 0, 0);
            EXPECT_EQ(GetUpdateRgn(top, rgn, c.askErase), SIMPLEREGION);
            GetRgnBox(rgn, &update);
            DeleteObject(rgn);
        } else {
            EXPECT_TRUE(GetUpdateRect(top, &update, c.askErase));
        }
        EXPECT_EQ(update, part);  // still to be painted
        EXPECT_EQ(rec.erases, c.erasesBefore);
        pump();
        const bool erasedAtAll = c.invalidateErase;
        EXPECT_EQ(rec.erases, erasedAtAll ? 1 : 0);  // once, whoever sent it
        EXPECT_EQ(rec.paints, 1);
        EXPECT_EQ(pixel(top, 20, 20), erasedAtAll ? kWhite : kRed);
        EXPECT_EQ(pixel(top, 50, 50), kRed);  // outside the update region
    }
}

}  // namespace
