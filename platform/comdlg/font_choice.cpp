/*
 * Holds the font dialog's rules that need no window: styles, sizes, colours and the conversion of
 * a FontChoice to a LOGFONT. MakeLogFont brings the pieces together, using HeightFromPoints for
 * the size and TruncateFaceName for the name. The size and colour tables are built once and
 * returned by reference; the dialog uses list row numbers as indexes into them, so their order
 * matters.
 */
#include "platform/comdlg/font_choice.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/text/utf8.h"

namespace comdlg {

std::string TruncateFaceName(std::string_view face, size_t maxBytes)
{
    return std::string(face.substr(0, text::CharBoundaryAtOrBefore(face, maxBytes)));
}

std::string QuotedInMessage(std::string_view name)
{
    constexpr size_t kMaxQuoted = 256;
    // The dots come on top of the limit, so the result can reach 259 bytes.
    return name.size() <= kMaxQuoted ? std::string(name) : TruncateFaceName(name, kMaxQuoted) + "...";
}

std::vector<FontStyle> ClassicStyles(bool hasRegular, bool hasItalic, bool hasBold, bool hasBoldItalic)
{
    std::vector<FontStyle> out;
    if (hasRegular) out.push_back({"Regular", FW_NORMAL, false});
    if (hasItalic) out.push_back({"Italic", FW_NORMAL, true});
    if (hasBold) out.push_back({"Bold", FW_BOLD, false});
    if (hasBoldItalic) out.push_back({"Bold Italic", FW_BOLD, true});
    if (out.empty())  // a family of only unusual weights still draws as something
        out.push_back({"Regular", FW_NORMAL, false});
    return out;
}

const std::vector<int>& StandardPointSizes()
{
    static const std::vector<int> sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

bool ParsePointSize(std::string_view text, int* points)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int value = 0;
    // The number must reach the end of the trimmed text, so "12" passes while "12pt" and "10.5"
    // fail. On failure *points is left untouched.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    if (value < kMinPointSize || value > kMaxPointSize) return false;
    *points = value;
    return true;
}

LONG HeightFromPoints(int points)
{
    // MulDiv rounds half away from zero.
    const long long scaled = static_cast<long long>(points) * 96;
    // Adding half the divisor before dividing rounds to nearest: 10 points give (960 + 36) / 72 =
    // 13, returned as -13. A negative lfHeight asks for character height rather than cell height.
    return -static_cast<LONG>((scaled + (scaled >= 0 ? 36 : -36)) / 72);
}

LOGFONT MakeLogFont(const FontChoice& choice)
{
    LOGFONT lf;
    lf.lfHeight = HeightFromPoints(choice.points);
    lf.lfWeight = choice.style.weight;
    lf.lfItalic = choice.style.italic ? 1 : 0;
    lf.lfUnderline = choice.underline ? 1 : 0;
    lf.lfStrikeOut = choice.strikeout ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // The default limit is LF_FACESIZE - 1 bytes, which leaves room for the NUL copied below.
    const std::string face = TruncateFaceName(choice.face);
    std::memcpy(lf.lfFaceName, face.c_str(), face.size() + 1);
    return lf;
}

const std::vector<NamedColor>& EffectColors()
{
    static const std::vector<NamedColor> colors = {
        {"Black", RGB(0, 0, 0)},       {"Maroon", RGB(128, 0, 0)},    {"Green", RGB(0, 128, 0)},
        {"Olive", RGB(128, 128, 0)},   {"Navy", RGB(0, 0, 128)},      {"Purple", RGB(128, 0, 128)},
        {"Teal", RGB(0, 128, 128)},    {"Gray", RGB(128, 128, 128)},  {"Silver", RGB(192, 192, 192)},
        {"Red", RGB(255, 0, 0)},       {"Lime", RGB(0, 255, 0)},      {"Yellow", RGB(255, 255, 0)},
        {"Blue", RGB(0, 0, 255)},      {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
        {"White", RGB(255, 255, 255)},
    };
    return colors;
}

}  // namespace comdlg
