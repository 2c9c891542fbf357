// The soil-type correlation rules, checked against values worked by hand from the rules.

#include "engine/soilcorrelations.h"
#include "jobfixture.h"

#include <map>

#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::engine::soil;

struct NCase {
    double N;
    double phi;        // PhiFromN
    double sand;       // SandUnitWeightFromN, pcf
    double cohesive;   // CohesiveUnitWeightFromN, pcf
    double cohesion;   // CohesionFromN, psf
};

TEST(SoilCorrelations, RulesFromN)
{
    const NCase cases[] = {
        {0, 27.4, 65, 70, 0},
        {2, 27.9, 70, 84, 250},      // 0.56 + 27.4 = 27.96 -> 27.9; 5*2+60 = 70; 2*2+80
        {7, 29.3, 95, 94, 875},
        {8, 29.6, 100, 96, 1000},
        {10, 30.2, 100, 100, 1250},
        {11, 30.4, 101, 102, 1375},  // 30.48 -> 30.4; N + 90
        {19.5, 32.8, 109.5, 119, 2437.5},
        {40.5, 38.7, 130.5, 120, 5062.5}, // 27.4 + 11.34 = 38.74
        {45, 40, 135, 130, 5625},
        {50, 41.4, 140, 140, 6250},
        {51, 41.6, 140, 140, 6375},  // cohesive 182 clipped; sand 141 clipped
        {60, 44.2, 140, 140, 7500},  // sand 150 clipped
        {61, 44.4, 140, 140, 7625},  // sand 365 clipped
        {-3, 26.5, 65, 70, -375},    // 27.4 - 0.84 = 26.56
    };
    for (const NCase& c : cases) {
        SCOPED_TRACE(c.N);
        EXPECT_DOUBLE_EQ(PhiFromN(c.N), c.phi);
        EXPECT_DOUBLE_EQ(SandUnitWeightFromN(c.N), c.sand);
        EXPECT_DOUBLE_EQ(CohesiveUnitWeightFromN(c.N), c.cohesive);
        EXPECT_DOUBLE_EQ(CohesionFromN(c.N), c.cohesion);
    }
}

TEST(SoilCorrelations, NqFromPhiRoundsDownToHundredths)
{
    const std::pair<double, double> cases[] = {
        {30, 13.15}, {35, 25.07}, {40, 48.42}, {30.2, 13.49}, {29.5, 12.34}, {0, 0}, {-5, 0}, {1e6, 0}};
    for (auto [phi, nq] : cases) {
        SCOPED_TRACE(phi);
        EXPECT_NEAR(NqFromPhi(phi), nq, 1e-9);
    }
    EXPECT_EQ(NqFromPhi(Value::null()), 0);
    EXPECT_NEAR(NqFromPhi(Value("30")), 13.15, 1e-9);
}

TEST(SoilCorrelations, DerivedNByEachEditorsRounding)
{
    // phi 30: the grid keeps 9.2857..., the editor 9; both select 100 pcf.
    EXPECT_NEAR(NFromPhi(30, Rounding::Grid), 9.2857142857, 1e-9);
    EXPECT_EQ(NFromPhi(30, Rounding::Editor), 9);
    // phi 29.5: grid N 7.5 -> 97.5 pcf, editor N 7 -> 95 pcf.
    EXPECT_DOUBLE_EQ(SandUnitWeightFromN(NFromPhi(29.5, Rounding::Grid)), 97.5);
    EXPECT_DOUBLE_EQ(SandUnitWeightFromN(NFromPhi(29.5, Rounding::Editor)), 95);
    // phi 25: N below 0; the editor raises it to 0; both give 65 pcf.
    EXPECT_LT(NFromPhi(25, Rounding::Grid), 0);
    EXPECT_EQ(NFromPhi(25, Rounding::Editor), 0);
    EXPECT_DOUBLE_EQ(SandUnitWeightFromN(NFromPhi(25, Rounding::Grid)), 65);
    // c 1000 psf: N 8 -> 100 pcf by the sand bands; 1100 psf: grid 8.8, editor 8.
    EXPECT_DOUBLE_EQ(NFromCohesion(1000, Rounding::Grid), 8);
    EXPECT_DOUBLE_EQ(SandUnitWeightFromN(NFromCohesion(1000, Rounding::Grid)), 100);
    EXPECT_NEAR(NFromCohesion(1100, Rounding::Grid), 8.8, 1e-12);
    EXPECT_EQ(NFromCohesion(1100, Rounding::Editor), 8);
    EXPECT_DOUBLE_EQ(CohesionFromQu(2000), 1000);
}

TEST(SoilCorrelations, EffectiveUnitWeightBothForms)
{
    EXPECT_NEAR(EffectiveUnitWeightGrid(100), 37.6, 1e-12);
    const std::vector<double> tops{0, 10, 20};
    struct Case {
        double inSitu, top;
        Value water;
        double shown, waterWeight, expected;
    };
    const Case cases[] = {
        {100, 0, Value("5"), 75, 62.4, 37.6},    // water above the bottom at 10
        {100, 0, Value("10"), 75, 62.4, 100},    // bottom exactly at the water table keeps it
        {100, 10, Value("None"), 75, 62.4, 100}, // no water table
        {100, 10, Value::null(), 75, 62.4, 100},
        {100, 20, Value("50"), 75, 62.4, 37.6},  // last layer ends at the shown depth
        {100, 20, Value("80"), 75, 62.4, 100},
        {15.7, 0, Value("2"), 30, 9.7968, 5.9},  // metric: 5.9032 rounded down to 0.1
        {100, 0, Value("N/A"), 75, 62.4, 37.6},  // any other text counts by its leading number (0)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.water.toText().toStdString());
        EXPECT_NEAR(EffectiveUnitWeightWaterTable(c.inSitu, c.top, c.water, tops, c.shown, c.waterWeight), c.expected, 1e-9);
    }
}

TEST(SoilCorrelations, TypesFamiliesAndPictureNames)
{
    EXPECT_EQ(soilTypeNames(), QStringList({"Clay", "Sand", "Mixed", "Organics", "1-Clay Fill", "2-Sand Fill", "3-Mixed Fill"}));
    EXPECT_EQ(storedTypeName("sAnD").toText(), "Sand");
    EXPECT_EQ(storedTypeName("2-sand fill").toText(), "2-Sand Fill");
    EXPECT_TRUE(storedTypeName("Sand ").isNull());
    EXPECT_TRUE(storedTypeName("gravel").isNull());
    EXPECT_EQ(familyOf(Value("1-CLAY FILL")), Family::Clay);
    EXPECT_EQ(familyOf(Value("Organics")), Family::Organics);
    EXPECT_EQ(familyOf(Value("3-Mixed Fill")), Family::Mixed);
    EXPECT_EQ(familyOf(Value::null()), Family::None);
    EXPECT_EQ(familyByFirstFourLetters(Value("2-Sa whatever")), Family::Sand);
    EXPECT_EQ(familyByFirstFourLetters(Value("Clay fill")), Family::Clay);
    EXPECT_TRUE(isCohesive(Family::Organics));
    EXPECT_FALSE(isCohesive(Family::Mixed));
    EXPECT_EQ(pictureName(4), "SL_4");
}

// The grid's column rule without a window: a layer held in a plain map, so the same rule can serve
// any editor of soil layers.
namespace {
struct MapLayer {
    std::map<QString, Value> fields;
    SoilLayerFields view()
    {
        return {[this](const QString& f) { auto it = fields.find(f); return it == fields.end() ? Value::null() : it->second; },
                [this](const QString& f, const Value& v) { fields[f] = v; }};
    }
    double number(const char* f) { return fields.at(QString::fromLatin1(f)).leadingNumber(); }
};
} // namespace

TEST(SoilColumnRule, SandTypedInSmallLettersFillsItsValues)
{
    engine::testing::JobFixture job;
    MapLayer layer;
    layer.fields["SoilType"] = Value(QStringLiteral("sand"));
    layer.fields["N"] = Value(10);
    const SoilColumnOutcome outcome = applyGridColumnEdit(QStringLiteral("SoilType"), layer.view(), job.ctx);
    EXPECT_EQ(layer.fields["SoilType"].toText(), QStringLiteral("Sand"));
    // N 10: phi 27.4 + 2.8 = 30.2; sand unit weight 100 pcf, effective 100 - 62.4 = 37.6; Nq at 30.2.
    EXPECT_DOUBLE_EQ(layer.number("Phi"), 30.2);
    EXPECT_DOUBLE_EQ(layer.number("Gamma"), 100);
    EXPECT_NEAR(layer.number("GammaCalc"), 37.6, 1e-9);
    EXPECT_DOUBLE_EQ(layer.number("C"), 0);
    EXPECT_DOUBLE_EQ(layer.number("NQ"), NqFromPhi(30.2));
    EXPECT_EQ(layer.fields["NC"].toText(), QStringLiteral(" "));
    ASSERT_TRUE(outcome.mixedBondNoteVisible.has_value());
    EXPECT_FALSE(*outcome.mixedBondNoteVisible);
    EXPECT_FALSE(outcome.reorderLayers);
}

TEST(SoilColumnRule, MixedShowsTheBondNoteAndClearsWeights)
{
    engine::testing::JobFixture job;
    MapLayer layer;
    layer.fields["SoilType"] = Value(QStringLiteral("Mixed"));
    const SoilColumnOutcome outcome = applyGridColumnEdit(QStringLiteral("SOILTYPE"), layer.view(), job.ctx);
    ASSERT_TRUE(outcome.mixedBondNoteVisible.has_value());
    EXPECT_TRUE(*outcome.mixedBondNoteVisible);
    EXPECT_DOUBLE_EQ(layer.number("Gamma"), 0);
    EXPECT_DOUBLE_EQ(layer.number("Phi"), 0);
    EXPECT_DOUBLE_EQ(layer.number("C"), 0);
}

TEST(SoilColumnRule, MetricClayCohesionSelectsItsWeightInPsf)
{
    engine::testing::JobFixture job;
    job.setJobInfo("units", QStringLiteral("Metric"));
    MapLayer layer;
    layer.fields["SoilType"] = Value(QStringLiteral("Clay"));
    // 47.88 kN/m2 = 1000 psf: count 8, sand-rule unit weight 100 pcf = 15.7 kN/m3.
    layer.fields["C"] = Value(47.88);
    const SoilColumnOutcome outcome = applyGridColumnEdit(QStringLiteral("C"), layer.view(), job.ctx);
    EXPECT_FALSE(outcome.mixedBondNoteVisible.has_value());
    EXPECT_NEAR(layer.number("Gamma"), 15.7, 1e-9);
    EXPECT_NEAR(layer.number("GammaCalc"), (100 - 62.4) * 0.157, 1e-9);
}

TEST(SoilColumnRule, DepthAsksForTheLayersToBeReordered)
{
    engine::testing::JobFixture job;
    MapLayer layer;
    layer.fields["Depth"] = Value(15);
    EXPECT_TRUE(applyGridColumnEdit(QStringLiteral("Depth"), layer.view(), job.ctx).reorderLayers);
    EXPECT_EQ(layer.fields.size(), 1u);
}

// The editor applies the same rule and stores it its own way: unit weights rounded down to 0.1, a
// derived N rounded down, and no effective unit weight (it keeps the water-table form itself).
TEST(SoilColumnRule, EditorRoundsItsUnitWeightsAndKeepsItsOwnEffectiveWeight)
{
    engine::testing::JobFixture job;
    MapLayer grid;
    MapLayer editor;
    for (MapLayer* layer : {&grid, &editor}) {
        layer->fields["SoilType"] = Value(QStringLiteral("Sand"));
        layer->fields["Phi"] = Value(29.5);
    }
    applyGridColumnEdit(QStringLiteral("Phi"), grid.view(), job.ctx);
    applyGridColumnEdit(QStringLiteral("Phi"), editor.view(), job.ctx, SoilEditor::Editor);
    // phi 29.5: N (29.5 - 27.4) / 0.28 = 7.5, 5 N + 60 = 97.5 pcf in the grid (stored whole, 97);
    // the editor takes N 7, 95 pcf.
    EXPECT_DOUBLE_EQ(grid.number("Gamma"), 97);
    EXPECT_DOUBLE_EQ(editor.number("Gamma"), 95);
    EXPECT_EQ(grid.fields.count("GammaCalc"), 1u);
    EXPECT_EQ(editor.fields.count("GammaCalc"), 0u);

    // Metric organics without N: 70 pcf * 0.157 = 10.99 kN/m3, shown 10.9.
    job.setJobInfo("units", QStringLiteral("Metric"));
    MapLayer organics;
    organics.fields["SoilType"] = Value(QStringLiteral("Organics"));
    applyGridColumnEdit(QStringLiteral("SoilType"), organics.view(), job.ctx, SoilEditor::Editor);
    EXPECT_DOUBLE_EQ(organics.number("Gamma"), 10.9);
    EXPECT_EQ(organics.fields.count("GammaCalc"), 0u);
}
