// Every window and dialog of the program, opened on a job as a user opens them: no caption is wider
// than the box it was placed in, in the windows' font (the layouts are in twips for that font).

#include "mainwindow/jobs/realmainwindow.h"
#include "support/captions.h"
#include "support/readable.h"

#include "configure/configurecommands.h"
#include "configure/frmconfigure.h"
#include "inputdialogs/frmsoilwarning.h"
#include "inputdialogs/inputdialogcommands.h"
#include "inputdialogs/projectdialogcommands.h"
#include "data/datacontrol.h"
#include "jobwindow/frmdocument.h"
#include "printing/printcommands.h"
#include "reports/reportcommands.h"
#include "run/runcommands.h"
#include "shotgun/shotguncommands.h"
#include "userload/frmuserload.h"
#include "userload/userloadreportcommand.h"

#include <QApplication>
#include <QRadioButton>
#include <QSet>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

class EveryWindow : public RealMainWindow {
protected:
    void installMoreCommands() override
    {
        run::installRunCommands();
        userload::installUserLoadCommands();
        userload::installUserLoadReportCommands();
        shotgun::installShotgunCommands();
        configure::installConfigureCommands();
        inputdialogs::installProjectDialogCommands();
        inputdialogs::installInputDialogCommands();
        reports::installReportsCommands();
        printing::installPrintingCommands();
        // A modal dialog is looked at, not waited on.
        savedModal_ = inputdialogs::modalRunner();
        inputdialogs::modalRunner() = [this](QDialog& d) {
            d.show();
            look(d);
        };
    }
    void uninstallMoreCommands() override
    {
        inputdialogs::modalRunner() = savedModal_;
        printing::uninstallPrintingCommands();
        reports::uninstallReportsCommands();
        inputdialogs::uninstallInputDialogCommands();
        inputdialogs::uninstallProjectDialogCommands();
        configure::uninstallConfigureCommands();
        shotgun::uninstallShotgunCommands();
        userload::uninstallUserLoadCommands();
        userload::unloadUserLoadReport();
        run::uninstallRunCommands();
    }

    // The captions cut in `w`, under its name.
    void look(const QWidget& w)
    {
        const QString name = QString::fromLatin1(w.metaObject()->className());
        for (const QString& c : dorvik::testing::captionsThatDoNotFit(w))
            cut << name + ": " + c;
        ++looked;
        names << name;
    }
    void lookAtNewWindows()
    {
        settle();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != main.get() && !seen_.contains(w)) {
                seen_ << w;
                look(*w);
            }
    }

    QStringList cut;
    int looked = 0;
    QStringList names;

private:
    inputdialogs::ModalRunner savedModal_;
    QList<const QWidget*> seen_;
};

} // namespace

TEST_F(EveryWindow, NoCaptionIsWiderThanItsBox)
{
    // A new job "Site" with one sand layer, calculated.
    jobwindow::frmdocument* job = newSandJob();
    ASSERT_NE(job, nullptr);
    commandRegistry().run(cmd::Run, QStringLiteral("ALL"));
    settle();
    look(*main); // with the job window and its result table

    // Some windows close when another takes the focus: each is looked at as it opens.
    main->mnuFileProperties_Click();
    lookAtNewWindows();
    main->showSoilEditor(job->Tag);
    lookAtNewWindows();
    for (const QString& command : {cmd::ShowConfigure, cmd::ShowUserOptions, cmd::ShowShotgun, cmd::ShowUserLoad,
                                   cmd::ShowCatalogueOptions}) {
        EXPECT_TRUE(commandRegistry().run(command)) << command.toStdString();
        lookAtNewWindows();
        // The configuration dialog's user rows stand where the configurations stood.
        if (configure::FrmConfigure* c = command == cmd::ShowConfigure ? configure::openConfigure() : nullptr) {
            c->OptPlates[6]->setVisible(true);
            c->OptPlates[6]->click();
            settle();
            look(*c);
        }
    }
    inputdialogs::FrmSoilWarning warning(*job);
    warning.show();
    lookAtNewWindows();
    EXPECT_GE(looked, 10) << names.join(", ").toStdString();
    EXPECT_EQ(cut.join('\n'), QString());
}

// Every configuration the catalogue offers, chosen in every product series and under every helix count
// of a US and of a metric job, shows its caption whole in the configuration dialog.
TEST_F(EveryWindow, EveryConfigurationCaptionReadsInFull)
{
    jobwindow::frmdocument* job = newSandJob();
    ASSERT_NE(job, nullptr);
    int configurations = 0; // header rows of the catalogue
    data::Recordset& catalogue = job->LeadConfiguration.recordset();
    for (catalogue.moveFirst(); !catalogue.eof(); catalogue.moveNext())
        configurations += catalogue.field(QStringLiteral("platenumber")).leadingNumber() == 0;
    ASSERT_GT(configurations, 0);

    QSet<QString> shown;
    for (const char* units : {"English", "Metric"}) {
        job->JobInfo.recordset().setAndUpdate(QStringLiteral("units"), QString::fromLatin1(units));
        ASSERT_TRUE(commandRegistry().run(cmd::ShowConfigure));
        settle();
        configure::FrmConfigure* c = configure::openConfigure();
        ASSERT_NE(c, nullptr);
        for (QRadioButton* series : c->OptFamily) {
            if (!series->isVisibleTo(c))
                continue;
            series->click();
            for (int count = 0; count < 6; ++count) {
                c->OptPlates[size_t(count)]->click();
                settle();
                for (const QRadioButton* o : c->OptConfig)
                    if (o->isVisibleTo(c))
                        shown << o->text();
                look(*c);
            }
        }
        c->close();
        settle();
    }
    cut.removeDuplicates();
    EXPECT_EQ(cut.join('\n'), QString());
    // Each configuration was seen, under its US and under its metric caption.
    EXPECT_EQ(shown.size(), 2 * configurations);
}

// The job window's result table after a run: it shows the six result columns, and every label, figure
// and rule in them whole, for a square-shaft compression pile with a friction section in US units, for
// a tension anchor with one in metric units and for a soil nail in metric units.
struct ResultCase {
    const char* name;
    const char* anchortype;
    bool metricView;
    const char* label; // one of the table's labels
};

class ResultTable : public EveryWindow, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultTable, EveryTextReadsInFull)
{
    const ResultCase& c = GetParam();
    jobwindow::frmdocument* job = newSandJob();
    ASSERT_NE(job, nullptr);
    job->JobInfo.recordset().setAndUpdate(QStringLiteral("anchortype"), QString::fromLatin1(c.anchortype));
    job->Anchors.recordset().setAndUpdateAll(std::vector<std::pair<QString, Value>>{
        {"anchorfamily", 0}, {"leadconfiguration", 2}, {"leadconfigurex", 1}, {"extensionlength", 20},
        {"calculate", "2"}, {"method", "0"}, {"frictionmaterial", "CONCRETE"}, {"discwidth1", 8},
        {"discdistance1", 2}, {"cpwidth1", 8}});
    job->refreshBoundControls();
    if (c.metricView)
        main->MnuViewMetric_Click();
    commandRegistry().run(cmd::Run, QStringLiteral("ALL"));
    settle();

    const jobwindow::DataGrid& grid = *job->DbgPlates;
    QStringList shown;
    for (int column = 0; column < grid.columnCount(); ++column)
        if (!grid.isColumnHidden(column))
            shown << grid.columnField(column);
    EXPECT_EQ(shown.join(' '), "anchornumber platedepth qh qt trunkedqt insttorque");
    QStringList labels;
    for (int row = 0; row < grid.rowCount(); ++row)
        labels << grid.cellText(row, 0);
    EXPECT_TRUE(labels.contains(QString::fromLatin1(c.label))) << labels.join('|').toStdString();
    EXPECT_EQ(dorvik::testing::captionsThatDoNotFit(*job).join('\n'), QString());
}

INSTANTIATE_TEST_SUITE_P(Jobs, ResultTable,
                         ::testing::Values(
                             ResultCase{"CompressionPileUS", "compression", false, "Friction Analysis Method:"},
                             ResultCase{"TensionAnchorMetric", "tension", true, "Friction Type: Concrete"},
                             ResultCase{"SoilNailMetric", "soilnail", true, "Empirical Bond Stress"}),
                         dorvik::testing::namedBy([](const ResultCase& c) { return c.name; }));
