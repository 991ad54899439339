// The text of a single-line edit with its caret and selection: UTF-8, stepped
// through and deleted forward by whole characters (grapheme clusters: a letter
// with its accents, an emoji sequence, an Indic conjunct) while Backspace
// deletes one code point, as on the platform; held to a length limit in
// bytes, with the single level of undo of the original.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace user::controls {

class EditBuffer {
public:
    static constexpr std::size_t kDefaultLimit = 30000;       // a new edit's, as documented
    static constexpr std::size_t kLargestLimit = 0x7FFFFFFE;  // what a limit of 0 gives

    enum class Move { CharBack, CharForward, WordBack, WordForward, Start, End };
    // What made a change. Typing in a row, or deleting in a row with one key,
    // is one step to undo; anything else is a step of its own.
    enum class Cause { Typing, Other };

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
    void setLimit(std::size_t limit) { limit_ = limit ? limit : kLargestLimit; }

    // The whole text, not held to the limit; caret at the start; nothing to undo.
    void setText(std::string_view text);
    // Both ends are moved back to character starts and kept within the text.
    void select(std::size_t anchor, std::size_t caret);
    void move(Move how, bool extend);
    Edit replaceSelection(std::string_view text, Cause cause = Cause::Other);
    Edit deleteBack();     // the selection, or the code point before the caret
    Edit deleteForward();  // the selection, or the whole character after the caret

    bool canUndo() const { return undo_.has_value(); }
    // Puts back the text as it was before the last step and selects what came
    // back; undoing again redoes the step.
    Edit undo();
    void forgetUndo() { undo_.reset(); }
    // The word (a run of whole characters without spaces or tabs) at `pos`, or the run of blanks there.
    std::pair<std::size_t, std::size_t> wordAt(std::size_t pos) const;

private:
    std::size_t snap(std::size_t pos) const;
    std::size_t wordBack(std::size_t pos) const;
    std::size_t wordForward(std::size_t pos) const;

    enum class Step { Typing, DeletingBack, DeletingForward, Other };
    // `removed` was replaced by `inserted`, which now starts at `at`.
    struct Undo {
        std::size_t at = 0;
        std::string removed;
        std::string inserted;
        Step step = Step::Other;
    };
    Edit replace(std::string_view text, Step step);
    void remember(std::size_t at, std::string removed, std::string_view inserted, Step step);

    std::string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    std::size_t limit_ = kDefaultLimit;
    std::optional<Undo> undo_;
};

}  // namespace user::controls
