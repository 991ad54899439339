#include "platform/gdi/font_resolver.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <tuple>
#include <utility>

#include "platform/gdi/font_answer_store.h"
#include "platform/gdi/fontconfig_calls.h"
#include "platform/gdi/freetype_calls.h"
#include "platform/module/program_module.h"
#include "platform/text/ascii_case.h"

namespace gdi {
namespace {

struct Substitute {
    const char* face;
    const char* installed;
};

// Faces that programs written for the original platform ask for by name.
constexpr Substitute kSubstitutes[] = {
    {"MS Sans Serif", "Liberation Sans"},  {"MS Shell Dlg", "Liberation Sans"},
    {"MS Shell Dlg 2", "Liberation Sans"}, {"Microsoft Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},          {"Helvetica", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},         {"Segoe UI", "Liberation Sans"},
    {"System", "Liberation Sans"},         {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},         {"MS Serif", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},    {"Courier", "Liberation Mono"},
    {"Fixedsys", "Liberation Mono"},       {"Terminal", "Liberation Mono"},
};
constexpr const char* kLastResort = "DejaVu Sans";
// Where the project's set-up installs the last resort's file (fonts-dejavu-core):
// taken when fontconfig finds nothing at all (an empty or broken configuration).
constexpr const char* kLastResortFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDefaultFace = "MS Sans Serif";  // what an empty face name means

// fontconfig's calls once it has read its configuration; null when it cannot.
const FontconfigCalls* Ready() { return InitFontconfig() ? Fontconfig() : nullptr; }

// Substitutions ask for the same few families again and again.
std::string InstalledSpelling(const std::string& family)
{
    static std::map<std::string, std::string> spelled;
    if (auto it = spelled.find(family); it != spelled.end()) return it->second;
    const FontconfigCalls* fc = Ready();
    return spelled.emplace(family, fc ? fc->installedSpelling(family) : std::string()).first->second;
}

// The installed family that stands for `requested`, by `spelling` (the
// installed spelling of a family, empty when none is installed).
template <class Spelling> std::string Resolve(const std::string& requested, const Spelling& spelling)
{
    const std::string face = requested.empty() ? kDefaultFace : requested;
    if (std::string own = spelling(face); !own.empty()) return own;
    for (const Substitute& s : kSubstitutes) {
        if (!text::EqualsNoCase(face, s.face)) continue;
        if (std::string sub = spelling(s.installed); !sub.empty()) return sub;
        break;
    }
    return kLastResort;
}

std::string ResolveUncached(const std::string& requested) { return Resolve(requested, InstalledSpelling); }

// Everything besides files that the answers depend on: the environment
// fontconfig reads, the program it answers (its rules may name it) and our
// own substitutions. Asking fontconfig for its version would page in its
// code: the library's file is among the sources instead.
std::string AnswersKey()
{
    std::string key = std::string("fontconfig for ") + program_invocation_short_name;
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "FC_LANG", "HOME",
                             "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        key += std::string(" ") + name + (value ? "=" + std::string(value) : "");
    }
    for (const Substitute& s : kSubstitutes) key += std::string(" ") + s.face + ">" + s.installed;
    return key + " " + kDefaultFace + ">" + kLastResort + ">" + kLastResortFile;
}

// What fontconfig read its configuration and fonts from: the library itself,
// which an upgrade replaces; its configuration files and their folders; its
// font folders (there or not); and the user's configuration, which it reads
// only where it exists (fonts-conf(5)).
std::set<std::string> AnswerSources(const FontconfigSources& read)
{
    std::set<std::string> paths(read.fonts.begin(), read.fonts.end());
    if (!read.library.empty()) paths.insert(read.library);
    for (const std::string& file : read.configuration) {
        paths.insert(file);
        if (const auto slash = file.rfind('/'); slash != std::string::npos && slash > 0)
            paths.insert(file.substr(0, slash));
    }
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
    return paths;
}

std::vector<PathStamp> StampsOf(const std::set<std::string>& paths)
{
    std::vector<PathStamp> stamps;
    for (const std::string& p : paths) stamps.push_back(StampOf(p));
    return stamps;
}

bool SetUpFontconfig()
{
    const FontconfigCalls* fc = Fontconfig();
    return fc && fc->init();
}

void EndBeforeFontconfig();

// The start's look at the stored answers runs on a thread of its own, beside
// the display's connection; where they cannot answer, fontconfig's module
// loads there, then FreeType, then fontconfig's set-up. What it found is
// handed over at the first font question; the stamps of what fontconfig read,
// which it takes after the hand-over (when it reads no more of the
// environment), when the answers are saved.
class FontStart {
public:
    void begin(const std::string& path)
    {
        std::promise<Found> found;
        std::promise<std::vector<PathStamp>> stamps;
        std::promise<Guess> guess;
        found_ = found.get_future();
        stamps_ = stamps.get_future();
        guess_ = guess.get_future().share();
        settingUp_ = false;
        thread_ = std::jthread([found = std::move(found), stamps = std::move(stamps), guess = std::move(guess), path,
                                key = AnswersKey()]() mutable {
            Found checked{FontAnswerStore(path, key)};
            std::set<std::string> sources;
            const bool answered = checked.store.load();
            if (!answered) Fontconfig();
            StartLoadingFreeType();  // begun already where answers were stored
            if (!answered && SetUpFontconfig()) {
                EndBeforeFontconfig();
                checked.settingUp = true;
                sources = AnswerSources(Fontconfig()->sources());
            }
            const bool settingUp = checked.settingUp;
            found.set_value(std::move(checked));
            // While the first window is made, the question it asks next.
            if (settingUp && !path.empty()) {
                // Not through this file's look-ups: they belong to the other thread.
                const FontconfigCalls& fc = *Fontconfig();
                const std::string family =
                    Resolve(kDefaultFace, [&](const std::string& f) { return fc.installedSpelling(f); });
                guess.set_value(Guess{family, fc.match(family, FW_BOLD, false, {})});
            } else {
                guess.set_value(Guess{});
            }
            stamps.set_value(path.empty() ? std::vector<PathStamp>{} : StampsOf(sources));
        });
    }

    // The file of `family` at `weight` and slant if the thread matched it
    // beside the first window (the default face in bold, which a first start
    // asks for then); nullopt for any other question.
    std::optional<FaceFile> guessed(const std::string& family, LONG weight, bool italic)
    {
        if (!guess_.valid() || weight != FW_BOLD || italic) return std::nullopt;
        const Guess& g = guess_.get();
        if (g.family.empty() || g.family != family) return std::nullopt;
        return g.file;
    }

    // The store as the thread checked it, once; nullopt when there is nothing (more) to hand over.
    std::optional<FontAnswerStore> take()
    {
        if (!found_.valid()) return std::nullopt;
        Found found = found_.get();
        settingUp_ = found.settingUp;
        return std::move(found.store);
    }

    // Waits for the thread's end.
    void join()
    {
        if (thread_.joinable()) thread_.join();
    }

    // Whether the thread set fontconfig up (and stamps what it read).
    bool settingUp() const { return settingUp_; }

    // Those stamps, once; empty when the thread took none.
    std::vector<PathStamp> takeStamps() { return stamps_.valid() ? stamps_.get() : std::vector<PathStamp>{}; }

private:
    struct Found {
        FontAnswerStore store;
        bool settingUp = false;
    };
    struct Guess {
        std::string family;  // empty: none made
        FaceFile file;
    };
    std::future<Found> found_;
    std::shared_future<Guess> guess_;
    std::future<std::vector<PathStamp>> stamps_;
    bool settingUp_ = false;
    std::jthread thread_;  // a new start, and the end of the program, wait for it
};

FontStart& Start()
{
    static FontStart start;
    return start;
}

// fontconfig tears itself down at exit once it is set up (its module asks
// for that then); the start's thread, which may still be asking it, ends
// first: what is asked at exit registers after, and so runs before.
void EndBeforeFontconfig()
{
    static std::once_flag once;
    std::call_once(once, [] { std::atexit([] { Start().join(); }); });
}

// Keeps nothing until UseStoredAnswers names a file; from then on what the
// start's thread found.
FontAnswerStore& Stored()
{
    static FontAnswerStore store("", "");
    if (std::optional<FontAnswerStore> found = Start().take()) store = std::move(*found);
    return store;
}

// A save of the answers in progress, on a thread of its own with a copy of
// them; the next save, and the end of the program, wait for it.
std::jthread& Saving()
{
    static std::jthread saving;
    return saving;
}

void AwaitSaving()
{
    if (Saving().joinable()) Saving().join();
}

// FindFaceFile's answers in this run.
std::map<std::tuple<std::string, LONG, bool>, FaceFile>& FileAnswers()
{
    static std::map<std::tuple<std::string, LONG, bool>, FaceFile> answers;
    return answers;
}

}  // namespace

const FontconfigCalls* Fontconfig()
{
    static const FontconfigCalls* const calls = [] {
        const FontconfigCalls* loaded = modules::Load<FontconfigCalls>(MQ_FONTCONFIG_MODULE);
        if (!loaded)
            std::fprintf(stderr, "%s: %s is missing: fonts are not looked up, and text is drawn in %s\n",
                         program_invocation_short_name, MQ_FONTCONFIG_MODULE, kLastResortFile);
        return loaded;
    }();
    return calls;
}

bool InitFontconfig()
{
    Stored();  // the start's thread may be setting fontconfig up
    static const bool ready = [] {
        const bool ok = SetUpFontconfig();
        // Set up here, later in the run: the answers it gives from now on
        // come from what it read now.
        if (ok && !Start().settingUp()) Stored().setSources(StampsOf(AnswerSources(Fontconfig()->sources())));
        return ok;
    }();
    return ready;
}

void UseStoredAnswers(const std::string& path)
{
    AwaitSaving();
    Stored() = FontAnswerStore("", "");
    // One library loads at a time. A run with answers stored needs FreeType
    // first; a first start needs fontconfig's module first, and its thread
    // loads FreeType after that.
    if (!path.empty() && access(path.c_str(), F_OK) == 0) StartLoadingFreeType();
    Start().begin(path);
}

void AwaitFontStart() { Stored(); }

void SaveFontAnswers()
{
    FontAnswerStore& answers = Stored();
    if (std::vector<PathStamp> stamps = Start().takeStamps(); !stamps.empty()) answers.setSources(std::move(stamps));
    if (!answers.unsaved()) return;
    // A save still writing ends first: its copy is older.
    Saving() = std::jthread([copy = answers]() mutable { copy.save(); });
    answers.markSaved();
}

void AwaitSavedFontAnswers() { AwaitSaving(); }

std::string CacheFilePath(const std::string& name)
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    const std::string folder = cache && *cache == '/' ? cache
        : home && *home == '/'                        ? std::string(home) + "/.cache"
                                                      : "";
    return folder.empty() ? "" : folder + "/morrowquill/" + name;
}

std::string StoredAnswersPath() { return CacheFilePath("font-answers"); }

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
    const auto key = std::make_tuple(family, weight, italic);
    if (auto it = FileAnswers().find(key); it != FileAnswers().end()) return it->second;
    if (std::optional<FaceFile> stored = Stored().file(family, weight, italic))
        return FileAnswers().emplace(key, *stored).first->second;
    return FindFaceFileOtherThan(family, weight, italic, {});
}

FaceFile FindFaceFileOtherThan(const std::string& family, LONG weight, bool italic,
                               const std::vector<std::string>& passOver)
{
    const FontconfigCalls* fc = Ready();
    std::optional<FaceFile> guessed = passOver.empty() ? Start().guessed(family, weight, italic) : std::nullopt;
    FaceFile file = guessed ? *guessed : fc ? fc->match(family, weight, italic, passOver) : FaceFile{};
    const bool lastResortPassed = std::find(passOver.begin(), passOver.end(), kLastResortFile) != passOver.end();
    if (file.path.empty() && !lastResortPassed && access(kLastResortFile, R_OK) == 0)
        file.path = kLastResortFile;  // its bold and italic are synthesised
    Stored().addFile(family, weight, italic, file);
    FileAnswers()[std::make_tuple(family, weight, italic)] = file;
    return file;
}

FaceFile LinkedFaceFile(const std::string& family, LONG weight, bool italic, char32_t codePoint)
{
    const FontconfigCalls* fc = Ready();
    return fc ? fc->linked(family, weight, italic, codePoint) : FaceFile{};
}

}  // namespace gdi
