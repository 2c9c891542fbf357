// The user-load report on the fixture job of userloadfixture.h: the rows of report2a for the printed
// configurations and a range of lengths, and the text of the report as printed to PDF.

#include "engine/ratings.h"
#include "reports/report.h"
#include "reporttesting.h"
#include "userload/search.h"
#include "userload/userloadreport.h"
#include "userloadfixture.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using dorvik::Value;
using namespace dorvik::userload;
using dorvik::userload::testing::UserLoadJob;

namespace {

class UserLoadReport : public ::testing::Test {
protected:
    UserLoadJob job;
    UserLoadSearch searched;

    void SetUp() override
    {
        dorvik::reports::testing::ensureGuiApplication();
        SearchRequest r;
        r.series = QStringLiteral("WJ 4");
        r.load = Value("10");
        r.safetyFactor = Value("2");
        r.checked = {"11", "21", "22", "31"}; // "22" is not priced for WJ 4: three columns, 2 to 4
        job.ctx.mainWindow.userLoadFamilyCaption = r.series;
        searched = runUserLoadSearch(job.ctx, r);
        ASSERT_EQ(searched.columns.size(), 3u);
    }
    QString settings() { return job.folder.settingsDatabase(); }
    Value cell(const char* table, const char* field, int row)
    {
        return dorvik::testing::storedField(settings(), QString::fromLatin1(table), QString::fromLatin1(field), row);
    }
    int rows() { return dorvik::testing::fileRows(settings(), "report2a"); }
};

} // namespace

TEST_F(UserLoadReport, PrintedColumnsAreTheSearchsColumnsOfTheConfigurationsChecked)
{
    // "22" took no column of the search (it is not priced): it neither fills nor shifts a printed column.
    const std::vector<PrintedColumn> c = printedColumns(searched, {"22", "21", "31"});
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].position, 3);
    EXPECT_EQ(c[1].position, 4);
    // The heading is the whole label: its first helix diameter stays.
    EXPECT_EQ(c[0].heading, "12\" 12\"");
    EXPECT_EQ(c[1].heading, "12\"-12\"-12\"");
    EXPECT_EQ(printedColumns(searched, {"11", "21", "31", "11", "21", "31"}).size(), 5u);
}

TEST_F(UserLoadReport, Report2aHoldsTheChosenLengthsAndColumns)
{
    fillReport2a(job.ctx, printedColumns(searched, {"21", "31"}), 5, 12);
    ASSERT_EQ(rows(), 8); // lengths 5 to 12
    for (int row = 0; row < 8; ++row) {
        const int r2 = row + 4; // report2 row of length row + 5
        SCOPED_TRACE(row);
        EXPECT_EQ(cell("report2a", "anchorlength", row).toText(), cell("report2", "anchorlength", r2).toText());
        EXPECT_EQ(cell("report2a", "tipdepth", row).toText(), cell("report2", "tipdepth", r2).toText());
        EXPECT_EQ(cell("report2a", "capacity01", row).toText(), cell("report2", "capacity02", r2).toText());
        EXPECT_EQ(cell("report2a", "capacityu01", row).toText(), cell("report2", "capacityu02", r2).toText());
        EXPECT_EQ(cell("report2a", "capacity02", row).toText(), cell("report2", "capacity03", r2).toText());
        EXPECT_EQ(cell("report2a", "capacityu02", row).toText(), cell("report2", "capacityu03", r2).toText());
        for (const char* empty : {"capacity03", "capacity04", "capacity05", "spare", "capacityu03", "capacityu05"})
            EXPECT_TRUE(cell("report2a", empty, row).isNull()) << empty;
    }
    // Length 9 by hand: "21" carries 1540 (8 + 5) = 20020 lb, "31" the same (its third helix above 5 ft).
    EXPECT_EQ(cell("report2a", "anchorlength", 4).toText(), " 9");
    EXPECT_EQ(cell("report2a", "capacity01", 4).toText(), "  20.0");
    EXPECT_EQ(cell("report2a", "capacity02", 4).toText(), "  20.0");
}

struct RangeCase {
    const char* name;
    double from, to;
    int rows;
    const char* firstLength;
};

class Report2aRange : public UserLoadReport, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(Report2aRange, PrintsTheLengthsFromTo)
{
    fillReport2a(job.ctx, printedColumns(searched, {"11"}), 20, 25); // earlier rows, replaced below
    const RangeCase& c = GetParam();
    fillReport2a(job.ctx, printedColumns(searched, {"11"}), c.from, c.to);
    EXPECT_EQ(rows(), c.rows);
    if (c.rows > 0) {
        EXPECT_EQ(cell("report2a", "anchorlength", 0).toText(), c.firstLength);
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, Report2aRange,
                         ::testing::Values(RangeCase{"FromZero", 0, 3, 3, " 1"}, RangeCase{"FiveToTwelve", 5, 12, 8, " 5"},
                                           RangeCase{"PastTheLastRow", 41, 50, 0, ""},
                                           RangeCase{"ToBelowFrom", 10, 5, 0, ""}, RangeCase{"ToZero", 0, 0, 0, ""}),
                         dorvik::testing::namedBy([](const RangeCase& c) { return std::string(c.name); }));

TEST_F(UserLoadReport, PdfShowsTheHeaderHeadingsAndRows)
{
    fillReport2a(job.ctx, printedColumns(searched, {"21", "31"}), 8, 10);
    auto report = makeUserLoadReport();
    UserLoadHeader h;
    h.series = QStringLiteral("WJ 4");
    h.load = 10;
    h.safetyFactor = 2;
    h.headings = QStringList{"12\" 12\"", "12\"-12\"-12\"", "", "", ""};
    setUserLoadLabels(*report, job.ctx, h);
    report->setRows(std::make_shared<dorvik::data::Recordset>(dorvik::data::Connection::open(settings()),
                                                              QStringLiteral("report2a")));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("userload.pdf"));
    EXPECT_EQ(dorvik::reports::writePdf(*report, pdf), 1);
    const QStringList pages = dorvik::reports::testing::pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QString text = pages[0];
    EXPECT_TRUE(text.contains("Quorlex-v2.0 USER DEFINED LOAD SUMMARY REPORT"));
    EXPECT_TRUE(text.contains("Anchor 1"));
    EXPECT_TRUE(text.contains("Anchor 2"));
    EXPECT_FALSE(text.contains("Anchor 3")); // empty columns hide their headings
    EXPECT_TRUE(text.contains("12\" 12\""));
    EXPECT_TRUE(text.contains("12\"-12\"-12\""));
    EXPECT_TRUE(text.contains("10.0 kips"));
    EXPECT_TRUE(text.contains("Tension"));
    // The headings wrap within their columns.
    for (const char* heading : {"Overall", "Length (ft)", "Depth (ft)", "(Qbt)", "(Qht)", "(kips)"})
        EXPECT_TRUE(text.contains(heading)) << heading;
    // The grade is the one the printed strength is rated for: WJ 4 is rated with the 80 ksi helix.
    const double kips = dorvik::engine::ultstrength(job.ctx).toDouble();
    const QString strength = QLocale().toString(std::trunc(kips * 10) / 10, 'f', 1) + " kips";
    EXPECT_TRUE(text.contains(strength)) << strength.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Helix Grade:\\s+80"))) << text.toStdString();
    EXPECT_TRUE(text.contains("3/8\""));
    // Lengths 8 to 10, one line each: length, tip depth, then the two pairs of capacities.
    for (const char* length : {"8", "9", "10"})
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\n\\s+%1\\s+%1\\s+\\d+\\.\\d").arg(length))))
            << length << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains("Page 1"));
}
