// The shipped product catalogue in the settings database: the stock lead configurations
// (LeadConfiguration) and the length prices of the product series (AnchorFamily), read the way the
// program reads them, through the data layer in table order. Each test checks one rule that the
// configuration dialog, the capacity engine, the user-load search or the catalogue's own layout
// (stated at the head of db2_leadconfiguration.sql) relies on.
#include "data/datacontrol.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

using namespace dorvik;
using namespace dorvik::data;

namespace {

// The product series in series-index order, with their price column key, rated installation torque
// (0: the series has no rating) and the helix diameters the shaft carries.
struct Series {
    const char* selection;
    const char* key;
    int ratedTorque;
    int smallestHelix;
    int largestHelix;
};

constexpr std::array<Series, 14> kSeries{{
    {"WJ 1", "WJ1", 5500, 6, 14},
    {"WJ 4", "WJ4", 7000, 8, 16},
    {"WJ 5", "WJ5", 11000, 8, 16},
    {"WJ 6", "WJ6", 16000, 10, 16},
    {"WJ 7", "WJ7", 23000, 10, 16},
    {"KV", "KV", 0, 8, 16},
    {"PX", "PX", 0, 8, 16},
    {"WJ 2", "WJ2", 4000, 6, 14},
    {"WJ 3", "WJ3", 5500, 6, 14},
    {"ZQ2.1", "ZQ21", 13000, 8, 16},
    {"ZQ1.1", "ZQ11", 4500, 6, 14},
    {"ZQ1.3", "ZQ13", 7500, 8, 16},
    {"ZQ1.2", "ZQ12", 5500, 6, 14},
    {"ZQ3.1", "ZQ31", 23000, 10, 16},
}};

// The stock helix sizes of the capacity engine: inches and the millimetres it takes for them.
const std::map<int, int> kStockMillimetres{{6, 152}, {8, 203}, {10, 254}, {12, 305}, {14, 356}, {16, 406}};

// The user-load window has 23 rows of configuration boxes and puts its buttons in the first free one.
constexpr int kMostConfigurationsPerSeries = 22;

struct Row {
    Value selection, menulevel, platenumber, platefromend, platewidth, selectionMetric;
    std::array<Value, 14> prices;
};

struct Helix {
    double fromEnd = 0;
    double width = 0;
};

struct Configuration {
    QString key;
    int helixCount = 0;
    int number = 0;
    QString selection, selectionMetric;
    std::array<double, 14> prices{};
    std::vector<Helix> helices;

    bool offeredFor(size_t series) const { return prices[series] > 0; }
    // Diameters from the largest down: the form in which one layout is compared with another.
    std::vector<double> widthsLargestFirst() const
    {
        std::vector<double> w;
        for (const Helix& h : helices)
            w.push_back(h.width);
        std::sort(w.begin(), w.end(), std::greater<>());
        return w;
    }
};

// Whether every helix of a can be matched with its own helix of b at least as large: b then has at
// least a's helices and none of them smaller, so it must cost more.
bool carriedWithin(const Configuration& a, const Configuration& b)
{
    const auto wa = a.widthsLargestFirst();
    const auto wb = b.widthsLargestFirst();
    if (wa.size() > wb.size())
        return false;
    for (size_t i = 0; i < wa.size(); ++i)
        if (wa[i] > wb[i])
            return false;
    return true;
}

QString priceColumn(const Series& s) { return QStringLiteral("PriceHelix") + s.key; }

class CatalogueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new dorvik::testing::TempProgramFolder;
        DataControl lead(QStringLiteral("LeadConfiguration"));
        lead.setDatabaseName(folder->settingsDatabase());
        lead.refresh();
        Recordset& rs = lead.recordset();
        for (const FieldInfo& f : rs.fields())
            leadColumns << f.name;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            Row r;
            r.selection = rs.field("Selection");
            r.menulevel = rs.field("menulevel");
            r.platenumber = rs.field("platenumber");
            r.platefromend = rs.field("platefromend");
            r.platewidth = rs.field("platewidth");
            r.selectionMetric = rs.field("SelectionMetric");
            for (size_t i = 0; i < kSeries.size(); ++i)
                r.prices[i] = rs.field(priceColumn(kSeries[i]));
            rows.push_back(r);
        }

        DataControl family(QStringLiteral("AnchorFamily"));
        family.setDatabaseName(folder->settingsDatabase());
        family.refresh();
        Recordset& fs = family.recordset();
        for (fs.moveFirst(); !fs.eof(); fs.moveNext())
            families.push_back({fs.field("selection"), fs.field("PriceFoot"), fs.field("PriceUpset")});

        configurations = gather(rows);
    }

    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
        leadColumns.clear();
        rows.clear();
        families.clear();
        configurations.clear();
    }

    // The configurations as the readers find them: a header row and the helix rows after it that
    // carry its key. The block test below checks that nothing else stands between them.
    static std::vector<Configuration> gather(const std::vector<Row>& all)
    {
        std::vector<Configuration> out;
        for (const Row& r : all) {
            if (!r.selection.isNull()) {
                Configuration c;
                c.key = r.menulevel.toText();
                c.helixCount = c.key.left(1).toInt();
                c.number = c.key.mid(1).toInt();
                c.selection = r.selection.toText();
                c.selectionMetric = r.selectionMetric.toText();
                for (size_t i = 0; i < kSeries.size(); ++i)
                    c.prices[i] = r.prices[i].isNull() ? 0.0 : r.prices[i].leadingNumber();
                out.push_back(c);
            } else if (!out.empty() && r.menulevel.toText() == out.back().key) {
                out.back().helices.push_back({r.platefromend.leadingNumber(), r.platewidth.leadingNumber()});
            }
        }
        return out;
    }

    struct Family {
        Value selection, priceFoot, priceUpset;
    };

    static dorvik::testing::TempProgramFolder* folder;
    static QStringList leadColumns;
    static std::vector<Row> rows;
    static std::vector<Family> families;
    static std::vector<Configuration> configurations;
};

dorvik::testing::TempProgramFolder* CatalogueTest::folder = nullptr;
QStringList CatalogueTest::leadColumns;
std::vector<Row> CatalogueTest::rows;
std::vector<CatalogueTest::Family> CatalogueTest::families;
std::vector<Configuration> CatalogueTest::configurations;

TEST_F(CatalogueTest, LeadConfigurationHasItsColumnsInOrder)
{
    QStringList expected{"Selection", "menulevel", "platenumber", "platefromend", "platewidth"};
    for (const Series& s : kSeries)
        expected << priceColumn(s);
    expected << "SelectionMetric";
    ASSERT_EQ(leadColumns.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(leadColumns[i].compare(expected[i], Qt::CaseInsensitive), 0)
            << "column " << i << " is " << leadColumns[i].toStdString();
}

// One header row per key, directly followed by its n helix rows in ascending platenumber; keys are
// exactly two digits; helix rows carry no captions and no prices; header prices are never negative.
TEST_F(CatalogueTest, EveryKeyIsOneHeaderRowDirectlyFollowedByItsHelixRows)
{
    ASSERT_FALSE(rows.empty());
    QStringList seen;
    size_t i = 0;
    while (i < rows.size()) {
        const Row& header = rows[i];
        SCOPED_TRACE("row " + std::to_string(i));
        ASSERT_TRUE(header.menulevel.isText());
        const QString key = header.menulevel.textValue();
        ASSERT_EQ(key.size(), 2) << "menulevel '" << key.toStdString() << "'";
        ASSERT_TRUE(key[0] >= '1' && key[0] <= '6') << key.toStdString();
        ASSERT_TRUE(key[1] >= '1' && key[1] <= '8') << key.toStdString();
        SCOPED_TRACE("key " + key.toStdString());

        ASSERT_FALSE(header.selection.isNull()) << "a helix row stands where a header row belongs";
        EXPECT_FALSE(header.selection.toText().trimmed().isEmpty());
        EXPECT_FALSE(header.selectionMetric.isNull());
        EXPECT_TRUE(header.platenumber.isNull() || header.platenumber.leadingNumber() == 0);
        for (const Value& p : header.prices) {
            ASSERT_TRUE(p.isNumber());
            EXPECT_GE(p.numberValue(), 0);
        }
        EXPECT_FALSE(seen.contains(key)) << "second header row";
        seen << key;

        const int n = key.left(1).toInt();
        for (int h = 1; h <= n; ++h) {
            ASSERT_LT(i + h, rows.size()) << "helix " << h << " missing at the end of the table";
            const Row& helix = rows[i + h];
            EXPECT_TRUE(helix.menulevel.isText() && helix.menulevel.textValue() == key) << "helix " << h;
            EXPECT_TRUE(helix.selection.isNull()) << "helix " << h;
            EXPECT_TRUE(helix.selectionMetric.isNull()) << "helix " << h;
            EXPECT_EQ(helix.platenumber.leadingNumber(), h);
            EXPECT_TRUE(helix.platefromend.isNumber()) << "helix " << h;
            EXPECT_TRUE(helix.platewidth.isNumber()) << "helix " << h;
            for (const Value& p : helix.prices)
                EXPECT_TRUE(p.isNull()) << "helix " << h << " carries a price";
        }
        i += size_t(n) + 1;
    }
}

TEST_F(CatalogueTest, EveryHelixCountHasUpToEightConfigurationsNumberedFromOne)
{
    for (int n = 1; n <= 6; ++n) {
        std::vector<int> numbers;
        for (const Configuration& c : configurations)
            if (c.helixCount == n)
                numbers.push_back(c.number);
        SCOPED_TRACE("helix count " + std::to_string(n));
        ASSERT_FALSE(numbers.empty());
        EXPECT_LE(numbers.size(), 8u);
        for (size_t k = 0; k < numbers.size(); ++k)
            EXPECT_EQ(numbers[k], int(k) + 1);
    }
}

// Stock sizes only, never smaller away from the tip, helix 1 six inches from the tip and each
// further helix three diameters of the helix below it higher up.
TEST_F(CatalogueTest, HelicesAreStockSizesTaperedFromTheTipAndSpacedThreeDiameters)
{
    for (const Configuration& c : configurations) {
        SCOPED_TRACE("key " + c.key.toStdString());
        ASSERT_EQ(int(c.helices.size()), c.helixCount);
        for (size_t h = 0; h < c.helices.size(); ++h) {
            const Helix& helix = c.helices[h];
            EXPECT_TRUE(kStockMillimetres.count(int(helix.width)) && helix.width == int(helix.width))
                << "helix " << h + 1 << " is " << helix.width << " in";
            if (h == 0) {
                EXPECT_EQ(helix.fromEnd, 6);
                continue;
            }
            const Helix& below = c.helices[h - 1];
            EXPECT_GE(helix.width, below.width) << "helix " << h + 1;
            EXPECT_EQ(helix.fromEnd - below.fromEnd, 3 * below.width) << "helix " << h + 1;
        }
    }
}

TEST_F(CatalogueTest, CaptionsNameTheDiametersInBothUnitSystems)
{
    for (const Configuration& c : configurations) {
        QStringList inches, millimetres;
        for (const Helix& h : c.helices) {
            inches << QString::number(int(h.width)) + '"';
            millimetres << QString::number(kStockMillimetres.count(int(h.width)) ? kStockMillimetres.at(int(h.width)) : 0);
        }
        EXPECT_EQ(c.selection, inches.join('-')) << c.key.toStdString();
        EXPECT_EQ(c.selectionMetric, millimetres.join('-') + " mm") << c.key.toStdString();
    }
    const auto it = std::find_if(configurations.begin(), configurations.end(),
                                 [](const Configuration& c) { return c.selection == "8\"-10\"-12\""; });
    ASSERT_NE(it, configurations.end());
    EXPECT_EQ(it->selectionMetric, "203-254-305 mm");
}

// Offered exactly where the shaft carries every helix: no 16 in helix on the small shafts, no 6 in
// helix on the middle and large ones, no 8 in helix on the large ones.
TEST_F(CatalogueTest, ConfigurationIsOfferedExactlyWhereTheShaftCarriesItsHelices)
{
    for (size_t s = 0; s < kSeries.size(); ++s) {
        for (const Configuration& c : configurations) {
            bool fits = true;
            for (const Helix& h : c.helices)
                fits = fits && h.width >= kSeries[s].smallestHelix && h.width <= kSeries[s].largestHelix;
            EXPECT_EQ(c.offeredFor(s), fits) << kSeries[s].selection << " key " << c.key.toStdString();
        }
    }
}

TEST_F(CatalogueTest, EveryRatedSeriesOffersEveryHelixCount)
{
    for (size_t s = 0; s < kSeries.size(); ++s) {
        if (kSeries[s].ratedTorque == 0)
            continue;
        for (int n = 1; n <= 6; ++n) {
            const bool offered = std::any_of(configurations.begin(), configurations.end(),
                                             [&](const Configuration& c) { return c.helixCount == n && c.offeredFor(s); });
            EXPECT_TRUE(offered) << kSeries[s].selection << " offers no configuration of " << n << " helices";
        }
    }
}

TEST_F(CatalogueTest, NoSeriesPricesMoreConfigurationsThanTheUserLoadWindowLists)
{
    for (size_t s = 0; s < kSeries.size(); ++s) {
        const auto offered = std::count_if(configurations.begin(), configurations.end(),
                                           [&](const Configuration& c) { return c.offeredFor(s); });
        EXPECT_LE(offered, kMostConfigurationsPerSeries) << kSeries[s].selection;
    }
}

// Within a series: more helices, or larger ones, cost more.
TEST_F(CatalogueTest, PricesGrowWithHelixCountAndDiameter)
{
    int compared = 0;
    for (size_t s = 0; s < kSeries.size(); ++s) {
        for (const Configuration& a : configurations) {
            for (const Configuration& b : configurations) {
                if (&a == &b || !a.offeredFor(s) || !b.offeredFor(s) || !carriedWithin(a, b))
                    continue;
                if (a.widthsLargestFirst() == b.widthsLargestFirst())
                    continue;
                ++compared;
                EXPECT_LT(a.prices[s], b.prices[s])
                    << kSeries[s].selection << ": " << a.key.toStdString() << " against " << b.key.toStdString();
            }
        }
    }
    EXPECT_GT(compared, 0);
}

// Across series: the same configuration costs more on a shaft of higher rated torque.
TEST_F(CatalogueTest, PricesGrowWithShaftSize)
{
    for (const Configuration& c : configurations) {
        for (size_t s = 0; s < kSeries.size(); ++s) {
            for (size_t t = 0; t < kSeries.size(); ++t) {
                if (kSeries[s].ratedTorque == 0 || kSeries[s].ratedTorque >= kSeries[t].ratedTorque)
                    continue;
                if (!c.offeredFor(s) || !c.offeredFor(t))
                    continue;
                EXPECT_LT(c.prices[s], c.prices[t])
                    << c.key.toStdString() << ": " << kSeries[s].selection << " against " << kSeries[t].selection;
            }
        }
    }
}

TEST_F(CatalogueTest, SeriesRowsCarryLengthPricesThatGrowWithShaftSize)
{
    ASSERT_EQ(families.size(), kSeries.size());
    for (size_t s = 0; s < kSeries.size(); ++s) {
        SCOPED_TRACE(kSeries[s].selection);
        EXPECT_EQ(families[s].selection.toText(), kSeries[s].selection);
        ASSERT_TRUE(families[s].priceFoot.isNumber());
        ASSERT_TRUE(families[s].priceUpset.isNumber());
        EXPECT_GT(families[s].priceFoot.numberValue(), 0);
        EXPECT_GT(families[s].priceUpset.numberValue(), 0);
    }
    for (size_t s = 0; s < kSeries.size(); ++s) {
        for (size_t t = 0; t < kSeries.size(); ++t) {
            if (kSeries[s].ratedTorque == 0 || kSeries[s].ratedTorque >= kSeries[t].ratedTorque)
                continue;
            SCOPED_TRACE(std::string(kSeries[s].selection) + " against " + kSeries[t].selection);
            EXPECT_LT(families[s].priceFoot.numberValue(), families[t].priceFoot.numberValue());
            EXPECT_LT(families[s].priceUpset.numberValue(), families[t].priceUpset.numberValue());
        }
    }
}

} // namespace
