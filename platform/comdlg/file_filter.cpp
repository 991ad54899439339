/*
 * Turns the caller's filter text into named pattern lists and tests file names against them.
 * ParseFilterText walks the name and pattern pairs and hands each pattern string to SplitPatterns;
 * MatchesAny accepts a name as soon as one pattern fits.
 */
#include "platform/comdlg/file_filter.h"

#include <cstring>

#include "platform/text/ascii_case.h"
#include "platform/text/utf8.h"

namespace comdlg {

namespace {

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

// Splits at semicolons, trims blanks and drops empty pieces: "*.c; *.h;" gives "*.c" and "*.h".
std::vector<std::string> SplitPatterns(std::string_view text)
{
    std::vector<std::string> out;
    while (true) {
        const auto semi = text.find(';');
        const auto piece = Trimmed(text.substr(0, semi));
        if (!piece.empty()) out.emplace_back(piece);
        if (semi == std::string_view::npos) return out;
        text.remove_prefix(semi + 1);
    }
}

std::vector<FileFilter> ParseFilterText(const char* filter)
{
    std::vector<FileFilter> out;
    if (!filter) return out;
    // The text is a run of zero-terminated strings in pairs, closed by an empty string; a name
    // with no patterns after it ends the parse and is dropped.
    while (*filter) {
        const char* name = filter;
        const char* patterns = name + std::strlen(name) + 1;
        if (!*patterns) break;
        out.push_back({name, SplitPatterns(patterns)});
        filter = patterns + std::strlen(patterns) + 1;
    }
    return out;
}

bool MatchesPattern(std::string_view name, std::string_view pattern)
{
    // "*.*" matches names without a dot as well, as on the original platform.
    if (pattern == "*.*") return true;
    // Iterative glob: on a mismatch go back to the last '*' and let it take one more byte.
    size_t n = 0, p = 0;
    size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            // Steps by a whole UTF-8 character, so '?' can match one that takes several bytes.
            n = text::NextCharBoundary(name, n);
        } else if (p < pattern.size() && text::AsciiLower(pattern[p]) == text::AsciiLower(name[n])) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            // For "*ab" and "aab", the second 'a' fails against 'b'; the star then takes one byte,
            // and matching resumes at the second 'a' and succeeds.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool MatchesAny(std::string_view name, const std::vector<std::string>& patterns)
{
    // An empty list means no restriction, so every name passes.
    if (patterns.empty()) return true;
    for (const auto& p : patterns)
        if (MatchesPattern(name, p)) return true;
    return false;
}

}  // namespace comdlg
