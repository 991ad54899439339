// A shared library of the system, opened at run time by its soname rather
// than linked: a start that does not need it yet does not pay for loading it
// (and the libraries it brings) before main. Its functions are bound by
// name, with the types its own headers declare. Like a module, it is never
// closed.
#pragma once

#include <string>

namespace modules {

class SystemLibrary {
public:
    explicit SystemLibrary(const std::string& soname);

    // Points `slot` at the library's function `name`; when the library was
    // not opened, or has no such function, `slot` is null and fault() says so.
    template <class Function> void bind(Function& slot, const char* name)
    {
        slot = reinterpret_cast<Function>(find(name));
    }

    // Whether every bind so far found its function.
    bool complete() const { return fault_.empty(); }
    // The first thing that went wrong, as the end of a sentence that names
    // the library ("cannot be opened: ...", "has no FT_Load_Glyph").
    const std::string& fault() const { return fault_; }

private:
    void* find(const char* name);

    void* handle_ = nullptr;
    std::string fault_;
};

}  // namespace modules
