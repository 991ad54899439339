/*
 * Finds the running program's file and, starting from its folder, opens a module and looks up its
 * entry point, trying a fixed list of places in order.
 */
#include "platform/module/program_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace modules {

std::string ProgramPath()
{
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink writes no terminating zero, so the string is built from the count it returns.
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

void* EntryPoint(const std::string& file, std::string* whyNot)
{
    const std::string program = ProgramPath();
    const std::string folder = program.substr(0, program.rfind('/') + 1);
    // The closing slash keeps a sibling folder whose name merely begins with the tree's from
    // matching.
    const std::string tree = MQ_BUILD_TREE "/";
    std::string places[] = {folder + file, folder + "../" MQ_INSTALLED_MODULES "/" + file,
                            program.starts_with(tree) ? MQ_BUILT_MODULES "/" + file : std::string()};
    for (const std::string& path : places) {
        if (path.empty()) continue;
        // Never closed: see program_module.h.
        if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            void* entry = dlsym(module, MQ_MODULE_ENTRY_NAME);
            if (!entry && whyNot) *whyNot = file + " has no " MQ_MODULE_ENTRY_NAME;
            // The first file that opens settles the search, even when it lacks the entry point.
            return entry;
        }
    }
    if (whyNot)
        if (const char* said = dlerror()) *whyNot = said;
    return nullptr;
}

}  // namespace modules
