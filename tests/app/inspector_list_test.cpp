// The inspector list on its own, in a plain window of the framework: a list
// that makes its own window, an empty list, the divider's first placement,
// and how names and values are drawn, and said in words to a reader.
#include <string>
#include <vector>

#include "inspector/inspector_list.h"
#include "platform/user/window_observer.h"
#include "tests/support/headless_test.h"

namespace {

constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE | LBS_SORT |
    LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;

}  // namespace

class InspectorListTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        ASSERT_TRUE(host_.CreateEx(0, "AfxWnd", "host", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, 0));
        ASSERT_TRUE(list_.Create(kListStyle, CRect(10, 10, 210, 130), &host_, 1000));
    }
    void TearDown() override
    {
        host_.DestroyWindow();
        HeadlessTest::TearDown();
    }
    std::uint32_t listPixel(int x, int y)
    {
        POINT p{x, y};
        list_.ClientToScreen(&p);
        return display().screenPixel(p.x, p.y);
    }
    // Pixels that differ from the white background in a part of a row.
    int inkIn(int row, int left, int right)
    {
        CRect rc;
        list_.GetItemRect(row, rc);
        int ink = 0;
        for (int y = rc.top + 3; y < rc.bottom - 2; ++y)
            for (int x = left; x < right; ++x) ink += listPixel(x, y) != 0xFFFFFF && listPixel(x, y) != 0xC0C0C0;
        return ink;
    }

    CWnd host_;
    CInspectorList list_;
};

// A list that makes its own window is owner-drawn with fixed rows and unsorted.
TEST_F(InspectorListTest, MakingItsOwnWindowGivesFixedUnsortedRows)
{
    DWORD style = static_cast<DWORD>(GetWindowLong(list_.GetSafeHwnd(), GWL_STYLE));
    EXPECT_EQ(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE | LBS_SORT), LBS_OWNERDRAWFIXED);
    constexpr DWORD kept = LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
    EXPECT_EQ(style & kept, kept);
    EXPECT_NE(list_.m_hSplitCursor, nullptr);
    EXPECT_NE(static_cast<HFONT>(list_.m_editorFont), nullptr);

    CInspectorEntry b("b", "", EK_TEXT, ""), a("a", "", EK_TEXT, "");
    EXPECT_EQ(list_.AddEntry(&b), 0);
    EXPECT_EQ(list_.AddEntry(&a), 1);
    EXPECT_EQ(list_.GetItemDataPtr(0), &b);
    EXPECT_EQ(list_.GetItemHeight(0), CInspectorList::kRowHeight);
}

TEST_F(InspectorListTest, AnEmptyListPaintsOnlyItsBackgroundButPlacesTheDivider)
{
    list_.SetFocus();
    list_.Invalidate();
    pump();
    CRect client;
    list_.GetClientRect(client);
    EXPECT_EQ(list_.m_nSplitX, client.Width() / 2);  // placed by the focus request
    for (int y = 0; y < client.bottom; y += 7)
        for (int x = 0; x < client.right; x += 5) ASSERT_EQ(listPixel(x, y), 0xFFFFFFu) << x << "," << y;
}

// The divider is placed once, at the first draw request; resizing does not move it.
TEST_F(InspectorListTest, TheDividerKeepsItsFirstPlaceWhenTheListIsResized)
{
    CInspectorEntry e("Name", "Value", EK_TEXT, "");
    list_.AddEntry(&e);
    pump();
    const int first = list_.m_nSplitX;
    EXPECT_EQ(first, 100);
    list_.MoveWindow(10, 10, 300, 120, TRUE);
    pump();
    EXPECT_EQ(list_.m_nSplitX, first);
}

TEST_F(InspectorListTest, ALongNameIsCutInsideItsCellAndALongValueRunsToTheEdge)
{
    const std::string lots(60, 'W');
    CInspectorEntry e(lots.c_str(), lots.c_str(), EK_TEXT, "");
    list_.AddEntry(&e);
    pump();
    const int split = list_.m_nSplitX;
    CRect client;
    list_.GetClientRect(client);
    EXPECT_GT(inkIn(0, 3, split - 4), 0);
    EXPECT_EQ(inkIn(0, split - 4, split), 0);  // 3 pixels inside the name cell's right side, and its edge
    EXPECT_GT(inkIn(0, client.right - 6, client.right), 0);
}

// An ampersand is a mnemonic prefix: hidden, the next character underlined; two show one.
TEST_F(InspectorListTest, AnAmpersandInANameDrawsAsAMnemonic)
{
    CInspectorEntry plain("AB", "", EK_TEXT, ""), prefixed("A&B", "", EK_TEXT, ""), doubled("A&&B", "", EK_TEXT, "");
    list_.AddEntry(&plain);
    list_.AddEntry(&prefixed);
    list_.AddEntry(&doubled);
    pump();
    const int split = list_.m_nSplitX;
    const int plainInk = inkIn(0, 0, split), prefixedInk = inkIn(1, 0, split), doubledInk = inkIn(2, 0, split);
    EXPECT_GT(prefixedInk, plainInk);  // the underline
    EXPECT_LT(prefixedInk - plainInk, 15);
    EXPECT_GT(doubledInk, prefixedInk);  // a visible '&' between the letters
}

// What a reader is told of a row: its name, with its value as the
// description. Each row the list draws is announced, so that a value that
// changed is heard when it is drawn.
TEST_F(InspectorListTest, ARowSaysItsNameAndValueInWordsAndEachDrawingIsAnnounced)
{
    CInspectorEntry enabled("Enabled", "true", EK_CHOICE, "true|false"), text("Text", "", EK_TEXT, "");
    list_.AddEntry(&enabled);
    list_.AddEntry(&text);
    pump();
    struct DrawnRows : user::WindowObserver {
        HWND list = nullptr;
        std::vector<int> rows;
        void windowChanged(const user::WindowEvent& e) override
        {
            if (e.change == user::WindowChange::TextChanged && e.hwnd == list && e.item >= 0) rows.push_back(e.item);
        }
    } drawn;
    drawn.list = list_.GetSafeHwnd();
    user::SetWindowObserver(&drawn);
    const auto words = [&](int row) {
        LBROWTEXT said;
        const LRESULT answer =
            list_.SendMessage(LB_GETROWTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&said));
        return answer == LB_ERR ? std::string("no row") : said.name + "=" + said.description;
    };
    EXPECT_EQ(words(0), "Enabled=true");
    EXPECT_EQ(words(1), "Text=");
    EXPECT_EQ(words(2), "no row");
    enabled.m_strValue = "false";
    list_.Invalidate(TRUE);
    pump();
    user::SetWindowObserver(nullptr);
    EXPECT_EQ(drawn.rows, (std::vector<int>{0, 1}));
    EXPECT_EQ(words(0), "Enabled=false");
}
