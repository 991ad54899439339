#include "inspector/color_text.h"

#include <gtest/gtest.h>

namespace {

struct ReadCase {
    const char* text;
    COLORREF expected;
};

TEST(ColorText, ReadsByTheStepRule)
{
    const ReadCase cases[] = {
        {"", RGB(0, 0, 0)},
        {"RGB(1,2,3)", RGB(1, 2, 3)},
        {"RGB(255,0,128)", RGB(255, 0, 128)},
        {"rgb(1,2,3)", RGB(0, 0, 0)},      // no capital RGB
        {"RGB", RGB(0, 0, 0)},
        {"RGB(12)", RGB(0, 0, 0)},         // no comma: every piece empty or no number
        {"RGB(1,2)", RGB(1, 0, 0)},        // blue runs from the start to ")"
        {"RGB(1,2,3", RGB(1, 2, 0)},       // no closing parenthesis
        {"RGB( 1, 2, 3)", RGB(1, 2, 3)},   // white space before each number
        {"RGB(1 ,2 ,3 )", RGB(1, 2, 3)},   // and junk after it
        {"RGB(-1,256,300)", RGB(255, 0, 44)},  // low 8 bits of each channel
        {"RGB(+7,-0,0x1F)", RGB(7, 0, 0)},
        {"RGB(9999999999,1,1)", RGB(255, 1, 1)},  // saturates at INT_MAX first
        {"RGB(-9999999999,1,1)", RGB(0, 1, 1)},   // and at INT_MIN
        {"xRGB(5,6,7)", RGB(0, 6, 7)},     // red is read from index 4 ("(5"), wherever RGB is
        {"RGB(,,)", RGB(0, 0, 0)},
        {"RGB(1,2,3)junk", RGB(1, 2, 3)},
        {"RGB(1,2,3,4)", RGB(1, 2, 3)},
        {"RGB(1,2,)", RGB(1, 2, 0)},
        {",,,RGB(1,2,3)", RGB(0, 2, 3)},  // red from index 4 is "GB(1"
    };
    for (const auto& c : cases) EXPECT_EQ(ReadColorText(c.text), c.expected) << '"' << c.text << '"';
}

struct WriteCase {
    COLORREF color;
    const char* text;
};

TEST(ColorText, WritesDecimalWithoutSpaces)
{
    const WriteCase cases[] = {
        {RGB(255, 0, 128), "RGB(255,0,128)"},
        {RGB(0, 0, 0), "RGB(0,0,0)"},
        {RGB(255, 255, 255), "RGB(255,255,255)"},
        {RGB(1, 2, 3), "RGB(1,2,3)"},
        {0xFF123456, "RGB(86,52,18)"},  // the byte above blue is no channel
    };
    for (const auto& c : cases) EXPECT_EQ(WriteColorText(c.color), c.text) << std::hex << c.color;
}

// Every 24-bit colour comes back as written.
TEST(ColorText, EveryColourSurvivesWritingAndReading)
{
    COLORREF mismatches = 0;
    COLORREF first = 0;
    for (COLORREF c = 0; c <= 0xFFFFFF; ++c) {
        if (ReadColorText(WriteColorText(c)) != c && mismatches++ == 0) first = c;
    }
    EXPECT_EQ(mismatches, 0u) << "first at 0x" << std::hex << first;
}

}  // namespace
