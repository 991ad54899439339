// The program's own file and the modules it loads (the accessibility bridge,
// fontconfig, the Wayland display), found wherever the program is: beside it in
// the build, in the library folder beside its folder once installed.
//
// One convention for every module: it exports one function, named by
// MQ_MODULE_ENTRY, that returns its table of calls, a struct declared in a
// header that the module and the program share. A module is never unloaded:
// its code (and the types it registered with its libraries) lives until the
// process ends.
#pragma once

#include <string>

// The module's entry point, written in the module as
//   MQ_MODULE_ENTRY(const ns::SomeCalls*) { return &kCalls; }
#define MQ_MODULE_ENTRY(Table) extern "C" __attribute__((visibility("default"))) Table MorrowquillModule()
#define MQ_MODULE_ENTRY_NAME "MorrowquillModule"

namespace modules {

// The running program's full path; empty when the system will not say.
std::string ProgramPath();

// The entry point of module `file`, loaded from beside the program, then from
// <program folder>/../<libdir>/morrowquill. A program of the build tree (a
// test, a benchmark) also takes the one in the build's program folder; an
// installed program never looks there. Null when no place has the module or
// it has no entry point; `whyNot` (if given) then says what the loader said.
void* EntryPoint(const std::string& file, std::string* whyNot);

// The table of calls of module `file` (see EntryPoint); null when there is none.
template <class Calls> const Calls* Load(const std::string& file, std::string* whyNot = nullptr)
{
    void* entry = EntryPoint(file, whyNot);
    return entry ? reinterpret_cast<const Calls* (*)()>(entry)() : nullptr;
}

}  // namespace modules
