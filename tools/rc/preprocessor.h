// The script's preprocessor: #include, #define (object-like), #undef,
// #ifdef/#ifndef/#if/#elif/#else/#endif, #error and #pragma. A header
// (.h, .hpp, .c) contributes only its directives, as with the original
// compiler, so that the program's identifier header can be included as is.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/rc/compiled_script.h"
#include "tools/rc/token.h"

namespace rc {

FileReader DiskFiles();  // regular files only

struct FoundFile {
    std::string path;
    std::string content;
};

class Preprocessor {
public:
    Preprocessor(std::vector<std::string> includeDirs, FileReader files)
            : includeDirs_(std::move(includeDirs)), files_(std::move(files))
    {
    }

    // The script's tokens after preprocessing, with macros expanded.
    std::vector<Token> run(const std::string& path);
    void define(const std::string& name, std::vector<Token> body) { macros_[name] = std::move(body); }
    bool isDefined(const std::string& name) const { return macros_.count(name) != 0; }
    // Every file read, the script first: what the build must watch.
    const std::vector<std::string>& filesRead() const { return filesRead_; }
    // A file named by the script: next to `fromFile`, then in the include folders.
    std::optional<FoundFile> openFile(const std::string& name, const std::string& fromFile) const;

private:
    struct Condition {
        bool parentActive;
        bool active;
        bool taken;  // a branch of this #if was active already
        bool sawElse;
        SourcePlace place;
    };

    void processFile(const FoundFile& file, const SourcePlace& from, std::vector<Token>& out);
    void directive(const std::string& line, std::vector<Token> tokens, const std::string& path, bool header,
                   std::vector<Condition>& conditions, std::vector<Token>& out);
    bool active(const std::vector<Condition>& conditions) const
    {
        return conditions.empty() || conditions.back().active;
    }
    bool evaluateCondition(std::vector<Token> tokens, const SourcePlace& place);
    void expand(const Token& t, std::vector<Token>& out, std::set<std::string>& expanding) const;

    std::vector<std::string> includeDirs_;
    FileReader files_;
    std::map<std::string, std::vector<Token>> macros_;
    std::vector<std::string> filesRead_;
    std::vector<std::string> includeStack_;
};

}  // namespace rc
