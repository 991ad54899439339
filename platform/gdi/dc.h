// The state behind an HDC: where it draws, what it clips to, what it holds.
#pragma once

#include <memory>
#include <vector>

#include "platform/display/surface.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/region.h"

namespace gdi {

struct DcState {
    std::shared_ptr<Pen> pen;
    std::shared_ptr<Brush> brush;
    std::shared_ptr<Font> font;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    POINT position;     // the current position of MoveToEx/LineTo, logical
    POINT viewportOrg;  // added to the context's origin
    bool hasClip = false;
    Region clip;  // surface pixels; only when hasClip
};

// Drawing calls work in logical pixels; the context maps them onto the
// surface's device pixels, `scale` of them to a logical pixel each way.
class DeviceContext {
public:
    // `origin` and `visible` are logical, from the surface's top-left.
    DeviceContext(display::Surface* surface, POINT origin, std::vector<RECT> visible);

    display::Surface* surface() const { return surface_; }
    int scale() const { return scale_; }
    DcState& state() { return state_; }
    std::vector<DcState>& saved() { return saved_; }

    // A logical point's offset from the surface's top-left, in logical pixels.
    int dx() const { return origin_.x + state_.viewportOrg.x; }
    int dy() const { return origin_.y + state_.viewportOrg.y; }
    // Logical to surface pixels, and back to the logical pixels that cover them.
    RECT toSurface(const RECT& logical) const { return Scale(Offset(logical, dx(), dy()), scale_); }
    RECT toLogical(const RECT& surfaceRect) const { return Offset(ScaleDown(surfaceRect, scale_), -dx(), -dy()); }
    // The context's units from its origin, without the viewport origin (a clip region's), to surface pixels.
    RECT unitsToSurface(const RECT& r) const { return Scale(Offset(r, origin_.x, origin_.y), scale_); }

    // Where drawing may land: visible rectangles, narrowed by the
    // program's own clipping, within the surface.
    const Region& drawable();
    const Region& visible() const { return visible_; }
    void clipChanged() { drawableValid_ = false; }

    void touch(const RECT& surfaceRect) { dirty_ = BoundsOf(dirty_, surfaceRect); }
    RECT dirty() const { return dirty_; }

    SIZE screenSize{};  // the screen context's answer to HORZRES and VERTRES

private:
    display::Surface* surface_;
    int scale_;
    POINT origin_;
    Region visible_;
    DcState state_;
    std::vector<DcState> saved_;
    Region drawable_;
    bool drawableValid_ = false;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    RECT dirty_{};
};

DeviceContext* FindDC(HDC hdc);
// Moves a point of a DC's state (the current position, the viewport origin) to
// `to`, telling the one before in `old`; FALSE for a handle that is not a DC.
BOOL MovePoint(HDC hdc, POINT DcState::*point, POINT to, LPPOINT old);

}  // namespace gdi
