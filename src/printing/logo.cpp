/*
 * Draws the logo in memory, placing nearly everything by fractions of the image height, so the
 * proportions hold at any size and the width only sets the room left for the text.
 */
#include "printing/logo.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace dorvik::printing {

QImage drawnLogo(const QSize& pixels)
{
    QImage img(pixels, QImage::Format_ARGB32);
    // A new QImage starts with undefined pixels, so the clearing must come before any drawing.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = pixels.width();
    const double h = pixels.height();
    const QColor steel(60, 70, 90);
    const QColor earth(150, 105, 60);

    // The anchor: a shaft with two helices, standing in a band of earth.
    p.fillRect(QRectF(0, h * 0.55, h * 0.9, h * 0.45), earth);
    p.setPen(QPen(steel, std::max(1.0, h * 0.06), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(h * 0.45, h * 0.08), QPointF(h * 0.45, h * 0.95));
    // Each value is a helix's height on the shaft: 0.5 starts the curve at 0.55 h and ends it at
    // 0.48 h, which gives the tilt.
    for (double y : {0.5, 0.78}) {
        QPainterPath helix;
        helix.moveTo(h * 0.15, h * (y + 0.05));
        helix.cubicTo(h * 0.3, h * (y - 0.06), h * 0.6, h * (y + 0.12), h * 0.75, h * (y - 0.02));
        p.drawPath(helix);
    }
    // The name.
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(std::max(1, int(h * 0.42)));
    p.setFont(f);
    p.setPen(steel);
    p.drawText(QRectF(h * 1.05, 0, w - h * 1.05, h * 0.62), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("DORVIK"));
    f.setBold(false);
    const QString line = QStringLiteral("Helical Anchors and Piles");
    // Steps down a pixel at a time until the line fits, from 20 at height 100; if none fits, size
    // 2 stays.
    for (int size = std::max(1, int(h * 0.2)); size > 1; --size) {
        f.setPixelSize(size);
        if (QFontMetricsF(f).horizontalAdvance(line) <= w - h * 1.1)
            break;
    }
    p.setFont(f);
    p.drawText(QRectF(h * 1.05, h * 0.62, w - h * 1.05, h * 0.35), Qt::AlignLeft | Qt::AlignTop, line);
    // The painter must release the image before it is returned.
    p.end();
    return img;
}

} // namespace dorvik::printing
