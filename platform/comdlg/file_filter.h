// The open-file dialog's filters: the filter text the caller gives (pairs of
// NUL-ended texts: a name to show and its patterns, ended by an empty text)
// and the matching of file names against patterns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace comdlg {

struct FileFilter {
    std::string name;
    std::vector<std::string> patterns;  // "*.gif", separated by ';' in the filter text
};

// A null text gives no filters. A name without its pattern text ends the list.
std::vector<FileFilter> ParseFilterText(const char* filter);
// Splits "a;b; c" into its patterns, dropping blanks around and empty ones.
std::vector<std::string> SplitPatterns(std::string_view text);

// '*' any run, '?' one character (a byte that starts a character); letters
// compare without regard to case.
bool MatchesPattern(std::string_view name, std::string_view pattern);
// No patterns match everything.
bool MatchesAny(std::string_view name, const std::vector<std::string>& patterns);

}  // namespace comdlg
