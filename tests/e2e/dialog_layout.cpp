#include "tests/e2e/dialog_layout.h"

#include <cmath>

#include "platform/user/user_api.h"

namespace e2e {

DialogLayout DialogLayoutOf(const WindowGeometry& g)
{
    const double sx = g.width / 207.0, sy = g.height / 169.0;
    auto px = [&](double du) { return g.x + static_cast<int>(std::lround(du * sx)); };
    auto py = [&](double du) { return g.y + static_cast<int>(std::lround(du * sy)); };
    // The window system's own frame for the list's styles (border, modal frame).
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, WS_CHILD | WS_BORDER | WS_VSCROLL, FALSE, WS_EX_DLGMODALFRAME);
    DialogLayout l{};
    l.list = RECT{px(7) - frame.left, py(7) - frame.top, px(137) - frame.right - GetSystemMetrics(SM_CXVSCROLL),
                  py(162) - frame.bottom};
    l.ok = POINT{px(174), py(98)};
    l.cancel = POINT{px(174), py(114)};
    return l;
}

}  // namespace e2e
