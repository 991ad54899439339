// printf formatting that checks each conversion against the type its
// argument had at the call, so that a wrong format gives a refusal instead of
// reading memory as what it is not. The framework's text type formats with it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace text::format {

// One argument, with the type it had at the call, so that each conversion
// can be checked against it before anything is written.
struct Arg {
    enum class Kind : unsigned char { Signed, Unsigned, Floating, Text, Unsupported };
    Kind kind = Kind::Unsupported;
    unsigned char size = 0;  // bytes of an integer argument
    long long i = 0;
    unsigned long long u = 0;
    double f = 0;
    const char* text = nullptr;  // null for a null C text
    std::size_t textLength = 0;
};

// Flags "-+ 0#", width and precision (digits or *), length modifiers
// hh h l ll j z t L, conversions d i u o x X c s f F e E g G a A and %%.
// An integer conversion takes any integer and reads it at its own size after
// C's promotion to int (h and hh narrow it), so "%d" of a 64-bit value prints
// it whole and "%x" of -1 prints ffffffff. A precision never cuts a %s text
// inside a multi-byte character. Replaces out with the formatted text; false (out untouched) when the
// format and the arguments do not match: a wrong type or number of
// arguments, an unknown conversion, %n or %p, a wide text or character.
bool FormatChecked(std::string& out, const char* format, const Arg* args, std::size_t count);

// Integers, enumerations that convert to one, floating point numbers, C texts
// (a char array ends at its first null or its end), std::string and
// std::string_view. Anything else is Unsupported, which every conversion refuses.
template <class T> Arg MakeArg(const T& value)
{
    using D = std::decay_t<T>;
    Arg a;
    if constexpr (std::is_same_v<D, bool>) {
        a.kind = Arg::Kind::Signed;  // promoted to int, as a C call would
        a.size = sizeof(int);
        a.i = value ? 1 : 0;
    } else if constexpr (std::is_enum_v<D>) {
        if constexpr (std::is_convertible_v<D, std::underlying_type_t<D>>)
            return MakeArg(static_cast<std::underlying_type_t<D>>(value));
        // a scoped enumeration is no number to printf: left Unsupported
    } else if constexpr (std::is_integral_v<D> && sizeof(D) <= sizeof(long long)) {
        a.size = static_cast<unsigned char>(sizeof(D));
        if constexpr (std::is_signed_v<D>) {
            a.kind = Arg::Kind::Signed;
            a.i = value;
        } else {
            a.kind = Arg::Kind::Unsigned;
            a.u = value;
        }
    } else if constexpr (std::is_floating_point_v<D>) {
        a.kind = Arg::Kind::Floating;
        a.f = static_cast<double>(value);
    } else if constexpr (std::is_array_v<T> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>) {
        a.kind = Arg::Kind::Text;  // a char array: its text ends at the first null or at its end
        a.text = value;
        const std::string_view whole(value, std::extent_v<T>);
        a.textLength = std::min(whole.find('\0'), whole.size());
    } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        a.kind = Arg::Kind::Text;
        a.text = value;
        a.textLength = value ? std::char_traits<char>::length(value) : 0;
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        a.kind = Arg::Kind::Text;
        const std::string_view v = value;
        a.text = v.data();
        a.textLength = v.size();
    }
    return a;
}

// Formatting from a va_list, whose arguments' types cannot be checked: the
// C library's printf, measured before it writes so that it never overruns.
// A format with %n (which writes through an argument) is refused, as is one
// the library cannot format; false leaves out untouched.
bool FormatFromVaList(std::string& out, const char* format, va_list args);

// FormatChecked over the arguments as given.
template <class... Args> bool Format(std::string& out, const char* format, const Args&... args)
{
    const std::array<Arg, sizeof...(Args)> list{MakeArg(args)...};
    return FormatChecked(out, format, list.data(), list.size());
}

}  // namespace text::format
