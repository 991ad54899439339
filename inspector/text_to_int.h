// The C runtime's text-to-integer conversion: leading white space skipped,
// an optional sign, then decimal digits up to the first non-digit.
#pragma once

#include "platform/wintypes.h"

// No digits (or a null text) gives 0. A number beyond the int range gives
// INT_MAX or INT_MIN, as the original platform's C runtime returns.
int TextToInt(LPCTSTR psz);
