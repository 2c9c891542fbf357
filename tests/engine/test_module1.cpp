// Unit conversions, DegToRad, InclinedLength and PauseSeconds. Expected figures are worked by hand from
// the conversion constants (4.448222, 1.355818, 0.3048, 0.157, 0.04788, 20.884, pi as 3.1415927).

#include "engine/module1.h"
#include "jobfixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace dorvik;
using namespace dorvik::engine;
using dorvik::engine::testing::JobFixture;

namespace {

using Conversion = std::function<Value(JobContext&, Value&)>;

// Every conversion by name, with the leading-number ones wrapped so that all give a Value.
struct Named {
    // conversion() finds a row's procedure by this text, so the spelling here and in Case::proc
    // must be the same. The Null test also prints it in its trace.
    const char* name;
    // The argument is a non-const reference because a conversion may write to its caller's
    // variable; a wrapper that copied it would hide that from the Null test.
    Conversion fn;
};

// Feeds both the figures table, through conversion(), and the Null test, which runs the whole
// list. A conversion left out here is skipped by the Null test without any failure. DegToRad needs
// no job, so its wrapper ignores that argument.
const std::vector<Named>& allConversions()
{
    // Static, so the list is built at the first call and then stays: conversion() hands out
    // references to its elements, which a plain local would leave dangling.
    static const std::vector<Named> all{
        {"ForceToJobUnits", [](JobContext& j, Value& x) { return Value(ForceToJobUnits(j, x)); }},
        {"ForceToDisplayUnits", [](JobContext& j, Value& x) { return Value(ForceToDisplayUnits(j, x)); }},
        {"ForceFromJobUnits", [](JobContext& j, Value& x) { return ForceFromJobUnits(j, x); }},
        {"TorqueToDisplayUnits", [](JobContext& j, Value& x) { return TorqueToDisplayUnits(j, x); }},
        {"LengthFromJobUnits", [](JobContext& j, Value& x) { return Value(LengthFromJobUnits(j, x)); }},
        {"LengthToJobUnits", [](JobContext& j, Value& x) { return LengthToJobUnits(j, x); }},
        {"LengthToDisplayUnits", [](JobContext& j, Value& x) { return LengthToDisplayUnits(j, x); }},
        {"LengthFromDisplayUnits", [](JobContext& j, Value& x) { return LengthFromDisplayUnits(j, x); }},
        {"LengthJobToDisplay", [](JobContext& j, Value& x) { return LengthJobToDisplay(j, x); }},
        {"LengthDisplayToJob", [](JobContext& j, Value& x) { return LengthDisplayToJob(j, x); }},
        {"SmallLengthFromJobUnits", [](JobContext& j, Value& x) { return Value(SmallLengthFromJobUnits(j, x)); }},
        {"DiameterFromJobUnits", [](JobContext& j, Value& x) { return Value(DiameterFromJobUnits(j, x)); }},
        {"UnitWeightFromJobUnits", [](JobContext& j, Value& x) { return UnitWeightFromJobUnits(j, x); }},
        {"UnitWeightToJobUnits", [](JobContext& j, Value& x) { return UnitWeightToJobUnits(j, x); }},
        {"StressFromJobUnits", [](JobContext& j, Value& x) { return StressFromJobUnits(j, x); }},
        {"StressToJobUnits", [](JobContext& j, Value& x) { return StressToJobUnits(j, x); }},
        {"AdhesionFromJobUnits", [](JobContext& j, Value& x) { return AdhesionFromJobUnits(j, x); }},
        {"DegToRad", [](JobContext&, Value& x) { return Value(DegToRad(x)); }},
    };
    return all;
}

// Searches the list from the front and returns a reference to the wrapper, not a copy.
const Conversion& conversion(const char* name)
{
    // Wrapped in QLatin1String so that the characters are compared; == on two const char pointers
    // would only compare addresses.
    for (const auto& n : allConversions())
        if (QLatin1String(n.name) == QLatin1String(name))
            return n.fn;
    // A misspelt procedure in the table thus fails the test instead of being passed over.
    throw std::runtime_error(std::string("unknown conversion ") + name);
}

// One row of the figures table: with these job units and this display setting, proc applied to
// input must give expected.
struct Case {
    const char* proc;
    Value units; // JobInfo units
    // Independent of the job's units. Rows with an English job and a metric display show which
    // conversions look at the job and which at the display: ForceToJobUnits leaves 10 alone there,
    // ForceToDisplayUnits gives 44.48222.
    bool displayMetric;
    double input;
    // Compared to within a few units in the last place, so a quotient needs its full digits: 10 /
    // 4.448222 is written 2.2480892365533913, not 2.248.
    double expected;
};

const Value English("English");
const Value Metric("Metric");
// Null does not mean the same to every conversion: ForceToJobUnits treats it as English and leaves
// 10 alone, while ForceFromJobUnits treats it as metric and divides.
const Value NullUnits = Value::null();
// Gives the same figures as Null in the table except in LengthDisplayToJob, where Null leaves 10
// alone and this word converts it, to 32.808 with a metric display and 3.048 with a US one.
const Value Other("Imperial"); // begins with neither word

} // namespace

TEST(Module1Conversions, NumbersInEveryUnitSystem)
{
    // Some neighbouring rows look alike but use different constants. Stress divides, 1 / 0.04788 =
    // 20.8855, while adhesion multiplies, 1 x 20.884, so the two cannot share one factor. Unit
    // weight goes 100 / 0.157 = 636.94 one way and 62.4 x 0.157 = 9.7968 the other. The "metric"
    // and "METRICAL" rows fix that the units word is matched by its beginning, in either case.
    const std::vector<Case> cases{
        // procedure, units, display metric, x, expected
        {"ForceToJobUnits", Metric, false, 10, 44.48222},
        {"ForceToJobUnits", English, true, 10, 10},
        {"ForceToJobUnits", NullUnits, false, 10, 10},
        {"ForceToJobUnits", Other, false, 10, 10},
        {"ForceToDisplayUnits", English, true, 10, 44.48222},
        {"ForceToDisplayUnits", Metric, false, 10, 10},
        {"ForceFromJobUnits", Metric, false, 10, 2.2480892365533913},
        {"ForceFromJobUnits", English, true, 10, 10},
        {"ForceFromJobUnits", NullUnits, false, 10, 2.2480892365533913},
        {"ForceFromJobUnits", Other, false, 10, 2.2480892365533913},
        {"TorqueToDisplayUnits", English, true, 10, 13.55818},
        {"TorqueToDisplayUnits", Metric, false, 10, 10},
        {"LengthFromJobUnits", Metric, false, 10, 32.808398950131235},
        {"LengthFromJobUnits", Value("metric"), false, 10, 32.808398950131235},
        {"LengthFromJobUnits", Value("METRICAL"), false, 10, 32.808398950131235},
        {"LengthFromJobUnits", English, true, 10, 10},
        {"LengthFromJobUnits", NullUnits, false, 10, 10},
        {"LengthFromJobUnits", Other, false, 10, 10},
        {"LengthToJobUnits", Metric, false, 10, 3.048},
        {"LengthToJobUnits", English, true, 10, 10},
        {"LengthToJobUnits", NullUnits, false, 10, 10},
        {"LengthToDisplayUnits", English, true, 10, 3.048},
        {"LengthToDisplayUnits", Metric, false, 10, 10},
        {"LengthFromDisplayUnits", English, true, 10, 32.808398950131235},
        {"LengthFromDisplayUnits", Metric, false, 10, 10},
        {"LengthJobToDisplay", English, true, 10, 3.048},
        {"LengthJobToDisplay", English, false, 10, 10},
        {"LengthJobToDisplay", Metric, false, 10, 32.808398950131235},
        {"LengthJobToDisplay", Metric, true, 10, 10},
        {"LengthJobToDisplay", NullUnits, false, 10, 32.808398950131235},
        {"LengthJobToDisplay", NullUnits, true, 10, 10},
        {"LengthJobToDisplay", Other, false, 10, 32.808398950131235},
        {"LengthDisplayToJob", English, true, 3.048, 10},
        {"LengthDisplayToJob", English, false, 10, 10},
        {"LengthDisplayToJob", Metric, false, 10, 3.048},
        {"LengthDisplayToJob", Metric, true, 10, 10},
        {"LengthDisplayToJob", NullUnits, true, 10, 10},
        {"LengthDisplayToJob", NullUnits, false, 10, 10},
        {"LengthDisplayToJob", Other, true, 10, 32.808398950131235},
        {"LengthDisplayToJob", Other, false, 10, 3.048},
        {"SmallLengthFromJobUnits", Metric, false, 254, 10},
        {"SmallLengthFromJobUnits", English, true, 254, 254},
        {"SmallLengthFromJobUnits", NullUnits, false, 254, 254},
        {"DiameterFromJobUnits", Metric, false, 254, 10},
        {"DiameterFromJobUnits", English, true, 254, 254},
        {"DiameterFromJobUnits", NullUnits, false, 254, 254},
        {"UnitWeightFromJobUnits", Metric, false, 100, 636.9426751592357},
        {"UnitWeightFromJobUnits", English, true, 100, 100},
        {"UnitWeightFromJobUnits", NullUnits, false, 100, 636.9426751592357},
        {"UnitWeightFromJobUnits", Other, false, 100, 636.9426751592357},
        {"UnitWeightToJobUnits", Metric, false, 62.4, 9.7968},
        {"UnitWeightToJobUnits", English, true, 62.4, 62.4},
        {"UnitWeightToJobUnits", NullUnits, false, 62.4, 9.7968},
        {"StressFromJobUnits", Metric, false, 1, 20.885547201336674},
        {"StressFromJobUnits", English, true, 1, 1},
        {"StressFromJobUnits", NullUnits, false, 1, 20.885547201336674},
        {"StressToJobUnits", Metric, false, 100, 4.788},
        {"StressToJobUnits", English, true, 100, 100},
        {"StressToJobUnits", NullUnits, false, 100, 4.788},
        {"AdhesionFromJobUnits", Metric, false, 1, 20.884},
        {"AdhesionFromJobUnits", English, true, 1, 1},
        {"AdhesionFromJobUnits", NullUnits, false, 1, 20.884},
        {"DegToRad", English, false, 180, 3.1415927},
        {"DegToRad", Metric, true, 90, 1.57079635},
    };
    // One job serves all the rows, so each row must set both the units and the display before it
    // converts, or it would run with the settings of the row before.
    JobFixture job;
    for (const Case& c : cases) {
        // All rows share the same checks below, so only this trace tells which one failed.
        SCOPED_TRACE(QStringLiteral("%1 units=%2 display metric=%3 x=%4")
                         .arg(c.proc, c.units.isNull() ? QStringLiteral("Null") : c.units.toText())
                         .arg(c.displayMetric)
                         .arg(c.input)
                         .toStdString());
        job.setJobInfo("units", c.units);
        job.ctx.mainWindow.displayMetric = c.displayMetric;
        Value x(c.input);
        const Value result = conversion(c.proc)(job.ctx, x);
        // An assertion rather than an expectation, because numberValue() is read next; a result of
        // another type ends the test here and the later rows do not run.
        ASSERT_TRUE(result.isNumber());
        EXPECT_DOUBLE_EQ(result.numberValue(), c.expected);
    }
}

// Runs 18 conversions under three units and two display settings, 108 calls in all. Zero must come
// back even where nothing would be converted, as in an English job with a US display.
TEST(Module1Conversions, NullArgumentGivesZeroAndClearsTheCallersVariable)
{
    JobFixture job;
    for (const Value& units : {English, Metric, NullUnits}) {
        for (bool displayMetric : {false, true}) {
            job.setJobInfo("units", units);
            job.ctx.mainWindow.displayMetric = displayMetric;
            for (const auto& [name, fn] : allConversions()) {
                SCOPED_TRACE(std::string(name) + (units.isNull() ? " Null" : " " + units.toText().toStdString())
                             + (displayMetric ? " display metric" : " display US"));
                // Made anew for each call, since the call overwrites it with zero; a variable
                // shared by the loop would be Null for the first conversion only.
                Value x = Value::null();
                const Value result = fn(job.ctx, x);
                EXPECT_FALSE(x.isNull());
                EXPECT_EQ(x.arithmetic(), 0.0);
                // Read with arithmetic(), not numberValue(), so the test fixes the amount and
                // leaves the result's type open.
                EXPECT_EQ(result.arithmetic(), 0.0);
            }
        }
    }
}

// Two ways of reading a text meet here: LengthFromJobUnits takes the number it starts with,
// LengthToJobUnits needs the whole text to be a number as soon as it has to multiply.
TEST(Module1Conversions, TextWithUnitIsReadByLeadingNumberOrRefused)
{
    JobFixture job;
    Value text("12.5 m");

    job.setJobInfo("units", Metric);
    // 12.5 / 0.3048 = 41.0105; the " m" is ignored.
    EXPECT_DOUBLE_EQ(LengthFromJobUnits(job.ctx, text), 41.01049868766404);
    EXPECT_THROW(LengthToJobUnits(job.ctx, text), ValueError);
    EXPECT_EQ(text.textValue(), "12.5 m"); // a refused value is left as it was

    job.setJobInfo("units", English);
    EXPECT_DOUBLE_EQ(LengthFromJobUnits(job.ctx, text), 12.5);
    // In an English job there is nothing to multiply, so the same text that was refused above
    // passes through, unit and all, still as text.
    const Value unchanged = LengthToJobUnits(job.ctx, text);
    ASSERT_TRUE(unchanged.isText());
    EXPECT_EQ(unchanged.textValue(), "12.5 m");
}

TEST(Module1Conversions, TextsThatAreNumbersConvertAndOtherTextsPassOnlyWhenNothingConverts)
{
    JobFixture job;
    job.setJobInfo("units", Metric);
    Value wholly("12.5");
    // The whole text is a number, so it is multiplied: 12.5 x 0.3048 = 3.81.
    EXPECT_DOUBLE_EQ(LengthToJobUnits(job.ctx, wholly).numberValue(), 3.81);
    Value word("abc");
    // A text with no leading number counts as 0 here and does not throw.
    EXPECT_DOUBLE_EQ(LengthFromJobUnits(job.ctx, word), 0.0);
    EXPECT_DOUBLE_EQ(ForceToJobUnits(job.ctx, word), 0.0);
    EXPECT_THROW(StressFromJobUnits(job.ctx, word), ValueError);
    // A default-constructed Value counts as 0 in the arithmetic, unlike the word "abc", which the
    // same conversion has just refused.
    Value empty;
    EXPECT_DOUBLE_EQ(StressFromJobUnits(job.ctx, empty).arithmetic(), 0.0);

    job.setJobInfo("units", English);
    EXPECT_EQ(StressFromJobUnits(job.ctx, word).textValue(), "abc");
    // DegToRad multiplies whatever the job's units are, so a word is refused in an English job
    // too.
    EXPECT_THROW(DegToRad(word), ValueError);
}

// For a metric job on a US display, 10 is shown as 32.808 and comes back as 10. Null units are not
// tried: in the table above they convert 10 on the way out to a US display but leave a length
// alone on the way back.
TEST(Module1Conversions, LengthJobToDisplayAndBackRoundTrip)
{
    JobFixture job;
    for (const Value& units : {English, Metric}) {
        for (bool displayMetric : {false, true}) {
            job.setJobInfo("units", units);
            job.ctx.mainWindow.displayMetric = displayMetric;
            for (double stored : {10.0, 3.048, 0.5, -2.0, 0.0}) {
                SCOPED_TRACE(units.toText().toStdString() + (displayMetric ? " metric" : " US") + " "
                             + std::to_string(stored));
                Value x(stored);
                Value shown = LengthJobToDisplay(job.ctx, x);
                // Dividing and multiplying by 0.3048 may each round, hence a tolerance and not
                // equality.
                EXPECT_NEAR(LengthDisplayToJob(job.ctx, shown).arithmetic(), stored, 1e-12);
            }
        }
    }
}

// The result is the second argument divided by the sine of the first, in degrees: 10 / sin 45 =
// 14.142, 10 / sin 90 = 10.
TEST(Module1Shared, InclinedLength)
{
    EXPECT_NEAR(InclinedLength(45, 10), 14.1421355, 5e-8);
    // Pins the digits that pi as 3.1415927 gives. With a fuller pi the result would be
    // 14.14213562, and this line and the one above would both fail. The same shortened pi makes
    // the 30 degree case fall just short of 20.
    EXPECT_DOUBLE_EQ(InclinedLength(45, 10), 14.142135459646092);
    EXPECT_DOUBLE_EQ(InclinedLength(90, 10), 10);
    EXPECT_DOUBLE_EQ(InclinedLength(Value("30"), Value(10)), 19.999999732050547);
    // The sine of 0 is 0, and the division must end in a ValueError, not in an infinite length.
    EXPECT_THROW(InclinedLength(0, 10), ValueError);
    // Null is refused here, whereas the one-argument conversions turn it into zero.
    EXPECT_THROW(InclinedLength(Value::null(), Value(10)), ValueError);
    EXPECT_THROW(InclinedLength(Value("steep"), Value(10)), ValueError);
}

TEST(Module1Shared, PauseSecondsWaitsFiveSecondsWhateverItIsGiven)
{
    struct PauseCase {
        float start;
        double argument;
    };
    // A start just before midnight must not end early nor hang when the clock starts again from 0.
    for (const PauseCase c : {PauseCase{100.0f, 1}, PauseCase{100.0f, 5}, PauseCase{86398.0f, 4},
                              PauseCase{86399.5f, 1}}) {
        SCOPED_TRACE(c.start);
        // Declared inside the loop so that each case starts with its own clock and with its
        // counters at zero.
        platform::ScopedTestServices services;
        services.clock.now = c.start;
        // The test clock moves on by this much at every reading, so no real time passes. Half
        // seconds are exact in a float even near 86400, so the count of readings cannot drift.
        services.clock.step = 0.5f;
        // The arguments 1, 5 and 4 must all give the same five seconds.
        PauseSeconds(c.argument);
        // Readings at +0.5 ... +4.5 handle events; the reading at +5 ends the pause.
        EXPECT_EQ(services.clock.eventsProcessed, 9);
        // One wait on the clock (its busy cursor) lasts the whole pause, and ends with it.
        EXPECT_EQ(services.clock.waitsBegun, 1);
        EXPECT_EQ(services.clock.waiting, 0);
        EXPECT_EQ(services.clock.eventsOutsideAWait, 0);
        // The clock steps once more after the reading at +5 that ends the pause, hence 5.5: from
        // 100 it stands at 105.5. From 86398 it passes midnight, 86403.5 - 86400 = 3.5.
        float expectedNext = c.start + 5.5f;
        if (expectedNext >= 86400.0f)
            expectedNext -= 86400.0f;
        EXPECT_FLOAT_EQ(services.clock.now, expectedNext);
    }
}

// The units word is asked for at every conversion and kept between asks: whatever changes the row it
// stands on (a write, an edit in progress, a reread of the file, another row) is seen at the next ask.
TEST(Module1Conversions, UnitsFollowEveryChangeOfTheJobRow)
{
    JobFixture job;
    job.setJobInfo("units", English);
    data::Recordset& info = job.ctx.jobInfo();
    EXPECT_FALSE(isMetricJob(job.ctx));

    // Nothing is saved here: the word must be seen while it is only in the edit buffer, and must
    // be gone again once the edit is cancelled.
    info.edit();
    info.setField("units", Metric);
    EXPECT_TRUE(isMetricJob(job.ctx)); // the edit buffer is what the job holds now
    info.cancelUpdate();
    EXPECT_FALSE(isMetricJob(job.ctx));

    // Written straight to the table, past the open recordset. The statement has no WHERE, so it
    // has to run before the second row is added below, or it would change that row as well.
    info.connection().exec("UPDATE JobInfo SET units = 'Metric'");
    EXPECT_FALSE(isMetricJob(job.ctx)); // not yet read back
    info.requery();
    EXPECT_TRUE(isMetricJob(job.ctx));
    Value tenMetres(10);
    // Checks that a conversion itself, and not only isMetricJob, follows the reread: 10 / 0.3048 =
    // 32.808.
    EXPECT_NEAR(LengthFromJobUnits(job.ctx, tenMetres), 10 / 0.3048, 1e-9);

    // The second row is English while the first stays Metric, so from here on a mere move between
    // rows, with nothing written, must change the answer.
    info.addNew();
    info.setField("units", English);
    info.update();
    info.moveLast();
    EXPECT_FALSE(isMetricJob(job.ctx));
    info.moveFirst();
    EXPECT_TRUE(isMetricJob(job.ctx));
}
