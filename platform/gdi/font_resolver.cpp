#include "platform/gdi/font_resolver.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "platform/gdi/font_answer_store.h"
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

// Everything besides files that the answers depend on: the environment
// fontconfig reads, the program it answers (its rules may name it) and our
// own substitutions. Asking fontconfig for its version would page in its
// code: the library's file is among the sources instead.
std::string AnswersKey()
{
    std::string key = std::string("fontconfig for ") + program_invocation_short_name;
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "FC_LANG", "HOME", "XDG_CONFIG_HOME",
                             "XDG_DATA_HOME", "XDG_CACHE_HOME", "LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        key += std::string(" ") + name + (value ? "=" + std::string(value) : "");
    }
    for (const Substitute& s : kSubstitutes) key += std::string(" ") + s.face + ">" + s.installed;
    return key + " " + kDefaultFace + ">" + kLastResort + ">" + kLastResortFile;
}

// What fontconfig read its configuration and fonts from: its configuration
// files and their folders, its font folders (there or not), and the user's
// configuration, which it reads only where it exists (fonts-conf(5)); and
// the library itself, which an upgrade replaces.
std::vector<PathStamp> AnswerSources()
{
    std::set<std::string> paths;
    if (Dl_info library{}; dladdr(reinterpret_cast<void*>(&FcInit), &library) && library.dli_fname)
        paths.insert(library.dli_fname);
    const auto add = [&paths](FcStrList* list) {
        for (FcChar8* p; list && (p = FcStrListNext(list));) paths.insert(reinterpret_cast<const char*>(p));
        FcStrListDone(list);
    };
    add(FcConfigGetConfigFiles(nullptr));
    for (const std::string& file : std::set<std::string>(paths))
        if (const auto slash = file.rfind('/'); slash != std::string::npos && slash > 0) paths.insert(file.substr(0, slash));
    add(FcConfigGetFontDirs(nullptr));
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string configHome = config && *config == '/' ? config : home ? std::string(home) + "/.config" : "";
    if (!configHome.empty()) {
        paths.insert(configHome + "/fontconfig/fonts.conf");
        paths.insert(configHome + "/fontconfig/conf.d");
    }
    if (home) {
        paths.insert(std::string(home) + "/.fonts.conf");
        paths.insert(std::string(home) + "/.fonts.conf.d");
    }
    std::vector<PathStamp> stamps;
    for (const std::string& p : paths) stamps.push_back(StampOf(p));
    return stamps;
}

// Keeps nothing until UseStoredAnswers names a file.
FontAnswerStore& Stored()
{
    static FontAnswerStore store("", "");
    return store;
}

// Whether fontconfig has read its configuration.
bool& FontconfigReady()
{
    static bool ready = false;
    return ready;
}

}  // namespace

void InitFontconfig()
{
    static const bool ready = [] {
        const bool ok = FcInit();
        // Hand fontconfig's own tables back at exit, so that leak checks see only ours.
        if (ok) std::atexit(FcFini);
        if (ok) Stored().setSources(AnswerSources());
        FontconfigReady() = ok;
        return ok;
    }();
    (void)ready;
}

bool UseStoredAnswers(const std::string& path)
{
    Stored() = FontAnswerStore(path, AnswersKey());
    const bool found = Stored().load();
    if (FontconfigReady()) Stored().setSources(AnswerSources());
    return found;
}

std::string StoredAnswersPath()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    const std::string folder = cache && *cache == '/' ? cache : home && *home == '/' ? std::string(home) + "/.cache" : "";
    return folder.empty() ? "" : folder + "/morrowquill/font-answers";
}

std::string ResolveFaceName(const std::string& face)
{
    static std::map<std::string, std::string> cache;
    auto it = cache.find(face);
    if (it != cache.end()) return it->second;
    if (std::optional<std::string> stored = Stored().face(face)) return cache.emplace(face, *stored).first->second;
    const std::string family = ResolveUncached(face);
    Stored().addFace(face, family);
    return cache.emplace(face, family).first->second;
}

FaceFile FindFaceFile(const std::string& family, LONG weight, bool italic)
{
    static std::map<std::tuple<std::string, LONG, bool>, FaceFile> cache;
    const auto key = std::make_tuple(family, weight, italic);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (std::optional<FaceFile> stored = Stored().file(family, weight, italic)) return cache.emplace(key, *stored).first->second;

    PatternPtr pattern = FacePattern(family, weight, italic);
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    FaceFile file = match ? FileOf(match.get()) : FaceFile{};
    if (file.path.empty() && access(kLastResortFile, R_OK) == 0) file.path = kLastResortFile;  // its bold and italic are synthesised
    Stored().addFile(family, weight, italic, file);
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
