// A caption of the picture that names no font of its own (the job window's "Job Name:", "Datum Depth:")
// is drawn in the font of the surface it is painted on, the window's, whatever font the caption painted
// before it asked for (the soil layers' and the rulers' small serif type).
#include "graphicfixture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::graphic;

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 60;

// "Job Name:" in the lower half of a strip painted in the window's font; above it, when `serifAbove`,
// a soil caption in "Ms Serif" that is painted first.
QImage paintCaption(bool serifAbove)
{
    graphictest::ensureApplication();
    PictureModel picture;
    picture.declareLabel(QStringLiteral("Soil"));
    picture.declareLabel(QStringLiteral("Caption"));
    PictureLabel& soil = picture.label(QStringLiteral("Soil"));
    soil.width = kWidth * kTwipsPerPixel;
    soil.height = kHeight / 2 * kTwipsPerPixel;
    soil.caption = QStringLiteral("Sand");
    soil.fontName = QStringLiteral("Ms Serif");
    soil.fontSize = 6;
    soil.visible = serifAbove;
    PictureLabel& caption = picture.label(QStringLiteral("Caption"));
    caption.top = soil.height;
    caption.width = soil.width;
    caption.height = soil.height;
    caption.caption = QStringLiteral("Job Name:");
    caption.visible = true;

    QImage img(kWidth, kHeight, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(platform::windowFont());
    p.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    picture.paint(p);
    p.end();
    return img.copy(0, kHeight / 2, kWidth, kHeight / 2);
}

} // namespace

TEST(LabelFonts, ACaptionWithoutAFontOfItsOwnKeepsTheWindowsFontAfterASerifOne)
{
    const QImage alone = paintCaption(false);
    QImage blank(alone.size(), alone.format());
    blank.fill(Qt::white);
    ASSERT_NE(alone, blank) << "the caption was painted";
    EXPECT_EQ(paintCaption(true), alone);
}
