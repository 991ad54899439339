// The message box: a text (several lines, word-wrapped, a word too long for
// a line broken inside it), a caption, the buttons of its type and an icon,
// run modally with its owner disabled, centred in the work area and never
// larger than it.
// MessageBox itself is declared in user_api.h; these are its pieces.
#pragma once

#include <vector>

#include "platform/wintypes.h"

namespace user {

enum class MessageIcon { None, Error, Warning, Information, Question };
MessageIcon MessageIconOf(UINT type);

struct MessageButton {
    int id;
    const char* caption;
};
// The buttons of MB_OK, MB_OKCANCEL and MB_YESNO, left to right; any other
// type gets OK alone.
std::vector<MessageButton> MessageButtonsOf(UINT type);

// Control ids of the box's own items.
inline constexpr int kMessageTextId = 0xFFFF;

}  // namespace user
