#include "platform/comdlg/font_families.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>

#include "platform/comdlg/folder_listing.h"

namespace comdlg {

namespace {

struct StylesSeen {
    bool regular = false, italic = false, bold = false, boldItalic = false;
};

std::vector<FontFamily> ReadFamilies()
{
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, nullptr), FcObjectSetDestroy);
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(FcFontList(nullptr, pattern.get(), objects.get()),
                                                                  FcFontSetDestroy);
    std::map<std::string, StylesSeen> seen;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !family || !*family)
            continue;
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(fonts->fonts[i], FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(fonts->fonts[i], FC_SLANT, 0, &slant);
        const bool bold = weight >= FC_WEIGHT_DEMIBOLD;
        const bool regularWeight = weight >= FC_WEIGHT_BOOK && weight <= FC_WEIGHT_MEDIUM;
        const bool italic = slant != FC_SLANT_ROMAN;
        StylesSeen& s = seen[reinterpret_cast<const char*>(family)];
        s.regular |= regularWeight && !italic;
        s.italic |= regularWeight && italic;
        s.bold |= bold && !italic;
        s.boldItalic |= bold && italic;
    }
    std::vector<std::string> names;
    for (const auto& [name, styles] : seen)
        names.push_back(name);
    SortNames(names);
    std::vector<FontFamily> out;
    for (const auto& name : names) {
        const StylesSeen& s = seen[name];
        out.push_back({name, ClassicStyles(s.regular, s.italic, s.bold, s.boldItalic)});
    }
    return out;
}

}  // namespace

const std::vector<FontFamily>& InstalledFontFamilies()
{
    static const std::vector<FontFamily> families = ReadFamilies();
    return families;
}

namespace {
std::vector<FontFamily>& OfferedInstead()
{
    static std::vector<FontFamily> families;
    return families;
}
}  // namespace

const std::vector<FontFamily>& OfferedFontFamilies()
{
    return OfferedInstead().empty() ? InstalledFontFamilies() : OfferedInstead();
}

void SetOfferedFontFamilies(std::vector<FontFamily> families) { OfferedInstead() = std::move(families); }

}  // namespace comdlg
