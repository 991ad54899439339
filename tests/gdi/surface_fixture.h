// A surface with a device context on it, for drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/display/surface.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_api.h"
#include "tests/support/rect_compare.h"

namespace gdi_test {

inline constexpr std::uint32_t kBackdrop = 0x3A5F7C;  // 0x00RRGGBB, a colour no drawing call here produces

// COLORREF of a surface pixel.
inline COLORREF AsColorRef(std::uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

class SurfaceTest : public ::testing::Test {
protected:
    explicit SurfaceTest(int w = 80, int h = 60) : surface(w, h, kBackdrop)
    {
        dc = gdi::CreateSurfaceDC(&surface, POINT{0, 0}, {RECT{0, 0, w, h}});
    }
    ~SurfaceTest() override { gdi::DeleteSurfaceDC(dc); }

    COLORREF at(int x, int y) const { return AsColorRef(surface.at(x, y)); }
    bool untouched(int x, int y) const { return surface.at(x, y) == kBackdrop; }
    // Pixels in `r` that differ from the backdrop.
    int changedIn(const RECT& r) const
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += !untouched(x, y);
        return n;
    }
    // The bounds of every pixel that differs from the backdrop.
    RECT inkBounds() const
    {
        RECT b{surface.width, surface.height, 0, 0};
        for (int y = 0; y < surface.height; ++y)
            for (int x = 0; x < surface.width; ++x)
                if (!untouched(x, y)) {
                    b.left = std::min<LONG>(b.left, x);
                    b.top = std::min<LONG>(b.top, y);
                    b.right = std::max<LONG>(b.right, x + 1);
                    b.bottom = std::max<LONG>(b.bottom, y + 1);
                }
        return b.right == 0 ? RECT{} : b;
    }

    display::Surface surface;
    HDC dc = nullptr;
};

}  // namespace gdi_test
