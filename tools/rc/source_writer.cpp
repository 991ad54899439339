/*
 * Turns a compiled script into two texts: C++ source that registers its resources, and a make rule
 * naming the files read. The source gets one byte array per resource, then a table whose rows
 * refer to those arrays by index, then a registration object over the table. Both functions only
 * build strings; writing them out is left to the caller.
 */
#include "tools/rc/source_writer.h"

#include <cctype>
#include <cstdio>
#include <sstream>

namespace rc {
namespace {

// A C string literal that holds exactly these bytes.
std::string Literal(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '_' || c == ' ' || c == '.' || c == '-') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            // Octal escapes end after three digits, so a digit that follows stays separate: a
            // newline then "1" becomes \0121. A hex escape would swallow it.
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + "\"";
}

std::string Key(const resource_format::TemplateName& n)
{
    // Tests for presence, not value: a number 0 still gives {0, nullptr}, while the text ABC gives
    // {0, "ABC"}.
    if (n.number) return "{" + std::to_string(*n.number) + ", nullptr}";
    return "{0, " + Literal(n.text) + "}";
}

}  // namespace

std::string GenerateSource(const CompiledScript& script, const std::string& module, const std::string& scriptPath)
{
    std::ostringstream out;
    out << "// Made by mqrc from " << scriptPath << "; edit the script, not this file.\n"
        << "#include <iterator>\n\n#include \"platform/user/resources.h\"\n\nnamespace {\n\n";
    // Stops early because kEntries without rows would be an array of unknown size with no
    // elements, which does not compile.
    if (script.resources.empty()) {
        out << "}  // namespace (the script holds no resources)\n";
        return out.str();
    }
    for (std::size_t i = 0; i < script.resources.size(); ++i) {
        const auto& r = script.resources[i];
        // Padding inside a resource counts from its first byte, so DWORD fields are aligned in
        // memory only if the array is too.
        out << "alignas(4) const unsigned char kData" << i << "[] = {";
        for (std::size_t b = 0; b < r.data.size(); ++b) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "0x%02x,", r.data[b]);
            out << (b % 16 == 0 ? "\n    " : " ") << buf;
        }
        // C++ has no empty arrays, so a dummy byte stands in; the table row still gives size 0.
        if (r.data.empty()) out << "0";
        out << "\n};\n";
    }
    out << "\nconst user::ResourceEntry kEntries[] = {\n";
    for (std::size_t i = 0; i < script.resources.size(); ++i) {
        const auto& r = script.resources[i];
        char lang[8];
        std::snprintf(lang, sizeof lang, "0x%04x", r.language);
        out << "    {" << Key(r.type) << ", " << Key(r.name) << ", " << lang << ", kData" << i << ", " << r.data.size()
            << "},\n";
    }
    out << "};\n\nconst user::ResourceRegistration kRegistration(" << Literal(module)
        << ", kEntries, std::size(kEntries));\n\n}  // namespace\n";
    return out.str();
}

std::string GenerateDepfile(const CompiledScript& script, const std::string& target)
{
    auto escape = [](const std::string& path) {
        std::string out;
        for (char c : path) {
            if (c == ' ' || c == '#' || c == '\\') out += '\\';
            out += c;
        }
        return out;
    };
    std::string out = escape(target) + ":";
    for (const auto& f : script.filesRead) out += " \\\n  " + escape(f);
    return out + "\n";
}

}  // namespace rc
