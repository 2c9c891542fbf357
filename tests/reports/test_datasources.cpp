// The report data sources: what each request hands out, what it leaves in the tables, and the clean-up
// when the data source goes.

#include "reporttesting.h"

#include "data/datacontrol.h"
#include "reports/datasources.h"

#include <memory>

using namespace dorvik;
using namespace dorvik::reports;
using namespace dorvik::reports::testing;
using dorvik::testing::fileRows;

namespace {

// A job with one clay layer: the summary is the soil block alone (7 head rows, one segment, a closing
// blank row).
constexpr int kOneLayerRows = 9;

void clayLayer(ReportJob& j, double top = 0)
{
    j.addSoilLayer(top, {{"soiltype", "Clay"}, {"c", "500"}, {"gamma", "110"}});
}

} // namespace

TEST(DorvikDataSource, AnyMemberNameGetsTheRebuiltSummary)
{
    ReportJob j;
    clayLayer(j);
    DorvikDataSource source(j.doc);
    EXPECT_TRUE(source.dataMembers().isEmpty());
    for (const QString& member : {QStringLiteral("plates"), QStringLiteral("Plates"), QString()}) {
        const std::shared_ptr<data::Recordset> rows = source.getDataMember(member);
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->recordCount(), kOneLayerRows);
        EXPECT_EQ(rows, source.handedOut());
        EXPECT_EQ(fileRows(j.file(), "report1"), kOneLayerRows);
    }
    EXPECT_EQ(source.dataMembers(), QStringList{"Plates"});
}

TEST(DorvikDataSource, SecondRequestLeavesOnlyItsRows)
{
    ReportJob j;
    clayLayer(j);
    DorvikDataSource source(j.doc);
    const std::shared_ptr<data::Recordset> first = source.getDataMember("plates");
    clayLayer(j, 10); // one more segment
    const std::shared_ptr<data::Recordset> second = source.getDataMember("plates");
    EXPECT_EQ(fileRows(j.file(), "report1"), kOneLayerRows + 1);
    EXPECT_EQ(second->recordCount(), kOneLayerRows + 1);
    // The recordset handed out before keeps its rows for whoever still reads it.
    EXPECT_EQ(first->recordCount(), kOneLayerRows);
}

TEST(DorvikDataSource, CleanUpEmptiesTheTable)
{
    ReportJob j;
    clayLayer(j);
    auto source = std::make_unique<DorvikDataSource>(j.doc);
    source->getDataMember("plates");
    ASSERT_EQ(fileRows(j.file(), "report1"), kOneLayerRows);
    source.reset();
    EXPECT_EQ(fileRows(j.file(), "report1"), 0);
}

// Two summaries on one job: the first one's clean-up, after the second has rebuilt the table, leaves the
// second one's rows, although SQLite gave them the row ids the first build's rows had.
TEST(DorvikDataSource, CleanUpLeavesALaterBuildsRows)
{
    ReportJob j;
    clayLayer(j);
    auto first = std::make_unique<DorvikDataSource>(j.doc);
    auto second = std::make_unique<DorvikDataSource>(j.doc);
    first->getDataMember("plates");
    second->getDataMember("plates");
    first.reset();
    EXPECT_EQ(fileRows(j.file(), "report1"), kOneLayerRows);
    second.reset();
    EXPECT_EQ(fileRows(j.file(), "report1"), 0);
}

// A summary belongs to its own job: another job open beside it changes nothing in what it builds.
TEST(DorvikDataSource, BuildsFromItsOwnJob)
{
    ReportJob j;
    clayLayer(j);
    document::JobDocument other;
    dorvik::testing::FixtureJob otherJob(j.folder, other.job, "other");
    otherJob.addSoilLayer(0, {{"soiltype", "Sand"}, {"phi", "30"}, {"gamma", "120"}});
    otherJob.addSoilLayer(5, {{"soiltype", "Sand"}, {"phi", "30"}, {"gamma", "120"}});

    DorvikDataSource source(j.doc);
    DorvikDataSource otherSource(other);
    otherSource.getDataMember("plates");
    const std::shared_ptr<data::Recordset> rows = source.getDataMember("plates");
    ASSERT_EQ(rows->recordCount(), kOneLayerRows);
    EXPECT_EQ(rows->valueAt(7, colFamily).toText(), "Clay");
    EXPECT_EQ(fileRows(otherJob.file(), "report1"), kOneLayerRows + 1);
}

TEST(DorvikDataSource, UnboundJobHandsNothingOut)
{
    platform::ScopedTestServices services;
    document::JobDocument unbound;
    DorvikDataSource source(unbound);
    EXPECT_THROW(source.getDataMember("plates"), data::DataError);
    EXPECT_FALSE(source.handedOut());
}

TEST(DorvikDataSource, JobFileWithoutTheTableIsAnError)
{
    ReportJob j;
    clayLayer(j);
    j.exec("DROP TABLE report1");
    DorvikDataSource source(j.doc);
    EXPECT_THROW(source.getDataMember("plates"), data::DataError);
    EXPECT_FALSE(source.handedOut());
}

// ---------------------------------------------------------------------------------------------------

namespace {

void frictionRows(const QString& settings, std::initializer_list<const char*> types)
{
    dorvik::testing::execOnFile(settings, "DELETE FROM report3");
    for (const char* t : types)
        dorvik::testing::execOnFile(settings, "INSERT INTO report3 (colb) VALUES (?)", {Value(t)});
}

} // namespace

TEST(report3datasource, CleanUpDeletesTheRowsItHandedOut)
{
    ReportJob j;
    frictionRows(j.folder.settingsDatabase(), {"CLAY", "SAND"});
    auto source = std::make_unique<report3datasource>(j.doc);
    EXPECT_EQ(source->getDataMember("report3")->recordCount(), 2);
    EXPECT_EQ(source->dataMembers(), QStringList{"Report3"});
    source.reset();
    EXPECT_EQ(fileRows(j.folder.settingsDatabase(), "report3"), 0);
}

// The friction procedure rewrote the table since: the rows under the old row ids are another
// calculation's and stay.
TEST(report3datasource, CleanUpKeepsRowsRewrittenSince)
{
    ReportJob j;
    frictionRows(j.folder.settingsDatabase(), {"CLAY", "SAND"});
    auto source = std::make_unique<report3datasource>(j.doc);
    source->getDataMember("report3");
    frictionRows(j.folder.settingsDatabase(), {"MIXED", "SAND", "CLAY"});
    source.reset();
    EXPECT_EQ(fileRows(j.folder.settingsDatabase(), "report3"), 3);
}

TEST(report2adatasource, AnswersAfterTwoPausesOnTheClock)
{
    ReportJob j;
    dorvik::testing::execOnFile(j.folder.settingsDatabase(), "INSERT INTO report2a (anchorlength) VALUES ('20')");
    report2adatasource source(j.doc);
    const std::shared_ptr<data::Recordset> rows = source.getDataMember("REPORT2A");
    EXPECT_GE(j.services.clock.now, 10.0f);
    EXPECT_GT(j.services.clock.eventsProcessed, 0);
    EXPECT_EQ(rows->recordCount(), 1);
    EXPECT_EQ(source.dataMembers(), QStringList{"Report2a"});
}

TEST(report4datasource, ReadsTheShotgunRowsAndLeavesThem)
{
    ReportJob j;
    dorvik::testing::execOnFile(j.folder.settingsDatabase(), "INSERT INTO report4 (cola) VALUES ('45')");
    {
        report4datasource source(j.doc);
        const std::shared_ptr<data::Recordset> rows = source.getDataMember("REPORT4");
        ASSERT_EQ(rows->recordCount(), 1);
        EXPECT_EQ(rows->field("cola").toText(), "45");
    }
    EXPECT_EQ(fileRows(j.folder.settingsDatabase(), "report4"), 1);
}
