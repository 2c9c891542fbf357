// Every text and figure a search over the shipped catalogue leaves behind, pinned by a digest taken
// before the search was made faster: the report2 rows (text and storage kind of each cell), the result
// lines with their capacities and cost figures, the columns, and what the search leaves in the engine's
// helix list and on the lead-configuration table. Any change to a single character shows here; the
// figures themselves are checked by hand in test_search.cpp.

#include "readable.h"
#include "searchjob.h"
#include "userload/search.h"
#include "userload/series.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

using dorvik::Value;
using namespace dorvik::userload;
using namespace dorvik::userload::testing;

namespace {

struct PinCase {
    const char* name;
    const char* anchortype;
    bool displayMetric;
    const char* units;
    double angle;
    const char* load;
    const char* factor;
    // SHA-256 of everything the twelve searches leave, as written before; retaken when the captions and
    // result lines set the helix count apart from the label ("1 x 8\"", once " 18\""), and when the
    // result lines took one blank fewer to keep their width, which changed nothing else.
    const char* digest;
};

class SearchPin : public ::testing::TestWithParam<PinCase> {};

QString figure(double x)
{
    return QString::number(x, 'g', 17);
}

void addSearch(QCryptographicHash& hash, dorvik::engine::JobContext& ctx, const UserLoadSearch& s)
{
    QStringList out;
    out << QString::number(int(s.end)) << figure(s.required) << s.heading << s.gridCaption;
    for (const TrialLine& l : s.lines)
        out << l.code << QString::number(l.length) << figure(l.capacity) << figure(l.cost) << l.text;
    for (const SearchColumn& c : s.columns)
        out << QString::number(c.position) << c.code << c.caption << c.label;
    const auto conn = ctx.anchorFamily().sharedConnection();
    for (const std::vector<Value>& row : conn->query(QStringLiteral("SELECT * FROM report2 ORDER BY rowid")))
        for (const Value& v : row)
            out << QString::number(int(v.kind())) + QLatin1Char(':') + (v.isNull() ? QString() : v.toText());
    out << ctx.LstLeadAR.join(QLatin1Char('|')) << QString::number(ctx.leadConfiguration().absolutePosition())
        << QString::number(ctx.leadConfiguration().eof());
    hash.addData(out.join(QLatin1Char('\n')).toUtf8());
}

} // namespace

TEST_P(SearchPin, EverySeriesLeavesTheSameTextsAndFigures)
{
    const PinCase& c = GetParam();
    dorvik::engine::testing::JobFixture job;
    fillSearchJob(job);
    job.setJobInfo("anchortype", c.anchortype);
    job.setJobInfo("units", c.units);
    job.setJobInfo("watertable", "20");
    job.setAnchor("installangle", c.angle);
    job.ctx.mainWindow.displayMetric = c.displayMetric;

    QCryptographicHash hash(QCryptographicHash::Sha256);
    size_t lines = 0;
    size_t columns = 0;
    for (const QString& series : kEverySeries) {
        SearchRequest r;
        r.series = series;
        r.load = Value(c.load);
        r.safetyFactor = Value(c.factor);
        // Two of every three priced configurations checked: the others take no column.
        int n = 0;
        for (const Configuration& conf : pricedConfigurations(job.ctx, series))
            if (n++ % 3 != 1)
                r.checked << conf.code;
        const UserLoadSearch s = runUserLoadSearch(job.ctx, r);
        lines += s.lines.size();
        columns += s.columns.size();
        addSearch(hash, job.ctx, s);
    }
    // Some configurations carry the load and some do not.
    EXPECT_GT(lines, 0u);
    EXPECT_LT(lines, columns);
    EXPECT_EQ(QString::fromLatin1(hash.result().toHex()), QString::fromLatin1(c.digest));
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, SearchPin,
    ::testing::Values(PinCase{"TensionKips", "tension", false, "English", 75, "20", "2",
                              "d75c56fad69eff84963cd5fe0e1a415c9f3f9fff16038c96322fdfce03e02c51"},
                      PinCase{"CompressionKilonewtons", "compression", true, "English", 90, "35", "2.5",
                              "63c7e53fd8b4d55370bb264f0146de3225a38b2dcf005d28d91f881086bc9ec2"},
                      PinCase{"MetricTieback", "Tieback", true, "Metric", 60, "3000", "2",
                              "f3f40f8216c132d99e5e704ef59101651bf7fe14cc467ea0e7160f0fc8a47433"}),
    dorvik::testing::namedBy([](const PinCase& c) { return std::string(c.name); }));
