// The non-client area: frames, caption, client edge and the places of the
// window scroll bars; its size, its hit test and its drawing.
#pragma once

#include "platform/user/window.h"

namespace user {

enum class FrameKind { None, Border, Dialog, Thick };

// Every part in window pixels (0,0 is the window's top-left corner).
struct NonClientLayout {
    FrameKind frame = FrameKind::None;
    int frameWidth = 0;
    bool caption = false;
    RECT captionBar;  // the coloured bar
    RECT closeBox;
    RECT iconBox;  // empty when no icon shows in the caption
    bool clientEdge = false;
    RECT clientEdgeRect;  // the sunken edge's outer rectangle
    RECT vscroll;         // empty when none
    RECT hscroll;
    RECT sizeBox;  // the corner between two bars
    RECT client;
};

NonClientLayout LayoutOf(DWORD style, DWORD exStyle, bool dialogClass, bool captionIcon, int width, int height);
NonClientLayout LayoutOf(const Window* w);
// The client rectangle in the window's own pixels, as WM_NCCALCSIZE gives it by default.
RECT DefaultClientRect(const Window* w, const RECT& windowRect);
int NonClientHitTest(const Window* w, POINT screen);
void PaintNonClient(Window* w);
void ResetNonClient();

}  // namespace user
