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

}  // namespace uifuzz
