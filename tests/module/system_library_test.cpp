// A library opened at run time: its functions bound by name, or the first
// thing that went wrong, said once.
#include "platform/module/system_library.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/module/program_module.h"
#include "tests/module/test_calls.h"

namespace {

using Entry = const module_test::TestCalls* (*)();

TEST(SystemLibrary, BindsFunctionsOrSaysWhatIsMissing)
{
    struct Case {
        const char* library;
        const char* function;
        const char* fault;  // its start; empty when the function is bound
    };
    const Case cases[] = {
        {TEST_MODULE_PATH, MQ_MODULE_ENTRY_NAME, ""},
        {TEST_MODULE_PATH, "NoSuchFunction", "has no NoSuchFunction"},
        {"libmq_no_such_library.so.1", MQ_MODULE_ENTRY_NAME, "cannot be opened: libmq_no_such_library.so.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.library) + " " + c.function);
        modules::SystemLibrary library(c.library);
        Entry entry = reinterpret_cast<Entry>(1);  // bind must overwrite it
        library.bind(entry, c.function);
        EXPECT_EQ(library.complete(), *c.fault == '\0');
        EXPECT_TRUE(library.fault().starts_with(c.fault)) << library.fault();
        if (library.complete()) EXPECT_EQ(entry()->answer(), 42);
        else EXPECT_EQ(entry, nullptr);
    }
}

TEST(SystemLibrary, KeepsTheFirstFault)
{
    modules::SystemLibrary library(TEST_MODULE_PATH);
    Entry first = nullptr;
    Entry second = nullptr;
    Entry found = nullptr;
    library.bind(first, "FirstMissing");
    library.bind(found, MQ_MODULE_ENTRY_NAME);
    library.bind(second, "SecondMissing");
    EXPECT_EQ(library.fault(), "has no FirstMissing");
    EXPECT_FALSE(library.complete());
    ASSERT_NE(found, nullptr);  // a fault does not stop the binds after it
    EXPECT_EQ(found()->answer(), 42);
}

}  // namespace
