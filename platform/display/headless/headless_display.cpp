// The virtual screen: surfaces composed over a teal desktop with a task bar,
// injected input queued as events, a virtual clock and a step script.
#include "platform/display/headless/headless_display.h"

#include <algorithm>
#include <utility>

namespace display {
namespace {

constexpr int kTaskBarHeight = 28;
constexpr std::uint32_t kDesktop = 0x008080;
constexpr std::uint32_t kTaskBar = 0xC0C0C0;
constexpr std::uint32_t kTaskBarLine = 0xFFFFFF;
constexpr int kTile = 48;

// An edge outside is pulled to the nearest bound, so a rectangle wholly outside comes back empty:
// 1100..1200 against a width of 1024 becomes 1024..1024. present and savePng test for that before
// they copy.
RECT Clamp(RECT r, int w, int h)
{
    r.left = std::clamp<LONG>(r.left, 0, w);
    r.right = std::clamp<LONG>(r.right, 0, w);
    r.top = std::clamp<LONG>(r.top, 0, h);
    r.bottom = std::clamp<LONG>(r.bottom, 0, h);
    return r;
}

}  // namespace

// The members are initialized in the order the class declares them, so scale_ must stay declared
// first: the others multiply by it. 1024 x 768 at scale 2 gives 2048 x 1536, a task bar of 56 and
// a tile of 96.
HeadlessDisplay::HeadlessDisplay(int width, int height, int scale)
        : scale_(std::max(1, scale)), width_(std::max(1, width) * scale_), height_(std::max(1, height) * scale_),
          taskBarHeight_(kTaskBarHeight * scale_), tile_(kTile * scale_)
{
    pointer_ = POINT{width_ / 2, height_ / 2};
}

SIZE HeadlessDisplay::screenSize() const { return SIZE{width_, height_}; }

// A screen no taller than the task bar has an empty work area, not one of negative height.
RECT HeadlessDisplay::workArea() const { return RECT{0, 0, width_, std::max(0, height_ - taskBarHeight_)}; }

// Null for an unknown id. The map keeps its entries in place, so the pointer holds while other
// windows come and go, until this one is erased.
HeadlessDisplay::Win* HeadlessDisplay::find(WindowId id)
{
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

const HeadlessDisplay::Win* HeadlessDisplay::find(WindowId id) const
{
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

// Topmost windows above the rest; a window above its owner.
void HeadlessDisplay::restack(WindowId id)
{
    // Taken out first so that an id stands in zOrder_ once; for a new window nothing is removed.
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), id), zOrder_.end());
    // Not checked for null: callers pass an id that is in windows_, and the ids in zOrder_ are in
    // there too.
    const Win* w = find(id);
    // A topmost window goes to the very front, another one just before the first window that is
    // not topmost.
    auto at = zOrder_.begin();
    if (!w->desc.topmost)
        at = std::find_if(zOrder_.begin(), zOrder_.end(), [&](WindowId other) { return !find(other)->desc.topmost; });
    zOrder_.insert(at, id);
    // Gathered before any is moved, since each restack changes zOrder_ and would invalidate the
    // loop over it. The recursion carries the windows owned by those along as well, and relies on
    // ownership having no cycle.
    std::vector<WindowId> owned;
    for (WindowId other : zOrder_)
        if (other != id && find(other)->desc.owner == id) owned.push_back(other);
    for (WindowId o : owned) restack(o);
}

WindowId HeadlessDisplay::createWindow(const WindowDesc& desc)
{
    // Ids count up from 1, which leaves 0 to mean no window, as windowAt answers.
    const WindowId id = nextId_++;
    // The entry must exist before restack, which looks the window up and reads its topmost flag.
    Win& w = windows_[id];
    w.desc = desc;
    // A reversed rectangle becomes an empty one: left 100, right 40 is kept as 100..100. The
    // surfaces are thus never given a negative size.
    w.desc.rect = RECT{desc.rect.left, desc.rect.top, std::max(desc.rect.left, desc.rect.right),
                       std::max(desc.rect.top, desc.rect.bottom)};
    const int cw = w.desc.rect.right - w.desc.rect.left, ch = w.desc.rect.bottom - w.desc.rect.top;
    w.back.resize(cw, ch);
    w.front.resize(cw, ch);
    restack(id);
    return id;
}

void HeadlessDisplay::destroyWindow(WindowId id)
{
    if (!windows_.erase(id)) return;
    // Both containers must drop the id: windowAt, screen and screenPixel look up each id of
    // zOrder_ with at(), which throws for a missing one.
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), id), zOrder_.end());
}

void HeadlessDisplay::setWindowRect(WindowId id, const RECT& rect)
{
    Win* w = find(id);
    if (!w) return;
    const RECT r{rect.left, rect.top, std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
    const int cw = r.right - r.left, ch = r.bottom - r.top;
    // A move without a change of size leaves both surfaces alone, so what was presented shows at
    // the new place. The two are resized together because present copies between them at the same
    // coordinates.
    if (cw != w->back.width || ch != w->back.height) {
        w->back.resize(cw, ch);
        w->front.resize(cw, ch);
    }
    w->desc.rect = r;
}

void HeadlessDisplay::showWindow(WindowId id, bool show)
{
    if (Win* w = find(id)) w->shown = show;
}

void HeadlessDisplay::raiseWindow(WindowId id)
{
    if (find(id)) restack(id);
}

void HeadlessDisplay::setTitle(WindowId id, const std::string& t)
{
    if (Win* w = find(id)) w->desc.title = t;
}

void HeadlessDisplay::setIcon(WindowId id, const Surface& icon)
{
    if (Win* w = find(id)) w->icon = icon;
}

void HeadlessDisplay::setMinimized(WindowId id, bool minimized)
{
    if (Win* w = find(id)) w->minimized = minimized;
}

bool HeadlessDisplay::beginDesktopMove(WindowId id)
{
    // Taking the drag only records the id; the window's rectangle stays as it is.
    if (!movesWindows_ || !find(id)) return false;
    desktopMoves_.push_back(id);
    return true;
}

void HeadlessDisplay::setEnabled(WindowId id, bool enabled)
{
    if (Win* w = find(id)) w->enabled = enabled;
}

Surface& HeadlessDisplay::surface(WindowId id)
{
    Win* w = find(id);
    if (!w) {
        // Made anew each time, so nothing drawn on it for one unknown id is left for the next
        // caller.
        noSurface_ = Surface{};
        return noSurface_;
    }
    return w->back;
}

void HeadlessDisplay::present(WindowId id, const std::vector<RECT>& dirty)
{
    Win* w = find(id);
    if (!w) return;
    // Counted before the rectangles are looked at: a present with an empty list still counts, and
    // clears lastPresented.
    ++presentCount_;
    w->lastPresented.clear();
    for (const RECT& d : dirty) {
        // The copy below has no bounds check of its own, so the rectangle is cut to the surface
        // first. lastPresented therefore holds the cut rectangles, without the empty ones.
        const RECT r = Clamp(d, w->back.width, w->back.height);
        if (r.right <= r.left || r.bottom <= r.top) continue;
        w->lastPresented.push_back(r);
        // Copies row by row from index y * width + left: in a surface 100 wide, row 2 of a
        // rectangle from 10 to 30 starts at 210 and takes 20 pixels. The cast comes before the
        // product so that it is not computed in int.
        for (int y = r.top; y < r.bottom; ++y)
            std::copy_n(w->back.pixels.begin() + static_cast<std::ptrdiff_t>(y) * w->back.width + r.left,
                        r.right - r.left,
                        w->front.pixels.begin() + static_cast<std::ptrdiff_t>(y) * w->front.width + r.left);
    }
}

void HeadlessDisplay::setCursor(Cursor c)
{
    cursor_ = c;
    // A stock cursor replaces the program's picture, so cursorPicture() answers null again.
    cursorPicture_.reset();
}

void HeadlessDisplay::setCursorPicture(const Surface& picture, POINT hotspot)
{
    cursor_ = Cursor::Arrow;
    cursorPicture_ = picture;
    cursorHotspot_ = hotspot;
}

void HeadlessDisplay::clipCursor(const RECT* screen)
{
    if (!screen) {
        clip_.reset();
        return;
    }
    clip_ = *screen;
    // The right and bottom edges are exclusive: 10..50 confines x to 10..49. The inner max keeps
    // the upper bound from falling below the lower one for an empty rectangle, which std::clamp
    // does not allow.
    pointer_.x = std::clamp<LONG>(pointer_.x, clip_->left, std::max(clip_->left, clip_->right - 1));
    pointer_.y = std::clamp<LONG>(pointer_.y, clip_->top, std::max(clip_->top, clip_->bottom - 1));
}

void HeadlessDisplay::captureMouse(bool on) { captured_ = on; }

POINT HeadlessDisplay::cursorPos() const { return pointer_; }

// Queues no MouseMove; events injected later without a move of their own carry the new place.
void HeadlessDisplay::warpCursor(POINT screen) { pointer_ = screen; }

// An event queued with a window's id, such as Close, keeps it. One still at 0 gets the window
// under its own x and y, not under the pointer's present place, and stays at 0 over the bare
// desktop.
std::optional<Event> HeadlessDisplay::pollEvent()
{
    if (events_.empty()) return std::nullopt;
    Event e = std::move(events_.front());
    events_.pop_front();
    // Found as the event is taken, as a server finds it as the event happens:
    // what the events before it did (a window shown or raised) counts.
    if (e.window == 0) e.window = windowAt(e.x, e.y);
    return e;
}

bool HeadlessDisplay::waitEvent(int timeoutMs)
{
    if (!events_.empty()) return true;
    if (!steps_.empty()) {
        // Moved out and removed before it runs, so that a step which itself ends up waiting here
        // starts the next step and not itself again. One call runs one step.
        auto step = std::move(steps_.front());
        steps_.pop_front();
        idleMs_ = 0;
        step();
        return true;  // the window system looks again, whether or not the step queued input
    }
    // Only timers are left. They may run for a while of virtual time, but a
    // loop that waits for input that will never come must end.
    if (timeoutMs < 0 || idleMs_ + static_cast<std::uint64_t>(timeoutMs) > kIdleLimitMs) return false;
    idleMs_ += static_cast<std::uint64_t>(timeoutMs);
    now_ += static_cast<std::uint32_t>(timeoutMs);
    return true;
}

std::uint32_t HeadlessDisplay::nowMs() const { return now_; }

void HeadlessDisplay::setClipboardText(const std::string& text) { clipboard_ = text; }

std::string HeadlessDisplay::clipboardText() { return clipboard_; }

// --- injection ---

void HeadlessDisplay::queue(Event e)
{
    // Input counts as something happening, so the idle time starts over.
    idleMs_ = 0;
    // The clock moves on by 1 ms after each event, which gives events queued one after another
    // rising stamps.
    e.timeMs = now_++;
    events_.push_back(std::move(e));
}

WindowId HeadlessDisplay::windowAt(int x, int y) const
{
    // zOrder_ runs from the top down, so the first hit is the window that is seen there. Right and
    // bottom are exclusive: a minimized window at left 100 with a tile of 48 takes x from 100 to
    // 147. A disabled window is found as well.
    for (WindowId id : zOrder_) {
        const Win& w = windows_.at(id);
        const RECT& r = w.desc.rect;
        const int right = w.minimized ? r.left + tile_ : r.right, bottom = w.minimized ? r.top + tile_ : r.bottom;
        if (w.shown && x >= r.left && x < right && y >= r.top && y < bottom) return id;
    }
    return 0;
}

Event HeadlessDisplay::at(EventType type) const
{
    Event e;
    e.type = type;
    e.x = pointer_.x;
    e.y = pointer_.y;
    return e;
}

// std::type_identity_t keeps `value` out of template deduction, so T comes from the field alone
// and the argument is converted to it. Otherwise two differing types would not compile.
template <typename T> void HeadlessDisplay::queueAt(EventType type, T Event::*field, std::type_identity_t<T> value)
{
    Event e = at(type);
    e.*field = std::move(value);
    queue(std::move(e));
}

void HeadlessDisplay::moveMouse(int x, int y)
{
    // The pointer moves now, while the event waits in the queue. It must be set and confined
    // before at() copies it into the event.
    pointer_ = POINT{x, y};
    if (clip_) clipCursor(&*clip_);  // a confined pointer stays inside, as a real one
    queue(at(EventType::MouseMove));
}

void HeadlessDisplay::pressButton(MouseButton b) { queueAt(EventType::ButtonDown, &Event::button, b); }

void HeadlessDisplay::releaseButton(MouseButton b) { queueAt(EventType::ButtonUp, &Event::button, b); }

void HeadlessDisplay::click(int x, int y, MouseButton b)
{
    // Comes first because the press and release take their place from the pointer, which clip_ may
    // have held short of x, y.
    moveMouse(x, y);
    pressButton(b);
    releaseButton(b);
}

// The presses are stamped 3 ms apart: from 1000 on, move, press 1001, release, move, press 1004,
// release.
void HeadlessDisplay::doubleClick(int x, int y)
{
    click(x, y);
    click(x, y);
}

void HeadlessDisplay::wheel(int x, int y, int delta)
{
    moveMouse(x, y);
    queueAt(EventType::Wheel, &Event::wheelDelta, delta);
}

void HeadlessDisplay::keyDown(int vk) { queueAt(EventType::KeyDown, &Event::vk, vk); }

void HeadlessDisplay::keyUp(int vk) { queueAt(EventType::KeyUp, &Event::vk, vk); }

void HeadlessDisplay::pressKey(int vk)
{
    keyDown(vk);
    keyUp(vk);
}

void HeadlessDisplay::typeText(const std::string& utf8) { queueAt(EventType::Text, &Event::text, utf8); }

void HeadlessDisplay::closeWindow(WindowId id) { queueAt(EventType::Close, &Event::window, id); }

void HeadlessDisplay::minimizeWindow(WindowId id) { queueAt(EventType::Minimize, &Event::window, id); }

void HeadlessDisplay::restoreWindow(WindowId id) { queueAt(EventType::Restore, &Event::window, id); }

void HeadlessDisplay::focusAway(WindowId id) { queueAt(EventType::FocusLost, &Event::window, id); }

void HeadlessDisplay::focusWindow(WindowId id) { queueAt(EventType::FocusGained, &Event::window, id); }

void HeadlessDisplay::destroyFromOutside(WindowId id)
{
    // Only hidden: the entry stays in windows_ until destroyWindow is called, so the window can
    // still be looked up when the event is handled.
    if (Win* w = find(id)) w->shown = false;
    queueAt(EventType::Destroyed, &Event::window, id);
}

void HeadlessDisplay::raiseFromOutside(WindowId id)
{
    if (!find(id)) return;
    // Goes round restack on purpose of order: the id lands ahead of topmost windows too, and the
    // windows it owns stay where they are.
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), id), zOrder_.end());
    zOrder_.insert(zOrder_.begin(), id);
}

void HeadlessDisplay::advanceTime(std::uint32_t ms) { now_ += ms; }

void HeadlessDisplay::addStep(std::function<void()> step)
{
    if (step) steps_.push_back(std::move(step));
}

bool HeadlessDisplay::scriptDone() const { return steps_.empty(); }

// --- what is seen ---

void HeadlessDisplay::composeWindow(Surface& screen, const Win& w) const
{
    const RECT& r = w.desc.rect;
    // The picture is front, so drawing on back shows only once presented. A minimized window shows
    // its upper left corner, a tile at most, less where the surface is smaller.
    const int cw = w.minimized ? std::min(tile_, w.front.width) : w.front.width;
    const int ch = w.minimized ? std::min(tile_, w.front.height) : w.front.height;
    for (int y = 0; y < ch; ++y) {
        const int sy = r.top + y;
        // A window may hang over any edge of the screen; what lies outside is skipped here and,
        // for columns, below.
        if (sy < 0 || sy >= screen.height) continue;
        for (int x = 0; x < cw; ++x) {
            const int sx = r.left + x;
            if (sx >= 0 && sx < screen.width) screen.at(sx, sy) = w.front.at(x, y) & 0xFFFFFF;
        }
    }
}

Surface HeadlessDisplay::screen() const
{
    Surface s(width_, height_, kDesktop);
    const RECT work = workArea();
    // The first scale_ rows of the bar are its light line. At 1024 x 768 and scale 1 that is row
    // 740, with the bar's grey in 741 to 767.
    for (int y = work.bottom; y < height_; ++y)
        for (int x = 0; x < width_; ++x) s.at(x, y) = y < work.bottom + scale_ ? kTaskBarLine : kTaskBar;
    // From the bottom up, so that higher windows paint over lower ones.
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
        const Win& w = windows_.at(*it);
        if (w.shown) composeWindow(s, w);
    }
    return s;
}

// One pixel of what screen() composes, without composing the rest.
std::uint32_t HeadlessDisplay::screenPixel(int x, int y) const
{
    // Outside the screen the answer is 0, the same as for a black pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // From the top down, so the first window that covers the point decides. The sizes below must
    // stay the same as composeWindow's, or the two would disagree.
    for (WindowId id : zOrder_) {
        const Win& w = windows_.at(id);
        if (!w.shown) continue;
        const int cw = w.minimized ? std::min(tile_, w.front.width) : w.front.width;
        const int ch = w.minimized ? std::min(tile_, w.front.height) : w.front.height;
        const int wx = x - w.desc.rect.left, wy = y - w.desc.rect.top;
        if (wx >= 0 && wy >= 0 && wx < cw && wy < ch) return w.front.at(wx, wy) & 0xFFFFFF;
    }
    const RECT work = workArea();
    if (y < work.bottom) return kDesktop;
    return y < work.bottom + scale_ ? kTaskBarLine : kTaskBar;
}

bool HeadlessDisplay::savePng(const std::string& path) const { return WritePng(path, screen()); }

bool HeadlessDisplay::savePng(const std::string& path, const RECT& screenRect) const
{
    // The picture may be smaller than asked for, as the rectangle is cut to the screen; with
    // nothing left no file is written.
    const RECT r = Clamp(screenRect, width_, height_);
    if (r.right <= r.left || r.bottom <= r.top) return false;
    const Surface all = screen();
    Surface part(r.right - r.left, r.bottom - r.top);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) part.at(x - r.left, y - r.top) = all.at(x, y);
    return WritePng(path, part);
}

Cursor HeadlessDisplay::cursor() const { return cursor_; }

const RECT* HeadlessDisplay::clipRect() const { return clip_ ? &*clip_ : nullptr; }

bool HeadlessDisplay::mouseCaptured() const { return captured_; }

std::vector<WindowId> HeadlessDisplay::windowsInZOrder() const { return zOrder_; }

RECT HeadlessDisplay::windowRect(WindowId id) const
{
    const Win* w = find(id);
    return w ? w->desc.rect : RECT{};
}

bool HeadlessDisplay::isShown(WindowId id) const
{
    const Win* w = find(id);
    return w && w->shown;
}

bool HeadlessDisplay::isMinimized(WindowId id) const
{
    const Win* w = find(id);
    return w && w->minimized;
}

const std::string& HeadlessDisplay::title(WindowId id) const
{
    // Gives the returned reference something lasting to refer to when the window is unknown.
    static const std::string none;
    const Win* w = find(id);
    return w ? w->desc.title : none;
}

const Surface* HeadlessDisplay::icon(WindowId id) const
{
    const Win* w = find(id);
    return w && w->icon ? &*w->icon : nullptr;
}

bool HeadlessDisplay::isEnabled(WindowId id) const
{
    const Win* w = find(id);
    return w && w->enabled;
}

int HeadlessDisplay::presentCount() const { return presentCount_; }

// The reference is to the window's own list, which its next present clears and refills; copy it to
// compare two presents.
const std::vector<RECT>& HeadlessDisplay::lastPresented(WindowId id) const
{
    static const std::vector<RECT> none;
    const Win* w = find(id);
    return w ? w->lastPresented : none;
}

}  // namespace display
