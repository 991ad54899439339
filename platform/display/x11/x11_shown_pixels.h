// What the X server shows of a window: the pixels we last put into it, and
// the parts it lost (exposed) since. A present puts only the rectangles
// where the surface differs from them, however much the window system
// repainted: over a network every pixel sent costs, and a repaint often
// changes a small part of what it covers (a list's selection moving).
#pragma once

#include <vector>

#include "platform/display/surface.h"
#include "platform/wintypes.h"

namespace display::x11 {

class ShownPixels {
public:
    // A window of this size whose every pixel is still to be sent.
    void resize(int width, int height);
    // The server lost these pixels (an exposure): they go with the next present.
    void lose(const RECT& r);
    // The rectangles of `dirty` (inside `s`) where `s` differs from what is
    // shown, with the lost ones; taken as shown from now on.
    std::vector<RECT> changes(const Surface& s, const std::vector<RECT>& dirty);

private:
    void differing(const Surface& s, const RECT& r, std::vector<RECT>& out);

    Surface shown_;
    std::vector<RECT> lost_;
};

}  // namespace display::x11
