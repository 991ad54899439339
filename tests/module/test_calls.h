// The table of calls of the loader tests' own module.
#pragma once

namespace module_test {

struct TestCalls {
    int (*answer)();
    int (*count)();  // how many times it was called in this process, this call included
};

}  // namespace module_test
