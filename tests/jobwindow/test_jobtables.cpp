// Reading rules of the anchor slots and the point tables.

#include "jobwindow/jobtables.h"

#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::jobwindow;

TEST(JobTables, XsortKeys)
{
    struct Case {
        double x;
        PointPrecision p;
        const char* key;
    };
    // A key is a space or a minus sign, three integer digits and at most one decimal, which is
    // cut, not rounded: 250.75 ends in 250.7. Thousands drop out, so 1005 and 5 share one key.
    const Case cases[] = {
        {12.5, PointPrecision::Double, " 012.5"}, {3, PointPrecision::Double, " 003"},
        {250.75, PointPrecision::Double, " 250.7"}, {-12.5, PointPrecision::Double, "-012.5"},
        {1234.5, PointPrecision::Double, " 234.5"}, {1005, PointPrecision::Double, " 005"},
        {5, PointPrecision::Double, " 005"},        {0, PointPrecision::Double, " 000"},
        {-0.5, PointPrecision::Double, "-000.5"},   {12.5, PointPrecision::Single, " 012.5"},
        {7.25, PointPrecision::Double, " 007.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(xsortKey(c.x, c.p), QString::fromLatin1(c.key));
    }
    // Point text keeps the sign column but does not pad with zeros, and a fraction below one has
    // no zero before its point.
    EXPECT_EQ(pointText(12.5, PointPrecision::Single), " 12.5");
    EXPECT_EQ(pointText(-5, PointPrecision::Single), "-5");
    EXPECT_EQ(pointText(0.25, PointPrecision::Double), " .25");
}

TEST(JobTables, FreeSlotsAndTypes)
{
    // Null and a numeric zero both mark a slot as free.
    EXPECT_TRUE(isFreeSlot(Value::null()));
    EXPECT_TRUE(isFreeSlot(Value(0.0)));
    EXPECT_FALSE(isFreeSlot(Value(0.5)));
    EXPECT_FALSE(isFreeSlot(Value("10")));
    EXPECT_EQ(applicationType(Value("tieback")), ApplicationType::Tieback);
    // The match is case-sensitive; other spellings and null fall back to Unknown.
    EXPECT_EQ(applicationType(Value("TIEBACK")), ApplicationType::Unknown);
    EXPECT_EQ(applicationType(Value::null()), ApplicationType::Unknown);
    EXPECT_TRUE(hasTiebackGeometry(Value("soilnail")));
    EXPECT_FALSE(hasTiebackGeometry(Value::null()));
}

TEST(JobTables, LeadingNumberTest)
{
    // Blanks may stand before the number or between sign and digits, and trailing text is ignored.
    for (const char* yes : {"7", "7 ft", " 12.50", ".5", "-3", "+2", "- 4"})
        EXPECT_TRUE(hasLeadingNumber(yes)) << yes;
    // At least one digit must come first, so a lone sign, point or exponent fails.
    for (const char* no : {"ten", "", " ", "-", ".", "ft 7", "e5"})
        EXPECT_FALSE(hasLeadingNumber(no)) << no;
}
