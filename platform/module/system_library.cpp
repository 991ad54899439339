/*
 * Opens a shared library by its soname and looks up functions in it by name, keeping the first
 * failure as text.
 */
#include "platform/module/system_library.h"

#include <dlfcn.h>

namespace modules {

SystemLibrary::SystemLibrary(const std::string& soname)
{
    // Never closed: see system_library.h.
    handle_ = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* said = dlerror();
        fault_ = std::string("cannot be opened: ") + (said ? said : "the loader does not say why");
    }
}

void* SystemLibrary::find(const char* name)
{
    // A failed open has already set `fault_`, so complete() is false without a message from here.
    if (!handle_) return nullptr;
    void* function = dlsym(handle_, name);
    if (!function && fault_.empty()) fault_ = std::string("has no ") + name;
    return function;
}

}  // namespace modules
