#include "fuzz/ui/minimiser.h"

#include <algorithm>

namespace uifuzz {

std::vector<Action> Minimise(std::vector<Action> actions, const StillFails& stillFails)
{
    std::size_t pieces = 2;
    while (actions.size() >= 2) {
        const std::size_t size = (actions.size() + pieces - 1) / pieces;
        bool shorter = false;
        for (std::size_t start = 0; start < actions.size() && !shorter; start += size) {
            const auto first = actions.begin() + static_cast<std::ptrdiff_t>(start);
            const auto last = actions.begin() + static_cast<std::ptrdiff_t>(std::min(start + size, actions.size()));
            std::vector<Action> piece(first, last);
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
            if (pieces >= actions.size()) break;
            pieces = std::min(actions.size(), pieces * 2);
        }
    }
    if (actions.size() == 1 && stillFails({})) actions.clear();
    return actions;
}

}  // namespace uifuzz
