// The thin wrappers: rectangle arithmetic, point-size fonts, a filled
// rectangle through a window's context, regions, the lists' SelectString, and the
// file dialog's filter and path pieces.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/afx/afxdlgs.h"
#include "platform/gdi/handle_table.h"
#include "tests/afx/afx_fixture.h"

namespace {

using afx_test::AfxTest;

// Drives the framework's thin wrappers and compares their results with values worked out by hand.
// Several tests run a table of cases through one call. Those that need a window use the AfxTest
// fixture, make a top window and destroy it before they end. Drawing is read back with GetPixel,
// selections with GetCurSel, and the ownership of regions through the count of live GDI handles.
// The file dialog tests open no window: they check how a filter is translated and how a path given
// to the constructor is split.
TEST(RectTest, ArithmeticKeepsRightAndBottomExclusive)
{
    struct Case {
        const char* name;
        // A callable and not a value, so that methods changing a rectangle in place can work on a
        // fresh copy of r.
        std::function<CRect()> make;
        CRect expected;
    };
    const CRect r(10, 20, 50, 60);
    // Deflating by 2 and 3 moves all four sides inwards: 10+2, 20+3, 50-2, 60-3. Inflating by four
    // values moves each side by its own: 10-1, 20-2, 50+3, 60+4. The rectangle that starts at 50,
    // 60 merely touches r's exclusive corner, so the intersection is empty and comes back as all
    // zeros.
    const Case cases[] = {
        {"deflate",
         [&] {
             CRect c = r;
             c.DeflateRect(2, 3);
             return c;
         },
         CRect(12, 23, 48, 57)},
        {"inflate by sides",
         [&] {
             CRect c = r;
             c.InflateRect(1, 2, 3, 4);
             return c;
         },
         CRect(9, 18, 53, 64)},
        {"offset", [&] { return r + CPoint(-10, 5); }, CRect(0, 25, 40, 65)},
        {"intersection", [&] { return r & CRect(40, 0, 100, 30); }, CRect(40, 20, 50, 30)},
        {"no intersection", [&] { return r & CRect(50, 60, 70, 80); }, CRect()},
        {"union", [&] { return r | CRect(0, 0, 5, 5); }, CRect(0, 0, 50, 60)},
        {"normalize",
         [] {
             CRect c(5, 6, 1, 2);
             c.NormalizeRect();
             return c;
         },
         CRect(1, 2, 5, 6)},
        {"move to",
         [&] {
             CRect c = r;
             c.MoveToXY(0, 0);
             return c;
         },
         CRect(0, 0, 40, 40)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.make(), c.expected) << c.name;

    EXPECT_EQ(r.Width(), 40);
    EXPECT_EQ(r.Height(), 40);
    EXPECT_EQ(r.CenterPoint(), CPoint(30, 40));
    EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(r.BottomRight(), CPoint(50, 60));
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(50, 40))) << "the right edge is outside";
    EXPECT_FALSE(r.PtInRect(CPoint(30, 60))) << "the bottom edge is outside";
    // No width is enough to be empty, even with a height of 4.
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    // The packed halves are 16 bits wide, so the low one has to be sign-extended or -3 would come
    // out as 65533.
    EXPECT_EQ(CPoint(MAKELPARAM(static_cast<WORD>(-3), 4)), CPoint(-3, 4));
}

class FontTest : public AfxTest {};

TEST_F(FontTest, PointFontsTakeTheirHeightFromTheContextsResolution)
{
    // 96 dots per inch: -MulDiv(tenths, 96, 720), rounded
    struct Case {
        int tenths;
        LONG height;
    };
    // 80 tenths give 10.67 and round up to 11; 100 give 13.33 and round down to 13. The minus sign
    // asks for the height of the characters, not of the cell.
    const Case cases[] = {{80, -11}, {90, -12}, {100, -13}, {120, -16}, {240, -32}};
    // A null window gives the context of the whole screen, so the pass with it and the pass
    // without a context must agree.
    CClientDC screen(nullptr);
    for (const Case& c : cases) {
        for (CDC* dc : {static_cast<CDC*>(nullptr), static_cast<CDC*>(&screen)}) {
            CFont font;
            ASSERT_TRUE(font.CreatePointFont(c.tenths, "MS Sans Serif", dc));
            LOGFONT lf;
            ASSERT_GT(font.GetLogFont(&lf), 0);
            EXPECT_EQ(lf.lfHeight, c.height) << c.tenths << (dc ? " on the given context" : " on the screen's");
            EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
        }
    }
}

TEST_F(FontTest, FaceNamesAreCutAtACharacterBoundaryAndANewFontReplacesTheOld)
{
    const std::string ascii(40, 'a');
    const std::string wide = std::string(30, 'b') + "\xC3\xA9";  // 32 bytes: the last character does not fit
    struct Case {
        std::string face;
        std::size_t kept;
    };
    // lfFaceName has 32 bytes including its terminator, so 40 letters are cut to 31. In the second
    // name byte 31 is the first half of a two-byte UTF-8 character, so the cut moves back to 30
    // and leaves no broken character.
    const Case cases[] = {{ascii, 31}, {wide, 30}, {"", 0}};
    // Shared by all cases, so from the second one on CreatePointFont meets an object that already
    // holds a font.
    CFont font;
    for (const Case& c : cases) {
        ASSERT_TRUE(font.CreatePointFont(100, c.face.c_str()));
        LOGFONT lf;
        font.GetLogFont(&lf);
        EXPECT_EQ(std::strlen(lf.lfFaceName), c.kept);
        EXPECT_EQ(std::string(lf.lfFaceName), c.face.substr(0, c.kept));
    }
    EXPECT_TRUE(font.DeleteObject());
    EXPECT_FALSE(font.DeleteObject()) << "nothing left to delete";
    EXPECT_FALSE(font.CreatePointFontIndirect(nullptr));
}

TEST_F(FontTest, FillSolidRectFillsExactlyTheRectangle)
{
    CWnd wnd;
    ASSERT_TRUE(makeTop(wnd));
    pump();
    CClientDC dc(&wnd);
    const CRect fill(4, 6, 20, 12);
    const COLORREF color = RGB(10, 200, 30);
    dc.FillSolidRect(fill, color);
    // The fill covers columns 4 to 19 and rows 6 to 11. Its first and last pixels have the colour,
    // while column 20 and row 12 do not.
    EXPECT_EQ(dc.GetPixel(fill.left, fill.top), color);
    EXPECT_EQ(dc.GetPixel(fill.right - 1, fill.bottom - 1), color);
    EXPECT_NE(dc.GetPixel(fill.right, fill.top), color);
    EXPECT_NE(dc.GetPixel(fill.left, fill.bottom), color);
    EXPECT_EQ(dc.GetBkColor(), color) << "the background colour is left at the fill's";
    wnd.DestroyWindow();
}

// A region wrapper: the platform's calls on its own handle, deleted with it.
class RegionWrapperTest : public AfxTest {};

TEST_F(RegionWrapperTest, CombinesReadsAndMovesThroughThePlatform)
{
    // Taken outside the inner block, so the wrappers' destructors have run by the time of the
    // second count.
    const std::size_t live = gdi::LiveHandleCount();
    {
        CRgn a, b, c;
        ASSERT_TRUE(a.CreateRectRgn(0, 0, 20, 20));
        ASSERT_TRUE(b.CreateRectRgnIndirect(CRect(10, 10, 30, 30)));
        // CombineRgn writes into a region that already exists, so c starts as an empty one.
        ASSERT_TRUE(c.CreateRectRgn(0, 0, 0, 0));
        EXPECT_FALSE(c.CreateRectRgnIndirect(nullptr));
        // The squares a and b overlap from 10 to 20. The overlap is one rectangle, hence simple.
        // The union has two missing corners and the difference is an L, hence complex, and the box
        // of the L is still the whole of a.
        const struct {
            int mode;
            int kind;
            CRect box;
        } combines[] = {{RGN_AND, SIMPLEREGION, CRect(10, 10, 20, 20)},
                        {RGN_OR, COMPLEXREGION, CRect(0, 0, 30, 30)},
                        {RGN_DIFF, COMPLEXREGION, CRect(0, 0, 20, 20)}};
        for (const auto& row : combines) {
            EXPECT_EQ(c.CombineRgn(&a, &b, row.mode), row.kind) << row.mode;
            CRect box;
            EXPECT_EQ(c.GetRgnBox(box), row.kind);
            EXPECT_EQ(box, row.box);
        }
        EXPECT_EQ(c.CombineRgn(&a, nullptr, RGN_AND), ERROR);
        EXPECT_EQ(c.CopyRgn(&b), SIMPLEREGION);
        // The copy of b moves from 10, 10, 30, 30 to 0, 15, 20, 35. The point 0, 15 is therefore
        // its first pixel, and 20, 15 lies on the exclusive right edge.
        EXPECT_EQ(c.OffsetRgn(CPoint(-10, 5)), SIMPLEREGION);
        EXPECT_TRUE(c.PtInRegion(CPoint(0, 15)));
        EXPECT_FALSE(c.PtInRegion(20, 15));
        CRgn* temporary = CRgn::FromHandle(c);
        ASSERT_NE(temporary, nullptr);
        EXPECT_EQ(static_cast<HRGN>(*temporary), static_cast<HRGN>(c));
    }
    EXPECT_EQ(gdi::LiveHandleCount(), live);  // each wrapper deleted its region, the temporary none
}

TEST_F(RegionWrapperTest, AContextClipsToARegionUntilGivenNone)
{
    CWnd wnd;
    ASSERT_TRUE(makeTop(wnd));
    pump();
    CRgn corner;
    corner.CreateRectRgn(0, 0, 20, 20);
    CClientDC dc(&wnd);
    EXPECT_EQ(dc.SelectClipRgn(&corner), SIMPLEREGION);
    dc.FillSolidRect(CRect(0, 0, 40, 40), RGB(10, 200, 30));
    EXPECT_EQ(dc.GetPixel(19, 19), RGB(10, 200, 30));
    // GetPixel answers CLR_INVALID for a point outside the clip region, whose last column is 19.
    // Once the clip is lifted below, the same point can be read again.
    EXPECT_EQ(dc.GetPixel(20, 5), CLR_INVALID);  // clipped away
    EXPECT_EQ(dc.SelectClipRgn(nullptr), SIMPLEREGION);
    EXPECT_NE(dc.GetPixel(20, 5), CLR_INVALID);
    wnd.DestroyWindow();
}

// SelectString selects the first row after `startAfter` that starts with
// the text, regardless of case, and gives its index; LB_ERR/CB_ERR and no
// change when none does.
class ListWrapperTest : public AfxTest {};

TEST_F(ListWrapperTest, SelectStringSelectsThePrefixMatchThroughThePlatform)
{
    CWnd top;
    ASSERT_TRUE(makeTop(top));
    CListBox list;
    ASSERT_TRUE(list.Attach(makeRawList(top, 501)));
    CComboBox combo;
    ASSERT_TRUE(combo.Attach(::CreateWindowEx(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 170, 200,
                                              100, top.m_hWnd, nullptr, nullptr, nullptr)));
    // The combo box gets these rows so that one table of expected indices serves both controls.
    for (const char* row : {"zero", "one", "two", "three"}) combo.AddString(row);
    struct Case {
        int startAfter;
        const char* text;
        int selected;  // -1: no match, the selection stays
    };
    // The rows are zero, one, two, three. "T" from the start finds two, and "t" after row 2 finds
    // three. "tw" after the last row wraps round to the top and finds two. "x" finds nothing and
    // leaves the selection on row 1 from the case before, so the order of the cases matters.
    const Case cases[] = {{-1, "T", 2}, {2, "t", 3}, {3, "tw", 2}, {-1, "ONE", 1}, {-1, "x", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " after " + std::to_string(c.startAfter));
        const int before = list.GetCurSel();
        EXPECT_EQ(list.SelectString(c.startAfter, c.text), c.selected < 0 ? LB_ERR : c.selected);
        EXPECT_EQ(list.GetCurSel(), c.selected < 0 ? before : c.selected);
        const int comboBefore = combo.GetCurSel();
        EXPECT_EQ(combo.SelectString(c.startAfter, c.text), c.selected < 0 ? CB_ERR : c.selected);
        EXPECT_EQ(combo.GetCurSel(), c.selected < 0 ? comboBefore : c.selected);
    }
    // Let go first, so neither wrapper still holds a handle when the parent destroys its children.
    list.Detach();
    combo.Detach();
    top.DestroyWindow();
}

TEST(FileDialogTest, TheFrameworksFilterBecomesThePlatformsForm)
{
    struct Case {
        const char* filter;
        // A std::string, and literals with the s suffix, because the text has NULs inside that a
        // plain C string would end at.
        std::string platform;
    };
    using namespace std::string_literals;
    // Each bar becomes a NUL and the list closes with two. A filter that lacks one or both closing
    // bars is completed to the same form.
    const Case cases[] = {
        {"Gif Files (*.gif)|*.gif||", "Gif Files (*.gif)\0*.gif\0\0"s},
        {"Text|*.txt|All|*.*||", "Text\0*.txt\0All\0*.*\0\0"s},
        {"Text|*.txt|", "Text\0*.txt\0\0"s},  // one bar short of the end
        {"Text|*.txt", "Text\0*.txt\0\0"s},
        {"", ""},
        {nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFileDialog::PlatformFilter(c.filter), c.platform) << (c.filter ? c.filter : "null");

    CFileDialog dlg(TRUE, nullptr, nullptr, 0, "Gif Files (*.gif)|*.gif||");
    ASSERT_NE(dlg.m_ofn.lpstrFilter, nullptr);
    // 17 characters, a NUL, 5 characters and two NULs make 25 bytes; the 26th is the literal's own
    // terminator. A string comparison would stop after the first part.
    EXPECT_EQ(std::memcmp(dlg.m_ofn.lpstrFilter, "Gif Files (*.gif)\0*.gif\0\0", 26), 0);
    EXPECT_EQ(dlg.m_ofn.Flags, 0u) << "no option flag of our own";
}

TEST(FileDialogTest, ThePathChosenIsTakenApart)
{
    struct Case {
        const char* path;
        const char* name;
        const char* ext;
        const char* title;
        const char* folder;
    };
    // The extension follows the last dot, so archive.tar.gz gives gz and the title archive.tar.
    // The folder is what stands before the last slash, which is nothing for a file in the root.
    const Case cases[] = {
        {"/home/ada/pictures/cat.gif", "cat.gif", "gif", "cat", "/home/ada/pictures"},
        {"/archive.tar.gz", "archive.tar.gz", "gz", "archive.tar", ""},
        {"noext", "noext", "", "noext", ""},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        // The dialog is never run: the getters work on the name it starts with.
        CFileDialog dlg(TRUE, nullptr, c.path);
        EXPECT_STREQ(dlg.GetPathName(), c.path);
        EXPECT_STREQ(dlg.GetFileName(), c.name) << c.path;
        EXPECT_STREQ(dlg.GetFileExt(), c.ext) << c.path;
        EXPECT_STREQ(dlg.GetFileTitle(), c.title) << c.path;
        EXPECT_STREQ(dlg.GetFolderPath(), c.folder) << c.path;
    }
    // FALSE asks for a save dialog; callers see the same answer as when a user cancels.
    CFileDialog save(FALSE);
    EXPECT_EQ(save.DoModal(), IDCANCEL) << "there is no save dialog";
}

}  // namespace
