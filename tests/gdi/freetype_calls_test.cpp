// FreeType opened at run time: every call of the table bound from the
// system's library, and a library that is not FreeType, or none, refused
// with a reason that names it.
#include "platform/gdi/freetype_calls.h"

#include <gtest/gtest.h>

#include <string>

namespace gdi_test {
namespace {

TEST(FreeTypeCalls, LoadsTheLibraryOrSaysWhyNot)
{
    struct Case {
        const char* soname;
        const char* fault;  // its start; empty when it loads
    };
    const Case cases[] = {
        {"libfreetype.so.6", ""},
        {"libc.so.6", "libc.so.6 has no FT_Init_FreeType"},
        {"libmq_no_such_freetype.so.6", "libmq_no_such_freetype.so.6 cannot be opened: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soname);
        const gdi::FreeTypeLoad load = gdi::LoadFreeType(c.soname);
        EXPECT_EQ(load.calls.has_value(), *c.fault == '\0');
        EXPECT_TRUE(load.fault.starts_with(c.fault)) << load.fault;
        if (!load.calls) continue;
        EXPECT_EQ(load.fault, "");
        // The calls are FreeType's: a library starts and ends through them.
        FT_Library library = nullptr;
        ASSERT_EQ(load.calls->Init_FreeType(&library), 0);
        EXPECT_NE(library, nullptr);
        EXPECT_EQ(load.calls->Done_FreeType(library), 0);
    }
}

TEST(FreeTypeCalls, AStartedLoadGivesTheSystemsCalls)
{
    gdi::StartLoadingFreeType();
    gdi::StartLoadingFreeType();  // once: the second start changes nothing
    const gdi::FreeTypeCalls* calls = gdi::FreeType();
    ASSERT_NE(calls, nullptr);
    EXPECT_EQ(gdi::FreeType(), calls);
    const gdi::FreeTypeLoad direct = gdi::LoadFreeType("libfreetype.so.6");
    ASSERT_TRUE(direct.calls);
    EXPECT_EQ(calls->Load_Glyph, direct.calls->Load_Glyph);  // the one library, never loaded twice
}

}  // namespace
}  // namespace gdi_test
