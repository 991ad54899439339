// The installed font families and their styles, as fontconfig reports them:
// what the font dialog lists.
#pragma once

#include <string>
#include <vector>

#include "platform/wintypes.h"

namespace gdi {

struct FontStyle {
    std::string name;         // fontconfig's style name: "Regular", "Bold Italic", ...
    LONG weight = FW_NORMAL;  // LOGFONT scale
    bool italic = false;
};

struct FontFamily {
    std::string name;               // usable as a LOGFONT face name
    std::vector<FontStyle> styles;  // by weight, upright before italic
};

// Scalable families only, sorted by name.
std::vector<FontFamily> FontFamilies();

}  // namespace gdi
