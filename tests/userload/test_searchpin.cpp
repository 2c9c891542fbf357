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
    // result lines took one blank fewer to keep their width, which changed nothing else. Retaken for
    // TensionKips and CompressionKilonewtons when a point on a layer's top came to read the layer below
    // it (as the result table reads it) and a vertical trial's tip came to stand exactly its length
    // down (it stood a hair short, so every point read the tenth above its own); PinnedJobByHand works
    // such figures by hand. MetricTieback reads no overburden list and is unchanged.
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

// Figures of the pinned job worked by hand, where the digests below changed when a point on a layer's
// top came to read the layer below it and a vertical trial's tip came to stand exactly its length below
// the head. Series "WJ 1", configuration "11": one 6-in helix (area 0.19 ft2, diameter 0.5 ft) 0.5 ft
// from the tip. Sand from 0 ft (115 pcf, phi 32: Nq = 0.5 x 384^(32/54) = 16.99908), clay from 12 ft
// (120 pcf, c 1500, Nc 9, phi 0: 1500 x 9 x 0.19 = 2565 lb a point), sand from 30 ft (125 pcf, phi 36:
// Nq = 0.5 x 432^(36/54) = 28.57322), water table at 20 ft. The overburden list, every tenth: 11.5 psf
// a slice to 12 ft (1380 psf at 12.0), 12 psf to 19.9 ft, then 5.76 psf (120 - 62.4) to 30.0 ft
// (2909.76 psf), then 6.26 psf.
struct HandCase {
    const char* name;
    const char* anchortype;
    bool displayMetric;
    double angle;
    int length;
    const char* cell; // capacity01 at that length
};

class PinnedJobByHand : public ::testing::TestWithParam<HandCase> {};

TEST_P(PinnedJobByHand, TheHelixFiguresOfTheSearch)
{
    const HandCase& c = GetParam();
    dorvik::engine::testing::JobFixture job;
    fillSearchJob(job);
    job.setJobInfo("anchortype", c.anchortype);
    job.setJobInfo("watertable", "20");
    job.setAnchor("installangle", c.angle);
    job.ctx.mainWindow.displayMetric = c.displayMetric;
    SearchRequest r;
    r.series = "WJ 1";
    r.load = Value("20");
    r.safetyFactor = Value("2");
    r.checked = {"11"};
    const UserLoadSearch s = runUserLoadSearch(job.ctx, r);
    ASSERT_EQ(s.columns.size(), 1u);
    EXPECT_EQ(dorvik::testing::storedField(job.folder.settingsDatabase(), "report2", "capacity01", c.length - 1).toText(),
              QString::fromLatin1(c.cell));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PinnedJobByHand,
    ::testing::Values(
        // Tension at 75 degrees, L = 30: tip 2 + 30 sin 75, helix 29.5 ft along the shaft at
        // 2 + 29.5 x 0.9659258 = 30.495 ft (item 304: 2909.76 + 4 x 6.26 = 2934.80 psf, sand), its points
        // 0.5 and 1 ft up the shaft at 30.012 ft (item 300: 2909.76 psf, on the sand's top: sand) and
        // 29.529 ft (clay). (28.57322 x 0.19 x (2934.80 + 2909.76) + 2565) / 3 = 11431.5 lb: 11.4 kips.
        // (Item 300 read as clay gave (15932.8 + 2 x 2565) / 3 = 7020.9 lb, 7.0.)
        HandCase{"TensionAt75DegreesPointOnTheSandsTop", "tension", false, 75, 30, "  11.4"},
        // Compression, vertical, in kN (x 4.448222 / 1000), L = 4: tip exactly 6 ft, helix at 5.5 ft, its
        // points below at 6 and 6.5 ft, all sand: 16.99908 x 0.19 x 11.5 x (55 + 60 + 65) / 3 = 2228.58 lb
        // = 9.91 kN. (A tip a hair short of 6 ft read items 54, 59, 64: 9.75 kN, 9.7.)
        HandCase{"CompressionTipExactlyItsLengthDown", "compression", true, 90, 4, "   9.9"},
        // L = 10: tip 12 ft, helix at 11.5 ft in sand (item 115: 1322.5 psf), its points at 12 ft (on the
        // clay's top: clay) and 12.5 ft (clay): (16.99908 x 0.19 x 1322.5 + 2 x 2565) / 3 = 3133.8 lb =
        // 13.94 kN. (Read a tenth higher, at items 114, 119 and 124, the point on the clay's top read as
        // sand: 16.6.)
        HandCase{"CompressionPointOnTheClaysTop", "compression", true, 90, 10, "  13.9"}),
    dorvik::testing::namedBy([](const HandCase& c) { return std::string(c.name); }));

INSTANTIATE_TEST_SUITE_P(
    Jobs, SearchPin,
    ::testing::Values(PinCase{"TensionKips", "tension", false, "English", 75, "20", "2",
                              "95ef9789b7094081d095731fbfdc284e44e28b8722cd4ef11976fb7c60d39ca6"},
                      PinCase{"CompressionKilonewtons", "compression", true, "English", 90, "35", "2.5",
                              "cb90666791c5aa142ba3f98c1da163dc652aebea79afcff58a7dfcce1ac2fcef"},
                      PinCase{"MetricTieback", "Tieback", true, "Metric", 60, "3000", "2",
                              "f3f40f8216c132d99e5e704ef59101651bf7fe14cc467ea0e7160f0fc8a47433"}),
    dorvik::testing::namedBy([](const PinCase& c) { return std::string(c.name); }));
