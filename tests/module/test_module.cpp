// A module as the program's modules are written: one entry point, one table.
#include "platform/module/program_module.h"
#include "tests/module/test_calls.h"

namespace {

int Answer() { return 42; }
int Count()
{
    static int calls = 0;
    return ++calls;
}

constexpr module_test::TestCalls kCalls{Answer, Count};

}  // namespace

MQ_MODULE_ENTRY(const module_test::TestCalls*) { return &kCalls; }
