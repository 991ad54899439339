/*
 * Builds the family list the font dialog offers. ReadFamilies reduces the drawing layer's faces to
 * the classic styles and sorts them by name; InstalledFontFamilies keeps that result from its
 * first call on. OfferedFontFamilies prefers a substitute list whenever one is set.
 */
#include "platform/comdlg/font_families.h"

#include <algorithm>

#include "platform/comdlg/folder_listing.h"
#include "platform/gdi/font_families.h"

namespace comdlg {

namespace {

// The drawing layer's families, each with the classic styles its faces come close to.
std::vector<FontFamily> ReadFamilies()
{
    std::vector<FontFamily> out;
    for (const gdi::FontFamily& family : gdi::FontFamilies()) {
        bool regular = false, italic = false, bold = false, boldItalic = false;
        for (const gdi::FontStyle& style : family.styles) {
            const bool isBold = style.weight >= FW_SEMIBOLD;
            // Weights 350 to 500 count as regular and 600 upwards as bold. A family with only a
            // 300 face sets no flag, and ClassicStyles then gives it "Regular".
            const bool isRegularWeight = style.weight >= 350 && style.weight <= FW_MEDIUM;
            regular |= isRegularWeight && !style.italic;
            italic |= isRegularWeight && style.italic;
            bold |= isBold && !style.italic;
            boldItalic |= isBold && style.italic;
        }
        out.push_back({family.name, ClassicStyles(regular, italic, bold, boldItalic)});
    }
    // SortNames orders plain strings, so the names are sorted first and each family is then looked
    // up by name.
    std::vector<std::string> names;
    for (const FontFamily& f : out) names.push_back(f.name);
    SortNames(names);
    std::vector<FontFamily> sorted;
    for (const std::string& name : names)
        sorted.push_back(*std::find_if(out.begin(), out.end(), [&](const FontFamily& f) { return f.name == name; }));
    // A repeated name finds the same first family each time, so its copies are adjacent and one
    // remains.
    sorted.erase(std::unique(sorted.begin(), sorted.end(),
                             [](const FontFamily& a, const FontFamily& b) { return a.name == b.name; }),
                 sorted.end());
    return sorted;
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

// An open FontDialog refers to this list by index, so replace it only while none is open.
void SetOfferedFontFamilies(std::vector<FontFamily> families) { OfferedInstead() = std::move(families); }

}  // namespace comdlg
