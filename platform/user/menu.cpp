/*
 * Keeps a table of menus by handle and shows one of them at a time in a nested message loop.
 * TrackPopupMenu copies the menu's items into a Tracker on its stack and publishes it through
 * g_tracker, which is how the window procedure and EndMenu reach it. Inside the loop, keys go
 * straight to the tracker, while other messages are dispatched and come back through the window
 * procedure. Once the menu window exists, every way out goes through finish(), which records the
 * result once. RegisterMenuClass must have run first, since the menu window is created from that
 * class.
 */
#include "platform/user/menu.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/resource_format/resource_text.h"
#include "platform/user/control_kit.h"
#include "platform/user/input.h"
#include "platform/user/user_api.h"

namespace user {
namespace {

constexpr LPCSTR kMenuClass = "#32768";
// Equal to -1 in the signed and DWORD results of the public calls. Stored flags hold only a few
// low bits, so they can't be mistaken for it.
constexpr UINT kNotFound = static_cast<UINT>(-1);
// The state bits AppendMenu keeps and WM_MENUSELECT reports. MF_SEPARATOR is left out because it
// is the item's kind, not its state.
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED;

// The classic look: a raised edge and a pixel of the face colour around the
// items, a column for the check mark left of the text, room right of it.
constexpr int kBorder = 3;
constexpr int kTextLeft = 18;
constexpr int kTextRight = 16;
constexpr int kShortcutGap = 12;  // between the text and what follows its tab
constexpr int kItemPadding = 4;
constexpr int kSeparatorHeight = 8;
constexpr int kMinWidth = 60;

struct MenuItem {
    UINT flags = 0;
    UINT_PTR id = 0;
    // Kept as given, with its "&" and tab. Measuring, painting and mnemonic lookup each take what
    // they need from it.
    std::string text;

    bool separator() const { return (flags & MF_SEPARATOR) != 0; }
    bool enabled() const { return !(flags & (MF_GRAYED | MF_DISABLED)); }
};

struct Menu {
    std::vector<MenuItem> items;
};

// Handles are never reused, so a destroyed menu's handle finds nothing.
std::map<HMENU, Menu> g_menus;
std::uintptr_t g_nextMenu = 0x10000;

// The pointer stays good while other menus come and go, but dies with its own menu. Look it up
// again after sending the owner a message.
Menu* FindMenu(HMENU h)
{
    auto it = g_menus.find(h);
    return it == g_menus.end() ? nullptr : &it->second;
}

// Without MF_BYPOSITION, `item` is a command id and the first match wins if ids repeat. Separators
// have id 0 and are skipped there, so a search for id 0 can't land on one; by position they count
// like any other item. The pointer leads into the vector, so the next AppendMenu to this menu may
// invalidate it.
MenuItem* FindItem(HMENU h, UINT item, UINT flags)
{
    Menu* m = FindMenu(h);
    if (!m) return nullptr;
    if (flags & MF_BYPOSITION) return item < m->items.size() ? &m->items[item] : nullptr;
    for (MenuItem& i : m->items)
        if (!i.separator() && i.id == item) return &i;
    return nullptr;
}

// Sets the bits of `mask` in an item's flags to those of `value`; the old ones, or -1.
UINT ChangeState(HMENU h, UINT item, UINT flags, UINT mask, UINT value)
{
    MenuItem* i = FindItem(h, item, flags);
    if (!i) return kNotFound;
    const UINT old = i->flags & mask;
    // Bits outside the mask survive. With flags 0x9 (checked and grayed), mask 0x3 and value 0x2,
    // the old state returned is 0x1 and the flags become 0xA: still checked, now disabled.
    i->flags = (i->flags & ~mask) | (value & mask);
    return old;
}

// The text before the tab, and the shortcut after it.
std::pair<std::string, std::string> SplitAtTab(const std::string& text)
{
    // Only the first tab splits: "Open\tCtrl+O" gives "Open" and "Ctrl+O", and a later tab stays
    // in the second part.
    const std::size_t tab = text.find('\t');
    if (tab == std::string::npos) return {text, {}};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

// A stock font, so nobody deletes it. Layout and painting must both use it, or the measured widths
// won't fit the drawn text.
HFONT MenuFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// One pop-up menu on the screen and the loop that runs it; there is one at a time.
class Tracker {
public:
    Tracker(HMENU menu, std::vector<MenuItem> items, UINT flags, HWND owner)
            : menu_(menu), items_(std::move(items)), flags_(flags), owner_(owner)
    {
    }
    ~Tracker();
    Tracker(const Tracker&) = delete;
    Tracker& operator=(const Tracker&) = delete;

    // The chosen item's id, 0 when the menu was dismissed.
    UINT_PTR run(POINT at);
    void cancel() { finish(0); }
    HWND window() const { return window_; }

    LRESULT handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

private:
    void layOut();
    RECT placeAt(POINT at) const;
    int itemAt(POINT client) const;
    void highlight(int index, UINT by = 0);
    void step(int direction);
    void choose(int index);
    void finish(UINT_PTR id);
    void onKey(const MSG& m);
    void onMnemonic(char32_t ch);
    void onButton(UINT msg, POINT client);
    void paint(HWND hwnd);
    void paintItem(HDC hdc, int index);
    void eatRelease();

    HMENU menu_;
    // A copy, because the owner runs code on each WM_MENUSELECT and may change or destroy the menu
    // meanwhile. The indexes in hot_ and rects_ stay valid since this list never changes after
    // construction.
    std::vector<MenuItem> items_;
    // Parallel to items_: the same index names the same item. Filled by layOut() before the window
    // exists.
    std::vector<RECT> rects_;  // client pixels of each item
    SIZE size_{};
    UINT flags_;
    HWND owner_;
    // Null until CreateWindowEx returns, so the messages sent during creation go to DefWindowProc.
    HWND window_ = nullptr;
    HWND active_ = nullptr;  // the active window when the menu opened: it closes when that changes
    // Index of the highlighted item, -1 for none; never a separator.
    int hot_ = -1;
    // Set once, by finish(), and never cleared. It ends the loop in run() and makes later input do
    // nothing.
    bool done_ = false;
    UINT releaseToEat_ = 0;  // the release of a press outside that dismissed the menu
    UINT_PTR chosen_ = 0;
};

// Set only while run() is working; it points to a local of TrackPopupMenu. Being non-null is also
// what refuses a second menu.
Tracker* g_tracker = nullptr;

Tracker::~Tracker()
{
    // By now g_tracker is null again, so the messages of the destruction go to DefWindowProc and
    // not to this dying object. The window may already be gone, for instance with its owner.
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
}

void Tracker::layOut()
{
    // There is no menu window to measure on yet: its size comes from this layout.
    controls::ClientDC dc(nullptr);
    controls::SelectedFont font(dc.dc(), MenuFont());
    TEXTMETRIC tm;
    GetTextMetrics(dc.dc(), &tm);
    const int itemHeight = tm.tmHeight + kItemPadding;
    const auto widthOf = [&](const std::string& s) {
        RECT r{0, 0, 0, 0};
        // Without DT_NOPREFIX the "&" of a mnemonic takes no width, as when it is drawn.
        DrawText(dc.dc(), s.c_str(), -1, &r, DT_SINGLELINE | DT_CALCRECT);
        return static_cast<int>(r.right - r.left);
    };
    int textWidth = 0;
    int shortcutWidth = 0;
    for (const MenuItem& i : items_) {
        if (i.separator()) continue;
        auto [text, shortcut] = SplitAtTab(i.text);
        textWidth = std::max(textWidth, widthOf(text));
        if (!shortcut.empty()) shortcutWidth = std::max(shortcutWidth, widthOf(shortcut));
    }
    // A 50-pixel text with a 40-pixel shortcut needs 18 + 50 + 12 + 40 + 16 = 136. A lone 20-pixel
    // text needs 54 and is raised to the minimum of 60.
    const int inner =
        std::max(kTextLeft + textWidth + (shortcutWidth ? kShortcutGap + shortcutWidth : 0) + kTextRight, kMinWidth);
    int y = kBorder;
    rects_.clear();
    for (const MenuItem& i : items_) {
        const int h = i.separator() ? kSeparatorHeight : itemHeight;
        rects_.push_back(RECT{kBorder, y, kBorder + inner, y + h});
        y += h;
    }
    // y already includes the top border, so only the bottom one is added; the width needs both.
    size_ = SIZE{inner + 2 * kBorder, y + kBorder};
}

// The menu's rectangle: aligned on the point as asked, turned to the point's
// other side where the work area has no room, and kept inside the work area.
RECT Tracker::placeAt(POINT at) const
{
    RECT work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    const int w = size_.cx;
    const int h = size_.cy;
    int x = (flags_ & TPM_RIGHTALIGN) ? at.x - w : (flags_ & TPM_CENTERALIGN) ? at.x - w / 2 : at.x;
    int y = (flags_ & TPM_BOTTOMALIGN) ? at.y - h : (flags_ & TPM_VCENTERALIGN) ? at.y - h / 2 : at.y;
    // Turned over only if the other side has room. With a work area from 0 to 1024, a menu 100
    // wide at x = 1000 would end at 1100, so it moves to 900.
    if (x + w > work.right && at.x - w >= work.left) x = at.x - w;
    if (x < work.left && at.x + w <= work.right) x = at.x;
    if (y + h > work.bottom && at.y - h >= work.top) y = at.y - h;
    if (y < work.top && at.y + h <= work.bottom) y = at.y;
    // The left and top limits are applied last, so a menu larger than the work area keeps its top
    // left corner visible.
    x = std::max(std::min<int>(x, work.right - w), work.left);
    y = std::max(std::min<int>(y, work.bottom - h), work.top);
    return RECT{x, y, x + w, y + h};
}

int Tracker::itemAt(POINT client) const
{
    // A separator counts as no item, and so do the border and points outside. Moving the mouse
    // there clears the highlight.
    for (std::size_t i = 0; i < rects_.size(); ++i)
        if (PtInRect(&rects_[i], client)) return items_[i].separator() ? -1 : static_cast<int>(i);
    return -1;
}

// `by`: MF_MOUSESELECT when the mouse moved the highlight, else 0.
void Tracker::highlight(int index, UINT by)
{
    // Mouse moves within one item stop here, so the owner gets one WM_MENUSELECT for each change
    // and nothing is repainted needlessly.
    if (index == hot_) return;
    if (hot_ >= 0) InvalidateRect(window_, &rects_[static_cast<std::size_t>(hot_)], FALSE);
    // Set before the owner is told, since its handler may run code that comes back to this menu.
    hot_ = index;
    if (hot_ < 0) return;
    const MenuItem& item = items_[static_cast<std::size_t>(hot_)];
    InvalidateRect(window_, &rects_[static_cast<std::size_t>(hot_)], FALSE);
    const UINT flags = MF_HILITE | (item.flags & kStateFlags) | by;
    SendMessage(owner_, WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(item.id), static_cast<WORD>(flags)),
                reinterpret_cast<LPARAM>(menu_));
}

// The next item that is not a separator, round the end; from no highlight,
// Down takes the first and Up the last.
void Tracker::step(int direction)
{
    const int n = static_cast<int>(items_.size());
    // The start lies one step before the first candidate: -1 for Down, so the first try is 0, and
    // n for Up, so it is n - 1.
    int at = hot_ >= 0 ? hot_ : (direction > 0 ? -1 : n);
    for (int k = 0; k < n; ++k) {
        // The added n handles the negative remainder C++ gives: with 3 items, Up from 0 is -1 % 3
        // = -1, then (-1 + 3) % 3 = 2. At most n tries are made, so a menu of separators alone
        // ends the loop with no highlight.
        at = ((at + direction) % n + n) % n;
        if (!items_[static_cast<std::size_t>(at)].separator()) {
            highlight(at);
            return;
        }
    }
}

// A disabled item can be highlighted but not chosen: the menu stays.
void Tracker::choose(int index)
{
    // itemAt() gives -1 for a release on the border or a separator, which leaves the menu open
    // too.
    if (index < 0 || !items_[static_cast<std::size_t>(index)].enabled()) return;
    finish(items_[static_cast<std::size_t>(index)].id);
}

void Tracker::finish(UINT_PTR id)
{
    if (done_) return;
    // Must come before the capture moves and the window hides. Both can send WM_CAPTURECHANGED
    // back into cancel(), and without this mark that nested call would replace the chosen id with
    // 0.
    done_ = true;
    chosen_ = id;
    // Hiding the menu frees the mouse, but the release of the press outside
    // that ended it comes only to a program that holds the mouse: the owner
    // holds it until the release (see EatMouseUntilRelease).
    if (releaseToEat_ && GetCapture() == window_ && IsWindow(owner_)) SetCapture(owner_);
    // Only hidden here, as this may run inside one of the window's own messages. The destructor
    // destroys it.
    if (window_ && IsWindow(window_)) ShowWindow(window_, SW_HIDE);
}

void Tracker::onMnemonic(char32_t ch)
{
    // Folded before the search, because the loop compares it directly with each item's mnemonic.
    ch = resource_format::FoldMnemonic(ch);
    std::vector<int> matches;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (!items_[i].separator() && resource_format::MnemonicOf(items_[i].text) == ch)
            matches.push_back(static_cast<int>(i));
    if (matches.empty()) {
        MessageBeep(0);
        return;
    }
    // A single match is highlighted first, so the owner hears of it before it is chosen. If it is
    // disabled, choose() refuses and the highlight stays on it.
    if (matches.size() == 1) {
        highlight(matches.front());
        choose(matches.front());
        return;
    }
    // Several share it: each press moves on to the next of them.
    auto next = std::find_if(matches.begin(), matches.end(), [&](int i) { return i > hot_; });
    highlight(next == matches.end() ? matches.front() : *next);
}

// Every key goes to the menu while it shows; none reaches the windows.
void Tracker::onKey(const MSG& m)
{
    const auto vk = static_cast<int>(m.wParam);
    switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        switch (vk) {
        case VK_UP: step(-1); return;
        case VK_DOWN: step(1); return;
        case VK_HOME:
            hot_ = -1;
            step(1);
            return;
        case VK_END:
            hot_ = -1;
            step(-1);
            return;
        case VK_RETURN:  // with nothing highlighted, Enter dismisses the menu
            if (hot_ < 0) {
                cancel();
            } else {
                choose(hot_);
            }
            return;
        case VK_ESCAPE:
        case VK_F10: cancel(); return;
        default: break;
        }
        // Alt+letter types no text: its key stands for the letter.
        if (m.message == WM_SYSKEYDOWN && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')))
            onMnemonic(static_cast<char32_t>(vk));
        return;
    case WM_CHAR:
        // Control characters and the space are dropped, or the WM_CHAR of Enter or Escape would be
        // looked up as a mnemonic and beep.
        if (m.wParam > 0x20) onMnemonic(static_cast<char32_t>(m.wParam));
        return;
    default: return;
    }
}

void Tracker::onButton(UINT msg, POINT client)
{
    RECT inside{0, 0, size_.cx, size_.cy};
    // The capture brings in mouse messages from outside the window as well; their client
    // coordinates then fall outside this rectangle.
    const bool over = PtInRect(&inside, client);
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (!over && !done_) {
            // Each button's up message is numbered one above its down message, so WM_LBUTTONDOWN
            // 0x201 gives 0x202. It must be stored before cancel(), because finish() reads it to
            // decide who holds the mouse.
            releaseToEat_ = msg + 1;
            cancel();
        }
        return;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        // A release outside does nothing, so letting go of a button that was held as the menu
        // opened doesn't dismiss it.
        if (done_ || !over) return;
        // Only the release counts, wherever the press was, so the user can drag to an item and let
        // go.
        if (msg == WM_LBUTTONUP || (msg == WM_RBUTTONUP && (flags_ & TPM_RIGHTBUTTON))) choose(itemAt(client));
        return;
    default: return;
    }
}

void Tracker::paintItem(HDC hdc, int index)
{
    const MenuItem& item = items_[static_cast<std::size_t>(index)];
    RECT rc = rects_[static_cast<std::size_t>(index)];
    if (item.separator()) {
        // The etched line is two pixels thick and sits in the middle: in a separator 8 high it
        // starts at 8 / 2 - 1 = 3.
        RECT line{rc.left, rc.top + (rc.bottom - rc.top) / 2 - 1, rc.right, rc.bottom};
        DrawEdge(hdc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    const bool hot = index == hot_;
    FillRect(hdc, &rc, GetSysColorBrush(hot ? COLOR_HIGHLIGHT : COLOR_MENU));
    // A disabled item is etched, unless highlighted: then it is grey on the highlight.
    const COLORREF text = GetSysColor(!item.enabled() ? COLOR_GRAYTEXT : hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    SetTextColor(hdc, text);
    if (item.flags & MF_CHECKED) {
        RECT mark{rc.left, rc.top, rc.left + kTextLeft, rc.bottom};
        // The etched look needs the light copy first, one pixel down and right, and then the grey
        // mark over it.
        if (!item.enabled() && !hot) {
            SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
            RECT shadow = mark;
            OffsetRect(&shadow, 1, 1);
            DrawFrameControl(hdc, &shadow, DFC_MENU, DFCS_MENUCHECK);
            SetTextColor(hdc, text);
        }
        DrawFrameControl(hdc, &mark, DFC_MENU, DFCS_MENUCHECK);
    }
    auto [label, shortcut] = SplitAtTab(item.text);
    // Label and shortcut share this area, one aligned left and the other right. The width set in
    // layOut() keeps them apart.
    RECT area{rc.left + kTextLeft, rc.top, rc.right - kTextRight, rc.bottom};
    const bool etched = !item.enabled() && !hot;
    controls::DrawCaption(hdc, label, area, DT_SINGLELINE | DT_VCENTER | DT_LEFT, !etched);
    if (!shortcut.empty()) controls::DrawCaption(hdc, shortcut, area, DT_SINGLELINE | DT_VCENTER | DT_RIGHT, !etched);
}

void Tracker::paint(HWND hwnd)
{
    controls::PaintSession ps(hwnd);
    HDC hdc = ps.dc();
    if (!hdc) return;
    controls::SelectedFont font(hdc, MenuFont());
    RECT rc{0, 0, size_.cx, size_.cy};
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_MENU));
    DrawEdge(hdc, &rc, EDGE_RAISED, BF_RECT);
    for (std::size_t i = 0; i < items_.size(); ++i) paintItem(hdc, static_cast<int>(i));
}

LRESULT Tracker::handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT: paint(hwnd); return 0;
    // Claims the background is erased, since paint() fills the whole window itself; erasing first
    // would only flicker.
    case WM_ERASEBKGND: return 1;
    // A click on the menu must not activate it, as run() dismisses the menu when the active window
    // changes.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
        if (!done_) highlight(itemAt(controls::PointFromParam(lp)), MF_MOUSESELECT);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: onButton(msg, controls::PointFromParam(lp)); return 0;
    case WM_CAPTURECHANGED:
        // lParam names the window that gains the capture; the menu taking it for itself is no
        // loss.
        if (reinterpret_cast<HWND>(lp) != hwnd) cancel();
        return 0;
    case WM_CANCELMODE: cancel(); return 0;
    default: return DefWindowProc(hwnd, msg, wp, lp);
    }
}

// The range covers key-up, character and dead-character messages too, so run() dispatches none of
// them to a window.
bool IsKeyMessage(UINT m) { return m >= WM_KEYDOWN && m <= WM_SYSCHAR; }

// The press that dismissed the menu reaches no window, nor its release.
void Tracker::eatRelease()
{
    if (!releaseToEat_) return;
    const int vk = releaseToEat_ == WM_LBUTTONUP ? VK_LBUTTON : releaseToEat_ == WM_RBUTTONUP ? VK_RBUTTON : VK_MBUTTON;
    // Button still down: its release is yet to come, so the wait is handed over, with the owner as
    // holder if finish() gave it the capture. Otherwise the release is already queued and is
    // removed below.
    if (GetKeyState(vk) < 0) {
        EatMouseUntilRelease(vk, GetCapture() == owner_ ? owner_ : nullptr);
        return;
    }
    MSG m;  // queued already as the button came up
    if (PeekMessage(&m, nullptr, releaseToEat_, releaseToEat_, PM_REMOVE) && m.message == WM_QUIT)
        PostQuitMessage(static_cast<int>(m.wParam));  // any filter takes it: it is for the loop outside
    if (GetCapture() == owner_) ReleaseCapture();
}

UINT_PTR Tracker::run(POINT at)
{
    layOut();
    const RECT r = placeAt(at);
    window_ = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kMenuClass, "", WS_POPUP, r.left, r.top,
                             r.right - r.left, r.bottom - r.top, owner_, nullptr, nullptr, nullptr);
    if (!window_) return 0;
    // Shown without activation, so the owner keeps the focus and active_, read below, is the
    // window that was active before.
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // With the capture, presses outside the menu arrive here and can dismiss it.
    SetCapture(window_);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    active_ = GetActiveWindow();
    while (!done_) {
        MSG m;
        const BOOL got = GetMessage(&m, nullptr, 0, 0);
        if (got <= 0) {
            // GetMessage has taken WM_QUIT from the queue. Unless it is posted again with its exit
            // code, the program's main loop would never see it.
            if (got == 0) PostQuitMessage(static_cast<int>(m.wParam));  // for the loop outside
            cancel();
            break;
        }
        if (IsKeyMessage(m.message)) {
            // Messages sent while GetMessage waited may have ended the menu already; a key fetched
            // after that is dropped.
            if (!done_) onKey(m);
        } else {
            DispatchMessage(&m);
        }
        // Whatever ran for the message may have destroyed either window or activated another.
        // After a choice this cancel() changes nothing.
        if (!IsWindow(window_) || !IsWindow(owner_) || GetActiveWindow() != active_) cancel();
    }
    if (IsWindow(window_) && GetCapture() == window_) ReleaseCapture();
    eatRelease();
    return chosen_;
}

LRESULT MenuWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Compares the window as well, so only the tracker's own window reaches it.
    if (g_tracker && g_tracker->window() == hwnd) return g_tracker->handle(hwnd, msg, wp, lp);
    return DefWindowProc(hwnd, msg, wp, lp);
}

}  // namespace

void RegisterMenuClass()
{
    WNDCLASSEX wc;
    // Without CS_DBLCLKS a quick second press arrives as an ordinary button-down, the only kind of
    // press handle() passes on.
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = MenuWindowProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kMenuClass;
    RegisterClassEx(&wc);
}

void ResetMenus()
{
    // g_nextMenu keeps counting, so handles from before the reset still find nothing.
    g_menus.clear();
    g_tracker = nullptr;
}

}  // namespace user

using user::FindItem;
using user::FindMenu;

HMENU CreatePopupMenu()
{
    auto h = reinterpret_cast<HMENU>(user::g_nextMenu++);
    user::g_menus[h] = user::Menu{};
    return h;
}

// A menu can be destroyed even while it shows, since the tracker works on its own copy of the
// items.
BOOL DestroyMenu(HMENU menu) { return user::g_menus.erase(menu) ? TRUE : FALSE; }

BOOL IsMenu(HMENU menu) { return FindMenu(menu) ? TRUE : FALSE; }

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text)
{
    user::Menu* m = FindMenu(menu);
    if (!m) return FALSE;
    user::MenuItem item;
    // Other bits are dropped here, so GetMenuState reports only these.
    item.flags = flags & (user::kStateFlags | MF_SEPARATOR);
    item.id = item.separator() ? 0 : id;
    item.text = item.separator() || !text ? "" : text;
    m->items.push_back(std::move(item));
    return TRUE;
}

int GetMenuItemCount(HMENU menu)
{
    user::Menu* m = FindMenu(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int pos)
{
    user::MenuItem* i = pos < 0 ? nullptr : FindItem(menu, static_cast<UINT>(pos), MF_BYPOSITION);
    return i ? static_cast<UINT>(i->id) : user::kNotFound;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    user::MenuItem* i = FindItem(menu, item, flags);
    return i ? i->flags : user::kNotFound;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buf, int max, UINT flags)
{
    user::MenuItem* i = FindItem(menu, item, flags);
    if (!i) return 0;
    // Without a buffer the answer is the text's length, terminator not counted.
    if (!buf || max <= 0) return static_cast<int>(i->text.size());
    return static_cast<int>(
        user::controls::CopyTextOut(i->text, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buf)));
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT enable)
{
    // `enable` serves twice: its MF_BYPOSITION bit tells how to find the item, and its state bits,
    // cut out by the mask, are the new state. MF_ENABLED is 0 and so clears both.
    return user::ChangeState(menu, item, enable, MF_GRAYED | MF_DISABLED, enable);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check)
{
    return user::ChangeState(menu, item, check, MF_CHECKED, check);
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    if (!FindMenu(menu) || !IsWindow(owner) || user::g_tracker) return FALSE;
    const bool notify = !(flags & TPM_NONOTIFY);
    SendMessage(owner, WM_ENTERMENULOOP, TRUE, 0);
    SendMessage(owner, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
    // Looked up only now, since the owner may have destroyed or refilled the menu in the three
    // messages above.
    user::Menu* m = FindMenu(menu);
    if (!IsWindow(owner)) return FALSE;
    if (!m || m->items.empty()) {  // destroyed or emptied by the owner: nothing to show
        SendMessage(owner, WM_EXITMENULOOP, TRUE, 0);
        return FALSE;
    }
    UINT_PTR chosen = 0;
    {
        // The inner block destroys the menu window before the owner hears that the menu has
        // closed.
        user::Tracker tracker(menu, m->items, flags, owner);
        user::g_tracker = &tracker;
        chosen = tracker.run(POINT{x, y});
        user::g_tracker = nullptr;
    }
    // The owner may have been destroyed while the loop ran, or by one of these messages, hence the
    // repeated checks.
    if (!IsWindow(owner)) return FALSE;
    SendMessage(owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    if (!IsWindow(owner)) return FALSE;
    SendMessage(owner, WM_EXITMENULOOP, TRUE, 0);
    // The caller gets the id itself, 0 if the menu was dismissed. Without this flag the result is
    // TRUE even then.
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    if (chosen && notify && IsWindow(owner))
        PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    return TRUE;
}

BOOL EndMenu()
{
    if (!user::g_tracker) return FALSE;
    // Only marks the menu as done and hides it. The loop in run() ends once the message being
    // handled returns.
    user::g_tracker->cancel();
    return TRUE;
}
