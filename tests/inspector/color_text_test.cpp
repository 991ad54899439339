#include "inspector/color_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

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
        {"rgb(1,2,3)", RGB(0, 0, 0)},  // no capital RGB
        {"RGB", RGB(0, 0, 0)},
        {"RGB(12)", RGB(0, 0, 0)},             // no comma: every piece empty or no number
        {"RGB(1,2)", RGB(1, 0, 0)},            // blue runs from the start to ")"
        {"RGB(1,2,3", RGB(1, 2, 0)},           // no closing parenthesis
        {"RGB( 1, 2, 3)", RGB(1, 2, 3)},       // white space before each number
        {"RGB(1 ,2 ,3 )", RGB(1, 2, 3)},       // and junk after it
        {"RGB(-1,256,300)", RGB(255, 0, 44)},  // low 8 bits of each channel
        {"RGB(+7,-0,0x1F)", RGB(7, 0, 0)},
        {"RGB(9999999999,1,1)", RGB(255, 1, 1)},  // saturates at INT_MAX first
        {"RGB(-9999999999,1,1)", RGB(0, 1, 1)},   // and at INT_MIN
        {"xRGB(5,6,7)", RGB(0, 6, 7)},            // red is read from index 4 ("(5"), wherever RGB is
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
        {RGB(255, 0, 128), "RGB(255,0,128)"}, {RGB(0, 0, 0), "RGB(0,0,0)"},  {RGB(255, 255, 255), "RGB(255,255,255)"},
        {RGB(1, 2, 3), "RGB(1,2,3)"},         {0xFF123456, "RGB(86,52,18)"},  // the byte above blue is no channel
    };
    for (const auto& c : cases) EXPECT_EQ(WriteColorText(c.color), c.text) << std::hex << c.color;
}

// Every 24-bit colour comes back as written. The colours are shared out by
// blue over a few threads, each counting its own mismatches.
TEST(ColorText, EveryColourSurvivesWritingAndReading)
{
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<unsigned> mismatches(threads, 0);
    std::vector<COLORREF> firsts(threads, 0);
    {
        std::vector<std::jthread> workers;
        for (unsigned t = 0; t < threads; ++t)
            workers.emplace_back([&, t] {
                for (COLORREF blue = t; blue <= 0xFF; blue += threads)
                    for (COLORREF greenRed = 0; greenRed <= 0xFFFF; ++greenRed) {
                        const COLORREF c = blue << 16 | greenRed;
                        if (ReadColorText(WriteColorText(c)) != c && mismatches[t]++ == 0) firsts[t] = c;
                    }
            });
    }
    for (unsigned t = 0; t < threads; ++t) EXPECT_EQ(mismatches[t], 0u) << "first at 0x" << std::hex << firsts[t];
}

}  // namespace
