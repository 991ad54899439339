#include "inspector/text_to_int.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <random>
#include <string>

namespace {

struct IntCase {
    const char* text;
    int expected;
};

TEST(TextToInt, TheCRuntimeRule)
{
    const IntCase cases[] = {
        {"0", 0},
        {"42", 42},
        {"-42", -42},
        {"+42", 42},
        {"  \t\n\v\f\r7", 7},
        {"12abc", 12},
        {"1 2", 1},
        {"007", 7},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"+-1", 0},
        {"- 1", 0},
        {"--1", 0},
        {"\xC2\xA0"
         "5",
         0},  // a no-break space is not skipped
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"000000000000000000002147483647", INT_MAX},
        // Beyond the int range the result saturates.
        {"2147483648", INT_MAX},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999999999999999x", INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToInt(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(TextToInt(nullptr), 0);
}

// Texts in the int range made of random white space, signs, digits and junk
// read as the C library reads them.
TEST(TextToInt, AgreesWithTheCLibrary)
{
    std::mt19937 random(20240607);
    const std::string spaces = " \t\n\v\f\r";
    const std::string junk = " x-+.,)0123456789\x80\xff";
    auto pick = [&](const std::string& from) { return from[random() % from.size()]; };
    int compared = 0;
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        for (unsigned n = random() % 4; n > 0; --n) text += pick(spaces);
        if (random() % 8 == 0) text += pick(junk);  // junk before the number
        for (unsigned n = random() % 3; n > 0; --n) text += random() % 2 ? '-' : '+';
        for (unsigned n = random() % 12; n > 0; --n) text += static_cast<char>('0' + random() % 10);
        for (unsigned n = random() % 4; n > 0; --n) text += pick(junk);
        const long long wide = std::strtoll(text.c_str(), nullptr, 10);
        if (wide < INT_MIN || wide > INT_MAX) continue;  // atoi's result is undefined there
        ASSERT_EQ(TextToInt(text.c_str()), std::atoi(text.c_str())) << '"' << text << '"';
        ++compared;
    }
    EXPECT_GT(compared, 150000);
}

}  // namespace
