#include "platform/gdi/font_families.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>

#include "platform/gdi/font_resolver.h"

namespace gdi {

std::vector<FontFamily> FontFamilies()
{
    InitFontconfig();
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, nullptr), FcObjectSetDestroy);
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(FcFontList(nullptr, pattern.get(), objects.get()),
                                                                 FcFontSetDestroy);
    std::map<std::string, std::vector<FontStyle>> byFamily;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* family = nullptr;
        if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch) continue;
        FcChar8* style = nullptr;
        int weight = FC_WEIGHT_REGULAR;
        int slant = FC_SLANT_ROMAN;
        FcPatternGetString(font, FC_STYLE, 0, &style);
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        FontStyle s;
        s.name = style ? reinterpret_cast<const char*>(style) : "Regular";
        s.weight = FcWeightToOpenType(weight);
        s.italic = slant != FC_SLANT_ROMAN;
        auto& styles = byFamily[reinterpret_cast<const char*>(family)];
        const bool known = std::any_of(styles.begin(), styles.end(), [&](const FontStyle& o) { return o.name == s.name; });
        if (!known) styles.push_back(s);
    }
    std::vector<FontFamily> out;
    for (auto& [name, styles] : byFamily) {
        std::sort(styles.begin(), styles.end(), [](const FontStyle& a, const FontStyle& b) {
            return a.weight != b.weight ? a.weight < b.weight : a.italic < b.italic;
        });
        out.push_back(FontFamily{name, std::move(styles)});
    }
    return out;
}

}  // namespace gdi
