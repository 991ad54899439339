// The window system: the API surface of the user layer, in the original
// platform's shape. Texts are UTF-8.
#pragma once

#include "platform/user/own_messages.h"
#include "platform/wintypes.h"

// ---- classes and windows ----------------------------------------------------
ATOM RegisterClassEx(const WNDCLASSEX* wc);
ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(LPCSTR className, HINSTANCE inst);
BOOL GetClassInfoEx(HINSTANCE inst, LPCSTR className, WNDCLASSEX* out);
int GetClassName(HWND hwnd, LPSTR buf, int max);
// The standard control the window is, also when its class is a superclass of one.
UINT RealGetWindowClass(HWND hwnd, LPSTR buf, UINT max);
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int w, int h,
                    HWND parent, HMENU menuOrId, HINSTANCE inst, LPVOID param);
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int w, int h, HWND parent,
                  HMENU menuOrId, HINSTANCE inst, LPVOID param);
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetParent(HWND hwnd);
HWND SetParent(HWND hwnd, HWND parent);
HWND GetWindow(HWND hwnd, UINT cmd);
HWND GetTopWindow(HWND hwnd);
HWND GetDesktopWindow();
HWND WindowFromPoint(POINT screen);
HWND ChildWindowFromPoint(HWND parent, POINT client);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lp);

LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
// Named properties, for the framework's bookkeeping.
BOOL SetProp(HWND hwnd, LPCSTR name, void* data);
void* GetProp(HWND hwnd, LPCSTR name);
void* RemoveProp(HWND hwnd, LPCSTR name);

BOOL ShowWindow(HWND hwnd, int cmd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL MoveWindow(HWND hwnd, int x, int y, int w, int h, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int w, int h, UINT flags);
BOOL BringWindowToTop(HWND hwnd);
BOOL GetWindowRect(HWND hwnd, LPRECT rc);  // screen pixels
BOOL GetClientRect(HWND hwnd, LPRECT rc);  // (0, 0, width, height)
BOOL ClientToScreen(HWND hwnd, LPPOINT pt);
BOOL ScreenToClient(HWND hwnd, LPPOINT pt);
int MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT count);
BOOL AdjustWindowRectEx(LPRECT rc, DWORD style, BOOL menu, DWORD exStyle);

BOOL SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR buf, int max);
int GetWindowTextLength(HWND hwnd);

// ---- messages ---------------------------------------------------------------
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
void PostQuitMessage(int exitCode);
// The window filter: null takes every message, (HWND)-1 only those posted with
// no window, any other window only its own. The range min..max (0, 0: all)
// selects by message; WM_QUIT is retrieved whatever the filter.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT min, UINT max);  // FALSE on WM_QUIT, -1 on error
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT min, UINT max, UINT remove);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
BOOL WaitMessage();
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// WM_SETREDRAW FALSE takes WS_VISIBLE away without hiding the window: it
// neither paints nor takes invalidation. TRUE gives back what FALSE took and
// repaints nothing: the program asks (RedrawWindow, InvalidateRect).
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
DWORD GetMessageTime();
DWORD GetMessagePos();
BOOL InSendMessage();
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// ---- focus, activation, keyboard --------------------------------------------
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
SHORT GetKeyState(int vk);
SHORT GetAsyncKeyState(int vk);

// ---- mouse, cursor ----------------------------------------------------------
HWND SetCapture(HWND hwnd);
HWND GetCapture();
BOOL ReleaseCapture();
HCURSOR LoadCursor(HINSTANCE inst, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
BOOL GetCursorPos(LPPOINT pt);
BOOL SetCursorPos(int x, int y);
BOOL ClipCursor(const RECT* screen);
// The caret: one at a time, owned by a window, at a place in its client
// area. It is not drawn (the control draws its own); an input method shows
// what is being composed there. `bitmap` is not used.
BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(LPPOINT pt);
BOOL GetClipCursor(LPRECT rc);
UINT GetDoubleClickTime();

// ---- painting ---------------------------------------------------------------
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);  // GetDC(NULL): the screen's context (96 dpi, for fonts and metrics)
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rc);
// With `erase`, the window is sent WM_ERASEBKGND first where its update
// region is still to be erased.
BOOL GetUpdateRect(HWND hwnd, LPRECT rc, BOOL erase);
int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase);  // the region's kind, ERROR for a handle that is no region
BOOL UpdateWindow(HWND hwnd);
// `rgn`, else `rc`, else the whole client area. The invalidation reaches the
// children it covers unless the window clips them (WS_CLIPCHILDREN); with
// RDW_ALLCHILDREN it reaches them whatever the styles, with RDW_NOCHILDREN none.
BOOL RedrawWindow(HWND hwnd, const RECT* rc, HRGN rgn, UINT flags);
// Moves the client pixels of `scroll` (all when null) by dx, dy, writing
// within `clip` (the scrolled rectangle when null). SW_SCROLLCHILDREN moves
// the children that meet it (all of them, when `scroll` is null) with their
// pixels, repainting none of them; what was still to be painted there moves
// too. The update region is what came uncovered, with what a moving child
// left or came to outside the pixels written: it goes to `updateRegion` and
// its bounds to `update`, and with SW_INVALIDATE to the window and each child
// it covers (SW_ERASE: to be erased). Answers the update region's kind.
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN updateRegion, LPRECT update,
                   UINT flags);
inline constexpr UINT SW_SCROLLCHILDREN = 0x0001;
inline constexpr UINT SW_INVALIDATE = 0x0002;
inline constexpr UINT SW_ERASE = 0x0004;
// ScrollWindowEx with SW_INVALIDATE | SW_ERASE, and SW_SCROLLCHILDREN when `rc` is null.
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rc, const RECT* clip);

// ---- scroll bars of a window ------------------------------------------------
int SetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO si, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO si);
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw);
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);

// ---- metrics, icons ---------------------------------------------------------
int GetSystemMetrics(int index);
BOOL SystemParametersInfo(UINT action, UINT param, LPVOID out, UINT winIni);
inline constexpr UINT SPI_GETWORKAREA = 0x0030;
HICON LoadIcon(HINSTANCE inst, LPCSTR name);
BOOL MessageBeep(UINT type);

// ---- resources --------------------------------------------------------------
HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type);
HRSRC FindResourceEx(HMODULE module, LPCSTR type, LPCSTR name, WORD language);
HGLOBAL LoadResource(HMODULE module, HRSRC res);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC res);
// Of a version resource's bytes, only the root "\\" is answered: the fixed
// part, as a VS_FIXEDFILEINFO. Other paths give FALSE.
BOOL VerQueryValue(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, UINT* length);
HMODULE GetModuleHandle(LPCSTR name);  // nullptr: the program's own resources
DWORD GetModuleFileName(HMODULE module, LPSTR buf, DWORD size);
HINSTANCE GetPlatformModule();  // the platform's own resources (common dialog templates)

// ---- dialogs ----------------------------------------------------------------
// A parent (owner) that is not null and no window fails these: the two
// CreateDialog give nullptr; the two DialogBox give 0, as the platform does
// for that failure (-1 for any other: no template, no window made);
// MessageBox gives 0.
HWND CreateDialogParam(HINSTANCE inst, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM init);
HWND CreateDialogIndirectParam(HINSTANCE inst, const void* tmpl, HWND parent, DLGPROC proc, LPARAM init);
INT_PTR DialogBoxParam(HINSTANCE inst, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM init);
INT_PTR DialogBoxIndirectParam(HINSTANCE inst, const void* tmpl, HWND parent, DLGPROC proc, LPARAM init);
BOOL EndDialog(HWND dlg, INT_PTR result);
HWND GetDlgItem(HWND dlg, int id);
int GetDlgCtrlID(HWND hwnd);
LRESULT SendDlgItemMessage(HWND dlg, int id, UINT msg, WPARAM wp, LPARAM lp);
BOOL SetDlgItemText(HWND dlg, int id, LPCSTR text);
UINT GetDlgItemText(HWND dlg, int id, LPSTR buf, int max);
BOOL SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dlg, int id, BOOL* ok, BOOL isSigned);
BOOL CheckDlgButton(HWND dlg, int id, UINT check);
UINT IsDlgButtonChecked(HWND dlg, int id);
BOOL CheckRadioButton(HWND dlg, int first, int last, int check);
BOOL IsDialogMessage(HWND dlg, LPMSG msg);
LRESULT DefDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
BOOL MapDialogRect(HWND dlg, LPRECT rc);
LONG GetDialogBaseUnits();
HWND GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous);
HWND GetNextDlgGroupItem(HWND dlg, HWND ctl, BOOL previous);
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// ---- pop-up menus -------------------------------------------------------------
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text);  // "&x" marks x as the mnemonic
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int pos);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);  // MF_BYCOMMAND or MF_BYPOSITION; -1 when not found
int GetMenuString(HMENU menu, UINT item, LPSTR buf, int max, UINT flags);
UINT EnableMenuItem(HMENU menu, UINT item, UINT enable);  // the previous state, or -1
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);   // the previous state, or -1
// Runs its own loop until an item is chosen or the menu is dismissed. With
// TPM_RETURNCMD: the chosen item's id, 0 for none; else nonzero on success,
// and the choice goes to `owner` as WM_COMMAND.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored);
BOOL EndMenu();

// ---- clipboard (text only) --------------------------------------------------
inline constexpr UINT CF_TEXT = 1;
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
HGLOBAL SetClipboardData(UINT format, HGLOBAL data);
HGLOBAL GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
LPVOID GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);
HGLOBAL GlobalFree(HGLOBAL mem);
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GHND = 0x0042;

// ---- rectangles and points --------------------------------------------------
BOOL SetRect(LPRECT rc, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rc);
BOOL CopyRect(LPRECT dst, const RECT* src);
BOOL IsRectEmpty(const RECT* rc);
BOOL PtInRect(const RECT* rc, POINT pt);
BOOL OffsetRect(LPRECT rc, int dx, int dy);
BOOL InflateRect(LPRECT rc, int dx, int dy);
BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b);
BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b);
BOOL SubtractRect(LPRECT dst, const RECT* a, const RECT* b);
BOOL EqualRect(const RECT* a, const RECT* b);
