// What the user types goes into the job they see, and what the result table paints is the job file's:
// a message box closed with OK gives the keyboard back to the job window and the control that raised
// it (never to another job), and CALCULATE NOW repaints every figure it changed.
#include "realmainwindow.h"

#include "jobwindow/frmdocument.h"
#include "mainwindow/jobfilenames.h"
#include "platform/qt/qtservices.h"
#include "run/runcommands.h"

#include <QAbstractItemDelegate>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

class WhatTheUserSees : public RealMainWindow {
protected:
    void installMoreCommands() override { run::installRunCommands(); }
    void uninstallMoreCommands() override { run::uninstallRunCommands(); }

    static QStringList layersIn(const QString& path)
    {
        data::DataControl layers(QStringLiteral("SoilLayers"));
        layers.setDatabaseName(path);
        layers.refresh();
        QStringList depthAndType;
        for (data::Recordset& rs = layers.recordset(); !rs.eof(); rs.moveNext())
            depthAndType << rs.field("depth").toText() + " " + rs.field("soiltype").toText();
        return depthAndType;
    }
};

// Types into whatever has the keyboard, key by key, as a user does (the first key opens a cell's editor).
void typeKeys(const QString& text)
{
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, QString(c));
    }
}
void pressKey(Qt::Key key)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key);
}

// Presses OK on each real message box that comes up, and keeps its text.
class MessageAnswerer : public QObject {
public:
    MessageAnswerer()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer_.start();
    }
    QStringList texts;

private:
    QTimer timer_;
};

TEST_F(WhatTheUserSees, TypingAfterAMessageStaysInTheJobThatShowedIt)
{
    // The real message box, not the recording double: its closing is what moved the keyboard.
    platform::QtMessages boxes;
    platform::MessageService* recording = platform::services().messages;
    platform::services().messages = &boxes;
    const MessageAnswerer answer;

    jobwindow::frmdocument* site = newJobAtStart(QStringLiteral("Site"));
    ASSERT_NE(site, nullptr);
    const QString scratch = untitledJobPath();
    ASSERT_EQ(main->mdiArea()->subWindowList().size(), 2);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));

    // On the new-layer line: a depth, Tab, a name that is no soil type, Enter; OK; then "7", Enter.
    jobwindow::DataGrid* grid = site->DbgSoil;
    grid->setFocus();
    grid->setCurrentCell(grid->rowCount() - 1, 0);
    typeKeys("30");
    pressKey(Qt::Key_Tab);
    settle();
    grid->setFocus(); // past the type list the grid opened
    typeKeys("Loam");
    pressKey(Qt::Key_Return);
    settle();
    ASSERT_EQ(answer.texts.size(), 1);
    EXPECT_TRUE(answer.texts.front().startsWith("\"Loam\" is not a soil type.")) << answer.texts.front().toStdString();
    // However the desktop hands the main window back, the keyboard is in the job that told.
    main->activateWindow();
    settle();
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), site);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(site->isAncestorOf(QApplication::focusWidget()));
    typeKeys("7");
    pressKey(Qt::Key_Return);
    settle();
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), site);
    EXPECT_EQ(layersIn(scratch), QStringList());
    // The held depth is still waiting for its type; no layer without one came into the job.
    EXPECT_EQ(layersIn(site->Tag), QStringList());
    EXPECT_EQ(grid->cellText(grid->rowCount() - 1, 0).toStdString(), "30");

    platform::services().messages = recording;
}

// Keeps, for each cell, the text the grid last painted there: the figure on the screen.
class PaintedTexts : public QAbstractItemDelegate {
public:
    explicit PaintedTexts(QAbstractItemDelegate* drawing) : drawing_(drawing) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painted[{index.row(), index.column()}] = index.data().toString();
        drawing_->paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return drawing_->sizeHint(option, index);
    }
    mutable std::map<std::pair<int, int>, QString> painted;

private:
    QAbstractItemDelegate* drawing_;
};

TEST_F(WhatTheUserSees, CalculateNowPaintsTheFiguresOfTheFile)
{
    const QString path = program.makeJob(QStringLiteral("results"));
    dorvik::testing::execOnFile(
        path, "INSERT INTO SoilLayers (depth, soiltype, N, phi, gamma, c, NC) VALUES "
              "(0, 'Sand', 20, '32', '115', '0', '9'), (12, 'Clay', 15, '0', '120', '1500', '9'), "
              "(30, 'Sand', 30, '36', '125', '0', '9')");
    dorvik::testing::execOnFile(
        path, "UPDATE Anchors SET anchorfamily = 2, leadconfiguration = 2, leadconfigurex = 1, extensionlength = 30, "
              "installangle = 90, datumdepth = 2, calculate = '2', method = '0', frictionmaterial = 'CONCRETE', "
              "discdistance1 = 16, discwidth1 = 6 WHERE anchornumber = 1");
    services.fileDialogs.script = {path};
    main->mnufileopen_Click();
    settle();
    jobwindow::frmdocument* job = activeDocument();
    ASSERT_NE(job, nullptr);
    main->resize(1400, 900);
    main->mdiArea()->activeSubWindow()->showMaximized();
    jobwindow::DataGrid* grid = job->DbgPlates;
    auto* painted = new PaintedTexts(grid->itemDelegate());
    painted->setParent(grid);
    grid->setItemDelegate(painted);

    const auto calculateNow = [&] {
        ASSERT_TRUE(job->lblrun->isVisible());
        QTest::mouseClick(job->lblrun, Qt::LeftButton);
        settle();
        ASSERT_TRUE(services.messages.texts().isEmpty()) << services.messages.texts().join("; ").toStdString();
        ASSERT_EQ(grid->textColor(), QColor(0, 0, 0));
    };
    // Every painted cell against the file's Plates, row by row.
    const auto expectPaintedAsFiled = [&] {
        data::DataControl plates(QStringLiteral("Plates"));
        plates.setDatabaseName(path);
        plates.refresh();
        data::Recordset& rs = plates.recordset();
        int checked = 0;
        for (const auto& [cell, text] : painted->painted) {
            const auto [row, column] = cell;
            if (row >= rs.recordCount())
                continue;
            const Value filed = rs.valueAt(row, rs.fieldIndex(grid->columnField(column)));
            EXPECT_EQ(text.toStdString(), filed.isNull() ? std::string() : filed.toText().toStdString())
                << "row " << row << ", " << grid->columnField(column).toStdString();
            ++checked;
        }
        EXPECT_GT(checked, 8 * 5);
    };

    job->pleaserun(true);
    calculateNow();
    expectPaintedAsFiled();
    const QString before = dorvik::testing::storedField(path, "Plates", "qh", 14).toText();

    // Layer 3's N from 30 to 25: the third helix's figures change, the table's rows keep their rowids.
    job->DbgSoil->typeInto(2, 2, "25");
    settle();
    calculateNow();
    ASSERT_NE(dorvik::testing::storedField(path, "Plates", "qh", 14).toText(), before);
    expectPaintedAsFiled();
}

} // namespace
