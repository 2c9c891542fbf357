// A soil layer typed on the soil grid's new line without its soil type is not added to the job. When
// the job is saved, run or closed with such a line (its last cell perhaps still being typed), the user
// is told, once, before anything else is asked, and the job holds only the layers it had.
#include "realmainwindow.h"

#include "data/datacontrol.h"
#include "jobwindow/boundcontrols.h"
#include "jobwindow/frmdocument.h"
#include "run/runcommands.h"
#include "readable.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;
using platform::Answer;

namespace {

struct WayOut {
    const char* way;
    std::vector<Answer> answers;
    bool closes;
};

class UnfinishedSoilLayer : public RealMainWindow, public ::testing::WithParamInterface<WayOut> {
protected:
    void installMoreCommands() override { run::installRunCommands(); }
    void uninstallMoreCommands() override { run::uninstallRunCommands(); }
};

const QString kTold = QStringLiteral("The soil layer at 12 ft was not added: it has no soil type yet. Choose its soil "
                                     "type on the new line of the soil grid to add it.");

TEST_P(UnfinishedSoilLayer, IsToldOnceBeforeAnythingElseAndTheJobKeepsItsLayers)
{
    const WayOut& c = GetParam();
    jobwindow::frmdocument* job = newSandJob();
    ASSERT_NE(job, nullptr);
    const QString site = job->Tag;
    job->DbgSoil->show();
    job->DbgSoil->reload();
    const int line = job->DbgSoil->rowCount() - 1;
    ASSERT_TRUE(job->DbgSoil->typeInto(line, 0, "12")); // the depth, held on the line
    // N is still being typed when the command comes (a toolbar button takes no focus).
    job->DbgSoil->setCurrentCellQuietly(line, 2);
    job->DbgSoil->setFocus();
    job->DbgSoil->edit(job->DbgSoil->currentIndex());
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && job->DbgSoil->isAncestorOf(editor));
    QTest::keyClicks(editor, "20");
    services.messages.shown.clear();
    services.messages.script.assign(c.answers.begin(), c.answers.end());
    services.fileDialogs.script = {site}; // a save asked for is made under the job's own name
    const std::string way = c.way;
    if (way == "save")
        main->menuItem("mnuFileSave")->trigger();
    else if (way == "run")
        commandRegistry().run(cmd::Run, QStringLiteral("ALL"));
    else
        main->mnuFileClose_Click();
    settle();
    const QStringList said = services.messages.texts();
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.front(), kTold);
    EXPECT_EQ(said.count(kTold), 1) << said.join(" | ").toStdString();
    if (c.closes) {
        ASSERT_GE(said.size(), 2);
        EXPECT_EQ(said.at(1), "Do you wish to save " + site + "?");
    } else {
        // The line still waits, with both values, for its type; a second command says nothing more.
        EXPECT_EQ(job->DbgSoil->cellText(job->DbgSoil->rowCount() - 1, 2), "20");
        services.messages.shown.clear();
        main->menuItem("mnuFileSave")->trigger();
        settle();
        EXPECT_EQ(services.messages.texts().count(kTold), 0);
    }
    // Only the layer the job had is in its file.
    EXPECT_EQ(fileRows(site, "SoilLayers"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, UnfinishedSoilLayer,
                         ::testing::Values(WayOut{"save", {}, false}, WayOut{"run", {}, false},
                                           WayOut{"close Yes", {Answer::Ok, Answer::Yes}, true},
                                           WayOut{"close No", {Answer::Ok, Answer::No}, true}),
                         dorvik::testing::namedBy([](const WayOut& c) { return dorvik::testing::caseName(c.way); }));

} // namespace
