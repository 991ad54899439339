#include "platform/afx/cstring.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// The white space of the C locale; all of it is ASCII.
bool IsAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A UTF-8 continuation byte (10xxxxxx) is never where a character starts.
bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string_view ViewOf(LPCTSTR psz)
{
    return psz ? std::string_view(psz) : std::string_view();
}

int CompareBytes(std::string_view a, std::string_view b, char (*fold)(char))
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(fold(a[i]));
        const auto y = static_cast<unsigned char>(fold(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

char Same(char c)
{
    return c;
}

}  // namespace

// ---- construction -----------------------------------------------------------

CString::CString(LPCTSTR psz) : m_str(ViewOf(psz)) {}

CString::CString(LPCTSTR pch, int nLength)
{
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

TCHAR CString::GetAt(int nIndex) const
{
    return (*this)[nIndex];
}

void CString::SetAt(int nIndex, TCHAR ch)
{
    if (nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_str.size()) m_str[static_cast<std::size_t>(nIndex)] = ch;
}

bool CString::IsCharStart(std::size_t pos) const
{
    return !IsContinuationByte(m_str[pos]);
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
template <class A, class B>
CString Concat(const A& a, const B& b)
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
    return CompareBytes(m_str, ViewOf(psz), Same);
}

int CString::CompareNoCase(LPCTSTR psz) const
{
    return CompareBytes(m_str, ViewOf(psz), AsciiLower);
}

// ---- pieces -------------------------------------------------------------------

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, INT_MAX);
}

CString CString::Mid(int nFirst, int nCount) const
{
    const std::size_t first = static_cast<std::size_t>(std::max(nFirst, 0));
    if (first >= m_str.size() || nCount <= 0) return CString();
    const std::size_t count = std::min(static_cast<std::size_t>(nCount), m_str.size() - first);
    return CString(std::string_view(m_str).substr(first, count));
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
    if (nCount <= 0) return CString();
    const std::size_t count = std::min(static_cast<std::size_t>(nCount), m_str.size());
    return CString(std::string_view(m_str).substr(m_str.size() - count));
}

// ---- search -------------------------------------------------------------------

int CString::Find(TCHAR ch, int nStart) const
{
    for (std::size_t pos = static_cast<std::size_t>(std::max(nStart, 0)); pos < m_str.size(); ++pos) {
        pos = m_str.find(ch, pos);
        if (pos == std::string::npos) return -1;
        if (IsCharStart(pos)) return static_cast<int>(pos);
    }
    return -1;
}

int CString::Find(LPCTSTR pszSub, int nStart) const
{
    if (!pszSub) return -1;
    const std::string_view sub(pszSub);
    std::size_t pos = static_cast<std::size_t>(std::max(nStart, 0));
    if (pos > m_str.size() || (pos == m_str.size() && !sub.empty())) return -1;
    for (;; ++pos) {
        pos = m_str.find(sub, pos);
        if (pos == std::string::npos) return -1;
        if (pos == m_str.size() || IsCharStart(pos)) return static_cast<int>(pos);
    }
}

int CString::ReverseFind(TCHAR ch) const
{
    for (std::size_t end = m_str.size(); end > 0;) {
        const std::size_t pos = m_str.rfind(ch, end - 1);
        if (pos == std::string::npos) return -1;
        if (IsCharStart(pos)) return static_cast<int>(pos);
        end = pos;
    }
    return -1;
}

// ---- changes in place ---------------------------------------------------------

void CString::MakeUpper()
{
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), AsciiUpper);
}

void CString::MakeLower()
{
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), AsciiLower);
}

void CString::TrimLeft()
{
    m_str.erase(m_str.begin(), std::find_if_not(m_str.begin(), m_str.end(), IsAsciiSpace));
}

void CString::TrimRight()
{
    m_str.erase(std::find_if_not(m_str.rbegin(), m_str.rend(), IsAsciiSpace).base(), m_str.end());
}

int CString::Replace(TCHAR chOld, TCHAR chNew)
{
    int replaced = 0;
    for (int pos = Find(chOld); pos >= 0; pos = Find(chOld, pos + 1)) {
        m_str[static_cast<std::size_t>(pos)] = chNew;
        ++replaced;
    }
    return replaced;
}

int CString::Replace(LPCTSTR pszOld, LPCTSTR pszNew)
{
    const std::string_view from = ViewOf(pszOld);
    if (from.empty()) return 0;
    const std::string to(ViewOf(pszNew));  // a copy: pszNew may point into this text
    std::string result;
    int replaced = 0;
    std::size_t done = 0;
    for (int pos = Find(pszOld); pos >= 0; pos = Find(pszOld, static_cast<int>(done))) {
        result.append(m_str, done, static_cast<std::size_t>(pos) - done).append(to);
        done = static_cast<std::size_t>(pos) + from.size();
        ++replaced;
    }
    if (replaced == 0) return 0;
    result.append(m_str, done);
    m_str = std::move(result);
    return replaced;
}

// ---- direct access ------------------------------------------------------------

LPTSTR CString::GetBuffer(int nMinBufLength)
{
    m_bufferRoom = std::max(m_str.size(), static_cast<std::size_t>(std::max(nMinBufLength, 0)));
    m_str.resize(m_bufferRoom);  // new room is zero-filled, so the old text still ends at a null
    return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    const std::size_t room = m_bufferRoom ? m_bufferRoom : m_str.size();
    std::size_t length;
    if (nNewLength < 0) {
        const void* nul = std::memchr(m_str.data(), '\0', room);
        length = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - m_str.data()) : room;
    } else {
        length = std::min(static_cast<std::size_t>(nNewLength), room);
    }
    m_str.resize(length);
    m_bufferRoom = 0;
}

// ---- formatting ---------------------------------------------------------------

BOOL CString::FormatArgs(LPCTSTR pszFormat, const mq::format::Arg* args, std::size_t count)
{
    // Built aside: an argument may be this very text. The scratch keeps its
    // room between calls, so formatting a short text does not allocate.
    thread_local std::string scratch;
    scratch.clear();
    if (!mq::format::FormatChecked(scratch, pszFormat, args, count)) {
        m_str.clear();
        return FALSE;
    }
    m_str.assign(scratch);
    return TRUE;
}

namespace mq::format {
namespace {

enum class Length { None, Char, Short, Long, LongLong, Max, Size, PtrDiff, LongDouble };

struct Spec {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool zero = false;
    bool alternate = false;
    int width = 0;
    int precision = -1;  // -1: none given
    Length length = Length::None;
    char conversion = 0;
};

// Reads the arguments in order and says whether the format asked for more.
class ArgReader {
public:
    ArgReader(const Arg* args, std::size_t count) : m_next(args), m_end(args + count) {}
    const Arg* Take() { return m_next == m_end ? nullptr : m_next++; }
    bool AllTaken() const { return m_next == m_end; }

private:
    const Arg* m_next;
    const Arg* m_end;
};

bool IsInteger(const Arg& a)
{
    return a.kind == Arg::Kind::Signed || a.kind == Arg::Kind::Unsigned;
}

// Decimal digits up to a non-digit; false if the number does not fit an int.
bool ReadNumber(const char*& p, int& out)
{
    long long n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + (*p - '0');
        if (n > INT_MAX) return false;
    }
    out = static_cast<int>(n);
    return true;
}

// A width or precision given as *: an int-sized integer argument.
bool TakeStar(ArgReader& reader, long long& out)
{
    const Arg* a = reader.Take();
    if (!a || !IsInteger(*a) || a->size > sizeof(int)) return false;
    out = a->kind == Arg::Kind::Signed ? a->i : static_cast<long long>(a->u);
    return true;
}

bool ParseSpec(const char*& p, ArgReader& reader, Spec& spec)
{
    for (;; ++p) {
        if (*p == '-') spec.left = true;
        else if (*p == '+') spec.plus = true;
        else if (*p == ' ') spec.space = true;
        else if (*p == '0') spec.zero = true;
        else if (*p == '#') spec.alternate = true;
        else break;
    }
    if (*p == '*') {
        ++p;
        long long w = 0;
        if (!TakeStar(reader, w) || w < -INT_MAX || w > INT_MAX) return false;
        if (w < 0) spec.left = true;  // a negative * width means left-justified, as in C
        spec.width = static_cast<int>(w < 0 ? -w : w);
    } else if (!ReadNumber(p, spec.width)) {
        return false;
    }
    if (*p == '.') {
        ++p;
        if (*p == '*') {
            ++p;
            long long prec = 0;
            if (!TakeStar(reader, prec) || prec > INT_MAX) return false;
            spec.precision = prec < 0 ? -1 : static_cast<int>(prec);  // negative: as if none
        } else if (!ReadNumber(p, spec.precision)) {
            return false;
        }
    }
    switch (*p) {
    case 'h': spec.length = p[1] == 'h' ? (++p, Length::Char) : Length::Short; ++p; break;
    case 'l': spec.length = p[1] == 'l' ? (++p, Length::LongLong) : Length::Long; ++p; break;
    case 'j': spec.length = Length::Max; ++p; break;
    case 'z': spec.length = Length::Size; ++p; break;
    case 't': spec.length = Length::PtrDiff; ++p; break;
    case 'L': spec.length = Length::LongDouble; ++p; break;
    default: break;
    }
    spec.conversion = *p;
    if (*p) ++p;
    return true;
}

// Puts body into out within the field width; the zeros of the 0 flag go
// between the prefix (sign, 0x) and the digits.
bool Emit(std::string& out, std::string_view prefix, std::string_view body, const Spec& spec, bool zeroPad)
{
    const std::size_t used = prefix.size() + body.size();
    const std::size_t fill = spec.width > 0 && static_cast<std::size_t>(spec.width) > used ? spec.width - used : 0;
    if (out.size() + used + fill > static_cast<std::size_t>(INT_MAX)) return false;  // a CString counts in int
    if (!spec.left && !zeroPad) out.append(fill, ' ');
    out += prefix;
    if (zeroPad) out.append(fill, '0');
    out += body;
    if (spec.left) out.append(fill, ' ');
    return true;
}

bool EmitInteger(std::string& out, const Spec& spec, const Arg& a)
{
    if (!IsInteger(a) || spec.length == Length::LongDouble) return false;
    // Read at the argument's own size after C's promotion to int; h and hh
    // then narrow it, as C does.
    std::size_t bytes = std::max<std::size_t>(a.size, sizeof(int));
    if (spec.length == Length::Short) bytes = sizeof(short);
    if (spec.length == Length::Char) bytes = sizeof(char);
    const unsigned bits = static_cast<unsigned>(bytes * CHAR_BIT);
    const unsigned long long mask = bits >= 64 ? ~0ULL : (1ULL << bits) - 1;
    const unsigned long long raw = (a.kind == Arg::Kind::Signed ? static_cast<unsigned long long>(a.i) : a.u) & mask;

    const char conv = spec.conversion;
    const bool isSigned = conv == 'd' || conv == 'i';
    bool negative = false;
    unsigned long long magnitude = raw;
    if (isSigned && bits <= 64 && (raw >> (bits - 1)) != 0) {
        negative = true;
        magnitude = (~raw & mask) + 1;  // two's complement; no signed overflow
    }
    const int base = conv == 'o' ? 8 : (conv == 'x' || conv == 'X') ? 16 : 10;
    char digitBuffer[32];
    std::size_t digitCount = 0;
    if (!(magnitude == 0 && spec.precision == 0)) {  // precision 0 prints no digit for 0
        digitCount = static_cast<std::size_t>(std::to_chars(digitBuffer, digitBuffer + sizeof digitBuffer, magnitude, base).ptr - digitBuffer);
        if (conv == 'X') std::transform(digitBuffer, digitBuffer + digitCount, digitBuffer, AsciiUpper);
    }
    std::string digits;
    if (spec.precision > 0 && static_cast<std::size_t>(spec.precision) > digitCount) {
        if (static_cast<std::size_t>(spec.precision) > static_cast<std::size_t>(INT_MAX) - out.size()) return false;
        digits.assign(spec.precision - digitCount, '0');
    }
    digits.append(digitBuffer, digitCount);
    if (conv == 'o' && spec.alternate && (digits.empty() || digits[0] != '0')) digits.insert(0, 1, '0');

    std::string_view prefix;
    if (negative) prefix = "-";
    else if (isSigned && spec.plus) prefix = "+";
    else if (isSigned && spec.space) prefix = " ";
    else if (spec.alternate && magnitude != 0 && conv == 'x') prefix = "0x";
    else if (spec.alternate && magnitude != 0 && conv == 'X') prefix = "0X";
    return Emit(out, prefix, digits, spec, spec.zero && !spec.left && spec.precision < 0);
}

bool EmitCharacter(std::string& out, const Spec& spec, const Arg& a)
{
    if (!IsInteger(a) || spec.length != Length::None) return false;  // %lc is a wide character
    const char c = static_cast<char>(a.kind == Arg::Kind::Signed ? a.i : static_cast<long long>(a.u));
    return Emit(out, {}, std::string_view(&c, 1), spec, false);
}

bool EmitText(std::string& out, const Spec& spec, const Arg& a)
{
    if (a.kind != Arg::Kind::Text || spec.length != Length::None) return false;  // %ls is a wide text
    std::string_view text = a.text ? std::string_view(a.text, a.textLength) : std::string_view("(null)");
    if (spec.precision >= 0 && static_cast<std::size_t>(spec.precision) < text.size()) {
        std::size_t cut = static_cast<std::size_t>(spec.precision);
        while (cut > 0 && IsContinuationByte(text[cut])) --cut;  // never half a character
        text = text.substr(0, cut);
    }
    return Emit(out, {}, text, spec, false);
}

bool EmitFloating(std::string& out, const Spec& spec, const Arg& a)
{
    if (a.kind != Arg::Kind::Floating) return false;
    if (spec.length != Length::None && spec.length != Length::Long && spec.length != Length::LongDouble) return false;
    // The argument is known to be a double, so the C library may format it.
    char format[16];
    char* p = format;
    *p++ = '%';
    if (spec.left) *p++ = '-';
    if (spec.plus) *p++ = '+';
    if (spec.space) *p++ = ' ';
    if (spec.zero) *p++ = '0';
    if (spec.alternate) *p++ = '#';
    *p++ = '*';
    *p++ = '.';
    *p++ = '*';
    *p++ = spec.conversion;
    *p = '\0';
    const int needed = std::snprintf(nullptr, 0, format, spec.width, spec.precision, a.f);
    if (needed < 0 || static_cast<std::size_t>(needed) > static_cast<std::size_t>(INT_MAX) - out.size()) return false;
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(needed) + 1);
    std::snprintf(out.data() + at, static_cast<std::size_t>(needed) + 1, format, spec.width, spec.precision, a.f);
    out.resize(at + static_cast<std::size_t>(needed));
    return true;
}

bool EmitConversion(std::string& out, const Spec& spec, const Arg& a)
{
    switch (spec.conversion) {
    case 'd': case 'i': case 'u': case 'o': case 'x': case 'X':
        return EmitInteger(out, spec, a);
    case 'c':
        return EmitCharacter(out, spec, a);
    case 's':
        return EmitText(out, spec, a);
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
        return EmitFloating(out, spec, a);
    default:
        return false;  // %n, %p, wide and unknown conversions are refused
    }
}

}  // namespace

bool FormatChecked(std::string& out, const char* format, const Arg* args, std::size_t count)
{
    if (!format) return false;
    ArgReader reader(args, count);
    for (const char* p = format; *p;) {
        const char* percent = std::strchr(p, '%');
        if (!percent) {
            out.append(p);
            break;
        }
        out.append(p, static_cast<std::size_t>(percent - p));
        p = percent + 1;
        if (*p == '%') {
            out += '%';
            ++p;
            continue;
        }
        Spec spec;
        if (!ParseSpec(p, reader, spec)) return false;
        const Arg* a = reader.Take();
        if (!a || !EmitConversion(out, spec, *a)) return false;
    }
    return reader.AllTaken() && out.size() <= static_cast<std::size_t>(INT_MAX);
}

}  // namespace mq::format
