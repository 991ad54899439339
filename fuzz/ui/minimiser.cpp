/*
 * Both functions leave the verdict to the caller's predicate and take for granted that the list
 * they are given fails; when no shorter one does, they return it as it came. LastRunsThatFail is
 * the coarse cut at run boundaries, Minimise the fine one down to single actions. Trials are the
 * costly part, so both stop at the first success and go on from there.
 */
#include "fuzz/ui/minimiser.h"

#include <algorithm>

namespace uifuzz {

std::vector<Action> Minimise(std::vector<Action> actions, const StillFails& stillFails)
{
    std::size_t pieces = 2;
    while (actions.size() >= 2) {
        // Rounded up, so that the size is at least 1 and the loop advances: 5 actions in 2 pieces
        // give 3 and 2.
        const std::size_t size = (actions.size() + pieces - 1) / pieces;
        bool shorter = false;
        for (std::size_t start = 0; start < actions.size() && !shorter; start += size) {
            const auto first = actions.begin() + static_cast<std::ptrdiff_t>(start);
            const auto last = actions.begin() + static_cast<std::ptrdiff_t>(std::min(start + size, actions.size()));
            std::vector<Action> piece(first, last);
            // With two pieces the rest is just the other piece, which the loop tries anyway; it is
            // tested only from three pieces on.
            std::vector<Action> rest(actions.begin(), first);
            rest.insert(rest.end(), last, actions.end());
            if (stillFails(piece)) {
                actions = std::move(piece);
                pieces = 2;
                shorter = true;
            } else if (pieces > 2 && stillFails(rest)) {
                actions = std::move(rest);
                pieces = std::max<std::size_t>(pieces - 1, 2);
                shorter = true;
            }
        }
        if (!shorter) {
            // Each piece was a single action and none could be left out, so finer cuts do not
            // exist.
            if (pieces >= actions.size()) break;
            pieces = std::min(actions.size(), pieces * 2);
        }
    }
    // The loop stops below two actions, so whether the last one is needed is asked here.
    if (actions.size() == 1 && stillFails({})) actions.clear();
    return actions;
}

std::vector<Action> LastRunsThatFail(std::vector<Action> actions, const std::vector<std::size_t>& runStarts,
                                     const StillFails& stillFails)
{
    for (std::size_t runs = 1; runs < runStarts.size(); runs *= 2) {
        const std::size_t from = runStarts[runStarts.size() - runs];
        // A cut from 0 is the whole list, and one from the end is a run without actions: neither
        // is worth a trial.
        if (from == 0 || from >= actions.size()) continue;
        std::vector<Action> cut(actions.begin() + static_cast<std::ptrdiff_t>(from), actions.end());
        if (stillFails(cut)) return cut;
    }
    return actions;
}

}  // namespace uifuzz
