// What the font dialog turns a choice into: the LOGFONT fields and the face
// name cut to the size the structure holds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/wintypes.h"

namespace comdlg {

// At most `maxBytes` bytes of `face`, cut where a UTF-8 character starts.
std::string TruncateFaceName(std::string_view face, size_t maxBytes = LF_FACESIZE - 1);

// A name as the dialog's messages quote it: a name longer than 256 bytes is
// cut at a character boundary and ends with "...".
std::string QuotedInMessage(std::string_view name);

struct FontStyle {
    std::string name;  // "Regular", "Italic", "Bold", "Bold Italic"
    LONG weight = FW_NORMAL;
    bool italic = false;
    bool operator==(const FontStyle&) const = default;
};

// The styles the dialog offers for a family whose faces have these
// weight/slant pairs: the four classic ones, each where a face comes close.
std::vector<FontStyle> ClassicStyles(bool hasRegular, bool hasItalic, bool hasBold, bool hasBoldItalic);

inline constexpr int kMinPointSize = 1;
inline constexpr int kMaxPointSize = 999;
const std::vector<int>& StandardPointSizes();  // 8..72
// A typed size: whole points within the limits, else nothing.
bool ParsePointSize(std::string_view text, int* points);

LONG HeightFromPoints(int points);  // -MulDiv(points, 96, 72)

struct FontChoice {
    std::string face;
    int points = 0;
    FontStyle style;
    bool underline = false;
    bool strikeout = false;
    COLORREF color = 0;
};
LOGFONT MakeLogFont(const FontChoice& choice);

// The 16 colours of the effects colour combo, with their names.
struct NamedColor {
    const char* name;
    COLORREF color;
};
const std::vector<NamedColor>& EffectColors();

}  // namespace comdlg
