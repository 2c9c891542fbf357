// A drawn job rendered as a person sees it, saved as a picture beside the test program so that it can
// be looked at: a three-layer soil column with a water table, a ground profile, a failure surface and
// three anchors, beside the empty frame of the capacity and torque graph.
#include "graphicfixture.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::graphic;
using dorvik::graphictest::DrawnJob;

namespace {

// Renders the picture the way the window's painter does: one scale from twips to pixels, sharp at
// twice the pixel density.
QImage render(const PictureModel& picture, const WindowControls& controls, double widthTwips, double heightTwips,
             qreal dpr)
{
    QImage img(static_cast<int>(widthTwips / kTwipsPerPixel * dpr), static_cast<int>(heightTwips / kTwipsPerPixel * dpr),
               QImage::Format_ARGB32);
    img.setDevicePixelRatio(dpr);
    img.fill(QColor(255, 255, 255));
    QPainter p(&img);
    p.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    picture.paint(p);
    // The anchor head and tip buttons are widgets of the window; here they are outlined in their places.
    for (std::size_t i = 0; i < controls.CmdTA.size(); ++i)
        for (const ButtonPlace* b : {&controls.CmdTA[i], &controls.CmdBa[i]})
            if (b->visible) {
                p.setPen(QPen(QColor(0, 0, 0), kTwipsPerPixel));
                p.setBrush(b->backColor);
                p.drawRect(QRectF(b->left, b->top, b->width, b->height));
            }
    p.end();
    return img;
}

} // namespace

TEST(Screenshot, TiebackJobWithSoilsProfileFailureSurfaceAndAnchors)
{
    DrawnJob j(QStringLiteral("English"), QStringLiteral("tieback"));
    j.controls.resultGridWidth = 6555;
    j.label("LblGraph1").visible = true;
    j.addLayer(0, "Clay", "1250", "0", "10", "120", "SL_1");
    j.addLayer(12, "Sand", "0", "32", "25", "115", "SL_0");
    j.addLayer(28, "Organics", "300", "0", "", "95", "SL_3");
    j.setJob("watertable", "18");
    for (auto [x, y] : {std::pair{8.0, -4.0}, std::pair{20.0, -9.0}, std::pair{40.0, -10.0}})
        j.addPoint(j.job.profiles(), x, y);
    for (auto [x, y] : {std::pair{5.0, 35.0}, std::pair{25.0, 20.0}, std::pair{45.0, -4.0}})
        j.addPoint(j.job.faults(), x, y);
    // Three anchors: a catalogue tieback, one with the user's helices and one carrying grout.
    j.setAnchor(1, {{"extensionlength", 40.0}, {"installangle", 15.0}, {"datumdepth", 2.0}, {"datumx", 3.0},
                    {"anchorfamily", 0}, {"leadconfiguration", 2}, {"leadconfigurex", 0}});
    j.setAnchor(2, {{"extensionlength", 35.0}, {"installangle", 25.0}, {"datumdepth", 10.0}, {"datumx", 3.0},
                    {"leadconfiguration", 6}, {"cpwidth1", 12.0}, {"cpdistance1", 6.0}, {"cpwidth2", 14.0},
                    {"cpdistance2", 40.0}});
    j.setAnchor(3, {{"extensionlength", 30.0}, {"installangle", 30.0}, {"datumdepth", 20.0}, {"datumx", 3.0},
                    {"leadconfiguration", 0}, {"leadconfigurex", 0}, {"calculate", "2"}, {"discwidth1", 10.0},
                    {"discdistance1", 4.0}});
    fullRedraw(*j.cx);

    EXPECT_TRUE(j.line("LnWaterTable").visible);
    EXPECT_TRUE(j.line("LnProfile", 0).visible);
    EXPECT_TRUE(j.line("LnFaults", 2).visible);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(j.line("LnAnchor", i).visible) << i;

    const QImage img = render(j.picture, j.controls, 6816 + 5100 * 6555.0 / 5000 + 300, 1560 + 80 * 75 + 600, 2);
    const QString path = QDir::current().filePath(QStringLiteral("graphic_tieback_job.png"));
    ASSERT_TRUE(img.save(path)) << path.toStdString();
    // The soil picture is there: a pixel inside the clay layer is not plain white.
    const QColor clay = img.pixelColor(static_cast<int>(2 * 2000 / kTwipsPerPixel), static_cast<int>(2 * (1560 + 2400 + 400) / kTwipsPerPixel));
    EXPECT_NE(clay, QColor(255, 255, 255));
}

#include "jobwindow/activation.h"
#include "jobwindow/frmdocument.h"
#include "jobwindow/mainwindowlink.h"
#include "jobwindow/redraw.h"
#include "platform/testdoubles.h"

#include <QPushButton>

TEST(Screenshot, JobWindowAfterActivationAndARefresh)
{
    dorvik::graphictest::ensureApplication();
    dorvik::testing::TempProgramFolder folder;
    platform::ScopedTestServices services;
    const QString job = folder.makeJob(QStringLiteral("window"));
    {
        auto c = data::Connection::open(job);
        const char* layer = "INSERT INTO SoilLayers (depth, soiltype, c, phi, N, gamma, PICTUREFILE) VALUES (?, ?, ?, ?, ?, ?, ?)";
        c->exec(QString::fromLatin1(layer), {0.0, "Clay", "1250", "0", "10", "120", "SL_1"});
        c->exec(QString::fromLatin1(layer), {15.0, "Sand", "0", "34", "28", "118", "SL_0"});
        c->exec(QString::fromLatin1(layer), {40.0, "Mixed", "200", "28", "18", "112", "SL_6"});
        c->exec(QStringLiteral("UPDATE JobInfo SET watertable = ?, JobName = ?"), {"22", "Pump station"});
        c->exec(QStringLiteral("UPDATE Anchors SET extensionlength = ?, installangle = ?, anchorfamily = ?, leadconfiguration = ?,"
                               " leadconfigurex = ? WHERE anchornumber = 1"),
                {30.0, 90.0, 0, 2, 0});
        c->exec(QStringLiteral("UPDATE Anchors SET extensionlength = ?, installangle = ?, leadconfiguration = ?, cpwidth1 = ?,"
                               " cpdistance1 = ?, cpwidth2 = ?, cpdistance2 = ? WHERE anchornumber = 2"),
                {25.0, 75.0, 6, 10.0, 6.0, 12.0, 40.0});
    }
    jobwindow::RecordingMainWindowLink link;
    jobwindow::frmdocument window(&link);
    window.bindJob(job, folder.settingsDatabase());
    window.picture.label(QStringLiteral("LblGraph1")).visible = true; // View > Graph is checked at start
    window.resize(13500 / 15, 10000 / 15);
    window.show();
    jobwindow::Form_Activate(window);
    jobwindow::fullRedraw(window); // View > Refresh
    window.drawanchors(true);
    const QImage shot = window.grab().toImage();
    const QString path = QDir::current().filePath(QStringLiteral("graphic_job_window.png"));
    ASSERT_TRUE(shot.save(path)) << path.toStdString();
    EXPECT_TRUE(window.picture.line(QStringLiteral("LnWaterTable")).visible);
    EXPECT_FALSE(window.CmdTA[0]->isHidden());
}
