// One user action of the UI fuzzer: what a replay file holds, one a line.
// An action names its target by what the user aims at (a row, the n-th
// window on the screen, a point), never by a handle, so that a replay, and a
// shortened one, aims at the same things.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace uifuzz {

enum class ActionKind {
    ClickRow,     // row, part (0 name, 1 value, 2 divider, 3 right edge), button, clicks
    ClickWindow,  // window index, x and y in per cent of it, button + 3 * (clicks - 1)
    ClickAt,      // screen x, y, button
    DragDivider,  // dx, dy, released
    DragWindow,   // window index, to screen x, y, released
    Move,         // screen x, y
    Press,        // button
    Release,      // button
    Wheel,        // window index, notches (negative: towards the user)
    Key,          // virtual key, modifiers (1 Shift, 2 Control, 4 Alt)
    Type,         // text
    Paste,        // payload kind, size, 0 Control+V / 1 Shift+Insert / 2 only onto the clipboard
    Close,        // top-level window index: its close box
    Minimize,     // top-level window index
    Restore,      // minimized window index
    Wait,         // milliseconds of the clock
};

// What the next action is chosen for.
struct Scene {
    bool pickerOpen = false;  // a picker or message box is over the dialog
    bool minimized = false;   // a window of ours is shown as its icon
};

struct Action {
    ActionKind kind = ActionKind::Wait;
    std::array<int, 4> arg{};
    std::string text;  // Type only: UTF-8
};

// "click-row 3 1 0 1"; a Type action's text is written in hexadecimal.
std::string FormatAction(const Action& action);
std::optional<Action> ParseAction(std::string_view line);

// What a paste puts on the clipboard: kinds are plain text, several lines,
// invalid UTF-8, one mebibyte, text of every script.
enum PasteKind { kPastePlain, kPasteLines, kPasteInvalid, kPasteHuge, kPasteScripts, kPasteKinds };
std::string PastePayload(int kind, int size);
// Whether a payload of that kind can hold bytes that are not UTF-8.
bool PasteIsInvalid(int kind);

}  // namespace uifuzz
