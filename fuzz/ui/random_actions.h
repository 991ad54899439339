// The random choice of the next user action, from a seed: the same seed and
// the same scene give the same actions on every machine.
#pragma once

#include <cstdint>

#include "fuzz/ui/action.h"

namespace uifuzz {

class RandomActions {
public:
    explicit RandomActions(std::uint64_t seed) : state_(seed * 2 + 1) {}
    // With a picker or message box open, most actions aim at it; with a
    // window minimized, it is often restored.
    Action next(const Scene& scene);

private:
    std::uint64_t bits();
    int below(int n);                // 0 .. n-1
    int between(int low, int high);  // low .. high
    bool chance(int percent);
    std::string text();

    std::uint64_t state_;
    bool typed_ = false;  // the last action typed text
};

}  // namespace uifuzz
