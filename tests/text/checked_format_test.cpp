// The checked printf engine: it agrees with the C library wherever the
// arguments are of the types the conversions read, and refuses the rest.
#include "platform/text/checked_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// "é" and "€" in UTF-8: a two-byte and a three-byte character.
constexpr const char* kE = "\xC3\xA9";
constexpr const char* kEuro = "\xE2\x82\xAC";

// Runs the engine under test. The text starts as "previous", so a call that reports success
// without replacing it shows up in the caller's comparison. The check inside is an EXPECT because
// gtest's ASSERT macros cannot be used in a function that returns a value.
template <class... Args> std::string Formatted(const char* format, const Args&... args)
{
    std::string out = "previous";
    EXPECT_TRUE(text::format::Format(out, format, args...)) << format;
    return out;
}

// The reference answer, from the C library's snprintf. Arguments must be ones that printf itself
// accepts, so no std::string, and results must stay below 256 bytes: n is the full length that
// snprintf reports, and the string is built from that many bytes of the buffer.
template <class... Args> std::string Printed(const char* format, const Args&... args)
{
    char buffer[256];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
#pragma GCC diagnostic pop
    return std::string(buffer, static_cast<std::size_t>(n));
}

// Every combination of flags, width and precision agrees with the C library
// on arguments of the type each conversion reads.
TEST(CheckedFormat, IntegersAgreeWithTheCLibrary)
{
    const char* const flagSets[] = {"", "-", "+", " ", "0", "#", "-0", "+0", "- ", "#0", "-#"};
    const char* const widths[] = {"", "1", "6", "12"};
    // "." and ".0" both mean a precision of zero, with which the value 0 prints no digits at all:
    // "[%.d]" gives "[]".
    const char* const precisions[] = {"", ".", ".0", ".3", ".10"};
    const int ints[] = {0, 1, -1, 42, -42, 255, 65535, INT_MAX, INT_MIN};
    const long long longs[] = {0, -1, 1LL << 40, LLONG_MIN, LLONG_MAX};
    // Counts the comparisons, so that a loop that silently runs over nothing cannot pass.
    int checked = 0;
    for (const char* flags : flagSets)
        for (const char* width : widths)
            for (const char* precision : precisions)
                for (const char conversion : {'d', 'i', 'u', 'o', 'x', 'X'}) {
                    // The brackets make padding visible on both sides. Flags "-0", width "6" and
                    // precision ".3" give "[%-06.3", which becomes "[%-06.3d]" for an int and
                    // "[%-06.3lld]" for a long long.
                    const std::string pattern = std::string("[%") + flags + width + precision;
                    const std::string plain = pattern + conversion + "]";
                    const std::string wide = pattern + "ll" + conversion + "]";
                    for (const int v : ints) {
                        // ASSERT stops at the first difference; one wrong flag would otherwise be
                        // reported for thousands of combinations.
                        ASSERT_EQ(Formatted(plain.c_str(), v), Printed(plain.c_str(), v)) << plain << " " << v;
                        ++checked;
                    }
                    for (const long long v : longs) {
                        ASSERT_EQ(Formatted(wide.c_str(), v), Printed(wide.c_str(), v)) << wide << " " << v;
                        ++checked;
                    }
                }
    // 11 flag sets, 4 widths, 5 precisions and 6 conversions make 1320 patterns; with 9 ints and 5
    // long longs each, that is 18480 comparisons.
    EXPECT_GT(checked, 10000);
}

TEST(CheckedFormat, TextsCharactersAndFloatsAgreeWithTheCLibrary)
{
    // Width counts the padded field, precision the bytes taken from the text: "%8.3s" of "hello
    // world" is five spaces and "hel".
    const char* const patterns[] = {"%s", "%10s", "%-10s|", "%.2s", "%8.3s", "%.0s", "%.20s"};
    for (const char* pattern : patterns)
        for (const char* text : {"", "a", "hello world"})
            EXPECT_EQ(Formatted(pattern, text), Printed(pattern, text)) << pattern;
    // 200 is past ASCII: %c turns its int into an unsigned char and writes that one byte, 0xC8,
    // although it is no whole UTF-8 character.
    for (const char* pattern : {"%c", "%3c", "%-3c|"})
        for (const int c : {int{'a'}, int{'|'}, 200}) EXPECT_EQ(Formatted(pattern, c), Printed(pattern, c)) << pattern;
    for (const char* pattern : {"%f", "%.2f", "%10.3e", "%-+8.1f|", "%g", "%G", "%#.0f", "%08.2f", "%a"})
        for (const double v : {0.0, 1.5, -2.25, 1e10, 3.14159})
            EXPECT_EQ(Formatted(pattern, v), Printed(pattern, v)) << pattern;
    // Each * takes an int from the arguments ahead of the value it applies to: widths 5 and 4 and
    // precision 2 give "   42|7   |3.14".
    EXPECT_EQ(Formatted("%*d|%-*d|%.*f", 5, 42, 4, 7, 2, 3.14159), Printed("%*d|%-*d|%.*f", 5, 42, 4, 7, 2, 3.14159));
    // Width -5 acts as the flag "-" with width 5 and gives "42   |".
    EXPECT_EQ(Formatted("%*d|", -5, 42), Printed("%*d|", -5, 42));    // negative * width: left-justified
    EXPECT_EQ(Formatted("%.*d|", -3, 42), Printed("%.*d|", -3, 42));  // negative * precision: none
}

TEST(CheckedFormat, ArgumentsOfEveryTextAndIntegerType)
{
    // The expected texts are written out from here on, because several of these arguments cannot
    // go through the C library's variadic call.
    const std::string standard = "std";
    const std::string_view view = "view";
    char writable[] = "chars";
    EXPECT_EQ(Formatted("%s %s %s %s", "lit", standard, view, writable), "lit std view chars");
    // A null of type const char* counts as a text and has a printed form; a bare nullptr has no
    // text type and is refused in the table further down.
    EXPECT_EQ(Formatted("%s", static_cast<const char*>(nullptr)), "(null)");
    EXPECT_EQ(Formatted("RGB(%d,%d,%d)", static_cast<unsigned char>(255), 0u, static_cast<short>(128)),
              "RGB(255,0,128)");
    EXPECT_EQ(Formatted("%d %d", true, 'A'), "1 65");
    // The signed char -1 becomes the int -1 first, so all 32 bits are set; narrowing to its own
    // width would give "ff".
    EXPECT_EQ(Formatted("%u %x", -1, static_cast<signed char>(-1)),
              "4294967295 ffffffff");                                  // read after promotion to int
    // 65537 is 0x10001 and keeps its low 16 bits, 1; 257 is 0x101 and keeps its low 8 bits, 1.
    EXPECT_EQ(Formatted("%hd %hhu %hx", 65537, 257, -1), "1 1 ffff");  // h and hh narrow
    // The 32-bit -2 is read as unsigned at its own width, 2^32 - 2, even though the l modifier
    // names a long.
    EXPECT_EQ(Formatted("%ld %lu", 7L, static_cast<std::int32_t>(-2)), "7 4294967294");
    // The low 32 bits of 2^40 are all zero, so cutting the value down to an int would print 0.
    EXPECT_EQ(Formatted("%d", 1LL << 40), "1099511627776");  // the value as it was passed
    // An unscoped enumeration converts to an integer by itself and is accepted as one; the scoped
    // one in the refusal table does not.
    enum Plain { kSeven = 7 };
    EXPECT_EQ(Formatted("%d", kSeven), "7");
    EXPECT_EQ(Formatted("100%% of %d%%", 3), "100% of 3%");
    EXPECT_EQ(Formatted("no conversions"), "no conversions");
    // An empty format is a success too: it must replace "previous" with nothing, not leave the
    // text alone.
    EXPECT_EQ(Formatted(""), "");
    // Precision counts bytes, and the euro sign needs three, so a limit of two leaves nothing.
    EXPECT_EQ(Formatted("%.2s|", kEuro), "|");  // precision never cuts a character in half
    // Four bytes hold both two-byte characters. With three, the second would be split, so the
    // result ends after two bytes.
    EXPECT_EQ(Formatted("%.4s|", (std::string(kE) + kE).c_str()), std::string(kE) + kE + "|");
    EXPECT_EQ(Formatted("%.3s|", (std::string(kE) + kE).c_str()), std::string(kE) + "|");
}

TEST(CheckedFormat, TheTextItselfMayBeAnArgument)
{
    // The output is also read as an argument, twice, so it may be replaced only once both pieces
    // have been copied. Writing into it in place would change what the second %s reads.
    std::string s = "ab";
    EXPECT_TRUE(text::format::Format(s, "%s-%s-%d", s, s, s.size()));
    EXPECT_EQ(s, "ab-ab-2");
}

// Short results are built in a fixed buffer; longer ones must move out of it
// whatever piece first overflows it.
TEST(CheckedFormat, LongResults)
{
    // Each check below lets a different piece carry the length: a text alone, a text after a
    // literal, padding on the left, padding on the right, precision zeros, and several texts in a
    // row.
    const std::string longText(300, 'x');
    EXPECT_EQ(Formatted("%s", longText), longText);
    EXPECT_EQ(Formatted("<%s>", longText), "<" + longText + ">");
    EXPECT_EQ(Formatted("%300d", 7), std::string(299, ' ') + "7");
    EXPECT_EQ(Formatted("%-300c|", 'c'), "c" + std::string(299, ' ') + "|");
    // The 299 zeros come from the precision, not from a width, so they are digits of the number
    // and not padding.
    EXPECT_EQ(Formatted("%.300d", 7), std::string(299, '0') + "7");
    EXPECT_EQ(Formatted("%s%s%s", longText, longText, "y"), longText + longText + "y");
    std::string many;
    // The digits of 0 to 99 in a row: 10 single and 90 double ones, 190 characters in pieces of at
    // most two.
    for (int i = 0; i < 100; ++i) many += std::to_string(i);
    // Here the long text is the format itself, 300 literal characters without a conversion.
    EXPECT_EQ(Formatted(longText.c_str()), longText);
    std::string s;
    EXPECT_TRUE(text::format::Format(
        s,
        "%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d",
        0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
        30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57,
        58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85,
        86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99));
    EXPECT_EQ(s, many);
}

// A mismatch never reads an argument as what it is not: the call says so
// and leaves the text as it was.
TEST(CheckedFormat, RefusesWhatDoesNotMatch)
{
    // Each call has its own argument types, so it sits in a lambda of its own. The lambdas capture
    // nothing and therefore convert to plain function pointers that fit in one table.
    struct Refusal {
        const char* why;
        bool (*run)(std::string& s);
    };
    const Refusal refusals[] = {
        {"%s with an int", [](std::string& s) { return text::format::Format(s, "%s", 5); }},
        {"%d with a text", [](std::string& s) { return text::format::Format(s, "%d", "5"); }},
        {"%d with a std::string", [](std::string& s) { return text::format::Format(s, "%d", std::string("5")); }},
        {"%d with a double", [](std::string& s) { return text::format::Format(s, "%d", 1.0); }},
        {"%f with an int", [](std::string& s) { return text::format::Format(s, "%f", 1); }},
        {"%c with a text", [](std::string& s) { return text::format::Format(s, "%c", "c"); }},
        {"%s with a pointer",
         [](std::string& s) {
             // An int* is a pointer but not a text: %s has to turn it away by its type, without
             // reading bytes at the address.
             static int x;
             return text::format::Format(s, "%s", &x);
         }},
        {"%s with nullptr", [](std::string& s) { return text::format::Format(s, "%s", nullptr); }},
        {"too few arguments", [](std::string& s) { return text::format::Format(s, "%d %d", 1); }},
        {"no argument", [](std::string& s) { return text::format::Format(s, "%s"); }},
        {"too many arguments", [](std::string& s) { return text::format::Format(s, "%d", 1, 2); }},
        {"arguments for no conversion", [](std::string& s) { return text::format::Format(s, "plain", 1); }},
        {"%n",
         [](std::string& s) {
             // The argument is exactly what %n takes in C, so this shows that the conversion
             // itself is refused, not a type mismatch.
             int n = 0;
             return text::format::Format(s, "ab%n", &n);
         }},
        {"%n with an int", [](std::string& s) { return text::format::Format(s, "ab%n", 1); }},
        {"%p", [](std::string& s) { return text::format::Format(s, "%p", "x"); }},
        {"unknown conversion", [](std::string& s) { return text::format::Format(s, "%q", 1); }},
        {"%% with flags", [](std::string& s) { return text::format::Format(s, "%5%"); }},
        {"lone % at the end", [](std::string& s) { return text::format::Format(s, "50%"); }},
        {"wide text", [](std::string& s) { return text::format::Format(s, "%ls", "w"); }},
        {"wide character", [](std::string& s) { return text::format::Format(s, "%lc", 'w'); }},
        {"wide pointer", [](std::string& s) { return text::format::Format(s, "%s", L"w"); }},
        {"L on an integer", [](std::string& s) { return text::format::Format(s, "%Ld", 1); }},
        {"hh on a float", [](std::string& s) { return text::format::Format(s, "%hhf", 1.0); }},
        {"* width from a text", [](std::string& s) { return text::format::Format(s, "%*d", "3", 1); }},
        {"* width from a long long", [](std::string& s) { return text::format::Format(s, "%*d", 3LL, 1); }},
        {"* width without its number", [](std::string& s) { return text::format::Format(s, "%*d", 3); }},
        {"width beyond int", [](std::string& s) { return text::format::Format(s, "%99999999999d", 1); }},
        {"precision beyond int", [](std::string& s) { return text::format::Format(s, "%.99999999999d", 1); }},
        {"null format", [](std::string& s) { return text::format::Format(s, nullptr); }},
        {"scoped enumeration",
         [](std::string& s) {
             enum class E { A };
             return text::format::Format(s, "%d", E::A);
         }},
    };
    for (const auto& r : refusals) {
        // A fresh text for each case. Formats such as "ab%n" have good output before the bad
        // conversion, and the comparison below shows that none of it reaches the caller.
        std::string s = "previous";
        EXPECT_FALSE(r.run(s)) << r.why;
        EXPECT_EQ(s, "previous") << r.why;
    }
}

// Turns a plain variadic call into the va_list that the engine takes. The arguments go through C's
// default promotions and carry no types, so they must match the format as they would for printf.
bool FromVaList(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The result is kept in a variable because va_end has to run before the function returns.
    const bool ok = text::format::FormatFromVaList(out, format, args);
    va_end(args);
    return ok;
}

// From a va_list: the C library's text whatever its length, and a refusal
// of %n, which leaves the text untouched and writes nothing through its argument.
TEST(FormatFromVaList, AgreesWithTheCLibraryAndRefusesPercentN)
{
    std::string out;
    ASSERT_TRUE(FromVaList(out, "%-6s|%+05d|%#x|%.3e", "ab", 42, 255u, 1234.5));
    EXPECT_EQ(out, Printed("%-6s|%+05d|%#x|%.3e", "ab", 42, 255u, 1234.5));
    // With its brackets the result is 10002 characters long, and none may be lost.
    const std::string wide(10000, 'w');
    ASSERT_TRUE(FromVaList(out, "[%s]", wide.c_str()));
    EXPECT_EQ(out, "[" + wide + "]");
    // A %n that got through would store a count of characters here, which is never negative, so -1
    // at the end proves that nothing was written.
    int written = -1;
    // The spellings a simple search would miss: a length modifier, a numbered argument, and a real
    // %n right after an escaped percent sign.
    for (const char* format : {"%n", "x%hhn", "%1$n", "%%%n"}) {
        out = "previous";
        EXPECT_FALSE(FromVaList(out, format, &written)) << format;
        EXPECT_EQ(out, "previous") << format;
    }
    EXPECT_FALSE(FromVaList(out, nullptr));
    EXPECT_EQ(written, -1);
    // The reverse case: "%%n" contains the characters "%n", but they are an escaped percent sign
    // and a plain letter, so it is accepted.
    ASSERT_TRUE(FromVaList(out, "%%n"));
    EXPECT_EQ(out, "%n");
}

}  // namespace
