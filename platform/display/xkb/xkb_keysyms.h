// Keysyms (X's, as xkbcommon gives them) to virtual-key codes: needs no display.
#pragma once

#include <cstdint>

namespace display::xkb {

// The virtual key of a keysym; 0 when it has none (a letter of another script).
int VirtualKeyFromKeysym(std::uint32_t keysym);

// The virtual key of the key at an xkb key code (evdev's and 8) on a US keyboard: what a
// key of a layout without Latin letters stands for in shortcuts (Ctrl+C).
int VirtualKeyOfPosition(std::uint32_t keycode);

}  // namespace display::xkb
