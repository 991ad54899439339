// Colour text: a colour written as "RGB(r,g,b)" in decimal, without spaces.
#pragma once

#include "platform/afx/cstring.h"

CString WriteColorText(COLORREF color);

// Reads what WriteColorText writes, and is forgiving about the rest: a text
// without a capital "RGB" is black; a missing or non-numeric channel is 0;
// each channel keeps its low 8 bits. Never fails.
COLORREF ReadColorText(const CString& strValue);
