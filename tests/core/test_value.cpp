/*
 * Checks the Value type and the free functions beside it that write, read, round, compare, join
 * and quote values. Most tests walk a table of inputs and expected results with EXPECT checks, so
 * one wrong row does not hide the rows after it. Number writing is checked twice: against literal
 * texts, and against a string-based reference conversion kept here. Reading comes in two
 * strengths, a lenient one that takes the number at the start of a text and a strict one that
 * wants the whole text; the arithmetic and comparison tables follow the strict one. The tests
 * share no state and can run in any order.
 */
#include "core/value.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

using dorvik::Value;
using dorvik::ValueError;

namespace {

// The quotes make leading and trailing blanks visible in a failure message, which matters here
// because many cases differ by a blank alone.
std::string show(const QString& s)
{
    return "\"" + s.toStdString() + "\"";
}

// ---- number-to-text ----

struct NumberTextCase {
    double x;
    // Significant digits, not decimals: 1234567.8 at 7 digits is " 1234568".
    int digits;
    // Includes the sign position: a minus, or a blank when the number is not negative.
    const char* expected;
};

// Fixes the form of the text: no zero before the decimal point, no trailing zeros, and an exponent
// of at least two digits with its sign. The E form starts where the number has more whole digits
// than the digits asked for (1E+15 at 15 digits, 1E+07 at 7) and below 0.0001.
TEST(NumberToText, WritesLikeTheOldStr)
{
    // The form depends on the exponent after rounding. At 7 digits 9999999.6 becomes 1.000000e+07,
    // and exponent 7 is no longer below 7, so it takes the E form; 999999.96 becomes 1.000000e+06
    // and stays written out.
    const std::vector<NumberTextCase> cases = {
        {0.5, 15, " .5"},
        {-2, 15, "-2"},
        {12.5, 15, " 12.5"},
        {0, 15, " 0"},
        {-0.0, 15, " 0"},
        {1.0 / 3.0, 15, " .333333333333333"},
        {static_cast<double>(1.0f / 3.0f), 7, " .3333333"},
        {100, 15, " 100"},
        {static_cast<double>(1234567.8f), 7, " 1234568"},
        {1e16, 15, " 1E+16"},
        {2.5e-6, 15, " 2.5E-06"},
        {-2.5e-6, 15, "-2.5E-06"},
        {-0.001, 15, "-.001"},
        {-0.25, 15, "-.25"},
        {3.048, 15, " 3.048"},
        {41.01049868766404, 15, " 41.010498687664"},
        {20.885547201336674, 15, " 20.8855472013367"},
        {0.0001, 15, " .0001"},
        {0.00001, 15, " 1E-05"},
        {1e15, 15, " 1E+15"},
        {1e14, 15, " 100000000000000"},
        {123456789012345678.0, 15, " 1.23456789012346E+17"},
        {1.5e300, 15, " 1.5E+300"},
        {1e7, 7, " 1E+07"},
        {9999999.6, 7, " 1E+07"}, // rounding carries into a new digit
        {999999.96, 7, " 1000000"},
        {static_cast<double>(0.1f), 7, " .1"},
        {static_cast<double>(0.1f), 15, " .100000001490116"},
        {0.1 + 0.2, 15, " .3"},
        {1.0 - 1e-16, 15, " 1"},
        {14.1421355, 15, " 14.1421355"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dorvik::numberToText(c.x, c.digits), QString::fromLatin1(c.expected))
            << "x=" << c.x << " digits=" << c.digits;
    }
}

namespace {

// The conversion as it was first written, with strings: numberToText writes into one buffer now and
// must give these texts character for character.
QString stringFormNumberText(double x, int digits)
{
    // NaN and the infinities must leave before the digits are taken apart: std::to_chars writes
    // them without an exponent, and std::stoi would then throw on the letters.
    if (std::isnan(x))
        return QStringLiteral(" NaN");
    if (std::isinf(x))
        return x < 0 ? QStringLiteral("-Inf") : QStringLiteral(" Inf");
    // Also catches -0.0, which compares equal to 0.0. Without this return its sign bit would come
    // out as "-0".
    if (x == 0.0)
        return QStringLiteral(" 0");
    // At 15 digits the longest text is 22 characters: sign, digit, point, 14 decimals and an
    // exponent such as e-308.
    char buf[64];
    // The precision counts the digits after the point, hence one less than the significant digits.
    // Rounding happens here, once, and a carry is already part of the exponent read below.
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, digits - 1);
    const std::string sci(buf, res.ptr);
    const bool negative = sci.front() == '-';
    const auto ePos = sci.find('e');
    // Cuts out what stands between the sign and the 'e': "-2.50000000000000e-06" gives
    // "2.50000000000000".
    const std::string mantissa = sci.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0));
    // std::stoi takes the sign and the leading zero, so "-06" becomes -6 and "+16" becomes 16.
    const int exponent = std::stoi(sci.substr(ePos + 1));
    std::string significant;
    for (char c : mantissa)
        if (c != '.')
            significant += c;
    // Drops trailing zeros but keeps at least one digit. Zeros that belong to a whole number go
    // too, so 100 is down to "1" here; the last branch below puts them back.
    while (significant.size() > 1 && significant.back() == '0')
        significant.pop_back();
    std::string out = negative ? "-" : " ";
    // Negative exponents down to -4 and exponents below the digit count are written out. At 15
    // digits 1e14 is written out and 1e15 is not; 0.0001 is and 0.00001 is not.
    if (exponent >= digits || exponent < -4) {
        out += significant[0];
        if (significant.size() > 1)
            out += '.' + significant.substr(1);
        char exp[16];
        // The sign is written separately, so the exponent goes in as its absolute value. %02d is a
        // minimum width: 5 gives "05" and 300 stays "300".
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += exp;
    } else if (exponent < 0) {
        out += '.';
        // The exponent tells how many zeros follow the point: 0.5 has exponent -1 and needs none,
        // 0.001 has -3 and needs two, which gives ".001".
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += significant;
    } else {
        // Number of digits before the point. 1234.5 has exponent 3, so "12345" is split after 4
        // digits; 100 has exponent 2, so "1" is filled up with two zeros and gets no point.
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (significant.size() <= whole)
            out += significant + std::string(whole - significant.size(), '0');
        else
            out += significant.substr(0, whole) + '.' + significant.substr(whole);
    }
    return QString::fromStdString(out);
}

} // namespace

// Every kind of number (both forms, every exponent, rounding at the last digit, whole numbers up to and
// beyond 10^15, the words for the numbers that are none) gives the string form's text.
TEST(NumberToText, GivesTheTextsOfTheStringForm)
{
    // Holds both zeros, the smallest subnormal and the largest finite double, values next to a
    // power of ten, and the infinities and NaN. NaN can stand here because texts are compared, not
    // numbers.
    const double table[] = {0.0, -0.0, 1, -1, 7, 123456789012345, 999999999999999, 1e15, -1e15, 1e16,
                            9007199254740993.0, 0.5, -0.5, 0.1, 0.3, 1.0 / 3, -2.0 / 3, 12.5, 1234.5678,
                            0.0001, 0.00012345, 0.00009999, 1e-5, -1.5e-7, 123456.789012345678,
                            99999999999999.95, 9.999999999999995, 0.99999999999999999, 1e100, -2.5e-300,
                            5e-324, 1.7976931348623157e308, 100.25, 2400.0000000000005, 35.0130506415,
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (double x : table) {
        // The call without a digit count must behave like 15 digits.
        EXPECT_EQ(dorvik::numberToText(x), stringFormNumberText(x, 15)) << x;
        EXPECT_EQ(dorvik::numberToText(x, 7), stringFormNumberText(x, 7)) << x;
    }

    // The helix items: a distance from the tip in whole and half inches, written in feet.
    for (int halfInches = 0; halfInches <= 2400; ++halfInches)
        EXPECT_EQ(dorvik::numberToText(halfInches / 24.0), stringFormNumberText(halfInches / 24.0, 15)) << halfInches;

    // Curve-sized and list-sized figures, and every magnitude, from a fixed seed.
    std::mt19937_64 random(21);
    // Scaled by a power of ten from -12 to 20, the figures fall on both sides of each switch to
    // the E form. The engine's sequence is fixed by the C++ standard but the distributions' is
    // not, so another standard library may test other figures.
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<int> power(-12, 20);
    for (int i = 0; i < 20000; ++i) {
        const double x = unit(random) * std::pow(10.0, power(random));
        // A figure with few digits exercises the dropping of zeros. Small x also gives both zeros:
        // 0.03 becomes 0 and -0.03 becomes -0.0.
        const double tenth = std::round(x * 10) / 10;
        EXPECT_EQ(dorvik::numberToText(x), stringFormNumberText(x, 15)) << x;
        EXPECT_EQ(dorvik::numberToText(tenth), stringFormNumberText(tenth, 15)) << tenth;
        EXPECT_EQ(dorvik::numberToText(x, 7), stringFormNumberText(x, 7)) << x;
    }
}

// The blank holds the place of the sign, so a negative number has none to lose and keeps its
// minus.
TEST(NumberToText, TrimmedDropsOnlyTheLeadingBlank)
{
    EXPECT_EQ(dorvik::numberToTextTrimmed(0.5), QStringLiteral(".5"));
    EXPECT_EQ(dorvik::numberToTextTrimmed(-0.5), QStringLiteral("-.5"));
    EXPECT_EQ(dorvik::numberToTextTrimmed(12), QStringLiteral("12"));
    EXPECT_EQ(dorvik::numberToTextTrimmed(1e16), QStringLiteral("1E+16"));
}

struct ValueTextCase {
    Value v;
    // What toText must give: numbers without the leading blank.
    const char* text;
    // What toNumberText must give: numbers with the sign position, and a Bool as a number, True
    // being -1.
    const char* numberText;
};

// The integer 9007199254740993 is 2^53 + 1, which no double can hold, so it has to be written from
// its 64-bit value. A text passes through both ways unchanged, with its own blanks.
TEST(ValueText, EachKindWritesItsOwnWay)
{
    const std::vector<ValueTextCase> cases = {
        {Value(12.5), "12.5", " 12.5"},
        {Value(-2.0), "-2", "-2"},
        {Value(0.5), ".5", " .5"},
        {Value(3), "3", " 3"},
        {Value(-3), "-3", "-3"},
        {Value(std::int64_t{9007199254740993}), "9007199254740993", " 9007199254740993"},
        {Value::single(1.0f / 3.0f), ".3333333", " .3333333"},
        {Value::single(1234567.8f), "1234568", " 1234568"},
        {Value(true), "True", "-1"},
        {Value(false), "False", " 0"},
        {Value(), "", ""},
        {Value::null(), "", ""},
        {Value("abc"), "abc", "abc"},
        {Value(" 12.5 "), " 12.5 ", " 12.5 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.toText(), QString::fromLatin1(c.text)) << "expected " << c.text;
        EXPECT_EQ(c.v.toNumberText(), QString::fromLatin1(c.numberText)) << "expected " << c.numberText;
    }
}

TEST(ValueText, NumberTextReadsBackToTheSameText)
{
    // What the program writes into a text box must read back without loss of the written digits.
    for (double x : {0.5, -2.0, 1e16, 2.5e-6, -0.001, 41.01049868766404, 1e-300, 1e308}) {
        // 41.01049868766404 is written with 15 digits as " 41.010498687664", so the number read
        // back is not the one started from. The checks therefore compare the texts, and the two
        // readers with each other, but not back with x.
        const QString text = dorvik::numberToText(x);
        double back = 0;
        // Stops the test on failure, since the checks below mean nothing without a number read
        // back.
        ASSERT_TRUE(dorvik::isWhollyNumber(text, &back)) << show(text);
        EXPECT_EQ(dorvik::numberToText(back), text);
        EXPECT_EQ(dorvik::leadingNumber(text), back) << show(text);
    }
}

// ---- leading-number reading ----

struct LeadingCase {
    const char* text;
    double expected;
};

// Blanks, tabs and line feeds are skipped even between digits, so "1 2" is 12, and reading ends at
// the first character that cannot continue the number. An exponent counts only with a digit after
// it: "1e+" is 1, "1 e 2" is 100. A text with no number at its start gives 0 rather than an error,
// and "1e-400" underflows to 0.
TEST(LeadingNumber, TakesTheNumberAtTheStart)
{
    const std::vector<LeadingCase> cases = {
        {"", 0},
        {"abc", 0},
        {"12.5 m", 12.5},
        {" 12.5 m", 12.5},
        {"1 2", 12},
        {"1\t2\n3", 123},
        {"1\r2", 1},        // a carriage return is not skipped
        {"-.5", -0.5},
        {"+5", 5},
        {"- 5", -5},
        {"--5", 0},
        {"1e3", 1000},
        {"2.5E-2", 0.025},
        {"1E+16", 1e16},
        {"1e", 1},
        {"1e-", 1},
        {"1e+", 1},
        {"1 e 2", 100},
        {"1.5e2x", 150},
        {"1.2.3", 1.2},
        {"5.", 5},
        {".", 0},
        {"-", 0},
        {"e5", 0},
        {".e5", 0},
        {"1,5", 1},
        {"12abc", 12},
        {"&H10", 0},
        {"1e-400", 0},
        {"0", 0},
        {"-0", 0},
        {" 41.010498687664", 41.010498687664},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dorvik::leadingNumber(QString::fromLatin1(c.text)), c.expected) << "text " << show(QString::fromLatin1(c.text));
}

TEST(LeadingNumber, TooLargeANumberIsReportedNotInfinite)
{
    // Caught by hand rather than with EXPECT_THROW because the wording counts too: the message
    // quotes the whole text, not just its number part.
    try {
        dorvik::leadingNumber(QStringLiteral("1e400 ft"));
        FAIL() << "no error";
    } catch (const ValueError& e) {
        EXPECT_STREQ(e.what(), "\"1e400 ft\" is too large a number");
    }
}

TEST(LeadingNumber, OfValues)
{
    EXPECT_EQ(Value::null().leadingNumber(), 0.0);
    EXPECT_EQ(Value().leadingNumber(), 0.0);
    EXPECT_EQ(Value(12.5).leadingNumber(), 12.5);
    // A double is taken as it is, with all 16 digits; going through its 15-digit text would lose
    // the last ones.
    EXPECT_EQ(Value(41.01049868766404).leadingNumber(), 41.01049868766404);
    EXPECT_EQ(Value(7).leadingNumber(), 7.0);
    EXPECT_EQ(Value("12.5 m").leadingNumber(), 12.5);
    // A single-precision number reads as its 7-digit text did.
    EXPECT_EQ(Value::single(12.3f).leadingNumber(), 12.3);
    // The old reading took a yes/no value as its text "True"/"False".
    EXPECT_EQ(Value(true).leadingNumber(), 0.0);
}

// ---- arithmetic reading ----

struct WholeCase {
    const char* text;
    bool whole;
    double value;
};

// Blanks, tabs and line ends are allowed around the number but not inside it, so "1 2" and "- 5"
// fail here although leadingNumber reads them as 12 and -5. Overflow makes the text no number,
// while underflow is accepted as 0.
TEST(IsWhollyNumber, AcceptsOnlyACompleteNumber)
{
    const std::vector<WholeCase> cases = {
        {"12.5", true, 12.5},
        {" 12.5 ", true, 12.5},
        {"\t12.5\r\n", true, 12.5},
        {"12.5 m", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"1 2", false, 0},
        {".5", true, 0.5},
        {"5.", true, 5},
        {".", false, 0},
        {"-.5", true, -0.5},
        {"+5", true, 5},
        {"- 5", false, 0},
        {"--5", false, 0},
        {"1e5", true, 1e5},
        {"1E+05", true, 1e5},
        {"2.5E-06", true, 2.5e-6},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"e5", false, 0},
        {"abc", false, 0},
        {"1,5", false, 0},
        {"1e400", false, 0},
        {"1e-400", true, 0},
        {"-0", true, 0},
    };
    for (const auto& c : cases) {
        // A starting value that no case expects, so the check below proves that the function
        // writes its output on failure too, and writes 0.
        double v = -99;
        EXPECT_EQ(dorvik::isWhollyNumber(QString::fromLatin1(c.text), &v), c.whole) << "text " << show(QString::fromLatin1(c.text));
        EXPECT_EQ(v, c.value) << "text " << show(QString::fromLatin1(c.text));
    }
}

struct ArithmeticCase {
    Value v;
    double expected;
};

TEST(Arithmetic, UsesTheValueDirectly)
{
    const std::vector<ArithmeticCase> cases = {
        {Value(), 0},
        {Value(true), -1},
        {Value(false), 0},
        {Value(7), 7},
        {Value(std::int64_t{-40}), -40},
        {Value(12.5), 12.5},
        {Value::single(12.3f), static_cast<double>(12.3f)},
        {Value(" 12.5 "), 12.5},
        {Value("-1E+16"), -1e16},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.v.isArithmetic()) << show(c.v.toText());
        EXPECT_EQ(c.v.arithmetic(), c.expected) << show(c.v.toText());
    }
}

struct ArithmeticErrorCase {
    Value v;
    const char* message;
};

// isArithmetic and arithmetic must agree: what the first denies, the second refuses with a
// ValueError. An overflowing text and a text that is no number get different messages, though both
// fail the strict reading.
TEST(Arithmetic, RefusesWhatIsNotANumber)
{
    const std::vector<ArithmeticErrorCase> cases = {
        {Value("12.5 m"), "\"12.5 m\" is not a number"},
        {Value(""), "\"\" is not a number"},
        {Value("abc"), "\"abc\" is not a number"},
        {Value("1e400"), "\"1e400\" is too large a number"},
        {Value::null(), "A missing (Null) value cannot be used as a number"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.v.isArithmetic()) << c.message;
        try {
            c.v.arithmetic();
            // Records the failure and goes on, where FAIL would return and leave the remaining
            // cases untested.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const ValueError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// ---- rounding ----

struct RoundCase {
    double x;
    double step;
    double expected;
};

// Down means toward minus infinity, not toward zero: -1.21 is -12.1 steps of 0.1, which goes to
// -13 and gives -1.3. The comparison is exact, so the result must be the very double of the
// decimal literal; 12 * 0.1 would give 1.2000000000000002 and fail.
TEST(Rounding, RoundDownIsIntTowardMinusInfinity)
{
    const std::vector<RoundCase> cases = {
        {1.29, 0.1, 1.2},
        {-1.21, 0.1, -1.3},
        {1.2, 0.1, 1.2},
        {2.3, 0.1, 2.3},
        {1.234, 0.01, 1.23},
        {5.7, 1, 5},
        {-5.2, 1, -6},
        {-0.05, 0.1, -0.1},
        // Products that land just below a whole number go one step further down, as the old
        // double arithmetic did: 0.29 * 100 = 28.999999999999996.
        {0.29, 0.01, 0.28},
        {4.35, 0.01, 4.34},
        {1.15, 0.01, 1.14},
        {0.57, 0.01, 0.56},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dorvik::roundDown(c.x, c.step), c.expected) << "x=" << c.x << " step=" << c.step;
}

// Halves go toward plus infinity for both signs. -1.25 is -12.5 steps, plus a half is -12, so
// -1.2; -1.26 is -12.6 steps, plus a half is -12.1, which rounds down to -13, so -1.3.
TEST(Rounding, RoundHalfUpAddsAHalfStep)
{
    const std::vector<RoundCase> cases = {
        {1.25, 0.1, 1.3},
        {1.24, 0.1, 1.2},
        {-1.25, 0.1, -1.2},
        {-1.26, 0.1, -1.3},
        {2.5, 1, 3},
        {-2.5, 1, -2},
        {2.675, 0.01, 2.68},  // 2.675 * 100 is exactly 267.5
        {1.005, 0.01, 1.0},   // 1.005 * 100 = 100.49999999999999
    };
    for (const auto& c : cases)
        EXPECT_EQ(dorvik::roundHalfUp(c.x, c.step), c.expected) << "x=" << c.x << " step=" << c.step;
}

// Works on whole numbers and takes no step. Only exact halves go to the even neighbour, 2.5 to 2
// and 3.5 to 4; 2.6 goes to 3 as usual.
TEST(Rounding, RoundHalfEvenPlacesHalvesOnEvenNumbers)
{
    const std::vector<std::pair<double, double>> cases = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4, 2}, {2.6, 3}, {-2.6, -3}, {7, 7}, {1234.49999, 1234},
    };
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(dorvik::roundHalfEven(x), expected) << "x=" << x;
}

// A step of 1 is still allowed, as the tables above use it; zero, a negative step and 10 are
// refused with std::invalid_argument.
TEST(Rounding, AStepOutsideZeroToOneIsAProgrammingError)
{
    EXPECT_THROW(dorvik::roundDown(1.0, 0.0), std::invalid_argument);
    EXPECT_THROW(dorvik::roundHalfUp(1.0, -0.1), std::invalid_argument);
    EXPECT_THROW(dorvik::roundDown(1.0, 10.0), std::invalid_argument);
}

// ---- comparisons ----

struct CompareCase {
    Value a;
    Value b;
    bool equal;
    // Tested as a before b only. Where equal and less are both false, a is either the greater one
    // or a Null takes part.
    bool less;
};

// A number and a text compare as numbers if the text is wholly a number, otherwise as texts; two
// texts always compare as texts, case-sensitively, with capitals first. True is -1 against a
// number but "True" against a text. With a Null both answers are false, so "neither equal nor
// less" must not be read as "greater". The last pair differs by one above 2^53 and would be equal
// as doubles, so integers must be compared as integers.
TEST(Comparison, NullIsNeverEqualAndNumbersBeatTexts)
{
    const std::vector<CompareCase> cases = {
        {Value::null(), Value::null(), false, false},
        {Value::null(), Value(1), false, false},
        {Value(1), Value::null(), false, false},
        {Value::null(), Value(""), false, false},
        {Value(1), Value(1.0), true, false},
        {Value(1), Value(2.5), false, true},
        {Value(1), Value("1"), true, false},
        {Value(1), Value(" 1.0 "), true, false},
        {Value("1.0"), Value(1), true, false},
        {Value(12.5), Value("12.5"), true, false},
        {Value(2), Value("10"), false, true},    // numeric: 2 < 10
        {Value("2"), Value("10"), false, false}, // texts: "10" sorts first
        {Value("10"), Value("2"), false, true},
        {Value(1), Value("1 m"), false, true},   // not wholly a number: "1" against "1 m" as texts
        {Value(2), Value("abc"), false, true},
        {Value("abc"), Value("abc"), true, false},
        {Value("abc"), Value("ABC"), false, false},
        {Value("ABC"), Value("abc"), false, true},
        {Value("a"), Value("b"), false, true},
        {Value(), Value(0), true, false},
        {Value(), Value(1), false, true},
        {Value(), Value(""), true, false},
        {Value(), Value("0"), false, true},      // "" against "0" as texts
        {Value(), Value(), true, false},
        {Value(true), Value(-1), true, false},
        {Value(false), Value(0.0), true, false},
        {Value(true), Value("True"), true, false},
        {Value::single(0.1f), Value(0.1), false, false}, // single widens exactly: 0.10000000149 > 0.1
        {Value(std::int64_t{9007199254740993}), Value(std::int64_t{9007199254740992}), false, false},
    };
    for (const auto& c : cases) {
        const std::string where = show(c.a.toText()) + " vs " + show(c.b.toText());
        EXPECT_EQ(dorvik::valuesEqual(c.a, c.b), c.equal) << where;
        EXPECT_EQ(dorvik::valuesLess(c.a, c.b), c.less) << where;
    }
}

// ---- joining ----

TEST(Join, NullMakesTheWholeNull)
{
    EXPECT_TRUE(dorvik::joinNullPropagating({Value("a"), Value::null(), Value("b")}).isNull());
    EXPECT_TRUE(dorvik::joinNullPropagating({Value::null()}).isNull());

    // The parts are joined in their toText form, without the sign blank: "a", "1.5", ".5", "3",
    // nothing for the value never set, and "True".
    const Value joined = dorvik::joinNullPropagating({Value("a"), Value(1.5), Value(0.5), Value(3), Value(), Value(true)});
    EXPECT_TRUE(joined.isText());
    EXPECT_EQ(joined.textValue(), QStringLiteral("a1.5.53True"));

    // Joining no parts at all gives a Text, neither Null nor Empty.
    const Value none = dorvik::joinNullPropagating({});
    EXPECT_TRUE(none.isText());
    EXPECT_EQ(none.textValue(), QString());
}

// ---- kinds, identity and variants ----

TEST(ValueKind, ConstructorsPickTheKind)
{
    EXPECT_EQ(Value().kind(), Value::Kind::Empty);
    EXPECT_EQ(Value::empty().kind(), Value::Kind::Empty);
    EXPECT_EQ(Value::null().kind(), Value::Kind::Null);
    EXPECT_EQ(Value(true).kind(), Value::Kind::Bool);
    EXPECT_EQ(Value(1).kind(), Value::Kind::Integer);
    EXPECT_EQ(Value(std::int64_t{1}).kind(), Value::Kind::Integer);
    EXPECT_EQ(Value(1.0).kind(), Value::Kind::Double);
    // A Single comes from its own factory function; the constructor with a floating literal such
    // as 1.0 gives a Double.
    EXPECT_EQ(Value::single(1.0f).kind(), Value::Kind::Single);
    // A string literal must not end up as a Bool: C++ prefers the built-in conversion from pointer
    // to bool over a conversion to QString through its constructor.
    EXPECT_EQ(Value("x").kind(), Value::Kind::Text);
    EXPECT_EQ(Value(QStringLiteral("x")).kind(), Value::Kind::Text);
}

// A text of one blank, the number 0 and False all count as something typed.
TEST(ValueKind, BlankMeansNothingTyped)
{
    EXPECT_TRUE(Value().isBlank());
    EXPECT_TRUE(Value::null().isBlank());
    EXPECT_TRUE(Value("").isBlank());
    EXPECT_FALSE(Value(" ").isBlank());
    EXPECT_FALSE(Value(0).isBlank());
    EXPECT_FALSE(Value(false).isBlank());
}

// Stricter than valuesEqual in that the kind must match, so Integer 1 and Double 1.0 differ, and
// looser in that Null is the same as Null.
TEST(ValueKind, SameAsIsIdentity)
{
    EXPECT_TRUE(Value::null().sameAs(Value::null()));
    EXPECT_TRUE(Value().sameAs(Value()));
    EXPECT_FALSE(Value().sameAs(Value::null()));
    EXPECT_TRUE(Value(1.5).sameAs(Value(1.5)));
    EXPECT_FALSE(Value(1).sameAs(Value(1.0)));
    EXPECT_FALSE(Value::single(1.5f).sameAs(Value(1.5)));
    EXPECT_TRUE(Value("a").sameAs(Value("a")));
    EXPECT_FALSE(Value("a").sameAs(Value("A")));
    EXPECT_FALSE(Value(true).sameAs(Value(false)));
}

struct VariantCase {
    QVariant variant;
    Value::Kind kind;
    Value value;
};

// A variant that has a type but no value becomes Null, whatever that type is. A float must stay a
// Single, and 5000000000 does not fit in 32 bits, so it checks the 64-bit path.
TEST(Variant, FromVariantMapsTheType)
{
    const std::vector<VariantCase> cases = {
        {QVariant(), Value::Kind::Null, Value::null()},
        {QVariant(QMetaType::fromType<double>()), Value::Kind::Null, Value::null()},
        {QVariant(QMetaType::fromType<QString>()), Value::Kind::Null, Value::null()},
        {QVariant(1.5), Value::Kind::Double, Value(1.5)},
        {QVariant(1.5f), Value::Kind::Single, Value::single(1.5f)},
        {QVariant(3), Value::Kind::Integer, Value(3)},
        {QVariant(qlonglong{5000000000}), Value::Kind::Integer, Value(std::int64_t{5000000000})},
        {QVariant(true), Value::Kind::Bool, Value(true)},
        {QVariant(QStringLiteral("abc")), Value::Kind::Text, Value("abc")},
        {QVariant(QString("")), Value::Kind::Text, Value("")},
    };
    for (const auto& c : cases) {
        const Value v = Value::fromVariant(c.variant);
        EXPECT_EQ(v.kind(), c.kind) << c.variant.typeName();
        EXPECT_TRUE(v.sameAs(c.value)) << c.variant.typeName();
    }
}

TEST(Variant, RoundTripKeepsKindAndContent)
{
    for (const Value& v : {Value::null(), Value(true), Value(-7), Value(2.5e-6), Value::single(0.1f), Value("12.5 m")}) {
        const Value back = Value::fromVariant(v.toVariant());
        EXPECT_TRUE(back.sameAs(v)) << show(v.toText());
    }
    // The database knows no "never set": an Empty value is stored as Null.
    EXPECT_TRUE(Value().toVariant().isNull());
    EXPECT_TRUE(Value::fromVariant(Value().toVariant()).isNull());
    // The variant has to keep single and double apart, because the kind decides the text: 0.1f is
    // written ".1" as a Single but ".100000001490116" once it is a Double.
    EXPECT_EQ(Value(2.5).toVariant().metaType().id(), QMetaType::Double);
    EXPECT_EQ(Value::single(2.5f).toVariant().metaType().id(), QMetaType::Float);
}

// A message quotes at most 40 characters of what was typed, so a megabyte pasted into a box gives a
// message of a line, not of a megabyte.
TEST(TextForMessage, KeepsShortTextsAndCutsLongOnesAfter40Characters)
{
    // Exactly at the limit: 40 characters are quoted in full, while a 41st brings the cut and the
    // three dots.
    const QString forty(40, QLatin1Char('9'));
    const QString megabyte(1 << 20, QLatin1Char('9'));
    struct Case {
        QString text;
        QString quoted;
    } cases[] = {
        {"", ""},
        {"1e308", "1e308"},
        {forty, forty},
        {forty + "1", forty + "..."},
        {megabyte, forty + "..."},
        // A character of two halves at the cut is left out whole.
        {QString(39, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x98\x80") + "b",
         QString(39, QLatin1Char('a')) + "..."},
    };
    // The failure output is cut as well, or a failing megabyte case would print all its 1048576
    // characters.
    for (const Case& c : cases)
        EXPECT_EQ(dorvik::textForMessage(c.text), c.quoted) << show(c.text.left(60));

    // The messages of a number no arithmetic can take quote it the same way.
    for (const QString& typed : {megabyte, QString(1 << 20, QLatin1Char('x'))}) {
        try {
            (void)dorvik::Value(typed).arithmetic();
            ADD_FAILURE() << "no error";
        } catch (const ValueError& e) {
            // The bound leaves some room: 40 characters, three dots, two quotes and " is too large
            // a number" make 67.
            EXPECT_LT(std::string(e.what()).size(), 80u);
            // The dots must stand directly before the closing quote, inside the quoted text.
            EXPECT_NE(std::string(e.what()).find("...\""), std::string::npos) << e.what();
        }
    }
}

} // namespace
