// SDL key codes to the window system's virtual-key codes.
#pragma once

#include <SDL_keycode.h>
#include <SDL_scancode.h>

namespace display {

// The VK_ code of a key, or 0 for a key the window system has no code for.
// Letters follow the keyboard layout (SDL's key code is the layout's symbol),
// as virtual-key codes do.
int VirtualKeyFromSdl(SDL_Keycode key);

// The letter at a key's place on a US keyboard ('A' to 'Z'), or 0: what a key
// of a layout without Latin letters stands for in shortcuts (Ctrl+C).
int VirtualKeyOfPlace(SDL_Scancode place);

}  // namespace display
