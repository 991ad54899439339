// What the framework's tests share: the headless window system, framework
// top-level windows to put children in, and clicks on list rows.
#pragma once

#include "platform/afx/afxwin.h"
#include "tests/support/headless_test.h"

namespace afx_test {

class AfxTest : public HeadlessTest {
protected:
    void TearDown() override
    {
        AfxFreeTemporaryObjects();
        HeadlessTest::TearDown();
    }
    // A plain top-level window of the framework at (100, 100), 400 x 300.
    static BOOL makeTop(CWnd& wnd)
    {
        return wnd.CreateEx(0, nullptr, "top", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                            nullptr);
    }
    // A list box child made by the window system alone, with four rows.
    static HWND makeRawList(const CWnd& parent, int id, DWORD style = LBS_NOTIFY)
    {
        const HWND list =
            ::CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 10, 10, 200, 150,
                             parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
        for (const char* row : {"zero", "one", "two", "three"})
            ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
        return list;
    }
    // Presses and releases the left button on the middle of row `row`.
    void clickRow(HWND list, int row)
    {
        RECT rc{};
        ::SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rc));
        POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ::ClientToScreen(list, &pt);
        display().click(pt.x, pt.y);
        pump();
    }
};

}  // namespace afx_test
