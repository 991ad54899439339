// The text of a single-line edit with its caret and selection: UTF-8, edited
// and stepped through by whole characters, held to a length limit in bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace user::controls {

class EditBuffer {
public:
    static constexpr std::size_t kDefaultLimit = 0x7FFFFFFE;

    enum class Move { CharBack, CharForward, WordBack, WordForward, Start, End };

    struct Edit {
        bool changed = false;
        bool truncated = false;  // the limit cut what was to be inserted
    };

    const std::string& text() const { return text_; }
    std::size_t caret() const { return caret_; }
    std::size_t anchor() const { return anchor_; }
    std::size_t selectionStart() const { return std::min(anchor_, caret_); }
    std::size_t selectionEnd() const { return std::max(anchor_, caret_); }
    bool hasSelection() const { return anchor_ != caret_; }
    std::string selectedText() const { return text_.substr(selectionStart(), selectionEnd() - selectionStart()); }

    std::size_t limit() const { return limit_; }
    void setLimit(std::size_t limit) { limit_ = limit ? limit : kDefaultLimit; }

    // The whole text, not held to the limit; caret at the start.
    void setText(std::string_view text);
    // Both ends are moved back to character starts and kept within the text.
    void select(std::size_t anchor, std::size_t caret);
    void move(Move how, bool extend);
    Edit replaceSelection(std::string_view text);
    Edit deleteBack();     // the selection, or the character before the caret
    Edit deleteForward();  // the selection, or the character after the caret
    // The word (a run without spaces or tabs) at `pos`, or the run of blanks there.
    std::pair<std::size_t, std::size_t> wordAt(std::size_t pos) const;

private:
    std::size_t snap(std::size_t pos) const;
    std::size_t wordBack(std::size_t pos) const;
    std::size_t wordForward(std::size_t pos) const;

    std::string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    std::size_t limit_ = kDefaultLimit;
};

}  // namespace user::controls
