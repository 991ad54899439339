// mqrc: compiles a resource script into a C++ source that registers its
// resources with the window system when the program starts.
//
//   mqrc [-I dir]... [-D name[=value]]... [--module name] [--depfile file] -o out.cpp script.rc
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/resource_format/module_names.h"
#include "tools/rc/compiled_script.h"
#include "tools/rc/source_writer.h"

namespace {

// Returns the exit code for a wrong command line, 2; main uses 1 for a script that does not
// compile or a file that cannot be written.
int Usage(const std::string& why)
{
    std::cerr << "mqrc: " << why << "\n"
              << "usage: mqrc [-I dir]... [-D name[=value]]... [--module name] [--depfile file] -o out.cpp "
                 "script.rc\n";
    return 2;
}

// Writes through a temporary file, so that a failed run never leaves half a source.
bool WriteFile(const std::string& path, const std::string& text)
{
    // The temporary file sits next to the target, so the rename stays within one folder.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // The stream keeps its failed state, so this one test covers opening, writing and
        // flushing. The surrounding block closes the file before it is renamed.
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> includeDirs;
    std::vector<rc::Define> defines;
    std::string module = resource_format::kProgramModule;
    std::string output, depfile, script;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the argument after the option and moves `i` onto it, so the loop does not read it
        // again as an option or script name.
        auto value = [&](const char* option) -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(std::string(option) + " needs a value");
            return argv[++i];
        };
        try {
            // The exact -I has to be tested before the prefix form, which would match it too and
            // add an empty folder name.
            if (arg == "-I") includeDirs.push_back(value("-I"));
            else if (arg.rfind("-I", 0) == 0) includeDirs.push_back(arg.substr(2));
            else if (arg == "-D" || arg.rfind("-D", 0) == 0) {
                const std::string d = arg == "-D" ? value("-D") : arg.substr(2);
                const auto eq = d.find('=');
                // Splits at the first equals sign: A=B=C defines A as B=C. A bare name gets the
                // value 1, while NAME= gets an empty one.
                defines.push_back({d.substr(0, eq), eq == std::string::npos ? "1" : d.substr(eq + 1)});
            } else if (arg == "--module") module = value("--module");
            else if (arg == "--depfile") depfile = value("--depfile");
            else if (arg == "-o") output = value("-o");
            else if (!arg.empty() && arg[0] == '-') return Usage("unknown option " + arg);
            else if (script.empty()) script = arg;
            else return Usage("more than one script given");
        } catch (const std::invalid_argument& e) {
            return Usage(e.what());
        }
    }
    // Checked after the loop because options and the script may come in any order.
    if (script.empty() || output.empty()) return Usage(script.empty() ? "no script given" : "no output given (-o)");
    if (module.empty()) return Usage("the module name is empty");

    try {
        const rc::CompiledScript compiled = rc::CompileScript(script, includeDirs, defines);
        // The script is compiled and the source generated in full before the output is touched, so
        // a ScriptError leaves an earlier output as it was.
        if (!WriteFile(output, rc::GenerateSource(compiled, module, script))) {
            std::cerr << "mqrc: cannot write " << output << "\n";
            return 1;
        }
        // Comes after the output, and is written only on request; it gets the output's name as
        // well as the compiled script.
        if (!depfile.empty() && !WriteFile(depfile, rc::GenerateDepfile(compiled, output))) {
            std::cerr << "mqrc: cannot write " << depfile << "\n";
            return 1;
        }
    } catch (const rc::ScriptError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
