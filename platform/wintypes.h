// The platform's API types and constants: the names and numeric values that
// code written for the original window system expects. Every layer may use it.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- scalar types -----------------------------------------------------------
using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using CHAR = char;
using TCHAR = char;
using WCHAR = char16_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using ATOM = WORD;
using COLORREF = DWORD;
using LPSTR = char*;
using LPCSTR = const char*;
using LPTSTR = char*;
using LPCTSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using PBYTE = BYTE*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPCOLORREF = COLORREF*;

// BOOL is an int, so a result may be nonzero without being TRUE: 2 passes an if but is not equal
// to TRUE. Test results against FALSE or directly.
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
#ifndef NULL
// Used only when nothing has defined NULL yet; <cstddef>, included above, does, so its definition
// is normally the one that stays.
#define NULL nullptr
#endif

// ---- handles: distinct opaque pointer types ---------------------------------
#define MQ_DECLARE_HANDLE(name)                                                                                        \
    struct name##__;                                                                                                   \
    using name = name##__*
// Each handle type points to a struct of its own that is only declared here. Passing an HWND where
// an HDC is wanted therefore doesn't compile, and neither does looking inside a handle.
MQ_DECLARE_HANDLE(HWND);
MQ_DECLARE_HANDLE(HDC);
MQ_DECLARE_HANDLE(HFONT);
MQ_DECLARE_HANDLE(HBRUSH);
MQ_DECLARE_HANDLE(HPEN);
MQ_DECLARE_HANDLE(HBITMAP);
MQ_DECLARE_HANDLE(HRGN);
// HCURSOR below is another name for this type, so icons and cursors pass for each other without a
// cast.
MQ_DECLARE_HANDLE(HICON);
MQ_DECLARE_HANDLE(HMENU);
MQ_DECLARE_HANDLE(HINSTANCE);
MQ_DECLARE_HANDLE(HRSRC);
MQ_DECLARE_HANDLE(HGLOBAL);
#undef MQ_DECLARE_HANDLE
using HCURSOR = HICON;
using HMODULE = HINSTANCE;
using HGDIOBJ = void*;

// ---- word packing -----------------------------------------------------------
constexpr WORD LOWORD(DWORD_PTR v) { return static_cast<WORD>(v & 0xFFFF); }
// Takes bits 16 to 31 and drops whatever a 64-bit value holds above them: 0x012C0190 gives 0x012C,
// which is 300, and LOWORD gives 0x0190, which is 400.
constexpr WORD HIWORD(DWORD_PTR v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(DWORD_PTR v) { return static_cast<BYTE>(v & 0xFF); }
// Bits 8 to 15, not the topmost byte of a wider value: 0x1234 gives 0x12, and LOBYTE gives 0x34.
constexpr BYTE HIBYTE(DWORD_PTR v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
constexpr LONG MAKELONG(WORD lo, WORD hi)
{
    // Both halves are widened to unsigned 32 bits before the shift. A WORD alone would be promoted
    // to a signed int, and a high half of 0x8000 or more would be shifted into its sign bit. With
    // such a high half the result is negative.
    return static_cast<LONG>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
// Passes through DWORD so that the upper half of a 64-bit WPARAM stays zero: a high word of 0xFF88
// gives 0xFF880000, with no sign bits above it.
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(lo, hi))); }
// Here the sign is carried up: a high word of 0x8000 fills the upper half of a 64-bit LPARAM with
// ones. LOWORD and HIWORD read only the low 32 bits, so unpacking isn't affected.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
// The word is read back as signed, since a point may lie left of or above the origin: 0xFFF6 gives
// -10, where LOWORD alone would give 65526.
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lp))); }
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lp))); }
// Signed for the same reason as the coordinates: a high word of 0xFF88 is -120, one notch the
// other way.
constexpr int GET_WHEEL_DELTA_WPARAM(WPARAM wp) { return static_cast<SHORT>(HIWORD(wp)); }
// The amount for one notch of the wheel, so a delta of 240 is two notches. Finer wheels can send
// smaller parts, which have to be added up.
inline constexpr int WHEEL_DELTA = 120;

// Resource names: small integers travel in the pointer, as on the original platform.
inline LPSTR MAKEINTRESOURCE(UINT_PTR id) { return reinterpret_cast<LPSTR>(id & 0xFFFF); }
// Also true for null, which reads as number 0. Test this before treating such a pointer as text:
// MAKEINTRESOURCE(32512) is the bare value 0x7F00 and points at nothing.
inline bool IS_INTRESOURCE(LPCSTR p) { return (reinterpret_cast<UINT_PTR>(p) >> 16) == 0; }

// ---- colours ----------------------------------------------------------------
constexpr COLORREF RGB(int r, int g, int b)
{
    // Red is the lowest byte, so RGB(255, 128, 0) is 0x000080FF, the reverse of the usual web
    // notation. Each part is cut to 8 bits, so 256 becomes 0 instead of spilling into the next
    // colour.
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
// The three readers undo RGB: for 0x000080FF they give 255, 128 and 0. The top byte is ignored.
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }
// Its top byte is set, which RGB leaves at zero, so it can't equal a colour made by RGB.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// ---- geometry ---------------------------------------------------------------
struct POINT {
    // LONG is 32 bits wide here on every system, unlike the language's own long, so a POINT takes
    // 8 bytes.
    LONG x = 0;
    LONG y = 0;
};
struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};
// right and bottom are exclusive
struct RECT {
    // With the right edge outside, the width is right - left: from 10 to 50 is 40 pixels, the last
    // of them 49. The default, four zeros, is an empty rectangle.
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};
using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// ---- messages ---------------------------------------------------------------
struct MSG {
    // Null when the message is for no particular window, as WM_QUIT is.
    HWND hwnd = nullptr;
    UINT message = 0;
    // wParam and lParam are as wide as a pointer, so either may carry an address; what they mean
    // depends on the message.
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};
using LPMSG = MSG*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// WNDCLASS below is the same type, so RegisterClass simply passes its argument on and a plain
// WNDCLASS has the small icon field too.
struct WNDCLASSEX {
    UINT cbSize = sizeof(WNDCLASSEX);
    UINT style = 0;
    // Required: RegisterClassEx returns 0 when it is null.
    WNDPROC lpfnWndProc = nullptr;
    // Taken but not kept; GetClassInfoEx answers 0 for it, and null for lpszMenuName.
    int cbClsExtra = 0;
    // Bytes set aside in each window of the class, not in the class itself. Registration turns a
    // negative count into 0.
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    // Either a brush or a colour index plus one cast to a brush, as ResolveBrush reads it:
    // COLOR_WINDOW + 1, which is 6, stands for colour 5.
    HBRUSH hbrBackground = nullptr;
    LPCSTR lpszMenuName = nullptr;
    // Must be real, non-empty text: an atom in its place is refused, and so is a name that differs
    // from a registered one only in case.
    LPCSTR lpszClassName = nullptr;
    HICON hIconSm = nullptr;
};
using WNDCLASS = WNDCLASSEX;

// What lParam points to in WM_NCCREATE and WM_CREATE. CreateWindowEx keeps it on its stack, so a
// handler must copy what it wants to hold on to. Height stands before width and y before x, so
// fill it by name and not by position.
struct CREATESTRUCT {
    // The last argument of CreateWindowEx, passed on untouched; a window procedure usually
    // receives its object this way.
    LPVOID lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;  // the control id for a child window
    // The parent as the caller gave it. For a window without WS_CHILD the real owner may be
    // another one, the top-level window that this one lies in.
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    // Signed, unlike the DWORD style it is made from, so a style with WS_POPUP, the top bit, shows
    // as a negative number. Testing bits with & still works.
    LONG style = 0;
    LPCSTR lpszName = nullptr;
    LPCSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[32] = {};
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// Sent with WM_WINDOWPOSCHANGING, where a handler's edits are applied, and again with
// WM_WINDOWPOSCHANGED, where it is only a report. window_pos.cpp fills it by position, so the
// order of the fields must stay.
struct WINDOWPOS {
    HWND hwnd = nullptr;
    // The window to be placed under, or one of the HWND_TOP family. It has no effect when flags
    // has SWP_NOZORDER.
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

// WM_GETMINMAXINFO: the sizes a window may take, which it may change.
struct MINMAXINFO {
    // AskMinMaxInfo leaves this zero and fills in the other four before the window sees them.
    POINT ptReserved{};
    POINT ptMaxSize{};      // maximized
    POINT ptMaxPosition{};  // maximized
    // If a handler leaves this above the maximum, ClampToTrackSize lets this one win.
    POINT ptMinTrackSize{};
    POINT ptMaxTrackSize{};
};
using LPMINMAXINFO = MINMAXINFO*;

// CtlType takes an ODT_ value, itemAction the ODA_ bits and itemState the ODS_ bits.
struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;  // (UINT)-1 for a focus request in an empty list
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    HDC hDC = nullptr;
    // In the coordinates of hDC, and the drawing should stay inside it.
    RECT rcItem;
    ULONG_PTR itemData = 0;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

// Has no window handle, unlike the drawing and deleting structures, so a handler has to tell
// controls apart by CtlID. It answers by writing itemHeight, and itemWidth where that matters,
// into the structure.
struct MEASUREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    ULONG_PTR itemData = 0;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

struct DELETEITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    HWND hwndItem = nullptr;
    // The value the program attached to the row. This message is the time to free it if it is a
    // pointer the program owns.
    ULONG_PTR itemData = 0;
};
using LPDELETEITEMSTRUCT = DELETEITEMSTRUCT*;

// Asks how item 1 stands to item 2 in sorting; the answer to the message is -1, 0 or 1 for before,
// equal or after.
struct COMPAREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    HWND hwndItem = nullptr;
    UINT itemID1 = 0;
    ULONG_PTR itemData1 = 0;
    UINT itemID2 = 0;
    ULONG_PTR itemData2 = 0;
    DWORD dwLocaleId = 0;
};
using LPCOMPAREITEMSTRUCT = COMPAREITEMSTRUCT*;

struct SCROLLINFO {
    // Set by default, so a structure made with its initializers is ready for use; one cleared with
    // memset loses it.
    UINT cbSize = sizeof(SCROLLINFO);
    // SIF_ bits say which of the other fields count; the ones not named are left alone.
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};
using LPSCROLLINFO = SCROLLINFO*;

inline constexpr UINT WM_NULL = 0x0000;
// An answer of -1 makes CreateWindowEx destroy the window and return null. The client area has
// been computed by then.
inline constexpr UINT WM_CREATE = 0x0001;
// Reaches a parent before its children, so the children still exist while a parent handles it.
inline constexpr UINT WM_DESTROY = 0x0002;
// Carries the corner of the client area, not of the window with its frame.
inline constexpr UINT WM_MOVE = 0x0003;
// Carries the client width and height as two 16-bit words. It is also sent once during creation,
// between WM_CREATE and WM_MOVE.
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
// Sent after the style bit has changed, so IsWindowEnabled-style checks in the handler see the new
// state.
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETREDRAW = 0x000B;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
// Sent by ShowWindow before WS_VISIBLE changes, and only when it is going to change.
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_ACTIVATEAPP = 0x001C;
// Sent by EnableWindow to a window being disabled, so that it can give up a drag or capture in
// progress.
inline constexpr UINT WM_CANCELMODE = 0x001F;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_MOUSEACTIVATE = 0x0021;
// During creation this arrives even before WM_NCCREATE, so a window procedure that sets up its
// data there must cope with having none yet.
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;
inline constexpr UINT WM_ICONERASEBKGND = 0x0027;
inline constexpr UINT WM_NEXTDLGCTL = 0x0028;
inline constexpr UINT WM_DRAWITEM = 0x002B;
inline constexpr UINT WM_MEASUREITEM = 0x002C;
inline constexpr UINT WM_DELETEITEM = 0x002D;
inline constexpr UINT WM_VKEYTOITEM = 0x002E;
inline constexpr UINT WM_CHARTOITEM = 0x002F;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_QUERYDRAGICON = 0x0037;
inline constexpr UINT WM_COMPAREITEM = 0x0039;
// The last chance to alter a move, size or stacking: edits to the WINDOWPOS are used, though the
// size is held to the platform's limit again.
inline constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
inline constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_HELP = 0x0053;
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
inline constexpr UINT WM_GETICON = 0x007F;
inline constexpr UINT WM_SETICON = 0x0080;
// Must be answered with nonzero, or CreateWindowEx destroys the window and returns null.
inline constexpr UINT WM_NCCREATE = 0x0081;
// The last message a window gets: its timers, queued messages and the window itself are released
// right after it. Children get theirs before their parent, the reverse of WM_DESTROY.
inline constexpr UINT WM_NCDESTROY = 0x0082;
// RecalcClient passes the window rectangle in lParam, and the handler shrinks it to the client
// area.
inline constexpr UINT WM_NCCALCSIZE = 0x0083;
inline constexpr UINT WM_NCHITTEST = 0x0084;
inline constexpr UINT WM_NCPAINT = 0x0085;
inline constexpr UINT WM_NCACTIVATE = 0x0086;
inline constexpr UINT WM_GETDLGCODE = 0x0087;
inline constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_NCLBUTTONUP = 0x00A2;
inline constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;  // wParam: a Unicode code point (the edit stores it as UTF-8)
// The three system key messages are the plain ones plus 4: 0x0100 to 0x0102 become 0x0104 to
// 0x0106.
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_INITDIALOG = 0x0110;
// wParam holds the control or command id in its low word and the notification code in its high
// word; lParam is the control's window.
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_INITMENU = 0x0116;
inline constexpr UINT WM_INITMENUPOPUP = 0x0117;
inline constexpr UINT WM_ENTERIDLE = 0x0121;
inline constexpr UINT WM_CTLCOLORMSGBOX = 0x0132;
inline constexpr UINT WM_CTLCOLOREDIT = 0x0133;
inline constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
inline constexpr UINT WM_CTLCOLORBTN = 0x0135;
inline constexpr UINT WM_CTLCOLORDLG = 0x0136;
inline constexpr UINT WM_CTLCOLORSCROLLBAR = 0x0137;
// The seven colour messages are numbered without gaps, so subtracting gives the CTLCOLOR_ kind:
// 0x0138 - 0x0132 is 6, CTLCOLOR_STATIC. A message added among them would break that.
inline constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
// what a WM_CTLCOLOR* message asks about, counted from WM_CTLCOLORMSGBOX
inline constexpr UINT CTLCOLOR_MSGBOX = 0;
inline constexpr UINT CTLCOLOR_EDIT = 1;
inline constexpr UINT CTLCOLOR_LISTBOX = 2;
inline constexpr UINT CTLCOLOR_BTN = 3;
inline constexpr UINT CTLCOLOR_DLG = 4;
inline constexpr UINT CTLCOLOR_SCROLLBAR = 5;
inline constexpr UINT CTLCOLOR_STATIC = 6;
// First and last bound a range test and equal WM_MOUSEMOVE and WM_MOUSEWHEEL, so a switch can't
// have a case for both names of a pair.
inline constexpr UINT WM_MOUSEFIRST = 0x0200;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
// Three messages to a button, in the order down, up, double click. Counted from here, 0x0206 is 5:
// 5 / 3 is 1, the right button, and 5 % 3 is 2, the double click.
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr UINT WM_MOUSELAST = 0x020A;
inline constexpr UINT WM_ENTERMENULOOP = 0x0211;
inline constexpr UINT WM_EXITMENULOOP = 0x0212;
inline constexpr UINT WM_CAPTURECHANGED = 0x0215;
inline constexpr UINT WM_CUT = 0x0300;
inline constexpr UINT WM_COPY = 0x0301;
inline constexpr UINT WM_PASTE = 0x0302;
inline constexpr UINT WM_CLEAR = 0x0303;
inline constexpr UINT WM_UNDO = 0x0304;
// Values from here up to WM_APP are for a window class's own use, so the same number can mean
// different things to different classes; the DM_ messages of dialogs begin here.
inline constexpr UINT WM_USER = 0x0400;
inline constexpr UINT WM_APP = 0x8000;

// key and button state in mouse messages' wParam
inline constexpr UINT MK_LBUTTON = 0x0001;
// Single bits that add up: a left drag with Control held is 0x0001 | 0x0008, or 0x0009.
inline constexpr UINT MK_RBUTTON = 0x0002;
inline constexpr UINT MK_SHIFT = 0x0004;
inline constexpr UINT MK_CONTROL = 0x0008;
inline constexpr UINT MK_MBUTTON = 0x0010;

// WM_ACTIVATE / WM_MOUSEACTIVATE / WM_SIZE / WM_SETICON
inline constexpr UINT WA_INACTIVE = 0;
// Both this and WA_CLICKACTIVE mean the window becomes active, so compare with WA_INACTIVE when
// only that matters.
inline constexpr UINT WA_ACTIVE = 1;
inline constexpr UINT WA_CLICKACTIVE = 2;
inline constexpr int MA_ACTIVATE = 1;
// Activates the window but drops the click that caused it, so the click does nothing inside the
// window.
inline constexpr int MA_ACTIVATEANDEAT = 2;
inline constexpr int MA_NOACTIVATE = 3;
inline constexpr UINT SIZE_RESTORED = 0;
// Sent by Minimize with the size of the icon's tile. Code that lays out controls usually skips it.
inline constexpr UINT SIZE_MINIMIZED = 1;
inline constexpr WPARAM ICON_SMALL = 0;
inline constexpr WPARAM ICON_BIG = 1;

// WM_SYSCOMMAND
inline constexpr UINT SC_MOVE = 0xF010;
// The low four bits of the SC_ values are zero. Mask wParam with 0xFFF0 before comparing, since
// those bits may be in use by the system.
inline constexpr UINT SC_MINIMIZE = 0xF020;
inline constexpr UINT SC_CLOSE = 0xF060;
inline constexpr UINT SC_RESTORE = 0xF120;

// WM_NCHITTEST results
inline constexpr int HTERROR = -2;
// Negative, like HTERROR, so a hit test result must be kept in a signed type. It passes the point
// on to a window underneath.
inline constexpr int HTTRANSPARENT = -1;
inline constexpr int HTNOWHERE = 0;
inline constexpr int HTCLIENT = 1;
inline constexpr int HTCAPTION = 2;
inline constexpr int HTSYSMENU = 3;
inline constexpr int HTHSCROLL = 6;
inline constexpr int HTVSCROLL = 7;
inline constexpr int HTMINBUTTON = 8;
inline constexpr int HTMAXBUTTON = 9;
inline constexpr int HTBORDER = 18;
inline constexpr int HTCLOSE = 20;

// ---- window styles ----------------------------------------------------------
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
// WS_OVERLAPPED is zero and can't be tested as a bit; a window is overlapped when it has neither
// this bit nor WS_CHILD, which is how TracksSize and CreateWindowEx decide.
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
// The window's own setting only: a child can have it while a hidden parent keeps it off the
// screen.
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
// Two bits, WS_BORDER and WS_DLGFRAME together. A simple & is also true for a window with only a
// border, so compare the masked value with WS_CAPTION itself.
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
// The same bit as WS_MINIMIZEBOX, as WS_TABSTOP is the same as WS_MAXIMIZEBOX. On a control it
// concerns keyboard movement in a dialog, on a framed window the caption's buttons.
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// Comes to 0x00CF0000. WS_VISIBLE isn't part of it, so such a window stays hidden until it is
// shown.
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

inline constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
inline constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
// Restack sets and clears this when a window is placed with HWND_TOPMOST or HWND_NOTOPMOST.
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;
inline constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
inline constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
inline constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
inline constexpr DWORD WS_EX_STATICEDGE = 0x00020000;
inline constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

// With this bit or the next, a change of height or width repaints the whole client area instead of
// only the part that is new.
inline constexpr DWORD CS_VREDRAW = 0x0001;
inline constexpr DWORD CS_HREDRAW = 0x0002;
// Without this bit a window gets a second plain button press where a double click would have come.
inline constexpr DWORD CS_DBLCLKS = 0x0008;
inline constexpr DWORD CS_OWNDC = 0x0020;
inline constexpr DWORD CS_PARENTDC = 0x0080;
inline constexpr DWORD CS_SAVEBITS = 0x0800;
inline constexpr DWORD CS_GLOBALCLASS = 0x4000;

// dialog styles
inline constexpr DWORD DS_ABSALIGN = 0x0001;
// The low 16 bits of a style belong to the window's class, so the same bit recurs with other
// meanings in the LBS_, CBS_, ES_, BS_ and SS_ groups.
inline constexpr DWORD DS_SYSMODAL = 0x0002;
inline constexpr DWORD DS_3DLOOK = 0x0004;
inline constexpr DWORD DS_FIXEDSYS = 0x0008;
inline constexpr DWORD DS_NOFAILCREATE = 0x0010;
inline constexpr DWORD DS_SETFONT = 0x0040;
inline constexpr DWORD DS_MODALFRAME = 0x0080;
inline constexpr DWORD DS_NOIDLEMSG = 0x0100;
inline constexpr DWORD DS_SETFOREGROUND = 0x0200;
inline constexpr DWORD DS_CONTROL = 0x0400;
inline constexpr DWORD DS_CENTER = 0x0800;
inline constexpr DWORD DS_CENTERMOUSE = 0x1000;
inline constexpr DWORD DS_CONTEXTHELP = 0x2000;
// Comes to 0x0048; both bits must be there, so compare the masked value and not just for nonzero.
inline constexpr DWORD DS_SHELLFONT = DS_SETFONT | DS_FIXEDSYS;

// ---- list box ---------------------------------------------------------------
inline constexpr DWORD LBS_NOTIFY = 0x0001;
inline constexpr DWORD LBS_SORT = 0x0002;
inline constexpr DWORD LBS_NOREDRAW = 0x0004;
inline constexpr DWORD LBS_MULTIPLESEL = 0x0008;
inline constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
// For owner-drawn lists: the list keeps the text itself. Without it an owner-drawn list stores
// only the value it was given for the row.
inline constexpr DWORD LBS_HASSTRINGS = 0x0040;
inline constexpr DWORD LBS_USETABSTOPS = 0x0080;
inline constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
inline constexpr DWORD LBS_MULTICOLUMN = 0x0200;
inline constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x0400;
inline constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
inline constexpr DWORD LBS_DISABLENOSCROLL = 0x1000;
inline constexpr DWORD LBS_NOSEL = 0x4000;
// Mixes list box bits with general window styles and comes to 0x00A00003.
inline constexpr DWORD LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;

inline constexpr UINT LB_ADDSTRING = 0x0180;
inline constexpr UINT LB_INSERTSTRING = 0x0181;
inline constexpr UINT LB_DELETESTRING = 0x0182;
inline constexpr UINT LB_RESETCONTENT = 0x0184;
inline constexpr UINT LB_SETSEL = 0x0185;
inline constexpr UINT LB_SETCURSEL = 0x0186;
inline constexpr UINT LB_GETSEL = 0x0187;
// Answers a row counted from 0, or LB_ERR when no row is selected, so test for the error before
// using the answer as an index.
inline constexpr UINT LB_GETCURSEL = 0x0188;
inline constexpr UINT LB_GETTEXT = 0x0189;
inline constexpr UINT LB_GETTEXTLEN = 0x018A;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr UINT LB_SELECTSTRING = 0x018C;
inline constexpr UINT LB_GETTOPINDEX = 0x018E;
inline constexpr UINT LB_FINDSTRING = 0x018F;
inline constexpr UINT LB_SETTOPINDEX = 0x0197;
inline constexpr UINT LB_GETITEMRECT = 0x0198;
inline constexpr UINT LB_GETITEMDATA = 0x0199;
inline constexpr UINT LB_SETITEMDATA = 0x019A;
inline constexpr UINT LB_SETCARETINDEX = 0x019E;
inline constexpr UINT LB_GETCARETINDEX = 0x019F;
inline constexpr UINT LB_SETITEMHEIGHT = 0x01A0;
inline constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
inline constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
inline constexpr UINT LB_ITEMFROMPOINT = 0x01A9;
inline constexpr LRESULT LB_OKAY = 0;
// Negative, so answers must be kept signed. For LB_GETITEMDATA a stored value of -1 can't be told
// from this error.
inline constexpr LRESULT LB_ERR = -1;
inline constexpr LRESULT LB_ERRSPACE = -2;
inline constexpr int LBN_ERRSPACE = -2;
inline constexpr int LBN_SELCHANGE = 1;
inline constexpr int LBN_DBLCLK = 2;
inline constexpr int LBN_SELCANCEL = 3;
inline constexpr int LBN_SETFOCUS = 4;
inline constexpr int LBN_KILLFOCUS = 5;

// ---- combo box --------------------------------------------------------------
inline constexpr DWORD CBS_SIMPLE = 0x0001;
inline constexpr DWORD CBS_DROPDOWN = 0x0002;
// The kind is a number in the low two bits, not a set of flags: 3 contains both CBS_SIMPLE and
// CBS_DROPDOWN, so mask with 3 and compare.
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
inline constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
inline constexpr DWORD CBS_SORT = 0x0100;
inline constexpr DWORD CBS_HASSTRINGS = 0x0200;
inline constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400;
inline constexpr DWORD CBS_DISABLENOSCROLL = 0x0800;

inline constexpr UINT CB_GETEDITSEL = 0x0140;
inline constexpr UINT CB_LIMITTEXT = 0x0141;
inline constexpr UINT CB_SETEDITSEL = 0x0142;
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_DELETESTRING = 0x0144;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_GETLBTEXTLEN = 0x0149;
inline constexpr UINT CB_INSERTSTRING = 0x014A;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_FINDSTRING = 0x014C;
inline constexpr UINT CB_SELECTSTRING = 0x014D;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT CB_SHOWDROPDOWN = 0x014F;
inline constexpr UINT CB_GETITEMDATA = 0x0150;
inline constexpr UINT CB_SETITEMDATA = 0x0151;
inline constexpr UINT CB_GETDROPPEDCONTROLRECT = 0x0152;
inline constexpr UINT CB_SETITEMHEIGHT = 0x0153;
inline constexpr UINT CB_GETITEMHEIGHT = 0x0154;
inline constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
inline constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
inline constexpr UINT CB_GETCOMBOBOXINFO = 0x0164;
inline constexpr DWORD STATE_SYSTEM_PRESSED = 0x0008;
// No member that is a plain number or handle has a default here, unlike in most structures of this
// header, so the caller has to clear it and set cbSize before sending CB_GETCOMBOBOXINFO.
struct COMBOBOXINFO {
    DWORD cbSize;
    RECT rcItem;
    RECT rcButton;
    DWORD stateButton;
    HWND hwndCombo;
    HWND hwndItem;
    HWND hwndList;
};
inline constexpr LRESULT CB_OKAY = 0;
inline constexpr LRESULT CB_ERR = -1;
inline constexpr LRESULT CB_ERRSPACE = -2;
// Travels in the unsigned high word of wParam as 0xFFFF, so the word must be made a signed 16-bit
// number before it is compared with this.
inline constexpr int CBN_ERRSPACE = -1;
inline constexpr int CBN_SELCHANGE = 1;
inline constexpr int CBN_DBLCLK = 2;
// The list box and combo box codes drift apart here: LBN_SETFOCUS is 4, which in a combo box is
// CBN_KILLFOCUS. Know the control's class before reading the code.
inline constexpr int CBN_SETFOCUS = 3;
inline constexpr int CBN_KILLFOCUS = 4;
inline constexpr int CBN_EDITCHANGE = 5;
inline constexpr int CBN_EDITUPDATE = 6;
// Sent before the list opens, which makes it the place to fill the list late.
inline constexpr int CBN_DROPDOWN = 7;
inline constexpr int CBN_CLOSEUP = 8;
inline constexpr int CBN_SELENDOK = 9;
inline constexpr int CBN_SELENDCANCEL = 10;

// ---- edit -------------------------------------------------------------------
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_CENTER = 0x0001;
// Together with ES_CENTER this forms an alignment; left is zero, so it holds when neither bit is
// set.
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_UPPERCASE = 0x0008;
inline constexpr DWORD ES_LOWERCASE = 0x0010;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_NOHIDESEL = 0x0100;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;
inline constexpr DWORD ES_NUMBER = 0x2000;

inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_GETMODIFY = 0x00B8;
inline constexpr UINT EM_SETMODIFY = 0x00B9;
inline constexpr UINT EM_REPLACESEL = 0x00C2;
inline constexpr UINT EM_LIMITTEXT = 0x00C5;
// Another name for EM_LIMITTEXT with the same number; giving both a case in one switch doesn't
// compile.
inline constexpr UINT EM_SETLIMITTEXT = 0x00C5;
inline constexpr UINT EM_CANUNDO = 0x00C6;
inline constexpr UINT EM_UNDO = 0x00C7;
inline constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
inline constexpr UINT EM_SETREADONLY = 0x00CF;
inline constexpr UINT EM_GETLIMITTEXT = 0x00D5;
inline constexpr int EN_SETFOCUS = 0x0100;
inline constexpr int EN_KILLFOCUS = 0x0200;
inline constexpr int EN_CHANGE = 0x0300;
// Comes before the changed text is drawn, while EN_CHANGE comes after.
inline constexpr int EN_UPDATE = 0x0400;
inline constexpr int EN_ERRSPACE = 0x0500;
inline constexpr int EN_MAXTEXT = 0x0501;
inline constexpr int EN_HSCROLL = 0x0601;

// ---- button -----------------------------------------------------------------
inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD BS_CHECKBOX = 0x0002;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
inline constexpr DWORD BS_RADIOBUTTON = 0x0004;
inline constexpr DWORD BS_3STATE = 0x0005;
inline constexpr DWORD BS_AUTO3STATE = 0x0006;
inline constexpr DWORD BS_GROUPBOX = 0x0007;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
inline constexpr DWORD BS_OWNERDRAW = 0x000B;
// The low four bits hold one kind of button as a number. BS_AUTOCHECKBOX, 3, contains the bits of
// both BS_DEFPUSHBUTTON and BS_CHECKBOX, so mask first and then compare.
inline constexpr DWORD BS_TYPEMASK = 0x000F;
inline constexpr DWORD BS_LEFTTEXT = 0x0020;
inline constexpr DWORD BS_LEFT = 0x0100;
inline constexpr DWORD BS_RIGHT = 0x0200;
// Equal to BS_LEFT and BS_RIGHT together, as BS_VCENTER is BS_TOP and BS_BOTTOM. Look for the
// centred case before testing the single bits.
inline constexpr DWORD BS_CENTER = 0x0300;
inline constexpr DWORD BS_TOP = 0x0400;
inline constexpr DWORD BS_BOTTOM = 0x0800;
inline constexpr DWORD BS_VCENTER = 0x0C00;
inline constexpr DWORD BS_PUSHLIKE = 0x1000;
inline constexpr DWORD BS_MULTILINE = 0x2000;
inline constexpr DWORD BS_NOTIFY = 0x4000;
inline constexpr DWORD BS_FLAT = 0x8000;

inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT BM_GETSTATE = 0x00F2;
inline constexpr UINT BM_SETSTATE = 0x00F3;
inline constexpr UINT BM_SETSTYLE = 0x00F4;
inline constexpr UINT BM_CLICK = 0x00F5;
inline constexpr LRESULT BST_UNCHECKED = 0x0000;
inline constexpr LRESULT BST_CHECKED = 0x0001;
inline constexpr LRESULT BST_INDETERMINATE = 0x0002;
// From here on these are flags beside the check state, which fills the low two bits: a checked
// button with the focus is 0x0009.
inline constexpr LRESULT BST_PUSHED = 0x0004;
inline constexpr LRESULT BST_FOCUS = 0x0008;
// Zero, the same code a menu choice gives in WM_COMMAND; lParam, null for a menu, tells the two
// apart.
inline constexpr int BN_CLICKED = 0;
inline constexpr int BN_DOUBLECLICKED = 5;
inline constexpr int BN_SETFOCUS = 6;
inline constexpr int BN_KILLFOCUS = 7;

// ---- static -----------------------------------------------------------------
inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_RIGHT = 0x0002;
inline constexpr DWORD SS_ICON = 0x0003;
inline constexpr DWORD SS_BLACKRECT = 0x0004;
inline constexpr DWORD SS_GRAYRECT = 0x0005;
inline constexpr DWORD SS_WHITERECT = 0x0006;
inline constexpr DWORD SS_BLACKFRAME = 0x0007;
inline constexpr DWORD SS_GRAYFRAME = 0x0008;
inline constexpr DWORD SS_WHITEFRAME = 0x0009;
inline constexpr DWORD SS_SIMPLE = 0x000B;
inline constexpr DWORD SS_LEFTNOWORDWRAP = 0x000C;
inline constexpr DWORD SS_OWNERDRAW = 0x000D;
inline constexpr DWORD SS_ETCHEDHORZ = 0x0010;
inline constexpr DWORD SS_ETCHEDVERT = 0x0011;
inline constexpr DWORD SS_ETCHEDFRAME = 0x0012;
// Five bits here, against four for buttons, because the etched kinds reach 0x0012.
inline constexpr DWORD SS_TYPEMASK = 0x001F;
inline constexpr DWORD SS_NOPREFIX = 0x0080;
inline constexpr DWORD SS_NOTIFY = 0x0100;
inline constexpr DWORD SS_CENTERIMAGE = 0x0200;
inline constexpr DWORD SS_SUNKEN = 0x1000;
inline constexpr DWORD SS_EDITCONTROL = 0x2000;
inline constexpr int STN_CLICKED = 0;
inline constexpr UINT STM_SETICON = 0x0170;
inline constexpr UINT STM_GETICON = 0x0171;

// ---- scroll bars ------------------------------------------------------------
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;
// A number of its own and not the two bars combined: SB_HORZ | SB_VERT would be 1, which is just
// SB_VERT.
inline constexpr int SB_BOTH = 3;
inline constexpr int SB_LINEUP = 0;
// The horizontal names repeat the vertical numbers; whether WM_HSCROLL or WM_VSCROLL arrived says
// which direction is meant.
inline constexpr int SB_LINELEFT = 0;
inline constexpr int SB_LINEDOWN = 1;
inline constexpr int SB_LINERIGHT = 1;
inline constexpr int SB_PAGEUP = 2;
inline constexpr int SB_PAGELEFT = 2;
inline constexpr int SB_PAGEDOWN = 3;
inline constexpr int SB_PAGERIGHT = 3;
inline constexpr int SB_THUMBPOSITION = 4;
// Comes repeatedly while the thumb is dragged, and SB_THUMBPOSITION once when it is let go. The
// position in the message has only 16 bits; longer ranges need nTrackPos.
inline constexpr int SB_THUMBTRACK = 5;
inline constexpr int SB_TOP = 6;
inline constexpr int SB_BOTTOM = 7;
inline constexpr int SB_ENDSCROLL = 8;
inline constexpr UINT SIF_RANGE = 0x0001;
inline constexpr UINT SIF_PAGE = 0x0002;
inline constexpr UINT SIF_POS = 0x0004;
inline constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
inline constexpr UINT SIF_TRACKPOS = 0x0010;
// Comes to 0x0017 and leaves out SIF_DISABLENOSCROLL, which changes behaviour instead of naming a
// field.
inline constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
inline constexpr DWORD SBS_HORZ = 0x0000;
inline constexpr DWORD SBS_VERT = 0x0001;
inline constexpr UINT SBM_SETPOS = 0x00E0;
inline constexpr UINT SBM_GETPOS = 0x00E1;
inline constexpr UINT SBM_SETRANGE = 0x00E2;
inline constexpr UINT SBM_GETRANGE = 0x00E3;
inline constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
inline constexpr UINT SBM_GETSCROLLINFO = 0x00EA;

// ---- menus ------------------------------------------------------------------
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_STRING = 0x0000;
// Zero, like MF_STRING and MF_UNCHECKED, so it can't be tested for: an item is enabled when
// neither MF_GRAYED nor MF_DISABLED is set.
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
// Makes the item argument a place counted from 0. Without it the argument is a command id, because
// MF_BYCOMMAND is zero.
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_VCENTERALIGN = 0x0010;
inline constexpr UINT TPM_BOTTOMALIGN = 0x0020;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
// The chosen id becomes the return value instead of arriving as a WM_COMMAND.
inline constexpr UINT TPM_RETURNCMD = 0x0100;

// ---- owner draw -------------------------------------------------------------
inline constexpr UINT ODT_MENU = 1;
inline constexpr UINT ODT_LISTBOX = 2;
inline constexpr UINT ODT_COMBOBOX = 3;
inline constexpr UINT ODT_BUTTON = 4;
inline constexpr UINT ODT_STATIC = 5;
inline constexpr UINT ODA_DRAWENTIRE = 0x0001;
// A selection change can be asked for by itself, with ODS_SELECTED giving the new state; the
// handler then has to draw both the selected and the plain look.
inline constexpr UINT ODA_SELECT = 0x0002;
inline constexpr UINT ODA_FOCUS = 0x0004;
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_GRAYED = 0x0002;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_CHECKED = 0x0008;
inline constexpr UINT ODS_FOCUS = 0x0010;
inline constexpr UINT ODS_DEFAULT = 0x0020;
// Marks the closed field of a combo box, as opposed to a row of its list.
inline constexpr UINT ODS_COMBOBOXEDIT = 0x1000;

// ---- dialogs ----------------------------------------------------------------
inline constexpr int IDOK = 1;
// A dialog also receives this as the command for the Escape key, so it can arrive even if there is
// no button with this id.
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
// Shared by any number of labels, so it can't be used to find one of them. As a 16-bit id it reads
// 0xFFFF.
inline constexpr int IDC_STATIC = -1;
inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;
// Fills the high word of the answer to DM_GETDEFID to show that the low word is a real id: for id
// 1 the answer is 0x534B0001.
inline constexpr WORD DC_HASDEFID = 0x534B;
inline constexpr int DWLP_MSGRESULT = 0;
// The three slots lie 8 bytes apart, enough for a 64-bit pointer each, so reaching DWLP_USER takes
// at least 24 extra bytes in the window.
inline constexpr int DWLP_DLGPROC = 8;
inline constexpr int DWLP_USER = 16;
inline constexpr UINT DLGC_WANTARROWS = 0x0001;
inline constexpr UINT DLGC_WANTTAB = 0x0002;
inline constexpr UINT DLGC_WANTALLKEYS = 0x0004;
// The same bit as DLGC_WANTALLKEYS; the difference is only in how a control decides, by the
// message it is shown.
inline constexpr UINT DLGC_WANTMESSAGE = 0x0004;
inline constexpr UINT DLGC_HASSETSEL = 0x0008;
inline constexpr UINT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr UINT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr UINT DLGC_RADIOBUTTON = 0x0040;
inline constexpr UINT DLGC_WANTCHARS = 0x0080;
inline constexpr UINT DLGC_STATIC = 0x0100;
inline constexpr UINT DLGC_BUTTON = 0x2000;

// message boxes
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
// The set of buttons is a number in the low four bits and the icon a number in the next four, so
// one of each can be combined with |.
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
// Contains the bits of both MB_ICONHAND and MB_ICONQUESTION, so mask with 0x00F0 and compare
// instead of testing single bits.
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONASTERISK = 0x0040;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;

// ---- showing and placing windows ---------------------------------------------
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
// ShowWindow has no case of its own for this: the window is shown and activated at the size it
// has.
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
// ShowWindow treats this like SW_SHOWNA: visible, with the activation left where it is. A
// minimized window stays minimized.
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;
// The SWP_NO flags switch things off, so flags of 0 mean move, size and restack together. Callers
// that want a single change must name the others.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
// Makes SetWindowPos ask for the client area again even though the size is the same, as is needed
// after a change of frame style.
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
// This is null, so a null insertAfter without SWP_NOZORDER raises the window. These four are const
// and not constexpr because a cast from a number to a pointer isn't allowed in a constant
// expression.
inline const HWND HWND_TOP = reinterpret_cast<HWND>(0);
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
// Not a real window: Restack compares with these special values before it looks a handle up.
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);
// Negative indexes name the window's built-in values; indexes from 0 up are byte offsets into its
// extra bytes, as the DWLP_ ones are.
inline constexpr int GWLP_WNDPROC = -4;
inline constexpr int GWLP_HINSTANCE = -6;
inline constexpr int GWLP_HWNDPARENT = -8;
inline constexpr int GWLP_ID = -12;
inline constexpr int GWL_STYLE = -16;
// Stacking isn't redone by writing WS_EX_TOPMOST through this; use SetWindowPos with HWND_TOPMOST.
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWLP_USERDATA = -21;
inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
// Next means further down the stack and previous means nearer the top.
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;
inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_INTERNALPAINT = 0x0002;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_VALIDATE = 0x0008;
inline constexpr UINT RDW_NOERASE = 0x0020;
inline constexpr UINT RDW_NOCHILDREN = 0x0040;
inline constexpr UINT RDW_ALLCHILDREN = 0x0080;
// Paints before the call returns; without it the invalid area waits for the next WM_PAINT.
inline constexpr UINT RDW_UPDATENOW = 0x0100;
inline constexpr UINT RDW_ERASENOW = 0x0200;
inline constexpr UINT RDW_FRAME = 0x0400;
inline constexpr UINT PM_NOREMOVE = 0x0000;
// PM_NOREMOVE is zero, so a peek leaves the message in the queue unless this bit is given, and the
// next peek finds the same one.
inline constexpr UINT PM_REMOVE = 0x0001;

// ---- system metrics and colours ---------------------------------------------
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
// An alias of SM_CXDLGFRAME, the border of a frame that can't be sized. AskMinMaxInfo uses it for
// windows without WS_THICKFRAME and SM_CXFRAME for those with it.
inline constexpr int SM_CXFIXEDFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CYFIXEDFRAME = 8;
inline constexpr int SM_CYVTHUMB = 9;
inline constexpr int SM_CXHTHUMB = 10;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CXCURSOR = 13;
inline constexpr int SM_CYCURSOR = 14;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CXFULLSCREEN = 16;
inline constexpr int SM_CYFULLSCREEN = 17;
inline constexpr int SM_CYVSCROLL = 20;
inline constexpr int SM_CXHSCROLL = 21;
inline constexpr int SM_CXSIZE = 30;
inline constexpr int SM_CYSIZE = 31;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
// This and the next start off the smallest size in WM_GETMINMAXINFO, as SM_CXMAXTRACK and
// SM_CYMAXTRACK start off the largest.
inline constexpr int SM_CXMINTRACK = 34;
inline constexpr int SM_CYMINTRACK = 35;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_CYEDGE = 46;
inline constexpr int SM_CXSMICON = 49;
inline constexpr int SM_CYSMICON = 50;
inline constexpr int SM_CXMINIMIZED = 57;
inline constexpr int SM_CYMINIMIZED = 58;
inline constexpr int SM_CXMAXTRACK = 59;
inline constexpr int SM_CYMAXTRACK = 60;

// Index 0 is a real colour, which is why class brushes carry the index plus one.
inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_DESKTOP = 1;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_ACTIVEBORDER = 10;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
// One of several second names: it and COLOR_BTNFACE are the same index, so changing one colour
// changes the other.
inline constexpr int COLOR_3DFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_3DSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_3DHILIGHT = 20;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;
inline constexpr int COLOR_INFOTEXT = 23;
// The highest index, and the bound ResolveBrush tests against. A colour added after it would be
// taken for a brush handle until that bound is moved too.
inline constexpr int COLOR_INFOBK = 24;

// ---- cursors, icons, resources ----------------------------------------------
inline LPCSTR const IDC_ARROW = MAKEINTRESOURCE(32512);
inline LPCSTR const IDC_IBEAM = MAKEINTRESOURCE(32513);
inline LPCSTR const IDC_WAIT = MAKEINTRESOURCE(32514);
inline LPCSTR const IDC_CROSS = MAKEINTRESOURCE(32515);
inline LPCSTR const IDC_SIZENWSE = MAKEINTRESOURCE(32642);
inline LPCSTR const IDC_SIZENESW = MAKEINTRESOURCE(32643);
inline LPCSTR const IDC_SIZEWE = MAKEINTRESOURCE(32644);
inline LPCSTR const IDC_SIZENS = MAKEINTRESOURCE(32645);
inline LPCSTR const IDC_SIZEALL = MAKEINTRESOURCE(32646);
inline LPCSTR const IDC_NO = MAKEINTRESOURCE(32648);
inline LPCSTR const IDC_HAND = MAKEINTRESOURCE(32649);
// The same number as IDC_ARROW. They don't clash because one is looked up as an icon and the other
// as a cursor.
inline LPCSTR const IDI_APPLICATION = MAKEINTRESOURCE(32512);

inline LPCSTR const RT_CURSOR = MAKEINTRESOURCE(1);
inline LPCSTR const RT_BITMAP = MAKEINTRESOURCE(2);
inline LPCSTR const RT_ICON = MAKEINTRESOURCE(3);
inline LPCSTR const RT_MENU = MAKEINTRESOURCE(4);
inline LPCSTR const RT_DIALOG = MAKEINTRESOURCE(5);
inline LPCSTR const RT_STRING = MAKEINTRESOURCE(6);
inline LPCSTR const RT_RCDATA = MAKEINTRESOURCE(10);
// The group types are the single ones plus 11: cursor 1 gives 12 and icon 3 gives 14. A group
// lists the sizes of one picture, and each size is a resource of the single type.
inline LPCSTR const RT_GROUP_CURSOR = MAKEINTRESOURCE(12);
inline LPCSTR const RT_GROUP_ICON = MAKEINTRESOURCE(14);
inline LPCSTR const RT_VERSION = MAKEINTRESOURCE(16);
inline constexpr WORD VS_VERSION_INFO = 1;  // the version resource's name
// The fixed part of a version resource: what VerQueryValue answers for "\\".
struct VS_FIXEDFILEINFO {
    DWORD dwSignature;  // 0xFEEF04BD
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;  // major in the high word, minor in the low
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    // Says which bits of dwFileFlags mean anything, so mask the flags with it before reading them.
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};
inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT LR_DEFAULTCOLOR = 0x0000;
// A shared icon or cursor belongs to the system, and the program must not destroy it.
inline constexpr UINT LR_SHARED = 0x8000;

// ---- virtual keys -------------------------------------------------------------
inline constexpr int VK_LBUTTON = 0x01;
inline constexpr int VK_RBUTTON = 0x02;
inline constexpr int VK_MBUTTON = 0x04;
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
// The Alt key, not the key that opens a context menu, which is VK_APPS.
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
// Page Up; VK_NEXT is Page Down.
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_APPS = 0x5D;  // the menu key
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F2 = 0x71;
inline constexpr int VK_F3 = 0x72;
inline constexpr int VK_F4 = 0x73;
// Function keys run on from VK_F1, so Fn is 0x70 + n - 1: F10 is 0x79 and F12 is 0x7B.
inline constexpr int VK_F10 = 0x79;
inline constexpr int VK_F12 = 0x7B;
// The keypad digits follow in order, so 5 is 0x65. They differ from the digit keys of the main
// block, which use the codes of '0' to '9'.
inline constexpr int VK_NUMPAD0 = 0x60;
inline constexpr int VK_MULTIPLY = 0x6A;
inline constexpr int VK_ADD = 0x6B;
inline constexpr int VK_SUBTRACT = 0x6D;
inline constexpr int VK_DECIMAL = 0x6E;
inline constexpr int VK_DIVIDE = 0x6F;
inline constexpr int VK_NUMLOCK = 0x90;
inline constexpr int VK_LCONTROL = 0xA2;
inline constexpr int VK_RMENU = 0xA5;
// The character noted beside this and the other OEM keys is the one on a US keyboard; other
// layouts put other characters there, so text should come from WM_CHAR.
inline constexpr int VK_OEM_1 = 0xBA;  // ;:
inline constexpr int VK_OEM_PLUS = 0xBB;
inline constexpr int VK_OEM_COMMA = 0xBC;
inline constexpr int VK_OEM_MINUS = 0xBD;
inline constexpr int VK_OEM_PERIOD = 0xBE;
inline constexpr int VK_OEM_2 = 0xBF;  // /?
inline constexpr int VK_OEM_3 = 0xC0;  // `~
inline constexpr int VK_OEM_4 = 0xDB;  // [{
inline constexpr int VK_OEM_5 = 0xDC;  // \|
inline constexpr int VK_OEM_6 = 0xDD;  // ]}
inline constexpr int VK_OEM_7 = 0xDE;  // '"
// letters and digits are their upper-case ASCII codes ('A', '0')

// ---- drawing ------------------------------------------------------------------
inline constexpr UINT DT_TOP = 0x00000000;
// Zero, like DT_TOP: left and top hold when no other alignment bit is given and can't be tested
// for.
inline constexpr UINT DT_LEFT = 0x00000000;
inline constexpr UINT DT_CENTER = 0x00000001;
inline constexpr UINT DT_RIGHT = 0x00000002;
// Takes effect only together with DT_SINGLELINE, as does DT_BOTTOM.
inline constexpr UINT DT_VCENTER = 0x00000004;
inline constexpr UINT DT_BOTTOM = 0x00000008;
inline constexpr UINT DT_WORDBREAK = 0x00000010;
inline constexpr UINT DT_SINGLELINE = 0x00000020;
inline constexpr UINT DT_EXPANDTABS = 0x00000040;
inline constexpr UINT DT_NOCLIP = 0x00000100;
// Measures only: the rectangle is changed to fit the text and nothing is drawn.
inline constexpr UINT DT_CALCRECT = 0x00000400;
// Without this bit an & in the text is dropped and the next character underlined, so text that
// isn't a label needs it.
inline constexpr UINT DT_NOPREFIX = 0x00000800;
inline constexpr UINT DT_EDITCONTROL = 0x00002000;
inline constexpr UINT DT_END_ELLIPSIS = 0x00008000;
inline constexpr UINT DT_HIDEPREFIX = 0x00100000;

inline constexpr UINT BDR_RAISEDOUTER = 0x0001;
inline constexpr UINT BDR_SUNKENOUTER = 0x0002;
inline constexpr UINT BDR_RAISEDINNER = 0x0004;
inline constexpr UINT BDR_SUNKENINNER = 0x0008;
inline constexpr UINT BDR_OUTER = 0x0003;
inline constexpr UINT BDR_INNER = 0x000C;
// An edge is an outer line plus an inner one: raised is 0x0005, sunken 0x000A, etched 0x0006 and
// bump 0x0009.
inline constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
inline constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
inline constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
inline constexpr UINT BF_LEFT = 0x0001;
inline constexpr UINT BF_TOP = 0x0002;
inline constexpr UINT BF_RIGHT = 0x0004;
inline constexpr UINT BF_BOTTOM = 0x0008;
inline constexpr UINT BF_TOPLEFT = BF_TOP | BF_LEFT;
inline constexpr UINT BF_TOPRIGHT = BF_TOP | BF_RIGHT;
inline constexpr UINT BF_BOTTOMLEFT = BF_BOTTOM | BF_LEFT;
inline constexpr UINT BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
// Comes to 0x000F, the four sides; the larger bits change how the edge is drawn and can be added
// to it.
inline constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
inline constexpr UINT BF_MIDDLE = 0x0800;
inline constexpr UINT BF_SOFT = 0x1000;
// Also shrinks the caller's rectangle to what is left inside the edge, ready for the contents.
inline constexpr UINT BF_ADJUST = 0x2000;
inline constexpr UINT BF_FLAT = 0x4000;
inline constexpr UINT BF_MONO = 0x8000;
inline constexpr UINT DFC_CAPTION = 1;
inline constexpr UINT DFC_MENU = 2;
inline constexpr UINT DFC_SCROLL = 3;
inline constexpr UINT DFC_BUTTON = 4;
inline constexpr UINT DFCS_CAPTIONCLOSE = 0x0000;
// The low DFCS_ values are reused between kinds: 0x0001 is also DFCS_SCROLLDOWN. They mean
// something only along with the DFC_ type.
inline constexpr UINT DFCS_MENUCHECK = 0x0001;
inline constexpr UINT DFCS_SCROLLUP = 0x0000;
inline constexpr UINT DFCS_SCROLLDOWN = 0x0001;
inline constexpr UINT DFCS_SCROLLLEFT = 0x0002;
// A number, not DFCS_SCROLLDOWN with DFCS_SCROLLLEFT, though the bits are the same. The states
// from DFCS_INACTIVE up are true flags and can be added.
inline constexpr UINT DFCS_SCROLLRIGHT = 0x0003;
inline constexpr UINT DFCS_SCROLLCOMBOBOX = 0x0005;
inline constexpr UINT DFCS_BUTTONCHECK = 0x0000;
inline constexpr UINT DFCS_BUTTONRADIO = 0x0004;
inline constexpr UINT DFCS_BUTTONPUSH = 0x0010;
inline constexpr UINT DFCS_INACTIVE = 0x0100;
inline constexpr UINT DFCS_PUSHED = 0x0200;
inline constexpr UINT DFCS_CHECKED = 0x0400;
inline constexpr UINT DFCS_FLAT = 0x4000;

// Text drawn this way leaves what is behind it; OPAQUE fills the background of each character
// first.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
// One less than the code is a table of results for pen and screen bits, indexed by 2 * pen +
// screen. R2_COPYPEN gives 12, binary 1100, which is the pen alone; R2_XORPEN gives 6, binary
// 0110, which is set where they differ.
inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOTMERGEPEN = 2;
inline constexpr int R2_MASKNOTPEN = 3;
inline constexpr int R2_NOTCOPYPEN = 4;
inline constexpr int R2_MASKPENNOT = 5;
inline constexpr int R2_NOT = 6;
// Drawing the same thing twice this way restores the screen, which suits drag outlines.
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTMASKPEN = 8;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_MERGENOTPEN = 12;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPENNOT = 14;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_NULL = 5;
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
// Stock brushes, pens and fonts share one run of numbers, so the number alone says which sort of
// object comes back. This brush fills nothing.
inline constexpr int NULL_BRUSH = 5;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEFAULT_GUI_FONT = 17;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int LOGPIXELSX = 88;
// Turns points into pixels: 9 points at 96 pixels to the inch are 9 * 96 / 72, or 12.
inline constexpr int LOGPIXELSY = 90;
// Region calls answer with these, so 0 is a failure, while an empty region is the success
// NULLREGION.
inline constexpr int ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;
inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;
inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
// These three go in LOGBRUSH::lbStyle. They share only the prefix with the button styles above.
inline constexpr UINT BS_HOLLOW = BS_NULL;

// What GetObject tells of a pen, a brush and a bitmap.
struct LOGPEN {
    UINT lopnStyle = 0;
    POINT lopnWidth{};  // the width is x; y is unused
    COLORREF lopnColor = 0;
};

struct LOGBRUSH {
    UINT lbStyle = 0;
    COLORREF lbColor = 0;
    ULONG_PTR lbHatch = 0;
};

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    // For example, 17 pixels of 1 bit need 17 bits, hence two words, so 4 bytes. Step from row to
    // row by this and not by the width.
    LONG bmWidthBytes = 0;  // bytes of a row, rounded up to whole 16-bit words
    WORD bmPlanes = 0;
    // Colour depth is this times bmPlanes.
    WORD bmBitsPixel = 0;
    LPVOID bmBits = nullptr;
};

// ---- fonts ----------------------------------------------------------------------
inline constexpr int LF_FACESIZE = 32;
// Zero leaves the choice open; the other weights run from 100 to 900, with 400 the ordinary and
// 700 the bold one.
inline constexpr LONG FW_DONTCARE = 0;
inline constexpr LONG FW_THIN = 100;
inline constexpr LONG FW_LIGHT = 300;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_MEDIUM = 500;
inline constexpr LONG FW_SEMIBOLD = 600;
inline constexpr LONG FW_BOLD = 700;
inline constexpr LONG FW_HEAVY = 900;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE ANTIALIASED_QUALITY = 4;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_DONTCARE = 0x00;
// The family sits in the high four bits and the pitch in the low two, so both fit in
// lfPitchAndFamily: FF_SWISS | VARIABLE_PITCH is 0x22.
inline constexpr BYTE FF_ROMAN = 0x10;
inline constexpr BYTE FF_SWISS = 0x20;
inline constexpr BYTE FF_MODERN = 0x30;

struct LOGFONT {
    LONG lfHeight = 0;  // negative: character height in pixels; positive: cell height
    LONG lfWidth = 0;
    // In tenths of a degree, so 900 is text running straight up.
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    CHAR lfFaceName[LF_FACESIZE] = {};  // UTF-8, at most 31 bytes, cut at a character boundary
};
using LPLOGFONT = LOGFONT*;

struct TEXTMETRIC {
    // The ascent plus the descent. tmExternalLeading isn't included, so the distance between lines
    // is this plus that.
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    // Part of tmHeight, not an addition to it: the height less this is the character height that a
    // negative lfHeight asks for.
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    LONG tmDigitizedAspectX = 0;
    LONG tmDigitizedAspectY = 0;
    CHAR tmFirstChar = 0;
    CHAR tmLastChar = 0;
    CHAR tmDefaultChar = 0;
    CHAR tmBreakChar = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};
using LPTEXTMETRIC = TEXTMETRIC*;

struct ICONINFO {
    // FALSE makes it a cursor, for which the hotspot is the pixel that does the pointing.
    BOOL fIcon = TRUE;
    DWORD xHotspot = 0;
    DWORD yHotspot = 0;
    HBITMAP hbmMask = nullptr;
    HBITMAP hbmColor = nullptr;
};

// ---- common dialogs ---------------------------------------------------------------
using LPCCHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct CHOOSECOLOR {
    DWORD lStructSize = sizeof(CHOOSECOLOR);
    HWND hwndOwner = nullptr;
    // Typed as a window, unlike the HINSTANCE in CHOOSEFONT and OPENFILENAME, so a module handle
    // needs a cast here.
    HWND hInstance = nullptr;
    // Works both ways: the chosen colour comes back in it, and it is also the starting colour when
    // CC_RGBINIT is set.
    COLORREF rgbResult = 0;
    // The array belongs to the caller and is written back, so keep it between calls for the user's
    // own colours to last.
    COLORREF* lpCustColors = nullptr;  // 16 colours
    DWORD Flags = 0;
    LPARAM lCustData = 0;
    LPCCHOOKPROC lpfnHook = nullptr;
    LPCSTR lpTemplateName = nullptr;
};
using LPCHOOSECOLOR = CHOOSECOLOR*;
inline constexpr DWORD CC_RGBINIT = 0x0001;
inline constexpr DWORD CC_FULLOPEN = 0x0002;
inline constexpr DWORD CC_PREVENTFULLOPEN = 0x0004;
inline constexpr DWORD CC_SHOWHELP = 0x0008;
// lpfnHook counts only when this is set, and the same goes for the other two dialogs and their
// hook flags.
inline constexpr DWORD CC_ENABLEHOOK = 0x0010;
inline constexpr DWORD CC_ANYCOLOR = 0x0100;

struct CHOOSEFONT {
    DWORD lStructSize = sizeof(CHOOSEFONT);
    HWND hwndOwner = nullptr;
    HDC hDC = nullptr;
    // Read as the starting choice only with CF_INITTOLOGFONTSTRUCT, and filled with the font the
    // user picked.
    LPLOGFONT lpLogFont = nullptr;
    // So a 12 point font comes back as 120.
    INT iPointSize = 0;  // tenths of a point
    DWORD Flags = 0;
    COLORREF rgbColors = 0;
    LPARAM lCustData = 0;
    LPCCHOOKPROC lpfnHook = nullptr;
    LPCSTR lpTemplateName = nullptr;
    HINSTANCE hInstance = nullptr;
    LPSTR lpszStyle = nullptr;
    WORD nFontType = 0;
    // This and nSizeMax count only with CF_LIMITSIZE.
    INT nSizeMin = 0;
    INT nSizeMax = 0;
};
using LPCHOOSEFONT = CHOOSEFONT*;
inline constexpr DWORD CF_SCREENFONTS = 0x00000001;
inline constexpr DWORD CF_PRINTERFONTS = 0x00000002;
inline constexpr DWORD CF_SHOWHELP = 0x00000004;
inline constexpr DWORD CF_ENABLEHOOK = 0x00000008;
inline constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
inline constexpr DWORD CF_USESTYLE = 0x00000080;
// Adds the strikeout, underline and colour controls; rgbColors is of use only with it.
inline constexpr DWORD CF_EFFECTS = 0x00000100;
inline constexpr DWORD CF_LIMITSIZE = 0x00002000;
inline constexpr DWORD CF_NOSCRIPTSEL = 0x00800000;

struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME);
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    LPCSTR lpstrFilter = nullptr;  // pairs of NUL-ended texts, ended by an empty text
    LPSTR lpstrCustomFilter = nullptr;
    DWORD nMaxCustFilter = 0;
    // Counted from 1, so the first pair in lpstrFilter is 1 and not 0.
    DWORD nFilterIndex = 0;
    // The caller's buffer, both the starting name and the result. Make it empty text when there is
    // no starting name, since whatever it holds is read.
    LPSTR lpstrFile = nullptr;
    // The size of that buffer with room for the ending NUL; a path that doesn't fit fails with
    // FNERR_BUFFERTOOSMALL.
    DWORD nMaxFile = 0;
    LPSTR lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    LPCSTR lpstrInitialDir = nullptr;
    LPCSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    // Where the name begins in lpstrFile, counted from 0: for /tmp/a.txt it is 5, and
    // nFileExtension is 7, just past the dot.
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    // Added when the user types a name without an extension; it is given without the dot.
    LPCSTR lpstrDefExt = nullptr;
    LPARAM lCustData = 0;
    LPCCHOOKPROC lpfnHook = nullptr;
    LPCSTR lpTemplateName = nullptr;
};
using LPOPENFILENAME = OPENFILENAME*;
inline constexpr DWORD OFN_READONLY = 0x00000001;
// For saving: asks before an existing file is chosen. OFN_FILEMUSTEXIST is the counterpart for
// opening.
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_SHOWHELP = 0x00000010;
inline constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

// ---- framework commands ------------------------------------------------------------
inline constexpr UINT ID_HELP = 0xE146;
