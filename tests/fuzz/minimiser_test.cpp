// Shortening by delta debugging: what is left still fails, and no action
// that the failure does not need is left.
#include <gtest/gtest.h>

#include <algorithm>

#include "fuzz/ui/minimiser.h"

namespace {

using uifuzz::Action;

std::vector<Action> Waits(int n)
{
    std::vector<Action> actions(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) actions[static_cast<std::size_t>(i)].arg[0] = i;
    return actions;
}

// Fails when every one of `needed` is there, in any company.
uifuzz::StillFails Needs(std::vector<int> needed, int* runs)
{
    return [needed, runs](const std::vector<Action>& actions) {
        ++*runs;
        return std::all_of(needed.begin(), needed.end(), [&](int n) {
            return std::any_of(actions.begin(), actions.end(), [n](const Action& a) { return a.arg[0] == n; });
        });
    };
}

TEST(Minimiser, LeavesExactlyTheActionsTheFailureNeeds)
{
    const std::vector<std::vector<int>> cases = {{0}, {99}, {17, 18}, {3, 50, 97}, {1, 2, 3, 4, 5}};
    for (const auto& needed : cases) {
        int runs = 0;
        const std::vector<Action> left = uifuzz::Minimise(Waits(100), Needs(needed, &runs));
        ASSERT_EQ(left.size(), needed.size());
        for (std::size_t i = 0; i < left.size(); ++i) EXPECT_EQ(left[i].arg[0], needed[i]);  // order kept
        EXPECT_LT(runs, 400);
    }
}

TEST(Minimiser, AFailureThatNeedsNoActionLeavesNone)
{
    int runs = 0;
    EXPECT_TRUE(uifuzz::Minimise(Waits(10), Needs({}, &runs)).empty());
}

TEST(Minimiser, ALongJournalIsFirstCutToTheLastRunsThatStillFail)
{
    // runs of ten actions each; the failure needs actions 63 and 75
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < 100; i += 10) starts.push_back(i);
    int runs = 0;
    const std::vector<Action> cut = uifuzz::LastRunsThatFail(Waits(100), starts, Needs({63, 75}, &runs));
    ASSERT_EQ(cut.size(), 40u);  // the last one, two and four runs tried; four is the first that holds both
    EXPECT_EQ(cut.front().arg[0], 60);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(uifuzz::LastRunsThatFail(Waits(100), starts, Needs({5}, &runs)).size(), 100u);
}

}  // namespace
