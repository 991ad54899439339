/*
 * Checks the compositor's numbers before use: refused ones become nullopt, a clamped position or a
 * scale of 1.
 */
#include "platform/display/wayland/wayland_scale.h"

#include <algorithm>

namespace wayland {

std::optional<int> OutputScale(std::int32_t scale)
{
    if (scale < 1 || scale > kLargestOutputScale) return std::nullopt;
    return scale;
}

std::optional<double> FractionalScale(std::uint32_t scale120)
{
    // 180 gives 1.5; 960, the limit of 8 in 120ths, still passes.
    if (scale120 == 0 || scale120 > static_cast<std::uint32_t>(kLargestOutputScale) * 120) return std::nullopt;
    return scale120 / 120.0;
}

std::optional<SIZE> OutputSize(const Output& o)
{
    // An unusable scale counts as 1 here, so the division below never sees 0.
    const int scale = OutputScale(o.scale).value_or(1);
    if (o.width <= 0 || o.height <= 0) return std::nullopt;
    const int w = o.width / scale, h = o.height / scale;
    if (w < 1 || h < 1 || w > kLargestOutputSide || h > kLargestOutputSide) return std::nullopt;
    return SIZE{w, h};
}

int ClampedSurfaceCoordinate(std::int32_t v) { return std::clamp(v, -kLargestCoordinate, kLargestCoordinate); }

int BufferScale(int scale, int width, int height)
{
    // At scale 2, 801 x 600 falls back to 1.
    return scale > 1 && width % scale == 0 && height % scale == 0 ? scale : 1;
}

}  // namespace wayland
