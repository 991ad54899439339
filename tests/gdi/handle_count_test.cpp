// The count of live handles that leak checks compare: what a maker must
// free counts until it is freed; what lives for the program never counts.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/gdi/gdi_api.h"
#include "platform/gdi/handle_table.h"

namespace {

TEST(HandleCount, AnObjectCountsFromItsMakingToItsDeletion)
{
    LOGFONT lf{};
    lf.lfHeight = -12;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    const struct {
        const char* what;
        std::function<HGDIOBJ()> make;
    } cases[] = {
        {"pen", [] { return CreatePen(PS_SOLID, 1, RGB(1, 2, 3)); }},
        {"brush", [] { return CreateSolidBrush(RGB(4, 5, 6)); }},
        {"font", [&lf] { return CreateFontIndirect(&lf); }},
    };
    for (const auto& c : cases) {
        const std::size_t before = gdi::LiveHandleCount();
        HGDIOBJ object = c.make();
        ASSERT_NE(object, nullptr) << c.what;
        EXPECT_EQ(gdi::LiveHandleCount(), before + 1) << c.what;
        EXPECT_TRUE(DeleteObject(object)) << c.what;
        EXPECT_EQ(gdi::LiveHandleCount(), before) << c.what;
        EXPECT_FALSE(DeleteObject(object)) << c.what;  // a second deletion takes nothing more off
        EXPECT_EQ(gdi::LiveHandleCount(), before) << c.what;
    }
}

TEST(HandleCount, StockObjectsAndSystemColourBrushesNeverCount)
{
    const std::size_t before = gdi::LiveHandleCount();
    for (int index : {WHITE_BRUSH, BLACK_PEN, NULL_BRUSH, DEFAULT_GUI_FONT, SYSTEM_FONT})
        DeleteObject(GetStockObject(index));
    for (int index : {COLOR_BTNFACE, COLOR_WINDOW, COLOR_HIGHLIGHT, COLOR_3DSHADOW})
        DeleteObject(GetSysColorBrush(index));
    EXPECT_EQ(gdi::LiveHandleCount(), before);
}

}  // namespace
