/*
 * Maps keys to virtual-key codes in two independent ways: by the symbol a layout gives, and by the
 * place of the key on a US keyboard. The first uses arithmetic for the runs of letters, digits and
 * function keys and a table for the rest; the second needs only the code. Both are pure functions
 * over constant data and answer 0 for no match, so a caller can try one after the other.
 */
#include "platform/display/xkb/xkb_keysyms.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include "platform/display/display.h"
#include "platform/wintypes.h"

namespace display::xkb {
namespace {

struct KeyPair {
    std::uint32_t keysym;
    int vk;
};

// Searched from the top, first match wins. A virtual key names a key and not a character, so both
// symbols of a US key share an entry's value, as do left and right modifiers, and the keypad's
// navigation keys match the main ones.
constexpr KeyPair kNamedKeys[] = {
    {XKB_KEY_BackSpace, VK_BACK},
    {XKB_KEY_Tab, VK_TAB},
    {XKB_KEY_ISO_Left_Tab, VK_TAB},
    {XKB_KEY_Return, VK_RETURN},
    {XKB_KEY_KP_Enter, VK_RETURN},
    {XKB_KEY_Escape, VK_ESCAPE},
    {XKB_KEY_space, VK_SPACE},
    {XKB_KEY_KP_Space, VK_SPACE},
    {XKB_KEY_Prior, VK_PRIOR},
    {XKB_KEY_Next, VK_NEXT},
    {XKB_KEY_End, VK_END},
    {XKB_KEY_Home, VK_HOME},
    {XKB_KEY_Left, VK_LEFT},
    {XKB_KEY_Up, VK_UP},
    {XKB_KEY_Right, VK_RIGHT},
    {XKB_KEY_Down, VK_DOWN},
    {XKB_KEY_Insert, VK_INSERT},
    {XKB_KEY_Delete, VK_DELETE},
    {XKB_KEY_KP_Prior, VK_PRIOR},
    {XKB_KEY_KP_Next, VK_NEXT},
    {XKB_KEY_KP_End, VK_END},
    {XKB_KEY_KP_Home, VK_HOME},
    {XKB_KEY_KP_Left, VK_LEFT},
    {XKB_KEY_KP_Up, VK_UP},
    {XKB_KEY_KP_Right, VK_RIGHT},
    {XKB_KEY_KP_Down, VK_DOWN},
    {XKB_KEY_KP_Insert, VK_INSERT},
    {XKB_KEY_KP_Delete, VK_DELETE},
    {XKB_KEY_Shift_L, VK_SHIFT},
    {XKB_KEY_Shift_R, VK_SHIFT},
    {XKB_KEY_Control_L, VK_CONTROL},
    {XKB_KEY_Control_R, VK_CONTROL},
    {XKB_KEY_Alt_L, VK_MENU},
    {XKB_KEY_Alt_R, VK_MENU},
    {XKB_KEY_ISO_Level3_Shift, kAltGrKey},
    {XKB_KEY_ISO_Level5_Shift, kAltGrKey},
    {XKB_KEY_Caps_Lock, VK_CAPITAL},
    {XKB_KEY_Num_Lock, VK_NUMLOCK},
    {XKB_KEY_KP_Multiply, VK_MULTIPLY},
    {XKB_KEY_KP_Add, VK_ADD},
    {XKB_KEY_KP_Subtract, VK_SUBTRACT},
    {XKB_KEY_KP_Decimal, VK_DECIMAL},
    {XKB_KEY_KP_Divide, VK_DIVIDE},
    {XKB_KEY_semicolon, VK_OEM_1},
    {XKB_KEY_colon, VK_OEM_1},
    {XKB_KEY_equal, VK_OEM_PLUS},
    {XKB_KEY_plus, VK_OEM_PLUS},
    {XKB_KEY_comma, VK_OEM_COMMA},
    {XKB_KEY_less, VK_OEM_COMMA},
    {XKB_KEY_minus, VK_OEM_MINUS},
    {XKB_KEY_underscore, VK_OEM_MINUS},
    {XKB_KEY_period, VK_OEM_PERIOD},
    {XKB_KEY_greater, VK_OEM_PERIOD},
    {XKB_KEY_slash, VK_OEM_2},
    {XKB_KEY_question, VK_OEM_2},
    {XKB_KEY_grave, VK_OEM_3},
    {XKB_KEY_asciitilde, VK_OEM_3},
    {XKB_KEY_bracketleft, VK_OEM_4},
    {XKB_KEY_braceleft, VK_OEM_4},
    {XKB_KEY_backslash, VK_OEM_5},
    {XKB_KEY_bar, VK_OEM_5},
    {XKB_KEY_bracketright, VK_OEM_6},
    {XKB_KEY_braceright, VK_OEM_6},
    {XKB_KEY_apostrophe, VK_OEM_7},
    {XKB_KEY_quotedbl, VK_OEM_7},
    {XKB_KEY_Menu, VK_APPS},
};

// evdev key codes plus 8 (the X server's numbering) of the US rows.
constexpr std::uint32_t kFirstRowCode = 24;  // q
// The index is the code less 24, so the zeros must stay: four fill the codes between P and A, five
// those between L and Z. Code 54 is index 30, the letter C.
constexpr char kLetterRows[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
constexpr std::uint32_t kFirstDigitCode = 10;  // 1

}  // namespace

int VirtualKeyFromKeysym(std::uint32_t sym)
{
    // Keysyms in each of these ranges are consecutive, so an offset is enough: c is 2 past a and
    // gives 'C', the same as its capital. F13 and up fall through to the table and end as 0.
    if (sym >= XKB_KEY_a && sym <= XKB_KEY_z) return 'A' + static_cast<int>(sym - XKB_KEY_a);
    if (sym >= XKB_KEY_A && sym <= XKB_KEY_Z) return 'A' + static_cast<int>(sym - XKB_KEY_A);
    if (sym >= XKB_KEY_0 && sym <= XKB_KEY_9) return '0' + static_cast<int>(sym - XKB_KEY_0);
    if (sym >= XKB_KEY_F1 && sym <= XKB_KEY_F12) return VK_F1 + static_cast<int>(sym - XKB_KEY_F1);
    if (sym >= XKB_KEY_KP_0 && sym <= XKB_KEY_KP_9) return VK_NUMPAD0 + static_cast<int>(sym - XKB_KEY_KP_0);
    for (const KeyPair& p : kNamedKeys)
        if (p.keysym == sym) return p.vk;
    return 0;
}

int VirtualKeyOfPosition(std::uint32_t code)
{
    // The row runs from 1 to 9 and then 0, so the tenth key cannot follow the sum: code 12 gives
    // '1' + 2 = '3', while code 19 is '0'.
    if (code >= kFirstDigitCode && code < kFirstDigitCode + 10)
        return code == kFirstDigitCode + 9 ? '0' : '1' + static_cast<int>(code - kFirstDigitCode);
    // The lower bound comes first because the subtraction is unsigned and would wrap for smaller
    // codes. Leaving out the string's own terminator makes 58, the M, the last code accepted.
    if (code >= kFirstRowCode && code - kFirstRowCode < sizeof kLetterRows - 1)
        return kLetterRows[code - kFirstRowCode];  // 0 between the rows
    return 0;
}

}  // namespace display::xkb
