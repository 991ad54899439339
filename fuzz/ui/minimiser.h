// Shortens a failing action list by delta debugging: it tries halves, then
// ever smaller pieces, and their complements, keeping any shorter list that
// still fails the same way, until no single action can be left out.
#pragma once

#include <functional>
#include <vector>

#include "fuzz/ui/action.h"

namespace uifuzz {

using StillFails = std::function<bool(const std::vector<Action>&)>;
std::vector<Action> Minimise(std::vector<Action> actions, const StillFails& stillFails);

// Before that, a long journal is cut to its last dialog runs: the last one
// alone, then the last two, four and so on, until the cut still fails.
// `runStarts` holds the index of each run's first action, in order.
std::vector<Action> LastRunsThatFail(std::vector<Action> actions, const std::vector<std::size_t>& runStarts,
                                     const StillFails& stillFails);

}  // namespace uifuzz
