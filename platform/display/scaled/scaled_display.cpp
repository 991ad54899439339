/*
 * Lets the window system work in logical pixels over a display that works in device pixels, n_ of
 * them to a logical one each way. Rectangles on their way down are multiplied and saturate; sizes,
 * positions and events on their way back are divided, with the rounding chosen for each use.
 * Surfaces are not scaled: the device's own is handed on with its scale set.
 */
#include "platform/display/scaled/scaled_display.h"

#include <algorithm>
#include <cstdint>

namespace display {

// A scale below 1 counts as 1, so the divisions by n_ are never by zero.
ScaledDisplay::ScaledDisplay(std::unique_ptr<Display> device, int scale)
        : device_(std::move(device)), n_(std::max(1, scale))
{
    device_->useScale(n_);
}

// Rounds down below zero as well, where plain division would round toward zero: with n_ = 2, 3
// gives 1 and -3 gives -2.
int ScaledDisplay::toLogical(long long v) const { return static_cast<int>(v >= 0 ? v / n_ : -((-v + n_ - 1) / n_)); }

// Rounding down the negated value rounds up: with n_ = 2, 3 gives 2.
int ScaledDisplay::toLogicalUp(long long v) const { return -toLogical(-v); }

// Saturates: a program's rectangle may be anything.
RECT ScaledDisplay::toDevice(const RECT& r) const
{
    const auto times = [this](LONG v) {
        return static_cast<LONG>(std::clamp<long long>(static_cast<long long>(v) * n_, INT32_MIN, INT32_MAX));
    };
    return RECT{times(r.left), times(r.top), times(r.right), times(r.bottom)};
}

SIZE ScaledDisplay::screenSize() const
{
    const SIZE s = device_->screenSize();
    return SIZE{s.cx / n_, s.cy / n_};
}

// Panels take whole logical pixels: the work area is what lies wholly inside.
RECT ScaledDisplay::workArea() const
{
    const RECT r = device_->workArea();
    return RECT{toLogicalUp(r.left), toLogicalUp(r.top), toLogical(r.right), toLogical(r.bottom)};
}

// Each side's width, to the logical pixels that hold it.
RECT ScaledDisplay::frameInsets(WindowId id)
{
    const RECT r = device_->frameInsets(id);
    return RECT{toLogicalUp(r.left), toLogicalUp(r.top), toLogicalUp(r.right), toLogicalUp(r.bottom)};
}

WindowId ScaledDisplay::createWindow(const WindowDesc& desc)
{
    WindowDesc d = desc;
    d.rect = toDevice(desc.rect);
    const WindowId id = device_->createWindow(d);
    // Called for its effect: it sets the new surface's scale before anyone draws on it.
    if (id) surface(id);
    return id;
}

void ScaledDisplay::setWindowRect(WindowId id, const RECT& rect) { device_->setWindowRect(id, toDevice(rect)); }

Surface& ScaledDisplay::surface(WindowId id)
{
    Surface& s = device_->surface(id);
    s.scale = n_;
    return s;
}

void ScaledDisplay::setCursorPicture(const Surface& picture, POINT hotspot)
{
    device_->setCursorPicture(Enlarged(picture, n_), POINT{hotspot.x * n_, hotspot.y * n_});
}

void ScaledDisplay::clipCursor(const RECT* screen)
{
    if (!screen) return device_->clipCursor(nullptr);
    const RECT r = toDevice(*screen);
    device_->clipCursor(&r);
}

POINT ScaledDisplay::cursorPos() const
{
    const POINT p = device_->cursorPos();
    return POINT{toLogical(p.x), toLogical(p.y)};
}

void ScaledDisplay::warpCursor(POINT screen)
{
    // Passed as an empty rectangle so that the point saturates as toDevice's edges do.
    const RECT r = toDevice(RECT{screen.x, screen.y, screen.x, screen.y});
    device_->warpCursor(POINT{r.left, r.top});
}

std::optional<Event> ScaledDisplay::pollEvent()
{
    std::optional<Event> e = device_->pollEvent();
    if (e) {
        e->x = toLogical(e->x);
        e->y = toLogical(e->y);
    }
    return e;
}

Surface Enlarged(const Surface& s, int n)
{
    Surface out(s.width * n, s.height * n);
    // Each pixel becomes an n x n block: with n = 2, (3, 5) is taken from (1, 2).
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.at(x, y) = s.at(x / n, y / n);
    return out;
}

std::unique_ptr<Display> WithScale(std::unique_ptr<Display> device, int scale)
{
    // At scale 1 the device is returned unwrapped; a null one stays null.
    if (!device || scale <= 1) return device;
    return std::make_unique<ScaledDisplay>(std::move(device), scale);
}

}  // namespace display
