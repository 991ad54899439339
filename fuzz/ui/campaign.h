// Runs the main dialog as the program does, again each time it ends, and
// feeds it user actions one at a time: each time the dialog (or a picker or
// message box over it) waits for input, the invariants are checked and the
// next action is carried out.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "fuzz/ui/action.h"
#include "fuzz/ui/invariants.h"
#include "fuzz/ui/ui_driver.h"

namespace uifuzz {

// The journal's line before the actions of each dialog run.
inline constexpr const char* kRunMark = "# dialog run";

// The next action, or none when the run is over.
using ActionFeed = std::function<std::optional<Action>(const Scene& scene)>;

struct CampaignOptions {
    std::size_t memoryLimit = std::size_t{100} << 20;
    std::FILE* journal = nullptr;  // each action is written here before it is carried out
    std::string shotFolder;        // a picture of the screen every `shotEvery` actions
    std::uint64_t shotEvery = 0;
    std::string shotPrefix = "shot";
};

struct CampaignResult {
    std::string failure;  // empty when every invariant held
    std::uint64_t actions = 0;
    std::uint64_t events = 0;
    std::uint64_t sessions = 0;
    std::uint64_t pickers = 0;                    // pickers and message boxes opened
    std::set<int> editedRows;                     // the rows an editor was opened for
    std::map<std::string, std::uint64_t> opened;  // pickers and message boxes by caption (Invariants::opened)
};

CampaignResult RunCampaign(ActionFeed feed, const CampaignOptions& options);

}  // namespace uifuzz
