#include "platform/user/controls/edit_buffer.h"

#include <algorithm>

#include "platform/gdi/utf8.h"

namespace user::controls {
namespace {

using gdi::CharBoundaryAtOrBefore;
using gdi::NextCharBoundary;
using gdi::PrevCharBoundary;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::size_t EditBuffer::snap(std::size_t pos) const { return CharBoundaryAtOrBefore(text_, std::min(pos, text_.size())); }

void EditBuffer::setText(std::string_view text)
{
    text_.assign(text);
    caret_ = anchor_ = 0;
}

void EditBuffer::select(std::size_t anchor, std::size_t caret)
{
    anchor_ = snap(anchor);
    caret_ = snap(caret);
}

std::size_t EditBuffer::wordBack(std::size_t pos) const
{
    while (pos > 0 && IsBlank(text_[pos - 1])) --pos;
    while (pos > 0 && !IsBlank(text_[pos - 1])) --pos;
    return pos;
}

std::size_t EditBuffer::wordForward(std::size_t pos) const
{
    while (pos < text_.size() && !IsBlank(text_[pos])) ++pos;
    while (pos < text_.size() && IsBlank(text_[pos])) ++pos;
    return pos;
}

void EditBuffer::move(Move how, bool extend)
{
    std::size_t to = caret_;
    switch (how) {
    case Move::CharBack:
        // Without Shift an arrow first collapses a selection to its side.
        to = (!extend && hasSelection()) ? selectionStart() : PrevCharBoundary(text_, caret_);
        break;
    case Move::CharForward:
        to = (!extend && hasSelection()) ? selectionEnd() : NextCharBoundary(text_, caret_);
        break;
    case Move::WordBack: to = wordBack(caret_); break;
    case Move::WordForward: to = wordForward(caret_); break;
    case Move::Start: to = 0; break;
    case Move::End: to = text_.size(); break;
    }
    caret_ = to;
    if (!extend) anchor_ = to;
}

EditBuffer::Edit EditBuffer::replaceSelection(std::string_view insert)
{
    Edit result;
    std::size_t start = selectionStart();
    std::size_t removed = selectionEnd() - start;
    std::size_t kept = text_.size() - removed;
    std::size_t room = limit_ > kept ? limit_ - kept : 0;
    if (insert.size() > room) {
        insert = insert.substr(0, CharBoundaryAtOrBefore(insert, room));
        result.truncated = true;
    }
    if (removed == 0 && insert.empty()) return result;
    text_.replace(start, removed, insert);
    caret_ = anchor_ = start + insert.size();
    result.changed = true;
    return result;
}

EditBuffer::Edit EditBuffer::deleteBack()
{
    if (!hasSelection()) anchor_ = PrevCharBoundary(text_, caret_);
    return replaceSelection({});
}

EditBuffer::Edit EditBuffer::deleteForward()
{
    if (!hasSelection()) anchor_ = NextCharBoundary(text_, caret_);
    return replaceSelection({});
}

std::pair<std::size_t, std::size_t> EditBuffer::wordAt(std::size_t pos) const
{
    pos = snap(pos);
    if (text_.empty()) return {0, 0};
    if (pos == text_.size()) pos = PrevCharBoundary(text_, pos);
    bool blank = IsBlank(text_[pos]);
    std::size_t start = pos;
    std::size_t end = pos;
    while (start > 0 && IsBlank(text_[start - 1]) == blank) --start;
    while (end < text_.size() && IsBlank(text_[end]) == blank) ++end;
    return {start, end};
}

}  // namespace user::controls
