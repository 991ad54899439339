// How a program's resources reach the window system. The resource compiler
// turns a script into a C++ source that registers its resources at static
// initialisation into a module; FindResource & co. then look them up there.
#pragma once

#include <cstddef>

#include "platform/resource_format/module_names.h"
#include "platform/wintypes.h"

namespace user {

// A resource type or name: a number (an integer resource) or a text.
struct ResourceKey {
    WORD number = 0;
    const char* text = nullptr;
};

struct ResourceEntry {
    ResourceKey type;
    ResourceKey name;
    WORD language = 0;
    const BYTE* data = nullptr;
    DWORD size = 0;
};

// Registers `count` entries into the named module for as long as it lives.
// The entries and their bytes must outlive it (the generated sources keep
// them in static arrays). A resource registered again under the same type,
// name and language keeps its first registration.
class ResourceRegistration {
public:
    ResourceRegistration(const char* module, const ResourceEntry* entries, std::size_t count);
    ~ResourceRegistration();
    ResourceRegistration(const ResourceRegistration&) = delete;
    ResourceRegistration& operator=(const ResourceRegistration&) = delete;

private:
    const ResourceEntry* entries_;
    std::size_t count_;
};

}  // namespace user
