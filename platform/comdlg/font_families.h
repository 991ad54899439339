// The font families installed here (as the drawing layer reports them) and the
// classic styles each one has.
#pragma once

#include <string>
#include <vector>

#include "platform/comdlg/font_choice.h"

namespace comdlg {

struct FontFamily {
    std::string name;
    std::vector<FontStyle> styles;
};

// Scalable families, sorted by name without regard to case; read once.
const std::vector<FontFamily>& InstalledFontFamilies();

// The families the font dialog offers: the installed ones, unless a test has
// put others in their place (an empty list restores the installed ones).
const std::vector<FontFamily>& OfferedFontFamilies();
void SetOfferedFontFamilies(std::vector<FontFamily> families);

}  // namespace comdlg
