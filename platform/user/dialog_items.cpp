// A dialog's controls by id: finding them, their texts and numbers, and
// their check marks.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/user/user_api.h"

// Finds a control by walking the dialog's direct children in sibling order and returning the first
// with the id, so a duplicate id further on is not reached. The text, number and check mark
// functions go through this lookup and then talk to the control by messages or window text. A
// missing control gives 0 or FALSE, except that CheckRadioButton passes over gaps in its range.
HWND GetDlgItem(HWND dlg, int id)
{
    if (!dlg || !IsWindow(dlg)) return nullptr;
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (GetDlgCtrlID(c) == id) return c;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) { return hwnd && IsWindow(hwnd) ? static_cast<int>(GetWindowLongPtr(hwnd, GWLP_ID)) : 0; }

LRESULT SendDlgItemMessage(HWND dlg, int id, UINT msg, WPARAM wp, LPARAM lp)
{
    HWND item = GetDlgItem(dlg, id);
    return item ? SendMessage(item, msg, wp, lp) : 0;
}

BOOL SetDlgItemText(HWND dlg, int id, LPCSTR text)
{
    HWND item = GetDlgItem(dlg, id);
    return item ? SetWindowText(item, text ? text : "") : FALSE;
}

UINT GetDlgItemText(HWND dlg, int id, LPSTR buf, int max)
{
    if (!buf || max <= 0) return 0;
    // Emptied first, so a missing control still leaves the caller a valid empty string.
    buf[0] = '\0';
    HWND item = GetDlgItem(dlg, id);
    return item ? static_cast<UINT>(GetWindowText(item, buf, max)) : 0;
}

BOOL SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned)
{
    // The longest text, "-2147483648", takes 12 bytes with its terminator.
    char text[16];
    if (isSigned) std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    else std::snprintf(text, sizeof text, "%u", value);
    return SetDlgItemText(dlg, id, text);
}

// Spaces around the number are allowed; anything else, or a number out of
// range, fails with 0.
UINT GetDlgItemInt(HWND dlg, int id, BOOL* ok, BOOL isSigned)
{
    // Set to FALSE up front, so each early return reports failure and a real 0 can be told from an
    // error.
    if (ok) *ok = FALSE;
    HWND item = GetDlgItem(dlg, id);
    if (!item) return 0;
    // One extra character makes room for the terminator; the resize then cuts the string to what
    // was copied.
    std::string text(static_cast<std::size_t>(GetWindowTextLength(item)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(item, text.data(), static_cast<int>(text.size()))));
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return 0;
    const char* begin = text.c_str() + start;
    const bool negative = *begin == '-';
    if (negative && !isSigned) return 0;
    // strtoll would itself accept a plus sign or a tab, so "+5" has to be turned away here.
    if (!std::isdigit(static_cast<unsigned char>(negative ? begin[1] : begin[0]))) return 0;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success.
    errno = 0;
    const long long v = std::strtoll(begin, &end, 10);
    while (*end == ' ') ++end;
    // Signed "-5" passes and comes back as 4294967291, which the caller casts to int.
    const bool inRange = isSigned ? v >= INT32_MIN && v <= INT32_MAX : v >= 0 && v <= UINT32_MAX;
    if (*end != '\0' || errno == ERANGE || !inRange) return 0;
    if (ok) *ok = TRUE;
    return static_cast<UINT>(v);
}

BOOL CheckDlgButton(HWND dlg, int id, UINT check)
{
    HWND item = GetDlgItem(dlg, id);
    if (!item) return FALSE;
    SendMessage(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dlg, int id) { return static_cast<UINT>(SendDlgItemMessage(dlg, id, BM_GETCHECK, 0, 0)); }

BOOL CheckRadioButton(HWND dlg, int first, int last, int check)
{
    // A `check` outside first..last is allowed and leaves the whole group unchecked.
    if (!dlg || !IsWindow(dlg) || first > last) return FALSE;
    for (int id = first; id <= last; ++id)
        SendDlgItemMessage(dlg, id, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}
