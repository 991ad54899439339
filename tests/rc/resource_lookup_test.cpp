// Finding resources: modules, names and types by number, text or "#n",
// languages, and a defined answer for every kind of misuse.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "platform/resource_format/dialog_template.h"
#include "platform/user/resources.h"
#include "platform/winapi.h"

namespace {

// Takes resources of the module registered as "rc_tests" through find, load, lock and size, and
// checks each step's answer. CaptionOf runs that whole chain and decodes the dialog, so a caption
// shows which language version a lookup picked. Most lookups use dialog 7, which this module holds
// in English and German and the program's own module lacks. The tests only read, so they don't
// depend on their order.
HMODULE TestModule() { return GetModuleHandle("rc_tests"); }

std::string CaptionOf(HRSRC res)
{
    // Data that can't be decoded gives "(none)", so the caller's comparison fails with a readable
    // value.
    const void* data = LockResource(LoadResource(TestModule(), res));
    const auto dlg = resource_format::ReadDialogTemplate(data, SizeofResource(TestModule(), res));
    return dlg ? dlg->title : "(none)";
}

TEST(ResourceLookup, ModulesAreFoundByName)
{
    EXPECT_NE(GetModuleHandle(nullptr), nullptr);
    EXPECT_EQ(GetModuleHandle(resource_format::kProgramModule), GetModuleHandle(nullptr));
    EXPECT_EQ(GetModuleHandle(resource_format::kPlatformModule), GetPlatformModule());
    EXPECT_NE(GetPlatformModule(), GetModuleHandle(nullptr));
    EXPECT_NE(TestModule(), nullptr);
    EXPECT_EQ(GetModuleHandle("RC_TESTS"), TestModule());  // names match without regard to case
    EXPECT_EQ(GetModuleHandle("no such module"), nullptr);
}

TEST(ResourceLookup, NamesAndTypesByNumberTextOrHash)
{
    EXPECT_NE(FindResource(TestModule(), MAKEINTRESOURCE(7), RT_DIALOG), nullptr);
    // "#7" is the number 7 written as text, and "#5" is the number of RT_DIALOG, so this finds the
    // same dialog as the line above.
    EXPECT_NE(FindResource(TestModule(), "#7", "#5"), nullptr);
    EXPECT_NE(FindResource(TestModule(), "NAMEDDIALOG", RT_DIALOG), nullptr);
    EXPECT_NE(FindResource(TestModule(), "NamedDialog", RT_DIALOG), nullptr);
    EXPECT_EQ(FindResource(TestModule(), MAKEINTRESOURCE(8), RT_DIALOG), nullptr);
    EXPECT_EQ(FindResource(TestModule(), MAKEINTRESOURCE(7), RT_ICON), nullptr);
    // each module holds its own
    EXPECT_EQ(FindResource(GetModuleHandle(nullptr), MAKEINTRESOURCE(7), RT_DIALOG), nullptr);
}

TEST(ResourceLookup, LanguagesPickTheirOwnVersion)
{
    struct Case {
        WORD language;
        const char* caption;  // nullptr: none found
    };
    // The low ten bits of a language are the primary language. 0x0807 is 2 << 10 | 7 and 0x0407 is
    // 1 << 10 | 7: both have primary 7, so a Swiss request gets the German dialog.
    const Case cases[] = {
        {0x0409, "English"}, {0x0407, "Deutsch"}, {0x0807, "Deutsch"},  // Swiss German: the primary language
        {0x0000, "English"},                                            // neutral asks for the default
        {0x040C, "English"},                                            // French: the platform's own language
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        HRSRC res = FindResourceEx(TestModule(), RT_DIALOG, MAKEINTRESOURCE(7), c.language);
        ASSERT_NE(res, nullptr);
        EXPECT_EQ(CaptionOf(res), c.caption);
    }
    EXPECT_EQ(CaptionOf(FindResource(TestModule(), MAKEINTRESOURCE(7), RT_DIALOG)), "English");
}

TEST(ResourceLookup, StringTableBlocks)
{
    // Block n holds strings (n - 1) * 16 to n * 16 - 1, so string 17 is the second entry of block
    // 2.
    HRSRC block = FindResource(TestModule(), MAKEINTRESOURCE(2), RT_STRING);  // strings 16..31
    ASSERT_NE(block, nullptr);
    const auto* words = static_cast<const BYTE*>(LockResource(LoadResource(TestModule(), block)));
    // Two count words and nine UTF-16 units make 22 bytes, which covers the reads below.
    ASSERT_GE(SizeofResource(TestModule(), block), 2u * 2 + 2 * 9);
    // Each string is a little-endian count followed at once by its text. The empty string 16 takes
    // just its two count bytes, so the text of string 17 starts at byte 4.
    EXPECT_EQ(words[0] | words[1] << 8, 0);  // string 16: empty
    EXPECT_EQ(words[2] | words[3] << 8, 9);  // string 17: "seventeen"
    EXPECT_EQ(words[4], 's');
}

TEST(ResourceLookup, MisuseGetsDefinedAnswers)
{
    // The made-up handles point at nothing, so the functions must reject them without reading
    // through them.
    const HMODULE bogus = reinterpret_cast<HMODULE>(static_cast<UINT_PTR>(0x1234));
    EXPECT_EQ(FindResource(bogus, MAKEINTRESOURCE(7), RT_DIALOG), nullptr);
    EXPECT_EQ(FindResourceEx(bogus, RT_DIALOG, MAKEINTRESOURCE(7), 0), nullptr);
    EXPECT_EQ(FindResource(TestModule(), nullptr, RT_DIALOG), nullptr);
    EXPECT_EQ(FindResource(TestModule(), MAKEINTRESOURCE(7), nullptr), nullptr);
    const HRSRC fake = reinterpret_cast<HRSRC>(static_cast<UINT_PTR>(0x5678));
    EXPECT_EQ(LoadResource(TestModule(), fake), nullptr);
    EXPECT_EQ(LoadResource(TestModule(), nullptr), nullptr);
    EXPECT_EQ(SizeofResource(TestModule(), fake), 0u);
    EXPECT_EQ(LockResource(nullptr), nullptr);
    char buf[8];
    EXPECT_EQ(GetModuleFileName(bogus, buf, sizeof buf), 0u);
    EXPECT_EQ(GetModuleFileName(nullptr, nullptr, 10), 0u);
    EXPECT_EQ(GetModuleFileName(nullptr, buf, 0), 0u);
}

TEST(ResourceLookup, ModuleFileNameIsTheProgramsPath)
{
    char path[4096];
    const DWORD n = GetModuleFileName(nullptr, path, sizeof path);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(n, std::strlen(path));
    EXPECT_EQ(access(path, X_OK), 0);
    EXPECT_NE(std::string(path).find("test_rc"), std::string::npos);
    char small[5];
    // Five bytes hold four characters and the NUL, yet a cut path returns 5, not 4. An uncut one
    // returns the length without the NUL, as checked above.
    EXPECT_EQ(GetModuleFileName(GetPlatformModule(), small, sizeof small), sizeof small);  // cut: the buffer's size
    EXPECT_EQ(std::string(small), std::string(path, 4));
}

}  // namespace
