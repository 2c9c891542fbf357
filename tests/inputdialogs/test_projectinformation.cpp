// "Project Information": the extents shown and stored with their limits, the units with the display
// switch, the scale and the confirmation, the Enter key, the voice note and what closing writes and
// redraws in the job window.
#include "inputdialogs/projectinformation.h"

#include "inputdialogs/closesonleaving.h"

#include "jobwindow/jobwindowtesting.h"
#include "mainwindow/jobfilenames.h"
#include "support/readable.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::inputdialogs;
using dorvik::testing::caseName;
using dorvik::testing::namedBy;

namespace {

// --- the rules on their own ----------------------------------------------------------------------------

struct WidthCase {
    // The text as it stands in the width box, read as metres when metric is true and as feet
    // otherwise.
    const char* typed;
    bool metric;
    double stored; // twips
};

class StoredWidth : public ::testing::TestWithParam<WidthCase> {};

// Compares with a small tolerance because the metric widths come from a division by 0.3048.
TEST_P(StoredWidth, IsTheTypedWidthInTwipsWithinItsLimits)
{
    const WidthCase& c = GetParam();
    EXPECT_NEAR(frmproperties::storedWidth(c.typed, c.metric), c.stored, 1e-6);
}

// A foot is 78 twips, so 80 ft gives 6240, and a metre is 78 / 0.3048 twips. Results are held
// between 5000 and 9400: 121 ft would be 9438 and becomes 9400, 40 m would be about 10236 and
// becomes 9400, while 64.2 ft gives 5007.6 and just stays. Empty text and zero both end at 5000.
INSTANTIATE_TEST_SUITE_P(Cases, StoredWidth,
                         ::testing::Values(WidthCase{"80", false, 6240}, WidthCase{"", false, 5000},
                                           WidthCase{"0", false, 5000}, WidthCase{"121", false, 9400},
                                           WidthCase{"64.2", false, 5007.6},
                                           WidthCase{"25", true, 25 * 78 / 0.3048},
                                           WidthCase{"24.99", true, 24.99 * 78 / 0.3048},
                                           WidthCase{"40", true, 9400}),
                         namedBy([](const WidthCase& c) { return caseName(c.typed, c.metric ? "m" : "ft"); }));

// 6396 / 78 is 82 ft, and 82 * 0.3048 is 24.9936 m, which is cut to 24.99 and not rounded up to
// 25. A null width shows as "0".
TEST(ShownWidth, IsFeetAt78TwipsOrMetresRoundedDownToHundredths)
{
    EXPECT_EQ(frmproperties::shownWidth(Value(6396), false), "82");
    EXPECT_EQ(frmproperties::shownWidth(Value(6396), true), "24.99");
    EXPECT_EQ(frmproperties::shownWidth(Value(6240), false), "80");
    EXPECT_EQ(frmproperties::shownWidth(Value::null(), false), "0");
    // A metric width stored back from "24.99" shows "24.99" again: opening and closing keep it.
    const double back = frmproperties::storedWidth("24.99", true);
    // The stored width is about one twip less than the 6396 it was shown from. Cutting to
    // hundredths must not turn it into 24.98, or the width would shrink each time the dialog is
    // opened and closed.
    EXPECT_NEAR(back, 6395.0787, 1e-4);
    EXPECT_EQ(frmproperties::shownWidth(Value(back), true), "24.99");
}

// Both the typed and the kept depth are text, because the clamp takes the content of the box and
// gives back what the box is to show.
struct DepthCase {
    const char* typed;
    bool metric;
    const char* kept;
};

class DepthClamps : public ::testing::TestWithParam<DepthCase> {};

TEST_P(DepthClamps, KeepTheDepthShownWithinItsLimits)
{
    const DepthCase& c = GetParam();
    EXPECT_EQ(frmproperties::clampedDepth(c.typed, c.metric), c.kept);
}

// The lower limit depends on the units, 40 in feet and 15 in metres, while 250 is the upper limit
// in both. That is why "39" is raised to 40 in feet but stays in metres. Empty text and text that
// is no number take the lower limit.
INSTANTIATE_TEST_SUITE_P(Cases, DepthClamps,
                         ::testing::Values(DepthCase{"39", false, "40"}, DepthCase{"39", true, "39"},
                                           DepthCase{"14.9", true, "15"}, DepthCase{"251", false, "250"},
                                           DepthCase{"251", true, "250"}, DepthCase{"", false, "40"},
                                           DepthCase{"", true, "15"}, DepthCase{"40", false, "40"},
                                           DepthCase{"250", false, "250"}, DepthCase{"15", true, "15"},
                                           DepthCase{"abc", false, "40"}),
                         namedBy([](const DepthCase& c) { return caseName(c.typed, c.metric ? "m" : "ft"); }));

// A depth of 75 gives 75 * 80 + 1800 = 7800, which is raised to 10000. A depth of 150 gives 13800
// and passes unchanged.
TEST(WindowHeight, IsDepthTimes80Plus1800AtLeast10000)
{
    EXPECT_EQ(frmproperties::windowHeight("75"), 10000);
    EXPECT_EQ(frmproperties::windowHeight("150"), 13800);
    EXPECT_EQ(frmproperties::windowHeight("250"), 21800);
}

// --- the dialog on a job window --------------------------------------------------------------------------

class ProjectInformation : public dorvik::testing::JobWindowTest {
protected:
    // Written into the job by prepareJob, so a derived fixture has to change it before calling the
    // base version.
    QString units = QStringLiteral("English");
    void prepareJob() override
    {
        // The width of 6396 twips is 82 ft or 24.99 m, the figures the tests expect in the box of
        // an untouched job.
        execJob("UPDATE JobInfo SET units = ?, depthshown = 75, horizontalshown = 6396", {Value(units)});
    }
    // Shows the job window first, because closing the dialog redraws a visible window and leaves a
    // hidden one alone. The scale starts at the foot value of 80, and both call logs are emptied
    // so that they hold just what the dialog causes. The dialog is opened without blocking, and
    // the test drives it through the returned pointer.
    frmproperties* openDialog()
    {
        window->show();
        window->factor = 80;
        window->draws.clear();
        link.calls.clear();
        auto* d = new frmproperties(window.get(), jobPath);
        d->open();
        return d;
    }
    // Closes the dialog as "Save" does and lets it go.
    void closeDialog(frmproperties* d)
    {
        d->cmdsave->click();
        // Carries out the pending deletion at once, so the dialog's destruction is over before the
        // stored rows are checked. The pointer must not be used after this call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

class MetricJob : public ProjectInformation {
protected:
    void prepareJob() override
    {
        // The units are chosen through a virtual method, so a further fixture can change the
        // spelling without repeating the set-up.
        units = GetUnits();
        ProjectInformation::prepareJob();
    }
    virtual QString GetUnits() { return QStringLiteral("Metric"); }
};

TEST_F(ProjectInformation, OpeningShowsTheJobAndSetsTheDisplayUnitsWithoutTouchingTheExtents)
{
    execJob("UPDATE JobInfo SET jobname = 'Pier 9', City = 'Lyon'");
    // The row was changed by a direct statement, so the window's own recordset has to read it
    // again before the dialog opens on it.
    window->JobInfo.refresh();
    frmproperties* d = openDialog();
    EXPECT_EQ(d->windowTitle(), "Project Information");
    EXPECT_EQ(d->TxtJobname->text(), "Pier 9");
    EXPECT_EQ(d->txtcity->text(), "Lyon");
    EXPECT_TRUE(d->Option2->isChecked());
    EXPECT_EQ(d->TxtDepthShown->text(), "75");
    EXPECT_EQ(d->txthorizontalshown->text(), "82");
    // Opening already sets the display switch, to 0 for a job in feet. The extents above stay at
    // 75 and 82, which shows that this first setting of the units does not put the preset values
    // in the boxes.
    EXPECT_TRUE(link.calls.contains("setMnuViewMetric:0"));
    closeDialog(d);
}

TEST_F(ProjectInformation, EnglishToMetricStoresMetricAndTheMetricScaleAfterAConfirmation)
{
    frmproperties* d = openDialog();
    // No answer is queued for the question, and the change goes through. The boxes take the metric
    // presets 30 and 25, not conversions: 75 ft would be 22.86 m.
    d->Option1->click();
    EXPECT_EQ(d->TxtDepthShown->text(), "30");
    EXPECT_EQ(d->txthorizontalshown->text(), "25");
    EXPECT_TRUE(link.MnuViewMetric());
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(services.messages.shown[0].text, frmproperties::unitsChangeText(true));
    EXPECT_EQ(services.messages.shown[0].buttons, platform::Buttons::YesNo);
    closeDialog(d);
    EXPECT_EQ(stored("JobInfo", "units").toText(), "Metric");
    // The new scale is checked after closing, together with the stored rows.
    EXPECT_EQ(window->factor, 256);
    EXPECT_EQ(stored("JobInfo", "depthshown").leadingNumber(), 30);
    EXPECT_NEAR(stored("JobInfo", "horizontalshown").leadingNumber(), 25 * 78 / 0.3048, 1e-6);
    // The job window reads the row again and draws the whole picture.
    EXPECT_EQ(window->JobInfo.recordset().field("units").toText(), "Metric");
    EXPECT_EQ(window->draws, (QStringList{"drawsoils", "drawdepthlines", "DrawGridlines", "drawanchors(False)",
                                          "drawprofile", "drawFaults", "drawwatertable"}));
    // A depth of 30 gives 30 * 80 + 1800 = 4200, so the least height of 10000 applies.
    EXPECT_EQ(window->Height(), 10000);
}

TEST_F(ProjectInformation, DecliningTheConfirmationKeepsTheUnitsAndTheExtents)
{
    // The refusal is queued before the click, since the question comes up while the click is being
    // handled. The choice then has to spring back to Option2 with both boxes and the display
    // switch as they were.
    services.messages.script = {platform::Answer::No};
    frmproperties* d = openDialog();
    d->Option1->click();
    EXPECT_TRUE(d->Option2->isChecked());
    EXPECT_EQ(d->TxtDepthShown->text(), "75");
    EXPECT_EQ(d->txthorizontalshown->text(), "82");
    EXPECT_FALSE(link.MnuViewMetric());
    closeDialog(d);
    EXPECT_EQ(stored("JobInfo", "units").toText(), "English");
    EXPECT_EQ(window->factor, 80);
}

// Going back to feet brings the presets 75 and 80, not the 82 the job came with. The second change
// to metric must give the same result as the first, including the display switch.
TEST_F(ProjectInformation, UsUnitsThenMetricLeaves30And25AndTheMetricMark)
{
    frmproperties* d = openDialog();
    d->Option1->click();
    d->Option2->click();
    EXPECT_EQ(d->TxtDepthShown->text(), "75");
    EXPECT_EQ(d->txthorizontalshown->text(), "80");
    d->Option1->click();
    EXPECT_EQ(d->TxtDepthShown->text(), "30");
    EXPECT_EQ(d->txthorizontalshown->text(), "25");
    EXPECT_TRUE(link.MnuViewMetric());
    closeDialog(d);
}

TEST_F(ProjectInformation, ClosingStoresTheBoxesTheSoundChoiceAndTheDepthHeight)
{
    frmproperties* d = openDialog();
    d->TxtJobname->setText("Quay wall");
    d->txtCountry->setText("France");
    d->TxtDepthShown->setText("150");
    // 121 ft is 9438 twips, beyond the widest extent, so 9400 is stored.
    d->txthorizontalshown->setText("121");
    d->Check1->setChecked(true);
    closeDialog(d);
    EXPECT_EQ(stored("JobInfo", "jobname").toText(), "Quay wall");
    EXPECT_EQ(stored("JobInfo", "Country").toText(), "France");
    EXPECT_EQ(stored("JobInfo", "depthshown").leadingNumber(), 150);
    EXPECT_EQ(stored("JobInfo", "horizontalshown").leadingNumber(), 9400);
    EXPECT_EQ(stored("JobInfo", "units").toText(), "English");
    // The sound choice belongs to the program's settings database, not to the job, so it is read
    // from there.
    EXPECT_TRUE(dorvik::testing::storedField(folder.settingsDatabase(), "Settings", "soundeffects").boolValue());
    EXPECT_EQ(window->Height(), 13800);
    EXPECT_EQ(window->TxtJobname->text(), "Quay wall");
    EXPECT_EQ(window->factor, 80);
}

TEST_F(ProjectInformation, WithTheJobWindowOffScreenTheRowsAreWrittenButNothingIsRedrawn)
{
    frmproperties* d = openDialog();
    // Hidden after opening, because openDialog shows the window. The draw log was emptied there
    // too, so an empty list at the end means that closing drew nothing.
    window->hide();
    d->TxtJobname->setText("Hidden");
    closeDialog(d);
    EXPECT_EQ(stored("JobInfo", "jobname").toText(), "Hidden");
    EXPECT_TRUE(window->draws.isEmpty());
}

TEST_F(ProjectInformation, LeavingTheDepthBoxClampsIt)
{
    frmproperties* d = openDialog();
    d->TxtDepthShown->setText("39");
    // The event is sent straight to the box, so the test does not depend on the window system
    // moving the focus.
    QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(d->TxtDepthShown, &leaving);
    EXPECT_EQ(d->TxtDepthShown->text(), "40");
    closeDialog(d);
}

// A depth or width shown that is no number, negative, or beyond the deepest soil layer is told with
// the limits and the box takes its last good text back; a number near the limits is still fitted to
// them without a word.
TEST_F(ProjectInformation, HostileDepthsAndWidthsAreToldWithTheirLimits)
{
    // Just over a million nines: digits alone, yet a number far beyond the limit.
    const QString megabyte(1 << 20, QLatin1Char('9'));
    struct Case {
        bool depth; // else the width
        QString typed;
        const char* left;
        // True when a message is expected. The box then returns to its last good text, while a
        // quietly accepted depth shows its fitted value and a quietly accepted width stays as
        // typed.
        bool told;
    } cases[] = {
        {true, "NaN", "75", true},   {true, "1e308", "75", true},  {true, "-5", "75", true},
        {true, "abc", "75", true},   {true, "1,5", "75", true},    {true, "0x10", "75", true},
        {true, megabyte, "75", true}, {true, "39", "40", false},   {true, "251", "250", false},
        {true, "0", "40", false},    {true, "", "40", false},      {true, "  ", "40", false},
        {false, "NaN", "82", true},  {false, "1e308", "82", true}, {false, "-5", "82", true},
        {false, "inf", "82", true},  {false, megabyte, "82", true}, {false, "100", "100", false},
        {false, "50", "50", false},  {false, "1000", "1000", false}, {false, "", "", false},
        {false, "0", "0", false},
    };
    // The order of the table matters, because each round saves and the next opens on what was
    // stored. The refused depths come before the accepted ones and so find 75 to return to; the
    // refused widths likewise come before the accepted ones and find 82.
    for (const Case& c : cases) {
        frmproperties* d = openDialog();
        QLineEdit* box = c.depth ? d->TxtDepthShown : d->txthorizontalshown;
        services.messages.shown.clear();
        box->setText(c.typed);
        QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &leaving);
        // The typed text is cut to 40 characters in the failure output because one of the cases is
        // a megabyte long.
        EXPECT_EQ(box->text(), c.left) << c.typed.left(40).toStdString();
        ASSERT_EQ(messages().size(), c.told ? 1 : 0) << c.typed.left(40).toStdString();
        if (c.told) {
            EXPECT_EQ(messages()[0], QStringLiteral("\"%1\" is not a %2 to show. Please enter a number from 0 to 1000 ft.")
                                         .arg(textForMessage(c.typed), c.depth ? "depth" : "width"));
        }
        closeDialog(d);
        // Whatever was typed, the stored row must lie within the limits. A width of 1000 ft stays
        // in the box but is stored as 9400, and 50 ft, which is 3900 twips, is stored as 5000.
        const double depth = stored("JobInfo", "depthshown").leadingNumber();
        const double width = stored("JobInfo", "horizontalshown").leadingNumber();
        EXPECT_TRUE(depth >= 40 && depth <= 250) << depth;
        EXPECT_TRUE(width >= 5000 && width <= 9400) << width;
    }
}

// An emptied depth box shows the lowest depth of the job's units and an emptied width is stored as the
// narrowest width, both without a word.
TEST_F(ProjectInformation, EmptiedExtentsTakeTheirLowestLimitsWithoutAWord)
{
    frmproperties* d = openDialog();
    services.messages.shown.clear();
    for (QLineEdit* box : {d->TxtDepthShown, d->txthorizontalshown}) {
        box->clear();
        QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &leaving);
    }
    // Leaving fills the depth box at once, whereas an emptied width gets its limit when it is
    // stored.
    EXPECT_EQ(d->TxtDepthShown->text(), "40");
    closeDialog(d);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(stored("JobInfo", "depthshown").leadingNumber(), 40);
    EXPECT_EQ(stored("JobInfo", "horizontalshown").leadingNumber(), 5000);
}

TEST_F(MetricJob, EmptiedExtentsTakeTheirLowestLimitsWithoutAWord)
{
    frmproperties* d = openDialog();
    services.messages.shown.clear();
    // No leaving event is sent in this test, so closing by itself has to fit both values.
    d->TxtDepthShown->clear();
    d->txthorizontalshown->setText("0");
    closeDialog(d);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(stored("JobInfo", "depthshown").leadingNumber(), 15);
    EXPECT_EQ(stored("JobInfo", "horizontalshown").leadingNumber(), 5000);
}

// A width past the deepest layer is told with the range of widths taken, in the job's units.
TEST_F(MetricJob, ARefusedWidthNamesTheRangeTakenInMetres)
{
    frmproperties* d = openDialog();
    services.messages.shown.clear();
    // The limit is 1000 ft, which is 304.8 m, so 305 is just past it. The message has to give the
    // range in the units of the job, not in feet.
    d->txthorizontalshown->setText("305");
    QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(d->txthorizontalshown, &leaving);
    EXPECT_EQ(messages(), QStringList{"\"305\" is not a width to show. Please enter a number from 0 to 304.8 m."});
    closeDialog(d);
}

// Closing with both refused says one of them; the stored extents stay as they were.
TEST_F(ProjectInformation, ClosingWithBothExtentsRefusedSaysOneAndKeepsThem)
{
    frmproperties* d = openDialog();
    // Neither box is left before closing, so both bad values are met during the same save. One
    // message is enough, and neither value may replace the stored one.
    d->TxtDepthShown->setText("NaN");
    d->txthorizontalshown->setText("-5");
    services.messages.shown.clear();
    closeDialog(d);
    EXPECT_EQ(messages().size(), 1) << messages().join("|").toStdString();
    EXPECT_EQ(stored("JobInfo", "depthshown").leadingNumber(), 75);
    EXPECT_EQ(stored("JobInfo", "horizontalshown").leadingNumber(), 6396);
}

// A text box says how much it takes, and says it once when a typed text reaches it; a longer text an
// older file stored is kept as it is unless its box is edited.
TEST_F(ProjectInformation, TextBoxesSayTheirLimitAndKeepALongerStoredText)
{
    // Longer than the 32767 characters a box takes, so the box cannot hold the whole stored text.
    const QString longer(40000, QLatin1Char('s'));
    execJob("UPDATE JobInfo SET Street1 = ?", {Value(longer)});
    window->JobInfo.refresh();
    frmproperties* d = openDialog();
    for (QLineEdit* box : {d->TxtJobname, d->txtstreet1, d->txtCountry}) {
        EXPECT_EQ(box->maxLength(), frmproperties::kLongestText);
        EXPECT_TRUE(box->toolTip().contains("32767")) << box->objectName().toStdString();
    }
    services.messages.shown.clear();
    // One character short of the limit: the "x" typed below fills the box and the "y" no longer
    // fits. Two keys must still give a single message.
    d->txtCountry->setText(QString(frmproperties::kLongestText - 1, QLatin1Char('c')));
    d->txtCountry->setFocus();
    // Puts the cursor at the end with nothing selected, so the keys add to the text instead of
    // replacing it.
    d->txtCountry->end(false);
    QTest::keyClicks(d->txtCountry, "xy");
    EXPECT_EQ(d->txtCountry->text().size(), frmproperties::kLongestText);
    EXPECT_EQ(messages(),
              QStringList{"A text box here takes at most 32767 characters; the rest was left out."});
    closeDialog(d);
    // The street box was never edited, so saving must not write its shortened text over the longer
    // one in the file.
    EXPECT_EQ(stored("JobInfo", "Street1").toText(), longer);
    EXPECT_EQ(stored("JobInfo", "Country").toText().size(), frmproperties::kLongestText);
}

TEST_F(ProjectInformation, EnterWalksTheTextBoxesByTabIndexAndGoesBackToTheJobName)
{
    frmproperties* d = openDialog();
    // Pairs of a box and the one Enter must lead to. The depth and width boxes come between the
    // zip code and the start date, and both the start date and the country lead back to the job
    // name.
    const std::pair<QLineEdit*, QLineEdit*> steps[] = {
        {d->TxtJobname, d->txtjob},         {d->txtjob, d->txtboringno},   {d->txtboringno, d->txtcontact},
        {d->txtzip, d->TxtDepthShown},      {d->TxtDepthShown, d->txthorizontalshown},
        {d->txthorizontalshown, d->txtstartdate}, {d->txtstartdate, d->TxtJobname}, {d->txtCountry, d->TxtJobname},
    };
    for (const auto& [from, to] : steps) {
        from->setFocus();
        // The dialog has to stay open here: Enter moves the focus and must not press a button, or
        // the next step would have no dialog to work on.
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(d->focusWidget(), to) << from->objectName().toStdString();
    }
    closeDialog(d);
}

TEST_F(ProjectInformation, TheVoiceNoteIsTheJobPathWithWavAndIsClosedWithTheDialog)
{
    frmproperties* d = openDialog();
    const QString note = mainwindow::voiceNotePath(jobPath);
    EXPECT_TRUE(note.endsWith(".wav"));
    EXPECT_EQ(d->MMNote->FileName, note);
    d->MMNote->recordButton()->click();
    d->MMNote->stopButton()->click();
    d->MMNote->playButton()->click();
    closeDialog(d);
    // Playing is logged in a list of its own, so this one goes from stop to close. The close comes
    // from the dialog going away, as no button for it was pressed.
    EXPECT_EQ(services.sound.noteCalls, (QStringList{"record:" + note, "stop:" + note, "close:" + note}));
    EXPECT_EQ(services.sound.played, QStringList{note});
}

TEST_F(ProjectInformation, HelpShowsThePropertiesTopic)
{
    frmproperties* d = openDialog();
    d->CmdHelp->click();
    ASSERT_EQ(services.help.calls.size(), 1);
    // Just the kind of call and the end with file and topic are compared, which leaves the folder
    // of the help file open.
    EXPECT_TRUE(services.help.calls[0].startsWith("key:"));
    EXPECT_TRUE(services.help.calls[0].endsWith("anchor.hlp:Properties"));
    closeDialog(d);
}

TEST_F(MetricJob, MetricToUsUnitsStoresEnglishAndTheFootScale)
{
    frmproperties* d = openDialog();
    // openDialog sets the scale to 80, the very value expected at the end, so it is moved to the
    // metric one first. Otherwise the check would pass even if closing left the scale alone.
    window->factor = 256;
    EXPECT_TRUE(d->Option1->isChecked());
    EXPECT_EQ(d->txthorizontalshown->text(), "24.99");
    d->Option2->click();
    closeDialog(d);
    EXPECT_EQ(stored("JobInfo", "units").toText(), "English");
    EXPECT_EQ(window->factor, 80);
    // This is the preset of 80 ft at 78 twips, not the 6396 the job had before.
    EXPECT_EQ(stored("JobInfo", "horizontalshown").leadingNumber(), 6240);
}

// The same metric job with its units in capitals, to show that the spelling is compared without
// regard to case.
class CapitalMetricJob : public MetricJob {
protected:
    QString GetUnits() override { return QStringLiteral("METRIC"); }
};

TEST_F(CapitalMetricJob, StaysMetricWithoutAQuestionOrANewScale)
{
    frmproperties* d = openDialog();
    EXPECT_TRUE(d->Option1->isChecked());
    EXPECT_TRUE(link.MnuViewMetric());
    // Neither the foot scale of 80 nor the metric 256, so its survival shows that closing set no
    // scale. The units are still written back, in the usual spelling "Metric".
    window->factor = 120;
    closeDialog(d);
    EXPECT_TRUE(services.messages.shown.empty());
    EXPECT_EQ(stored("JobInfo", "units").toText(), "Metric");
    EXPECT_EQ(window->factor, 120);
}

} // namespace

namespace {

TEST_F(ProjectInformation, ActivatingTheJobWindowClosesTheDialogAndStoresItsEdits)
{
    frmproperties* d = openDialog();
    // Becomes null when the dialog is destroyed, so the test can watch for that without touching a
    // dead pointer.
    QPointer<frmproperties> alive(d);
    // The dialog has to be the active window first, or activating the job window would not count
    // as leaving it.
    d->activateWindow();
    QApplication::processEvents();
    d->TxtJobname->setText("Left behind");
    window->activateWindow();
    // Closing and deletion may take several turns of the event loop, so up to five are given,
    // ending early once the dialog is gone.
    for (int i = 0; i < 5 && alive; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(stored("JobInfo", "jobname").toText(), "Left behind");
}

TEST(ClosesOnLeaving, OnlyAnotherWindowOfTheProgramCounts)
{
    // Widgets cannot be created without an application object, and this test has no fixture to
    // provide one.
    dorvik::testing::ensureApplication();
    QWidget dialog, other;
    QDialog modal;
    modal.setModal(true);
    // The first argument is the window that becomes active, the second the dialog being left.
    // Another ordinary window closes the dialog; the dialog itself, no window at all or a modal
    // one leaves it open, so a question asked by the dialog does not close it.
    EXPECT_TRUE(ClosesOnLeaving::closesDialogs(&other, &dialog));
    EXPECT_FALSE(ClosesOnLeaving::closesDialogs(&dialog, &dialog));
    EXPECT_FALSE(ClosesOnLeaving::closesDialogs(nullptr, &dialog)); // another program
    EXPECT_FALSE(ClosesOnLeaving::closesDialogs(&modal, &dialog));  // a message box or the colour dialog
}

} // namespace
