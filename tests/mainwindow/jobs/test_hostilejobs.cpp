// Damaged and hostile job files made from the shipped template by a few lines of code, opened in the
// real program: opened, zoomed, redrawn, calculated and closed without saving, each ends with the file
// as it was or the user told exactly what happened, and none crashes, hangs or exhausts memory.
#include "realmainwindow.h"

#include "jobwindow/frmdocument.h"
#include "mainwindow/jobfilenames.h"
#include "run/runcommands.h"

#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QTest>
#include <functional>
#include <iterator>
#include <gtest/gtest.h>
#include <limits>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

class HostileJobs : public RealMainWindow {
protected:
    void installMoreCommands() override { run::installRunCommands(); }
    void uninstallMoreCommands() override { run::uninstallRunCommands(); }

    // A job from the template with one complete anchor of 20 ft in sand, changed by `damage`.
    QString makeJob(const QString& name, const std::function<void(const QString&)>& damage)
    {
        const QString path = QDir::cleanPath(dir.filePath(name));
        EXPECT_TRUE(QFile::copy(program.file("db1.mdb"), path));
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        data::DataControl anchors(QStringLiteral("Anchors"));
        anchors.setDatabaseName(path);
        anchors.refresh();
        data::Recordset& rs = anchors.recordset();
        rs.moveFirst();
        rs.edit();
        rs.setField(QStringLiteral("anchorfamily"), Value(0));
        rs.setField(QStringLiteral("leadconfiguration"), Value(2));
        rs.setField(QStringLiteral("leadconfigurex"), Value(1));
        rs.setField(QStringLiteral("extensionlength"), Value(20));
        rs.update();
        data::DataControl layers(QStringLiteral("SoilLayers"));
        layers.setDatabaseName(path);
        layers.refresh();
        layers.recordset().addNew();
        layers.recordset().setField(QStringLiteral("depth"), Value(0));
        layers.recordset().setField(QStringLiteral("soiltype"), Value(QStringLiteral("Sand")));
        layers.recordset().setField(QStringLiteral("phi"), Value(QStringLiteral("30")));
        layers.recordset().setField(QStringLiteral("gamma"), Value(QStringLiteral("110")));
        layers.recordset().update();
        damage(path);
        return path;
    }
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

struct HostileCase {
    const char* name;
    std::function<void(const QString&)> damage;
    QString told; // the start of the one message the run shows; empty: none
};

const double inf = std::numeric_limits<double>::infinity();

const HostileCase kHostileCases[] = {
    {"Dorvik-deep.mdb", [](const QString& p) { setFileField(p, "JobInfo", "depthshown", Value(1e8)); }, {}},
    {"Dorvik-deeper.mdb",
     [](const QString& p) {
         setFileField(p, "JobInfo", "depthshown", Value(1e308));
         setFileField(p, "JobInfo", "horizontalshown", Value(inf));
     },
     {}},
    {"Dorvik-endless.mdb", [](const QString& p) { setFileField(p, "JobInfo", "depthshown", Value(inf)); }, {}},
    {"Dorvik-megabyte.mdb",
     [](const QString& p) {
         data::DataControl layers(QStringLiteral("SoilLayers"));
         layers.setDatabaseName(p);
         layers.refresh();
         layers.recordset().setAndUpdate(QStringLiteral("soiltype"), Value(QString(1 << 20, QLatin1Char('S'))));
     },
     // No soil type the engine knows: the run is refused by the layer's depth, not computed as no soil.
     QStringLiteral("No soil type for the soil layer at  0")},
    {"Dorvik-long.mdb", [](const QString& p) { setFileField(p, "Anchors", "extensionlength", Value(inf)); },
     QStringLiteral("Anchor 1 was left out of the results: its field \"extensionlength\"")},
};

class HostileJob : public HostileJobs, public ::testing::WithParamInterface<int> {};

TEST_P(HostileJob, OpenedZoomedCalculatedAndClosedWithoutHarm)
{
    const HostileCase& c = kHostileCases[GetParam()];
    {
        const QString path = makeJob(QString::fromLatin1(c.name), c.damage);
        const QByteArray before = bytes(path);
        services.messages.shown.clear();
        services.fileDialogs.script = {path};
        main->mnufileopen_Click();
        settle();
        jobwindow::frmdocument* job = activeDocument();
        ASSERT_NE(job, nullptr);
        ASSERT_EQ(job->Tag, path);
        main->mnuzoom_click();
        main->mnuViewRefresh_Click();
        QTest::mouseClick(job->lblrun, Qt::LeftButton);
        settle();
        const QStringList texts = services.messages.texts();
        if (c.told.isEmpty()) {
            EXPECT_TRUE(texts.isEmpty()) << texts.join("; ").toStdString();
            EXPECT_GT(fileRows(path, "Plates"), 1); // the anchor was computed
        } else {
            ASSERT_EQ(texts.size(), 1);
            EXPECT_TRUE(texts.front().startsWith(c.told)) << texts.front().toStdString();
        }
        // Closed without saving: the file is as it was.
        services.messages.script = {platform::Answer::No};
        main->mnuFileClose_Click();
        EXPECT_EQ(windows(), 0);
        EXPECT_EQ(bytes(path), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, HostileJob, ::testing::Range(0, int(std::size(kHostileCases))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             QString name = QString::fromLatin1(kHostileCases[info.param].name).mid(7);
                             return name.left(name.indexOf('.')).toStdString();
                         });

} // namespace
