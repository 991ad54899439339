// SDL key codes to virtual-key codes: needs no display.
#include <gtest/gtest.h>

#include "platform/display/display.h"
#include "platform/display/sdl/sdl_keymap.h"
#include "platform/wintypes.h"

namespace {

// Several keys may share one code: both Shift keys give VK_SHIFT, and the keypad's Enter gives the
// same as Return. Callers therefore cannot tell left from right by the code alone.
TEST(SdlKeymap, KeysMapToTheirVirtualKeyCodes)
{
    struct Case {
        SDL_Keycode sdl;
        int vk;
    };
    // Letters and top-row digits have their ASCII capitals and digits as codes. The keypad's
    // digits have codes of their own: SDLK_9 gives '9', which is 0x39, but SDLK_KP_9 gives 0x69.
    const Case cases[] = {
        {SDLK_a, 'A'},
        {SDLK_z, 'Z'},
        {SDLK_0, '0'},
        {SDLK_9, '9'},
        {SDLK_F1, VK_F1},
        {SDLK_F10, VK_F10},
        {SDLK_F12, VK_F12},
        {SDLK_RETURN, VK_RETURN},
        {SDLK_KP_ENTER, VK_RETURN},
        {SDLK_ESCAPE, VK_ESCAPE},
        {SDLK_BACKSPACE, VK_BACK},
        {SDLK_TAB, VK_TAB},
        {SDLK_SPACE, VK_SPACE},
        {SDLK_PAGEUP, VK_PRIOR},
        {SDLK_PAGEDOWN, VK_NEXT},
        {SDLK_HOME, VK_HOME},
        {SDLK_END, VK_END},
        {SDLK_LEFT, VK_LEFT},
        {SDLK_UP, VK_UP},
        {SDLK_RIGHT, VK_RIGHT},
        {SDLK_DOWN, VK_DOWN},
        {SDLK_INSERT, VK_INSERT},
        {SDLK_DELETE, VK_DELETE},
        {SDLK_LSHIFT, VK_SHIFT},
        {SDLK_RSHIFT, VK_SHIFT},
        {SDLK_LCTRL, VK_CONTROL},
        {SDLK_RCTRL, VK_CONTROL},
        {SDLK_LALT, VK_MENU},
        {SDLK_RALT, VK_MENU},
        {SDLK_MODE, display::kAltGrKey},
        {SDLK_CAPSLOCK, VK_CAPITAL},
        {SDLK_KP_0, 0x60},
        {SDLK_KP_1, 0x61},
        {SDLK_KP_9, 0x69},
        {SDLK_KP_PLUS, 0x6B},
        {SDLK_KP_DIVIDE, 0x6F},
        {SDLK_SEMICOLON, 0xBA},
        {SDLK_COMMA, 0xBC},
        {SDLK_MINUS, 0xBD},
        {SDLK_PERIOD, 0xBE},
        {SDLK_QUOTE, 0xDE},
        {SDLK_APPLICATION, VK_APPS},
    };
    for (const Case& c : cases) EXPECT_EQ(display::VirtualKeyFromSdl(c.sdl), c.vk) << "SDL key " << c.sdl;
}

TEST(SdlKeymap, KeysWithoutACodeGiveZero)
{
    // Zero is the answer for "no virtual key", so a caller can test for it. The function keys in
    // the table above go up to F12, and F13 already has no code.
    for (SDL_Keycode k : {SDLK_UNKNOWN, SDLK_F13, SDLK_AUDIOPLAY, SDLK_MUTE, SDLK_KP_EQUALS})
        EXPECT_EQ(display::VirtualKeyFromSdl(k), 0) << k;
}

// A letter of a layout without Latin letters stands for the one at its place.
TEST(SdlKeymap, KeysGiveTheLatinLetterAtTheirPlace)
{
    struct Case {
        SDL_Scancode place;
        int vk;
    };
    // The place decides for letters only. The places of 1 and F1 give 0, although their key codes
    // do map in VirtualKeyFromSdl.
    const Case cases[] = {{SDL_SCANCODE_A, 'A'}, {SDL_SCANCODE_C, 'C'}, {SDL_SCANCODE_V, 'V'},    {SDL_SCANCODE_Z, 'Z'},
                          {SDL_SCANCODE_1, 0},   {SDL_SCANCODE_F1, 0},  {SDL_SCANCODE_UNKNOWN, 0}};
    for (const Case& c : cases) EXPECT_EQ(display::VirtualKeyOfPlace(c.place), c.vk) << "SDL scancode " << c.place;
}

}  // namespace
