// The three-character number text, in range and beyond it.
#include <climits>
#include <cstring>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "scores/number_text.h"

namespace {

struct NumberCase {
    int num;
    const char *text;
};

// The rows stand on both sides of each change of width and of both limits. 999 fits and 1000 is
// held at 999; -99 fits and -100 is held at -99, since the minus sign takes one of the three
// characters.
const NumberCase number_cases[] = {
    {0, "  0"},      {7, "  7"},       {9, "  9"},    {10, " 10"},     {42, " 42"},
    {99, " 99"},     {100, "100"},     {512, "512"},  {999, "999"},    {1000, "999"},
    {123456, "999"}, {INT_MAX, "999"}, {-1, " -1"},   {-5, " -5"},     {-9, " -9"},
    {-10, "-10"},    {-99, "-99"},     {-100, "-99"}, {-54321, "-99"}, {INT_MIN, "-99"},
};

void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << c.num;
}

class NumberTextTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, WritesThreeCharactersAndAZeroByte)
{
    const NumberCase &c = GetParam();
    char buffer[8];
    // With every byte an 'x' beforehand, a byte left alone can be told from a zero that was
    // written.
    std::memset(buffer, 'x', sizeof buffer);

    num_to_text(c.num, buffer);

    EXPECT_EQ(std::string(buffer, 3), c.text);
    EXPECT_EQ(buffer[3], '\0');
    for (int i = 4; i < 8; i++)
        EXPECT_EQ(buffer[i], 'x') << "wrote past the four bytes at " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberTextTest, ::testing::ValuesIn(number_cases),
                         [](const ::testing::TestParamInfo<NumberCase> &info) {
                             const int n = info.param.num;
                             // A test name cannot hold a minus sign, so -5 becomes minus_5. The
                             // number is widened before it is negated because -INT_MIN does not
                             // fit an int.
                             return (n < 0 ? "minus_" : "num_") +
                                    std::to_string(n < 0 ? -static_cast<long long>(n) : n);
                         });

}  // namespace
