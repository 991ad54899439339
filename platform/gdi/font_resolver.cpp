#include "platform/gdi/font_resolver.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>

#include "platform/text/ascii_case.h"

namespace gdi {
namespace {

struct Substitute {
    const char* face;
    const char* installed;
};

// Faces that programs written for the original platform ask for by name.
constexpr Substitute kSubstitutes[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},
    {"MS Shell Dlg 2", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"Segoe UI", "Liberation Sans"},
    {"System", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"MS Serif", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Fixedsys", "Liberation Mono"},
    {"Terminal", "Liberation Mono"},
};
constexpr const char* kLastResort = "DejaVu Sans";
// Where the project's set-up installs the last resort's file (fonts-dejavu-core):
// taken when fontconfig finds nothing at all (an empty or broken configuration).
constexpr const char* kLastResortFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDefaultFace = "MS Sans Serif";  // what an empty face name means

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

// fontconfig's own spelling of `family` when some installed font carries it.
std::string InstalledSpelling(const std::string& family)
{
    InitFontconfig();
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts) return {};
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* name = nullptr;
        for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n) {
            const std::string spelled(reinterpret_cast<const char*>(name));
            if (text::EqualsNoCase(spelled, family)) return spelled;
        }
    }
    return {};
}

std::string ResolveUncached(const std::string& requested)
{
    const std::string face = requested.empty() ? kDefaultFace : requested;
    if (std::string own = InstalledSpelling(face); !own.empty()) return own;
    for (const Substitute& s : kSubstitutes) {
        if (!text::EqualsNoCase(face, s.face)) continue;
        if (std::string sub = InstalledSpelling(s.installed); !sub.empty()) return sub;
        break;
    }
    return kLastResort;
}

// The pattern fontconfig matches a LOGFONT's family, weight and slant by.
PatternPtr FacePattern(const std::string& family, LONG weight, bool italic)
{
    InitFontconfig();
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight <= 0 ? FW_NORMAL : std::min<LONG>(weight, 1000)));
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

FaceFile FileOf(const FcPattern* font)
{
    FaceFile file;
    FcChar8* text = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &text) != FcResultMatch) return file;
    file.path = reinterpret_cast<const char*>(text);
    if (FcPatternGetString(font, FC_FAMILY, 0, &text) == FcResultMatch) file.family = reinterpret_cast<const char*>(text);
    FcPatternGetInteger(font, FC_INDEX, 0, &file.index);
    int fcWeight = FC_WEIGHT_REGULAR;
    int fcSlant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &fcWeight);
    FcPatternGetInteger(font, FC_SLANT, 0, &fcSlant);
    file.bold = fcWeight >= FC_WEIGHT_DEMIBOLD;
    file.italic = fcSlant != FC_SLANT_ROMAN;
    return file;
}

}  // namespace

void InitFontconfig()
{
    static const bool ready = [] {
        const bool ok = FcInit();
        // Hand fontconfig's own tables back at exit, so that leak checks see only ours.
        if (ok) std::atexit(FcFini);
        return ok;
    }();
    (void)ready;
}

std::string ResolveFaceName(const std::string& face)
{
    static std::map<std::string, std::string> cache;
    auto it = cache.find(face);
    if (it == cache.end()) it = cache.emplace(face, ResolveUncached(face)).first;
    return it->second;
}

FaceFile FindFaceFile(const std::string& family, LONG weight, bool italic)
{
    static std::map<std::tuple<std::string, LONG, bool>, FaceFile> cache;
    const auto key = std::make_tuple(family, weight, italic);
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    PatternPtr pattern = FacePattern(family, weight, italic);
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    FaceFile file = match ? FileOf(match.get()) : FaceFile{};
    if (file.path.empty() && access(kLastResortFile, R_OK) == 0) file.path = kLastResortFile;  // its bold and italic are synthesised
    cache.emplace(key, file);
    return file;
}

FaceFile LinkedFaceFile(const std::string& family, LONG weight, bool italic, char32_t codePoint)
{
    InitFontconfig();  // first, so that fontconfig outlives the lists kept here
    static std::map<std::tuple<std::string, LONG, bool>, FontSetPtr> lists;
    const auto key = std::make_tuple(family, weight, italic);
    auto it = lists.find(key);
    if (it == lists.end()) {
        PatternPtr pattern = FacePattern(family, weight, italic);
        FcResult result = FcResultNoMatch;
        // Trimmed: a font that adds no character to those before it is left out.
        it = lists.emplace(key, FontSetPtr(FcFontSort(nullptr, pattern.get(), FcTrue, nullptr, &result))).first;
    }
    const FcFontSet* fonts = it->second.get();
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcCharSet* chars = nullptr;
        if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, codePoint))
            return FileOf(fonts->fonts[i]);
    }
    return {};
}

}  // namespace gdi
