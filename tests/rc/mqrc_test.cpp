// The compiler as the build runs it: a faulty script stops it with the file,
// the line and what is wrong, and leaves no output behind; a good one gives
// the source and the list of files it read.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/rc/script_files.h"

namespace {

// Runs the compiler as a child process through the shell and checks what a build sees: exit
// status, printed text and files on disk. RunMqrc collects the text and status, and Slurp reads
// back the generated source and the dependency list. The tests expect status 0 for a good script,
// 1 for a fault in the script and 2 for a bad command line.
struct MqrcRun {
    int status;
    std::string output;
};

MqrcRun RunMqrc(const std::string& args)
{
    // popen reads only standard output, so standard error is joined to it; otherwise the fault
    // messages would be missing from `output`.
    const std::string command = std::string(MQRC_PATH) + " " + args + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    std::string out;
    char buf[256];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    const int status = p ? pclose(p) : -1;
    // A failed popen or a child ended by a signal has no exit code and gives -1, which no test
    // accepts.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string Slurp(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

using MqrcTest = rc_test::ScriptFiles;

TEST_F(MqrcTest, FaultyScriptStopsWithFileLineAndReason)
{
    const std::string script = write("bad.rc", "1 DIALOGEX 0, 0, 10, 10\nSTYLE WS_POPUP |\nBEGIN\nEND\n");
    const std::string out = path("bad.cpp");
    const MqrcRun run = RunMqrc("-o " + out + " " + script);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, script + ":3: error: unknown identifier 'BEGIN'\n");
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(MqrcTest, GoodScriptGivesRegisteringSourceAndDependencies)
{
    write("ids.h", "#define IDD_ONE 5\n");
    const std::string script = write("good.rc", "#include \"ids.h\"\nIDD_ONE DIALOGEX 0, 0, 10, 10\nBEGIN\nEND\n");
    const std::string out = path("good.cpp");
    const MqrcRun run = RunMqrc("--module mine --depfile " + out + ".d -o " + out + " " + script);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string source = Slurp(out);
    EXPECT_NE(source.find("{{5, nullptr}, {5, nullptr}, 0x0409, kData0, "), std::string::npos) << source;
    EXPECT_NE(source.find("kRegistration(\"mine\""), std::string::npos) << source;
    // The list is a make rule: the output is the target, then come the script and the header it
    // included.
    EXPECT_EQ(Slurp(out + ".d"), out + ": \\\n  " + script + " \\\n  " + path("ids.h") + "\n");
}

struct UsageCase {
    const char* args;
    const char* what;
};

TEST_F(MqrcTest, BadCommandLinesAreRefusedWithUsage)
{
    const UsageCase cases[] = {
        {"", "no script given"},
        {"x.rc", "no output given"},
        {"--bogus -o a.cpp x.rc", "unknown option --bogus"},
        {"-o", "-o needs a value"},
        {"-o a.cpp x.rc y.rc", "more than one script"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // The named scripts need not exist: the status is 2, not the 1 of a script that can't be
        // opened.
        const MqrcRun run = RunMqrc(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.output.find(c.what), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("usage: mqrc"), std::string::npos);
    }
}

TEST_F(MqrcTest, MissingScriptIsAFault)
{
    const MqrcRun run = RunMqrc("-o " + path("x.cpp") + " " + path("absent.rc"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("cannot open '" + path("absent.rc") + "'"), std::string::npos) << run.output;
}

}  // namespace
