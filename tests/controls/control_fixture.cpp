/*
 * Gives control tests a real parent window and turns what its children send into vectors a test
 * can compare. SetUp stores the running fixture in current_ before it creates the parent, so the
 * static window procedure can reach those vectors, and TearDown clears it once the window is gone.
 * The input helpers turn client points into screen points, feed the display and then pump. The
 * pixel helpers read the screen as it stands, so a test that changes a window by message has to
 * pump before it counts.
 */
#include "tests/controls/control_fixture.h"

#include <filesystem>

namespace controls_test {

ControlTest* ControlTest::current_ = nullptr;

LRESULT ControlTest::ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    ControlTest* t = current_;
    if (t) {
        switch (msg) {
        case WM_COMMAND:
            // Only a control's notification carries its window in lp; a menu or accelerator
            // command has 0 there and is not recorded. The capture is read now because it may
            // change before the test looks.
            if (lp) t->notes_.push_back(Notification{LOWORD(wp), HIWORD(wp), GetCapture()});
            return 0;
        case WM_MEASUREITEM: {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
            t->measures_.push_back(mis->itemID);
            mis->itemHeight = t->measureHeight_;
            return TRUE;
        }
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
            t->keyQuestions_.push_back(KeyQuestion{msg, LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp)});
            return t->keyAnswer_;
        case WM_DRAWITEM: {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
            // The colour and font are read from the DC during the message, since the DC is only
            // lent for the drawing.
            t->draws_.push_back(DrawRequest{dis->itemID, dis->itemAction, dis->itemState, dis->rcItem,
                                            GetTextColor(dis->hDC), GetCurrentObject(dis->hDC, OBJ_FONT)});
            return TRUE;
        }
        default: break;
        }
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

void ControlTest::SetUp()
{
    HeadlessTest::SetUp();
    current_ = this;
    WNDCLASSEX wc;
    wc.lpfnWndProc = ParentProc;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "ControlTestParent";
    RegisterClassEx(&wc);
    parent_ = CreateWindowEx(0, "ControlTestParent", "controls", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 640,
                             480, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent_, nullptr);
    font_ = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    pump();
}

void ControlTest::TearDown()
{
    // Destroying the parent takes its children with it, so no control still uses font_ when it is
    // deleted. current_ stays set until then, because children may send messages as they go.
    if (IsWindow(parent_)) DestroyWindow(parent_);
    if (font_) DeleteObject(font_);
    current_ = nullptr;
    HeadlessTest::TearDown();
}

HWND ControlTest::create(const char* cls, DWORD style, RECT rc, int id, const char* text)
{
    // For a child window the menu argument carries the control id. The size comes from the edges:
    // {20, 20, 180, 40} makes a control 160 by 20.
    HWND hwnd = CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, rc.left, rc.top, rc.right - rc.left,
                               rc.bottom - rc.top, parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                               nullptr);
    EXPECT_NE(hwnd, nullptr) << cls;
    if (hwnd) SendMessage(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    pump();
    return hwnd;
}

// Matches by control id, not by window, so children that share an id, such as the default 100,
// cannot be told apart.
std::vector<int> ControlTest::codes(HWND from) const
{
    int id = from ? GetDlgCtrlID(from) : -1;
    std::vector<int> out;
    for (const Notification& n : notes_)
        if (!from || n.id == id) out.push_back(n.code);
    return out;
}

int ControlTest::lineHeight() const
{
    TEXTMETRIC tm;
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font_);
    GetTextMetrics(screen, &tm);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return tm.tmHeight;
}

POINT ControlTest::toScreen(HWND hwnd, POINT client) const
{
    ClientToScreen(hwnd, &client);
    return client;
}

POINT ControlTest::center(HWND hwnd, const RECT& client) const
{
    return toScreen(hwnd, POINT{(client.left + client.right) / 2, (client.top + client.bottom) / 2});
}

void ControlTest::clickAt(HWND hwnd, POINT client)
{
    POINT s = toScreen(hwnd, client);
    display().click(s.x, s.y);
    pump();
}

// Leaves the button held, so the test can move the mouse for a drag before it calls release().
void ControlTest::press(HWND hwnd, POINT client)
{
    POINT s = toScreen(hwnd, client);
    display().moveMouse(s.x, s.y);
    display().pressButton();
    pump();
}

void ControlTest::release()
{
    display().releaseButton();
    pump();
}

void ControlTest::key(int vk)
{
    display().pressKey(vk);
    pump();
}

void ControlTest::chord(int modifier, int vk)
{
    display().keyDown(modifier);
    display().pressKey(vk);
    display().keyUp(modifier);
    pump();
}

std::uint32_t ControlTest::pixel(HWND hwnd, int x, int y)
{
    POINT s = toScreen(hwnd, POINT{x, y});
    return display().screenPixel(s.x, s.y);
}

namespace {

// The right and bottom edges are outside the area, and points off the screen are skipped. Each
// true answer of `test` adds 1.
template <class Test> int CountPixels(display::HeadlessDisplay& screen, HWND hwnd, const RECT& area, Test test)
{
    display::Surface shot = screen.screen();
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (shot.contains(origin.x + x, origin.y + y)) n += test(shot.at(origin.x + x, origin.y + y));
    return n;
}

}  // namespace

// All three channels must be below 0x60: 0x5F5F5F counts, 0x600000 does not.
int ControlTest::darkPixels(HWND hwnd, const RECT& area)
{
    return CountPixels(display(), hwnd, area, [](std::uint32_t p) {
        return ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
    });
}

int ControlTest::pixelsOf(HWND hwnd, const RECT& area, std::uint32_t colour)
{
    return CountPixels(display(), hwnd, area, [colour](std::uint32_t p) { return p == colour; });
}

void ControlTest::savePicture(const std::string& name, HWND hwnd, int margin)
{
    RECT rc;
    GetWindowRect(hwnd, &rc);
    InflateRect(&rc, margin, margin);
    savePicture(name, rc);
}

void ControlTest::savePicture(const std::string& name, RECT rc)
{
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "mq-controls-pictures";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(display().savePng((dir / (name + ".png")).string(), rc)) << name;
}

RECT ItemRect(HWND list, int index)
{
    // Starts as zeros, so the result is an empty rectangle if the list fills nothing in.
    RECT rc{};
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc));
    return rc;
}

}  // namespace controls_test
