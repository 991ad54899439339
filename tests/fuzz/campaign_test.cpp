// The campaign on the real dialog: each invariant catches the fault it is
// for, planted between two actions, and a run replayed from its journal does
// the same again.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "fuzz/ui/campaign.h"
#include "fuzz/ui/peak_memory.h"
#include "fuzz/ui/picker_folder.h"
#include "fuzz/ui/random_actions.h"
#include "platform/afx/win_app.h"

namespace {

using uifuzz::Action;
using uifuzz::ActionKind;

Action Make(ActionKind kind, std::array<int, 4> arg = {})
{
    Action a;
    a.kind = kind;
    a.arg = arg;
    return a;
}

CInspectorDlg& Dialog() { return *dynamic_cast<CInspectorDlg*>(AfxGetApp()->m_pMainWnd); }
CInspectorEntry& Row(int i) { return *static_cast<CInspectorEntry*>(Dialog().m_list.GetItemDataPtr(i)); }

// Runs the actions; before the one at `faultAt`, `fault` breaks something.
std::string FailureOf(std::vector<Action> actions, std::size_t faultAt, std::function<void()> fault,
                      const uifuzz::CampaignOptions& options = {})
{
    std::size_t next = 0;
    return uifuzz::RunCampaign(
               [&](const uifuzz::Scene&) -> std::optional<Action> {
                   if (next == faultAt) fault();
                   return next < actions.size() ? std::optional<Action>(actions[next++]) : std::nullopt;
               },
               options)
        .failure;
}

const Action kWait = Make(ActionKind::Wait, {10});
const Action kEscape = Make(ActionKind::Key, {VK_ESCAPE, 0});

TEST(CampaignInvariants, EachCatchesItsFault)
{
    HPEN leaked = nullptr;
    const struct {
        const char* fault;
        std::vector<Action> actions;
        std::size_t at;
        std::function<void()> plant;
        const char* reported;
    } cases[] = {
        {"a row renamed", {kWait, kWait}, 1, [] { Row(5).m_strName = "Opaque!"; }, "rows: row 5"},
        {"a row's kind changed", {kWait, kWait}, 1, [] { Row(2).m_nKind = EK_TEXT; }, "rows: row 2"},
        {"a choice list changed", {kWait, kWait}, 1, [] { Row(1).m_strChoices = "false|true|"; }, "rows: row 1"},
        {"a value cut inside a character", {kWait, kWait}, 1, [] { Row(9).m_strValue = "caf\xC3"; }, "utf-8: row 9"},
        {"a colour out of range", {kWait, kWait}, 1, [] { Row(3).m_strValue = "RGB(256,0,0)"; }, "colour: row 3"},
        {"a choice stored in a colour row", {kWait, kWait}, 1, [] { Row(4).m_strValue = "true"; }, "colour: row 4"},
        {"a text editor showing another row's value",
         {Make(ActionKind::ClickRow, {9, 1, 0, 1}), kWait},
         1,
         [] { Row(9).m_strValue = "elsewhere"; },
         "editor: the text editor of row 9"},
        {"a choice editor showing another row's value",
         {Make(ActionKind::ClickRow, {1, 1, 0, 1}), kWait},
         1,
         [] { Row(1).m_strValue = "false"; },
         "editor: the choice editor of row 1"},
        {"a pen left behind",
         {kWait, kEscape},
         1,
         [&leaked] { leaked = CreatePen(PS_SOLID, 1, 0); },
         "GDI objects after the dialog ended"},
        {"a window left behind by the colour picker",
         {Make(ActionKind::ClickRow, {3, 1, 0, 1}), Make(ActionKind::ClickRow, {3, 3, 0, 1}), kEscape, kWait},
         2,
         [] { CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr); },
         "windows after a picker ended"},
        {"a window left behind",
         {kWait, kEscape},
         1,
         [] { CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr); },
         "windows after the dialog ended"},
        // (a window that stays, or the end of the last window would free the pointer)
        {"the pointer left confined",
         {kWait, kEscape},
         1,
         [] {
             CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
             const RECT r{10, 10, 20, 20};
             ClipCursor(&r);
         },
         "pointer: confined after the dialog ended"},
        {"the pointer left captured",
         {kWait, kEscape},
         1,
         [] {
             SetCapture(CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
         },
         "pointer: captured after the dialog ended"},
    };
    for (const auto& c : cases) {
        const std::string failure = FailureOf(c.actions, c.at, c.plant);
        EXPECT_EQ(failure.rfind(c.reported, 0), 0u) << c.fault << ": " << failure;
    }
    if (leaked) DeleteObject(leaked);
}

TEST(CampaignInvariants, ADialogLeftAloneBreaksNone)
{
    EXPECT_EQ(FailureOf({kWait, Make(ActionKind::ClickRow, {0, 1, 0, 1}), kWait, kEscape, kWait}, 99, [] {}), "");
}

// Bytes that are not UTF-8 may come in from the clipboard: once they have
// been offered, a value may hold them.
TEST(CampaignInvariants, BytesFromOutsideMayBeInvalid)
{
    const Action offerInvalid = Make(ActionKind::Paste, {uifuzz::kPasteInvalid, 20, 2});  // onto the clipboard only
    ASSERT_TRUE(uifuzz::PasteIsInvalid(uifuzz::kPasteInvalid));
    EXPECT_EQ(FailureOf({offerInvalid, kWait, kWait}, 2, [] { Row(9).m_strValue = "caf\xC3"; }), "");
}

// The peak is counted from the start of the gauge; a run that passes its
// limit fails. In a process of its own, since a peak never comes down.
TEST(CampaignInvariants, APeakAboveTheLimitIsReported)
{
    EXPECT_EXIT(
        {
            uifuzz::StartMemoryGauge(0);
            uifuzz::CampaignOptions options;
            options.memoryLimit = uifuzz::PeakMemoryBytes() + (std::size_t{64} << 20);
            std::vector<char> held;
            const std::string failure = FailureOf(
                {kWait, kWait}, 1, [&held] { held.assign(std::size_t{128} << 20, 'x'); }, options);
            std::vector<char>().swap(held);
            std::fprintf(stderr, "%s\n", failure.c_str());
            std::exit(failure.rfind("memory: ", 0) == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "memory: the peak reached");
}

// A run of the suite's length takes every kind of action (drags of the
// divider, each kind of paste, the close box, minimize and restore among
// them) and reaches every row's editor, the three pickers and the message
// boxes of the two that have them.
TEST(CampaignCoverage, AShortRandomRunReachesEveryEditorPickerAndMessageBox)
{
    uifuzz::PickerFolder folder;
    uifuzz::RandomActions random(1);
    int left = 4000;
    std::set<ActionKind> kinds;
    std::set<int> pastes;
    const uifuzz::CampaignResult result = uifuzz::RunCampaign(
        [&](const uifuzz::Scene& scene) -> std::optional<Action> {
            if (left-- == 0) return std::nullopt;
            const Action a = random.next(scene);
            kinds.insert(a.kind);
            if (a.kind == ActionKind::Paste) pastes.insert(a.arg[0]);
            return a;
        },
        {});
    EXPECT_EQ(result.failure, "");
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(ActionKind::Wait) + 1);
    EXPECT_EQ(pastes.size(), static_cast<std::size_t>(uifuzz::kPasteKinds));
    EXPECT_EQ(result.editedRows.size(), static_cast<std::size_t>(CInspectorDlg::kEntryCount));
    for (const char* opened : {"Color", "Font", "Font / Font", "Select file", "Select file / Select file"})
        EXPECT_GT(result.opened.count(opened), 0u) << opened;
}

// The journal of a random run, and of its replay.
std::string Journal(const uifuzz::ActionFeed& feed, uifuzz::CampaignResult& result)
{
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* journal = open_memstream(&text, &size);
    uifuzz::CampaignOptions options;
    options.journal = journal;
    result = uifuzz::RunCampaign(feed, options);
    std::fclose(journal);
    std::string copy(text, size);
    std::free(text);
    return copy;
}

TEST(CampaignReplay, AReplayedJournalDoesTheSameAgain)
{
    uifuzz::RandomActions random(11);
    int left = 600;
    uifuzz::CampaignResult first, again;
    const std::string journal = Journal(
        [&](const uifuzz::Scene& scene) -> std::optional<Action> {
            if (left-- == 0) return std::nullopt;
            return random.next(scene);
        },
        first);
    std::vector<Action> actions;
    for (std::size_t pos = 0; pos < journal.size();) {
        const std::size_t end = journal.find('\n', pos);
        const std::string_view line = std::string_view(journal).substr(pos, end - pos);
        pos = end + 1;
        if (line.starts_with(uifuzz::kRunMark)) continue;
        const auto action = uifuzz::ParseAction(line);
        ASSERT_TRUE(action) << line;
        actions.push_back(*action);
    }
    ASSERT_EQ(actions.size(), first.actions);
    std::size_t next = 0;
    const std::string replayed = Journal(
        [&](const uifuzz::Scene&) {
            return next < actions.size() ? std::optional<Action>(actions[next++]) : std::nullopt;
        },
        again);
    EXPECT_EQ(replayed, journal);
    EXPECT_EQ(again.failure, first.failure);
    EXPECT_EQ(again.sessions, first.sessions);
    EXPECT_EQ(again.events, first.events);
    EXPECT_GT(first.sessions, 1u);  // it ran the dialog again after it ended
}

}  // namespace
