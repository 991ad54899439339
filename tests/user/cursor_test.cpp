// Cursors: the system's by id, a program's from its resources, and what the
// display is told to show for each.
#include <gtest/gtest.h>

#include <vector>

#include "platform/resource_format/resource_bytes.h"
#include "platform/user/resources.h"
#include "tests/support/headless_test.h"

namespace {

constexpr int kSize = 32;
constexpr POINT kHotspot{3, 28};
constexpr std::uint32_t kInk = 0xFF00FF00;  // opaque green

// A 32 x 32 cursor image: its hot spot, then a 32-bit DIB (height doubled) and its mask.
std::vector<BYTE> CursorImage()
{
    resource_format::ByteWriter out;
    out.u16(static_cast<WORD>(kHotspot.x));
    out.u16(static_cast<WORD>(kHotspot.y));
    for (DWORD v : {DWORD{40}, DWORD{kSize}, DWORD{2 * kSize}}) out.u32(v);
    out.u16(1);
    out.u16(32);
    for (int i = 0; i < 6; ++i) out.u32(0);
    for (int i = 0; i < kSize * kSize; ++i) out.u32(kInk);
    for (int i = 0; i < kSize * kSize / 8; ++i) out.u8(0);
    return out.take();
}

// Its group: one entry with width and doubled height as words, and the image's id.
std::vector<BYTE> CursorGroup(DWORD imageBytes)
{
    resource_format::ByteWriter out;
    out.u16(0);
    out.u16(2);
    out.u16(1);
    out.u16(kSize);
    out.u16(2 * kSize);
    out.u16(1);
    out.u16(32);
    out.u32(imageBytes);
    out.u16(9);
    return out.take();
}

class Cursors : public HeadlessTest {};

TEST_F(Cursors, AProgramsCursorComesFromItsResourcesWithItsHotSpotAndShowsAsItsPicture)
{
    static const std::vector<BYTE> image = CursorImage();
    static const std::vector<BYTE> group = CursorGroup(static_cast<DWORD>(image.size()));
    static const user::ResourceEntry entries[] = {
        {{1, nullptr}, {9, nullptr}, 0x0409, image.data(), static_cast<DWORD>(image.size())},   // RT_CURSOR 9
        {{12, nullptr}, {5, nullptr}, 0x0409, group.data(), static_cast<DWORD>(group.size())},  // RT_GROUP_CURSOR 5
    };
    user::ResourceRegistration registered("cursor_tests", entries, 2);
    HINSTANCE module = GetModuleHandle("cursor_tests");
    ASSERT_NE(module, nullptr);

    HCURSOR cursor = LoadCursor(module, MAKEINTRESOURCE(5));
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(LoadCursor(module, MAKEINTRESOURCE(5)), cursor);  // shared, as icons are
    EXPECT_EQ(LoadCursor(module, MAKEINTRESOURCE(6)), nullptr);
    EXPECT_EQ(LoadCursor(module, IDC_ARROW), nullptr);  // the system's come only without a module
    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, static_cast<DWORD>(kHotspot.x));
    EXPECT_EQ(info.yHotspot, static_cast<DWORD>(kHotspot.y));

    SetCursor(cursor);
    EXPECT_EQ(GetCursor(), cursor);
    const display::Surface* shown = display().cursorPicture();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width, kSize);
    EXPECT_EQ(shown->at(10, 10), kInk);
    EXPECT_EQ(display().cursorHotspot().y, kHotspot.y);

    SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
    EXPECT_EQ(display().cursorPicture(), nullptr);
    EXPECT_EQ(display().cursor(), display::Cursor::SizeWE);
}

}  // namespace
