// The modules and the resources registered into them, behind FindResource
// and GetModuleHandle. A module handle points at its Module; a resource
// handle (HRSRC) points at its registered entry.
#pragma once

#include <string>
#include <vector>

#include "platform/user/resources.h"

namespace user {

struct ResourceModule {
    std::string name;
    std::vector<const ResourceEntry*> entries;
};

// nullptr for a handle that names no module; NULL names the program's own.
ResourceModule* ModuleFromHandle(HMODULE module);
HMODULE HandleOfModule(const ResourceModule& module);
// The entry behind a resource handle, nullptr when it names none.
const ResourceEntry* EntryFromHandle(HRSRC res);

}  // namespace user
