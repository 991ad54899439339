/*
 * Turns a script and the files it includes into one flat list of tokens with macros expanded.
 * processFile cuts a file into logical lines and lexes them; lines that begin with # go to
 * directive, which calls processFile again for an #include, so included tokens land in the list at
 * that spot. Macros are shared by all files of a run, while open #if blocks belong to one file and
 * must be closed in it. Text lines of headers are dropped, but their directives take effect.
 */
#include "tools/rc/preprocessor.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/text/ascii_case.h"
#include "tools/rc/expression.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

// The extension is lowercased first, so RESOURCE.H counts as a header too. The answer decides
// whether a file's text lines yield tokens and how strictly its contents are checked.
bool IsHeader(const std::string& path)
{
    const std::string ext = text::LowerAscii(fs::path(path).extension().string());
    return ext == ".h" || ext == ".hpp" || ext == ".hh" || ext == ".c";
}

// One line after joining continuations. Errors in a joined line are reported at its first physical
// line.
struct Line {
    int number;  // of its first physical line
    std::string text;
};

// The file's logical lines: backslash-newline joins lines, CR-LF ends one.
std::vector<Line> SplitLines(std::string text)
{
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);  // a UTF-8 byte-order mark
    std::vector<Line> lines;
    std::istringstream ls(text);
    std::string physical;
    int number = 0;
    bool continued = false;
    while (std::getline(ls, physical)) {
        ++number;
        // Removed before the backslash test, because in a CR-LF file the backslash stands in front
        // of the carriage return and would otherwise be missed.
        if (!physical.empty() && physical.back() == '\r') physical.pop_back();
        if (!continued) lines.push_back(Line{number, {}});
        continued = !physical.empty() && physical.back() == '\\';
        if (continued) physical.pop_back();
        lines.back().text += physical;
    }
    return lines;
}

// What follows "#include": "name" or <name>.
std::string IncludeName(const std::string& line, const SourcePlace& place)
{
    // Works on the raw line, not the tokens: the lexer would treat backslashes in a quoted path as
    // escapes and cut <name> into pieces. The 7 below is the length of "include".
    const auto at = line.find("include");
    auto open = line.find_first_of("\"<", at + 7);
    if (open == std::string::npos) throw ScriptError(place, "#include needs a file name in quotes or angle brackets");
    const char close = line[open] == '"' ? '"' : '>';
    const auto end = line.find(close, open + 1);
    if (end == std::string::npos) throw ScriptError(place, "#include file name is not closed");
    return line.substr(open + 1, end - open - 1);
}

}  // namespace

FileReader DiskFiles()
{
    return [](const std::string& path) -> std::optional<std::string> {
        std::error_code ec;
        // The error code overload reports a missing file as false where the other overload could
        // throw. Folders are refused here as well.
        if (!fs::is_regular_file(path, ec)) return std::nullopt;
        // Binary mode keeps the bytes as they are, which matters because icon and cursor files are
        // read through the same reader.
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
}

std::optional<FoundFile> Preprocessor::openFile(const std::string& name, const std::string& fromFile) const
{
    std::string wanted = name;
    std::replace(wanted.begin(), wanted.end(), '\\', '/');  // scripts written on the original platform
    std::vector<fs::path> candidates;
    if (fs::path(wanted).is_absolute()) candidates.push_back(wanted);
    else {
        // The including file's folder comes first, so a file there wins over one of the same name
        // in an include folder.
        candidates.push_back(fs::path(fromFile).parent_path() / wanted);
        for (const auto& dir : includeDirs_) candidates.push_back(fs::path(dir) / wanted);
    }
    for (const auto& c : candidates) {
        // Normalizing gives one spelling per path: res/../ids.h becomes ids.h. The search for
        // recursive includes and the list of files read both compare paths as strings.
        const std::string path = c.lexically_normal().string();
        if (auto content = files_(path)) return FoundFile{path, std::move(*content)};
    }
    return std::nullopt;
}

std::vector<Token> Preprocessor::run(const std::string& path)
{
    std::vector<Token> out;
    auto content = files_(path);
    if (!content) throw ScriptError(SourcePlace{path, 0}, "cannot open '" + path + "'");
    processFile(FoundFile{path, std::move(*content)}, SourcePlace{path, 0}, out);
    return out;
}

void Preprocessor::processFile(const FoundFile& file, const SourcePlace& from, std::vector<Token>& out)
{
    const std::string& path = file.path;
    // The stack holds the files still being processed, so a loop through several files is found
    // too. Including a file twice in succession is allowed, as it has left the stack by then.
    if (std::count(includeStack_.begin(), includeStack_.end(), path) > 0)
        throw ScriptError(from, "'" + path + "' includes itself");
    // Recorded before its lines are processed, which puts the script ahead of its includes; a file
    // included twice is listed once.
    if (std::find(filesRead_.begin(), filesRead_.end(), path) == filesRead_.end()) filesRead_.push_back(path);
    includeStack_.push_back(path);
    const bool header = IsHeader(path);
    std::vector<Condition> conditions;
    bool inComment = false;
    for (const Line& line : SplitLines(file.content)) {
        const SourcePlace place{path, line.number};
        std::vector<Token> tokens;
        try {
            // Lines in inactive branches are lexed too: they may open or close a block comment,
            // and their #else and #endif must be recognised.
            tokens = LexLine(line.text, place, inComment);
        } catch (const ScriptError&) {
            if (!header) throw;
            continue;  // C code in a header that our lexer does not know
        }
        if (!tokens.empty() && tokens[0].is("#")) {
            directive(line.text, std::move(tokens), path, header, conditions, out);
            continue;
        }
        if (header || !active(conditions)) continue;
        std::set<std::string> expanding;
        for (const Token& t : tokens) expand(t, out, expanding);
    }
    if (!conditions.empty()) throw ScriptError(conditions.back().place, "#if without #endif");
    includeStack_.pop_back();
}

void Preprocessor::directive(const std::string& line, std::vector<Token> tokens, const std::string& path, bool header,
                             std::vector<Condition>& conditions, std::vector<Token>& out)
{
    const SourcePlace place = tokens[0].place;
    if (tokens.size() < 2) return;  // a lone '#' does nothing
    const std::string name = tokens[1].text;
    std::vector<Token> rest(tokens.begin() + 2, tokens.end());
    // Read before a new condition is pushed, so for #if it tells whether the surrounding code is
    // active.
    const bool on = active(conditions);

    if (name == "if" || name == "ifdef" || name == "ifndef") {
        bool value = false;
        // Inside a skipped branch the expression is not evaluated, so it cannot raise an error
        // there. The condition is still pushed, to pair with its own #endif.
        if (on) {
            if (name == "if") {
                value = evaluateCondition(rest, place);
            } else {
                if (rest.empty() || rest[0].kind != TokenKind::Identifier)
                    throw ScriptError(place, "#" + name + " needs an identifier");
                value = isDefined(rest[0].text) == (name == "ifdef");
            }
        }
        conditions.push_back(Condition{on, on && value, on && value, false, place});
        return;
    }
    if (name == "elif" || name == "else" || name == "endif") {
        if (conditions.empty()) throw ScriptError(place, "#" + name + " without #if");
        Condition& c = conditions.back();
        if (name == "endif") {
            conditions.pop_back();
            return;
        }
        if (c.sawElse) throw ScriptError(place, "#" + name + " after #else");
        bool value = false;
        // At most one branch of a chain becomes active. For #if 0, #elif 1, #else the flag taken
        // goes from false to true at #elif, so #else stays off. Once a branch was taken, later
        // #elif expressions are not evaluated.
        if (c.parentActive && !c.taken) value = name == "else" || evaluateCondition(rest, place);
        c.sawElse = name == "else";
        c.active = value;
        c.taken = c.taken || value;
        return;
    }
    // Conditionals were dealt with above because nesting must be followed even in skipped code;
    // the directives below act only in active code.
    if (!on) return;
    if (name == "include") {
        const std::string file = IncludeName(line, place);
        const auto found = openFile(file, path);
        if (!found) throw ScriptError(place, "cannot find included file '" + file + "'");
        processFile(*found, place, out);
    } else if (name == "define") {
        if (rest.empty() || rest[0].kind != TokenKind::Identifier)
            throw ScriptError(place, "#define needs an identifier");
        // Tokens no longer show whether a space stood before the parenthesis, so the raw line
        // decides: "#define A (1)" is a plain macro with the body (1), while "#define A(x)" has
        // parameters.
        const auto nameEnd = line.find(rest[0].text, line.find("define") + 6) + rest[0].text.size();
        if (nameEnd < line.size() && line[nameEnd] == '(') {
            if (header) return;  // a header's function-like macros are for C code, not for us
            throw ScriptError(place, "macros with parameters are not supported");
        }
        // The body is stored unexpanded and expanded at each use, so it sees the macros defined at
        // that time. A second #define replaces the first without an error.
        macros_[rest[0].text] = std::vector<Token>(rest.begin() + 1, rest.end());
    } else if (name == "undef") {
        if (rest.empty() || rest[0].kind != TokenKind::Identifier)
            throw ScriptError(place, "#undef needs an identifier");
        macros_.erase(rest[0].text);
    } else if (name == "error") {
        std::string message;
        for (const Token& t : rest) message += (message.empty() ? "" : " ") + t.text;
        throw ScriptError(place, "#error " + message);
    } else if (name == "pragma" || name == "line") {
        // nothing for us
    } else if (!header) {
        // Unknown directives in a header are passed over, since it may be written for a C
        // compiler.
        throw ScriptError(place, "unknown directive '#" + name + "'");
    }
}

bool Preprocessor::evaluateCondition(std::vector<Token> tokens, const SourcePlace& place)
{
    // "defined X" and "defined(X)" first, then macros, then unknown names are 0
    std::vector<Token> resolved;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // Handled before expansion, otherwise a defined macro's name would be replaced by its body
        // before it could be looked up.
        if (tokens[i].kind == TokenKind::Identifier && tokens[i].text == "defined") {
            const bool paren = i + 1 < tokens.size() && tokens[i + 1].is("(");
            const std::size_t at = i + (paren ? 2 : 1);
            if (at >= tokens.size() || tokens[at].kind != TokenKind::Identifier)
                throw ScriptError(place, "'defined' needs an identifier");
            Token v = tokens[at];
            v.kind = TokenKind::Number;
            v.number = isDefined(tokens[at].text) ? 1 : 0;
            resolved.push_back(v);
            // Leaves `i` on the last token used. For defined(A) at index 0 the name is at 2 and
            // `i` becomes 3, the closing parenthesis, which is checked next.
            i = at + (paren ? 1 : 0);
            if (paren && (i >= tokens.size() || !tokens[i].is(")")))
                throw ScriptError(place, "'defined(' is not closed");
            continue;
        }
        std::set<std::string> expanding;
        expand(tokens[i], resolved, expanding);
    }
    if (resolved.empty()) throw ScriptError(place, "#if needs an expression");
    TokenCursor in(resolved, place);
    // Identifiers left after expansion have no macro and count as 0.
    const std::uint32_t v = EvaluateExpression(in, [](const Token&) { return 0u; });
    // Catches leftovers after a complete expression, as in "#if 1 2".
    if (!in.atEnd()) throw ScriptError(place, "unexpected '" + in.peek()->text + "' in #if");
    return v != 0;
}

void Preprocessor::expand(const Token& t, std::vector<Token>& out, std::set<std::string>& expanding) const
{
    // The set holds the macros being expanded at the moment. With A defined as B and B as A, the
    // inner A is put out unchanged, which ends the recursion.
    if (t.kind != TokenKind::Identifier || expanding.count(t.text)) {
        out.push_back(t);
        return;
    }
    const auto it = macros_.find(t.text);
    if (it == macros_.end()) {
        out.push_back(t);
        return;
    }
    expanding.insert(t.text);
    // A copy, because the place is overwritten and the stored body must keep its own.
    for (Token body : it->second) {
        body.place = t.place;  // errors point at the use
        expand(body, out, expanding);
    }
    // Removed again so that a second use beside the first, as in "A A", is expanded as well.
    expanding.erase(t.text);
}

}  // namespace rc
