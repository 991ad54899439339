// The framework's text type: a counted, copyable run of 8-bit characters in
// the ANSI code page, which on this platform is UTF-8. Lengths and indices
// count bytes. Character searches match only where a character starts, so a
// search never lands inside a multi-byte character.
//
// Out-of-range indices and null pointers get a defined answer (an empty text,
// -1, '\0' or no change), never a crash.
#pragma once

#include <cstdarg>

#include "platform/text/checked_format.h"
#include "platform/wintypes.h"

#include <compare>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCTSTR psz);                // null gives the empty text
    CString(LPCTSTR pch, int nLength);   // nLength bytes, embedded nulls kept
    CString(TCHAR ch, int nRepeat = 1);  // nRepeat <= 0 gives the empty text
    explicit CString(std::string_view text);
    ~CString() = default;

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCTSTR psz);
    CString& operator=(TCHAR ch);

    // ---- size and characters -------------------------------------------------
    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    TCHAR GetAt(int nIndex) const;                               // '\0' out of range
    template <std::integral I> TCHAR operator[](I nIndex) const  // a template, so s[size_t] is not ambiguous
    {
        return nIndex < 0 || static_cast<unsigned long long>(nIndex) >= m_str.size()
            ? '\0'
            : m_str[static_cast<std::size_t>(nIndex)];
    }
    void SetAt(int nIndex, TCHAR ch);  // ignored out of range
    operator LPCTSTR() const { return m_str.c_str(); }
    std::string_view View() const { return m_str; }

    // ---- concatenation -------------------------------------------------------
    CString& operator+=(const CString& s);
    CString& operator+=(LPCTSTR psz);
    CString& operator+=(TCHAR ch);
    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCTSTR b);
    friend CString operator+(LPCTSTR a, const CString& b);
    friend CString operator+(const CString& a, TCHAR b);
    friend CString operator+(TCHAR a, const CString& b);

    // ---- comparison: byte order; CompareNoCase folds ASCII letters only -----
    int Compare(LPCTSTR psz) const;  // <0, 0, >0; null counts as empty
    int CompareNoCase(LPCTSTR psz) const;
    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, LPCTSTR b) { return a.Compare(b) == 0; }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b)
    {
        return a.Compare(b.m_str.c_str()) <=> 0;
    }
    friend std::strong_ordering operator<=>(const CString& a, LPCTSTR b) { return a.Compare(b) <=> 0; }

    // ---- pieces --------------------------------------------------------------
    // A negative first index counts as 0, a negative count as 0; a count past
    // the end is cut at the end; a first index beyond the end gives "".
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;   // negative: "", beyond: whole
    CString Right(int nCount) const;  // the last nCount bytes, same limits

    // ---- search --------------------------------------------------------------
    // The first occurrence at or after nStart (a negative start counts as 0);
    // -1 when there is none or nStart is at or beyond the length.
    int Find(TCHAR ch) const { return Find(ch, 0); }
    int Find(TCHAR ch, int nStart) const;
    // Case-sensitive; a null text is never found, the empty text is found at
    // the start.
    int Find(LPCTSTR pszSub) const { return Find(pszSub, 0); }
    int Find(LPCTSTR pszSub, int nStart) const;
    int ReverseFind(TCHAR ch) const;  // the last occurrence, or -1

    // ---- changes in place (ASCII letters and white space only, so multi-byte
    // characters pass through untouched) ------------------------------------
    void MakeUpper();
    void MakeLower();
    // Trimming takes whole characters: white space, one character, or any of
    // the characters of a set (a null set trims nothing).
    void TrimLeft();
    void TrimLeft(TCHAR chTarget);
    void TrimLeft(LPCTSTR pszTargets);
    void TrimRight();
    void TrimRight(TCHAR chTarget);
    void TrimRight(LPCTSTR pszTargets);
    int Replace(TCHAR chOld, TCHAR chNew);        // returns the number replaced
    int Replace(LPCTSTR pszOld, LPCTSTR pszNew);  // a null or empty pszOld replaces nothing

    // ---- insertion and deletion, by byte index; each returns the new length --
    // An index below 0 counts as 0, one beyond the end as the end (Insert
    // appends there). A null text inserts nothing. Delete removes at most the
    // bytes up to the end; a count of 0 or less, or an index at or beyond the
    // end, removes nothing.
    int Insert(int nIndex, TCHAR ch);
    int Insert(int nIndex, LPCTSTR psz);
    int Delete(int nIndex, int nCount = 1);

    // ---- direct access for filling from a platform call ----------------------
    // Returns room for at least nMinBufLength bytes plus a terminating null,
    // holding the current text. Until ReleaseBuffer only the buffer may be used.
    LPTSTR GetBuffer(int nMinBufLength);
    // The new length is nNewLength, or up to the first null when -1; it never
    // exceeds the room that GetBuffer gave.
    void ReleaseBuffer(int nNewLength = -1);

    // ---- formatting ----------------------------------------------------------
    // printf-style, through the checked engine (platform/text/checked_format.h);
    // %s also takes a CString. On any mismatch the text becomes empty and the
    // result is FALSE.
    template <class... Args> BOOL Format(LPCTSTR pszFormat, const Args&... args)
    {
        if (text::format::Format(m_str, pszFormat, FormatArgOf(args)...)) return TRUE;
        m_str.clear();
        return FALSE;
    }

    // The same from a va_list, for a variadic function of the caller's. Its
    // arguments' types cannot be checked, so this is plain printf, which
    // never writes past the text it makes; a format with %n (which writes
    // through an argument) is refused: the text becomes empty and the result
    // is FALSE, as on any error.
    BOOL FormatV(LPCTSTR pszFormat, va_list args);

private:
    int FindAt(std::string_view what, std::size_t start) const;  // -1 when not found
    template <class T> static const T& FormatArgOf(const T& value) { return value; }
    static std::string_view FormatArgOf(const CString& s) { return s.View(); }

    std::string m_str;
    std::size_t m_bufferRoom = 0;  // bytes GetBuffer handed out, 0 when none
};
