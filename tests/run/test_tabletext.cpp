/*
 * Checks the number texts of the result tables in three groups: fixed-decimal text, capacity text
 * that is cut rather than rounded, and one-decimal text in the user's locale. Tables of worked
 * examples fix the expected strings, and a sweep then compares fixedText with fixedTextByDigits,
 * which serves as the reference. The process-wide default locale is the one state shared between
 * tests, so the locale fixture resets it.
 */
#include "run/tabletext.h"

#include "engine/jobfixture.h"

#include <QLocale>
#include <cmath>
#include <cstdint>
#include <vector>
#include <gtest/gtest.h>

using dorvik::run::capacityText;
using dorvik::run::fixedText;
using dorvik::testing::caseName;
using dorvik::testing::namedBy;

struct FixedCase {
    double x;
    int decimals;
    const char* text;
};

class FixedText : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedText, WritesTheNumberAsAUserReadsIt)
{
    EXPECT_EQ(fixedText(GetParam().x, GetParam().decimals), GetParam().text);
}

// Halves go away from zero, judged on the decimal number as written: the double nearest 0.15 lies
// just below it, yet the text is 0.2, and -2.25 gives -2.3. A negative that rounds to zero loses
// its sign, so -0.04 reads 0.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedText,
    ::testing::Values(FixedCase{0, 1, "0.0"}, FixedCase{12.3, 1, "12.3"}, FixedCase{0.05, 1, "0.1"},
                      FixedCase{9.25, 1, "9.3"}, FixedCase{9.75, 1, "9.8"}, FixedCase{0.15, 1, "0.2"},
                      FixedCase{-0.04, 1, "0.0"}, FixedCase{-2.25, 1, "-2.3"}, FixedCase{99.96, 1, "100.0"},
                      FixedCase{1234567.8, 1, "1234567.8"}, FixedCase{203.5, 0, "204"}, FixedCase{6, 0, "6"},
                      FixedCase{0.004, 1, "0.0"}, FixedCase{1e-20, 1, "0.0"}),
    namedBy([](const FixedCase& c) { return caseName(c.x, "with", c.decimals, "decimals"); }));

TEST(CapacityText, CutsDownToATenthOfAKip)
{
    // The inputs are pounds. 12390 lb is 12.39 kips, which rounding would show as 12.4; the cut
    // gives 12.3. With the metric flag set, 44.48 kN likewise gives 44.4 and not 44.5.
    dorvik::engine::testing::JobFixture job;
    EXPECT_EQ(capacityText(job.ctx, 12390), "12.3");
    EXPECT_EQ(capacityText(job.ctx, 99), "0.0");
    job.ctx.mainWindow.displayMetric = true; // 10,000 lb = 44,482.22 N
    EXPECT_EQ(capacityText(job.ctx, 10000), "44.4");
}

// One-decimal text is what the user reads: grouping, decimal mark and sign from the user's locale.
// Texts read back by the program (fixedText) keep the C form under any locale.
struct LocaleCase {
    const char* locale;
    double x;
    const char* text;
};

class OneDecimalText : public ::testing::TestWithParam<LocaleCase> {
protected:
    // Without this reset, the last case's locale would stay the default for later tests in the
    // same process.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(OneDecimalText, TakesGroupingAndDecimalMarkFromTheUsersLocale)
{
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam().locale)));
    EXPECT_EQ(dorvik::run::oneDecimalText(GetParam().x), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(fixedText(1428.8, 1), "1428.8");
}

INSTANTIATE_TEST_SUITE_P(
    Locales, OneDecimalText,
    ::testing::Values(LocaleCase{"en_US", 1428.8, "1,428.8"}, LocaleCase{"en_US", 1234567.85, "1,234,567.9"},
                      LocaleCase{"en_US", -2345.25, "-2,345.3"}, LocaleCase{"en_US", 25, "25.0"},
                      LocaleCase{"en_US", -0.04, "0.0"}, LocaleCase{"de_DE", 1428.8, "1.428,8"},
                      LocaleCase{"C", 1428.8, "1428.8"}),
    [](const ::testing::TestParamInfo<LocaleCase>& info) {
        // The index keeps the names unique, since en_US occurs several times; the first case
        // becomes en_US_0.
        QString name = QStringLiteral("%1_%2").arg(QString::fromLatin1(info.param.locale)).arg(info.index);
        return name.toStdString();
    });

// fixedText writes most numbers without going through their decimal digits; the texts must be those of
// the digit form. Near every half, both signs, 0 and -0, large and tiny numbers, widths.
TEST(FixedText, GivesTheTextsOfTheDigitForm)
{
    // 4503599627370496 is 2^52, from which doubles have no fractional part; the value before it is
    // the last that ends in a half.
    std::vector<double> xs = {0.0, -0.0, 0.05, 0.15, 0.25, 0.35, 0.45, 1.005, 2.675, 9.25, 9.95, 99.95, 0.0499999999999999,
                              0.0500000000000001, 123456789012.35, 999999999999999.5, 1e15, 1e16, 1e22, 1e300, 5e-324,
                              2.2250738585072014e-308, 4503599627370495.5, 4503599627370496.0, 0.5, 1.5, 2.5};
    for (int k = 0; k <= 20000; ++k) {
        // Tenths, hundredths and halves of them, and numbers a few units of the last place around them.
        const double base = k / 20.0;
        xs.push_back(base);
        xs.push_back(k / 200.0);
        // Not a repeat of k / 20.0: the product can differ in the last bit, as 3 * 0.05 lies just
        // above 0.15.
        xs.push_back(k * 0.05);
        xs.push_back(std::nextafter(base, 0.0));
        xs.push_back(std::nextafter(base, 1e300));
        xs.push_back(base + 5e-15 * base);
        xs.push_back(base - 5e-15 * base);
        xs.push_back(k * 1.234567 / 7.0);
    }
    // A fixed nonzero seed makes every run test the same numbers; a zero state would stay zero
    // under the shifts and xors.
    std::uint64_t state = 88172645463325252ull;
    for (int k = 0; k < 40000; ++k) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const double unit = double(state >> 11) / double(1ull << 53);
        // The top 53 bits give a fraction in [0, 1), scaled here by 2^-40 to 2^59.
        xs.push_back(std::ldexp(unit, int(state % 100) - 40));
    }
    int checked = 0;
    for (const double x : xs)
        for (const double signedX : {x, -x})
            for (int decimals = 0; decimals <= 3; ++decimals) {
                const QString digitForm = dorvik::run::fixedTextByDigits(signedX, decimals);
                ASSERT_EQ(fixedText(signedX, decimals), digitForm) << signedX << " with " << decimals;
                ASSERT_EQ(fixedText(signedX, decimals, 7), digitForm.rightJustified(7, QLatin1Char(' '))) << signedX;
                ++checked;
            }
    EXPECT_EQ(fixedText(2.5, 16), dorvik::run::fixedTextByDigits(2.5, 16));
    EXPECT_EQ(fixedText(-0.0, 1, 6), "   0.0");
    EXPECT_EQ(fixedText(-12.25, 1, 4), "-12.3"); // never cut
    // Guards against a sweep that passes because its loops hardly ran.
    EXPECT_GT(checked, 100000);
}
