// What a resource script compiles to: binary resources in the original
// layouts, each with its type, name and language.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/resource_format/dialog_template.h"
#include "tools/rc/script_error.h"

namespace rc {

struct CompiledResource {
    resource_format::TemplateName type;  // a number (RT_DIALOG, ...) or a text
    resource_format::TemplateName name;
    WORD language = 0;
    std::vector<BYTE> data;
    SourcePlace place;  // the statement that made it
};

struct CompiledScript {
    std::vector<CompiledResource> resources;
    std::vector<std::string> filesRead;  // the script, what it includes, the icon files
};

struct Define {
    std::string name;
    std::string value;
};

// Where the compiler's files come from: the disk, or memory (fuzzing).
// nullopt: there is no such file.
using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

// Throws ScriptError at the first fault. No reader: the files on disk.
CompiledScript CompileScript(const std::string& path, const std::vector<std::string>& includeDirs,
                             const std::vector<Define>& defines = {}, const FileReader& files = {});

}  // namespace rc
