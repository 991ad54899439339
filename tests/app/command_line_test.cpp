// The command line: which arguments the program answers itself, with what
// status and on which stream, and that the version comes from its resource.
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"
#include "platform/winapi.h"
#include "res/resource.h"

namespace {

// Feeds argument lists to AnswerCommandLine and checks the exit status and the texts meant for
// standard output and standard error. The helper here puts a program name in front, as main
// receives it. An empty optional means that no option was given and the dialog is to run. The
// version tests read the version resource directly and hold VersionText to the same number, so a
// new version has to be entered in the resource and in these expectations.
std::optional<CommandLineAnswer> Answer(std::vector<const char*> args)
{
    args.insert(args.begin(), "morrowquill");
    return AnswerCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, OptionsAreAnsweredOnTheirStreamWithTheirStatus)
{
    struct Case {
        std::vector<const char*> args;
        int status;
        const char* outStart;  // nullptr: nothing on standard output
        const char* err;       // nullptr: nothing on standard error
    };
    // A lone "-" counts as an unknown option, and "--helps" shows that names must match whole.
    const Case cases[] = {
        {{"--help"}, 0, "Usage: morrowquill [--help | --version]\n", nullptr},
        {{"--version"}, 0, "Morrowquill 1.0.0.1\n", nullptr},
        {{"-x"}, 2, nullptr, "morrowquill: unknown option -x; Usage: morrowquill [--help | --version]\n"},
        {{"--helps"}, 2, nullptr, "morrowquill: unknown option --helps; Usage: morrowquill [--help | --version]\n"},
        {{"-"}, 2, nullptr, "morrowquill: unknown option -; Usage: morrowquill [--help | --version]\n"},
        // the first option decides; words that are not options are passed over
        {{"file", "--version", "--help"}, 0, "Morrowquill 1.0.0.1\n", nullptr},
        {{"--bogus", "--help"},
         2,
         nullptr,
         "morrowquill: unknown option --bogus; Usage: morrowquill [--help | --version]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const auto answer = Answer(c.args);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status);
        // Compares just the beginning, because the help goes on after its usage line; the error
        // text is compared whole.
        if (c.outStart) EXPECT_EQ(answer->out.substr(0, std::string(c.outStart).size()), c.outStart);
        else EXPECT_EQ(answer->out, "");
        EXPECT_EQ(answer->err, c.err ? c.err : "");
    }
}

TEST(CommandLine, NoOptionAsksForTheDialog)
{
    EXPECT_FALSE(Answer({}));
    EXPECT_FALSE(Answer({"some", "words"}));
}

TEST(CommandLine, HelpNamesTheEnvironmentVariables)
{
    const auto answer = Answer({"--help"});
    ASSERT_TRUE(answer);
    for (const char* name :
         {"--version", "DISPLAY", "MORROWQUILL_DISPLAY", "MORROWQUILL_SCREENSHOT", "MORROWQUILL_SCALE"})
        EXPECT_NE(answer->out.find(name), std::string::npos) << name;
}

TEST(CommandLine, VersionIsTheResourcesProductVersion)
{
    const HRSRC res = FindResource(nullptr, MAKEINTRESOURCE(VS_VERSION_INFO), RT_VERSION);
    ASSERT_NE(res, nullptr);
    void* value = nullptr;
    UINT length = 0;
    // The path "\\" asks for the root block, and value then points at the fixed version data.
    ASSERT_TRUE(VerQueryValue(LockResource(LoadResource(nullptr, res)), "\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // Each half packs two 16-bit numbers: 0x00010000 is 1.0 and 0x00000001 is 0.1, together
    // 1.0.0.1.
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(VersionText(), "Morrowquill 1.0.0.1");
}

TEST(CommandLine, VersionQueryRefusesWhatIsNotAVersionRoot)
{
    const HRSRC res = FindResource(nullptr, MAKEINTRESOURCE(VS_VERSION_INFO), RT_VERSION);
    ASSERT_NE(res, nullptr);
    const void* block = LockResource(LoadResource(nullptr, res));
    void* value = nullptr;
    UINT length = 0;
    EXPECT_FALSE(VerQueryValue(block, "\\StringFileInfo\\040904B0\\ProductName", &value, &length));
    // A resource that exists but holds a dialog, so the refusal has to come from looking at the
    // data.
    const HRSRC dialog = FindResource(nullptr, MAKEINTRESOURCE(IDD_MAIN_DIALOG), RT_DIALOG);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(VerQueryValue(LockResource(LoadResource(nullptr, dialog)), "\\", &value, &length));
}

}  // namespace
