// The UI fuzzer: random user actions on the real main dialog, on the
// headless display, with the invariants checked after each.
//
//   ui_fuzz --seed S --actions N [--journal FILE] [--shots DIR --shot-every K]
//   ui_fuzz --replay FILE        carries out the actions of FILE again
//   ui_fuzz --minimise FILE      writes FILE.min: the shortest list found that fails alike
//
// A run writes every action to its journal before carrying it out, so that
// after a failure, or a crash, the journal is the replay file. It exits with
// 0 when every invariant held, 1 when one broke, 2 for a wrong command line.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/ui/campaign.h"
#include "fuzz/ui/minimiser.h"
#include "fuzz/ui/peak_memory.h"
#include "fuzz/ui/picker_folder.h"
#include "fuzz/ui/random_actions.h"

namespace {

namespace fs = std::filesystem;
using uifuzz::Action;

// 1 GiB (1 << 30 bytes), handed to the memory gauge before anything else runs.
constexpr std::size_t kHardMemoryLimit = std::size_t{1} << 30;

// The defaults give a random run of 1000 actions on seed 1. An empty string means the option was
// not given; main and Run choose the mode from which strings are filled.
struct Options {
    std::uint64_t seed = 1;
    std::uint64_t actions = 1000;
    std::string journal;
    std::string replay;
    std::string minimise;
    std::string shots;
    std::uint64_t shotEvery = 0;
    bool quiet = false;
};

// Returns false on an unknown word or a missing value, leaving the usage text to main. A repeated
// option keeps its last value, and a number without leading digits reads as 0.
bool ParseOptions(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // Tested before the check for a value, because this option takes none and may stand last.
        if (arg == "--quiet") {
            o.quiet = true;
        } else if (!hasValue) {
            return false;
        } else if (arg == "--seed") {
            // The step past the value keeps the loop from reading it as an option; hasValue has
            // already shown that it exists.
            o.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--actions") {
            o.actions = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--journal") {
            o.journal = argv[++i];
        } else if (arg == "--replay") {
            o.replay = argv[++i];
        } else if (arg == "--minimise") {
            o.minimise = argv[++i];
        } else if (arg == "--shots") {
            o.shots = argv[++i];
        } else if (arg == "--shot-every") {
            o.shotEvery = std::strtoull(argv[++i], nullptr, 10);
        } else {
            return false;
        }
    }
    // The run works in a folder of its own: paths given are from where it started.
    for (std::string* path : {&o.journal, &o.replay, &o.minimise, &o.shots})
        if (!path->empty()) *path = fs::absolute(*path).string();
    return true;
}

// The actions of a replay file, and where each dialog run starts among them.
std::vector<Action> ReadActions(const std::string& path, bool& ok, std::vector<std::size_t>* runStarts = nullptr)
{
    std::vector<Action> actions;
    std::ifstream in(path);
    ok = static_cast<bool>(in);
    for (std::string line; std::getline(in, line);) {
        // Tested before comment lines are skipped, so a mark that is itself a comment still
        // counts. The index is that of the next action: a mark after 12 actions records 12.
        if (runStarts && line.starts_with(uifuzz::kRunMark)) runStarts->push_back(actions.size());
        if (line.empty() || line[0] == '#') continue;
        if (auto a = uifuzz::ParseAction(line)) {
            actions.push_back(*a);
        } else {
            // Reading goes on after a bad line, so one pass reports them all, but ok stays false
            // and the callers refuse the file.
            std::fprintf(stderr, "ui_fuzz: %s: not an action: %s\n", path.c_str(), line.c_str());
            ok = false;
        }
    }
    return actions;
}

// The note becomes a "#" line, which ReadActions skips, so the file can be replayed as it is.
bool WriteActions(const std::string& path, const std::vector<Action>& actions, const std::string& note)
{
    std::ofstream out(path);
    out << "# " << note << "\n";
    for (const Action& a : actions) out << uifuzz::FormatAction(a) << "\n";
    return static_cast<bool>(out);
}

// The family of a failure in a run's error output: the invariant, or the
// sanitizer's kind of report, so that a shorter list counts only if it
// fails the same way.
std::string FailureKind(const std::string& output, int status)
{
    // The most telling evidence comes first: a broken invariant, then a sanitizer report, then the
    // signal, then the exit status.
    if (auto at = output.find("ui_fuzz: FAIL "); at != std::string::npos) {
        // 14 is the length of "ui_fuzz: FAIL ", the prefix Run prints; the two must change
        // together.
        const auto start = at + 14;
        // Only the text before the colon counts: "ui_fuzz: FAIL rows: 3 left" gives "invariant
        // rows", so differing details still compare equal. Without a colon the rest of the output
        // is taken.
        return "invariant " + output.substr(start, output.find(':', start) - start);
    }
    for (const char* mark : {"ERROR: AddressSanitizer: ", "ERROR: LeakSanitizer: ", "runtime error: "}) {
        if (auto at = output.find(mark); at != std::string::npos) {
            const auto start = at + std::strlen(mark);
            // Keeps the mark and one word after it, dropping addresses that vary between runs:
            // "runtime error: signed integer overflow" becomes "runtime error: signed".
            return mark + output.substr(start, output.find_first_of(" \n", start) - start);
        }
    }
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    // Exit status 0 gives the empty string, which callers read as no failure.
    return WEXITSTATUS(status) ? "status " + std::to_string(WEXITSTATUS(status)) : std::string();
}

// Runs this program on a replay file and answers how it failed (empty: it did not).
std::string ReplayFailure(const std::string& file)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        // Only the error output goes into the pipe, since that is where failures are reported.
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        close(pipeFds[1]);
        // /proc/self/exe is the running binary itself, so the replay uses the same build wherever
        // it was started from.
        execl("/proc/self/exe", "ui_fuzz", "--replay", file.c_str(), "--quiet", static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers and stdio buffers copied from
        // the parent.
        _exit(127);
    }
    // While the parent holds a write end open, the read loop below would never see the end of the
    // output.
    close(pipeFds[1]);
    std::string output;
    char buf[4096];
    // The pipe is drained before waiting: a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) output.append(buf, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return FailureKind(output, status);
}

int Minimise(const Options& o)
{
    bool ok = false;
    std::vector<std::size_t> runStarts;
    std::vector<Action> actions = ReadActions(o.minimise, ok, &runStarts);
    if (!ok) return 2;
    // The full list is replayed first; its kind of failure is what every shorter list must match.
    const std::string want = ReplayFailure(o.minimise);
    if (want.empty()) {
        std::fprintf(stderr, "ui_fuzz: %s does not fail: nothing to shorten\n", o.minimise.c_str());
        return 1;
    }
    std::fprintf(stderr, "ui_fuzz: shortening %zu actions that fail with %s\n", actions.size(), want.c_str());
    const std::string trial = o.minimise + ".trial";
    int runs = 0;
    // Each trial overwrites the same file and runs in a fresh process, so a crash ends only the
    // child.
    const uifuzz::StillFails stillFails = [&](const std::vector<Action>& candidate) {
        WriteActions(trial, candidate, "trial");
        ++runs;
        return ReplayFailure(trial) == want;
    };
    // Comes before the finer shortening because runStarts holds indexes into the uncut list.
    actions = uifuzz::LastRunsThatFail(std::move(actions), runStarts, stillFails);
    actions = uifuzz::Minimise(std::move(actions), stillFails);
    std::remove(trial.c_str());
    const std::string out = o.minimise + ".min";
    WriteActions(out, actions, "fails with " + want + "; shortened from " + o.minimise);
    std::fprintf(stderr, "ui_fuzz: %zu actions left after %d runs: %s\n", actions.size(), runs, out.c_str());
    return 0;
}

int Run(const Options& o)
{
    const bool replaying = !o.replay.empty();
    std::vector<Action> script;
    if (replaying) {
        bool ok = false;
        script = ReadActions(o.replay, ok);
        if (!ok) return 2;
    }
    // A random run without --journal on seed 7 writes ui_fuzz-7.replay. A replay writes none
    // unless asked, so the trials of Minimise leave no journals.
    const std::string journalPath = !o.journal.empty() ? o.journal
        : replaying                                    ? std::string()
                                                       : "ui_fuzz-" + std::to_string(o.seed) + ".replay";
    std::FILE* journal = journalPath.empty() ? nullptr : std::fopen(journalPath.c_str(), "w");
    if (journal) std::fprintf(journal, "# ui_fuzz --seed %llu\n", static_cast<unsigned long long>(o.seed));

    uifuzz::RandomActions random(o.seed);
    std::size_t next = 0;
    std::uint64_t left = o.actions;
    // Called for each next action; nullopt ends the feed. It captures locals by reference, so it
    // must not outlive this function.
    uifuzz::ActionFeed feed = [&](const uifuzz::Scene& scene) -> std::optional<Action> {
        // A replay ignores both the scene and --actions: the script alone decides what comes and
        // when it ends.
        if (replaying) return next < script.size() ? std::optional<Action>(script[next++]) : std::nullopt;
        if (left == 0) return std::nullopt;
        --left;
        return random.next(scene);
    };
    uifuzz::CampaignOptions options;
    options.journal = journal;
    options.shotFolder = o.shots;
    options.shotEvery = o.shotEvery;
    // A replay uses this too, so without --seed its prefix is "seed1".
    options.shotPrefix = "seed" + std::to_string(o.seed);

    const auto started = std::chrono::steady_clock::now();
    uifuzz::CampaignResult result;
    {
        // Lives only for the campaign. The journal is opened before it and removed after it, so
        // the default relative name is used outside its lifetime both times.
        uifuzz::PickerFolder folder;
        result = uifuzz::RunCampaign(feed, options);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (journal) std::fclose(journal);

    if (!result.failure.empty()) {
        // FailureKind searches for this prefix in a child's output, and it is printed even with
        // --quiet.
        std::fprintf(stderr, "ui_fuzz: FAIL %s\n  after action %llu, in dialog run %llu\n", result.failure.c_str(),
                     static_cast<unsigned long long>(result.actions), static_cast<unsigned long long>(result.sessions));
        if (!journalPath.empty())
            std::fprintf(stderr, "  replay: ui_fuzz --replay %s\n  shorten: ui_fuzz --minimise %s\n",
                         journalPath.c_str(), journalPath.c_str());
        return 1;
    }
    // Only the default journal of a run that held is deleted; one named with --journal stays, and
    // a failed run has already returned.
    if (o.journal.empty() && !journalPath.empty()) std::remove(journalPath.c_str());
    if (!o.quiet)
        std::printf("ui_fuzz: %s: %llu actions (%llu input events) in %.1f s: %.0f actions/s, %.0f events/s; "
                    "%llu dialog runs, %llu pickers or message boxes; peak memory %zu MiB\n",
                    replaying ? o.replay.c_str() : ("seed " + std::to_string(o.seed)).c_str(),
                    static_cast<unsigned long long>(result.actions), static_cast<unsigned long long>(result.events),
                    seconds, result.actions / seconds, result.events / seconds,
                    static_cast<unsigned long long>(result.sessions), static_cast<unsigned long long>(result.pickers),
                    uifuzz::PeakMemoryBytes() >> 20);
    if (!o.quiet) {
        std::string opened;
        for (const auto& [captions, times] : result.opened)
            opened += (opened.empty() ? "" : ", ") + captions + " " + std::to_string(times);
        std::printf("ui_fuzz: editors opened on %zu rows; opened: %s\n", result.editedRows.size(), opened.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    uifuzz::StartMemoryGauge(kHardMemoryLimit);
    Options o;
    // Replaying and shortening exclude each other, so giving both counts as a wrong command line.
    if (!ParseOptions(argc, argv, o) || (!o.replay.empty() && !o.minimise.empty())) {
        std::fprintf(stderr,
                     "usage: ui_fuzz [--seed S] [--actions N] [--journal FILE] [--shots DIR --shot-every K]\n"
                     "       ui_fuzz --replay FILE\n"
                     "       ui_fuzz --minimise FILE\n");
        return 2;
    }
    return o.minimise.empty() ? Run(o) : Minimise(o);
}
