// The module loader: a module's table through its one entry point, found
// beside the program; the same module each time, as it is never unloaded;
// and a reason when there is no table.
#include "platform/module/program_module.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/module/test_calls.h"

namespace {

using module_test::TestCalls;

TEST(ProgramModule, LoadsTheTableOrSaysWhyNot)
{
    struct Case {
        const char* file;
        bool loads;
        const char* whyNotHas;  // for a module that does not load
    };
    const Case cases[] = {
        {TEST_MODULE, true, ""},
        {"libmq_no_such_module.so", false, "libmq_no_such_module.so"},
        {MODULE_WITHOUT_ENTRY, false, MQ_MODULE_ENTRY_NAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string whyNot;
        const TestCalls* calls = modules::Load<TestCalls>(c.file, &whyNot);
        EXPECT_EQ(calls != nullptr, c.loads);
        if (calls) {
            EXPECT_EQ(calls->answer(), 42);
            EXPECT_EQ(whyNot, "");
        } else {
            EXPECT_NE(whyNot.find(c.whyNotHas), std::string::npos) << whyNot;
        }
    }
}

TEST(ProgramModule, IsTheSameModuleEveryTime)
{
    const TestCalls* first = modules::Load<TestCalls>(TEST_MODULE);
    ASSERT_NE(first, nullptr);
    const int before = first->count();
    const TestCalls* again = modules::Load<TestCalls>(TEST_MODULE);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->count(), before + 1);  // its state lived on between the loads
}

TEST(ProgramModule, KnowsTheProgramsOwnPath)
{
    const std::string path = modules::ProgramPath();
    EXPECT_EQ(path.front(), '/');
    EXPECT_TRUE(path.ends_with("/test_module")) << path;
}

}  // namespace
