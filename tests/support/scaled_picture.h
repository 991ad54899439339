// What tells text rendered at a device scale from the small picture with its
// pixels enlarged: enlarged pixels make uniform scale x scale blocks, and
// each row of them holds no more grey levels than the small one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <set>

#include "platform/display/surface.h"
#include "platform/wintypes.h"

namespace test_support {

// The bounds of the pixels in `area` that are not `background`; empty when none.
inline RECT InkBounds(const display::Surface& s, const RECT& area, std::uint32_t background)
{
    RECT b{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (s.at(x, y) != background)
                b = RECT{std::min<LONG>(b.left, x), std::min<LONG>(b.top, y), std::max<LONG>(b.right, x + 1),
                         std::max<LONG>(b.bottom, y + 1)};
    return b.right <= b.left ? RECT{} : b;
}

struct Sharpness {
    int inkedBlocks = 0;  // blocks of the logical grid with ink in them
    int mixedBlocks = 0;  // of those, the ones whose pixels differ
    int inkRows = 0;      // device rows with ink
    int smoothRows = 0;   // of those, the ones with more than two levels of ink
};

// `area` in device pixels, its corners on the logical grid.
inline Sharpness MeasureSharpness(const display::Surface& s, const RECT& area, std::uint32_t background, int scale)
{
    Sharpness m;
    for (int by = area.top; by + scale <= area.bottom; by += scale)
        for (int bx = area.left; bx + scale <= area.right; bx += scale) {
            bool ink = false, mixed = false;
            for (int y = by; y < by + scale; ++y)
                for (int x = bx; x < bx + scale; ++x) {
                    ink |= s.at(x, y) != background;
                    mixed |= s.at(x, y) != s.at(bx, by);
                }
            m.inkedBlocks += ink;
            m.mixedBlocks += mixed;
        }
    for (int y = area.top; y < area.bottom; ++y) {
        std::set<std::uint32_t> levels;
        for (int x = area.left; x < area.right; ++x)
            if (s.at(x, y) != background) levels.insert(s.at(x, y));
        m.inkRows += !levels.empty();
        m.smoothRows += levels.size() > 2;
    }
    return m;
}

}  // namespace test_support
