// The main dialog on screen: its place and layout, the demonstration rows and
// how they are painted, scrolling, the minimized icon, and the ways it ends.
#include <string>

#include "app/inspector_app.h"
#include "platform/gdi/device_context.h"
#include "platform/user/nonclient.h"
#include "platform/user/window.h"
#include "tests/app/main_dialog_fixture.h"
#include "tests/support/message_spy.h"

namespace {

// The dialog manager converts place and size each on its own.
RECT DialogUnitsToClient(HWND dlg, int x, int y, int w, int h)
{
    // MapDialogRect scales left and right by the horizontal unit, top and bottom by the vertical
    // one. With the size in the right and bottom slots, place and size are rounded apart and added
    // afterwards. If 4 units are 6 pixels and halves round up, two lengths of 7 units give 11 + 11
    // = 22 pixels, while 14 units scaled at once give 21.
    RECT r{x, y, w, h};
    MapDialogRect(dlg, &r);
    return RECT{r.left, r.top, r.left + r.right, r.top + r.bottom};
}

RECT ChildRectInParent(HWND child)
{
    RECT r;
    GetWindowRect(child, &r);
    // GetWindowRect answers in screen pixels. The null source window stands for the screen, and
    // the 2 lets the rectangle pass as its two corner points.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

TEST_F(MainDialogTest, OpensCentredInTheWorkAreaWithTheTemplateLayout)
{
    runDialog({[&] {
        HWND dlgWnd = dlg().GetSafeHwnd();
        RECT work;
        SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        RECT win;
        GetWindowRect(dlgWnd, &win);
        // The two margins may differ by one because an odd remainder cannot be halved: a window
        // 300 wide in a work area 801 wide leaves 250 and 251.
        EXPECT_NEAR(win.left - work.left, work.right - win.right, 1);
        EXPECT_NEAR(win.top - work.top, work.bottom - win.bottom, 1);

        char caption[64] = {};
        GetWindowText(dlgWnd, caption, sizeof caption);
        EXPECT_STREQ(caption, "Morrowquill");

        struct Placed {
            int id;
            // Template units, with the width and height in the right and bottom fields: OK stands
            // at 149, 91 and is 50 by 14.
            RECT units;
            const char* text;
        };
        for (const Placed& c : {Placed{IDOK, {149, 91, 50, 14}, "OK"}, Placed{IDCANCEL, {149, 107, 50, 14}, "Cancel"},
                                Placed{IDC_INSPECTOR, {7, 7, 130, 155}, ""}}) {
            HWND child = GetDlgItem(dlgWnd, c.id);
            ASSERT_NE(child, nullptr) << c.id;
            RECT expected = DialogUnitsToClient(dlgWnd, c.units.left, c.units.top, c.units.right, c.units.bottom);
            RECT actual = ChildRectInParent(child);
            EXPECT_TRUE(EqualRect(&expected, &actual))
                << "control " << c.id << ": " << actual.left << "," << actual.top << "," << actual.right << ","
                << actual.bottom << " instead of " << expected.left << "," << expected.top << "," << expected.right
                << "," << expected.bottom;
            char text[32] = {};
            GetWindowText(child, text, sizeof text);
            EXPECT_STREQ(text, c.text);
        }
        // No step has touched the dialog yet, so this is the focus it opens with.
        EXPECT_EQ(GetFocus(), GetDlgItem(dlgWnd, IDOK));
    }});
}

TEST_F(MainDialogTest, HoldsTheSeventeenRowsInTableOrderWithNoEditorOpen)
{
    const char* const names[] = {"ToolTip Text",  "Enabled",         "Visible",
                                 "Fore. Color",   "Back. Color",     "Opaque",
                                 "Auto. Scroll",  "Double Buffered", "Font",
                                 "Text",          "Horiz. Align",    "Vert. Align",
                                 "Icon",          "Border Painted",  "Fill Content Area",
                                 "Focus Painted", "Horiz. Text Pos."};
    runDialog({[&] {
        ASSERT_EQ(list().GetCount(), 17);
        for (int row = 0; row < 17; ++row) {
            // The item data is the address of the dialog's own entry, not of a copy, so a change
            // to m_entries[row] is a change to what the row refers to. The assertion below stops
            // the step before a wrong pointer is followed.
            auto* entry = static_cast<CInspectorEntry*>(list().GetItemDataPtr(row));
            ASSERT_EQ(entry, dlg().m_entries[row]);
            EXPECT_STREQ(entry->m_strName, names[row]);
            // The list's own string stays empty for these rows. Names and values are reached
            // through the item data, so a search by item text would find nothing.
            CString text;
            list().GetText(row, text);
            EXPECT_TRUE(text.IsEmpty());
        }
        EXPECT_EQ(list().GetCurSel(), LB_ERR);
        // A null handle says more than a hidden window would: none of the three editing controls
        // has been created yet.
        EXPECT_EQ(list().m_choiceBox.GetSafeHwnd(), nullptr);
        EXPECT_EQ(list().m_textBox.GetSafeHwnd(), nullptr);
        EXPECT_EQ(list().m_pickButton.GetSafeHwnd(), nullptr);
    }});
}

// Every visible row: a grey name cell from the row's left to the divider,
// its sunken edge on the bottom and the right, the value cell's on the bottom.
TEST_F(MainDialogTest, PaintsEachVisibleRowWithItsCellsAndEdges)
{
    runDialog({[&] {
        CRect client;
        list().GetClientRect(client);
        const int split = list().m_nSplitX;
        EXPECT_EQ(split, client.Width() / 2);

        int visibleRows = 0;
        // Pixels can be read just for rows that lie wholly in the client area, hence the start at
        // the top index and the break at the first row that is cut off. That row's height and
        // width are still checked before the break.
        for (int row = list().GetTopIndex(); row < list().GetCount(); ++row) {
            CRect rc;
            list().GetItemRect(row, rc);
            EXPECT_EQ(rc.Height(), CInspectorList::kRowHeight);
            EXPECT_EQ(rc.Width(), client.Width());
            if (rc.bottom > client.bottom) break;
            ++visibleRows;
            SCOPED_TRACE("row " + std::to_string(row));
            // Top line of the row: no text reaches it.
            for (int x = rc.left; x <= split - 3; ++x) ASSERT_EQ(pixel(listToScreen(x, rc.top + 1)), kGrey) << x;
            // The grey run above stops one pixel short of this one. With a client 200 wide the
            // divider is at 100: x = 97 is still grey, 98 is white, and 120 lies in the unfilled
            // value cell.
            EXPECT_EQ(pixel(listToScreen(split - 2, rc.top + 1)), kWhite);   // the name cell's right edge, outer
            EXPECT_EQ(pixel(listToScreen(split + 20, rc.top + 1)), kWhite);  // the value cell is not filled
            // Bottom edges: highlight outside, light grey inside, across both cells.
            for (int x : {rc.left + 2, split / 2, split + 4, rc.right - 3}) {
                EXPECT_EQ(pixel(listToScreen(x, rc.bottom - 1)), kWhite) << x;
                EXPECT_EQ(pixel(listToScreen(x, rc.bottom - 2)), kGrey) << x;
            }
        }
        EXPECT_GE(visibleRows, 10);
        EXPECT_LT(visibleRows, 17);  // 340 pixels of rows do not fit: the list scrolls
    }});
}

TEST_F(MainDialogTest, ScrollsToShowTheRowsBelow)
{
    runDialog({[&] {
                   RECT win;
                   // The window rectangle is needed because the scroll bar lies outside the client
                   // area. At least 10 of the 17 rows fit, so at most 7 are left below, and ten
                   // presses of one row each reach the end with some to spare.
                   GetWindowRect(listWnd(), &win);
                   // The down arrow of the vertical scroll bar, pressed until the end.
                   for (int i = 0; i < 10; ++i) display().click(win.right - 8, win.bottom - 8);
               },
               [&] {
                   // The clicks were sent in the step before, so the list has handled them and
                   // painted again by the time positions and pixels are read here.
                   EXPECT_GT(list().GetTopIndex(), 0);
                   CRect client, last;
                   list().GetClientRect(client);
                   list().GetItemRect(16, last);
                   EXPECT_LE(last.bottom, client.bottom);
                   EXPECT_EQ(pixel(listToScreen(3, last.top + 1)), kGrey);
               }});
}

TEST_F(MainDialogTest, ASelectedRowLooksLikeAnyOther)
{
    // Selecting in a step of its own gives the list a chance to repaint before the comparison.
    runDialog({[&] { list().SetCurSel(4); },
               [&] {
                   // Without this check, two unselected rows would compare equal and the test
                   // would pass for nothing.
                   ASSERT_EQ(list().GetCurSel(), 4);
                   RECT selected = rowOnScreen(4), other = rowOnScreen(5);
                   // Same painting, line by line, apart from the texts (which start 3 pixels in).
                   for (int dy : {0, 1, 2, 17, 18, 19})
                       for (int dx = 0; dx < selected.right - selected.left; ++dx)
                           ASSERT_EQ(display().screenPixel(selected.left + dx, selected.top + dy),
                                     display().screenPixel(other.left + dx, other.top + dy))
                               << dx << "," << dy;
               }});
}

TEST_F(MainDialogTest, MinimizedItShowsItsIconCentredAndOffersItForDragging)
{
    HICON icon = nullptr;
    // The icon is painted once the loop runs again, so the comparison waits for the next step.
    runDialog({[&] { dlg().ShowWindow(SW_MINIMIZE); },
               [&] {
                   HWND dlgWnd = dlg().GetSafeHwnd();
                   ASSERT_TRUE(IsIconic(dlgWnd));
                   icon = dlg().m_hIcon;
                   ASSERT_NE(icon, nullptr);
                   RECT client;
                   GetClientRect(dlgWnd, &client);
                   const int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
                   // The added 1 rounds an odd remainder up: a client 37 wide with an icon of 32
                   // puts it at (37 - 32 + 1) / 2 = 3, where plain halving gives 2. The dialog's
                   // painting has to round the same way, or every pixel below is off by one.
                   POINT at{(client.right - cx + 1) / 2, (client.bottom - cy + 1) / 2};
                   ClientToScreen(dlgWnd, &at);

                   // The icon as it draws on its own, compared where it is opaque.
                   display::Surface reference(cx, cy, 0x123456);
                   // Drawing at 0, 0 on a surface of its own shows what the icon alone covers,
                   // with no window behind it.
                   HDC dc = gdi::CreateSurfaceDC(&reference, POINT{0, 0}, {RECT{0, 0, cx, cy}});
                   DrawIcon(dc, 0, 0, icon);
                   gdi::DeleteSurfaceDC(dc);
                   int compared = 0;
                   for (int y = 0; y < cy; ++y)
                       for (int x = 0; x < cx; ++x) {
                           // A pixel that still has the fill colour was not drawn by the icon. On
                           // the screen the background shows there, so it is left out.
                           if (reference.at(x, y) == 0x123456) continue;
                           ASSERT_EQ(display().screenPixel(at.x + x, at.y + y), reference.at(x, y)) << x << "," << y;
                           ++compared;
                       }
                   // An icon that drew nothing would pass the loop with no comparison at all. At
                   // 32 by 32 more than 512 pixels must have been compared.
                   EXPECT_GT(compared, cx * cy / 2);

                   EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(dlgWnd, WM_QUERYDRAGICON, 0, 0)), icon);
                   // The spy starts after the direct question above, so that message is not
                   // counted and a count of 1 must come from the drag.
                   MessageSpy spy{dlgWnd};
                   RECT tile;
                   GetWindowRect(dlgWnd, &tile);
                   display().moveMouse(tile.left + 20, tile.top + 20);
                   display().pressButton();
                   // The pointer goes 40 pixels right and 60 up while the button is down, which
                   // makes this a drag and not a click.
                   display().moveMouse(tile.left + 60, tile.top - 40);
                   display().releaseButton();
                   // The mouse input has to be handled inside this step, or the count would be
                   // read before the drag took place.
                   user::PumpMessages();
                   EXPECT_GE(spy.count(dlgWnd, WM_QUERYDRAGICON), 1);
               }});
}

// Mended, the last: another client of the desktop destroys the window; the
// dialog ends as cancelled at once, with no input to wait for.
enum class Closing { Ok, Cancel, Escape, CloseBox, DestroyedFromOutside };

class MainDialogClosingTest : public MainDialogTest, public ::testing::WithParamInterface<Closing> {
protected:
    // The window comes as an argument because the two tests reach it differently: one through
    // dlg(), the other through AfxGetMainWnd() with no dialog of the fixture involved.
    void closeThe(HWND dlgWnd)
    {
        RECT r;
        switch (GetParam()) {
        case Closing::Ok:
        case Closing::Cancel:
            GetWindowRect(GetDlgItem(dlgWnd, GetParam() == Closing::Ok ? IDOK : IDCANCEL), &r);
            display().click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            break;
        case Closing::Escape: display().pressKey(VK_ESCAPE); break;
        case Closing::CloseBox: {
            GetWindowRect(dlgWnd, &r);
            // The layout is relative to the window's own corner, so the window's place is added
            // for the click: a window at x = 200 with the box from 380 to 396 is clicked at 588.
            RECT box = user::LayoutOf(user::Find(dlgWnd)).closeBox;
            display().click(r.left + (box.left + box.right) / 2, r.top + (box.top + box.bottom) / 2);
            break;
        }
        case Closing::DestroyedFromOutside: display().destroyFromOutside(desktopWindowOf(dlgWnd)); break;
        }
    }
};

TEST_P(MainDialogClosingTest, EndsTheDialogWithItsResult)
{
    // The result alone cannot tell how the dialog ended. The first flag proves that the closing
    // step ran, the second that the loop did not wait for input once more afterwards.
    bool closing = false, stillOpen = false;
    INT_PTR result = runDialog({[&] {
                                    closing = true;
                                    closeThe(dlg().GetSafeHwnd());
                                },
                                [&] { stillOpen = true; }},
                               true);
    EXPECT_TRUE(closing);
    EXPECT_FALSE(stillOpen);
    // OK is the one way that confirms; the other four give the result of Cancel.
    EXPECT_EQ(result, GetParam() == Closing::Ok ? IDOK : IDCANCEL);
}

// The application's one dialog ends, and InitInstance returns FALSE so that
// the program ends without a message loop.
TEST_P(MainDialogClosingTest, EndsTheApplication)
{
    bool closing = false, stillOpen = false;
    // InitInstance makes and runs its own dialog, so the steps go straight to the display and
    // runDialog is not used.
    display().addStep([&] {
        closing = true;
        closeThe(AfxGetMainWnd()->GetSafeHwnd());
    });
    display().addStep([&] { stillOpen = true; });
    EXPECT_FALSE(theApp.InitInstance());
    EXPECT_TRUE(closing);
    EXPECT_FALSE(stillOpen);
    // A pointer left here would refer to a dialog that has already ended.
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
}

// Five ways by two tests make ten runs. A new value of Closing needs an entry here and a case in
// closeThe.
INSTANTIATE_TEST_SUITE_P(EveryWay, MainDialogClosingTest,
                         ::testing::Values(Closing::Ok, Closing::Cancel, Closing::Escape, Closing::CloseBox,
                                           Closing::DestroyedFromOutside));
