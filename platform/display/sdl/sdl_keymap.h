// SDL key codes to the window system's virtual-key codes.
#pragma once

#include <SDL_keycode.h>

namespace display {

// The VK_ code of a key, or 0 for a key the window system has no code for.
// Letters follow the keyboard layout (SDL's key code is the layout's symbol),
// as virtual-key codes do.
int VirtualKeyFromSdl(SDL_Keycode key);

}  // namespace display
