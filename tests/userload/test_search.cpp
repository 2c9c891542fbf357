// The user-load search on the fixture job of userloadfixture.h: result lines, cost figures and the
// rows of report2 for a tension and a compression load, worked by hand; the ends without a search;
// applying a line; the look-up lists it fills.

#include "engine/capacity.h"
#include "engine/lookuplists.h"
#include "data/transaction.h"
#include "engine/ratings.h"
#include "userload/search.h"
#include "userloadfixture.h"

#include <gtest/gtest.h>

using dorvik::Value;
using namespace dorvik::userload;
using dorvik::userload::testing::UserLoadJob;

namespace {

class Search : public ::testing::Test {
protected:
    UserLoadJob job;

    UserLoadSearch search(const Value& load, const char* series = "WJ 4", const Value& factor = "2")
    {
        SearchRequest r;
        r.series = QString::fromLatin1(series);
        r.load = load;
        r.safetyFactor = factor;
        r.checked = {"11", "21", "22", "31"};
        return runUserLoadSearch(job.ctx, r);
    }
    Value report2(const char* field, int length)
    {
        return dorvik::testing::storedField(job.folder.settingsDatabase(), "report2", field, length - 1);
    }
    int report2Rows() { return dorvik::testing::fileRows(job.folder.settingsDatabase(), "report2"); }
    QString label30(const char* label) { return QString::fromLatin1(label).leftJustified(30) + QString(49, ' '); }
};

} // namespace

TEST_F(Search, TensionLoadListsTheShortestLengthOfEachCheckedConfiguration)
{
    // R = 10 kips x 2 = 20000 lb.
    //  "11": 1540 (L - 1) >= 20000 from L = 14 (20020); CF 100 + 5 x 14 + 20 x Int(2.1 + 0.999) = 230.
    //  "21": 1540 ((L - 1) + (L - 4)) from L = 9 (20020); CF 150 + 45 + 20 x 2 = 235.
    //  "31": the third helix stands above 5 ft up to L = 10: 1540 (8 + 5) at L = 9; CF 200 + 45 + 40 = 285.
    //  "22" is not priced for WJ 4 and takes no column.
    const UserLoadSearch s = search("10");
    EXPECT_EQ(s.end, SearchEnd::Searched);
    EXPECT_DOUBLE_EQ(s.required, 20000);
    EXPECT_EQ(s.heading, "User Load   Tension  WJ 4   Angle:90.0   Datum Depth:0.1'");
    ASSERT_EQ(s.lines.size(), 3u);
    EXPECT_EQ(s.lines[0].text, "Length: 14ft   Cap:  20.0kips   CF: 230.00  Config: 1 x " + label30("12\"") + "11");
    EXPECT_EQ(s.lines[1].text, "Length:  9ft   Cap:  20.0kips   CF: 235.00  Config: 2 x " + label30("12\",12\"") + "21");
    EXPECT_EQ(s.lines[2].text, "Length:  9ft   Cap:  20.0kips   CF: 285.00  Config: 3 x " + label30("12\"-12\"-12\"") + "31");
    // The list's fields: "Length:", the length, "ft", "   Cap:", the capacity, "kips", "   CF:", the cost
    // figure, "  Config: H", the helix count, the label, 50 blanks and the code in the last two columns.
    for (const TrialLine& l : s.lines)
        EXPECT_EQ(l.text.size(), 7 + 3 + 2 + 7 + 6 + 4 + 6 + 7 + 11 + 2 + 30 + 50 + 2) << l.text.toStdString();
    EXPECT_DOUBLE_EQ(s.lines[0].capacity, 20020);
    EXPECT_EQ(s.listLines().size(), 5);
    EXPECT_EQ(s.listLines()[1], "");
    EXPECT_EQ(s.gridCaption, "Helix Ultimate Capacity-Bearing (kips) by Helix Diameter and Configuration");
    ASSERT_EQ(s.columns.size(), 3u);
    EXPECT_EQ(s.columns[1].position, 3);
    EXPECT_EQ(s.columns[1].caption, "2 x 12\" 12\""); // the count set apart from the diameters
    EXPECT_FALSE(job.ctx.PLOTTINGGRAPH);

    // report2: one row per length 1 to 40; the three columns, then blanks.
    EXPECT_EQ(report2Rows(), 40);
    EXPECT_EQ(report2("anchorlength", 14).toText(), " 14");
    EXPECT_EQ(report2("tipdepth", 14).toText(), "14");
    EXPECT_EQ(report2("capacity01", 14).toText(), "  20.0");
    EXPECT_EQ(report2("capacity01", 13).toText(), "  18.5");
    EXPECT_EQ(report2("capacity01", 4).toText(), "   0.0"); // helix above 5 ft
    EXPECT_EQ(report2("capacity02", 9).toText(), "  20.0");
    EXPECT_EQ(report2("capacityu01", 14).toText(), "  20.0");
    EXPECT_EQ(report2("capacity04", 14).toText(), " ");
    EXPECT_EQ(report2("capacity25", 1).toText(), " ");
    EXPECT_EQ(report2("capacityu04", 40).toText(), " ");
    // At 40 ft: 1540 x 39 = 60060 lb, the truncated column capped at the helix strength of WJ 4.
    const double strength = std::max(30000.0, dorvik::engine::ultstrength(job.ctx).toDouble() * 1000);
    EXPECT_EQ(report2("capacity01", 40).toText(), "  60.1");
    EXPECT_EQ(report2("capacityu01", 40).toText(), capacityCell(job.ctx, std::min(60060.0, strength)));
}

TEST_F(Search, CompressionLoadPointsBelowTheHelix)
{
    job.setJobInfo("anchortype", "compression");
    // "11": 1540 (L + 1) >= 20000 from L = 12; CF 100 + 60 + 20 x Int(1.8 + 0.999) = 200.
    const UserLoadSearch s = search("10");
    ASSERT_FALSE(s.lines.empty());
    EXPECT_EQ(s.heading.left(24), "User Load   Compression ");
    EXPECT_EQ(s.lines[0].text.left(42), "Length: 12ft   Cap:  20.0kips   CF: 200.00");
    EXPECT_EQ(report2("capacity01", 12).toText(), "  20.0");
}

TEST_F(Search, CheckedConfigurationsAloneAreComputed)
{
    SearchRequest r;
    r.series = "WJ 4";
    r.load = "10";
    r.checked = {"31"};
    QStringList told;
    r.progress = [&](const QString& code) { told << code; };
    const UserLoadSearch s = runUserLoadSearch(job.ctx, r);
    EXPECT_EQ(told, (QStringList{"11", "21", "22", "31"}));
    ASSERT_EQ(s.lines.size(), 1u);
    EXPECT_EQ(s.lines[0].code, "31");
    EXPECT_EQ(report2("capacity01", 9).toText(), "  20.0");
    EXPECT_EQ(report2("capacity02", 9).toText(), " ");
}

// With the head at 0 a vertical trial's tip is exactly its length down, as in the result table: helix 2
// of "21" (3 ft above the tip) stands exactly at 5 ft at a length of 8 and carries, and every point
// reads the pressure of its own whole foot.
TEST_F(Search, AHelixStandingAt5ftCarries)
{
    job.setAnchor("datumdepth", 0);
    SearchRequest r;
    r.series = "WJ 4";
    r.load = "10";
    r.safetyFactor = "2";
    r.checked = {"21"};
    const UserLoadSearch s = runUserLoadSearch(job.ctx, r);
    ASSERT_EQ(s.end, SearchEnd::Searched);
    EXPECT_EQ(report2("tipdepth", 8).toText(), "8");
    // L = 7: helix 1 at 7 ft: 1540 x 6 = 9240; helix 2 at 4 ft lies above 5 ft and carries nothing.
    EXPECT_EQ(report2("capacity01", 7).toText(), "   9.2");
    // L = 8: helix 1 at 8 ft: 1540 x 7 = 10780; helix 2 at 5 ft: 1540 x 4 = 6160; 16940 lb. (A tip a
    // hair short of 8 ft dropped helix 2 and read helix 1's points a tenth higher: 1540 x 6.9 = 10626.)
    EXPECT_EQ(report2("capacity01", 8).toText(), "  16.9");
    // L = 9: 1540 x (8 + 5) = 20020, the shortest length that carries the 20000 lb asked for.
    EXPECT_EQ(report2("capacity01", 9).toText(), "  20.0");
    ASSERT_EQ(s.lines.size(), 1u);
    EXPECT_EQ(s.lines[0].length, 9);
}

TEST_F(Search, NoLoadWritesLengthsAndTipDepthsOnly)
{
    job.setAnchor("datumdepth", 3);
    job.setAnchor("installangle", 45);
    job.setJobInfo("depthshown", "30.7");
    const UserLoadSearch s = search("");
    EXPECT_EQ(s.end, SearchEnd::NoLoad);
    EXPECT_TRUE(s.lines.empty());
    EXPECT_EQ(s.listLines().size(), 2);
    EXPECT_EQ(report2Rows(), 30);
    // 3 + 10 x sin 45 = 10.07: rounded down to 10.0.
    EXPECT_EQ(report2("tipdepth", 10).toText(), "10");
    EXPECT_EQ(report2("tipdepth", 1).toText(), "3.7");
    EXPECT_TRUE(report2("capacity01", 1).isNull());
    EXPECT_FALSE(job.ctx.PLOTTINGGRAPH);

    // A vertical anchor from 0 ft: the tip depth is the length, not a tenth less.
    job.setAnchor("datumdepth", 0);
    job.setAnchor("installangle", 90);
    search("");
    EXPECT_EQ(report2("tipdepth", 14).toText(), "14");
}

// The statements that write report2 are kept between searches: a table made anew under them is still
// written by position, and a table gone is named.
TEST_F(Search, Report2IsWrittenByPositionAfterItsTableIsMadeAnew)
{
    search("10");
    EXPECT_EQ(report2("anchorlength", 14).toText(), " 14");
    const QString settings = job.folder.settingsDatabase();
    QStringList fields = dorvik::userload::settingsTableFields(*job.ctx.anchorFamily().sharedConnection(), "report2", 52);
    fields[0] = QStringLiteral("lengthfirst");
    dorvik::testing::execOnFile(settings, "DROP TABLE report2");
    dorvik::testing::execOnFile(settings, "CREATE TABLE report2 (" + fields.join(" TEXT,") + " TEXT)");
    search("10");
    EXPECT_EQ(report2("lengthfirst", 14).toText(), " 14");
    EXPECT_EQ(report2("capacity01", 14).toText(), "  20.0");

    // A table changed inside a transaction that is then undone: the statements made meanwhile are not
    // kept for the next table of that schema version.
    const auto conn = job.ctx.anchorFamily().sharedConnection();
    const QString table = "CREATE TABLE report2 (" + fields.mid(1).join(" TEXT,") + " TEXT)";
    {
        dorvik::data::Transaction undone(conn);
        conn->exec("DROP TABLE report2");
        conn->exec(QString(table).replace("(", "(inside TEXT,"));
        search("10");
        EXPECT_EQ(report2("inside", 14).toText(), " 14");
        undone.rollback();
    }
    dorvik::testing::execOnFile(settings, "DROP TABLE report2");
    dorvik::testing::execOnFile(settings, QString(table).replace("(", "(afterwards TEXT,"));
    search("10");
    EXPECT_EQ(report2("afterwards", 14).toText(), " 14");

    conn->exec("DROP TABLE report2");
    try {
        search("10");
        FAIL() << "no error";
    } catch (const dorvik::data::DataError& e) {
        EXPECT_EQ(e.message(), "The settings database has no table \"report2\".");
    }
}

TEST_F(Search, EndsWithoutComputing)
{
    search("10");
    ASSERT_EQ(report2Rows(), 40);

    // No series: report2 is left as it was.
    EXPECT_EQ(search("10", "..").end, SearchEnd::NoSeries);
    EXPECT_EQ(report2("capacity01", 14).toText(), "  20.0");
    EXPECT_FALSE(job.ctx.PLOTTINGGRAPH);

    // The shotgun analysis in use: every capacity column blanked, nothing listed.
    SearchRequest r;
    r.series = "WJ 4";
    r.load = "10";
    r.shotgunInUse = true;
    const UserLoadSearch s = runUserLoadSearch(job.ctx, r);
    EXPECT_EQ(s.end, SearchEnd::ShotgunInUse);
    EXPECT_TRUE(s.listLines().isEmpty());
    EXPECT_EQ(report2("capacity01", 14).toText(), " ");
    EXPECT_EQ(report2("capacityu25", 40).toText(), " ");
    EXPECT_EQ(report2("anchorlength", 14).toText(), " 14");

    // An anchor with a user configuration: the stock configurations cannot be computed for it.
    job.setAnchor("leadconfiguration", 6);
    EXPECT_EQ(search("10").end, SearchEnd::UserConfiguration);
    EXPECT_FALSE(job.ctx.PLOTTINGGRAPH);
}

TEST_F(Search, ListCapacitiesEqualTheCatalogueCapacitiesBelowADatumDepth)
{
    // Anchor head 10.05 ft down, shown to 40 ft: trials reach 50.05 ft, compression points 52.05 ft.
    // The list covers 10 x (40 + 5 + 10.05) steps. Between the list (pressure of the tenth above) and
    // the layer sum (exact depth) two helices differ by 2 x 20 x 0.77 x 5 psf at most.
    job.setJobInfo("anchortype", "compression");
    job.setAnchor("datumdepth", "10.05");
    job.setAnchor("leadconfiguration", 1); // "21"
    search("10");
    EXPECT_EQ(job.ctx.LstSoilAr.size(), 551);
    for (int L : {6, 20, 39, 40}) {
        const double catalogue = dorvik::engine::anchorcapacity(job.ctx, 10.05 + L, "COMPRESSION", 90);
        EXPECT_NEAR(report2("capacity02", L).leadingNumber(), catalogue / 1000, 0.2) << L;
        EXPECT_GT(catalogue, 0);
    }
}

TEST_F(Search, OverburdenStepsReachTheShownDepthBelowTheDatum)
{
    job.setJobInfo("depthshown", 75);
    EXPECT_DOUBLE_EQ(overburdenSteps(job.ctx, 5), 850);
    job.setJobInfo("units", "Metric");
    job.setJobInfo("depthshown", 10);
    EXPECT_NEAR(overburdenSteps(job.ctx, 1), 160 / 0.3048, 1e-9);
    job.setJobInfo("depthshown", "1e308"); // a damaged file: the trial lengths stay bounded
    EXPECT_DOUBLE_EQ(shownDepth(job.ctx), 250);
}

TEST_F(Search, NumbersTooWideForTheirColumnsShowWhole)
{
    EXPECT_EQ(capacityCell(job.ctx, 45200), "  45.2");
    EXPECT_EQ(capacityCell(job.ctx, 12345678), "12345.7");
    job.ctx.mainWindow.displayMetric = true;
    EXPECT_EQ(capacityCell(job.ctx, 2500000), "11120.6"); // kN
    EXPECT_EQ(costText(260), " 260.00");
    EXPECT_EQ(costText(123456.789), "123456.79");
}

struct CostCase {
    const char* units;
    int length;
    double cost;
};

class CostFigure : public Search, public ::testing::WithParamInterface<CostCase> {};

TEST_P(CostFigure, PerStartedFootAndSection)
{
    job.setJobInfo("units", GetParam().units);
    EXPECT_NEAR(costFigure(job.ctx, 100, 5, 20, GetParam().length), GetParam().cost, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Lengths, CostFigure,
                         ::testing::Values(CostCase{"English", 20, 260}, CostCase{"English", 21, 285},
                                           CostCase{"Metric", 6, 260}),
                         dorvik::testing::namedBy([](const CostCase& c) {
                             return dorvik::testing::caseName(c.units, c.length);
                         }));

TEST_F(Search, ApplyingALineWritesTheAnchorSearched)
{
    const UserLoadSearch s = search("10");
    ASSERT_EQ(s.lines.size(), 3u);
    // Another anchor became current since the search: the line still goes to anchor 1.
    job.selectAnchor(3);
    ASSERT_TRUE(applyTrialLine(job.ctx, s, s.lines[1]));
    EXPECT_EQ(job.ctx.anchors().absolutePosition(), 0);
    EXPECT_EQ(job.stored("Anchors", "leadconfiguration").toText(), "1");
    EXPECT_EQ(job.stored("Anchors", "leadconfigurex").toText(), "0");
    EXPECT_EQ(job.stored("Anchors", "extensionlength").toText(), "9");
    EXPECT_EQ(job.stored("Anchors", "anchorfamily").toText(), QString::number(job.seriesIndex("WJ 4")));
    EXPECT_TRUE(job.stored("Anchors", "extensionlength", 2).isNull() || job.stored("Anchors", "extensionlength", 2).toText() != "9");
}

// The anchor takes the helix the line was rated with, so that the job rates it as the search did: the
// user-load helix of the series, whatever grade and thickness the anchor had.
TEST_F(Search, ApplyingALineWritesTheHelixTheSearchRatedWith)
{
    struct Case {
        const char* series;
        const char* grade;
        const char* thickness;
    };
    dorvik::data::Recordset& lead = job.ctx.leadConfiguration();
    lead.connection().exec("UPDATE LeadConfiguration SET PriceHelixWJ6 = 1 WHERE selection IS NOT NULL");
    lead.requery();
    for (const Case& c : {Case{"WJ 4", "1", "0"}, Case{"WJ 6", "1", "1"}, Case{"WJ 1", "0", "0"}}) {
        SCOPED_TRACE(c.series);
        job.setAnchor("plategrade", 0);
        job.setAnchor("platethickness", 1);
        const UserLoadSearch s = search("2", c.series);
        ASSERT_FALSE(s.lines.empty());
        const QString rated = dorvik::engine::ultstrength(job.ctx);
        ASSERT_TRUE(applyTrialLine(job.ctx, s, s.lines[0]));
        EXPECT_EQ(job.stored("Anchors", "plategrade").toText(), c.grade);
        EXPECT_EQ(job.stored("Anchors", "platethickness").toText(), c.thickness);
        // Rated as the job rates it, the anchor has the strength the search used.
        job.ctx.mainWindow.userLoadInUse = false;
        EXPECT_EQ(dorvik::engine::ultstrength(job.ctx), rated);
        job.ctx.mainWindow.userLoadInUse = true;
    }
}

TEST_F(Search, RoundShaftSeriesReadsItsOwnColumns)
{
    job.ctx.leadConfiguration().connection().exec("UPDATE LeadConfiguration SET PriceHelixZQ21 = 50 WHERE menulevel = '11' AND selection IS NOT NULL");
    job.ctx.leadConfiguration().connection().exec("UPDATE AnchorFamily SET PriceFoot = 1, PriceUpset = 0 WHERE selection = 'ZQ2.1'");
    job.ctx.leadConfiguration().requery();
    job.ctx.anchorFamily().requery();
    const UserLoadSearch s = search("10", "ZQ 2.1");
    ASSERT_EQ(s.lines.size(), 1u);
    EXPECT_EQ(s.lines[0].cost, 50 + 14);
    ASSERT_TRUE(applyTrialLine(job.ctx, s, s.lines[0]));
    EXPECT_EQ(job.stored("Anchors", "anchorfamily").toText(), QString::number(job.seriesIndex("ZQ2.1")));
}

// The search tries configurations of its own: what the anchor stores as its own does not stop it. An
// anchor left by a soil-nail wall (a series, no helix count or configuration, its nail's helix in
// cpwidth1 and cpdistance1) and one with no length or series at all give the lines of the worked
// example: "11" carries 1540 (L - 1) lb, 20020 lb from L = 14.
struct StoredAnchorCase {
    const char* name;
    std::vector<std::pair<const char*, Value>> fields;
};

class SearchWhateverTheAnchorStores : public Search, public ::testing::WithParamInterface<StoredAnchorCase> {};

TEST_P(SearchWhateverTheAnchorStores, GivesTheFiguresOfTheSoil)
{
    for (const auto& [name, value] : GetParam().fields)
        job.setAnchor(name, value);
    const UserLoadSearch s = search("10");
    EXPECT_EQ(s.end, SearchEnd::Searched);
    ASSERT_EQ(s.lines.size(), 3u);
    EXPECT_EQ(s.lines[0].text, "Length: 14ft   Cap:  20.0kips   CF: 230.00  Config: 1 x " + label30("12\"") + "11");
    EXPECT_DOUBLE_EQ(s.lines[0].capacity, 20020);
    EXPECT_EQ(s.lines[1].length, 9);
    EXPECT_EQ(s.lines[2].length, 9);
    EXPECT_EQ(report2("capacity01", 13).toText(), "  18.5"); // 1540 x 12
    EXPECT_EQ(report2("capacity02", 9).toText(), "  20.0");  // 1540 (8 + 5)
    EXPECT_FALSE(job.ctx.helicesFromListOnly);
    // Outside the search the engine still asks for the anchor's own configuration.
    if (job.ctx.anchors().field("leadconfiguration").isNull()) {
        dorvik::engine::PlottingScope plotting(job.ctx);
        EXPECT_EQ(dorvik::engine::anchorcapacity(job.ctx, 14, "TENSION", 90), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, SearchWhateverTheAnchorStores,
    ::testing::Values(StoredAnchorCase{"OwnConfiguration", {}},
                      StoredAnchorCase{"FormerSoilNail",
                                       {{"anchorfamily", 2},
                                        {"leadconfiguration", Value::null()},
                                        {"leadconfigurex", Value::null()},
                                        {"cpwidth1", 6},
                                        {"cpdistance1", 12},
                                        {"extensionlength", 15}}},
                      StoredAnchorCase{"NothingStored",
                                       {{"anchorfamily", Value::null()},
                                        {"leadconfiguration", Value::null()},
                                        {"leadconfigurex", Value::null()},
                                        {"extensionlength", Value::null()}}}),
    [](const ::testing::TestParamInfo<StoredAnchorCase>& i) { return std::string(i.param.name); });
