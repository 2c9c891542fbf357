// The soil-layer editor on a job window, offscreen: opening on a layer, the soil-type defaults, the
// checks of Save with their messages, add, save and delete of layers, the Enter-key walk, the range
// checks, and closing when another window becomes active.

#include "soileditortesting.h"
#include "support/readable.h"

#include "data/programfolder.h"
#include "inputdialogs/frmsoiledit.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace dorvik;
using dorvik::inputdialogs::frmSoilEdit;
using dorvik::inputdialogs::SoilLayerEntry;
using dorvik::inputdialogs::validatesoillayer;
using dorvik::testing::namedBy;
using dorvik::testing::SoilEditorTest;

namespace {

// Lets a window that closed itself go (the editor deletes itself when it closes).
void settle()
{
    // processEvents alone does not carry out a deleteLater asked for outside an event loop, so the
    // DeferredDelete events are sent by hand afterwards. Without that second step a closed editor
    // would still exist and the QPointer checks after settle() would fail.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// --- the checks of Save --------------------------------------------------------------------------

struct CheckCase {
    // Becomes the suffix of the test's name through namedBy, so it must be unique in the suite and
    // made of characters gtest accepts in a name.
    const char* name;
    SoilLayerEntry layer;
    const char* message; // "" = the layer passes
};

// Needs no window and no job: validatesoillayer takes the plain entry, so the rules are checked
// apart from the editor and its boxes.
class SaveChecks : public ::testing::TestWithParam<CheckCase> {};

// A layer that passes gives an empty text. Qt compares a null QString equal to an empty one, so
// either form satisfies the "" cases.
TEST_P(SaveChecks, TellTheFirstRuleTheLayerBreaks)
{
    EXPECT_EQ(validatesoillayer(GetParam().layer), QString::fromLatin1(GetParam().message));
}

// The order is depth, type, N, c, phi, gamma. Depth and type are Values rather than a number and a
// string, so that a case can leave them null as an unfilled row does.
SoilLayerEntry layer(const Value& depth, const Value& type, double N, double c, double phi, double gamma)
{
    return SoilLayerEntry{depth, type, N, c, phi, gamma};
}

// Each failing case breaks one rule and keeps the rest in order, so the message points to that
// rule. SandWithCohesion, for example, has N 10, phi 30 and weight 100, and just c 5 is wrong.
// GoodSand shows that depth 0 counts as entered, and GoodMixed that N may be 0 when c and phi are
// given. The fill types share the rules of their soil, but the clay message carries the chosen
// type's own name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveChecks,
    ::testing::Values(
        CheckCase{"NoDepth", layer(Value::null(), "Sand", 10, 0, 30, 100), "Please enter the depth"},
        CheckCase{"NoType", layer(5, Value::null(), 10, 0, 30, 100), "Please select soil type"},
        CheckCase{"BlankType", layer(5, " ", 10, 0, 30, 100), "Please select soil type"},
        CheckCase{"SandWithCohesion", layer(5, "2-Sand Fill", 10, 5, 30, 100), "SAND must always have a cohesion (C) of zero"},
        CheckCase{"SandWithoutNOrPhi", layer(5, "Sand", 0, 0, 0, 100), "SAND must always have an N value or phi value."},
        CheckCase{"ClayWithoutNOrC", layer(5, "1-Clay Fill", 0, 0, 0, 100), "1-Clay Fill must have either an N value or C value"},
        CheckCase{"OrganicsWithPhi", layer(5, "Organics", 3, 0, 12, 70),
                  "Organics must always have a internal angle of friction (phi) of zero"},
        CheckCase{"MixedWithoutC", layer(5, "3-Mixed Fill", 5, 0, 25, 110), "Mixed soil must have a c value."},
        CheckCase{"MixedWithoutPhi", layer(5, "Mixed", 5, 200, 0, 110), "Mixed soil must have a phi value."},
        CheckCase{"NoUnitWeight", layer(5, "Clay", 5, 625, 0, 0), "Please input in situ unit weight"},
        CheckCase{"GoodSand", layer(0, "Sand", 10, 0, 30.2, 100), ""},
        CheckCase{"GoodMixed", layer(3, "Mixed", 0, 200, 25, 110), ""}),
    namedBy([](const CheckCase& c) { return c.name; }));

// --- opening, type defaults, save ------------------------------------------------------------------

TEST_F(SoilEditorTest, OpensOnTheLayerAtTheWindowsPositionOrElseTheFirst)
{
    // Position 1 is the clay layer from 10 and position 0 the sand layer from 0. 0.6 also opens
    // the clay layer, so the position is not cut down to 0. With two layers, 2 and -1 match none
    // and fall back to the first.
    EXPECT_EQ(editAt(1)->TxtDepth->text(), "10");
    EXPECT_EQ(editAt(0.6)->TxtDepth->text(), "10");
    EXPECT_EQ(editAt(2)->TxtDepth->text(), "0");
    EXPECT_EQ(editAt(-1)->TxtDepth->text(), "0");
    auto editor = editAt(0);
    EXPECT_EQ(editor->windowTitle(), "Edit Soil Layer");
    // isHidden tells whether the label itself was hidden. isVisible would also be false for a
    // label whose window is not on screen, and so would prove nothing here.
    EXPECT_TRUE(editor->LblMetric->isHidden());
}

// The expected state after the type is picked: whether the Nq and Nc boxes are shown, whether phi
// can be typed into, and whether the bond note appears.
struct TypeCase {
    const char* type;
    bool nqShown, ncShown, phiEnabled, bondNote;
};

// SoilEditorTest is already a gtest fixture, so the parameter is added with WithParamInterface;
// TestWithParam would bring in a second Test base.
class ChoosingAType : public SoilEditorTest, public ::testing::WithParamInterface<TypeCase> {};

// Starts from the sand layer, so the boxes must change from sand's set to that of the picked type.
// The widgets report hidden and the table says shown, hence the negations.
TEST_P(ChoosingAType, ShowsTheBoxesOfThatType)
{
    const TypeCase& c = GetParam();
    auto editor = editAt(0);
    pick(*editor, QString::fromLatin1(c.type));
    EXPECT_EQ(!editor->TxtNQ->isHidden(), c.nqShown);
    EXPECT_EQ(!editor->TxtNC->isHidden(), c.ncShown);
    EXPECT_EQ(editor->TxtPhi->isEnabled(), c.phiEnabled);
    EXPECT_EQ(!editor->LblBondwarning->isHidden(), c.bondNote);
}

// Clay types show Nc without Nq, sand fill Nq without Nc, organics and mixed soil both. Phi is
// locked for organics alone, in line with the Save rule that their phi must be zero, and the bond
// note belongs to the two mixed types.
INSTANTIATE_TEST_SUITE_P(Types, ChoosingAType,
                         ::testing::Values(TypeCase{"Clay", false, true, true, false},
                                           TypeCase{"1-Clay Fill", false, true, true, false},
                                           TypeCase{"Organics", true, true, false, false},
                                           TypeCase{"2-Sand Fill", true, false, true, false},
                                           TypeCase{"Mixed", true, true, true, true},
                                           TypeCase{"3-Mixed Fill", true, true, true, true}),
                         namedBy([](const TypeCase& c) { return c.type; }));

// The layer's N of 8 is kept and drives the sand rules: phi = 27.4 + 0.28 * 8 = 29.64, cut to
// 29.6. The count taken back from that phi is (29.6 - 27.4) / 0.28 = 7.86, cut to 7, which gives 5
// * 7 + 60 = 95 for the unit weight.
TEST_F(SoilEditorTest, ChoosingSandOnAClayLayerAppliesItsDefaultsAndTheNCorrelation)
{
    auto editor = editAt(1);
    pick(*editor, "Sand");
    EXPECT_EQ(editor->TxtC->text(), "0");
    // A single space, not an empty text, is what the Nc box holds for a type that does not use it;
    // the comparison is exact.
    EXPECT_EQ(editor->TxtNC->text(), " ");
    EXPECT_EQ(editor->TxtPhi->text(), "29.6"); // N 8
    EXPECT_EQ(editor->TxtGamma->text(), "95");
    // Nothing reaches the layer before it is saved.
    EXPECT_EQ(storedLayer("soiltype", 1).toText(), "Clay");
}

TEST_F(SoilEditorTest, SavingWritesTheLayerWithItsPictureArmsTheWarningAndRedraws)
{
    // Cleared first, so that finding it true at the end proves that the save set it.
    window->dosoilwarning = false;
    // The editor deletes itself on closing, so a plain pointer would dangle. QPointer turns null
    // when the object goes, which makes the later EXPECT_FALSE(editor) a check that the window
    // really closed.
    QPointer<frmSoilEdit> editor = showAt(1);
    ASSERT_TRUE(editor);
    pick(*editor, "1-Clay Fill");
    // Typing N runs the clay rules before the save: c = 16 / 8 * 1000 = 2000 and unit weight = 2 *
    // 16 + 80 = 112. The stored values below are these derived figures, not typed ones.
    editor->txtN->setText("16");
    // Drops the draws recorded so far, so that "drawsoils" in the list can come from nothing but
    // the save.
    window->draws.clear();
    editor->cmdsave->click();
    settle();

    EXPECT_TRUE(messages().isEmpty()) << messages().join("; ").toStdString();
    EXPECT_FALSE(editor);
    EXPECT_EQ(storedLayer("soiltype", 1).toText(), "1-Clay Fill");
    EXPECT_EQ(storedLayer("PICTUREFILE", 1).toText(), "SL_4");
    EXPECT_EQ(storedLayer("N", 1).toText(), "16");
    EXPECT_EQ(storedLayer("c", 1).toText(), "2000");
    EXPECT_EQ(storedLayer("gamma", 1).toText(), "112");
    EXPECT_TRUE(window->dosoilwarning);
    EXPECT_TRUE(window->draws.contains("drawsoils"));
    // The job window's soil grid shows the saved layer.
    EXPECT_EQ(window->DbgSoil->cellText(1, window->DbgSoil->columnOfField("N")), "16");
    // The column is looked up by its field name, so the check holds whatever the order of the
    // grid's columns.
    EXPECT_EQ(window->DbgSoil->cellText(1, window->DbgSoil->columnOfField("SoilType")), "1-Clay Fill");
}

// Layer 0 is sand, so a c of 5 breaks the zero-cohesion rule. The refusal must leave three things
// alone: the open window, what was typed for correction, and the stored c of 0. The later
// Form_Deactivate closes the window and drops the bad value instead of holding the user there.
TEST_F(SoilEditorTest, AFailedSaveTellsWhyKeepsTheWindowOpenAndWritesNothing)
{
    QPointer<frmSoilEdit> editor = showAt(0);
    ASSERT_TRUE(editor);
    editor->TxtC->setText("5");
    editor->cmdsave->click();
    settle();
    ASSERT_EQ(messages(), QStringList{"SAND must always have a cohesion (C) of zero"});
    EXPECT_TRUE(services.messages.shown.front().title.isEmpty());
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(storedLayer("c", 0).toText(), "0");

    // Leaving the window now keeps the layer as it was.
    editor->Form_Deactivate();
    settle();
    EXPECT_FALSE(editor);
    EXPECT_EQ(storedLayer("c", 0).toText(), "0");
}

// Takes the same route as a click into another window, with Save never pressed. The layer passes
// its checks, so the warning, the picture and the redraw must come out just as after cmdsave.
TEST_F(SoilEditorTest, LeavingTheWindowKeepsWhatWasTypedWhenTheLayerPassesItsChecks)
{
    window->dosoilwarning = false;
    QPointer<frmSoilEdit> editor = showAt(1);
    ASSERT_TRUE(editor);
    pick(*editor, "1-Clay Fill");
    editor->TxtAdhesion->setText("450");
    window->draws.clear();
    editor->Form_Deactivate();
    settle();
    EXPECT_FALSE(editor);
    EXPECT_EQ(storedLayer("adhesion", 1).toText(), "450");
    // The type chosen goes with its picture.
    EXPECT_EQ(storedLayer("soiltype", 1).toText(), "1-Clay Fill");
    EXPECT_EQ(storedLayer("PICTUREFILE", 1).toText(), "SL_4");
    EXPECT_TRUE(window->dosoilwarning);
    EXPECT_TRUE(window->draws.contains("drawsoils"));
}

TEST_F(SoilEditorTest, AJobOpenReadOnlyIsNotWrittenByTheEditor)
{
    // Set before the editor opens and on the window's own layer data, so the refusal arises when
    // the editor tries to write and not from a check of what was typed.
    window->Soillayers.setReadOnly(true);
    QPointer<frmSoilEdit> editor = showAt(1);
    ASSERT_TRUE(editor);
    editor->TxtAdhesion->setText("450");
    editor->cmdsave->click();
    settle();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().contains("read-only")) << messages().front().toStdString();
    // Adhesion has no stored value in this layer, so null, and not "0" or an empty text, shows
    // that nothing was written.
    EXPECT_TRUE(storedLayer("adhesion", 1).isNull());
    // Leaving it tries no second write.
    ASSERT_TRUE(editor);
    // Closing normally keeps a layer that passes its checks, and this one does. The unchanged
    // message count shows that the close after a refused write does not try again and report the
    // same thing twice.
    editor->close();
    settle();
    EXPECT_EQ(messages().size(), 1);
    EXPECT_TRUE(storedLayer("adhesion", 1).isNull());
}

// Escape keeps the typed value here, unlike the usual dialog where it discards. The key is sent to
// the focused box, so the editor must catch it although a line edit has the focus.
TEST_F(SoilEditorTest, EscapeSaves)
{
    QPointer<frmSoilEdit> editor = showAt(1);
    ASSERT_TRUE(editor);
    editor->TxtAdhesion->setFocus();
    editor->TxtAdhesion->setText("300");
    QTest::keyClick(editor->TxtAdhesion, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(editor);
    EXPECT_EQ(storedLayer("adhesion", 1).toText(), "300");
}

TEST_F(SoilEditorTest, HelpOpensTheSoilEditTopic)
{
    auto editor = editAt(0);
    editor->CmdHelp->click();
    // The recording help service writes a call as kind, file and topic joined by colons, so this
    // fixes the file's folder and the topic text together.
    EXPECT_EQ(services.help.calls, QStringList{"key:" + data::programFolder() + "/anchor.hlp:Soil Edit"});
}

// --- a new layer, delete -----------------------------------------------------------------------

class NewLayer : public SoilEditorTest {
protected:
    // The job window adds a row holding only the depth under the mouse.
    void prepareLayers() override { execJob("INSERT INTO SoilLayers (depth) VALUES (12.5)"); }
};

TEST_F(NewLayer, IsSavedOnceItHasATypeAndItsValues)
{
    // The inserted row makes position 2 a real third layer; in the plain fixture the same position
    // falls back to the first.
    QPointer<frmSoilEdit> editor = showAt(2);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->TxtDepth->text(), "12.5");
    editor->cmdsave->click();
    EXPECT_EQ(messages(), QStringList{"Please select soil type"});
    EXPECT_TRUE(storedLayer("soiltype", 2).isNull());

    pick(*editor, "2-Sand Fill");
    // N 8 on sand fill gives phi 29.6 and unit weight 95, as on plain sand, and Nq = (12 *
    // 29.6)^(29.6 / 54) / 2, about 12.5. So a type and an N are enough to fill the row.
    editor->txtN->setText("8");
    editor->cmdsave->click();
    settle();
    EXPECT_FALSE(editor);
    // The list still holds the message of the first attempt, so a count of 1 means that the second
    // save added none.
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(storedLayer("depth", 2).leadingNumber(), 12.5);
    EXPECT_EQ(storedLayer("soiltype", 2).toText(), "2-Sand Fill");
    EXPECT_EQ(storedLayer("PICTUREFILE", 2).toText(), "SL_5");
    EXPECT_EQ(storedLayer("N", 2).toText(), "8");
    EXPECT_EQ(storedLayer("phi", 2).toText(), "29.6");
    EXPECT_EQ(storedLayer("gamma", 2).toText(), "95");
    EXPECT_EQ(storedLayer("NQ", 2).toText(), "12.5");
    EXPECT_EQ(storedLayer("c", 2).toText(), "0");
    // The effective unit weight equals the in-situ one because no water table takes the weight of
    // water off it.
    EXPECT_EQ(storedLayer("GammaCalc", 2).toText(), "95");
}

// The same missing type that makes Save complain is passed over silently when the window is left:
// the typed N is dropped and the row stays as the job window made it.
TEST_F(NewLayer, LeftWithoutATypeKeepsOnlyItsDepth)
{
    QPointer<frmSoilEdit> editor = showAt(2);
    ASSERT_TRUE(editor);
    editor->txtN->setText("8");
    editor->Form_Deactivate();
    settle();
    EXPECT_FALSE(editor);
    EXPECT_TRUE(storedLayer("N", 2).isNull());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SoilEditorTest, DeleteAsksFirstAndRemovesOnlyThatLayer)
{
    window->dosoilwarning = false;
    QPointer<frmSoilEdit> editor = showAt(1);
    ASSERT_TRUE(editor);
    // The script holds the answers the message service will give. It is set anew before the second
    // click, so the same button is tried once with No and once with Yes.
    services.messages.script = {platform::Answer::No};
    editor->cmddelete->click();
    settle();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(services.messages.shown.front().buttons, platform::Buttons::YesNo);
    ASSERT_TRUE(editor);
    // Counts the rows in the job file itself, so a deletion that changed just the grid or the
    // loaded records would not pass.
    EXPECT_EQ(dorvik::testing::fileRows(jobPath, "SoilLayers"), 2);

    services.messages.script = {platform::Answer::Yes};
    editor->cmddelete->click();
    settle();
    EXPECT_FALSE(editor);
    EXPECT_EQ(dorvik::testing::fileRows(jobPath, "SoilLayers"), 1);
    EXPECT_EQ(storedLayer("soiltype", 0).toText(), "Sand");
    EXPECT_FALSE(window->dosoilwarning); // deleting a layer does not bring the warning back
    EXPECT_EQ(window->Soillayers.recordset().recordCount(), 1);
    EXPECT_EQ(window->DbgSoil->cellText(0, window->DbgSoil->columnOfField("SoilType")), "Sand");
    // The row below the remaining layer must be blank, which shows that the grid was refilled and
    // keeps no trace of the deleted layer.
    EXPECT_TRUE(window->DbgSoil->cellText(1, window->DbgSoil->columnOfField("SoilType")).isEmpty());
}

// --- keys, ranges, arrows --------------------------------------------------------------------------

struct EnterCase {
    // Object names, not captions. The boxes are found by them at run time, so renaming a widget
    // breaks the case at the ASSERT on from.
    const char* from;
    const char* to;
};

class EnterKey : public SoilEditorTest, public ::testing::WithParamInterface<EnterCase> {};

// The clay layer: Nq and Nc both shown. From the in-situ unit weight the next position is the hidden
// qu box, so the focus stays.
TEST_P(EnterKey, MovesToTheBoxWithTheNextTabPosition)
{
    QPointer<frmSoilEdit> editor = showAt(1);
    ASSERT_TRUE(editor);
    auto* from = editor->findChild<QWidget*>(QString::fromLatin1(GetParam().from));
    ASSERT_TRUE(from);
    from->setFocus(Qt::OtherFocusReason);
    // Guards the case itself: a box that could not take the focus would otherwise make the key
    // press test some other starting point.
    ASSERT_EQ(editor->focusWidget(), from);
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_EQ(editor->focusWidget()->objectName(), GetParam().to);
    editor->close();
}

// The same name on both sides means that the focus must stay, as from TxtDepth and TxtGamma. TxtNC
// and TxtAdhesion both lead back to the depth box.
INSTANTIATE_TEST_SUITE_P(Walk, EnterKey,
                         ::testing::Values(EnterCase{"TxtDepth", "TxtDepth"}, EnterCase{"LstSoilType", "txtN"},
                                           EnterCase{"txtN", "TxtC"}, EnterCase{"TxtC", "TxtPhi"},
                                           EnterCase{"TxtPhi", "TxtGamma"}, EnterCase{"TxtGamma", "TxtGamma"},
                                           EnterCase{"TxtNQ", "TxtNC"}, EnterCase{"TxtNC", "TxtDepth"},
                                           EnterCase{"TxtAdhesion", "TxtDepth"}),
                         namedBy([](const EnterCase& c) { return std::string(c.from) + "_to_" + c.to; }));

struct RangeCase {
    const char* name;
    const char* box;
    const char* typed;
    const char* left;
};

class LeavingABox : public SoilEditorTest, public ::testing::WithParamInterface<RangeCase> {};

// Setting the text runs the correlations but not the range check, so Validate is called directly
// in place of the focus leaving the box.
TEST_P(LeavingABox, KeepsItsValueInRange)
{
    auto editor = editAt(1);
    auto* box = editor->findChild<QLineEdit*>(QString::fromLatin1(GetParam().box));
    ASSERT_TRUE(box);
    box->setText(QString::fromLatin1(GetParam().typed));
    editor->Validate(box);
    EXPECT_EQ(box->text(), GetParam().left);
}

// Values outside a limit move to the limit: N 1500 becomes 999, Nc 150 becomes 99, c -5 becomes 0.
// An empty or blank box becomes 0, except the bond value, which may stay empty because a layer
// need not have one.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeavingABox,
    ::testing::Values(RangeCase{"DepthTooHigh", "TxtDepth", "-1000", "-999"},
                      RangeCase{"DepthEmpty", "TxtDepth", "", "0"},
                      RangeCase{"NTooLarge", "txtN", "1500", "999"},
                      RangeCase{"NEmptied", "txtN", "", "0"},
                      RangeCase{"CNegative", "TxtC", "-5", "0"},
                      RangeCase{"UnitWeightTooLarge", "TxtGamma", "1200", "999"},
                      RangeCase{"NqTooLarge", "TxtNQ", "12345", "9999"},
                      RangeCase{"NcBlank", "TxtNC", " ", "0"},
                      RangeCase{"NcTooLarge", "TxtNC", "150", "99"},
                      RangeCase{"BondValueEmpty", "TxtAdhesion", "", ""},
                      RangeCase{"BondValueInRange", "TxtAdhesion", "250.5", "250.5"}),
    namedBy([](const RangeCase& c) { return c.name; }));

// A value the run would refuse ("a value no soil can have") is refused where it is typed: one short
// message, and the box takes its last good text back. What the run takes keeps the box's own limits.
struct HostileCase {
    const char* name;
    const char* box;
    // A QString, unlike the other fields, because the megabyte text is built at run time.
    QString typed;
    const char* left;
    // Separates the two outcomes: true means refused with a message and the earlier text restored,
    // false means accepted or quietly moved to a limit.
    bool told;
};

class TypingAHostileValue : public SoilEditorTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(TypingAHostileValue, IsRefusedAtTheBoxWhenTheRunWouldRefuseIt)
{
    auto editor = editAt(1); // Clay from 10 ft: N 8, c 1000, phi 0, 97 pcf, Nq 0, Nc 9
    auto* box = editor->findChild<QLineEdit*>(QString::fromLatin1(GetParam().box));
    ASSERT_TRUE(box);
    box->setText(GetParam().typed);
    services.messages.shown.clear(); // what the correlations said while it was typed
    editor->Validate(box);
    EXPECT_EQ(box->text(), GetParam().left);
    // The joined messages are cut to 200 characters so that a failure cannot flood the log with a
    // megabyte of digits.
    ASSERT_EQ(messages().size(), GetParam().told ? 1 : 0) << messages().join("|").left(200).toStdString();
    if (GetParam().told) {
        // The length limit proves that the message does not repeat the whole of what was typed.
        EXPECT_LT(messages().front().size(), 200);
        EXPECT_TRUE(messages().front().contains("Please enter")) << messages().front().toStdString();
    }
}

// A refused box returns to the layer's own figure: depth 10, N 8, c 1000. Compare N "inf", refused
// with a message, with N "-5", which becomes 0 without one. "0x10" is read up to the x, giving 0,
// while "abc" has no leading number and "1,5" is refused rather than read as 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypingAHostileValue,
    ::testing::Values(HostileCase{"DepthHuge", "TxtDepth", "1e308", "10", true},
                      HostileCase{"DepthHugeNegative", "TxtDepth", "-1e308", "10", true},
                      HostileCase{"DepthNaN", "TxtDepth", "NaN", "10", true},
                      HostileCase{"DepthNotANumber", "TxtDepth", "abc", "10", true},
                      HostileCase{"DepthBeyondTheDeepestLayer", "TxtDepth", "10000", "10", true},
                      HostileCase{"DepthNegativeInRange", "TxtDepth", "-5", "-5", false},
                      HostileCase{"DepthZero", "TxtDepth", "0", "0", false},
                      HostileCase{"PhiHuge", "TxtPhi", "1e308", "0", true},
                      HostileCase{"NInfinite", "txtN", "inf", "8", true},
                      HostileCase{"NNegative", "txtN", "-5", "0", false},
                      HostileCase{"CohesionWithAComma", "TxtC", "1,5", "1000", true},
                      HostileCase{"UnitWeightHexReadsItsLeadingZero", "TxtGamma", "0x10", "0", false},
                      HostileCase{"NqAMegabyte", "TxtNQ", QString(1 << 20, QLatin1Char('9')), "0", true},
                      HostileCase{"BondValueNegative", "TxtAdhesion", "-5", "0", false}),
    namedBy([](const HostileCase& c) { return c.name; }));

// One Save with a megabyte number in every box: one message, of a line, and nothing stored.
TEST_F(SoilEditorTest, ASaveWithAMegabyteInEveryBoxShowsOneShortMessageAndStoresNothing)
{
    QPointer<frmSoilEdit> editor = showAt(1);
    ASSERT_TRUE(editor);
    const QString megabyte(1 << 20, QLatin1Char('9'));
    // setText does not validate, so the bad texts stay in the boxes and reach Save together. That
    // is what could otherwise bring up one message per box.
    for (QLineEdit* box : {editor->TxtDepth, editor->txtN, editor->TxtC, editor->TxtPhi, editor->TxtGamma,
                           editor->TxtNQ, editor->TxtNC, editor->TxtAdhesion})
        box->setText(megabyte);
    editor->TxtPhi->setFocus(); // leaving the depth box tells it already
    settle();
    // Whatever was said while filling and leaving the boxes is dropped, so the count of 1 below
    // belongs to Save alone.
    services.messages.shown.clear();
    editor->cmdsave->click();
    settle();
    ASSERT_EQ(messages().size(), 1) << messages().join("|").left(300).toStdString();
    EXPECT_LT(messages().front().size(), 200);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(storedLayer("depth", 1).leadingNumber(), 10);
    EXPECT_EQ(storedLayer("phi", 1).toText(), "0");
    EXPECT_EQ(storedLayer("N", 1).toText(), "8");

    // Leaving the window keeps nothing of it either.
    services.messages.shown.clear();
    editor->Form_Deactivate();
    settle();
    EXPECT_EQ(storedLayer("c", 1).toText(), "1000");
    EXPECT_EQ(storedLayer("NQ", 1).toText(), "0");
}

// The depth before the click, the arrow used, and the text expected after it.
struct ArrowCase {
    const char* name;
    const char* depth;
    bool up;
    const char* after;
};

class DepthArrows : public SoilEditorTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(DepthArrows, StepTheDepthByOneWithinTheirRange)
{
    auto editor = editAt(1);
    editor->TxtDepth->setText(QString::fromLatin1(GetParam().depth));
    (GetParam().up ? editor->UDDepthUp : editor->UDDepthDown)->click();
    EXPECT_EQ(editor->TxtDepth->text(), GetParam().after);
}

// The limit is tested on the depth before the step: 99.5 may still go up and lands on 100.5, while
// 100 stays. Downwards, 0.5 stays because a full step would pass below 0.
INSTANTIATE_TEST_SUITE_P(Cases, DepthArrows,
                         ::testing::Values(ArrowCase{"DownBelowOne", "0.5", false, "0.5"},
                                           ArrowCase{"Down", "10", false, "9"},
                                           ArrowCase{"UpBelowHundred", "99.5", true, "100.5"},
                                           ArrowCase{"UpAtHundred", "100", true, "100"}),
                         namedBy([](const ArrowCase& c) { return c.name; }));

// --- activation ------------------------------------------------------------------------------------

// A message service whose box takes the activation, as a real message box does.
class ActivatingMessages : public platform::MessageService {
public:
    // A real top-level widget, needed so that the editor truly loses the activation while its
    // message is up.
    QWidget box;
    QStringList shown;
    platform::Answer show(const QString& text, platform::Buttons, platform::Icon, const QString&) override
    {
        shown << text;
        box.show();
        QApplication::setActiveWindow(&box);
        // Delivers the activation change before show() returns, so the editor sees it in the
        // middle of its own Save, the moment at which it must not close.
        QApplication::processEvents();
        box.hide();
        return platform::Answer::Ok;
    }
};

TEST_F(SoilEditorTest, ClosesWhenAnotherWindowBecomesActiveButNotForItsOwnMessages)
{
    window->show();
    QPointer<frmSoilEdit> editor = showAt(0);
    ASSERT_TRUE(editor);
    ActivatingMessages boxes;
    // The service is a shared pointer to a local object, so it has to be put back before the test
    // ends. The checks from here on are EXPECTs, which do not leave the function early, so the
    // last line is reached even when one fails.
    platform::services().messages = &boxes;
    editor->TxtC->setText("5");
    editor->cmdsave->click();
    settle();
    EXPECT_EQ(boxes.shown, QStringList{"SAND must always have a cohesion (C) of zero"});
    EXPECT_TRUE(editor);

    // No message is up now, so this change of activation counts as the user going elsewhere and
    // closes the editor, although its c of 5 cannot be saved.
    QApplication::setActiveWindow(window.get());
    settle();
    EXPECT_FALSE(editor);
    platform::services().messages = &services.messages;
}

TEST_F(SoilEditorTest, TakesTheJobWindowsBackgroundAndMetricCaptions)
{
    // The palette and the units are both set before editAt, since the editor is expected to show
    // them as soon as it opens.
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, QColor(10, 120, 200));
    window->setPalette(pal);
    window->JobInfo.recordset().moveFirst();
    window->JobInfo.recordset().setAndUpdate("units", "Metric");
    auto editor = editAt(0);
    EXPECT_EQ(editor->palette().color(QPalette::Window), QColor(10, 120, 200));
    EXPECT_FALSE(editor->LblMetric->isHidden());
    EXPECT_EQ(editor->Label1->text(), "Depth       (m)");
    EXPECT_EQ(editor->Label6->text(), "In-situ Unit Weight (kN/m3)");
    // The 9.8 is the 62.4 pcf of water times 0.157, or 9.7968, rounded for the caption.
    EXPECT_EQ(editor->Lblwaterweight->text(),
              "Effective unit weight = In situ unit weight - weight of water (9.8 kN/m3)");
}

} // namespace
