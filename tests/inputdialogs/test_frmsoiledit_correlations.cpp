// The soil-layer editor's correlations, offscreen: a value typed into N, c, phi or the in-situ unit
// weight fills in the related boxes through the soil grid's rule, chained box by box, with the
// editor's rounding and its water-table form of the effective unit weight. Figures worked by hand.

#include "soileditortesting.h"
#include "support/readable.h"

#include <gtest/gtest.h>

using namespace dorvik;
using dorvik::inputdialogs::frmSoilEdit;
using dorvik::testing::namedBy;
using dorvik::testing::SoilEditorTest;

namespace {

void metricJob(jobwindow::frmdocument& w)
{
    w.JobInfo.recordset().moveFirst();
    w.JobInfo.recordset().setAndUpdate("units", "Metric");
}

struct NCase {
    const char* name;
    int position; // 0 the sand layer, 1 the clay layer
    bool metric;
    const char* N;
    const char* phi;   // nullptr: not looked at
    const char* c;
    const char* gamma;
    const char* nq;
};

class TypingN : public SoilEditorTest, public ::testing::WithParamInterface<NCase> {};

// Sand: phi = 27.4 + 0.28 N rounded down to 0.1; the unit weight follows the count taken back from
// that phi, rounded down (N 8: phi 29.6, count 7, 5 * 7 + 60 = 95 pcf, not the 100 of N 8; N 30:
// phi 35.8, count (35.8 - 27.4) / 0.28 just under 30, so 29 + 90 = 119 pcf); Nq = (12 phi)^(phi/54) / 2
// rounded down to 0.01. Clay: c = N / 8 * 1000 psf, unit weight 2 N + 80 (N below 20); metric c times
// 0.04788, unit weight times 0.157 rounded down to 0.1 (90 * 0.157 = 14.13 -> 14.1).
TEST_P(TypingN, FillsTheRelatedBoxes)
{
    const NCase& c = GetParam();
    if (c.metric)
        metricJob(*window);
    auto editor = editAt(c.position);
    editor->txtN->clear();
    editor->txtN->setText(QString::fromLatin1(c.N));
    const auto expect = [](const QLineEdit* box, const char* text) {
        if (text) {
            EXPECT_EQ(box->text(), text) << box->objectName().toStdString();
        }
    };
    expect(editor->TxtPhi, c.phi);
    expect(editor->TxtC, c.c);
    expect(editor->TxtGamma, c.gamma);
    expect(editor->TxtNQ, c.nq);
    EXPECT_TRUE(messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypingN,
    ::testing::Values(NCase{"SandN0", 0, false, "0", "27.4", "0", "65", "9.46"},
                      NCase{"SandN5", 0, false, "5", "28.8", "0", "85", "11.29"},
                      NCase{"SandN8", 0, false, "8", "29.6", "0", "95", "12.5"},
                      NCase{"SandN10", 0, false, "10", "30.2", "0", "100", "13.49"},
                      NCase{"SandN30", 0, false, "30", "35.8", "0", "119", "27.83"},
                      NCase{"ClayN0", 1, false, "0", nullptr, "0", "70", nullptr},
                      NCase{"ClayN5", 1, false, "5", nullptr, "625", "90", nullptr},
                      NCase{"ClayN60", 1, false, "60", nullptr, "7500", "140", nullptr},
                      NCase{"MetricClayN5", 1, true, "5", nullptr, "29.925", "14.1", nullptr}),
    namedBy([](const NCase& c) { return c.name; }));

TEST_F(SoilEditorTest, TypingPhiGivesNqOnEveryTypeAndTypingCGivesAClayItsWeight)
{
    auto clay = editAt(1);
    clay->TxtPhi->setText("30");
    EXPECT_EQ(clay->TxtNQ->text(), "13.15"); // (360^(30/54)) / 2 = 13.157.. -> 13.15
    clay->TxtPhi->setText("0");
    EXPECT_EQ(clay->TxtNQ->text(), "0");
    // c 1000 psf: count 8, sand-rule unit weight 100 pcf.
    clay->TxtC->setText("500");
    clay->TxtC->setText("1000");
    EXPECT_EQ(clay->TxtGamma->text(), "100");
}

TEST_F(SoilEditorTest, AValueBeingTypedIsNotRewrittenUnderTheCaret)
{
    auto clay = editAt(1);
    clay->TxtC->setText("62.");
    EXPECT_EQ(clay->TxtC->text(), "62.");
    clay->TxtC->setText("62.5");
    EXPECT_EQ(clay->TxtC->text(), "62.5");
    // Leaving the box puts the text in order.
    clay->TxtC->setText("62.50");
    clay->Validate(clay->TxtC);
    EXPECT_EQ(clay->TxtC->text(), "62.5");

    // An emptied phi box stays empty: Nq 0 and, on sand, the unit weight of N 0.
    auto sand = editAt(0);
    sand->TxtPhi->clear();
    EXPECT_EQ(sand->TxtPhi->text(), "");
    EXPECT_EQ(sand->TxtNQ->text(), "0");
    EXPECT_EQ(sand->TxtGamma->text(), "65");
}

struct WaterCase {
    const char* name;
    int position;
    bool metric;
    const char* watertable;
    const char* gamma;
    const char* effective;
};

class EffectiveUnitWeight : public SoilEditorTest, public ::testing::WithParamInterface<WaterCase> {};

// The whole layer counts as below water once the water table lies above its bottom: 120 - 62.4 =
// 57.6 pcf; metric 18 - 62.4 * 0.157 = 8.2032, rounded down 8.2.
TEST_P(EffectiveUnitWeight, FollowsTheInSituUnitWeightAndTheWaterTable)
{
    const WaterCase& c = GetParam();
    if (c.metric)
        metricJob(*window);
    window->JobInfo.recordset().moveFirst();
    window->JobInfo.recordset().setAndUpdate("watertable", c.watertable);
    auto editor = editAt(c.position);
    editor->TxtGamma->setText(QString::fromLatin1(c.gamma));
    EXPECT_EQ(editor->TxtGammaCalc->text(), c.effective);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EffectiveUnitWeight,
    ::testing::Values(WaterCase{"WaterInsideTheLayer", 0, false, "5", "120", "57.6"},
                      WaterCase{"WaterAtTheBottom", 0, false, "10", "120", "120"},
                      WaterCase{"NoWaterTable", 0, false, "None", "120", "120"},
                      WaterCase{"LastLayerDownToTheDepthShown", 1, false, "20", "120", "57.6"},
                      WaterCase{"MetricBelowWater", 0, true, "5", "18", "8.2"}),
    namedBy([](const WaterCase& c) { return c.name; }));

TEST_F(SoilEditorTest, OpeningShowsTheStoredValuesWithoutCorrelating)
{
    auto clay = editAt(1);
    EXPECT_EQ(clay->TxtDepth->text(), "10");
    EXPECT_EQ(clay->txtN->text(), "8");
    EXPECT_EQ(clay->TxtC->text(), "1000");
    EXPECT_EQ(clay->TxtGamma->text(), "97"); // neither the N rule's 96 nor the c rule's 100
    EXPECT_EQ(clay->TxtNC->text(), "9");
    EXPECT_EQ(clay->LstSoilType->currentItem()->text(), "Clay");
    EXPECT_FALSE(clay->TxtNQ->isHidden());
    EXPECT_FALSE(clay->TxtNC->isHidden());
    EXPECT_TRUE(clay->TxtPhi->isEnabled());
    EXPECT_EQ(clay->TxtGammaCalc->text(), "97"); // no water table
}

} // namespace
