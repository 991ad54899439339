// Checks for programs of the framework. A failed ASSERT reports the place on
// the standard error and goes on: a check never ends the program.
#pragma once

namespace afx {
void ReportAssertFailure(const char* file, int line, const char* expression);
}

#define ASSERT(f) ((f) ? (void)0 : ::afx::ReportAssertFailure(__FILE__, __LINE__, #f))
#define VERIFY(f) ASSERT(f)
#define TRACE(...) ((void)0)
