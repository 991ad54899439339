#include "inspector/color_text.h"

#include "inspector/text_to_int.h"

CString WriteColorText(COLORREF color)
{
    CString text;
    text.Format("RGB(%d,%d,%d)", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

// Once "RGB" occurs anywhere, red is taken from index 4 on, as if the text
// began with "RGB(". A missing separator (-1) makes a negative or cut count,
// which Mid turns into an empty or partial piece.
COLORREF ReadColorText(const CString& strValue)
{
    if (strValue.Find("RGB") == -1) return RGB(0, 0, 0);
    const int c1 = strValue.Find(',', 3);
    const int red = TextToInt(strValue.Mid(4, c1 - 4));
    const int c2 = strValue.Find(',', c1 + 1);
    const int green = TextToInt(strValue.Mid(c1 + 1, c2 - c1 - 1));
    const int c3 = strValue.Find(')', c2 + 1);
    const int blue = TextToInt(strValue.Mid(c2 + 1, c3 - c2 - 1));
    return RGB(red, green, blue);
}
