#include "platform/text/checked_format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/text/ascii_case.h"
#include "platform/text/utf8.h"

namespace text::format {
namespace {

enum class Length { None, Char, Short, Long, LongLong, Max, Size, PtrDiff, LongDouble };

struct Directive {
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

// Collects the text being formatted aside (an argument may be the very text
// that receives it); a short text stays in a fixed buffer and never allocates.
class Output {
public:
    bool Append(std::string_view piece) { return Grow(piece.size()) && (Write(piece.data(), piece.size(), 0), true); }
    bool Fill(std::size_t count, char c) { return Grow(count) && (Write(nullptr, count, c), true); }
    std::string_view View() const { return m_spilled ? std::string_view(m_spill) : std::string_view(m_local, m_size); }

private:
    // A CString counts in int, so no result may grow beyond INT_MAX bytes.
    bool Grow(std::size_t count) const { return count <= static_cast<std::size_t>(INT_MAX) - m_size; }
    void Write(const char* from, std::size_t count, char c)
    {
        if (!m_spilled && m_size + count > sizeof m_local) {
            m_spill.assign(m_local, m_size);
            m_spilled = true;
        }
        if (m_spilled) {
            if (from) m_spill.append(from, count);
            else m_spill.append(count, c);
        } else if (from) {
            std::memcpy(m_local + m_size, from, count);
        } else {
            std::memset(m_local + m_size, c, count);
        }
        m_size += count;
    }

    char m_local[120];
    std::size_t m_size = 0;
    bool m_spilled = false;
    std::string m_spill;  // the whole text once it outgrows m_local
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

bool IsInteger(const Arg& a) { return a.kind == Arg::Kind::Signed || a.kind == Arg::Kind::Unsigned; }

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

bool ParseDirective(const char*& p, ArgReader& reader, Directive& directive)
{
    for (;; ++p) {
        if (*p == '-') directive.left = true;
        else if (*p == '+') directive.plus = true;
        else if (*p == ' ') directive.space = true;
        else if (*p == '0') directive.zero = true;
        else if (*p == '#') directive.alternate = true;
        else break;
    }
    if (*p == '*') {
        ++p;
        long long w = 0;
        if (!TakeStar(reader, w) || w < -INT_MAX || w > INT_MAX) return false;
        if (w < 0) directive.left = true;  // a negative * width means left-justified, as in C
        directive.width = static_cast<int>(w < 0 ? -w : w);
    } else if (!ReadNumber(p, directive.width)) {
        return false;
    }
    if (*p == '.') {
        ++p;
        if (*p == '*') {
            ++p;
            long long prec = 0;
            if (!TakeStar(reader, prec) || prec > INT_MAX) return false;
            directive.precision = prec < 0 ? -1 : static_cast<int>(prec);  // negative: as if none
        } else if (!ReadNumber(p, directive.precision)) {
            return false;
        }
    }
    switch (*p) {
    case 'h':
        directive.length = p[1] == 'h' ? (++p, Length::Char) : Length::Short;
        ++p;
        break;
    case 'l':
        directive.length = p[1] == 'l' ? (++p, Length::LongLong) : Length::Long;
        ++p;
        break;
    case 'j':
        directive.length = Length::Max;
        ++p;
        break;
    case 'z':
        directive.length = Length::Size;
        ++p;
        break;
    case 't':
        directive.length = Length::PtrDiff;
        ++p;
        break;
    case 'L':
        directive.length = Length::LongDouble;
        ++p;
        break;
    default: break;
    }
    directive.conversion = *p;
    if (*p) ++p;
    return true;
}

// Puts prefix, zeros and body into out within the field width; the zeros of
// the 0 flag go between the prefix (sign, 0x) and the digits.
bool Emit(Output& out, const Directive& directive, std::string_view prefix, std::size_t zeros, std::string_view body,
          bool zeroPad)
{
    const std::size_t used = prefix.size() + zeros + body.size();
    const std::size_t fill =
        directive.width > 0 && static_cast<std::size_t>(directive.width) > used ? directive.width - used : 0;
    if (fill > static_cast<std::size_t>(INT_MAX) - used) return false;
    const std::size_t leftFill = !directive.left && !zeroPad ? fill : 0;
    const std::size_t zeroFill = zeroPad ? fill : 0;
    return out.Fill(leftFill, ' ') && out.Append(prefix) && out.Fill(zeros + zeroFill, '0') && out.Append(body) &&
        out.Fill(directive.left ? fill : 0, ' ');
}

bool EmitInteger(Output& out, const Directive& directive, const Arg& a)
{
    if (!IsInteger(a) || directive.length == Length::LongDouble) return false;
    // Read at the argument's own size after C's promotion to int; h and hh
    // then narrow it, as C does.
    std::size_t bytes = std::max<std::size_t>(a.size, sizeof(int));
    if (directive.length == Length::Short) bytes = sizeof(short);
    if (directive.length == Length::Char) bytes = sizeof(char);
    const unsigned bits = static_cast<unsigned>(bytes * CHAR_BIT);
    const unsigned long long mask = bits >= 64 ? ~0ULL : (1ULL << bits) - 1;
    const unsigned long long raw = (a.kind == Arg::Kind::Signed ? static_cast<unsigned long long>(a.i) : a.u) & mask;

    const char conv = directive.conversion;
    const bool isSigned = conv == 'd' || conv == 'i';
    const bool negative = isSigned && (raw >> (bits - 1)) != 0;
    const unsigned long long magnitude = negative ? (~raw & mask) + 1 : raw;  // two's complement, no signed overflow
    const int base = conv == 'o' ? 8 : (conv == 'x' || conv == 'X') ? 16 : 10;
    char digits[32];
    std::size_t digitCount = 0;
    if (!(magnitude == 0 && directive.precision == 0)) {  // precision 0 prints no digit for 0
        digitCount =
            static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, magnitude, base).ptr - digits);
        if (conv == 'X') std::transform(digits, digits + digitCount, digits, AsciiUpper);
    }
    std::size_t zeros = directive.precision > 0 && static_cast<std::size_t>(directive.precision) > digitCount
        ? directive.precision - digitCount
        : 0;
    if (conv == 'o' && directive.alternate && zeros == 0 && (digitCount == 0 || digits[0] != '0')) zeros = 1;

    std::string_view prefix;
    if (negative) prefix = "-";
    else if (isSigned && directive.plus) prefix = "+";
    else if (isSigned && directive.space) prefix = " ";
    else if (directive.alternate && magnitude != 0 && conv == 'x') prefix = "0x";
    else if (directive.alternate && magnitude != 0 && conv == 'X') prefix = "0X";
    return Emit(out, directive, prefix, zeros, std::string_view(digits, digitCount),
                directive.zero && !directive.left && directive.precision < 0);
}

bool EmitCharacter(Output& out, const Directive& directive, const Arg& a)
{
    if (!IsInteger(a) || directive.length != Length::None) return false;  // %lc is a wide character
    const char c = static_cast<char>(a.kind == Arg::Kind::Signed ? a.i : static_cast<long long>(a.u));
    return Emit(out, directive, {}, 0, std::string_view(&c, 1), false);
}

bool EmitText(Output& out, const Directive& directive, const Arg& a)
{
    if (a.kind != Arg::Kind::Text || directive.length != Length::None) return false;  // %ls is a wide text
    std::string_view text = a.text ? std::string_view(a.text, a.textLength) : std::string_view("(null)");
    if (directive.precision >= 0 && static_cast<std::size_t>(directive.precision) < text.size()) {
        text = text.substr(0, CharBoundaryAtOrBefore(text, static_cast<std::size_t>(directive.precision)));
    }
    return Emit(out, directive, {}, 0, text, false);
}

bool EmitFloating(Output& out, const Directive& directive, const Arg& a)
{
    if (a.kind != Arg::Kind::Floating) return false;
    if (directive.length != Length::None && directive.length != Length::Long && directive.length != Length::LongDouble)
        return false;
    // The argument is known to be a double, so the C library may format it.
    char format[16];
    char* p = format;
    *p++ = '%';
    if (directive.left) *p++ = '-';
    if (directive.plus) *p++ = '+';
    if (directive.space) *p++ = ' ';
    if (directive.zero) *p++ = '0';
    if (directive.alternate) *p++ = '#';
    *p++ = '*';
    *p++ = '.';
    *p++ = '*';
    *p++ = directive.conversion;
    *p = '\0';
    const int needed = std::snprintf(nullptr, 0, format, directive.width, directive.precision, a.f);
    if (needed < 0) return false;
    std::string text(static_cast<std::size_t>(needed) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, directive.width, directive.precision, a.f);
    text.pop_back();
    return out.Append(text);
}

bool EmitConversion(Output& out, const Directive& directive, const Arg& a)
{
    switch (directive.conversion) {
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X': return EmitInteger(out, directive, a);
    case 'c': return EmitCharacter(out, directive, a);
    case 's': return EmitText(out, directive, a);
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A': return EmitFloating(out, directive, a);
    default: return false;  // %n, %p, wide and unknown conversions are refused
    }
}

}  // namespace

bool FormatChecked(std::string& out, const char* format, const Arg* args, std::size_t count)
{
    if (!format) return false;
    ArgReader reader(args, count);
    Output text;
    for (const char* p = format; *p;) {
        const char* literal = p;
        while (*p && *p != '%') ++p;
        if (!text.Append(std::string_view(literal, static_cast<std::size_t>(p - literal)))) return false;
        if (!*p) break;
        ++p;
        if (*p == '%') {
            if (!text.Append("%")) return false;
            ++p;
            continue;
        }
        Directive directive;
        if (!ParseDirective(p, reader, directive)) return false;
        const Arg* a = reader.Take();
        if (!a || !EmitConversion(text, directive, *a)) return false;
    }
    if (!reader.AllTaken()) return false;
    out.assign(text.View());
    return true;
}

bool FormatFromVaList(std::string& out, const char* format, va_list args)
{
    if (!format) return false;
    for (const char* p = std::strchr(format, '%'); p; p = std::strchr(p, '%')) {
        ++p;
        if (*p == '%') {
            ++p;
            continue;
        }
        p += std::strspn(p, "-+ #0123456789.*$'IhljztLq");  // flags, width, precision, positions, length
        if (*p == 'n') return false;
    }
    va_list measuring;
    va_copy(measuring, args);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length < 0) return false;
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    if (std::vsnprintf(text.data(), text.size(), format, args) != length) return false;
    text.resize(static_cast<std::size_t>(length));
    out = std::move(text);
    return true;
}

}  // namespace text::format
