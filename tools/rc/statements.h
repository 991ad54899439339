// The statements of a script that make one kind of resource each. The script
// parser reads the resource's name and type and hands the rest over.
#pragma once

#include <string>
#include <vector>

#include "tools/rc/compiled_script.h"
#include "tools/rc/expression.h"

namespace rc {

struct StatementContext {
    TokenCursor& in;
    const NameValue& names;
    WORD language;  // a statement may set its own with LANGUAGE
};

// After "name DIALOGEX" (or DIALOG): the extended template's bytes.
std::vector<BYTE> ParseDialog(StatementContext& ctx);
// After "name VERSIONINFO": the VS_VERSIONINFO block's bytes.
std::vector<BYTE> ParseVersionInfo(StatementContext& ctx);

// An icon (or cursor) file's images: RT_ICON (RT_CURSOR) resources numbered
// from `nextIconId`, and the RT_GROUP_ICON (RT_GROUP_CURSOR) directory that names them.
struct IconResources {
    std::vector<std::vector<BYTE>> images;
    std::vector<BYTE> group;
};
IconResources ReadIconFile(const std::string& content, const std::string& path, const SourcePlace& place,
                           WORD& nextIconId, bool cursor = false);

// The memory options of old scripts (PRELOAD, DISCARDABLE, ...): skipped.
void SkipMemoryOptions(TokenCursor& in);
// A field that is a text or a number: "text", a number or a known name.
resource_format::TemplateName ParseTextOrNumber(TokenCursor& in, const NameValue& names);
// An expression that must fit a signed 16-bit dialog coordinate.
SHORT ParseCoordinate(TokenCursor& in, const NameValue& names);

}  // namespace rc
