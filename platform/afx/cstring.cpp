#include "platform/afx/cstring.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/text/ascii_case.h"
#include "platform/text/utf8.h"

namespace {

// The white space of the C locale; all of it is ASCII.
bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool StartsCharacter(std::string_view text, std::size_t pos) { return text::CharBoundaryAtOrBefore(text, pos) == pos; }

std::string_view ViewOf(LPCTSTR psz) { return psz ? std::string_view(psz) : std::string_view(); }

}  // namespace

// ---- construction -----------------------------------------------------------

CString::CString(LPCTSTR psz) : m_str(ViewOf(psz)) {}

CString::CString(LPCTSTR pch, int nLength)
{
    // The length decides, not a terminator, so null bytes within the first nLength bytes are kept.
    if (pch && nLength > 0) m_str.assign(pch, static_cast<std::size_t>(nLength));
}

CString::CString(TCHAR ch, int nRepeat)
{
    if (nRepeat > 0) m_str.assign(static_cast<std::size_t>(nRepeat), ch);
}

CString::CString(std::string_view text) : m_str(text) {}

CString& CString::operator=(LPCTSTR psz)
{
    m_str.assign(ViewOf(psz));  // assign copes with psz pointing into m_str
    return *this;
}

CString& CString::operator=(TCHAR ch)
{
    m_str.assign(1, ch);
    return *this;
}

// ---- characters ---------------------------------------------------------------

TCHAR CString::GetAt(int nIndex) const { return (*this)[nIndex]; }

void CString::SetAt(int nIndex, TCHAR ch)
{
    // An index outside the text, its end position included, changes nothing, so SetAt cannot
    // lengthen the text.
    if (nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_str.size()) m_str[static_cast<std::size_t>(nIndex)] = ch;
}

// ---- concatenation ------------------------------------------------------------

CString& CString::operator+=(const CString& s)
{
    m_str += s.m_str;
    return *this;
}

CString& CString::operator+=(LPCTSTR psz)
{
    m_str += ViewOf(psz);
    return *this;
}

CString& CString::operator+=(TCHAR ch)
{
    m_str += ch;
    return *this;
}

namespace {
template <class A, class B> CString Concat(const A& a, const B& b)
{
    CString r(a);
    return r += b;
}
}  // namespace

CString operator+(const CString& a, const CString& b) { return Concat(a, b); }
CString operator+(const CString& a, LPCTSTR b) { return Concat(a, b); }
CString operator+(LPCTSTR a, const CString& b) { return Concat(a, b); }
CString operator+(const CString& a, TCHAR b) { return Concat(a, b); }
CString operator+(TCHAR a, const CString& b) { return Concat(a, b); }

// ---- comparison ---------------------------------------------------------------

int CString::Compare(LPCTSTR psz) const
{
    const int order = m_str.compare(ViewOf(psz));  // char_traits<char> compares as unsigned char
    // std::string promises only the sign of its result, so it is reduced to -1, 0 or 1 here.
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int CString::CompareNoCase(LPCTSTR psz) const { return text::CompareNoCase(m_str, ViewOf(psz)); }

// ---- pieces -------------------------------------------------------------------

CString CString::Mid(int nFirst) const { return Mid(nFirst, INT_MAX); }

CString CString::Mid(int nFirst, int nCount) const
{
    // A negative start moves to 0 without shortening nCount: Mid(-2, 3) of "abcdef" gives "abc".
    const std::size_t first = static_cast<std::size_t>(std::max(nFirst, 0));
    if (first >= m_str.size() || nCount <= 0) return CString();
    // Comparing with what remains, rather than adding first and nCount, lets INT_MAX mean the rest
    // without overflow. Mid(4, 10) of "abcdef" takes min(10, 2) and gives "ef".
    const std::size_t count = std::min(static_cast<std::size_t>(nCount), m_str.size() - first);
    return CString(std::string_view(m_str).substr(first, count));
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const
{
    // This test must come before the cast, since -1 as a size_t would be huge and return the whole
    // text.
    if (nCount <= 0) return CString();
    const std::size_t count = std::min(static_cast<std::size_t>(nCount), m_str.size());
    return CString(std::string_view(m_str).substr(m_str.size() - count));
}

// ---- search -------------------------------------------------------------------

// A match counts only where a character starts (a stray byte is a character
// of its own), so a search never lands inside a multi-byte character.
int CString::Find(TCHAR ch, int nStart) const
{
    const std::size_t start = static_cast<std::size_t>(std::max(nStart, 0));
    if (start >= m_str.size()) return -1;
    return FindAt(std::string_view(&ch, 1), start);
}

int CString::Find(LPCTSTR pszSub, int nStart) const
{
    const std::size_t start = static_cast<std::size_t>(std::max(nStart, 0));
    // Unlike the single-character search, this one may start right at the end of the text, where
    // an empty pszSub can still match.
    if (!pszSub || start > m_str.size()) return -1;
    return FindAt(std::string_view(pszSub), start);
}

int CString::FindAt(std::string_view what, std::size_t start) const
{
    // After a hit inside a character the search moves on by one byte, not by the length of what,
    // so an overlapping match is not missed.
    std::size_t pos = m_str.find(what, start);
    while (pos != std::string::npos && !StartsCharacter(m_str, pos)) pos = m_str.find(what, pos + 1);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(TCHAR ch) const
{
    std::size_t pos = m_str.rfind(ch);
    while (pos != std::string::npos && !StartsCharacter(m_str, pos))
        pos = pos == 0 ? std::string::npos : m_str.rfind(ch, pos - 1);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

// ---- changes in place ---------------------------------------------------------

void CString::MakeUpper() { std::transform(m_str.begin(), m_str.end(), m_str.begin(), text::AsciiUpper); }

void CString::MakeLower() { std::transform(m_str.begin(), m_str.end(), m_str.begin(), text::AsciiLower); }

namespace {

// Drops the whole characters at the start (or end) for which `trims` holds.
template <class Trims> void TrimStart(std::string& s, Trims trims)
{
    std::size_t pos = 0;
    while (pos < s.size()) {
        const std::size_t next = text::NextCharBoundary(s, pos);
        if (!trims(std::string_view(s).substr(pos, next - pos))) break;
        pos = next;
    }
    s.erase(0, pos);
}

template <class Trims> void TrimEnd(std::string& s, Trims trims)
{
    std::size_t end = s.size();
    while (end > 0) {
        const std::size_t start = text::PrevCharBoundary(s, end);
        if (!trims(std::string_view(s).substr(start, end - start))) break;
        end = start;
    }
    s.resize(end);
}

bool IsSpaceCharacter(std::string_view c) { return c.size() == 1 && IsAsciiSpace(c[0]); }

// Whether `c`, one character, is one of the characters of `set`.
bool InSet(std::string_view c, std::string_view set)
{
    for (std::size_t pos = 0; pos < set.size();) {
        const std::size_t next = text::NextCharBoundary(set, pos);
        if (set.substr(pos, next - pos) == c) return true;
        pos = next;
    }
    return false;
}

}  // namespace

void CString::TrimLeft() { TrimStart(m_str, IsSpaceCharacter); }
void CString::TrimLeft(TCHAR chTarget)
{
    TrimStart(m_str, [&](std::string_view c) { return c == std::string_view(&chTarget, 1); });
}
void CString::TrimLeft(LPCTSTR pszTargets)
{
    TrimStart(m_str, [set = ViewOf(pszTargets)](std::string_view c) { return InSet(c, set); });
}
void CString::TrimRight() { TrimEnd(m_str, IsSpaceCharacter); }
void CString::TrimRight(TCHAR chTarget)
{
    TrimEnd(m_str, [&](std::string_view c) { return c == std::string_view(&chTarget, 1); });
}
void CString::TrimRight(LPCTSTR pszTargets)
{
    TrimEnd(m_str, [set = ViewOf(pszTargets)](std::string_view c) { return InSet(c, set); });
}

BOOL CString::FormatV(LPCTSTR pszFormat, va_list args)
{
    if (text::format::FormatFromVaList(m_str, pszFormat, args)) return TRUE;
    m_str.clear();
    return FALSE;
}

int CString::Replace(TCHAR chOld, TCHAR chNew)
{
    int replaced = 0;
    // Resuming after the replaced byte keeps the loop finite even when chNew equals chOld. Going
    // through Find leaves bytes inside a multi-byte character alone.
    for (int pos = Find(chOld); pos >= 0; pos = Find(chOld, pos + 1)) {
        m_str[static_cast<std::size_t>(pos)] = chNew;
        ++replaced;
    }
    return replaced;
}

int CString::Replace(LPCTSTR pszOld, LPCTSTR pszNew)
{
    const std::string_view from = ViewOf(pszOld);
    // An empty pattern would match without moving done forward, and the loop below would not end.
    if (from.empty()) return 0;
    const std::string to(ViewOf(pszNew));  // a copy: pszNew may point into this text
    std::string result;
    int replaced = 0;
    std::size_t done = 0;
    // m_str stays unchanged until the loop is over, so pszOld may point into it, and replaced text
    // is not searched again.
    for (int pos = Find(pszOld); pos >= 0; pos = Find(pszOld, static_cast<int>(done))) {
        // Copies the stretch since the last match, then the new text. With "a-b-c" and "-" to
        // "++", the rounds add "a++" and "b++", the tail adds "c", and 2 is returned.
        result.append(m_str, done, static_cast<std::size_t>(pos) - done).append(to);
        done = static_cast<std::size_t>(pos) + from.size();
        ++replaced;
    }
    if (replaced == 0) return 0;
    result.append(m_str, done);
    m_str = std::move(result);
    return replaced;
}

// ---- insertion and deletion ---------------------------------------------------

namespace {
std::size_t InsertionPoint(const std::string& s, int nIndex)
{
    // Positions are clamped at both ends: in a text of 5 bytes, -3 inserts at the front and 99
    // appends.
    return std::min(static_cast<std::size_t>(std::max(nIndex, 0)), s.size());
}
}  // namespace

int CString::Insert(int nIndex, TCHAR ch)
{
    m_str.insert(InsertionPoint(m_str, nIndex), 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, LPCTSTR psz)
{
    m_str.insert(InsertionPoint(m_str, nIndex), std::string(ViewOf(psz)));  // a copy: psz may point into this text
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    const std::size_t at = static_cast<std::size_t>(std::max(nIndex, 0));
    // erase stops at the end of the text by itself, but it throws for a start beyond it, and a
    // negative count cast to size_t would erase the whole rest.
    if (nCount > 0 && at < m_str.size()) m_str.erase(at, static_cast<std::size_t>(nCount));
    return GetLength();
}

// ---- direct access ------------------------------------------------------------

LPTSTR CString::GetBuffer(int nMinBufLength)
{
    // The room is never less than the present text: asking for 2 bytes of "hello" still gives 5.
    m_bufferRoom = std::max(m_str.size(), static_cast<std::size_t>(std::max(nMinBufLength, 0)));
    // Resizing may move the storage, so pointers taken earlier are no longer valid. Until
    // ReleaseBuffer, the size of m_str is the room and not the text's length.
    m_str.resize(m_bufferRoom);  // new room is zero-filled, so the old text still ends at a null
    return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    // Zero means that no room is recorded, and the present size then serves as the limit.
    const std::size_t room = m_bufferRoom ? m_bufferRoom : m_str.size();
    std::size_t length;
    if (nNewLength < 0) {
        // The search for the terminator is bounded by the room, so a buffer filled to its last
        // byte without a null keeps its full length.
        const void* nul = std::memchr(m_str.data(), '\0', room);
        length = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - m_str.data()) : room;
    } else {
        // A length beyond the room is cut to it: after GetBuffer(10) on a short text,
        // ReleaseBuffer(50) leaves 10 bytes.
        length = std::min(static_cast<std::size_t>(nNewLength), room);
    }
    m_str.resize(length);
    m_bufferRoom = 0;
}
