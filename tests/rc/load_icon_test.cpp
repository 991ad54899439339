// LoadIcon: the program's icon group through its best image, the system's
// icons by IDI_ id, shared handles, and null for what does not exist.
#include <gtest/gtest.h>

#include "platform/gdi/device_context.h"
#include "platform/winapi.h"
#include "res/resource.h"

namespace {

TEST(LoadIcon, ProgramIconIsTheThirtyTwoPixelImage)
{
    HICON icon = LoadIcon(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDR_MAINFRAME));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDR_MAINFRAME)), icon);  // shared
    const display::Surface picture = gdi::IconPicture(icon);
    ASSERT_EQ(picture.width, 32);
    ASSERT_EQ(picture.height, 32);
    // the picture's caption bar is navy, its name column silver and its value column white
    EXPECT_EQ(picture.at(5, 4) & 0xFFFFFF, 0x000080u);
    EXPECT_EQ(picture.at(3, 9) & 0xFFFFFF, 0xC0C0C0u);
    EXPECT_EQ(picture.at(28, 10) & 0xFFFFFF, 0xFFFFFFu);
}

// The group's other images come along: a surface draws the one of its own
// size, on a HiDPI surface the 32-pixel image for a 16-pixel icon.
TEST(LoadIcon, ProgramIconDrawsTheGroupsImageOfTheSurfacesSize)
{
    HICON icon = LoadIcon(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDR_MAINFRAME));
    ASSERT_NE(icon, nullptr);
    const display::Surface big = gdi::IconPicture(icon);
    constexpr std::uint32_t kBackdrop = 0x123456;
    const auto drawn = [&](int scale) {
        display::Surface s(16 * scale, 16 * scale, kBackdrop);
        s.scale = scale;
        HDC dc = gdi::CreateSurfaceDC(&s, POINT{0, 0}, {RECT{0, 0, 16, 16}});
        DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
        gdi::DeleteSurfaceDC(dc);
        return s;
    };
    const auto shown = [&](std::uint32_t p) { return (p >> 24) ? p & 0xFFFFFF : kBackdrop; };
    const display::Surface twice = drawn(2);
    int notBig = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) notBig += twice.at(x, y) != shown(big.at(x, y));
    EXPECT_EQ(notBig, 0) << "the 32-pixel image, as it is";
    const display::Surface once = drawn(1);
    int notShrunk = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) notShrunk += once.at(x, y) != shown(big.at(2 * x, 2 * y));
    EXPECT_GT(notShrunk, 0) << "the 16-pixel image of the group, not the 32-pixel one made smaller";
}

TEST(LoadIcon, SystemIconsAreDistinctSharedPictures)
{
    const UINT_PTR ids[] = {32512, 32513, 32514, 32515, 32516, 32517};
    std::vector<HICON> seen;
    for (UINT_PTR id : ids) {
        SCOPED_TRACE(id);
        HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(id));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(id)), icon);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), icon), 0);
        seen.push_back(icon);
        EXPECT_EQ(gdi::IconPicture(icon).width, 32);
    }
    EXPECT_EQ(LoadIcon(nullptr, IDI_APPLICATION), seen[0]);
}

TEST(LoadIcon, WhatDoesNotExistIsNull)
{
    EXPECT_EQ(LoadIcon(GetModuleHandle(nullptr), MAKEINTRESOURCE(999)), nullptr);
    EXPECT_EQ(LoadIcon(GetModuleHandle(nullptr), "NOSUCHICON"), nullptr);
    EXPECT_EQ(LoadIcon(GetModuleHandle(nullptr), nullptr), nullptr);
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(1)), nullptr);  // no system icon, no program icon group 1
    EXPECT_EQ(LoadIcon(reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(0x99)), MAKEINTRESOURCE(IDR_MAINFRAME)),
              nullptr);
}

TEST(LoadIcon, ADestroyedSharedIconIsMadeAgain)
{
    HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(32515));
    ASSERT_TRUE(DestroyIcon(icon));
    HICON again = LoadIcon(nullptr, MAKEINTRESOURCE(32515));
    ASSERT_NE(again, nullptr);
    ICONINFO info;
    EXPECT_TRUE(GetIconInfo(again, &info));
}

}  // namespace
