// The program's command line, answered before any display opens. It takes
// two options and no others:
//   --help     usage and the environment variables on standard output, status 0
//   --version  "Morrowquill 1.0.0.1", from the version resource, status 0
//   any other argument starting with '-': one line of usage on standard
//              error, status 2
// Arguments that are not options are ignored, as they always were.
#pragma once

#include <optional>
#include <string>

struct CommandLineAnswer {
    int status = 0;
    std::string out;  // for standard output
    std::string err;  // for standard error
};

// nullopt: the command line asks for the dialog. The first option decides.
std::optional<CommandLineAnswer> AnswerCommandLine(int argc, const char* const* argv);

// "Morrowquill major.minor.build.revision" from the product version of the
// program's version resource; empty when the program has none.
std::string VersionText();
