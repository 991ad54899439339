/*
 * Turns an SDL key code into a virtual-key code by arithmetic where both sides number their keys
 * in matching runs, and by table for the rest. The runs are tried first, then the table from top
 * to bottom. It keeps no state, so calls may come in any order.
 */
#include "platform/display/sdl/sdl_keymap.h"

#include "platform/wintypes.h"

namespace display {
namespace {

// Codes the shared API header does not name; the values are the platform's.
constexpr int kVkNumpad0 = 0x60;
constexpr int kVkMultiply = 0x6A;
constexpr int kVkAdd = 0x6B;
constexpr int kVkSubtract = 0x6D;
constexpr int kVkDecimal = 0x6E;
constexpr int kVkDivide = 0x6F;
constexpr int kVkNumLock = 0x90;
constexpr int kVkOem1 = 0xBA;  // ;:
constexpr int kVkOemPlus = 0xBB;
constexpr int kVkOemComma = 0xBC;
constexpr int kVkOemMinus = 0xBD;
constexpr int kVkOemPeriod = 0xBE;
constexpr int kVkOem2 = 0xBF;  // /?
constexpr int kVkOem3 = 0xC0;  // `~
constexpr int kVkOem4 = 0xDB;  // [{
constexpr int kVkOem5 = 0xDC;  // \|
constexpr int kVkOem6 = 0xDD;  // ]}
constexpr int kVkOem7 = 0xDE;  // '"

struct KeyPair {
    SDL_Keycode sdl;
    int vk;
};

// Several SDL keys may share one code: both Shift keys give VK_SHIFT and keypad Enter gives
// VK_RETURN, so the side or place of the key is lost here.
constexpr KeyPair kNamedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},    {SDLK_TAB, VK_TAB},          {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},   {SDLK_ESCAPE, VK_ESCAPE},    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},      {SDLK_PAGEDOWN, VK_NEXT},    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},         {SDLK_LEFT, VK_LEFT},        {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},       {SDLK_DOWN, VK_DOWN},        {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},     {SDLK_LSHIFT, VK_SHIFT},     {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},     {SDLK_RCTRL, VK_CONTROL},    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},         {SDLK_CAPSLOCK, VK_CAPITAL}, {SDLK_NUMLOCKCLEAR, kVkNumLock},
    {SDLK_KP_MULTIPLY, kVkMultiply}, {SDLK_KP_PLUS, kVkAdd},   {SDLK_KP_MINUS, kVkSubtract},
    {SDLK_KP_PERIOD, kVkDecimal}, {SDLK_KP_DIVIDE, kVkDivide}, {SDLK_SEMICOLON, kVkOem1},
    {SDLK_EQUALS, kVkOemPlus},    {SDLK_COMMA, kVkOemComma},   {SDLK_MINUS, kVkOemMinus},
    {SDLK_PERIOD, kVkOemPeriod},  {SDLK_SLASH, kVkOem2},       {SDLK_BACKQUOTE, kVkOem3},
    {SDLK_LEFTBRACKET, kVkOem4},  {SDLK_BACKSLASH, kVkOem5},   {SDLK_RIGHTBRACKET, kVkOem6},
    {SDLK_QUOTE, kVkOem7},        {SDLK_APPLICATION, VK_APPS},
};

}  // namespace

int VirtualKeyFromSdl(SDL_Keycode key)
{
    // SDL's letters are lowercase ASCII, virtual-key codes uppercase: SDLK_c lies 2 past SDLK_a
    // and gives 'C'.
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + (key - SDLK_0);
    // The run ends at F12 because SDL's code for F13 does not follow it directly.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VK_F1 + (key - SDLK_F1);
    // SDL numbers the keypad 1 to 9 and then 0, so zero is handled apart; SDLK_KP_3 gives 0x60 + 1
    // + 2 = 0x63.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return kVkNumpad0 + 1 + (key - SDLK_KP_1);
    if (key == SDLK_KP_0)
        return kVkNumpad0;
    for (const KeyPair& p : kNamedKeys)
        if (p.sdl == key)
            return p.vk;
    return 0;
}

}  // namespace display
