// Expected texts are worked out by hand from the values' decimal expansions
// (0.1f is exactly 0.100000001490116119384765625; pi is 3.14159265358979...).
#include <lxconfig4/lxConfigCodec.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace lxconfig;

struct doubleCase { double value; int precision; const char* text; };
class DoubleText : public ::testing::TestWithParam<doubleCase> {};
// Each case checks the text written for a value and a number of decimals, then that reading the
// same text back lands within half a unit of the last printed digit.
TEST_P(DoubleText, WritesFixedDecimalsAndReadsBack)
{
    const auto& c = GetParam();
    EXPECT_EQ(lxConfigEncode(c.value, c.precision), c.text);
    double back = 0;
    ASSERT_TRUE(lxConfigDecode(c.text, back));
    // The factor just above 1 keeps ties inside the bound: -0.125 at 2 decimals reads back as
    // -0.12, which is 0.005 off and equal to 0.5 * 10^-2, so rounding error in pow must not push
    // it outside.
    EXPECT_NEAR(back, c.value, 0.5 * std::pow(10.0, -c.precision) * (1 + 1e-9));
}
// The cases cover rounding at several widths, negatives, a value below the last digit that prints
// as 0.000000000000 (1e-13 off, inside 5e-13), and precision 0, which prints no decimal point.
INSTANTIATE_TEST_SUITE_P(, DoubleText, ::testing::Values(
    doubleCase{1.5, 2, "1.50"},
    doubleCase{-0.125, 2, "-0.12"},   // ties go to even in the last digit
    doubleCase{M_PI, 2, "3.14"},
    doubleCase{M_PI, 6, "3.141593"},
    doubleCase{M_PI, 9, "3.141592654"},
    doubleCase{M_PI, 12, "3.141592653590"},
    doubleCase{-91.5, 12, "-91.500000000000"},
    doubleCase{0.4752555130, 12, "0.475255513000"},
    doubleCase{1e-13, 12, "0.000000000000"},
    doubleCase{123456789.0, 0, "123456789"}));

struct floatCase { float value; int precision; const char* text; };
class FloatText : public ::testing::TestWithParam<floatCase> {};
// The expected texts follow the exact binary value of the float, so at 9 and 12 decimals the
// digits past 0.1 show up.
TEST_P(FloatText, WritesFixedDecimals)
{
    const auto& c = GetParam();
    EXPECT_EQ(lxConfigEncode(c.value, c.precision), c.text);
    float back = 0;
    ASSERT_TRUE(lxConfigDecode(c.text, back));
    // The extra 1e-7 allows for the decoded text landing on the nearest float rather than exactly
    // on the value.
    EXPECT_NEAR(back, c.value, 0.5 * std::pow(10.0, -c.precision) + 1e-7);
}
INSTANTIATE_TEST_SUITE_P(, FloatText, ::testing::Values(
    floatCase{0.1f, 2, "0.10"},
    floatCase{0.1f, 6, "0.100000"},
    floatCase{0.1f, 9, "0.100000001"},
    floatCase{0.1f, 12, "0.100000001490"},
    floatCase{-2.5f, 2, "-2.50"}));

TEST(ValueText, ShortestFormAndSpecialValuesRoundTripExactly)
{
    // A precision of -1 asks for the shortest form, which must give back every value exactly.
    for (double v : {0.1, -1.0 / 3.0, 6.02214076e23, DBL_MAX, -DBL_MAX, DBL_MIN, 0.0}) {
        for (int precision : {-1, 2, 12}) {
            // Under fixed decimals this skips 0.1, -1/3, DBL_MIN and 0.0, so only 6.02214076e23
            // and plus or minus DBL_MAX are read back there.
            if (precision >= 0 && std::fabs(v) < 1)
                continue;   // fixed decimals round small values on purpose
            double back = 0;
            ASSERT_TRUE(lxConfigDecode(lxConfigEncode(v, precision), back)) << v;
            // Above 1e20 every double is an integer, so a fixed text with 2 or 12 decimals still
            // holds all its digits and must read back exactly.
            if (std::fabs(v) > 1e20 || precision < 0) {
                EXPECT_EQ(back, v) << lxConfigEncode(v, precision);
            }
        }
    }
    // The shortest form of 0.1 is its short decimal, not its 17-digit expansion.
    EXPECT_EQ(lxConfigEncode(0.1, -1), "0.1");
    // Non-finite values are written as words whatever the precision.
    EXPECT_EQ(lxConfigEncode(std::nan(""), 2), "nan");
    EXPECT_EQ(lxConfigEncode(-HUGE_VAL, 2), "-inf");
    double back = 0;
    ASSERT_TRUE(lxConfigDecode("inf", back));
    EXPECT_EQ(back, HUGE_VAL);
    ASSERT_TRUE(lxConfigDecode("nan", back));
    EXPECT_TRUE(std::isnan(back));
    float f = 0;
    // FLT_MAX is an integer, so its text with 2 decimals decodes to the same float.
    ASSERT_TRUE(lxConfigDecode(lxConfigEncode(FLT_MAX, 2), f));
    EXPECT_EQ(f, FLT_MAX);
}

TEST(ValueText, IntegersBoolsAndText)
{
    EXPECT_EQ(lxConfigEncode(true), "true");
    EXPECT_EQ(lxConfigEncode(false), "false");
    // INT_MIN is spelled as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    EXPECT_EQ(lxConfigEncode(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(lxConfigEncode(4294967295u), "4294967295");
    EXPECT_EQ(lxConfigEncode("a=b\nc"), "a=b\nc");   // a literal stays text, not bool

    bool b = false;
    EXPECT_TRUE(lxConfigDecode("1", b) && b);
    EXPECT_TRUE(lxConfigDecode("false", b) && !b);
    int i = 0;
    EXPECT_TRUE(lxConfigDecode("+17", i) && i == 17);
    unsigned u = 0;
    EXPECT_TRUE(lxConfigDecode("4294967295", u) && u == 4294967295u);
    std::string s;
    // Non-ASCII bytes and an equals sign pass through the string decode unchanged.
    EXPECT_TRUE(lxConfigDecode("Tromsø = 1", s) && s == "Tromsø = 1");
}

// A text that is not a value of the type leaves the value as it was.
TEST(ValueText, BadTextLeavesValue)
{
    // Spaces on either side, trailing characters, doubled or lone signs, a hex prefix, one above
    // INT_MAX and a decimal point are all refused.
    for (const char* text : {"", " 1", "1 ", "1x", "+-1", "++1", "+", "0x10", "2147483648", "1.0"}) {
        int i = 7;
        EXPECT_FALSE(lxConfigDecode(text, i)) << text;
        EXPECT_EQ(i, 7);
    }
    // Any minus sign is refused, even on zero, as are 2^32 and exponent notation.
    for (const char* text : {"-1", "-0", "4294967296", "", "1e3"}) {
        unsigned u = 7;
        EXPECT_FALSE(lxConfigDecode(text, u)) << text;
        EXPECT_EQ(u, 7u);
    }
    for (const char* text : {"", "1,5", "1.5.", " 1.5", "x", "1.5e", "--1"}) {
        double v = 7;
        EXPECT_FALSE(lxConfigDecode(text, v)) << text;
        EXPECT_EQ(v, 7);
    }
    // Only exact lowercase words or digits count, so a capital letter, a trailing space or "2"
    // fails.
    for (const char* text : {"", "True", "yes", "2", "true "}) {
        bool b = true;
        EXPECT_FALSE(lxConfigDecode(text, b)) << text;
        EXPECT_TRUE(b);
    }
}
