/*
 * Paints the toolbar icons and the start-up picture in code, so no image files are loaded for
 * them. For an icon, a key picks a branch in draw(), which composes the picture from the small
 * helpers above it on a transparent square pixmap. The helpers and branches share one painter and
 * leave their pen and brush set on it, so each step sets what it needs and later shapes cover
 * earlier ones. The start-up picture uses none of these helpers: its measures are fractions of the
 * requested size, while the icons use fixed coordinates.
 */
#include "mainwindow/toolbaricons.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace dorvik::mainwindow {

namespace {

// The coordinates below are literals for a 32-unit square; changing S alone resizes the pixmap and
// the soil depth in ground(), not the drawings.
constexpr int S = 32; // drawn at 32 x 32, the toolbar scales down

const QColor ink(30, 30, 40);
const QColor steel(90, 110, 140);
const QColor soil(160, 120, 70);
const QColor accent(200, 40, 40);
const QColor paper(250, 250, 245);

// A sheet with its top right corner cut off by 6 units. For the rectangle (4, 3, 18, 24) the cut
// runs from (16, 3) to (22, 9), so r must be wider and higher than 6.
void page(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(ink, 1.5));
    p.setBrush(paper);
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 6, r.top());
    path.lineTo(r.right(), r.top() + 6);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.drawPath(path);
}

void disk(QPainter& p)
{
    p.setPen(QPen(ink, 1.5));
    p.setBrush(QColor(60, 90, 160));
    p.drawRect(QRectF(5, 5, 22, 22));
    p.setBrush(paper);
    p.drawRect(QRectF(9, 5, 14, 9));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(10, 19, 12, 8));
}

void shaft(QPainter& p, QPointF top, QPointF tip, bool helix)
{
    p.setPen(QPen(steel, 3));
    p.drawLine(top, tip);
    if (helix) {
        p.setPen(QPen(ink, 2));
        const QPointF d = tip - top;
        const double len = std::hypot(d.x(), d.y());
        // The direction turned by a right angle and scaled to 6, so each plate is 12 long and
        // square to the shaft at any slope. From (16, 10) to (16, 29) the plates lie at y 23.3 and
        // 27.1, from x 10 to 22. top and tip must differ, as their distance is the divisor.
        const QPointF n(-d.y() / len * 6, d.x() / len * 6);
        for (double t : {0.7, 0.9}) {
            const QPointF c = top + d * t;
            p.drawLine(c - n, c + n);
        }
    }
}

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& c)
{
    p.setPen(QPen(c, 2.5));
    p.drawLine(from, to);
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    const QPointF u = d / len, n(-u.y(), u.x());
    // The head's point is at `to`, its base 6 back along the line and 4 to either side: an arrow
    // from (16, 1) to (16, 11) gets base corners (12, 5) and (20, 5). `from` and `to` must differ.
    QPolygonF head{to, to - u * 6 + n * 4, to - u * 6 - n * 4};
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    p.drawPolygon(head);
}

void ground(QPainter& p, double y)
{
    p.setPen(Qt::NoPen);
    p.setBrush(soil);
    // The soil stops 2 short of the lower edge: with y = 18 it is 12 high and ends at 30.
    p.drawRect(QRectF(2, y, 28, S - y - 2));
    p.setPen(QPen(ink, 1.5));
    p.drawLine(QPointF(2, y), QPointF(30, y));
}

// Keys are compared exactly, case included, so a key spelled differently falls through to the
// plain square at the end.
void draw(QPainter& p, const QString& key)
{
    if (key == "File Properties") {
        p.setPen(QPen(QColor(40, 80, 170), 2));
        p.setBrush(QColor(220, 230, 250));
        p.drawEllipse(QRectF(4, 4, 24, 24));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 80, 170));
        p.drawEllipse(QRectF(14, 8, 4, 4));
        p.drawRect(QRectF(14, 14, 4, 10));
    } else if (key == "Print") {
        p.setPen(QPen(ink, 1.5));
        p.setBrush(paper);
        p.drawRect(QRectF(9, 4, 14, 10));
        p.setBrush(QColor(170, 170, 180));
        p.drawRoundedRect(QRectF(4, 13, 24, 10), 2, 2);
        p.setBrush(paper);
        p.drawRect(QRectF(9, 20, 14, 8));
    } else if (key == "Zoom" || key == "preview") {
        // Both keys share the magnifier. The page has to come first, because the lens is partly
        // transparent and lets it show through.
        if (key == "preview")
            page(p, QRectF(4, 3, 18, 24));
        p.setPen(QPen(ink, 2));
        p.setBrush(QColor(200, 230, 255, 200));
        p.drawEllipse(QRectF(10, 8, 13, 13));
        p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(21, 19), QPointF(28, 27));
    } else if (key == "compression") {
        // Soil goes down before the shaft, which would otherwise be hidden below y = 18. Tension
        // uses the same parts with the arrow turned to point up.
        ground(p, 18);
        shaft(p, QPointF(16, 10), QPointF(16, 29), true);
        arrow(p, QPointF(16, 1), QPointF(16, 11), accent);
    } else if (key == "tension") {
        ground(p, 18);
        shaft(p, QPointF(16, 12), QPointF(16, 29), true);
        arrow(p, QPointF(16, 12), QPointF(16, 1), accent);
    } else if (key == "tieback") {
        p.setPen(Qt::NoPen);
        p.setBrush(soil);
        p.drawRect(QRectF(8, 2, 22, 28));
        p.setPen(QPen(ink, 2));
        p.drawLine(QPointF(8, 2), QPointF(8, 30));
        shaft(p, QPointF(4, 8), QPointF(28, 24), true);
    } else if (key == "soilnail") {
        p.setPen(Qt::NoPen);
        p.setBrush(soil);
        p.drawRect(QRectF(8, 2, 22, 28));
        p.setPen(QPen(QColor(120, 120, 120), 3));
        p.drawLine(QPointF(8, 2), QPointF(8, 30));
        for (double y : {7.0, 15.0, 23.0})
            shaft(p, QPointF(8, y), QPointF(28, y + 5), false);
    } else if (key == "Anchor Family") {
        for (int i = 0; i < 3; ++i) {
            const double x = 6 + i * 9;
            p.setPen(QPen(steel, 2.5));
            p.drawLine(QPointF(x + 2, 4), QPointF(x + 2, 28));
            p.setPen(QPen(ink, 1.5));
            // Each plate sits 3 higher than the one to its left: the left ends are at y 20, 17 and
            // 14.
            p.drawLine(QPointF(x - 2, 20 - i * 3), QPointF(x + 6, 22 - i * 3));
        }
    } else if (key == "Profile") {
        const QColor layers[] = {QColor(190, 160, 110), QColor(150, 110, 70), QColor(120, 120, 120),
                                 QColor(170, 140, 90)};
        for (int i = 0; i < 4; ++i) {
            p.setPen(QPen(ink, 1));
            p.setBrush(layers[i]);
            p.drawRect(QRectF(4, 4 + i * 6, 24, 6));
        }
    } else if (key == "Execute") {
        p.setPen(QPen(ink, 1.5));
        p.setBrush(QColor(220, 220, 210));
        p.drawRoundedRect(QRectF(6, 3, 20, 26), 2, 2);
        p.setBrush(QColor(170, 220, 170));
        p.drawRect(QRectF(9, 6, 14, 6));
        p.setBrush(ink);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(9 + c * 5, 15 + r * 4.5, 3, 2.5));
    } else if (key == "showtable") {
        p.setPen(QPen(ink, 1));
        p.setBrush(paper);
        p.drawRect(QRectF(3, 5, 26, 22));
        p.setBrush(QColor(200, 210, 230));
        p.drawRect(QRectF(3, 5, 26, 5));
        for (double y : {15.0, 20.0})
            p.drawLine(QPointF(3, y), QPointF(29, y));
        for (double x : {11.0, 20.0})
            p.drawLine(QPointF(x, 5), QPointF(x, 27));
    } else if (key == "shotgun") {
        p.setPen(QPen(steel, 2));
        for (int i = 0; i < 5; ++i) {
            // Five rays at 15, 30, 45, 60 and 75 degrees. As y grows downwards, they fan out to
            // the lower right.
            const double a = qDegreesToRadians(15.0 + i * 15.0);
            p.drawLine(QPointF(4, 4), QPointF(4 + 26 * std::cos(a), 4 + 26 * std::sin(a)));
        }
        p.setBrush(accent);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(1, 1, 6, 6));
    } else if (key == "filenew") {
        page(p, QRectF(7, 3, 18, 26));
        p.setPen(QPen(QColor(230, 180, 0), 2));
        p.drawLine(QPointF(24, 2), QPointF(24, 10));
        p.drawLine(QPointF(20, 6), QPointF(28, 6));
    } else if (key == "fileopen") {
        p.setPen(QPen(ink, 1.5));
        p.setBrush(QColor(230, 190, 80));
        p.drawRect(QRectF(3, 9, 22, 18));
        p.setBrush(QColor(250, 215, 110));
        QPolygonF flap{QPointF(7, 14), QPointF(30, 14), QPointF(25, 27), QPointF(3, 27)};
        p.drawPolygon(flap);
    } else if (key == "filesave") {
        disk(p);
    } else if (key == "filesaveas") {
        disk(p);
        p.setPen(QPen(accent, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(18, 28), QPointF(29, 17));
    } else if (key == "friction") {
        p.setPen(QPen(steel, 5));
        p.drawLine(QPointF(16, 3), QPointF(16, 29));
        p.setPen(QPen(soil, 2));
        for (double y = 5; y < 29; y += 5) {
            p.drawLine(QPointF(6, y + 3), QPointF(12, y));
            p.drawLine(QPointF(20, y), QPointF(26, y + 3));
        }
    } else if (key == "userload") {
        p.setPen(QPen(ink, 1.5));
        p.setBrush(QColor(80, 80, 90));
        QPolygonF weight{QPointF(9, 10), QPointF(23, 10), QPointF(27, 24), QPointF(5, 24)};
        p.drawPolygon(weight);
        // Without this the ring would be filled with the weight's dark colour.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(13, 4, 6, 6));
        arrow(p, QPointF(16, 24), QPointF(16, 31), accent);
    } else if (key == "customize") {
        p.setPen(QPen(ink, 1.5));
        p.setBrush(QColor(160, 160, 170));
        QPainterPath gear;
        for (int i = 0; i < 16; ++i) {
            // Sixteen points 22.5 degrees apart, alternately at radius 13 and 9, give eight teeth.
            // The first is (29, 16), the second about (24.3, 19.4).
            const double a = i * M_PI / 8;
            const double r = (i % 2 == 0) ? 13 : 9;
            const QPointF pt(16 + r * std::cos(a), 16 + r * std::sin(a));
            if (i == 0)
                gear.moveTo(pt);
            else
                gear.lineTo(pt);
        }
        gear.closeSubpath();
        p.drawPath(gear);
        p.setBrush(paper);
        p.drawEllipse(QRectF(12, 12, 8, 8));
    } else {
        p.setPen(QPen(ink, 1.5));
        p.drawRect(QRectF(6, 6, 20, 20));
    }
}

} // namespace

QIcon toolbarIcon(const QString& key)
{
    QPixmap pm(S, S);
    // A new pixmap's contents are undefined until filled; this also keeps the background clear
    // around the drawing.
    pm.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is given to the icon, so the drawing
        // is complete by then.
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p, key);
    }
    return QIcon(pm);
}

QPixmap startupPicture(const QSize& size)
{
    // isEmpty() holds when either side is zero or less, so one bad side replaces the whole size,
    // not just that side.
    QPixmap pm(size.isEmpty() ? QSize(623, 517) : size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, pm.height());
    sky.setColorAt(0, QColor(218, 182, 73));  // the client area's colour
    sky.setColorAt(1, QColor(150, 110, 50));
    p.fillRect(pm.rect(), sky);
    const double w = pm.width(), h = pm.height();
    // Ground with three layers and one helical pile.
    const double g = h * 0.55;
    const QColor layers[] = {QColor(170, 130, 80), QColor(140, 100, 60), QColor(115, 85, 55)};
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRectF(0, g + i * (h - g) / 3, w, (h - g) / 3 + 1), layers[i]);
    p.setPen(QPen(QColor(70, 80, 100), w / 90));
    p.drawLine(QPointF(w * 0.7, g - h * 0.12), QPointF(w * 0.7, h * 0.93));
    p.setPen(QPen(QColor(30, 30, 40), w / 160));
    for (double t : {0.78, 0.88})
        p.drawLine(QPointF(w * 0.7 - w * 0.05, h * t), QPointF(w * 0.7 + w * 0.05, h * t + h * 0.02));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(int(h / 9));
    p.setFont(f);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRectF(0, h * 0.1, w, h * 0.2), Qt::AlignCenter, QStringLiteral("QUORLEX"));
    f.setBold(false);
    const QString subtitle = QStringLiteral("Helical anchors, piles, tiebacks and Kestrane walls");
    int px = int(h / 22);
    f.setPixelSize(px);
    // Measures with f itself, since the painter gets the font only after the loop. At the default
    // size it starts at 23 and shrinks until the line fits 90% of the width, about 560 pixels. It
    // stops at 6 even if the text is still too wide.
    while (px > 6 && QFontMetrics(f).horizontalAdvance(subtitle) > w * 0.9)
        f.setPixelSize(--px);
    p.setFont(f);
    p.drawText(QRectF(0, h * 0.3, w, h * 0.1), Qt::AlignCenter, subtitle);
    return pm;
}

} // namespace dorvik::mainwindow
