// The names a script may use without defining them: the window, control and
// dialog styles and dialog ids of the platform's API, and the words of
// version and language statements.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rc {

std::optional<std::uint32_t> KnownSymbol(const std::string& name);

}  // namespace rc
