// The module that speaks to fontconfig for the font code (fontconfig_calls.h).
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>

#include "platform/gdi/fontconfig_calls.h"
#include "platform/module/program_module.h"
#include "platform/text/ascii_case.h"
#include "platform/text/grapheme.h"

namespace gdi {
namespace {

// Answers the font code's questions by building fontconfig patterns, listing, matching or sorting
// fonts with them, and copying the results into plain structs and strings. The deleters tie each
// pattern, font set and object set to a unique_ptr, so no fontconfig object leaves the module.
// Match and Linked start from the same FacePattern and read the chosen font through FileOf, where
// an empty path means nothing was found. The functions are reached through the table kCalls, which
// the module's entry hands out. Only Linked keeps results between calls.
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
using ObjectSetPtr = std::unique_ptr<FcObjectSet, ObjectSetDeleter>;

// The static holds the first outcome, so a failed start is not tried again and FcFini is
// registered at most once.
bool Init()
{
    static const bool ok = [] {
        const bool done = FcInit();
        // Hand fontconfig's own tables back at exit, so that leak checks see only ours.
        if (done) std::atexit(FcFini);
        return done;
    }();
    return ok;
}

std::vector<std::string> Strings(FcStrList* list)
{
    std::vector<std::string> out;
    for (FcChar8* s; list && (s = FcStrListNext(list));) out.push_back(reinterpret_cast<const char*>(s));
    // The strings belong to the list, so they are copied out before it is released.
    FcStrListDone(list);
    return out;
}

FontconfigSources Sources()
{
    FontconfigSources sources;
    // The address of FcInit tells dladdr which loaded file fontconfig came from; if that fails,
    // the library name stays empty.
    if (Dl_info library{}; dladdr(reinterpret_cast<void*>(&FcInit), &library) && library.dli_fname)
        sources.library = library.dli_fname;
    sources.configuration = Strings(FcConfigGetConfigFiles(nullptr));
    sources.fonts = Strings(FcConfigGetFontDirs(nullptr));
    return sources;
}

std::string InstalledSpelling(const std::string& family)
{
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    ObjectSetPtr objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    FontSetPtr fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts) return {};
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* name = nullptr;
        // A font can carry several family names, for instance one per language, so each is
        // compared. Asking for "dejavu sans" gives back "DejaVu Sans" where a font has that name.
        for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n) {
            const std::string spelled(reinterpret_cast<const char*>(name));
            if (text::EqualsNoCase(spelled, family)) return spelled;
        }
    }
    return {};
}

// The pattern fontconfig matches a LOGFONT's family, weight and slant by.
PatternPtr FacePattern(const std::string& family, LONG weight, bool italic)
{
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // fontconfig has its own weight scale: 700 becomes 200 (FC_WEIGHT_BOLD). A weight of 0 or less
    // counts as 400, and 1200 is cut to 1000.
    FcPatternAddInteger(pattern.get(), FC_WEIGHT,
                        FcWeightFromOpenType(weight <= 0 ? FW_NORMAL : std::min<LONG>(weight, 1000)));
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Matching and sorting expect both substitutions, in this order: the configuration's rules
    // first, then defaults for what is still unset.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

FaceFile FileOf(const FcPattern* font)
{
    FaceFile file;
    FcChar8* text = nullptr;
    // Without a file name the result keeps its empty path, which callers read as no font.
    if (FcPatternGetString(font, FC_FILE, 0, &text) != FcResultMatch) return file;
    file.path = reinterpret_cast<const char*>(text);
    if (FcPatternGetString(font, FC_FAMILY, 0, &text) == FcResultMatch)
        file.family = reinterpret_cast<const char*>(text);
    // A getter that finds no value leaves its variable alone, so the index stays 0, and weight and
    // slant below stay regular and roman.
    FcPatternGetInteger(font, FC_INDEX, 0, &file.index);
    int fcWeight = FC_WEIGHT_REGULAR;
    int fcSlant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &fcWeight);
    FcPatternGetInteger(font, FC_SLANT, 0, &fcSlant);
    // Demibold is the threshold, so a face of OpenType weight 600 already counts as bold.
    file.bold = fcWeight >= FC_WEIGHT_DEMIBOLD;
    file.italic = fcSlant != FC_SLANT_ROMAN;
    return file;
}

FaceFile Match(const std::string& family, LONG weight, bool italic, const std::vector<std::string>& passOver)
{
    PatternPtr pattern = FacePattern(family, weight, italic);
    FcResult result = FcResultNoMatch;
    if (passOver.empty()) {
        PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
        return match ? FileOf(match.get()) : FaceFile{};
    }
    // All in order of fit, not trimmed: a second copy of the family adds no
    // character to the first, yet it is the one to take.
    FontSetPtr fonts(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FaceFile file = FileOf(fonts->fonts[i]);
        // Paths are compared as whole strings, and passing over a collection file drops all of its
        // faces.
        if (!file.path.empty() && std::find(passOver.begin(), passOver.end(), file.path) == passOver.end()) return file;
    }
    return {};
}

FaceFile Linked(const std::string& family, LONG weight, bool italic, char32_t codePoint)
{
    // Sorting all fonts is costly, so each list is kept under the family, weight and slant as
    // asked; 0 and 400 get separate entries though their patterns agree. When Init has run before
    // the first call here, the lists are destroyed before FcFini at exit.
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
    // Colour fonts come after the others, but first for a character shown as
    // an emoji by default: a thumb is drawn in colour, a digit never is.
    const bool emoji = text::HasEmojiPresentation(codePoint);
    // Each pass takes fonts of one kind in order of fit. For a digit the first pass skips colour
    // fonts and the second tries only those, so a colour font still serves when no other has the
    // character.
    for (const bool colour : {emoji, !emoji}) {
        for (int i = 0; fonts && i < fonts->nfont; ++i) {
            FcBool isColour = FcFalse;
            FcPatternGetBool(fonts->fonts[i], FC_COLOR, 0, &isColour);
            FcCharSet* chars = nullptr;
            if ((isColour == FcTrue) == colour &&
                FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch &&
                FcCharSetHasChar(chars, codePoint))
                return FileOf(fonts->fonts[i]);
        }
    }
    return {};
}

std::vector<FontFamily> Families()
{
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    ObjectSetPtr objects(FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, nullptr));
    FontSetPtr fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    std::map<std::string, std::vector<FontStyle>> byFamily;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* family = nullptr;
        // Fonts are grouped under their first family name; one without a name is left out.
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
        // Styles are told apart by name alone: when two files of a family both say "Bold", the
        // first listed gives the weight and slant.
        const bool known =
            std::any_of(styles.begin(), styles.end(), [&](const FontStyle& o) { return o.name == s.name; });
        if (!known) styles.push_back(s);
    }
    std::vector<FontFamily> out;
    for (auto& [name, styles] : byFamily) {
        // Lighter styles come first, and upright before italic at equal weight. The map has
        // already put the families in byte order of their names.
        std::sort(styles.begin(), styles.end(), [](const FontStyle& a, const FontStyle& b) {
            return a.weight != b.weight ? a.weight < b.weight : a.italic < b.italic;
        });
        out.push_back(FontFamily{name, std::move(styles)});
    }
    return out;
}

// The entries fill the struct by position, so they must follow the order of its fields.
constexpr FontconfigCalls kCalls{Init, Sources, InstalledSpelling, Match, Linked, Families};

}  // namespace
}  // namespace gdi

// The caller gets a pointer into the module, valid only while it stays loaded.
MQ_MODULE_ENTRY(const gdi::FontconfigCalls*) { return &gdi::kCalls; }
