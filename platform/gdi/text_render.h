// Measuring and drawing one line of text in a font: what TextOut,
// ExtTextOut and DrawText share.
#pragma once

#include <string_view>

#include "platform/gdi/dc.h"
#include "platform/gdi/text_layout.h"

namespace gdi {

struct TextLine {
    std::string_view text;
    int x = 0;  // logical top-left of the line's cell
    int y = 0;
    const RECT* clip = nullptr;           // logical; glyphs and background stay inside
    const int* dx = nullptr;              // per character advances, or null
    bool rtl = false;                     // the paragraph reads right to left
    const TextLayout* laidOut = nullptr;  // `text` laid out already in the context's font, or null
};

// Draws with the context's font, text colour and background mode; returns
// the line's width.
int DrawTextLine(DeviceContext& dc, const TextLine& line);

// A bar of text colour under bytes [from, to) of a line drawn at (x, y),
// wherever they show: the mnemonic underline.
void UnderlineRange(DeviceContext& dc, const TextLine& line, std::size_t from, std::size_t to);

}  // namespace gdi
