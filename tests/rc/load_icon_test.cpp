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
    EXPECT_EQ(LoadIcon(reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(0x99)), MAKEINTRESOURCE(IDR_MAINFRAME)), nullptr);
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
