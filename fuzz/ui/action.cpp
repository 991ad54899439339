/*
 * Turns fuzzer actions into lines of text and back, and builds the text that a paste puts on the
 * clipboard. One table ties each kind to its word and its count of numbers; the writer and the
 * parser both go by it, so they agree on the form of a line. The parser returns nothing rather
 * than a half-read action. No state is kept between calls, and equal arguments give equal
 * payloads.
 */
#include "fuzz/ui/action.h"

#include <charconv>
#include <vector>

namespace uifuzz {
namespace {

struct KindName {
    ActionKind kind;
    const char* name;
    int args;
};

// An action holds four numbers, so no count here may exceed 4. Names must be single words, since
// the parser compares them with the line's first word.
constexpr KindName kKinds[] = {
    {ActionKind::ClickRow, "click-row", 4},
    {ActionKind::ClickWindow, "click-window", 4},
    {ActionKind::ClickAt, "click-at", 3},
    {ActionKind::DragDivider, "drag-divider", 3},
    {ActionKind::DragWindow, "drag-window", 4},
    {ActionKind::Move, "move", 2},
    {ActionKind::Press, "press", 1},
    {ActionKind::Release, "release", 1},
    {ActionKind::Wheel, "wheel", 2},
    {ActionKind::Key, "key", 2},
    {ActionKind::Type, "type", 0},
    {ActionKind::Paste, "paste", 3},
    {ActionKind::Close, "close", 1},
    {ActionKind::Minimize, "minimize", 1},
    {ActionKind::Restore, "restore", 1},
    {ActionKind::Wait, "wait", 1},
};

const KindName* Describe(ActionKind kind)
{
    for (const KindName& k : kKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t start = line.find_first_not_of(' ', pos);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(line.find(' ', start), line.size());
        words.push_back(line.substr(start, end - start));
        pos = end;
    }
    return words;
}

constexpr char kHex[] = "0123456789abcdef";

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string FormatAction(const Action& action)
{
    const KindName* k = Describe(action.kind);
    std::string line = k ? k->name : "wait";
    for (int i = 0; k && i < k->args; ++i) line += ' ' + std::to_string(action.arg[i]);
    if (action.kind == ActionKind::Type) {
        line += ' ';
        // The bytes are unsigned so that one above 0x7F still indexes kHex from 0 to 15: 0xC3
        // becomes "c3".
        for (unsigned char c : action.text) {
            line += kHex[c >> 4];
            line += kHex[c & 15];
        }
    }
    return line;
}

std::optional<Action> ParseAction(std::string_view line)
{
    const auto words = Words(line);
    if (words.empty()) return std::nullopt;
    for (const KindName& k : kKinds) {
        if (words[0] != k.name) continue;
        Action action;
        action.kind = k.kind;
        if (k.kind == ActionKind::Type) {
            if (words.size() != 2 || words[1].size() % 2) return std::nullopt;
            for (std::size_t i = 0; i < words[1].size(); i += 2) {
                const int hi = HexDigit(words[1][i]), lo = HexDigit(words[1][i + 1]);
                if (hi < 0 || lo < 0) return std::nullopt;
                action.text += static_cast<char>(hi * 16 + lo);
            }
            return action;
        }
        if (words.size() != static_cast<std::size_t>(k.args) + 1) return std::nullopt;
        for (int i = 0; i < k.args; ++i) {
            const std::string_view w = words[i + 1];
            // from_chars stops at the first character it cannot use, so "3x" leaves the pointer
            // short of the word's end and the line is refused.
            if (std::from_chars(w.data(), w.data() + w.size(), action.arg[i]).ptr != w.data() + w.size())
                return std::nullopt;
        }
        return action;
    }
    return std::nullopt;
}

std::string PastePayload(int kind, int size)
{
    // A size of 0 or less counts as 1. It means lines, fragments, repeats or letters, according to
    // the kind.
    const std::size_t n = static_cast<std::size_t>(size < 1 ? 1 : size);
    std::string text;
    switch (kind) {
    case kPasteLines:
        for (std::size_t i = 0; i < n; ++i) text += "line " + std::to_string(i) + (i % 2 ? "\r\n" : "\n");
        return text;
    case kPasteInvalid: {
        // lone continuation bytes, a cut sequence, an overlong slash, a surrogate, bytes never used
        static const char* const kBad[] = {"\x80", "\xC3", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xFF\xFE", "ok"};
        for (std::size_t i = 0; i < n; ++i) text += kBad[i % 7];
        return text;
    }
    case kPasteHuge:
        // The size is ignored here. A space at every 97th byte, from the first on, leaves runs of
        // at most 96 letters.
        text.assign(std::size_t{1} << 20, 'x');
        for (std::size_t i = 0; i < text.size(); i += 97) text[i] = ' ';
        return text;
    case kPasteScripts:
        // The literal is in two pieces because the e would otherwise be read as another hex digit
        // of \xA9.
        for (std::size_t i = 0; i < n; ++i)
            text += "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\xD7\xA9"
                    "e\xCC\x81";
        return text;
    default:
        // A kind that has no case above lands here too; 28 letters end in "zab".
        for (std::size_t i = 0; i < n; ++i) text += static_cast<char>('a' + i % 26);
        return text;
    }
}

bool PasteIsInvalid(int kind) { return kind == kPasteInvalid; }

}  // namespace uifuzz
