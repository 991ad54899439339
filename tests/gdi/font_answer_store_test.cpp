#include "platform/gdi/font_answer_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/gdi/font_resolver.h"
#include "platform/gdi/fontconfig_calls.h"

namespace gdi_test {
namespace {

namespace fs = std::filesystem;
using gdi::FaceFile;
using gdi::FontAnswerStore;
using gdi::StampOf;

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// line runs. A path that cannot be opened is passed over without an error.
void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::trunc) << text; }

// A file that cannot be opened reads as an empty string.
std::string Read(const fs::path& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A made-up configuration: a configuration file, a font folder with one
// font file in it, and a user configuration that is not there.
class FontAnswerStoreTest : public ::testing::Test {
protected:
    FontAnswerStoreTest()
    {
        // mkdtemp writes the folder's final name over the X's, so this must be a writable array
        // and not a pointer to a literal.
        char name[] = "/tmp/font_answers_XXXXXX";
        root = mkdtemp(name);
        fs::create_directories(root / "fonts");
        Write(root / "fonts.conf", "<fontconfig/>");
        Write(root / "fonts" / "Face.ttf", "not really a font");
        found.path = (root / "fonts" / "Face.ttf").string();
        found.family = "Face";
        // The index and the bold flag are set so that the reload can show they were kept along
        // with the path and family.
        found.index = 2;
        found.bold = true;
    }
    ~FontAnswerStoreTest() override { fs::remove_all(root); }

    std::vector<gdi::PathStamp> sources() const
    {
        return {StampOf((root / "fonts.conf").string()), StampOf((root / "fonts").string()),
                StampOf((root / "user.conf").string())};
    }
    FontAnswerStore store(const std::string& key = "key") const
    {
        return FontAnswerStore((root / "cache" / "answers").string(), key);
    }

    // A store holding one answer of each kind, saved.
    void saveAnswers() const
    {
        FontAnswerStore s = store();
        s.setSources(sources());
        s.addFace("MS Sans Serif", "Face");
        s.addFile("Face", 700, false, found);
        s.save();
    }

    fs::path root;
    FaceFile found;
};

TEST_F(FontAnswerStoreTest, AnswersSavedAreAnsweredByTheNextRun)
{
    saveAnswers();
    FontAnswerStore next = store();
    ASSERT_TRUE(next.load());
    EXPECT_EQ(next.face("MS Sans Serif"), "Face");
    EXPECT_FALSE(next.face("Arial"));
    const auto file = next.file("Face", 700, false);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->path, found.path);
    EXPECT_EQ(file->family, "Face");
    EXPECT_EQ(file->index, 2);
    EXPECT_TRUE(file->bold);
    EXPECT_FALSE(file->italic);
    // Family, number and flag must all match; a near miss gets no answer, not the closest one.
    EXPECT_FALSE(next.file("Face", 400, false));
    EXPECT_FALSE(next.file("Face", 700, true));
}

// A run keeps its answers in memory and writes them when it saves, under
// the stamps of what fontconfig read, which may come after the answers.
TEST_F(FontAnswerStoreTest, AnswersAreWrittenWhenSavedWithSourcesSetAfterThem)
{
    FontAnswerStore s = store();
    EXPECT_FALSE(s.unsaved());
    s.addFace("MS Sans Serif", "Face");
    s.addFile("Face", 700, false, found);
    s.setSources(sources());
    EXPECT_TRUE(s.unsaved());
    EXPECT_FALSE(fs::exists(root / "cache" / "answers"));
    s.save();
    EXPECT_FALSE(s.unsaved());
    FontAnswerStore next = store();
    ASSERT_TRUE(next.load());
    EXPECT_FALSE(next.unsaved());
    EXPECT_EQ(next.face("MS Sans Serif"), "Face");
    EXPECT_TRUE(next.file("Face", 700, false));
}

// Programs of two names saving at once: whoever reads the file meanwhile
// finds it whole, each section with all its lines.
TEST_F(FontAnswerStoreTest, TwoProgramsSavingAtOnceLeaveAWholeFile)
{
    const fs::path answers = root / "cache" / "answers";
    saveAnswers();
    std::vector<pid_t> writers;
    for (const char* key : {"one", "two"}) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int i = 0; i < 300; ++i) {
                FontAnswerStore s = store(key);
                s.setSources(sources());
                s.addFace("MS Sans Serif", "Face " + std::to_string(i));
                s.save();
            }
            _exit(0);
        }
        writers.push_back(pid);
    }
    // Each section: its key line, three sources, one or two answers.
    const auto whole = [](const std::string& text) {
        if (text.rfind("morrowquill font answers 2\n", 0) != 0 || text.back() != '\n') return false;
        for (std::size_t key = text.find("\nkey\t"); key != std::string::npos;) {
            const std::size_t next = text.find("\nkey\t", key + 1);
            const std::string section = text.substr(key + 1, next == std::string::npos ? next : next - key);
            const auto lines = std::count(section.begin(), section.end(), '\n');
            if (lines < 5 || lines > 6 || section.find("\nsource\t") == std::string::npos) return false;
            key = next;
        }
        return true;
    };
    int reads = 0;
    for (bool running = true; running;) {
        running = false;
        for (pid_t pid : writers) running |= waitpid(pid, nullptr, WNOHANG) == 0;
        const std::string text = Read(answers);
        EXPECT_TRUE(whole(text)) << text;
        ++reads;
    }
    EXPECT_GT(reads, 1);
    // The last to rename its file has its last answer there (the other's
    // may be one it read before that other's last save).
    int lastAnswers = 0;
    for (const char* key : {"one", "two"}) {
        FontAnswerStore last = store(key);
        lastAnswers += last.load() && last.face("MS Sans Serif") == "Face 299";
    }
    EXPECT_GE(lastAnswers, 1);
}

struct Change {
    const char* what;
    std::function<void(const fs::path& root)> make;
};

// Each change to what the answers came from makes them all stale.
const Change kChanges[] = {
    {"a configuration file is edited",
     [](const fs::path& r) { Write(r / "fonts.conf", "<fontconfig><dir>x</dir></fontconfig>"); }},
    {"a font is added to a font folder", [](const fs::path& r) { Write(r / "fonts" / "Other.ttf", "x"); }},
    {"a configuration that was not there appears", [](const fs::path& r) { Write(r / "user.conf", "<fontconfig/>"); }},
    {"the answered font file is replaced",
     [](const fs::path& r) {
         // The folder's time is put back: only the file's own stamp can tell.
         const std::string folder = (r / "fonts").string();
         struct stat before {};
         stat(folder.c_str(), &before);
         Write(r / "fonts" / "Face.ttf.new", "another font");
         fs::rename(r / "fonts" / "Face.ttf.new", r / "fonts" / "Face.ttf");
         const timespec times[2] = {before.st_atim, before.st_mtim};
         utimensat(AT_FDCWD, folder.c_str(), times, 0);
     }},
};

TEST_F(FontAnswerStoreTest, AnyChangeToWhatTheAnswersCameFromMakesThemStale)
{
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.what);
        // Undoes what an earlier case added, so that its files are not part of the new stamps. The
        // edited fonts.conf and replaced font may stay, since saveAnswers() stamps whatever is
        // there now.
        fs::remove_all(root / "cache");
        fs::remove(root / "user.conf");
        fs::remove(root / "fonts" / "Other.ttf");
        saveAnswers();
        // Shows that the answers were good until the change, so the failure below can only come
        // from it.
        ASSERT_TRUE(store().load());
        // Some kernels keep file times to a clock tick: the change comes in a later one.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        c.make(root);
        FontAnswerStore next = store();
        EXPECT_FALSE(next.load());
        EXPECT_FALSE(next.face("MS Sans Serif"));
        EXPECT_FALSE(next.file("Face", 700, false));
    }
}

TEST_F(FontAnswerStoreTest, AnswersForAnotherKeyAreNotTaken)
{
    saveAnswers();
    // The path and the sources are the same as before; the key alone makes the load fail.
    FontAnswerStore other = store("another key");
    EXPECT_FALSE(other.load());
    EXPECT_FALSE(other.face("MS Sans Serif"));
}

// Two program names sharing a cache folder: each one's answers stay beside
// the other's, so neither's start is a first start again.
TEST_F(FontAnswerStoreTest, AnswersOfTwoKeysLiveSideBySide)
{
    saveAnswers();
    FontAnswerStore other = store("another key");
    other.setSources(sources());
    other.addFace("Tahoma", "Face");
    other.save();
    FontAnswerStore first = store(), second = store("another key");
    ASSERT_TRUE(first.load());
    EXPECT_EQ(first.face("MS Sans Serif"), "Face");
    EXPECT_FALSE(first.face("Tahoma"));
    ASSERT_TRUE(second.load());
    EXPECT_EQ(second.face("Tahoma"), "Face");
    EXPECT_FALSE(second.face("MS Sans Serif"));
    // A new answer of the first keeps the second's.
    first.addFace("Arial", "Face");
    first.save();
    FontAnswerStore again = store("another key");
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.face("Tahoma"), "Face");
}

// The file does not grow with every program name: the key saved longest ago goes.
TEST_F(FontAnswerStoreTest, TheOldestOfManyKeysGoes)
{
    const auto save = [&](const std::string& key) {
        FontAnswerStore s = store(key);
        s.setSources(sources());
        s.addFace("MS Sans Serif", key);
        s.save();
    };
    for (int i = 0; i < 20; ++i) save("key " + std::to_string(i));
    int kept = 0;
    for (int i = 0; i < 20; ++i) {
        FontAnswerStore s = store("key " + std::to_string(i));
        const bool loaded = s.load();
        kept += loaded;
        if (loaded) {
            EXPECT_EQ(s.face("MS Sans Serif"), "key " + std::to_string(i));
        }
    }
    EXPECT_GE(kept, 2);
    EXPECT_LT(kept, 20);
    FontAnswerStore newest = store("key 19");
    EXPECT_TRUE(newest.load());
    FontAnswerStore oldest = store("key 0");
    EXPECT_FALSE(oldest.load());
}

TEST_F(FontAnswerStoreTest, ADamagedFileAnswersNothing)
{
    saveAnswers();
    const std::string whole = Read(root / "cache" / "answers");
    // Replacing the number relies on the saved text containing 700 between tabs; if it were not
    // found, replace() would throw.
    const std::string damaged[] = {
        whole.substr(0, whole.size() - 5),  // cut short
        whole + "face\tonly two fields\n",
        whole + "unknown\tline\n",
        std::string(whole).replace(whole.find("\t700\t"), 5, "\tbold\t"),
        "",
    };
    for (const std::string& text : damaged) {
        Write(root / "cache" / "answers", text);
        FontAnswerStore next = store();
        EXPECT_FALSE(next.load()) << text;
        // The face line may be intact ahead of the damage, yet nothing from the file is used: it
        // is taken whole or not at all.
        EXPECT_FALSE(next.face("MS Sans Serif")) << text;
    }
}

TEST_F(FontAnswerStoreTest, NewSourcesDropTheLoadedAnswersAndTheSameKeepThem)
{
    saveAnswers();
    FontAnswerStore same = store();
    ASSERT_TRUE(same.load());
    same.setSources(sources());
    EXPECT_EQ(same.face("MS Sans Serif"), "Face");

    FontAnswerStore changed = store();
    ASSERT_TRUE(changed.load());
    Write(root / "user.conf", "<fontconfig/>");
    changed.setSources(sources());
    EXPECT_FALSE(changed.face("MS Sans Serif"));
    EXPECT_FALSE(changed.file("Face", 700, false));
    changed.addFace("Arial", "Face");
    changed.save();
    FontAnswerStore next = store();
    ASSERT_TRUE(next.load());
    EXPECT_EQ(next.face("Arial"), "Face");
    EXPECT_FALSE(next.face("MS Sans Serif"));
}

TEST_F(FontAnswerStoreTest, NothingIsSavedBeforeTheSourcesAreKnownOrWhereNoFileCanBeWritten)
{
    FontAnswerStore unsourced = store();
    unsourced.addFace("MS Sans Serif", "Face");
    unsourced.save();
    EXPECT_FALSE(fs::exists(root / "cache" / "answers"));

    Write(root / "cache", "a file where the folder would be");
    FontAnswerStore blocked = store();
    blocked.setSources(sources());
    blocked.addFace("MS Sans Serif", "Face");
    blocked.save();
    EXPECT_EQ(blocked.face("MS Sans Serif"), "Face");  // still answers in this run
    EXPECT_FALSE(store().load());
}

// A font file that cannot be drawn with is answered anew, in its place.
TEST_F(FontAnswerStoreTest, AFileAnsweredAgainTakesThePlaceOfTheFirst)
{
    saveAnswers();
    FaceFile next = found;
    next.path = (root / "fonts.conf").string();
    next.index = 0;
    {
        FontAnswerStore s = store();
        ASSERT_TRUE(s.load());
        s.setSources(sources());
        s.addFile("Face", 700, false, next);
        s.save();
    }
    FontAnswerStore later = store();
    ASSERT_TRUE(later.load());
    const auto file = later.file("Face", 700, false);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->path, next.path);
    EXPECT_EQ(file->index, 0);
    EXPECT_EQ(later.face("MS Sans Serif"), "Face");
    const std::string text = Read(root / "cache" / "answers");
    EXPECT_EQ(text.find("\nfile\t"), text.rfind("\nfile\t")) << "one file answer, not two:\n" << text;
}

// The resolver keeps its answers in the file it is given when it saves
// them, so that the same look-up in a later run finds them there.
TEST(StoredFontAnswers, TheResolversAnswersAreStoredAsFontconfigGaveThem)
{
    char name[] = "/tmp/font_answers_XXXXXX";
    const fs::path root = mkdtemp(name);
    const std::string path = (root / "answers").string();
    gdi::UseStoredAnswers(path);
    const std::string family = gdi::ResolveFaceName("Courier New");
    const FaceFile file = gdi::FindFaceFile(family, 400, true);
    EXPECT_FALSE(fs::exists(path)) << "written before it was saved";
    gdi::SaveFontAnswers();
    gdi::AwaitSavedFontAnswers();
    const std::string text = Read(path);
    EXPECT_NE(text.find("\nsource\t"), std::string::npos) << text;
    EXPECT_NE(text.find("\nface\tCourier New\t" + family + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nfile\t" + family + "\t400\t1\t" + file.path + "\t"), std::string::npos) << text;
    gdi::UseStoredAnswers("");  // the rest of this process keeps nothing
    fs::remove_all(root);
}

// A first start matches the default face in bold on the start's thread
// while the first window is made: every question, that one or any other,
// gets fontconfig's own answer to it.
TEST(StoredFontAnswers, AFirstStartAnswersEachQuestionAsFontconfigDoes)
{
    char name[] = "/tmp/font_answers_XXXXXX";
    const fs::path root = mkdtemp(name);
    gdi::UseStoredAnswers((root / "answers").string());
    const std::string family = gdi::ResolveFaceName("");
    struct Question {
        LONG weight;
        bool italic;
    };
    for (const Question q : {Question{FW_BOLD, false}, Question{FW_NORMAL, false}, Question{FW_BOLD, true}}) {
        const FaceFile own = gdi::Fontconfig()->match(family, q.weight, q.italic, {});
        const FaceFile answered = gdi::FindFaceFile(family, q.weight, q.italic);
        EXPECT_EQ(answered.path, own.path) << q.weight << (q.italic ? " italic" : "");
        EXPECT_EQ(answered.index, own.index) << q.weight << (q.italic ? " italic" : "");
    }
    gdi::UseStoredAnswers("");
    fs::remove_all(root);
}

}  // namespace
}  // namespace gdi_test
