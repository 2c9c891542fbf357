// Every box of every window and dialog, opened on a job as a user opens them, typed and pasted with
// hostile texts and left: no exception reaches the event loop (the test application fails the test on
// one), a box says at most one thing, and nothing the run would refuse is stored.

#include "mainwindow/jobs/realmainwindow.h"
#include "support/hostiletexts.h"

#include "configure/configurecommands.h"
#include "configure/frmconfigure.h"
#include "data/datacontrol.h"
#include "engine/module1.h"
#include "inputdialogs/frmsoilwarning.h"
#include "inputdialogs/inputdialogcommands.h"
#include "inputdialogs/projectdialogcommands.h"
#include "jobwindow/frmdocument.h"
#include "run/resulttable.h"
#include "run/runcommands.h"
#include "shotgun/frmshotgun.h"
#include "shotgun/shotguncommands.h"
#include "userload/frmuserload.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

using dorvik::testing::hostileTexts;

class EveryBox : public RealMainWindow {
protected:
    void installMoreCommands() override
    {
        run::installRunCommands();
        userload::installUserLoadCommands();
        shotgun::installShotgunCommands();
        configure::installConfigureCommands();
        inputdialogs::installProjectDialogCommands();
        inputdialogs::installInputDialogCommands();
        // A modal dialog is shown, not waited on.
        savedModal_ = inputdialogs::modalRunner();
        inputdialogs::modalRunner() = [](QDialog& d) { d.show(); };
    }
    void uninstallMoreCommands() override
    {
        inputdialogs::modalRunner() = savedModal_;
        inputdialogs::uninstallInputDialogCommands();
        inputdialogs::uninstallProjectDialogCommands();
        configure::uninstallConfigureCommands();
        shotgun::uninstallShotgunCommands();
        userload::uninstallUserLoadCommands();
        run::uninstallRunCommands();
    }

    // The boxes a user can type into, of the windows shown now other than the main window.
    std::vector<QPointer<QLineEdit>> boxesOf(QWidget* window)
    {
        std::vector<QPointer<QLineEdit>> boxes;
        for (QLineEdit* b : window->findChildren<QLineEdit*>())
            if (b->isVisible() && b->isEnabled() && !b->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(b->parent()))
                boxes.emplace_back(b);
        return boxes;
    }

    // Types or pastes each hostile text into each box of `window` and leaves the box.
    void tryEveryBox(QWidget* window, const QString& name)
    {
        if (!window) {
            QStringList shown;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    shown << QString::fromLatin1(w->metaObject()->className()) + (seen_.contains(w) ? "(seen)" : "");
            FAIL() << name.toStdString() << " not shown; shown: " << shown.join(", ").toStdString();
        }
        const std::vector<QPointer<QLineEdit>> boxes = boxesOf(window);
        EXPECT_FALSE(boxes.empty()) << name.toStdString() << " " << window->metaObject()->className();
        for (const QPointer<QLineEdit>& box : boxes) {
            for (const QString& text : hostileTexts()) {
                for (const bool paste : {false, true}) {
                    if (!box || !box->isVisible() || !box->isEnabled())
                        break; // the window closed or hid it: nothing more to type into
                    const std::string where = name.toStdString() + "." + box->objectName().toStdString() + " <- "
                                              + text.left(12).toStdString() + (text.size() > 12 ? "..." : "")
                                              + (paste ? " pasted" : " typed");
                    box->window()->activateWindow();
                    box->setFocus(Qt::MouseFocusReason);
                    settle();
                    services.messages.shown.clear();
                    box->selectAll();
                    if (paste)
                        box->insert(text); // as a paste inserts it: one change
                    else
                        QTest::keyClicks(box, text.left(64)); // a key at a time
                    if (box)
                        box->clearFocus(); // leaves the box
                    settle();
                    EXPECT_LE(messages(), 1) << where << ": " << services.messages.texts().join(" | ").toStdString();
                    // A refused text does not stay in its box.
                    const QString entered = paste ? text : text.left(64);
                    if (messages() > 0 && box && !entered.isEmpty()) {
                        EXPECT_NE(box->text(), entered) << where;
                    }
                    for (const QString& m : services.messages.texts())
                        EXPECT_LT(m.size(), 400) << where;
                    // Nothing absurd is stored by this text, not even for a while.
                    if (job_) {
                        EXPECT_EQ(absurdStored(*job_).join("; "), QString()) << where;
                    }
                    ++tried;
                }
            }
        }
    }

    int messages() const { return int(services.messages.shown.size()); }

    // What the run would refuse, stored for the job's anchors or its soil-nail wall.
    QStringList absurdStored(jobwindow::frmdocument& job)
    {
        QStringList absurd;
        data::Recordset& anchors = job.Anchors.recordset();
        // The current anchor is the one the boxes show: it is current again afterwards.
        const bool hadCurrent = anchors.hasCurrent();
        const data::Bookmark current = hadCurrent ? anchors.bookmark() : data::Bookmark{};
        const bool metric = engine::isMetricJob(job.job);
        const double longest = metric ? run::kLongestAnchorFeet * engine::kFootInMetres : run::kLongestAnchorFeet;
        const auto check = [&](data::Recordset& rs, const QString& field, double limit) {
            if (!rs.hasField(field))
                return;
            const Value v = rs.field(field);
            if (v.isNull() || v.toText().trimmed().isEmpty())
                return;
            double x = 0;
            try {
                x = v.leadingNumber();
            } catch (const ValueError&) {
                x = HUGE_VAL;
            }
            if (!(std::fabs(x) <= limit))
                absurd << field + "=" + v.toText().left(20);
        };
        for (anchors.moveFirst(); !anchors.eof(); anchors.moveNext()) {
            for (const char* f : {"extensionlength", "datumdepth", "datumx"})
                check(anchors, QString::fromLatin1(f), longest);
            check(anchors, QStringLiteral("installangle"), run::kWidestAngleDegrees);
            for (int k = 1; k <= 6; ++k)
                check(anchors, QStringLiteral("cpwidth%1").arg(k), metric ? 406 : 16);
        }
        if (hadCurrent && anchors.rowOf(current) >= 0)
            anchors.setBookmark(current);
        else
            anchors.moveFirst();
        data::Recordset& info = job.JobInfo.recordset();
        info.moveFirst();
        for (const char* f : {"SoilNailWallHeight", "SoilNailSpacing", "SoilNailDistance", "SoilNailLength",
                              "watertable", "overburdencorrection"})
            check(info, QString::fromLatin1(f), longest);
        if (const std::optional<run::ImpossibleValue> soil = run::impossibleSoilValue(job.job))
            absurd << run::impossibleSoilMessage(*soil);
        return absurd;
    }

    QWidget* newWindow()
    {
        settle();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != main.get() && !seen_.contains(w)) {
                seen_ << w;
                return w;
            }
        return nullptr;
    }

    int tried = 0;
    // The job whose stored values are checked after every text.
    jobwindow::frmdocument* job_ = nullptr;

    QList<const QWidget*> seen_;

private:
    inputdialogs::ModalRunner savedModal_;
};

} // namespace

TEST_F(EveryBox, HostileTextsNeverEndTheProgramAreToldOnceAndAreNotStored)
{
    QElapsedTimer clock;
    clock.start();
    jobwindow::frmdocument* job = newSandJob();
    ASSERT_NE(job, nullptr);
    job_ = job;
    job->TXTEL->setText(QStringLiteral("20"));
    job->TXTEL_LostFocus();
    commandRegistry().run(cmd::Run, QStringLiteral("ALL"));
    settle();

    // The job window's own boxes.
    tryEveryBox(job, QStringLiteral("frmdocument"));
    // Project information, the soil-layer editor and the tool windows, one at a time: some close when
    // another window takes the focus.
    main->mnuFileProperties_Click();
    tryEveryBox(newWindow(), QStringLiteral("frmproperties"));
    main->showSoilEditor(job->Tag);
    tryEveryBox(newWindow(), QStringLiteral("frmSoilEdit"));
    for (const QString& command : {cmd::ShowShotgun, cmd::ShowUserLoad, cmd::ShowConfigure, cmd::ShowSoilNail}) {
        // The tool windows through their menu items, which check them (a checked shotgun sweeps).
        if (command == cmd::ShowShotgun)
            main->menuItem(QStringLiteral("MnuShotgun"))->trigger();
        else if (command == cmd::ShowUserLoad)
            main->menuItem(QStringLiteral("MnuUserLoad"))->trigger();
        else
            ASSERT_TRUE(commandRegistry().run(command)) << command.toStdString();
        QWidget* w = newWindow();
        // The shotgun window shows its boxes once its analysis ran (at its activation).
        if (shotgun::FrmShotgun* s = command == cmd::ShowShotgun ? shotgun::FrmShotgun::instance() : nullptr) {
            s->Form_Activate();
            settle();
        }
        // The configuration dialog's user rows: the helix diameter boxes.
        if (configure::FrmConfigure* c = command == cmd::ShowConfigure ? configure::openConfigure() : nullptr) {
            c->OptPlates[6]->setVisible(true);
            c->OptPlates[6]->click();
            settle();
            w = c;
        }
        tryEveryBox(w, command);
        if (w)
            w->close();
        settle();
    }
    EXPECT_GT(tried, 1000);
    EXPECT_EQ(absurdStored(*job).join("; "), QString());
    // The whole table runs in well under a minute on one core.
    EXPECT_LT(clock.elapsed(), 120000);
}
