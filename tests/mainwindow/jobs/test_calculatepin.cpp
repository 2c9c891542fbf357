// What "CALCULATE NOW" leaves on a job of eight anchors of three helices, in the real program, pinned
// by digests taken before the run's window work was made cheaper: the figures (the result grid's
// cells, the stored Plates rows, the curves of the current anchor) and the picture (every line, label
// and surface segment with its place, text and colours). And the screen shows what a full repaint of
// the window would: nothing is left unpainted.
#include "realmainwindow.h"

#include "data/datacontrol.h"
#include "jobwindow/boundcontrols.h"
#include "jobwindow/frmdocument.h"
#include "run/runcommands.h"
#include "pin.h"
#include "readable.h"

#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

using dorvik::testing::pinnedFigure;

std::string digest(const QStringList& parts)
{
    return dorvik::testing::pinDigest(parts).toStdString();
}

class CalculatePin : public RealMainWindow {
protected:
    void installMoreCommands() override { run::installRunCommands(); }
    void uninstallMoreCommands() override { run::uninstallRunCommands(); }

    // Three layers and eight "WJ 5" anchors of three helices, 22 to 36 ft, bearing and friction.
    jobwindow::frmdocument* openEightAnchors()
    {
        const QString path = program.makeJob(QStringLiteral("eight"));
        dorvik::testing::execOnFile(
            path, "INSERT INTO SoilLayers (depth, soiltype, phi, gamma, c, NC) VALUES (0, 'Sand', '32', '115', '0', '9'), "
                  "(12, 'Clay', '0', '120', '1500', '9'), (30, 'Sand', '36', '125', '0', '9')");
        for (int slot = 1; slot <= 8; ++slot)
            dorvik::testing::execOnFile(
                path,
                "UPDATE Anchors SET anchorfamily = 2, leadconfiguration = 2, leadconfigurex = 1, extensionlength = ?, "
                "installangle = ?, datumdepth = 2, calculate = '2', method = '0', frictionmaterial = 'CONCRETE', "
                "discdistance1 = 16, discwidth1 = 6 WHERE anchornumber = ?",
                {Value(20 + 2 * slot), Value(slot % 2 ? 90 : 75), Value(slot)});
        services.fileDialogs.script = {path};
        main->mnufileopen_Click();
        settle();
        return activeDocument();
    }
};

QStringList pictureTexts(const document::PictureModel& picture)
{
    QStringList out;
    for (const QString& name : picture.lineNames())
        for (int i = 0; i < picture.lineCount(name); ++i) {
            const document::PictureLine& l = picture.line(name, i);
            out << name << pinnedFigure(l.x1) << pinnedFigure(l.y1) << pinnedFigure(l.x2) << pinnedFigure(l.y2) << l.color.name()
                << QString::number(l.visible) << l.tag;
        }
    for (const QString& name : picture.labelNames())
        for (int i = 0; i < picture.labelCount(name); ++i) {
            const document::PictureLabel& l = picture.label(name, i);
            out << name << pinnedFigure(l.left) << pinnedFigure(l.top) << pinnedFigure(l.width) << pinnedFigure(l.height) << l.caption
                << l.foreColor.name() << l.backColor.name() << QString::number(l.transparent)
                << QString::number(l.border) << l.fontName << pinnedFigure(l.fontSize) << QString::number(l.bold)
                << QString::number(l.visible) << l.tag;
        }
    for (const document::SurfaceSegment& s : picture.surface())
        out << pinnedFigure(s.x1) << pinnedFigure(s.y1) << pinnedFigure(s.x2) << pinnedFigure(s.y2) << s.color.name();
    return out;
}

} // namespace

TEST_F(CalculatePin, CalculateNowLeavesTheSameFiguresAndPicture)
{
    jobwindow::frmdocument* job = openEightAnchors();
    ASSERT_NE(job, nullptr);
    job->Anchors.recordset().setAbsolutePosition(2);
    job->calculatenow();
    settle();
    EXPECT_TRUE(services.messages.texts().isEmpty()) << services.messages.texts().join("; ").toStdString();

    QStringList figures;
    jobwindow::DataGrid* grid = job->DbgPlates;
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column)
            figures << grid->cellText(row, column);
    data::DataControl plates(QStringLiteral("Plates"));
    plates.setDatabaseName(job->Tag);
    plates.refresh();
    data::Recordset& rs = plates.recordset();
    for (int row = 0; row < rs.recordCount(); ++row)
        for (int field = 0; field < rs.fieldCount(); ++field) {
            const Value v = rs.valueAt(row, field);
            figures << QString::number(int(v.kind())) + QLatin1Char(':') + (v.isNull() ? QString() : v.toText());
        }
    figures << job->LstGraphCap.join('|') << job->LstGraphTrunk.join('|') << job->LstGraphTorq.join('|');

    QStringList shown = pictureTexts(job->picture);
    for (int column = 0; column < grid->columnCount(); ++column)
        shown << grid->columnCaption(column) << QString::number(grid->isColumnHidden(column));
    shown << grid->textColor().name() << QString::number(job->lblrun->isVisible())
          << QString::number(job->Cmdwait->isVisible()) << job->Caption().mid(job->Caption().indexOf(".mdb"));

    EXPECT_GT(grid->rowCount(), 8 * 3);
    EXPECT_GT(job->LstGraphCap.size(), 10);
    // A curve point whose helix stands exactly on a layer's top reads that helix in the layer below, as
    // the result table does. Worked by hand: the current anchor's "WJ 5" lead has helices of 8, 10 and
    // 12 in (areas 0.34, 0.53 and 0.77 sq ft). At point 15 its top helix stands on the clay's top at
    // 12 ft, so all three bear in the clay: Q = c Nc (sum of areas) = 1500 x 9 x 1.64 = 22140 lb, and the
    // torque curve's 10 Q / Kt with Kt = 10 is 22140. The point before still has a helix in the sand.
    ASSERT_GT(job->LstGraphTorq.size(), 16);
    EXPECT_DOUBLE_EQ(job->LstGraphTorq.at(15).toDouble(), 22140);
    EXPECT_DOUBLE_EQ(job->LstGraphTorq.at(16).toDouble(), 22140);
    EXPECT_GT(job->LstGraphTorq.at(14).toDouble(), 22140);
    // Retaken when an unrated helix came to read "UNKNOWN" in place of "0.0 kips" (the eight "Helix
    // Strength" cells and Plates rows), and again when a curve point with a helix exactly on a layer's
    // top came to read it in the layer below (points 15-17 and 33-35 of the capacity curves, 15 and 34 of
    // the torque curve, at the 12 and 30 ft tops; the hand-worked point above); every other figure is as
    // first pinned.
    EXPECT_EQ(digest(figures), "faaafc372044c6895181a0862ac3138fb00419800d910a5396e71c0430fdde86");
    // Retaken when the depth rulers' numbers moved right of their ticks (their left from 70 to 150
    // twips, and from GR + 35 to GR + 130) and the left ruler's first number above the top line, again
    // for the curve points on the layer tops above (the curves' lines through them), and again when the
    // result grid came to hide its series, group and rule columns (their four hidden marks alone).
    EXPECT_EQ(digest(shown), "c3d927d0f13b9b0c66a9ee68150d4237016bc769dd31dcb5af9f8d0b2c40d19d");

    // The screen holds what the window paints afresh.
    const QImage screen = main->screen()->grabWindow(main->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage fresh = main->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(screen.size(), fresh.size());
    EXPECT_TRUE(screen == fresh);
}

