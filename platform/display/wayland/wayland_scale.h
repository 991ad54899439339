// What the compositor says of sizes and scales, checked: it is data from
// outside, and a 0, a negative or an absurd value must not reach a division,
// an allocation or a protocol request.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/display/wayland/wayland_globals.h"
#include "platform/wintypes.h"

namespace wayland {

inline constexpr int kLargestOutputScale = 8;
inline constexpr int kLargestOutputSide = 16384;  // logical pixels of an output, each way
inline constexpr int kLargestCoordinate = 32767;  // of a pop-up relative to its owner, each way

// An output's integer scale; nullopt for one not from 1 to kLargestOutputScale.
std::optional<int> OutputScale(std::int32_t scale);
// A fractional scale in 120ths; nullopt for one not above 0 up to kLargestOutputScale.
std::optional<double> FractionalScale(std::uint32_t scale120);
// An output's size in logical pixels (its mode over its scale); nullopt
// while it has told no usable mode.
std::optional<SIZE> OutputSize(const Output& o);
// A position the compositor gives, kept within what a screen can hold.
int ClampedSurfaceCoordinate(std::int32_t v);
// The buffer scale a surface of `width` x `height` device pixels can be given
// at the window system's `scale`: the protocol wants whole surface units.
int BufferScale(int scale, int width, int height);

}  // namespace wayland
