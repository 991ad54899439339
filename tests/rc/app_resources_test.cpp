// Morrowquill's own resources, as the program finds them: the main dialog
// template with its exact bits, the icon group, and the version resource.
#include <gtest/gtest.h>

#include "platform/resource_format/dialog_template.h"
#include "platform/winapi.h"
#include "res/resource.h"
#include "tests/rc/version_tree.h"

namespace {

// The bytes of a resource of the program's own module, empty when it is missing.
std::vector<BYTE> ProgramResource(LPCSTR type, UINT id)
{
    // FindResource takes the name before the type, the reverse of this helper's own parameters.
    // MAKEINTRESOURCE packs the numeric id into the pointer that stands for a name.
    HRSRC res = FindResource(GetModuleHandle(nullptr), MAKEINTRESOURCE(id), type);
    if (!res) return {};
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(GetModuleHandle(nullptr), res)));
    // The bytes are copied out, so the caller owns them and the resource itself needs no release.
    // The length comes from SizeofResource, as the locked pointer carries none.
    return std::vector<BYTE>(data, data + SizeofResource(GetModuleHandle(nullptr), res));
}

TEST(AppResources, MainDialogTemplateHoldsTheExactBits)
{
    const auto bytes = ProgramResource(RT_DIALOG, IDD_MAIN_DIALOG);
    const auto dlg = resource_format::ReadDialogTemplate(bytes.data(), bytes.size());
    // An assertion, as every check below dereferences dlg.
    ASSERT_TRUE(dlg);
    EXPECT_EQ(dlg->style, 0x90C800C0u);
    EXPECT_EQ(dlg->exStyle, 0x40000u);
    EXPECT_EQ(dlg->x, 0);
    EXPECT_EQ(dlg->y, 0);
    EXPECT_EQ(dlg->cx, 207);
    EXPECT_EQ(dlg->cy, 169);
    EXPECT_EQ(dlg->title, "Morrowquill");
    EXPECT_EQ(dlg->pointSize, 8);
    EXPECT_EQ(dlg->typeface, "MS Sans Serif");
    EXPECT_EQ(dlg->weight, 0);
    EXPECT_EQ(dlg->italic, 0);
    EXPECT_EQ(dlg->charset, 1);
    EXPECT_TRUE(dlg->menu.empty());
    EXPECT_TRUE(dlg->windowClass.empty());

    struct Item {
        DWORD id;
        WORD atom;
        const char* text;
        SHORT x, y, cx, cy;
        DWORD style, exStyle;
    };
    // Items are compared by position, so the same controls in another order fail too.
    const Item expected[] = {
        {IDOK, resource_format::kButtonAtom, "OK", 149, 91, 50, 14, 0x50010001, 0},
        {IDCANCEL, resource_format::kButtonAtom, "Cancel", 149, 107, 50, 14, 0x50010000, 0},
        {IDC_INSPECTOR, resource_format::kListBoxAtom, "", 7, 7, 130, 155, 0x50A10161, 0x1},
    };
    // Stops the test on a different count, as the loop indexes both lists with the same i.
    ASSERT_EQ(dlg->items.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const auto& item = dlg->items[i];
        const auto& want = expected[i];
        EXPECT_EQ(item.id, want.id);
        // Comparing optionals makes an item without a class number fail here instead of being
        // dereferenced.
        EXPECT_EQ(item.windowClass.number, std::optional<WORD>(want.atom));
        EXPECT_EQ(item.title.text, want.text);
        EXPECT_EQ(item.x, want.x);
        EXPECT_EQ(item.y, want.y);
        EXPECT_EQ(item.cx, want.cx);
        EXPECT_EQ(item.cy, want.cy);
        EXPECT_EQ(item.style, want.style);
        EXPECT_EQ(item.exStyle, want.exStyle);
    }
}

TEST(AppResources, ResourcesAreUsEnglish)
{
    for (LPCSTR type : {RT_DIALOG, RT_GROUP_ICON}) {
        const UINT id = type == RT_DIALOG ? IDD_MAIN_DIALOG : IDR_MAINFRAME;
        const HRSRC english = FindResourceEx(nullptr, type, MAKEINTRESOURCE(id), 0x0409);
        // Without this check two null handles would count as equal below, and a missing resource
        // would pass.
        EXPECT_NE(english, nullptr);
        // The lookup that names no language must end at the very same entry.
        EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(id), type), english);
        EXPECT_EQ(FindResourceEx(nullptr, type, MAKEINTRESOURCE(id), 0x0407), english);  // the only one there is
    }
}

TEST(AppResources, IconGroupNamesA32AndA16PixelImage)
{
    const auto dir = ProgramResource(RT_GROUP_ICON, IDR_MAINFRAME);
    // A 6-byte header and two 14-byte entries, 34 bytes in all. A missing group comes back empty
    // and stops here.
    ASSERT_EQ(dir.size(), 6u + 2 * 14);
    resource_format::ByteReader in(dir.data(), dir.size());
    EXPECT_EQ(in.u16(), 0);
    EXPECT_EQ(in.u16(), 1);
    EXPECT_EQ(in.u16(), 2);
    // The entries are read in file order, the 32-pixel one first. Each pass must consume exactly
    // 14 bytes (1+1+1+1+2+2+4+2), or the next entry is read out of step.
    for (int size : {32, 16}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(in.u8(), size);
        EXPECT_EQ(in.u8(), size);
        EXPECT_EQ(in.u8(), 16);
        // These two fields are not checked, but they must be read to bring the reader to the bit
        // count.
        in.u8();
        in.u16();
        EXPECT_EQ(in.u16(), 4);
        const auto bytes = in.u32();
        const auto id = in.u16();
        ASSERT_TRUE(bytes && id);
        // The group holds only the directory. The pixels are in a separate RT_ICON resource, found
        // by the id in the entry.
        const auto image = ProgramResource(RT_ICON, *id);
        ASSERT_EQ(image.size(), *bytes);
        // a DIB of that size: 40-byte header, height doubled for the mask, 4 bits per pixel
        resource_format::ByteReader header(image.data(), image.size());
        EXPECT_EQ(header.u32(), 40u);
        EXPECT_EQ(header.u32(), static_cast<DWORD>(size));
        // For the 32-pixel image this is 64, for the 16-pixel one 32.
        EXPECT_EQ(header.u32(), static_cast<DWORD>(2 * size));
        EXPECT_EQ(header.u16(), 1);
        EXPECT_EQ(header.u16(), 4);
    }
}

TEST(AppResources, VersionResourceHoldsEveryField)
{
    const auto bytes = ProgramResource(RT_VERSION, 1);
    const auto tree = rc_test::ReadVersionTree(bytes.data(), bytes.size());
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->rootKey, "VS_VERSION_INFO");
    const std::vector<DWORD> fixed = {0xFEEF04BD, 0x00010000, 0x00010000, 0x00000001, 0x00010000, 0x00000001, 0x3F,
                                      0,          4,          1,          0,          0,          0};
    EXPECT_EQ(tree->fixed, fixed);

    // The table's name is language 0409 and code page 04B0 in hex. Adding a key gives a full path,
    // such as StringFileInfo/040904B0/FileVersion.
    const std::string table = "StringFileInfo/040904B0/";
    const std::pair<const char*, const char*> strings[] = {
        {"CompanyName", ""},
        {"FileDescription", "Morrowquill MFC Application"},
        {"FileVersion", "1, 0, 0, 1"},
        {"InternalName", "Morrowquill"},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "Morrowquill.EXE"},
        {"ProductName", "Morrowquill Application"},
        {"ProductVersion", "1, 0, 0, 1"},
    };
    for (const auto& [key, value] : strings) {
        SCOPED_TRACE(key);
        const auto it = tree->values.find(table + key);
        // An empty string such as CompanyName must still be present as an entry, not just read as
        // empty.
        ASSERT_NE(it, tree->values.end());
        EXPECT_EQ(it->second.type, 1);
        EXPECT_EQ(it->second.text(), value);
    }
    const auto translation = tree->values.find("VarFileInfo/Translation");
    ASSERT_NE(translation, tree->values.end());
    EXPECT_EQ(translation->second.type, 0);
    // Two little-endian words, 0x0409 and 0x04B0, the same pair that names the string table.
    EXPECT_EQ(translation->second.bytes, (std::vector<BYTE>{0x09, 0x04, 0xB0, 0x04}));
}

}  // namespace
