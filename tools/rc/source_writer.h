// The compiler's outputs: the C++ source that registers the resources with
// the window system, and the make-style list of the files it was made from.
#pragma once

#include <string>

#include "tools/rc/compiled_script.h"

namespace rc {

std::string GenerateSource(const CompiledScript& script, const std::string& module, const std::string& scriptPath);
std::string GenerateDepfile(const CompiledScript& script, const std::string& target);

}  // namespace rc
