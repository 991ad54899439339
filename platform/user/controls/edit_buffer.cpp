/*
 * Edits a UTF-8 string with a caret and an anchor, the selection being what lies between them.
 * Insertions and deletions meet in replace(), which applies the byte limit, records the step
 * through remember() and then alters the text; setText() and undo() write it directly, without the
 * limit. Caret and anchor must stay on character starts within the text, so select() snaps the
 * offsets it is given.
 */
#include "platform/user/controls/edit_buffer.h"

#include <algorithm>

#include "platform/text/grapheme.h"
#include "platform/text/utf8.h"

namespace user::controls {
namespace {

using text::CharBoundaryAtOrBefore;
using text::NextClusterBoundary;
using text::PrevCharBoundary;
using text::PrevClusterBoundary;

// Testing one byte is enough: in UTF-8 no byte of a longer character equals a space or a tab.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::size_t EditBuffer::snap(std::size_t pos) const
{
    return CharBoundaryAtOrBefore(text_, std::min(pos, text_.size()));
}

void EditBuffer::setText(std::string_view text)
{
    text_.assign(text);
    caret_ = anchor_ = 0;
    undo_.reset();
}

void EditBuffer::select(std::size_t anchor, std::size_t caret)
{
    anchor_ = snap(anchor);
    caret_ = snap(caret);
}

// Words and blanks are runs of whole characters; a character is a blank when
// its first code point is.
std::size_t EditBuffer::wordBack(std::size_t pos) const
{
    while (pos > 0 && IsBlank(text_[PrevClusterBoundary(text_, pos)])) pos = PrevClusterBoundary(text_, pos);
    while (pos > 0 && !IsBlank(text_[PrevClusterBoundary(text_, pos)])) pos = PrevClusterBoundary(text_, pos);
    // From the end of "one two  " this passes the two blanks, then the word, and stops at 4.
    return pos;
}

std::size_t EditBuffer::wordForward(std::size_t pos) const
{
    while (pos < text_.size() && !IsBlank(text_[pos])) pos = NextClusterBoundary(text_, pos);
    while (pos < text_.size() && IsBlank(text_[pos])) pos = NextClusterBoundary(text_, pos);
    return pos;
}

void EditBuffer::move(Move how, bool extend)
{
    std::size_t to = caret_;
    switch (how) {
    case Move::CharBack:
        // Without Shift an arrow first collapses a selection to its side.
        to = (!extend && hasSelection()) ? selectionStart() : PrevClusterBoundary(text_, caret_);
        break;
    case Move::CharForward:
        to = (!extend && hasSelection()) ? selectionEnd() : NextClusterBoundary(text_, caret_);
        break;
    case Move::WordBack: to = wordBack(caret_); break;
    case Move::WordForward: to = wordForward(caret_); break;
    case Move::Start: to = 0; break;
    case Move::End: to = text_.size(); break;
    }
    caret_ = to;
    if (!extend) anchor_ = to;
}

EditBuffer::Edit EditBuffer::replaceSelection(std::string_view text, Cause cause)
{
    return replace(text, cause == Cause::Typing ? Step::Typing : Step::Other);
}

EditBuffer::Edit EditBuffer::replace(std::string_view insert, Step step)
{
    Edit result;
    std::size_t start = selectionStart();
    std::size_t removed = selectionEnd() - start;
    std::size_t kept = text_.size() - removed;
    // With a limit of 10, 9 bytes of text and 2 selected, 7 are kept and 3 may come in; two 2-byte
    // characters are then cut to one. Text already past the limit leaves no room.
    std::size_t room = limit_ > kept ? limit_ - kept : 0;
    if (insert.size() > room) {
        insert = insert.substr(0, CharBoundaryAtOrBefore(insert, room));
        result.truncated = true;
    }
    if (removed == 0 && insert.empty()) return result;
    // Must come before the text changes: the removed bytes are read from it.
    remember(start, text_.substr(start, removed), insert, step);
    text_.replace(start, removed, insert);
    caret_ = anchor_ = start + insert.size();
    result.changed = true;
    return result;
}

// A step that carries on the last one where it ended joins it.
void EditBuffer::remember(std::size_t at, std::string removed, std::string_view inserted, Step step)
{
    if (undo_ && undo_->step == step) {
        Undo& u = *undo_;
        // Typing over a selection opens a new step, and later characters join it, so one undo
        // brings the selection back.
        if (step == Step::Typing && removed.empty() && at == u.at + u.inserted.size()) {
            u.inserted += inserted;
            return;
        }
        // Backspace moves left: in "abc", c goes at 2, then b at 1, and 1 + 1 meets 2, so the step
        // becomes "bc" at 1.
        if (step == Step::DeletingBack && at + removed.size() == u.at) {
            u.at = at;
            u.removed.insert(0, removed);
            return;
        }
        if (step == Step::DeletingForward && at == u.at) {
            u.removed += removed;
            return;
        }
    }
    undo_ = Undo{at, std::move(removed), std::string(inserted), step};
}

EditBuffer::Edit EditBuffer::undo()
{
    Edit result;
    if (!undo_) return result;
    Undo& u = *undo_;
    text_.replace(u.at, u.inserted.size(), u.removed);
    // Swapped, the record describes the way back, which makes a second undo a redo.
    std::swap(u.removed, u.inserted);
    u.step = Step::Other;  // what follows an undo never joins it
    anchor_ = u.at;
    caret_ = u.at + u.inserted.size();
    result.changed = true;
    return result;
}

EditBuffer::Edit EditBuffer::deleteBack()
{
    if (hasSelection()) return replace({}, Step::Other);
    // Selects what should go and lets replace() delete it; if both ends meet, nothing changes and
    // no step is recorded.
    anchor_ = PrevCharBoundary(text_, caret_);
    return replace({}, Step::DeletingBack);
}

EditBuffer::Edit EditBuffer::deleteForward()
{
    if (hasSelection()) return replace({}, Step::Other);
    anchor_ = NextClusterBoundary(text_, caret_);
    return replace({}, Step::DeletingForward);
}

std::pair<std::size_t, std::size_t> EditBuffer::wordAt(std::size_t pos) const
{
    if (text_.empty()) return {0, 0};
    pos = std::min(pos, text_.size());
    // At the end of the text the last character decides: in "ab  cd", 6 gives 4 to 6, while 2
    // gives the blanks, 2 to 4.
    if (!text::IsClusterBoundary(text_, pos) || pos == text_.size()) pos = PrevClusterBoundary(text_, pos);
    const bool blank = IsBlank(text_[pos]);
    std::size_t start = pos;
    std::size_t end = pos;
    while (start > 0 && IsBlank(text_[PrevClusterBoundary(text_, start)]) == blank)
        start = PrevClusterBoundary(text_, start);
    while (end < text_.size() && IsBlank(text_[end]) == blank) end = NextClusterBoundary(text_, end);
    return {start, end};
}

}  // namespace user::controls
