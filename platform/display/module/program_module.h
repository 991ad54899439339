#pragma once

#include <string>

// The program's own file and the modules it loads (the SDL display, the
// accessibility bridge), found wherever the program is: beside it in the
// build, in the library folder beside its folder once installed.
namespace display {

// The running program's full path; empty when the system will not say.
std::string ProgramPath();

// Loads `file` from beside the program, then from <program folder>/../<libdir>/morrowquill.
// A program of the build tree (a test, a benchmark) also takes the one in
// the build's program folder; an installed program never looks there.
// Never unloaded: a module's code runs until the process ends.
void* LoadProgramModule(const std::string& file);

}  // namespace display
