// The FreeType functions the font code calls, in one table. FreeType (with
// the libpng, zlib and brotli it brings) is not linked: it is opened at run
// time, on a thread of its own that the start's check of the font answers
// begins (after fontconfig's module, which a first start waits for), so that
// its load overlaps connecting to the display. The first
// use waits for that load, or loads it itself where no start began one (a
// test, a benchmark).
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <optional>
#include <string>

namespace gdi {

struct FreeTypeCalls {
    decltype(&::FT_Init_FreeType) Init_FreeType;
    decltype(&::FT_Done_FreeType) Done_FreeType;
    decltype(&::FT_New_Memory_Face) New_Memory_Face;
    decltype(&::FT_Done_Face) Done_Face;
    decltype(&::FT_New_Size) New_Size;
    decltype(&::FT_Done_Size) Done_Size;
    decltype(&::FT_Activate_Size) Activate_Size;
    decltype(&::FT_Set_Char_Size) Set_Char_Size;
    decltype(&::FT_Select_Size) Select_Size;
    decltype(&::FT_Get_Sfnt_Table) Get_Sfnt_Table;
    decltype(&::FT_Get_Char_Index) Get_Char_Index;
    decltype(&::FT_Load_Glyph) Load_Glyph;
    decltype(&::FT_Render_Glyph) Render_Glyph;
    decltype(&::FT_GlyphSlot_Embolden) GlyphSlot_Embolden;
    decltype(&::FT_GlyphSlot_Oblique) GlyphSlot_Oblique;
    decltype(&::FT_Library_Version) Library_Version;
};

// What opening a FreeType library gave: every call, or what was wrong.
struct FreeTypeLoad {
    std::optional<FreeTypeCalls> calls;
    std::string fault;  // "libfreetype.so.6 cannot be opened: ...", when calls is empty
};

// Opens the library `soname` and binds every call of the table from it.
FreeTypeLoad LoadFreeType(const std::string& soname);

// Starts loading the system's FreeType on a thread of its own, once.
void StartLoadingFreeType();

// The system's FreeType, waiting for the load StartLoadingFreeType began;
// null when it cannot be loaded, after one line on stderr that says so (text
// is then not drawn).
const FreeTypeCalls* FreeType();

}  // namespace gdi
