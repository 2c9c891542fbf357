// The summary and friction-detail designers without a window: their layouts, the header labels from the
// report's own job, the captions of the rotation and the friction method captions.

#include "reporttesting.h"

#include "reports/frictionreport.h"
#include "reports/summaryreport.h"
#include "run/resulttable.h"

#include <QLocale>

using namespace dorvik;
using namespace dorvik::reports;
using namespace dorvik::reports::testing;
using dorvik::testing::caseName;
using dorvik::testing::namedBy;

namespace {

// Looks in the page header alone, so labels of other sections are fetched directly in the tests. A
// missing label gives a marker text instead of a null dereference, and the failed comparison then
// prints it.
QString captionOf(Report& r, const char* name)
{
    // The lookup ignores case, so "txtwatertable" and "Txtwatertable" in the tests below reach the
    // same label.
    const ReportControl* c = r.section(SectionRole::PageHeader).control(name);
    return c ? c->caption : QStringLiteral("<no such label>");
}
// True proves that the label exists and is visible; false means hidden or absent, without telling
// which.
bool shownIn(Report& r, const char* name)
{
    const ReportControl* c = r.section(SectionRole::PageHeader).control(name);
    return c && c->visible;
}

// A locale for one test, the C locale again after it.
struct ScopedLocale {
    // The default locale belongs to the whole process, so it has to be put back before the next
    // test formats a number.
    explicit ScopedLocale(const QLocale& l) { QLocale::setDefault(l); }
    // Goes back to the C locale and not to the one found at construction, so two of these must not
    // be nested.
    ~ScopedLocale() { QLocale::setDefault(QLocale::c()); }
};

} // namespace

// Checks the design alone: setlabels has not run, so a label such as txtwatertable still holds its
// own name as placeholder.
TEST(SummaryLayout, SectionsAndDesignCaptions)
{
    ensureGuiApplication();
    const std::unique_ptr<Report> r = makeSummaryReport();
    EXPECT_EQ(r->section(1).name, "Section2"); // the page header is the second section
    EXPECT_EQ(r->section(SectionRole::PageHeader).height, 2685);
    EXPECT_EQ(r->section(SectionRole::Detail).controls.size(), 12u);
    EXPECT_EQ(captionOf(*r, "Label1"), "Quorlex-v2.0 SUMMARY REPORT REPORT");
    EXPECT_EQ(captionOf(*r, "txtwatertable"), "txtwatertable");
    // These two pairs start hidden, and setlabels shows a pair only when the job calls for it, as
    // the label tests below check.
    for (const char* hidden : {"LblNoloadzone", "TxtNoLoadZone", "LblCriticalDepth", "TxtCriticalDepth"})
        EXPECT_FALSE(shownIn(*r, hidden)) << hidden;
    // The design keeps the placeholder; the page number replaces %p only when the pages are
    // rendered.
    EXPECT_EQ(r->section(SectionRole::PageFooter).control("Label2")->caption, "Page %p");
}

// A metric job with water table 12.34, no-load zone 2 and no overburden correction, its current anchor
// bearing and friction.
TEST(SummaryLabels, MetricJobWithNoLoadZone)
{
    ReportJob j;
    j.setJobInfo("units", "Metric");
    j.setJobInfo("JobName", "Harbour wall");
    j.setJobInfo("jobnumber", "J-17");
    j.setJobInfo("BoringNo", "B4");
    // Only the display is rounded and given a unit: 12.34 becomes "12.3 m". The units setting
    // picks the suffix and the number is not converted.
    j.setJobInfo("watertable", "12.34");
    j.setJobInfo("noloadzone", 2);
    // The blanks and the small first letter are deliberate: the header trims the text and
    // capitalizes it to "Soilnail".
    j.setJobInfo("anchortype", " soilnail ");
    j.setAnchor("calculate", "2");
    const std::unique_ptr<Report> r = makeSummaryReport();
    setlabels(*r, j.doc);

    EXPECT_EQ(captionOf(*r, "txtjobname"), "Harbour wall");
    EXPECT_EQ(captionOf(*r, "txtjobnumber"), "J-17");
    EXPECT_EQ(captionOf(*r, "txtboringnumber"), "B4");
    EXPECT_EQ(captionOf(*r, "Txtwatertable"), "12.3 m");
    EXPECT_EQ(captionOf(*r, "TxtAnchorTYpe"), "Soilnail");
    EXPECT_EQ(captionOf(*r, "Lblfilename"), j.file());
    // The expected time comes from the job's own clock service, so the comparison does not depend
    // on when the test runs.
    EXPECT_EQ(captionOf(*r, "LblDateTime"), headerDateTime(j.services.clock.dateTime));
    EXPECT_TRUE(shownIn(*r, "TxtNoLoadZone"));
    EXPECT_TRUE(shownIn(*r, "LblNoloadzone"));
    EXPECT_EQ(captionOf(*r, "TxtNoLoadZone"), "2.0 m");
    // No overburden correction was stored, so this field keeps its hidden design state.
    EXPECT_FALSE(shownIn(*r, "TxtCriticalDepth"));
}

struct NoLoadCase {
    const char* name;
    // The anchor's stored calculation mode; Null stands for an anchor that has none.
    Value calculate;
    bool shown;
};

class SummaryNoLoadZone : public ::testing::TestWithParam<NoLoadCase> {};

// The no-load zone is stored in each case, so only the calculation mode decides whether it shows.
// The critical depth is checked alongside to show that it does not depend on that mode.
TEST_P(SummaryNoLoadZone, ShownWithFriction)
{
    ReportJob j;
    j.setJobInfo("noloadzone", 2);
    // 6.25 is exact in binary and so a true tie at one decimal. The expected "6.3 ft" pins
    // rounding away from zero, where rounding to even would give 6.2.
    j.setJobInfo("overburdencorrection", "6.25");
    j.setAnchor("calculate", GetParam().calculate);
    const std::unique_ptr<Report> r = makeSummaryReport();
    setlabels(*r, j.doc);
    EXPECT_EQ(shownIn(*r, "TxtNoLoadZone"), GetParam().shown);
    EXPECT_EQ(shownIn(*r, "LblNoloadzone"), GetParam().shown);
    EXPECT_TRUE(shownIn(*r, "TxtCriticalDepth"));
    EXPECT_EQ(captionOf(*r, "TxtCriticalDepth"), "6.3 ft");
}

// Only "0" hides the pair. A missing mode counts as one with friction, so Null must not be treated
// like zero.
INSTANTIATE_TEST_SUITE_P(Cases, SummaryNoLoadZone,
                         ::testing::Values(NoLoadCase{"friction and bearing", Value("2"), true},
                                           NoLoadCase{"bearing only", Value("0"), false},
                                           NoLoadCase{"no calculation mode", Value::null(), true}),
                         namedBy([](const NoLoadCase& c) { return caseName(c.name); }));

struct WaterCase {
    const char* name;
    Value stored;
    Value units;
    QString shown;
};

class SummaryWaterTable : public ::testing::TestWithParam<WaterCase> {};

TEST_P(SummaryWaterTable, Shown)
{
    ReportJob j; // pins the C locale
    // Must be constructed after the job, whose constructor would otherwise set the C locale over
    // it. The digit grouping case needs US English: 1234.5 shows as "1,234.5 ft".
    ScopedLocale usEnglish(QLocale(QLocale::English, QLocale::UnitedStates));
    j.setJobInfo("watertable", GetParam().stored);
    j.setJobInfo("units", GetParam().units);
    const std::unique_ptr<Report> r = makeSummaryReport();
    setlabels(*r, j.doc);
    EXPECT_EQ(captionOf(*r, "Txtwatertable"), GetParam().shown);
}

// A depth gets one decimal and a unit, while "None", "0" and empty text pass through as stored,
// with no unit. Missing units fall back to feet.
INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryWaterTable,
    ::testing::Values(WaterCase{"None", Value("None"), Value("English"), "None"},
                      WaterCase{"zero", Value("0"), Value("English"), "0"},
                      WaterCase{"empty", Value(""), Value("English"), ""},
                      WaterCase{"digit grouping", Value("1234.5"), Value("English"), "1,234.5 ft"},
                      WaterCase{"no units", Value("10"), Value::null(), "10.0 ft"},
                      // A depth followed by a word still shows as the depth with the job's unit.
                      WaterCase{"depth with a word", Value("10 ft"), Value("English"), "10.0 ft"}),
    namedBy([](const WaterCase& c) { return caseName(c.name); }));

// A Null application type must give an empty caption and not end the labelling early: the water
// table and the file name are still filled in.
TEST(SummaryLabels, MissingApplicationTypeStillFillsTheRest)
{
    ReportJob j;
    j.setJobInfo("anchortype", Value::null());
    j.setJobInfo("watertable", "8");
    const std::unique_ptr<Report> r = makeSummaryReport();
    setlabels(*r, j.doc);
    EXPECT_EQ(captionOf(*r, "TxtAnchorTYpe"), "");
    EXPECT_EQ(captionOf(*r, "Txtwatertable"), "8.0 ft");
    EXPECT_EQ(captionOf(*r, "Lblfilename"), j.file());
}

TEST(AnchorTable, ReducedHeader)
{
    ReportJob j;
    j.setJobInfo("watertable", "12.34");
    j.setJobInfo("noloadzone", 2);
    const std::unique_ptr<Report> r = makeAnchorTable();
    setAnchorTableLabels(*r, j.doc);
    // This header shows the stored text as it is, without the rounding and unit that setlabels
    // adds ("12.3 m" for the same depth).
    EXPECT_EQ(captionOf(*r, "Txtwatertable"), "12.34");
    EXPECT_EQ(captionOf(*r, "TxtAnchorTYpe"), "Tension");
    EXPECT_EQ(captionOf(*r, "Label6"), "Anchor Use:");
    EXPECT_EQ(r->section(SectionRole::Detail).controls.size(), 9u);
    // Asks the whole report, since shownIn could not tell an absent control from a hidden one. The
    // job does have a no-load zone, so setAnchorTableLabels has to cope without the label.
    EXPECT_EQ(r->control("TxtNoLoadZone"), nullptr);
}

// The blanks around the slot number differ from slot to slot and are part of the caption, so the
// texts are compared exactly and must not be tidied.
TEST(SummaryCaptions, PrefixesOfTheEightSlots)
{
    EXPECT_EQ(summaryPreviewPrefix(1), "Quorlex-V2 Summary Report  1      ");
    EXPECT_EQ(summaryPreviewPrefix(5), "Quorlex-V2 Summary Report     5    ");
    EXPECT_EQ(summaryPreviewPrefix(6), "Quorlex-V2 Summary Report    6     ");
    EXPECT_EQ(summaryPreviewPrefix(8), "Quorlex-V2 Summary Report  8       ");
    // Leaves slots 2, 3, 4 and 7, which share one pattern; 1, 5, 6 and 8 are spelled out above.
    for (int slot = 2; slot <= 7; ++slot)
        if (slot != 5 && slot != 6) {
            EXPECT_EQ(summaryPreviewPrefix(slot), QStringLiteral("Quorlex-V2 Summary Report   %1      ").arg(slot));
        }
    for (int slot = 1; slot <= 8; ++slot)
        EXPECT_EQ(summaryPrintPrefix(slot), QStringLiteral("Quorlex-V2 Summary Report%1         ").arg(slot));
    // 25 characters of text, one digit and nine blanks.
    EXPECT_EQ(summaryPrintPrefix(1).size(), 35);
    const QDateTime when(QDate(2026, 12, 17), QTime(14, 5, 9));
    // The window caption puts two blanks between date and time and the report header three, so the
    // two formats are not interchangeable.
    EXPECT_EQ(summaryCaption(summaryPrintPrefix(2), when), "Quorlex-V2 Summary Report2         17 Dec 2026  14:05:09");
    EXPECT_EQ(headerDateTime(when), "17 Dec 2026   14:05:09");
}

// ---------------------------------------------------------------------------------------------------
// Friction-detail report

struct MethodCase {
    const char* name;
    Value method;
    // The main window's display setting, separate from the job's units field; it switches the
    // capacity caption between kips and kN.
    bool metricDisplay;
    QString methodCaption;
    QString colcCaption, coldCaption, coliCaption, coljCaption, colmCaption;
};

class FrictionCaptions : public ::testing::TestWithParam<MethodCase> {};

TEST_P(FrictionCaptions, ByMethod)
{
    const MethodCase& c = GetParam();
    ReportJob j;
    j.setJobInfo("JobName", "QUINTOR");
    j.setJobInfo("anchortype", "TIEBACK");
    // No run fills the result rows here, so the captions follow the method stored with the anchor.
    j.setAnchor("method", c.method);
    j.job().mainWindow.displayMetric = c.metricDisplay;
    const std::unique_ptr<Report> r = makeBowlesSteel();
    setFrictionLabels(*r, j.doc);
    EXPECT_EQ(captionOf(*r, "LblMethod"), c.methodCaption);
    EXPECT_EQ(captionOf(*r, "Lblcolc"), c.colcCaption);
    EXPECT_EQ(captionOf(*r, "Lblcold"), c.coldCaption);
    EXPECT_EQ(captionOf(*r, "LblColI"), c.coliCaption);
    EXPECT_EQ(captionOf(*r, "LblColJ"), c.coljCaption);
    EXPECT_EQ(captionOf(*r, "LblColM"), c.colmCaption);
    EXPECT_EQ(captionOf(*r, "txtjobname"), "QUINTOR");
    EXPECT_EQ(captionOf(*r, "TxtAnchorTYpe"), "Tieback");
    EXPECT_EQ(captionOf(*r, "Txtwatertable"), "None");
    EXPECT_EQ(captionOf(*r, "txtOC"), "None");
}

// A matched method also replaces the "Depth" and "Elev." headings. A column that a method does not
// use gets an empty caption, as the two middle ones do for Gouvenot.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrictionCaptions,
    ::testing::Values(
        MethodCase{"Alpha", Value("0"), false, "Alpha Steel", "Soil Layer From", "To ",
                   "Interface friction angle (degrees)", "Coefficient of Lateral Earth Pressure (K)",
                   "Qu (As*fs) (kips)"},
        MethodCase{"Alpha metric", Value("0"), true, "Alpha Steel", "Soil Layer From", "To ",
                   "Interface friction angle (degrees)", "Coefficient of Lateral Earth Pressure (K)",
                   "Qu (As*fs) (kN)"},
        MethodCase{"Gouvenot", Value("1"), false, "Gouvenot Grout/Concrete", "Soil Layer From", "To ", "", "",
                   "Friction Capacity (kips)"},
        MethodCase{"US Navy metric", Value("2"), true, "US Navy Grout/Concrete", "Soil Layer From", "To ",
                   "Bond Value (psf)", "", "Friction Capacity (kN)"},
        MethodCase{"User Defined", Value("3"), false, "User Defined Bond Value", "Soil Layer From", "To ",
                   "Bond Value (psf)", "", "Friction Capacity (kips)"},
        // A blank beside the digit matches no method: the design captions stay.
        MethodCase{"method with a blank", Value(" 1"), false, "method", "Depth", "Elev.", "Interface friction angle",
                   "Coefficient of Lateral Earth Pressure (K)=(Ko)", "Qu"},
        MethodCase{"no method", Value::null(), false, "method", "Depth", "Elev.", "Interface friction angle",
                   "Coefficient of Lateral Earth Pressure (K)=(Ko)", "Qu"}),
    namedBy([](const MethodCase& c) { return caseName(c.name); }));

// The method is compared as exact text: a blank before or after the digit is enough to keep the
// report closed, just as " 1" leaves the design captions above unchanged.
TEST(FrictionReport, OpensForTheFourMethods)
{
    for (const char* m : {"0", "1", "2", "3"})
        EXPECT_TRUE(frictionReportMethod(m)) << m;
    for (const char* m : {"", " 1", "4", "1 "})
        EXPECT_FALSE(frictionReportMethod(m)) << m;
}

// The run walks the anchors in slot order and report3 keeps the last friction walk: here anchor 2's,
// a US Navy steel pipe of 3.5 in, while the current anchor 1 is a Gouvenot grout column. The header
// names the method of the rows, not the current anchor's.
TEST(FrictionReport, CaptionsDescribeTheAnchorWhoseRowsItShows)
{
    ReportJob j;
    j.setJobInfo("depthshown", 40);
    j.addSoilLayer(0, {{"soiltype", "Sand"}, {"phi", "30"}, {"gamma", "110"}, {"NQ", "38.7"}, {"adhesion", "500"}});
    j.job().soilLayers().requery();
    // Gives both anchors the same geometry, so they differ only in method, material and width, and
    // the width can later tell whose rows were kept.
    const auto complete = [&](int slot, const char* method, const char* material, double width) {
        j.setAnchorFields(slot, {{"anchorfamily", 9}, {"leadconfiguration", 2}, {"leadconfigurex", 1},
                                 {"extensionlength", 20}, {"installangle", 90}, {"plategrade", 0},
                                 {"platethickness", 1}, {"calculate", "2"}, {"method", method},
                                 {"FRICTIONMATERIAL", material}, {"discdistance1", 5}, {"discwidth1", width}});
    };
    // Slot 2 is filled before slot 1, so finding its rows at the end shows that the run's slot
    // order decides and not the order of filling.
    complete(2, "2", "STEEL", 3.5);
    complete(1, "1", "CONCRETE", 8);
    // Has to come before setFrictionLabels, which takes the method from the rows this run leaves
    // in report3.
    run::buildResultTable(j.job());

    data::Recordset& rows = j.job().report3();
    rows.requery();
    // Stops the test here when there are no rows, as the field read below needs a current one.
    ASSERT_GT(rows.recordCount(), 0);
    rows.moveFirst();
    EXPECT_EQ(rows.field("coll").leadingNumber(), 3.5); // the pipe of anchor 2
    // Positions count from zero. If anchor 2 were current, the caption checks below would pass
    // whichever source the labels used, so this is asserted first.
    ASSERT_EQ(j.job().anchors().absolutePosition(), 0); // anchor 1 is still the current one

    const std::unique_ptr<Report> r = makeBowlesSteel();
    setFrictionLabels(*r, j.doc);
    // Taken from the current anchor, the captions would be "Gouvenot Grout/Concrete" here and
    // empty for LblColI.
    EXPECT_EQ(captionOf(*r, "LblMethod"), "US Navy Grout/Concrete");
    EXPECT_EQ(captionOf(*r, "LblColI"), "Bond Value (psf)");
}

// The title stands in the report header, outside the reach of captionOf, so each control is
// fetched from its own section.
TEST(FrictionReport, GouvenotGroutLayout)
{
    ensureGuiApplication();
    const std::unique_ptr<Report> r = makeGouvenotGrout();
    EXPECT_EQ(r->section(SectionRole::ReportHeader).control("Label1")->caption,
              "Friction Load Capacity of Grout/Concrete Piers  GOUVENOT");
    EXPECT_EQ(r->section(SectionRole::PageHeader).control("Label3")->caption, "Soil Layer From  ");
    EXPECT_EQ(r->section(SectionRole::Detail).controls.size(), 12u);
    // A field control is bound by column name, so this must match a column of the rows given to
    // the report.
    EXPECT_EQ(r->section(SectionRole::Detail).control("Text1")->dataField, "colf");
}
