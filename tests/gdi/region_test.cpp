// Regions: making, combining, reading and moving them, and clipping to one.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/handle_table.h"
#include "tests/gdi/surface_fixture.h"

namespace gdi_test {
namespace {

// CreateRectRgnIndirect wants a pointer, so this takes the rectangle by value to accept table
// entries and constants. The caller deletes the region.
HRGN Rgn(RECT r) { return CreateRectRgnIndirect(&r); }

// `kind` is expected both from CombineRgn and from GetRgnBox. `inside` and `outside` tell apart
// shapes that share a bounding box, such as the OR and the XOR of the same two squares.
struct CombineCase {
    const char* name;
    RECT a, b;
    int mode;
    int kind;
    RECT box;
    std::vector<POINT> inside, outside;
};

const RECT kLeft{0, 0, 20, 20};
const RECT kOverlap{10, 10, 30, 30};  // meets kLeft in {10, 10, 20, 20}
const RECT kBeside{20, 0, 40, 20};    // touches kLeft's right edge
const RECT kFar{50, 50, 60, 60};

// Right and bottom edges are exclusive, so kLeft and kBeside meet at x = 20 without sharing a
// pixel: their union is one rectangle and their intersection is empty. DiffOverlap cuts the corner
// {10, 10, 20, 20} out of kLeft, which leaves an L whose box is still all of kLeft.
const CombineCase kCombines[] = {
    {"AndOverlap", kLeft, kOverlap, RGN_AND, SIMPLEREGION, {10, 10, 20, 20}, {{10, 10}, {19, 19}}, {{9, 9}, {20, 15}}},
    {"OrOverlap", kLeft, kOverlap, RGN_OR, COMPLEXREGION, {0, 0, 30, 30}, {{5, 5}, {25, 25}}, {{25, 5}, {5, 25}}},
    {"XorOverlap", kLeft, kOverlap, RGN_XOR, COMPLEXREGION, {0, 0, 30, 30}, {{5, 5}, {25, 25}}, {{15, 15}, {25, 5}}},
    {"DiffOverlap", kLeft, kOverlap, RGN_DIFF, COMPLEXREGION, {0, 0, 20, 20}, {{5, 5}, {19, 5}}, {{15, 15}}},
    {"CopyReadsOnlyTheFirst", kLeft, kFar, RGN_COPY, SIMPLEREGION, kLeft, {{0, 0}}, {{55, 55}}},
    {"OrOfNeighboursIsOneRectangle", kLeft, kBeside, RGN_OR, SIMPLEREGION, {0, 0, 40, 20}, {{19, 5}, {20, 5}}, {}},
    {"AndOfNeighboursIsEmpty", kLeft, kBeside, RGN_AND, NULLREGION, {}, {}, {{19, 5}, {20, 5}}},
    {"OrFarApart", kLeft, kFar, RGN_OR, COMPLEXREGION, {0, 0, 60, 60}, {{0, 0}, {59, 59}}, {{30, 30}}},
    {"DiffOfItselfIsEmpty", kLeft, kLeft, RGN_DIFF, NULLREGION, {}, {}, {{0, 0}}},
    {"XorOfItselfIsEmpty", kOverlap, kOverlap, RGN_XOR, NULLREGION, {}, {}, {{15, 15}}},
    {"DiffThatLeavesOneRectangle", {0, 0, 40, 20}, kBeside, RGN_DIFF, SIMPLEREGION, kLeft, {{19, 0}}, {{20, 0}}},
};

class Combine : public ::testing::TestWithParam<CombineCase> {};

TEST_P(Combine, GivesTheKindTheBoxAndThePixels)
{
    const CombineCase& c = GetParam();
    // CombineRgn writes into a region that exists already and does not make one, so `dest` starts
    // as an empty region.
    HRGN a = Rgn(c.a), b = Rgn(c.b), dest = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(dest, a, b, c.mode), c.kind);
    // The start values show that the box is written for an empty result too, where it must come
    // back as all zeros.
    RECT box{-1, -1, -1, -1};
    EXPECT_EQ(GetRgnBox(dest, &box), c.kind);
    EXPECT_EQ(box, c.box);
    for (POINT p : c.inside) EXPECT_TRUE(PtInRegion(dest, p.x, p.y)) << p.x << "," << p.y;
    for (POINT p : c.outside) EXPECT_FALSE(PtInRegion(dest, p.x, p.y)) << p.x << "," << p.y;
    // Into one of its own sources: the same answer.
    EXPECT_EQ(CombineRgn(a, a, b, c.mode), c.kind);
    // `a` has just been overwritten with the result, so this also shows that both sources were
    // read before the destination changed.
    RECT again;
    GetRgnBox(a, &again);
    EXPECT_EQ(again, c.box);
    for (HRGN r : {a, b, dest}) EXPECT_TRUE(DeleteObject(r));
}

// Test names may hold only letters, digits and underscores, which is why the rows are named in one
// word.
INSTANTIATE_TEST_SUITE_P(Modes, Combine, ::testing::ValuesIn(kCombines),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Region, AMadeRegionIsItsOrderedRectangle)
{
    struct Made {
        RECT asked;
        int kind;
        RECT box;
    } const cases[] = {
        {{3, 4, 10, 12}, SIMPLEREGION, {3, 4, 10, 12}},
        {{10, 12, 3, 4}, SIMPLEREGION, {3, 4, 10, 12}},  // corners given the wrong way round
        {{5, 5, 5, 9}, NULLREGION, {}},
    };
    for (const Made& m : cases) {
        HRGN r = CreateRectRgn(m.asked.left, m.asked.top, m.asked.right, m.asked.bottom);
        ASSERT_NE(r, nullptr);
        RECT box;
        EXPECT_EQ(GetRgnBox(r, &box), m.kind);
        EXPECT_EQ(box, m.box);
        DeleteObject(r);
    }
    // A null rectangle gives a null handle, not an empty region.
    EXPECT_EQ(CreateRectRgnIndirect(nullptr), nullptr);
}

TEST(Region, EdgesOnTheRightAndBottomAreOutside)
{
    HRGN r = CreateRectRgn(2, 3, 6, 8);
    // The region covers x from 2 to 5 and y from 3 to 7. The probes take the first and last pixels
    // inside and one step past the right, bottom and left edges.
    const struct {
        POINT p;
        BOOL in;
    } probes[] = {{{2, 3}, TRUE}, {{5, 7}, TRUE}, {{6, 7}, FALSE}, {{5, 8}, FALSE}, {{1, 3}, FALSE}};
    for (const auto& probe : probes) EXPECT_EQ(PtInRegion(r, probe.p.x, probe.p.y), probe.in);
    DeleteObject(r);
}

TEST(Region, OffsettingMovesEveryPartAndKeepsTheKind)
{
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(20, 0, 30, 10);
    CombineRgn(a, a, b, RGN_OR);
    // The two parts run from x = 0 to 10 and 20 to 30. Moved by (5, -3) they run from 5 to 15 and
    // 25 to 35, on rows -3 to 7.
    EXPECT_EQ(OffsetRgn(a, 5, -3), COMPLEXREGION);
    RECT box;
    GetRgnBox(a, &box);
    EXPECT_EQ(box, (RECT{5, -3, 35, 7}));
    EXPECT_TRUE(PtInRegion(a, 25, 0));
    EXPECT_FALSE(PtInRegion(a, 18, 0));  // the gap moved too
    DeleteObject(a);
    DeleteObject(b);
}

TEST(Region, HandlesThatAreNoRegionAreErrors)
{
    HRGN r = CreateRectRgn(0, 0, 10, 10);
    HRGN gone = CreateRectRgn(0, 0, 5, 5);
    // Counted once both regions exist, so that deleting one must lower it by exactly one.
    const std::size_t live = gdi::LiveHandleCount();
    EXPECT_TRUE(DeleteObject(gone));
    EXPECT_EQ(gdi::LiveHandleCount(), live - 1);
    // A live handle of another kind, to show that the type is checked and not just whether the
    // handle exists.
    HRGN pen = reinterpret_cast<HRGN>(GetStockObject(BLACK_PEN));
    RECT box;
    EXPECT_EQ(GetRgnBox(gone, &box), ERROR);
    EXPECT_EQ(OffsetRgn(gone, 1, 1), ERROR);
    EXPECT_FALSE(PtInRegion(gone, 1, 1));
    EXPECT_EQ(GetRgnBox(pen, &box), ERROR);
    EXPECT_EQ(GetRgnBox(r, nullptr), ERROR);
    // Each row spoils one argument: a deleted destination or source, a pen as a source, a mode
    // just below RGN_AND or just above RGN_COPY, or a null destination. `r` is the destination in
    // several rows, so its box is checked afterwards.
    const struct {
        HRGN dest, a, b;
        int mode;
    } refused[] = {
        {gone, r, r, RGN_OR}, {r, gone, r, RGN_AND}, {r, r, gone, RGN_DIFF},    {r, r, pen, RGN_XOR},
        {r, r, r, 0},         {r, r, r, 6},          {nullptr, r, r, RGN_COPY},
    };
    for (const auto& c : refused) EXPECT_EQ(CombineRgn(c.dest, c.a, c.b, c.mode), ERROR);
    EXPECT_EQ(CombineRgn(r, r, nullptr, RGN_COPY), SIMPLEREGION);  // the second is not read
    GetRgnBox(r, &box);
    EXPECT_EQ(box, (RECT{0, 0, 10, 10}));    // nothing refused changed it
    EXPECT_EQ(GetObject(r, 0, nullptr), 0);  // a region has no logical form to read
    DeleteObject(r);
}

// Clipping to a region: a copy, in the context's units from its origin.
class ClipRegion : public SurfaceTest {
protected:
    // The rectangle reaches far past the 80 x 60 surface on all sides, even with the viewport
    // origin moved, so the changed pixels are exactly those the clip lets through.
    void fillAll()
    {
        HBRUSH b = CreateSolidBrush(RGB(0, 0, 0));
        const RECT huge{-1000, -1000, 1000, 1000};
        FillRect(dc, &huge, b);
        DeleteObject(b);
    }
    // Writes the pixels directly, so the whole surface is restored whatever clip the context
    // holds.
    void reset() { std::fill(surface.pixels.begin(), surface.pixels.end(), kBackdrop); }
};

TEST_F(ClipRegion, DrawingLandsOnlyInTheRegionUntilItIsReset)
{
    HRGN rgn = CreateRectRgn(0, 0, 10, 10);
    HRGN other = CreateRectRgn(30, 20, 40, 25);
    CombineRgn(rgn, rgn, other, RGN_OR);
    EXPECT_EQ(SelectClipRgn(dc, rgn), COMPLEXREGION);
    DeleteObject(rgn);  // the context keeps its own copy
    DeleteObject(other);
    SetViewportOrgEx(dc, 5, 5, nullptr);  // the clip stays where it was
    fillAll();
    // The two rectangles do not overlap, so their areas add up to 150.
    EXPECT_EQ(changedIn(RECT{0, 0, 80, 60}), 10 * 10 + 10 * 5);
    EXPECT_FALSE(untouched(0, 0));
    EXPECT_FALSE(untouched(39, 24));
    EXPECT_TRUE(untouched(10, 10));
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    // On the surface the box is {0, 0, 40, 25}; subtracting the viewport origin (5, 5) gives the
    // logical one.
    EXPECT_EQ(box, (RECT{-5, -5, 35, 20}));  // logical, through the viewport origin
    // As an object selected, a region is the clipping, and the answer its kind.
    HRGN band = CreateRectRgn(0, 50, 80, 60);
    // For a region SelectObject returns no earlier object but the kind as a number, hence the
    // cast.
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(SelectObject(dc, band)), SIMPLEREGION);
    reset();
    fillAll();
    // The viewport origin is still (5, 5), yet the band stays at rows 50 to 60, because a region
    // is not shifted by it.
    EXPECT_EQ(inkBounds(), (RECT{0, 50, 80, 60}));
    DeleteObject(band);
    // A null region takes the clipping away, and the answer is the kind of what remains, the whole
    // surface.
    EXPECT_EQ(SelectClipRgn(dc, nullptr), SIMPLEREGION);
    reset();
    fillAll();
    EXPECT_EQ(changedIn(RECT{0, 0, 80, 60}), 80 * 60);
    HRGN gone = CreateRectRgn(0, 0, 1, 1);
    DeleteObject(gone);
    EXPECT_EQ(SelectClipRgn(dc, gone), ERROR);
    EXPECT_EQ(SelectClipRgn(nullptr, nullptr), ERROR);
}

TEST_F(ClipRegion, ScrollDCFillsTheUpdateRegionWithWhatCameUncovered)
{
    // The uncovered part is the scroll area less its moved copy. Moving 7 to the left uncovers x
    // from 50 - 7 = 43 to 50; moving by (4, 3) uncovers the left 4 columns and the top 3 rows, an
    // L whose box is the whole area.
    const struct {
        const char* name;
        int dx, dy;
        RECT scroll;
        int kind;
        RECT box;
    } cases[] = {
        {"up", 0, -5, {0, 0, 80, 60}, SIMPLEREGION, {0, 55, 80, 60}},
        {"left", -7, 0, {10, 10, 50, 40}, SIMPLEREGION, {43, 10, 50, 40}},
        {"diagonally", 4, 3, {0, 0, 20, 20}, COMPLEXREGION, {0, 0, 20, 20}},
        {"not at all", 0, 0, {0, 0, 20, 20}, NULLREGION, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The region starts with one pixel in it, so the empty result of the last case shows that
        // ScrollDC replaces the contents and does not add to them.
        HRGN update = CreateRectRgn(1, 1, 2, 2);
        RECT bounds{-1, -1, -1, -1};
        EXPECT_TRUE(ScrollDC(dc, c.dx, c.dy, &c.scroll, &c.scroll, update, &bounds));
        RECT box;
        EXPECT_EQ(GetRgnBox(update, &box), c.kind);
        EXPECT_EQ(box, c.box);
        EXPECT_EQ(bounds, c.box);
        // (0, 19) lies in the left strip and (19, 0) in the top one, while (10, 10) is covered by
        // the moved picture.
        if (c.kind == COMPLEXREGION) {
            EXPECT_TRUE(PtInRegion(update, 0, 19));
            EXPECT_TRUE(PtInRegion(update, 19, 0));
            EXPECT_FALSE(PtInRegion(update, 10, 10));
        }
        DeleteObject(update);
    }
}

}  // namespace
}  // namespace gdi_test
