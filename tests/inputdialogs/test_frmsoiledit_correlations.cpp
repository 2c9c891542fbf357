// The soil-layer editor's correlations, offscreen: a value typed into N, c, phi or the in-situ unit
// weight fills in the related boxes by the editor's own rules, chained box by box, with the editor's
// rounding and its water-table form of the effective unit weight. Figures worked by hand.

#include "soileditortesting.h"
#include "support/readable.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <vector>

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

struct BoxText {
    const char* box; // object name
    const char* text;
};

struct HandlerCase {
    const char* name;
    int position;                  // 0 the sand layer, 1 the clay layer
    const char* type;              // picked first; nullptr keeps the layer's type
    std::vector<BoxText> before;   // typed before, the user's own values
    BoxText typed;
    std::vector<BoxText> expected; // every box the case looks at, changed or kept
};

class EachHandler : public SoilEditorTest, public ::testing::WithParamInterface<HandlerCase> {};

// Each handler writes only what its soil type derives from the value typed; the rest keeps what the
// user gave. Sand: N gives phi 27.4 + 0.28 N (rounded down to 0.1), the unit weight taken back from
// that phi and Nq; phi gives the unit weight of the count floor((phi - 27.4) / 0.28) and Nq; c is never
// touched. Clay types and organics: N gives c = N / 8 * 1000 psf and the clay unit weight (2 N + 80
// below 20, at most 140); phi and Nq are never touched; c gives the sand unit weight of the count
// floor(c / 1000 * 8), and on organics and mixed soil Nc 9. Mixed soil: N clears c, phi and the unit
// weight (with the effective unit weight and Nq) and gives Nc 9.
TEST_P(EachHandler, WritesOnlyTheBoxesOfItsSoilType)
{
    const HandlerCase& c = GetParam();
    auto editor = editAt(c.position);
    if (c.type)
        pick(*editor, QString::fromLatin1(c.type));
    const auto box = [&](const char* name) {
        auto* found = editor->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    };
    for (const BoxText& b : c.before)
        box(b.box)->setText(QString::fromLatin1(b.text));
    box(c.typed.box)->setText(QString::fromLatin1(c.typed.text));
    for (const BoxText& b : c.expected)
        EXPECT_EQ(box(b.box)->text(), QString::fromLatin1(b.text)) << b.box;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EachHandler,
    ::testing::Values(
        // N 5: phi 28.8, count back 5 -> 5 * 5 + 60 = 85 pcf; Nq 11.29.
        HandlerCase{"SandNKeepsC", 0, nullptr, {{"TxtC", "50"}}, {"txtN", "5"},
                    {{"TxtPhi", "28.8"}, {"TxtGamma", "85"}, {"TxtNQ", "11.29"}, {"TxtC", "50"}, {"TxtNC", " "}}},
        // phi 30: count floor(9.29) = 9 -> 100 pcf; Nq (360^(30/54)) / 2 = 13.157.. -> 13.15.
        HandlerCase{"SandPhiKeepsC", 0, nullptr, {{"TxtC", "50"}}, {"TxtPhi", "30"},
                    {{"TxtGamma", "100"}, {"TxtNQ", "13.15"}, {"TxtC", "50"}, {"txtN", "10"}}},
        // N 30: phi 35.8, count back 29 -> 119 pcf; Nq 27.83.
        HandlerCase{"SandFillNKeepsC", 0, "2-Sand Fill", {{"TxtC", "50"}}, {"txtN", "30"},
                    {{"TxtPhi", "35.8"}, {"TxtGamma", "119"}, {"TxtNQ", "27.83"}, {"TxtC", "50"}}},
        HandlerCase{"SandCChangesNothingElse", 0, nullptr, {}, {"TxtC", "1000"},
                    {{"TxtGamma", "100"}, {"TxtNC", " "}, {"TxtPhi", "30.2"}}},
        // Phi 5 first: Nq (60^(5/54)) / 2 = 0.730.. -> .73 (the program's number text). N 5: c 625, 2 * 5 + 80 = 90 pcf.
        HandlerCase{"ClayNKeepsPhiAndNq", 1, nullptr, {{"TxtPhi", "5"}}, {"txtN", "5"},
                    {{"TxtC", "625"}, {"TxtGamma", "90"}, {"TxtPhi", "5"}, {"TxtNQ", ".73"}, {"TxtNC", "9"}}},
        HandlerCase{"ClayFillNKeepsPhiAndNq", 1, "1-Clay Fill", {{"TxtPhi", "5"}}, {"txtN", "60"},
                    {{"TxtC", "7500"}, {"TxtGamma", "140"}, {"TxtPhi", "5"}, {"TxtNQ", ".73"}}},
        // c 2000: count 16 -> 16 + 90 = 106 pcf.
        HandlerCase{"ClayC", 1, nullptr, {}, {"TxtC", "2000"}, {{"TxtGamma", "106"}, {"TxtNC", "9"}, {"txtN", "8"}}},
        HandlerCase{"OrganicsN", 1, "Organics", {{"TxtNC", "5"}}, {"txtN", "5"},
                    {{"TxtC", "625"}, {"TxtGamma", "90"}, {"TxtNC", "9"}, {"TxtPhi", "0"}}},
        HandlerCase{"OrganicsC", 1, "Organics", {{"TxtNC", "5"}}, {"TxtC", "2000"},
                    {{"TxtGamma", "106"}, {"TxtNC", "9"}, {"txtN", "8"}}},
        HandlerCase{"MixedNClearsCPhiAndUnitWeight", 0, "Mixed",
                    {{"TxtC", "200"}, {"TxtPhi", "25"}, {"TxtGamma", "110"}, {"TxtNC", "5"}}, {"txtN", "12"},
                    {{"TxtC", "0"}, {"TxtPhi", "0"}, {"TxtGamma", "0"}, {"TxtGammaCalc", "0"}, {"TxtNQ", "0"},
                     {"TxtNC", "9"}}},
        HandlerCase{"MixedFillNClearsCPhiAndUnitWeight", 0, "3-Mixed Fill",
                    {{"TxtC", "200"}, {"TxtPhi", "25"}, {"TxtGamma", "110"}, {"TxtNC", "5"}}, {"txtN", "3"},
                    {{"TxtC", "0"}, {"TxtPhi", "0"}, {"TxtGamma", "0"}, {"TxtGammaCalc", "0"}, {"TxtNQ", "0"},
                     {"TxtNC", "9"}}},
        // Mixed c: Nc 9, the unit weight stays the user's.
        HandlerCase{"MixedC", 0, "Mixed", {{"TxtGamma", "110"}, {"TxtNC", "5"}}, {"TxtC", "300"},
                    {{"TxtNC", "9"}, {"TxtGamma", "110"}}}),
    namedBy([](const HandlerCase& c) { return c.name; }));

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
