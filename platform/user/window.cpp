// Window objects, the tree, geometry and the per-window data of the API.
#include "platform/user/window.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "platform/text/utf8.h"
#include "platform/user/platform.h"
#include "platform/user/session.h"
#include "platform/user/user_api.h"

namespace user {
namespace {

// Keeps the live windows in one map that owns them by handle, and builds the tree, the geometry
// and the handle-based API on top. The tree is made of raw pointers: a child sits in its parent's
// children list, a top-level window in g_topLevels, both topmost first. API functions turn a
// handle into a Window through Find and report failure when it finds nothing. Screen positions
// come from adding offsets up the parent chain, and the coordinate functions share them through
// ScreenRectOrDesktop. A Window pointer dies with FreeWindow, so code that runs callbacks has to
// look the handle up again.
std::unordered_map<HWND, std::unique_ptr<Window>> g_windows;
std::vector<Window*> g_topLevels;
// Only ever grows, in steps of 4 from 0x20000, and FreeAllWindows leaves it alone, so old handles
// stay dead even after a full reset. It starts above g_desktop, so the two cannot collide.
std::uintptr_t g_nextHandle = 0x20000;
const HWND g_desktop = reinterpret_cast<HWND>(0x10010);

// Picks the list to search from w->parent, so it must run before the parent pointer is changed. A
// window that is in no list is left as it is.
void Unlink(Window* w)
{
    auto& list = w->parent ? w->parent->children : g_topLevels;
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

}  // namespace

bool Window::isDialogClass() const { return cls && cls->name == kDialogClassName; }

Window* Find(HWND hwnd)
{
    auto it = g_windows.find(hwnd);
    return it == g_windows.end() ? nullptr : it->second.get();
}

// The new window can be found by handle at once but is in no sibling list yet; the caller sets its
// parent and links it. The reference stays valid while the map grows, because the map holds
// pointers to the windows.
Window& NewWindow()
{
    auto w = std::make_unique<Window>();
    w->handle = reinterpret_cast<HWND>(g_nextHandle);
    g_nextHandle += 4;
    Window& ref = *w;
    g_windows.emplace(ref.handle, std::move(w));
    return ref;
}

// Unlinks while w->parent is still readable, then clears the parent of remaining children so that
// none points at freed memory. Those children stay in the map but join no list. Erasing the map
// entry deletes the window, so w dangles afterwards.
void FreeWindow(Window* w)
{
    Unlink(w);
    for (Window* c : w->children) c->parent = nullptr;
    g_windows.erase(w->handle);
}

void FreeAllWindows()
{
    g_topLevels.clear();
    g_windows.clear();
}

std::size_t WindowCount() { return g_windows.size(); }

std::vector<Window*>& TopLevels() { return g_topLevels; }

Window* TopLevelOf(Window* w)
{
    while (w && w->parent) w = w->parent;
    return w;
}

bool IsAncestor(const Window* ancestor, const Window* w)
{
    for (; w; w = w->parent)
        if (w == ancestor) return true;
    return false;
}

// Stricter than the API's IsWindowVisible: a minimized parent also hides its children, though the
// minimized window itself still counts as visible.
bool IsVisibleDeep(const Window* w)
{
    for (; w; w = w->parent) {
        if (!(w->style & WS_VISIBLE)) return false;
        if (w->parent && (w->parent->style & WS_MINIMIZE)) return false;  // an icon shows no children
    }
    return true;
}

bool IsEnabledDeep(const Window* w)
{
    for (; w; w = w->parent)
        if (w->style & WS_DISABLED) return false;
    return true;
}

// Adds up the tree: each window gives its offset in the parent's client area, and each parent the
// offset of that client area in its own window. With a top-level at x 100 whose client starts at
// 4, and a child at x 10 whose client starts at 2, the result is 2 + 10 + 4 + 100 = 116. w must
// not be null.
POINT ClientOrigin(const Window* w)
{
    POINT p{w->client.left, w->client.top};
    for (; w; w = w->parent) {
        p.x += w->rect.left;
        p.y += w->rect.top;
        if (w->parent) {
            p.x += w->parent->client.left;
            p.y += w->parent->client.top;
        }
    }
    return p;
}

// A top-level rect is already in screen pixels; a child's is relative to the parent's client area
// and is shifted by that area's origin.
RECT WindowScreenRect(const Window* w)
{
    if (!w->parent) return w->rect;
    POINT o = ClientOrigin(w->parent);
    return RECT{w->rect.left + o.x, w->rect.top + o.y, w->rect.right + o.x, w->rect.bottom + o.y};
}

RECT ClientScreenRect(const Window* w)
{
    RECT r = WindowScreenRect(w);
    return RECT{r.left + w->client.left, r.top + w->client.top, r.left + w->client.right, r.top + w->client.bottom};
}

// Where the desktop draws the frame, the surface covers only the client area, so pixel (0,0) is
// the client origin; otherwise the surface includes the frame and starts at the window's corner.
POINT SurfaceOrigin(const Window* top)
{
    if (DesktopFrames(top)) return ClientOrigin(top);
    return POINT{top->rect.left, top->rect.top};
}

HWND DesktopHandle() { return g_desktop; }

namespace {

// Common lookup behind the rectangle and point functions. The desktop handle gives the whole
// screen, or an empty rectangle when there is no display, and still succeeds. A null or unknown
// handle sets ok to false, and callers must test that before using the result.
RECT ScreenRectOrDesktop(HWND hwnd, bool client, bool* ok)
{
    *ok = true;
    if (hwnd == g_desktop || !hwnd) {
        *ok = hwnd == g_desktop;
        display::Display* d = DisplayIfAny();
        SIZE s = d ? d->screenSize() : SIZE{};
        return RECT{0, 0, s.cx, s.cy};
    }
    Window* w = Find(hwnd);
    if (!w) {
        *ok = false;
        return RECT{};
    }
    return client ? ClientScreenRect(w) : WindowScreenRect(w);
}

// Turns an integer atom into text so that both kinds of name fit one map: atom 5 becomes "#5", the
// same key as the string "#5". The test comes first because an atom is not a pointer that can be
// read.
std::string PropKey(LPCSTR name)
{
    if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<UINT_PTR>(name));
    return name;
}

// Gives the slot for the indexes that are plain LONG_PTR members, so the getter and setter share
// one table; nullptr sends the caller on to the extra bytes.
LONG_PTR* Field(Window* w, int index)
{
    switch (index) {
    case GWLP_ID: return &w->id;
    case GWLP_USERDATA: return &w->userData;
    default: return nullptr;
    }
}

}  // namespace
}  // namespace user

using user::Find;
using user::Window;

BOOL IsWindow(HWND hwnd) { return Find(hwnd) ? TRUE : FALSE; }

// Climbs only through windows that are really children, so an owner never counts as a parent, and
// a window is not its own child.
BOOL IsChild(HWND parent, HWND hwnd)
{
    Window* p = Find(parent);
    Window* w = Find(hwnd);
    if (!p || !w || p == w) return FALSE;
    for (Window* a = w; a && a->isChild(); a = a->parent)
        if (a->parent == p) return TRUE;
    return FALSE;
}

// For a popup this is the owner, not a tree parent, and only while that owner still exists. An
// overlapped window gives nullptr even when it has an owner.
HWND GetParent(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    if (w->isChild()) return w->parent->handle;
    if (w->style & WS_POPUP) return Find(w->owner) ? w->owner : nullptr;
    return nullptr;
}

HWND SetParent(HWND hwnd, HWND parent)
{
    Window* w = Find(hwnd);
    Window* p = parent && parent != user::DesktopHandle() ? Find(parent) : nullptr;
    // Refuses an unknown window, an unknown parent, and a parent that is the window itself or lies
    // below it, which would turn the tree into a loop.
    if (!w || (parent && parent != user::DesktopHandle() && !p) || (p && user::IsAncestor(w, p))) return nullptr;
    HWND old = w->parent ? w->parent->handle : user::DesktopHandle();
    if (p == w->parent) return old;
    if (!w->parent || !p) return nullptr;  // moving between top level and child needs a new desktop window
    bool shown = w->style & WS_VISIBLE;
    if (shown) ShowWindow(hwnd, SW_HIDE);
    // Must come before the new parent is stored, since Unlink finds the old sibling list through
    // w->parent.
    user::Unlink(w);
    w->parent = p;
    // The front of the list is the top of the z-order, so a moved window lands above its new
    // siblings.
    p->children.insert(p->children.begin(), w);
    if (shown) ShowWindow(hwnd, SW_SHOWNA);
    return old;
}

// The list is ordered topmost first, so GW_HWNDNEXT goes down the z-order and GW_HWNDPREV up. Both
// ends give nullptr instead of wrapping round.
HWND GetWindow(HWND hwnd, UINT cmd)
{
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    const auto& siblings = w->parent ? w->parent->children : user::TopLevels();
    auto it = std::find(siblings.begin(), siblings.end(), w);
    switch (cmd) {
    case GW_HWNDFIRST: return siblings.empty() ? nullptr : siblings.front()->handle;
    case GW_HWNDLAST: return siblings.empty() ? nullptr : siblings.back()->handle;
    case GW_HWNDNEXT: return it == siblings.end() || it + 1 == siblings.end() ? nullptr : (*(it + 1))->handle;
    case GW_HWNDPREV: return it == siblings.begin() || it == siblings.end() ? nullptr : (*(it - 1))->handle;
    case GW_OWNER: return w->parent ? nullptr : (Find(w->owner) ? w->owner : nullptr);
    case GW_CHILD: return w->children.empty() ? nullptr : w->children.front()->handle;
    default: return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd)
{
    if (!hwnd || hwnd == user::DesktopHandle())
        return user::TopLevels().empty() ? nullptr : user::TopLevels().front()->handle;
    return GetWindow(hwnd, GW_CHILD);
}

HWND GetDesktopWindow() { return user::DesktopHandle(); }

// The point and the children's rects are both in the parent's client pixels, so no conversion is
// needed. The first hit is the topmost child; a point outside the client area gives nullptr, and
// one over no child gives the parent itself. Only direct children are tested.
HWND ChildWindowFromPoint(HWND parent, POINT client)
{
    Window* p = Find(parent);
    if (!p) return nullptr;
    RECT cr{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
    if (!PtInRect(&cr, client)) return nullptr;
    for (Window* c : p->children)
        if (PtInRect(&c->rect, client)) return c->handle;  // hidden and disabled ones too, as the original
    return parent;
}

// Lists the handles depth first, each window before its children, and only then calls back.
// Walking the live lists instead would break as soon as a callback created, moved or destroyed a
// window.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lp)
{
    Window* p = Find(parent);
    if (!proc) return FALSE;
    std::vector<HWND> all;
    auto collect = [&](auto&& self, const std::vector<Window*>& list) -> void {
        for (Window* c : list) {
            all.push_back(c->handle);
            self(self, c->children);
        }
    };
    if (p) collect(collect, p->children);
    else if (!parent || parent == user::DesktopHandle()) collect(collect, user::TopLevels());
    for (HWND h : all)  // a callback may destroy windows: check each before the call
        if (Find(h) && !proc(h, lp)) return FALSE;
    return TRUE;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index)
{
    Window* w = Find(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent->handle : w->owner);
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    default: break;
    }
    if (LONG_PTR* f = user::Field(w, index)) return *f;
    // The negative test runs first, because a negative index cast to size_t would be huge. With an
    // 8-byte LONG_PTR and 16 extra bytes, index 8 fits exactly (8 + 8 = 16) and index 9 is
    // refused.
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) return 0;
    LONG_PTR v = 0;
    // Copied bytewise because the index need not be aligned for a LONG_PTR.
    std::memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
}

// Returns the previous value, so 0 can mean either failure or an old value of 0. Style writes only
// store the bits here: nothing is shown, hidden or sent.
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = Find(hwnd);
    if (!w) return 0;
    LONG_PTR old = GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWLP_WNDPROC:
        // A null procedure is ignored, which leaves the window with one that can be called.
        if (value) w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); return old;
    case GWLP_HWNDPARENT:
        if (!w->parent) w->owner = reinterpret_cast<HWND>(value);
        return old;
    case GWL_STYLE: w->style = static_cast<DWORD>(value); return old;
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); return old;
    default: break;
    }
    if (LONG_PTR* f = user::Field(w, index)) {
        *f = value;
        return old;
    }
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) return 0;
    std::memcpy(w->extra.data() + index, &value, sizeof value);
    return old;
}

// Extra bytes are read as a LONG of their own width, so with 4 extra bytes index 0 works here,
// while an 8-byte LONG_PTR read at the same index would be refused. Negative indexes go through
// GetWindowLongPtr and are cut to a LONG.
LONG GetWindowLong(HWND hwnd, int index)
{
    Window* w = Find(hwnd);
    if (w && index >= 0) {
        if (static_cast<std::size_t>(index) + sizeof(LONG) > w->extra.size()) return 0;
        LONG v = 0;
        std::memcpy(&v, w->extra.data() + index, sizeof v);
        return v;
    }
    return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value)
{
    Window* w = Find(hwnd);
    if (w && index >= 0) {
        if (static_cast<std::size_t>(index) + sizeof(LONG) > w->extra.size()) return 0;
        LONG old = GetWindowLong(hwnd, index);
        std::memcpy(w->extra.data() + index, &value, sizeof value);
        return old;
    }
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}

BOOL SetProp(HWND hwnd, LPCSTR name, void* data)
{
    Window* w = Find(hwnd);
    if (!w || !name) return FALSE;
    w->props[user::PropKey(name)] = data;
    return TRUE;
}

void* GetProp(HWND hwnd, LPCSTR name)
{
    Window* w = Find(hwnd);
    if (!w || !name) return nullptr;
    auto it = w->props.find(user::PropKey(name));
    return it == w->props.end() ? nullptr : it->second;
}

// Hands the stored pointer back and drops the entry; whatever it points to remains the caller's to
// release.
void* RemoveProp(HWND hwnd, LPCSTR name)
{
    Window* w = Find(hwnd);
    if (!w || !name) return nullptr;
    auto it = w->props.find(user::PropKey(name));
    if (it == w->props.end()) return nullptr;
    void* data = it->second;
    w->props.erase(it);
    return data;
}

int GetClassName(HWND hwnd, LPSTR buf, int max)
{
    Window* w = Find(hwnd);
    if (!w || !buf || max <= 0) return 0;
    return static_cast<int>(text::CopyText(w->cls->name, buf, static_cast<std::size_t>(max)));
}

UINT RealGetWindowClass(HWND hwnd, LPSTR buf, UINT max)
{
    Window* w = Find(hwnd);
    if (!w || !buf || max == 0) return 0;
    const std::string_view name = w->realClass ? std::string_view(w->realClass) : std::string_view(w->cls->name);
    return static_cast<UINT>(text::CopyText(name, buf, max));
}

namespace user {

// The first call wins, so later ones cannot rename the control. Only the pointer is kept, so the
// name must outlive the window, as a string literal does.
void SetRealClass(HWND hwnd, const char* name)
{
    if (Window* w = Find(hwnd); w && !w->realClass) w->realClass = name;
}

}  // namespace user

BOOL IsWindowVisible(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    for (; w; w = w->parent)
        if (!(w->style & WS_VISIBLE)) return FALSE;
    return TRUE;
}

BOOL IsIconic(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

// Looks at the window's own bit only; a disabled parent does not matter here, unlike in
// IsEnabledDeep.
BOOL IsWindowEnabled(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rc)
{
    bool ok = false;
    RECT r = user::ScreenRectOrDesktop(hwnd, false, &ok);
    if (!ok || !rc) return FALSE;
    *rc = r;
    return TRUE;
}

// Reduces the screen rectangle to its size, so the top-left corner is always (0,0).
BOOL GetClientRect(HWND hwnd, LPRECT rc)
{
    bool ok = false;
    RECT r = user::ScreenRectOrDesktop(hwnd, true, &ok);
    if (!ok || !rc) return FALSE;
    *rc = RECT{0, 0, r.right - r.left, r.bottom - r.top};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT pt)
{
    bool ok = false;
    RECT r = user::ScreenRectOrDesktop(hwnd, true, &ok);
    if (!ok || !pt) return FALSE;
    pt->x += r.left;
    pt->y += r.top;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT pt)
{
    bool ok = false;
    RECT r = user::ScreenRectOrDesktop(hwnd, true, &ok);
    if (!ok || !pt) return FALSE;
    pt->x -= r.left;
    pt->y -= r.top;
    return TRUE;
}

// Null stands for the desktop, replaced here because ScreenRectOrDesktop rejects it. With client
// origins (116,60) and (100,50), the points move by (16,10) and the result packs 16 in the low
// word and 10 in the high one. A result of 0 can also mean that the origins coincide.
int MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT count)
{
    bool okFrom = false, okTo = false;
    RECT a = user::ScreenRectOrDesktop(from ? from : user::DesktopHandle(), true, &okFrom);
    RECT b = user::ScreenRectOrDesktop(to ? to : user::DesktopHandle(), true, &okTo);
    if (!okFrom || !okTo || (!pts && count)) return 0;
    int dx = a.left - b.left, dy = a.top - b.top;
    for (UINT i = 0; i < count; ++i) {
        pts[i].x += dx;
        pts[i].y += dy;
    }
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

// Goes through a message rather than to the text member, so the window's procedure decides what
// its text is.
BOOL SetWindowText(HWND hwnd, LPCSTR text)
{
    if (!Find(hwnd)) return FALSE;
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buf, int max)
{
    if (!Find(hwnd) || !buf || max <= 0) return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buf)));
}

int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }
