// Windows as objects: classes, the tree and z-order, geometry, per-window
// data, icons and fonts; the metrics, the work area and the clipboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/user/window_pos.h"
#include "tests/support/headless_test.h"
#include "tests/support/message_spy.h"
#include "tests/user/test_windows.h"

namespace {

// Every test starts with a fresh captioned window, 300 by 200 pixels, at (100, 100) on the screen.
// Expected coordinates below build on that place.
class Windows : public testwin::WindowTest {
protected:
    void SetUp() override
    {
        // The base fixture sets up first, because creating a window needs what it prepares.
        WindowTest::SetUp();
        top = testwin::TopLevel(RECT{100, 100, 400, 300});  // a caption: client origin at (103, 121)
    }
    HWND top = nullptr;
};

TEST_F(Windows, ClassRegistrationRules)
{
    WNDCLASSEX wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "mqtestwindow";  // names are compared without case
    EXPECT_EQ(RegisterClassEx(&wc), 0);
    wc.lpszClassName = "Fresh";
    wc.cbWndExtra = 16;
    const ATOM atom = RegisterClassEx(&wc);
    EXPECT_NE(atom, 0);
    WNDCLASSEX out;
    // An atom can stand in for the class name: MAKEINTRESOURCE carries it in the pointer's value.
    ASSERT_TRUE(GetClassInfoEx(nullptr, MAKEINTRESOURCE(atom), &out));
    EXPECT_EQ(out.cbWndExtra, 16);
    EXPECT_STREQ(out.lpszClassName, "Fresh");
    wc.lpfnWndProc = nullptr;
    wc.lpszClassName = "NoProc";
    EXPECT_EQ(RegisterClassEx(&wc), 0);
    EXPECT_EQ(RegisterClassEx(nullptr), 0);
    HWND h = testwin::Child(top, RECT{0, 0, 5, 5}, 1, WS_CHILD, 0, "Fresh");
    char name[8];
    // The result counts characters without the terminator, so "Fresh" gives 5 and fills 6 of the 8
    // bytes.
    EXPECT_EQ(GetClassName(h, name, sizeof name), 5);
    EXPECT_STREQ(name, "Fresh");
    // The class can go while h still exists. The second call fails because the name is already
    // gone, which also shows that this lookup ignores case.
    EXPECT_TRUE(UnregisterClass("FRESH", nullptr));
    EXPECT_FALSE(UnregisterClass("Fresh", nullptr));
    EXPECT_EQ(SendMessage(h, WM_GETTEXTLENGTH, 0, 0), 0);  // its window still works
}

TEST_F(Windows, GeometryAndCoordinateMapping)
{
    HWND child = testwin::Child(top, RECT{10, 20, 110, 70});
    RECT wr, cr;
    GetWindowRect(child, &wr);
    GetClientRect(child, &cr);
    // The client origin of top is (100 + 3, 100 + 3 + 18) = (103, 121), from the frame and caption
    // sizes. Adding the child's (10, 20) gives (113, 141).
    EXPECT_EQ(wr.left, 113);
    EXPECT_EQ(wr.top, 141);
    // The child has no frame, so its client area is its whole 100 by 50, measured from its own
    // corner.
    EXPECT_EQ(cr.right, 100);
    EXPECT_EQ(cr.bottom, 50);
    POINT p{1, 2};
    ClientToScreen(child, &p);
    // The point moves by the child's screen origin: 113 + 1 and 141 + 2.
    EXPECT_EQ(p.x, 114);
    EXPECT_EQ(p.y, 143);
    ScreenToClient(top, &p);
    // Going back through top subtracts its client origin instead: 114 - 103 and 143 - 121.
    EXPECT_EQ(p.x, 11);
    EXPECT_EQ(p.y, 22);
    POINT pts[2] = {{0, 0}, {5, 5}};
    MapWindowPoints(child, top, pts, 2);
    EXPECT_EQ(pts[1].x, 15);
    EXPECT_EQ(pts[1].y, 25);
    MapWindowPoints(top, nullptr, pts, 1);
    // The call above had already turned pts[0] into (10, 20) in top's coordinates, so the null
    // window, meaning the screen, adds 103 to 10.
    EXPECT_EQ(pts[0].x, 113);
    RECT desk;
    GetWindowRect(GetDesktopWindow(), &desk);
    EXPECT_EQ(desk.right, 1024);
    EXPECT_EQ(desk.bottom, 768);
}

TEST_F(Windows, TreeAndZOrder)
{
    // The three squares overlap in steps of 20, so a hit test in a shared spot depends on z-order
    // alone.
    HWND a = testwin::Child(top, RECT{0, 0, 50, 50}, 1);
    HWND b = testwin::Child(top, RECT{20, 20, 70, 70}, 2);
    HWND c = testwin::Child(top, RECT{40, 40, 90, 90}, 3);
    // Creation order is z-order: the first child is on top, as dialogs rely on for their tab order.
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
    EXPECT_EQ(GetWindow(a, GW_HWNDLAST), c);
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetTopWindow(top), c);
    // The second argument is the window to be placed behind. The order goes from c, a, b to a, c,
    // b.
    SetWindowPos(c, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
    // This leaves c, b, a from top to bottom, the order that the hit tests below rely on.
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), c);
    POINT inB = testwin::ScreenPoint(top, 25, 25);  // covered by a and b; a is now at the bottom
    EXPECT_EQ(WindowFromPoint(inB), b);
    // (45, 45) lies in all three children, and c is the topmost.
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{45, 45}), c);
    // A point in the client area but in no child gives the parent itself; a point outside the
    // parent gives null.
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{250, 150}), top);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{-5, 0}), nullptr);
    EXPECT_TRUE(IsChild(top, a));
    EXPECT_FALSE(IsChild(a, top));
    int n = 0;
    // The callback counts through the pointer in its LPARAM and returns FALSE on the second child,
    // so the third is not visited.
    EnumChildWindows(
        top, [](HWND, LPARAM lp) -> BOOL { return ++*reinterpret_cast<int*>(lp) < 2; }, reinterpret_cast<LPARAM>(&n));
    EXPECT_EQ(n, 2);  // stopped by the callback
}

TEST_F(Windows, TopLevelsFollowTheirOwnersAndTheDisplay)
{
    // For a WS_POPUP window the parent argument names the owner. It is not a child of top and is
    // not clipped to it.
    HWND owned =
        CreateWindowEx(0, testwin::kClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, top, nullptr, nullptr, nullptr);
    HWND other = testwin::TopLevel(RECT{500, 500, 600, 600});
    // Raising the owner has to carry the owned window along, giving owned, top, other.
    BringWindowToTop(top);
    EXPECT_EQ(GetTopWindow(nullptr), owned);  // the owned one stays above its owner
    EXPECT_EQ(GetWindow(owned, GW_OWNER), top);
    // For an owned popup GetParent answers with the owner.
    EXPECT_EQ(GetParent(owned), top);
    // The display keeps its own stacking order, which must match the one among the windows.
    const auto z = display().windowsInZOrder();
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[0], desktopWindowOf(owned));
    EXPECT_EQ(z[1], desktopWindowOf(top));
    EXPECT_EQ(z[2], desktopWindowOf(other));
}

TEST_F(Windows, PerWindowDataAndProperties)
{
    WNDCLASSEX wc;
    wc.lpfnWndProc = DefWindowProc;
    // Room for three values: with an 8-byte LONG_PTR that is 24 bytes, so offsets 0, 8 and 16 are
    // usable and 24 is the first one past the end.
    wc.cbWndExtra = 3 * sizeof(LONG_PTR);
    wc.lpszClassName = "WithExtra";
    RegisterClassEx(&wc);
    HWND h = testwin::Child(top, RECT{0, 0, 5, 5}, 1, WS_CHILD, 0, "WithExtra");
    // The setter returns the previous value. Extra bytes start as zero, so the first call gives 0
    // and the later one gives 1234.
    EXPECT_EQ(SetWindowLongPtr(h, 8, 1234), 0);
    EXPECT_EQ(GetWindowLongPtr(h, 8), 1234);
    EXPECT_EQ(SetWindowLongPtr(h, 8, 99), 1234);
    EXPECT_EQ(GetWindowLongPtr(h, 3 * sizeof(LONG_PTR)), 0);  // past the end: nothing
    EXPECT_EQ(SetWindowLongPtr(h, 100, 5), 0);
    SetWindowLongPtr(h, GWLP_USERDATA, 77);
    EXPECT_EQ(GetWindowLongPtr(h, GWLP_USERDATA), 77);
    EXPECT_EQ(GetWindowLongPtr(h, GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(top));
    EXPECT_EQ(GetWindowLongPtr(h, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&DefWindowProc));
    int data = 0;
    // A property holds only the pointer. Removing it hands the pointer back and leaves the data to
    // whoever owns it, here a local variable.
    EXPECT_TRUE(SetProp(h, "owner", &data));
    EXPECT_EQ(GetProp(h, "owner"), &data);
    EXPECT_EQ(GetProp(h, "other"), nullptr);
    EXPECT_EQ(RemoveProp(h, "owner"), &data);
    EXPECT_EQ(GetProp(h, "owner"), nullptr);
    EXPECT_FALSE(SetProp(h, nullptr, &data));
}

TEST_F(Windows, SubclassingReplacesTheProcedure)
{
    // Static, because a lambda that captures can't become a WNDPROC, and the procedure still has
    // to reach the original one.
    static WNDPROC original;
    original = reinterpret_cast<WNDPROC>(GetWindowLongPtr(top, GWLP_WNDPROC));
    WNDPROC sub = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_USER) return 7;
        return CallWindowProc(original, h, m, wp, lp);
    };
    // Setting the procedure returns the one it replaces, which a subclass must keep for passing
    // messages on.
    EXPECT_EQ(SetWindowLongPtr(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sub)),
              reinterpret_cast<LONG_PTR>(original));
    EXPECT_EQ(SendMessage(top, WM_USER, 0, 0), 7);
    // Messages the subclass doesn't handle still reach the original procedure, which reports the
    // text's 4 characters.
    EXPECT_EQ(SendMessage(top, WM_GETTEXTLENGTH, 0, 0), 4);
}

TEST_F(Windows, ShowHideAndVisibility)
{
    HWND child = testwin::Child(top, RECT{0, 0, 10, 10});
    MessageSpy spy{child};
    // ShowWindow returns whether the window was visible before the call, not whether the call
    // succeeded: TRUE for the first hide, then FALSE for both the second hide and the show.
    EXPECT_TRUE(ShowWindow(child, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_FALSE(ShowWindow(child, SW_HIDE));
    EXPECT_FALSE(ShowWindow(child, SW_SHOWNA));
    EXPECT_TRUE(IsWindowVisible(child));
    // Three calls but two messages: hiding a window that is already hidden sends none.
    EXPECT_EQ(spy.count(child, WM_SHOWWINDOW), 2);
    ShowWindow(top, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(child));  // visible only when every ancestor is
    EXPECT_FALSE(display().isShown(desktopWindowOf(top)));
}

TEST_F(Windows, MoveSendsPositionMessages)
{
    HWND child = testwin::Child(top, RECT{0, 0, 10, 10});
    MessageSpy spy{child};
    MoveWindow(child, 5, 6, 30, 40, TRUE);
    EXPECT_TRUE(spy.sawInOrder(child, {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
    // WM_SIZE packs the client width into the low word and the height into the high word; WM_MOVE
    // packs x and y the same way, relative to the parent's client area.
    auto size = spy.find(child, WM_SIZE);
    EXPECT_EQ(spy.messages()[*size].lParam, MAKELPARAM(30, 40));
    auto move = spy.find(child, WM_MOVE);
    EXPECT_EQ(spy.messages()[*move].lParam, MAKELPARAM(5, 6));
    // Drops the first move's messages, so the count covers only the repeated call.
    spy.clear();
    MoveWindow(child, 5, 6, 30, 40, TRUE);
    EXPECT_EQ(spy.count(child, WM_SIZE), 0);  // nothing changed
}

TEST_F(Windows, MovingATopLevelMovesItsDesktopWindow)
{
    MoveWindow(top, 50, 60, 200, 100, TRUE);
    const RECT shown = display().windowRect(desktopWindowOf(top));
    EXPECT_EQ(shown.left, 50);
    EXPECT_EQ(shown.top, 60);
    // MoveWindow takes a size while the rectangle holds edges: 50 + 200 and 60 + 100.
    EXPECT_EQ(shown.right, 250);
    EXPECT_EQ(shown.bottom, 160);
}

TEST_F(Windows, IconsGoToTheDisplayAndFontsStayWithControls)
{
    // A 40-byte bitmap header, then 16 x 16 pixels of 4 bytes, then a one-bit mask. A mask row
    // needs 2 bytes but is padded to 4, so the whole is 40 + 1024 + 64 = 1128 bytes.
    std::vector<BYTE> bits(40 + 16 * 16 * 4 + 16 * 4, 0);
    // Header size, width and height. The height is doubled, 32 for 16, because an icon counts the
    // colour image and the mask together.
    const std::uint32_t header[] = {40, 16, 32};
    std::memcpy(bits.data(), header, sizeof header);
    // The plane count and the bits per pixel, at their offsets in the bitmap header. Both are
    // small enough for the low byte alone.
    bits[12] = 1;
    bits[14] = 32;
    // The fourth byte of each pixel is its alpha; 0xFF makes the black square opaque.
    for (std::size_t i = 0; i < 16 * 16; ++i) bits[40 + i * 4 + 3] = 0xFF;
    HICON icon = CreateIconFromResourceEx(bits.data(), static_cast<DWORD>(bits.size()), TRUE, 0x00030000, 16, 16, 0);
    ASSERT_NE(icon, nullptr);
    // WM_SETICON returns the icon it replaces in that slot, and both slots were still empty.
    EXPECT_EQ(SendMessage(top, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon)), 0);
    EXPECT_EQ(SendMessage(top, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon)), 0);
    EXPECT_EQ(SendMessage(top, WM_GETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(icon));
    const display::Surface* shown = display().icon(desktopWindowOf(top));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width, 16);
    HFONT font = reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SendMessage(top, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    // A top-level window does not keep the font it is sent, so asking for it gives 0.
    EXPECT_EQ(SendMessage(top, WM_GETFONT, 0, 0), 0);
    DestroyWindow(top);
    // Setting an icon doesn't hand over its ownership. The test destroys it, after the window that
    // used it.
    DestroyIcon(icon);
}

// A display that counts the icons it is sent.
class IconCountingDisplay : public display::HeadlessDisplay {
public:
    // Counts first and then passes the icon on, since the test also reads back the surface that
    // the base class stores.
    void setIcon(display::WindowId id, const display::Surface& icon) override
    {
        ++sent;
        HeadlessDisplay::setIcon(id, icon);
    }
    int sent = 0;
};

struct IconCase {
    const char* what;
    std::vector<std::pair<WPARAM, int>>
        sets;        // WM_SETICON's which, and the icon: 0 none, 1 and 2 two of 16 and 32 pixels
    int sent;        // icons the display is sent
    int shownWidth;  // of the one it shows last
};

// The big icon is shown when there is one, otherwise the small one. In the fifth case the small
// one goes out, then the big one, then the small one again once the big is removed: three sends,
// ending at 16 pixels.
const IconCase kIconCases[] = {
    {"one icon as big and small goes once", {{ICON_BIG, 1}, {ICON_SMALL, 1}}, 1, 16},
    {"a small one, then it as the big too", {{ICON_SMALL, 1}, {ICON_BIG, 1}}, 1, 16},
    {"a small one beside a big one is not shown", {{ICON_BIG, 2}, {ICON_SMALL, 1}}, 1, 32},
    {"a new big one goes", {{ICON_BIG, 1}, {ICON_BIG, 2}}, 2, 32},
    {"the big one taken away shows the small one", {{ICON_SMALL, 1}, {ICON_BIG, 2}, {ICON_BIG, 0}}, 3, 16},
    {"the same big one again goes once", {{ICON_BIG, 2}, {ICON_BIG, 2}}, 1, 32},
};

// Not built on WindowTest, because the test must hand its own counting display to Initialize.
class DesktopIcons : public ::testing::TestWithParam<IconCase> {};

// Makes an opaque black icon that the caller must destroy. The mask is sized at 4 bytes a row,
// which is right for sides up to 32: a side of 32 gives 40 + 4096 + 128 = 4264 bytes.
HICON SquareIcon(int side)
{
    std::vector<BYTE> bits(40 + side * side * 4 + side * 4, 0);
    const std::uint32_t header[] = {40, static_cast<std::uint32_t>(side), static_cast<std::uint32_t>(2 * side)};
    std::memcpy(bits.data(), header, sizeof header);
    bits[12] = 1;
    bits[14] = 32;
    for (int i = 0; i < side * side; ++i) bits[40 + i * 4 + 3] = 0xFF;
    return CreateIconFromResourceEx(bits.data(), static_cast<DWORD>(bits.size()), TRUE, 0x00030000, side, side, 0);
}

TEST_P(DesktopIcons, TheDesktopHearsOfTheIconItShowsOnlyWhenItChanges)
{
    auto owned = std::make_unique<IconCountingDisplay>();
    // The reference is taken before the pointer is moved away, since owned is null afterwards.
    IconCountingDisplay& screen = *owned;
    user::Initialize(std::move(owned));
    testwin::RegisterClasses();
    // Indexed by the numbers in IconCase::sets, so 0 must stay null: sending it clears the slot.
    const HICON icons[] = {nullptr, SquareIcon(16), SquareIcon(32)};
    HWND top = testwin::TopLevel(RECT{100, 100, 400, 300});
    for (const auto& [which, icon] : GetParam().sets)
        SendMessage(top, WM_SETICON, which, reinterpret_cast<LPARAM>(icons[icon]));
    // Checked before the window is destroyed, so only the messages above can have counted.
    EXPECT_EQ(screen.sent, GetParam().sent);
    const display::Surface* shown = screen.icon(user::DesktopWindowOf(top));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width, GetParam().shownWidth);
    DestroyWindow(top);
    for (HICON icon : icons)
        if (icon) DestroyIcon(icon);
    user::Shutdown();
}

// Test names may hold only letters, digits and underscores, so the index is used in place of the
// descriptive text.
INSTANTIATE_TEST_SUITE_P(Sets, DesktopIcons, ::testing::ValuesIn(kIconCases),
                         [](const ::testing::TestParamInfo<IconCase>& i) { return std::to_string(i.index); });

TEST_F(Windows, MetricsAndWorkArea)
{
    struct Case {
        int index;
        int value;
    } cases[] = {{SM_CXVSCROLL, 16},  {SM_CYCAPTION, 18}, {SM_CXDLGFRAME, 3},  {SM_CXBORDER, 1},
                 {SM_CXEDGE, 2},      {SM_CXICON, 32},    {SM_CYICON, 32},     {SM_CXSMICON, 16},
                 {SM_CXSCREEN, 1024}, {SM_CYSCREEN, 768}, {SM_CXDOUBLECLK, 4}, {SM_CYDOUBLECLK, 4}};
    for (const Case& c : cases) EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
    EXPECT_EQ(GetDoubleClickTime(), 500u);
    RECT work;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    // The work area ends 28 pixels above the bottom of the screen, at 740.
    EXPECT_EQ(work.bottom, 768 - 28);
    EXPECT_FALSE(SystemParametersInfo(SPI_GETWORKAREA, 0, nullptr, 0));
    EXPECT_FALSE(SystemParametersInfo(0x9999, 0, &work, 0));
}

// Mended: no top-level window, whatever its style, gets a side beyond the
// platform's limit, made or resized so (its desktop window neither); a
// child is not held to it.
TEST_F(Windows, NoTopLevelWindowIsSizedBeyondThePlatformsLimit)
{
    const int limit = user::kMaxTopLevelSide;
    const int huge = 6'000'000;
    HWND made = CreateWindowEx(0, testwin::kClass, "", WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, huge, huge, nullptr,
                               nullptr, nullptr, nullptr);
    ASSERT_TRUE(made);
    // The window's own rectangle must be exactly at the limit, while its desktop window only has
    // to stay within it.
    auto check = [&](HWND h) {
        RECT rc;
        GetWindowRect(h, &rc);
        EXPECT_EQ(rc.right - rc.left, limit);
        EXPECT_EQ(rc.bottom - rc.top, limit);
        const RECT shown = display().windowRect(desktopWindowOf(h));
        EXPECT_LE(shown.right - shown.left, limit);
        EXPECT_LE(shown.bottom - shown.top, limit);
    };
    check(made);
    HWND resized = testwin::TopLevel(RECT{0, 0, 100, 100});
    // The height is the largest 32-bit signed value, so adding it to a positive top edge would
    // overflow if the size weren't cut first.
    SetWindowPos(resized, nullptr, 0, 0, huge, 0x7FFFFFFF, SWP_NOZORDER | SWP_NOMOVE);
    check(resized);
    HWND child = testwin::Child(resized, RECT{0, 0, 10, 10});
    SetWindowPos(child, nullptr, 0, 0, limit + 100, 50, SWP_NOZORDER | SWP_NOMOVE);
    RECT rc;
    GetWindowRect(child, &rc);
    EXPECT_EQ(rc.right - rc.left, limit + 100);
    DestroyWindow(made);
    DestroyWindow(resized);
}

TEST_F(Windows, ClipboardTextGoesThroughTheDisplay)
{
    EXPECT_FALSE(EmptyClipboard());  // not open
    ASSERT_TRUE(OpenClipboard(top));
    // An open clipboard can't be opened again, not even for the same window, until it is closed.
    EXPECT_FALSE(OpenClipboard(top));
    EmptyClipboard();
    // The accented letter takes two bytes in UTF-8, so the five letters fill all 6 bytes and leave
    // no room for a terminator.
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 6);
    std::memcpy(GlobalLock(mem), "héllo", 6);
    GlobalUnlock(mem);
    // On success the clipboard owns the block, so the test must not free it.
    EXPECT_EQ(SetClipboardData(CF_TEXT, mem), mem);
    CloseClipboard();
    EXPECT_EQ(display().clipboardText(), "héllo");  // no terminator: the block ends the text
    display().setClipboardText("from outside");
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL got = GetClipboardData(CF_TEXT);
    ASSERT_NE(got, nullptr);
    // Text that came from the display is terminated when handed out. The block belongs to the
    // clipboard and is not freed here.
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(got)), "from outside");
    EXPECT_EQ(GetClipboardData(2), nullptr);
    CloseClipboard();
    // A value that was never a handle is refused rather than followed as a pointer.
    EXPECT_EQ(GlobalLock(reinterpret_cast<HGLOBAL>(0x1234)), nullptr);
}

}  // namespace

namespace {

// Global because a window procedure can't see the test's locals. Each case clears it before
// creating its window.
std::vector<UINT> g_minMaxOrder;

// Keeps itself between 150 x 100 and 200 x 150.
LRESULT BoundedProc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_GETMINMAXINFO || m == WM_NCCREATE) g_minMaxOrder.push_back(m);
    if (m == WM_GETMINMAXINFO) {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(lp);
        // Checked on every query, so the defaults must be filled in afresh for a resize as well as
        // for creation.
        EXPECT_EQ(mmi->ptMinTrackSize.x, GetSystemMetrics(SM_CXMINTRACK));  // it starts from the defaults
        EXPECT_EQ(mmi->ptMaxTrackSize.x, GetSystemMetrics(SM_CXSCREEN) + 12);
        mmi->ptMinTrackSize = POINT{150, 100};
        mmi->ptMaxTrackSize = POINT{200, 150};
        return 0;
    }
    return DefWindowProc(h, m, wp, lp);
}

TEST_F(Windows, SizedWindowsAreAskedTheirLimitsFirstAndKeptWithinThem)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = BoundedProc;
    wc.lpszClassName = "MqBounded";
    ASSERT_TRUE(RegisterClass(&wc));
    // The first case is cut down to the maximum, the second raised to the minimum, and the third
    // keeps its size because its frame can't be dragged.
    struct Case {
        DWORD style;
        SIZE asked;
        SIZE made;
        bool asks;
    } cases[] = {
        {WS_OVERLAPPED, {500, 400}, {200, 150}, true},
        {WS_POPUP | WS_THICKFRAME, {50, 50}, {150, 100}, true},
        {WS_POPUP | WS_CAPTION, {500, 400}, {500, 400}, false},  // a dialog's fixed frame is never asked
    };
    for (const Case& c : cases) {
        g_minMaxOrder.clear();
        HWND h = CreateWindowEx(0, "MqBounded", "", c.style, 10, 10, c.asked.cx, c.asked.cy, nullptr, nullptr, nullptr,
                                nullptr);
        ASSERT_NE(h, nullptr);
        RECT r;
        GetWindowRect(h, &r);
        EXPECT_EQ(r.right - r.left, c.made.cx) << std::hex << c.style;
        EXPECT_EQ(r.bottom - r.top, c.made.cy) << std::hex << c.style;
        const std::vector<UINT> order =
            c.asks ? std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE} : std::vector<UINT>{WM_NCCREATE};
        // Only the first messages are compared, since more queries may follow creation. The min
        // keeps the range inside a record that is too short, which then fails as unequal.
        EXPECT_EQ(
            std::vector<UINT>(g_minMaxOrder.begin(),
                              g_minMaxOrder.begin() + static_cast<long>(std::min(g_minMaxOrder.size(), order.size()))),
            order);
        // The limits hold for later resizes too: 1000 becomes 200 where the window is asked, and
        // stays 1000 where it isn't.
        SetWindowPos(h, nullptr, 0, 0, 1000, 1000, SWP_NOMOVE | SWP_NOZORDER);
        GetWindowRect(h, &r);
        EXPECT_EQ(r.right - r.left, c.asks ? 200 : 1000);
        DestroyWindow(h);
    }
    // Left to DefWindowProc, an overlapped window is at least a caption's size.
    HWND plain =
        CreateWindowEx(0, testwin::kClass, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    RECT r;
    GetWindowRect(plain, &r);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXMINTRACK));
    EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYMINTRACK));
    DestroyWindow(plain);
    UnregisterClass("MqBounded", nullptr);
}

}  // namespace
