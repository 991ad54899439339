// A fault in a resource script: where it is and what is wrong. The compiler
// stops at the first one and prints it as "file:line: error: what".
#pragma once

#include <stdexcept>
#include <string>

namespace rc {

struct SourcePlace {
    std::string file;
    int line = 0;
};

class ScriptError : public std::runtime_error {
public:
    ScriptError(const SourcePlace& place, const std::string& what)
            : std::runtime_error(place.file + ":" + std::to_string(place.line) + ": error: " + what)
    {
    }
};

}  // namespace rc
