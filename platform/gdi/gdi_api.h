// Drawing: the API surface of the gdi layer, in the original platform's shape.
#pragma once

#include "platform/wintypes.h"

// device contexts
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int saved);
int GetDeviceCaps(HDC hdc, int index);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);
BOOL DeleteObject(HGDIOBJ obj);
HGDIOBJ GetStockObject(int index);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL GetViewportOrgEx(HDC hdc, LPPOINT org);
int GetClipBox(HDC hdc, LPRECT rc);
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
// Clips to a copy of `rgn` (in the context's units from its origin, the
// viewport origin not applied) within what the context shows; NULL takes the
// program's clipping away. Answers the kind of the clipping that results.
int SelectClipRgn(HDC hdc, HRGN rgn);

// regions: sets of pixels. The calls that change or read one answer its kind
// (NULLREGION, SIMPLEREGION for one rectangle, COMPLEXREGION), or ERROR for a
// handle that is no region. DeleteObject deletes one.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rc);
// dest = a <mode> b; dest may be a or b. RGN_COPY reads only a.
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
int GetRgnBox(HRGN rgn, LPRECT rc);  // an empty region's box is all zero
BOOL PtInRegion(HRGN rgn, int x, int y);
int OffsetRgn(HRGN rgn, int x, int y);
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;

// colours and modes
COLORREF SetTextColor(HDC hdc, COLORREF c);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF c);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
int SetROP2(HDC hdc, int rop);
int GetROP2(HDC hdc);
COLORREF GetPixel(HDC hdc, int x, int y);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF c);

// system colours: the classic scheme
DWORD GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);

// pens, brushes, shapes
HPEN CreatePen(int style, int width, COLORREF c);
HBRUSH CreateSolidBrush(COLORREF c);
int FillRect(HDC hdc, const RECT* rc, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rc, HBRUSH brush);
BOOL InvertRect(HDC hdc, const RECT* rc);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polygon(HDC hdc, const POINT* pts, int count);
BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);
// Moves the pixels of `scroll` (all that the context shows when null) by dx, dy,
// writing only within `clip` (the scroll rectangle when null). What was
// uncovered goes into `updateRegion` and its bounds into `update` (logical).
BOOL ScrollDC(HDC hdc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN updateRegion, LPRECT update);
BOOL DrawEdge(HDC hdc, LPRECT rc, UINT edge, UINT flags);
BOOL DrawFrameControl(HDC hdc, LPRECT rc, UINT type, UINT state);
BOOL DrawFocusRect(HDC hdc, const RECT* rc);
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;
inline constexpr UINT OBJ_PEN = 1;
inline constexpr UINT OBJ_BRUSH = 2;
inline constexpr UINT OBJ_FONT = 6;
inline constexpr UINT OBJ_BITMAP = 7;
inline constexpr UINT OBJ_REGION = 8;

// bitmaps: rows of bits, each padded to whole 16-bit words; no device context draws them yet
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);

// fonts and text (texts are UTF-8; counts are bytes, -1 for a NUL-ended text)
HFONT CreateFontIndirect(const LOGFONT* lf);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, LPCSTR face);
// A LOGFONT, LOGPEN, LOGBRUSH or BITMAP; with a null `out`, the size it needs.
// A short buffer takes what fits of it.
int GetObject(HGDIOBJ obj, int size, LPVOID out);
BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC tm);
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, LPSIZE size);
// GetTextExtentPoint32's size, and the extent from the text's start to the
// end of each character: `extents` gets one a byte (every byte of a character
// the character's end) for the bytes that fit. With `fit`, the bytes of the
// whole characters within `maxExtent` go there and measuring stops beyond
// them; without it, every byte is measured and `maxExtent` is not read.
BOOL GetTextExtentExPoint(HDC hdc, LPCSTR text, int count, int maxExtent, int* fit, int* extents, LPSIZE size);
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rc, LPCSTR text, UINT count, const int* dx);
int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rc, UINT format);
int MulDiv(int number, int numerator, int denominator);

// icons (an icon's pixels keep their own alpha; the mask leaves the surface alone)
HICON CreateIconFromResourceEx(const BYTE* bits, DWORD size, BOOL icon, DWORD version, int cx, int cy, UINT flags);
int LookupIconIdFromDirectoryEx(const BYTE* dir, BOOL icon, int cx, int cy, UINT flags);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flicker, UINT flags);
BOOL DestroyIcon(HICON icon);
BOOL GetIconInfo(HICON icon, ICONINFO* info);
inline constexpr UINT DI_NORMAL = 0x0003;
