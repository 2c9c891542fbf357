// The marks of the old symbol font (profile and failure points, the two extent handles) are drawn as
// shapes in the label's colour, whatever fonts the machine has.
#include "graphicfixture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::graphic;

namespace {

constexpr int kPixels = 40;

// One symbol label filling a square of kPixels, painted on white.
QImage paintMark(ushort code)
{
    graphictest::ensureApplication();
    PictureModel picture;
    picture.declareLabel(QStringLiteral("Mark"));
    PictureLabel& l = picture.label(QStringLiteral("Mark"));
    l.width = l.height = kPixels * kTwipsPerPixel;
    l.fontSize = l.width / 20.0; // an em as large as the label
    l.caption = QString(QChar(code));
    l.symbolFont = true;
    l.fontName = QStringLiteral("wingdings");
    l.foreColor = QColor(0, 0, 255);
    l.visible = true;
    QImage img(kPixels, kPixels, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    picture.paint(p);
    p.end();
    return img;
}

bool marked(const QImage& img, double x, double y)
{
    return img.pixelColor(int(x * kPixels), int(y * kPixels)) == QColor(0, 0, 255);
}

} // namespace

TEST(SymbolMarks, DrawnAsShapesInTheLabelsColour)
{
    struct Case {
        ushort code;
        std::vector<std::pair<double, double>> inside, outside; // fractions of the label
    };
    const Case cases[] = {
        // Filled circle: solid in the middle, corners free.
        {108, {{0.5, 0.5}, {0.2, 0.5}, {0.5, 0.8}}, {{0.03, 0.03}, {0.97, 0.97}}},
        // Arrow to the right: shaft on the middle line, head near the right edge, nothing above the shaft.
        {231, {{0.2, 0.5}, {0.85, 0.5}, {0.6, 0.25}}, {{0.2, 0.2}, {0.98, 0.2}, {0.3, 0.8}}},
        // Arrow downward: the same turned a quarter.
        {233, {{0.5, 0.2}, {0.5, 0.85}, {0.25, 0.6}}, {{0.2, 0.2}, {0.2, 0.98}, {0.8, 0.3}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        const QImage img = paintMark(k.code);
        for (auto [x, y] : k.inside)
            EXPECT_TRUE(marked(img, x, y)) << x << "," << y;
        for (auto [x, y] : k.outside)
            EXPECT_FALSE(marked(img, x, y)) << x << "," << y;
    }
}
