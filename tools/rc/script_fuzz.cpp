// Fuzzing the compiler with scripts from memory: any input either compiles
// or is a ScriptError, and reads no file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/rc/compiled_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string script(reinterpret_cast<const char*>(data), size);
    auto onlyTheScript = [&](const std::string& path) -> std::optional<std::string> {
        if (path == "fuzz.rc") return script;
        return std::nullopt;
    };
    try {
        rc::CompileScript("fuzz.rc", {}, {}, onlyTheScript);
    } catch (const rc::ScriptError&) {
    }
    return 0;
}
