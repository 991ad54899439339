// DrawText: formatted text in a rectangle (alignment, mnemonic prefixes,
// tabs, word wrapping, ellipsis, measuring).
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/text_layout.h"
#include "platform/gdi/text_render.h"
#include "platform/text/utf8.h"

namespace {

constexpr int kTabStopChars = 8;  // tab stops every 8 average character widths, as on the original

// The text as shown, with the byte positions of the characters that a
// '&' marks for underlining.
struct ShownText {
    std::string text;
    std::vector<std::size_t> underlined;
};

ShownText ApplyPrefixes(std::string_view raw, UINT format)
{
    ShownText shown;
    if (format & DT_NOPREFIX) {
        shown.text = raw;
        return shown;
    }
    shown.text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            shown.text += raw[i];
            continue;
        }
        if (i + 1 < raw.size() && raw[i + 1] == '&') {
            shown.text += '&';  // "&&" shows one ampersand
            ++i;
        } else if (i + 1 < raw.size() && !(format & DT_HIDEPREFIX)) {
            shown.underlined.push_back(shown.text.size());
        }
    }
    return shown;
}

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// With DT_EXPANDTABS a line is laid out in pieces between its tabs, each
// starting at the next tab stop; otherwise it is one piece.
struct Layout {
    gdi::FontFace& face;
    int tabWidth = 0;  // pixels from stop to stop; 0: tabs are characters like any other
    bool rtl = false;  // DT_RTLREADING: each line reads right to left

    // Calls piece(begin, end, x) for each piece: bytes [begin, end) of the
    // line, x pixels from the line's left.
    template <class Piece> void forEachPiece(std::string_view line, Piece piece) const
    {
        int x = 0;
        for (std::size_t begin = 0;;) {
            const std::size_t tab = tabWidth > 0 ? line.find('\t', begin) : std::string_view::npos;
            const std::size_t end = tab == std::string_view::npos ? line.size() : tab;
            piece(begin, end, x);
            if (tab == std::string_view::npos) return;
            x += gdi::TextWidth(face, line.substr(begin, end - begin), rtl);
            x = (x / tabWidth + 1) * tabWidth;
            begin = tab + 1;
        }
    }

    int width(std::string_view line) const
    {
        if (tabWidth == 0) return gdi::TextWidth(face, line, rtl);
        int w = 0;
        forEachPiece(line, [&](std::size_t begin, std::size_t end, int x) {
            w = x + gdi::TextWidth(face, line.substr(begin, end - begin), rtl);
        });
        return w;
    }
};

// The end of the longest run of whole characters from `start` that fits
// `width`: at least one character, so that every line takes some text.
std::size_t FittingEnd(gdi::FontFace& face, std::string_view text, std::size_t start, std::size_t end, int width)
{
    std::size_t pos = start;
    int used = 0;
    while (pos < end) {
        std::size_t next = pos;
        used += face.glyph(text::NextCodePoint(text, next)).advance;
        if (used > width && pos > start) break;
        pos = next;
    }
    return pos;
}

// Greedy word wrap of one paragraph [begin, end) into lines that fit
// `width`. A word wider than the line stands alone and is clipped, or, with
// `breakWords` (DT_EDITCONTROL, as a multi-line edit control wraps), is
// broken inside at a character boundary.
void WrapParagraph(const Layout& layout, std::string_view text, Line para, int width, bool breakWords,
                   std::vector<Line>& out)
{
    std::size_t start = para.begin;
    while (start < para.end) {
        std::size_t lineEnd = start;  // end of the last word that fits
        std::size_t pos = start;
        if (breakWords) {
            // A first word that does not end within the room is cut there
            // (looked for within the room only: the word may be megabytes long).
            const std::size_t fit = FittingEnd(layout.face, text, start, para.end, width);
            if (fit < para.end && text.substr(start, fit - start + 1).find(' ') == std::string_view::npos) {
                out.push_back(Line{start, fit});
                start = fit;
                continue;
            }
        }
        while (pos < para.end) {
            std::size_t wordEnd = pos;
            while (wordEnd < para.end && text[wordEnd] == ' ') ++wordEnd;
            while (wordEnd < para.end && text[wordEnd] != ' ') ++wordEnd;
            if (lineEnd != start && layout.width(text.substr(start, wordEnd - start)) > width) break;
            lineEnd = pos = wordEnd;
        }
        out.push_back(Line{start, lineEnd});
        start = lineEnd;
        while (start < para.end && text[start] == ' ') ++start;
    }
    if (para.begin == para.end) out.push_back(para);
}

std::vector<Line> SplitLines(const Layout& layout, std::string_view text, UINT format, int width)
{
    std::vector<Line> lines;
    if (format & DT_SINGLELINE) {
        lines.push_back(Line{0, text.size()});
        return lines;
    }
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        std::size_t cut = end;
        if (cut > begin && text[cut - 1] == '\r') --cut;
        if (format & DT_WORDBREAK)
            WrapParagraph(layout, text, Line{begin, cut}, width, (format & DT_EDITCONTROL) != 0, lines);
        else lines.push_back(Line{begin, cut});
        if (end == text.size()) break;
        begin = end + 1;
    }
    return lines;
}

// Shortens a line with "..." at its end until it fits `width`.
std::string WithEllipsis(const Layout& layout, std::string_view line, int width)
{
    if (layout.width(line) <= width) return std::string(line);
    const int dots = gdi::TextWidth(layout.face, "...");
    std::vector<std::size_t> starts;  // character boundaries
    for (std::size_t pos = 0; pos < line.size();) {
        starts.push_back(pos);
        text::NextCodePoint(line, pos);
    }
    std::size_t keep = starts.size();
    while (keep > 0 && layout.width(line.substr(0, starts[keep - 1])) + dots > width) --keep;
    const std::size_t bytes = keep == 0 ? 0 : starts[keep - 1];
    return std::string(line.substr(0, bytes)) + "...";
}

}  // namespace

// Returns the height of the text as placed: the offset from the rectangle's
// top to the bottom of the last line, so DT_VCENTER and DT_BOTTOM count the
// space above the line as the original does.
int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rc, UINT format)
{
    gdi::DeviceContext* dc = gdi::FindDC(hdc);
    if (!dc || !rc || (!text && count != 0)) return 0;
    const std::string_view raw =
        count < 0 ? std::string_view(text) : std::string_view(text, static_cast<std::size_t>(count));
    gdi::FontFace& face = dc->state().font->face();
    const Layout layout{face, (format & DT_EXPANDTABS) ? kTabStopChars * face.metrics().aveCharWidth : 0,
                        (format & DT_RTLREADING) != 0};
    const int lineHeight = face.height();
    const RECT box = *rc;
    const int boxWidth = box.right - box.left;

    ShownText shown = ApplyPrefixes(raw, format);
    const std::vector<Line> lines = SplitLines(layout, shown.text, format, boxWidth);
    const int height = lineHeight * static_cast<int>(lines.size());

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& l : lines) {
            widest = std::max(widest, layout.width(std::string_view(shown.text).substr(l.begin, l.end - l.begin)));
        }
        rc->right = box.left + widest;
        rc->bottom = box.top + height;
        return height;
    }

    int y = box.top;
    // Vertical placement only applies to a single line, as on the original.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) y = box.top + (box.bottom - box.top - lineHeight) / 2;
        else if (format & DT_BOTTOM) y = box.bottom - lineHeight;
    }
    const RECT* clip = (format & DT_NOCLIP) ? nullptr : &box;
    for (const Line& l : lines) {
        std::string_view lineText = std::string_view(shown.text).substr(l.begin, l.end - l.begin);
        std::string shortened;
        std::size_t kept = lineText.size();  // bytes of the line's own text still shown
        if ((format & DT_END_ELLIPSIS) && layout.width(lineText) > boxWidth) {
            shortened = WithEllipsis(layout, lineText, boxWidth);
            lineText = shortened;
            kept = shortened.size() - 3;
        }
        // A line without tabs is one piece: laid out once, for its width and its drawing.
        std::optional<gdi::TextLayout> laidOut;
        std::optional<int> nominal =
            layout.tabWidth == 0 ? gdi::NominalWidth(face, lineText, layout.rtl) : std::nullopt;
        if (layout.tabWidth == 0 && !nominal) laidOut.emplace(face, lineText, layout.rtl);
        const int width = laidOut ? laidOut->width() : nominal ? *nominal : layout.width(lineText);
        int x = box.left;
        if (format & DT_CENTER) x = box.left + (boxWidth - width) / 2;
        else if (format & DT_RIGHT) x = box.right - width;
        layout.forEachPiece(lineText, [&](std::size_t begin, std::size_t end, int pieceX) {
            const gdi::TextLine line{lineText.substr(begin, end - begin), x + pieceX, y, clip, nullptr, layout.rtl,
                                     laidOut ? &*laidOut : nullptr};
            gdi::DrawTextLine(*dc, line);
            for (std::size_t at : shown.underlined) {
                if (at < l.begin + begin || at >= l.begin + std::min(end, kept)) continue;
                const std::size_t from = at - l.begin - begin;
                gdi::UnderlineRange(*dc, line, from, text::NextCharBoundary(line.text, from));
            }
        });
        y += lineHeight;
    }
    return y - box.top;
}
