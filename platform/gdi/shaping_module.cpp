// The shaping module (shaping_calls.h): HarfBuzz and FriBidi.
#include <fribidi.h>
#include <hb.h>

#include <cmath>

#include "platform/gdi/shaping_calls.h"
#include "platform/module/program_module.h"

namespace gdi {
namespace {

// HarfBuzz answers in the scale OpenFont sets, 64 units to a pixel. Halves round away from zero:
// 96 becomes 2 and -96 becomes -2.
int Pixels(hb_position_t v) { return static_cast<int>(std::lround(v / 64.0)); }

bool IsLatinLike(hb_script_t script)
{
    // Common, inherited and unknown are included so that a run with no script of its own, such as
    // digits alone, keeps nominal advances too.
    return script == HB_SCRIPT_LATIN || script == HB_SCRIPT_GREEK || script == HB_SCRIPT_CYRILLIC ||
        script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// The platform sets Latin-like text with the font's own advances: no pair
// kerning and no optional ligatures, so a word is as wide whether or not a
// combining mark in it calls for shaping.
constexpr hb_feature_t kNominal[] = {
    {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};

void* OpenFont(const void* bytes, std::size_t size, unsigned faceIndex, long em64)
{
    // The blob refers to the caller's bytes without copying them, and the null destroy callback
    // means it never frees them. They must stay in place until CloseFont.
    hb_blob_t* blob = hb_blob_create(static_cast<const char*>(bytes), static_cast<unsigned>(size),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, faceIndex);
    // The face holds its own reference to the blob, as the font does to the face, so ours are
    // dropped at once and CloseFont's single destroy releases the whole chain.
    hb_blob_destroy(blob);
    hb_font_t* font = hb_font_create(face);
    hb_face_destroy(face);
    // Giving the scale in 26.6 pixels makes every advance and offset come back in that unit, which
    // Pixels depends on.
    hb_font_set_scale(font, static_cast<int>(em64), static_cast<int>(em64));
    return font;
}

void CloseFont(void* font) { hb_font_destroy(static_cast<hb_font_t*>(font)); }

void Shape(void* font, std::u32string_view paragraph, std::size_t begin, std::size_t end, bool rtl,
           std::uint32_t script, std::vector<ShapedGlyph>& out)
{
    hb_buffer_t* buffer = hb_buffer_create();
    // The whole paragraph is passed with the run as an offset and length: letters at the run's
    // edges can join with their neighbours, and clusters come back as indexes into the paragraph,
    // not the run.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(paragraph.data()),
                        static_cast<int>(paragraph.size()), static_cast<unsigned>(begin),
                        static_cast<int>(end - begin));
    hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, static_cast<hb_script_t>(script));
    // Taken from the process locale; a font may choose different glyph forms by language.
    hb_buffer_set_language(buffer, hb_language_get_default());
    const bool nominal = IsLatinLike(static_cast<hb_script_t>(script));
    // Other scripts get no feature list, which leaves HarfBuzz's defaults on; many of them need
    // ligatures and contextual forms to be readable.
    hb_shape(static_cast<hb_font_t*>(font), buffer, nominal ? kNominal : nullptr, nominal ? std::size(kNominal) : 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, `codepoint` holds a glyph index, no longer a character. Each value is
        // rounded by itself, so a line's width is a sum of whole pixels.
        out.push_back(ShapedGlyph{info[i].codepoint, info[i].cluster, Pixels(pos[i].x_advance), Pixels(pos[i].x_offset),
                                  Pixels(pos[i].y_offset)});
    }
    // info and pos point into the buffer, so it can go only after the glyphs are copied out.
    hb_buffer_destroy(buffer);
}

std::vector<std::uint32_t> Scripts(std::u32string_view text)
{
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<std::uint32_t> scripts(text.size(), HB_SCRIPT_COMMON);
    const auto shared = [](hb_script_t s) {
        return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
    };
    hb_script_t last = HB_SCRIPT_COMMON;
    // The text's size means none found yet. If that is still so at the end, every entry stays
    // common and the filling of leading characters is skipped.
    std::size_t firstOwn = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const hb_script_t s = hb_unicode_script(unicode, text[i]);
        if (!shared(s)) {
            last = s;
            if (firstOwn == text.size()) firstOwn = i;
        }
        // A shared character inherits the script before it: in Latin letters, a comma, then Hebrew
        // letters, the comma counts as Latin.
        scripts[i] = last;
    }
    // What comes before the first character of a script of its own takes that script.
    for (std::size_t i = 0; i < firstOwn && firstOwn < text.size(); ++i) scripts[i] = scripts[firstOwn];
    return scripts;
}

bool JoinsPrevious(char32_t codePoint)
{
    // Both have the general category of format characters, which the switch below does not accept.
    if (codePoint == 0x200C || codePoint == 0x200D) return true;  // zero-width non-joiner and joiner
    if ((codePoint >= 0xFE00 && codePoint <= 0xFE0F) || (codePoint >= 0xE0100 && codePoint <= 0xE01EF)) return true;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), codePoint)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
    default: return false;
    }
}

std::vector<std::uint8_t> BidiLevels(std::u32string_view text, bool rtl)
{
    const auto n = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    // The order matters: bracket types are worked out from the bidi types, and the embedding
    // levels from both.
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    FriBidiParType direction = rtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    // Both calls return the highest level plus one, so zero can only mean failure. The second
    // resets trailing blanks in `levels`; its null arguments decline the reordered text and index
    // map, as only levels are wanted.
    const bool resolved =
        fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()) != 0 &&
        fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), n, 0, direction, levels.data(), nullptr, nullptr) !=
            0;
    if (!resolved) levels.assign(text.size(), rtl ? 1 : 0);  // out of memory: one run in the paragraph's direction
    return std::vector<std::uint8_t>(levels.begin(), levels.end());
}

// The initialisers are positional and must follow the field order of ShapingCalls.
constexpr ShapingCalls kCalls{OpenFont, CloseFont, Shape, Scripts, JoinsPrevious, BidiLevels};

}  // namespace
}  // namespace gdi

MQ_MODULE_ENTRY(const gdi::ShapingCalls*) { return &gdi::kCalls; }
