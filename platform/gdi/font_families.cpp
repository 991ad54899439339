/*
 * Passes on fontconfig's list of families, or an empty one when fontconfig cannot start.
 */
#include "platform/gdi/font_families.h"

#include "platform/gdi/fontconfig_calls.h"

namespace gdi {

std::vector<FontFamily> FontFamilies()
{
    return InitFontconfig() ? Fontconfig()->families() : std::vector<FontFamily>{};
}

}  // namespace gdi
