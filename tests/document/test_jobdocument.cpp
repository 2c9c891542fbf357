// A job document bound to a job and drawn without a window: what printing and reports will do.

#include "document/jobdocument.h"
#include "graphic/drawing.h"
#include "platform/qt/knownfonts.h"
#include "support/fixtures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <cerrno>

using namespace dorvik;

namespace {

// Fonts are measured while captions are fitted: a GUI application, but no widgets.
void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char* argv[] = {program_invocation_name, nullptr};
    new QGuiApplication(argc, argv);
    platform::installKnownFonts();
}

void addLayer(document::JobDocument& d, double depth, const char* soiltype, const char* picture)
{
    data::Recordset& rs = d.job.soilLayers();
    rs.addNew();
    rs.setField(QStringLiteral("depth"), depth);
    rs.setField(QStringLiteral("soiltype"), QString::fromLatin1(soiltype));
    rs.setField(QStringLiteral("N"), QStringLiteral("10"));
    rs.setField(QStringLiteral("gamma"), QStringLiteral("120"));
    rs.setField(QStringLiteral("PICTUREFILE"), QString::fromLatin1(picture));
    rs.update();
    rs.requery();
}

} // namespace

TEST(JobDocument, StartsAsAFreshJobWindowStarts)
{
    document::JobDocument d;
    EXPECT_EQ(d.Tag, "Dorvik-01");
    EXPECT_EQ(d.factor, 80);
    EXPECT_EQ(d.Graphictop, 1560);
    EXPECT_EQ(d.Graphiczero, 1560);
    EXPECT_EQ(d.Graphicleft, 420);
    EXPECT_EQ(d.Graphicright, 6645);
    EXPECT_TRUE(d.dosoilwarning);
    EXPECT_FALSE(d.SHOWGRIDLINES);
    // The engine's flags are the document's.
    d.PLOTTINGGRAPH = true;
    d.istieback = true;
    EXPECT_TRUE(d.job.PLOTTINGGRAPH);
    EXPECT_TRUE(d.job.istieback);
}

TEST(JobDocument, IsBoundAndDrawnWithoutAWindow)
{
    ensureGuiApplication();
    dorvik::testing::TempProgramFolder folder;
    document::JobDocument d;
    d.bind(folder.makeJob(QStringLiteral("printed")), folder.settingsDatabase());
    EXPECT_TRUE(d.job.controls.Anchors.isOpen());
    EXPECT_TRUE(d.job.controls.Report3.isOpen());
    addLayer(d, 0, "Clay", "SL_1");
    addLayer(d, 8, "Sand", "SL_0");

    graphic::WindowControls controls;
    graphic::DrawingContext cx(d, controls, folder.path());
    graphic::fullRedraw(cx);

    // The soil column is placed in the document's picture from the document's drawing variables.
    const auto& first = d.picture.image(QStringLiteral("Soilbmp"), 1);
    EXPECT_TRUE(first.visible);
    EXPECT_DOUBLE_EQ(first.top, d.Graphiczero);
    EXPECT_DOUBLE_EQ(first.left, d.Graphicleft);
    EXPECT_DOUBLE_EQ(first.height, 8 * d.factor);
    EXPECT_EQ(d.picture.label(QStringLiteral("Label12"), 2).caption, "Depth: 8  Soil=Sand  N:10  Weight:120");

    // And painted on an image, as on a printer page.
    QImage page(900, 1300, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    p.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    d.picture.paint(p);
    p.end();
    EXPECT_NE(page.pixel(420 / 15 + 5, 1560 / 15 + 5), QColor(Qt::white).rgb());
}
