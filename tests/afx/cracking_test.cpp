// Each handler signature gets its arguments from the message's wParam and
// lParam, and its result becomes the window procedure's.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/afx/afx_fixture.h"

namespace {

using afx_test::AfxTest;

// An arbitrary non-null value. It is handed back by OnQueryDragIcon and compared as a number, so
// no icon has to exist behind it.
const HICON kDragIcon = reinterpret_cast<HICON>(static_cast<UINT_PTR>(0x1234));

// Each handler writes what it was given into `heard` as a short text, so one string comparison
// checks the choice of handler, the order of its arguments and their signs together. Handlers with
// a result return a recognisable one, which the test expects back from SendMessage.
class CProbe : public CWnd {
public:
    // Declared here and defined after the class, where the handlers it lists are known.
    static const MessageMap<CProbe> messageMap;
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }

    std::string heard;
    void say(const std::ostringstream& s) { heard = s.str(); }
    // Windows are compared by handle, not by object address, so a handler may be given any CWnd
    // that stands for the same window. A null pointer gives a null handle.
    HWND handleOf(CWnd* w) const { return w ? w->m_hWnd : nullptr; }

    void OnPaint()
    {
        heard = "paint";
        // Validating the whole client area ends the paint request. Without it the window would
        // stay invalid and WM_PAINT would keep coming.
        ValidateRect(nullptr);
    }
    void OnLButtonDown(UINT flags, CPoint p)
    {
        std::ostringstream s;
        s << "down " << flags << " " << p.x << "," << p.y;
        say(s);
    }
    void OnMouseMove(UINT flags, CPoint p)
    {
        std::ostringstream s;
        s << "move " << flags << " " << p.x << "," << p.y;
        say(s);
    }
    BOOL OnSetCursor(CWnd* w, UINT hit, UINT msg)
    {
        std::ostringstream s;
        // The cast makes HTERROR print as -2 instead of a large unsigned number. std::hex comes
        // after it, so the message alone is in hexadecimal: WM_LBUTTONDOWN prints as 201.
        s << "cursor " << (handleOf(w) == m_hWnd) << " " << static_cast<int>(hit) << " " << std::hex << msg;
        say(s);
        return TRUE;
    }
    void OnCaptureChanged(CWnd* w)
    {
        std::ostringstream s;
        s << "capture " << (handleOf(w) == m_hWnd);
        say(s);
    }
    void OnKillFocus(CWnd* w)
    {
        std::ostringstream s;
        s << "killfocus " << (handleOf(w) == m_hWnd);
        say(s);
    }
    void OnSize(UINT type, int cx, int cy)
    {
        std::ostringstream s;
        s << "size " << type << " " << cx << "x" << cy;
        say(s);
    }
    void OnKeyDown(UINT key, UINT repeat, UINT flags)
    {
        std::ostringstream s;
        s << "key " << key << " " << repeat << " " << flags;
        say(s);
    }
    void OnTimer(UINT_PTR id)
    {
        std::ostringstream s;
        s << "timer " << id;
        say(s);
    }
    HCURSOR OnQueryDragIcon()
    {
        heard = "dragicon";
        return kDragIcon;
    }
    LRESULT OnUser(WPARAM wp, LPARAM lp)
    {
        std::ostringstream s;
        s << "user " << wp << " " << lp;
        say(s);
        return 77;
    }
    BOOL OnEraseBkgnd(CDC* dc)
    {
        std::ostringstream s;
        // The case sends 0x50 as the device context. Its handle is compared and nothing is drawn
        // with it, so the value need not be a real one.
        s << "erase " << (dc->m_hDC == reinterpret_cast<HDC>(0x50));
        say(s);
        return TRUE;
    }
    HBRUSH OnCtlColor(CDC*, CWnd* w, UINT kind)
    {
        std::ostringstream s;
        s << "ctlcolor " << kind << " " << (handleOf(w) == m_hWnd);
        say(s);
        return nullptr;
    }
};
// The first member links to the base class's map, the second lists this class's own entries. on()
// takes handlers of different signatures, and the cases below hold one message for each entry
// except WM_PAINT.
const MessageMap<CProbe> CProbe::messageMap{&CWnd::messageMap,
                                            {
                                                on(WM_PAINT, &CProbe::OnPaint),
                                                on(WM_LBUTTONDOWN, &CProbe::OnLButtonDown),
                                                on(WM_MOUSEMOVE, &CProbe::OnMouseMove),
                                                on(WM_SETCURSOR, &CProbe::OnSetCursor),
                                                on(WM_CAPTURECHANGED, &CProbe::OnCaptureChanged),
                                                on(WM_KILLFOCUS, &CProbe::OnKillFocus),
                                                on(WM_SIZE, &CProbe::OnSize),
                                                on(WM_KEYDOWN, &CProbe::OnKeyDown),
                                                on(WM_TIMER, &CProbe::OnTimer),
                                                on(WM_QUERYDRAGICON, &CProbe::OnQueryDragIcon),
                                                on(WM_USER + 5, &CProbe::OnUser),
                                                on(WM_ERASEBKGND, &CProbe::OnEraseBkgnd),
                                                on(WM_CTLCOLOREDIT, &CProbe::OnCtlColor),
                                            }};

class CrackingTest : public AfxTest {};

TEST_F(CrackingTest, ArgumentsAndResultsFollowTheHandlersSignature)
{
    CProbe probe;
    ASSERT_TRUE(makeTop(probe));
    // The same handle in both parameter types, because some messages carry the window in wParam
    // and others in lParam.
    const auto self = reinterpret_cast<WPARAM>(probe.m_hWnd);
    const auto selfL = reinterpret_cast<LPARAM>(probe.m_hWnd);
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* heard;
        LRESULT result;
    };
    // In the first row MK_LBUTTON | MK_SHIFT is 1 | 4 = 5, and the low half 0xFFFB must be
    // sign-extended to give -5. In the key row the low half is the repeat count 3 and the high
    // half 0x1C prints as 28.
    const Case cases[] = {
        // the point is two signed 16-bit halves
        {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(static_cast<WORD>(-5), 7), "down 5 -5,7", 0},
        {WM_MOUSEMOVE, 0, MAKELPARAM(300, static_cast<WORD>(-1)), "move 0 300,-1", 0},
        // a negative hit-test code survives, the mouse message is the high half
        {WM_SETCURSOR, self, MAKELPARAM(static_cast<WORD>(HTERROR), WM_LBUTTONDOWN), "cursor 1 -2 201", TRUE},
        {WM_CAPTURECHANGED, 0, selfL, "capture 1", 0},  // the new capture is in lParam
        {WM_KILLFOCUS, self, 0, "killfocus 1", 0},      // the other window in wParam
        {WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480), "size 0 640x480", 0},
        {WM_KEYDOWN, VK_RETURN, MAKELPARAM(3, 0x1C), "key 13 3 28", 0},
        {WM_TIMER, 42, 0, "timer 42", 0},
        {WM_QUERYDRAGICON, 0, 0, "dragicon", reinterpret_cast<LRESULT>(kDragIcon)},
        {WM_USER + 5, 11, -12, "user 11 -12", 77},
        {WM_ERASEBKGND, 0x50, 0, "erase 1", TRUE},
        {WM_CTLCOLOREDIT, 0x50, selfL, "ctlcolor 1 1", 0},
    };
    for (const Case& c : cases) {
        // Creating the window or an earlier case may have left a text here. Cleared, a message
        // that reaches no handler fails instead of matching an old text.
        probe.heard.clear();
        const LRESULT result = ::SendMessage(probe.m_hWnd, c.message, c.wParam, c.lParam);
        EXPECT_EQ(probe.heard, c.heard) << std::hex << c.message;
        EXPECT_EQ(result, c.result) << std::hex << c.message;
    }
    probe.DestroyWindow();
}

TEST_F(CrackingTest, AnUnlistedMessageGetsTheDefaultProcessing)
{
    CProbe probe;
    ASSERT_TRUE(makeTop(probe));
    ::SendMessage(probe.m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("renamed"));
    // CProbe has no entry for WM_SETTEXT, so reading the new title back shows that the message
    // went past its map and was still carried out.
    CString text;
    probe.GetWindowText(text);
    EXPECT_STREQ(text, "renamed");
    probe.DestroyWindow();
}

}  // namespace
