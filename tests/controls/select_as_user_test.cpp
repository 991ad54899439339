// LB_SELECTASUSER and CB_SELECTASUSER: a row or item selected through them
// reaches the owner exactly as one the user selects with a key or a click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/controls/control_fixture.h"

namespace {

using controls_test::ControlTest;
using controls_test::ItemRect;

class SelectAsUserTest : public ControlTest {
protected:
    HWND makeList(DWORD style)
    {
        HWND list = create("ListBox", WS_BORDER | LBS_NOINTEGRALHEIGHT | style, RECT{10, 10, 210, 112});
        for (const char* row : {"alpha", "beta", "gamma", "delta"})
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
        return list;
    }
    HWND makeCombo()
    {
        HWND combo = create("ComboBox", WS_BORDER | CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT, RECT{20, 40, 220, 160});
        for (const char* item : {"", "true", "false"})
            SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        return combo;
    }
    // The combo box's list while it is dropped.
    static HWND listOf(HWND combo)
    {
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        SendMessage(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
        return info.hwndList;
    }
    void clickItem(HWND list, int row)
    {
        const POINT at = center(list, ItemRect(list, row));
        display().click(at.x, at.y);
        pump();
    }
};

TEST_F(SelectAsUserTest, TheOwnerHearsWhatAKeyOrAClickWouldHaveSent)
{
    enum class Control { List, QuietList, ClosedCombo, DroppedCombo };
    struct Case {
        const char* what;
        Control control;
        int from;  // selected before
        int vk;    // the user's key; 0: a click on the row `to`
        int to;
        std::vector<int> heard;
    };
    const Case cases[] = {
        {"list: Down to the next row", Control::List, 0, VK_DOWN, 1, {LBN_SELCHANGE}},
        {"list: End to the last row", Control::List, 1, VK_END, 3, {LBN_SELCHANGE}},
        {"list: Home on the first row", Control::List, 0, VK_HOME, 0, {}},
        {"list: a click on another row", Control::List, 0, 0, 2, {LBN_SELCHANGE}},
        {"list without LBS_NOTIFY: Down", Control::QuietList, 0, VK_DOWN, 1, {}},
        {"closed combo: Down", Control::ClosedCombo, 0, VK_DOWN, 1, {CBN_SELCHANGE}},
        {"closed combo: Up on the first item", Control::ClosedCombo, 0, VK_UP, 0, {}},
        {"dropped combo: a click on another item",
         Control::DroppedCombo,
         0,
         0,
         2,
         {CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}},
        {"dropped combo: a click on the selected item", Control::DroppedCombo, 1, 0, 1, {CBN_SELENDOK, CBN_CLOSEUP}},
    };
    for (const Case& c : cases) {
        for (const bool byMessage : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (byMessage ? ", by the message" : ", by the user"));
            const bool isList = c.control == Control::List || c.control == Control::QuietList;
            HWND h = isList ? makeList(c.control == Control::List ? LBS_NOTIFY : 0) : makeCombo();
            SendMessage(h, isList ? LB_SETCURSEL : CB_SETCURSEL, static_cast<WPARAM>(c.from), 0);
            SetFocus(h);
            pump();
            if (c.control == Control::DroppedCombo) key(VK_F4);
            ASSERT_EQ(SendMessage(h, CB_GETDROPPEDSTATE, 0, 0) != FALSE, c.control == Control::DroppedCombo && !isList);
            forget();
            if (byMessage) {
                EXPECT_EQ(SendMessage(h, isList ? LB_SELECTASUSER : CB_SELECTASUSER, static_cast<WPARAM>(c.to), 0),
                          c.to);
                pump();
            } else if (c.vk) {
                key(c.vk);
            } else {
                clickItem(isList ? h : listOf(h), c.to);
            }
            EXPECT_EQ(SendMessage(h, isList ? LB_GETCURSEL : CB_GETCURSEL, 0, 0), c.to);
            EXPECT_EQ(codes(h), c.heard);
            if (!isList) {
                EXPECT_EQ(SendMessage(h, CB_GETDROPPEDSTATE, 0, 0), FALSE);
            }
            DestroyWindow(h);
        }
    }
}

TEST_F(SelectAsUserTest, NoSuchRowChangesNothingAndSaysNothing)
{
    const struct {
        const char* cls;
        UINT message;
        LRESULT error;
        WPARAM row;
    } cases[] = {
        {"ListBox", LB_SELECTASUSER, LB_ERR, 4},
        {"ListBox", LB_SELECTASUSER, LB_ERR, static_cast<WPARAM>(-1)},
        {"ComboBox", CB_SELECTASUSER, CB_ERR, 3},
        {"ComboBox", CB_SELECTASUSER, CB_ERR, static_cast<WPARAM>(-1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " row " + std::to_string(static_cast<LRESULT>(c.row)));
        const bool isList = std::string(c.cls) == "ListBox";
        HWND h = isList ? makeList(LBS_NOTIFY) : makeCombo();
        SendMessage(h, isList ? LB_SETCURSEL : CB_SETCURSEL, 1, 0);
        pump();
        forget();
        EXPECT_EQ(SendMessage(h, c.message, c.row, 0), c.error);
        EXPECT_EQ(SendMessage(h, isList ? LB_GETCURSEL : CB_GETCURSEL, 0, 0), 1);
        EXPECT_TRUE(codes(h).empty());
        DestroyWindow(h);
    }
}

}  // namespace
