/*
 * Keeps the main window's rectangle in QSettings and works out window rectangles on screen.
 * Reading and writing both go through one opener, which picks the override file or the user's
 * settings and enters the group, so the keys match. The remaining functions are pure geometry:
 * stored twips become pixels, which can then be fitted to the current screens, and cascading
 * divides a client area among windows.
 */
#include "mainwindow/placement.h"

#include "core/value.h"
#include "platform/qt/screenplacement.h"

#include <QSettings>
#include <cmath>

namespace dorvik::mainwindow {

namespace {
QString& fileOverride()
{
    static QString path;
    return path;
}

// Each key falls back by itself, so one bad entry does not discard the other three; infinities and
// NaN count as bad.
double readKey(QSettings& s, const char* key, double fallback)
{
    const QVariant v = s.value(QLatin1String(key));
    if (!v.isValid())
        return fallback;
    double x = 0;
    if (!isWhollyNumber(v.toString(), &x) || !std::isfinite(x))
        return fallback;
    return x;
}
} // namespace

void PlacementStore::setFileOverride(const QString& iniPath)
{
    // An empty path returns to the user's settings.
    fileOverride() = iniPath;
}

std::unique_ptr<QSettings> PlacementStore::open()
{
    std::unique_ptr<QSettings> s;
    if (!fileOverride().isEmpty())
        s = std::make_unique<QSettings>(fileOverride(), QSettings::IniFormat);
    else
        s = std::make_unique<QSettings>(QStringLiteral("Quorlex"), QStringLiteral("Quorlex"));
    s->beginGroup(QStringLiteral("Settings"));
    return s;
}

Placement PlacementStore::read()
{
    auto s = open();
    Placement p;
    p.left = readKey(*s, "MainLeft", 1000);
    p.top = readKey(*s, "MainTop", 1000);
    p.width = readKey(*s, "MainWidth", 6500);
    p.height = readKey(*s, "MainHeight", 6500);
    return p;
}

void PlacementStore::write(const Placement& p)
{
    auto s = open();
    s->setValue(QStringLiteral("MainLeft"), numberToTextTrimmed(p.left));
    s->setValue(QStringLiteral("MainTop"), numberToTextTrimmed(p.top));
    s->setValue(QStringLiteral("MainWidth"), numberToTextTrimmed(p.width));
    s->setValue(QStringLiteral("MainHeight"), numberToTextTrimmed(p.height));
    s->sync();
}

QRect placementToPixels(const Placement& p)
{
    return QRect(twipsToPixels(p.left), twipsToPixels(p.top), twipsToPixelSize(p.width), twipsToPixelSize(p.height));
}

Placement pixelsToPlacement(const QRect& r)
{
    return Placement{pixelsToTwips(r.x()), pixelsToTwips(r.y()), pixelsToTwips(r.width()), pixelsToTwips(r.height())};
}

QRect keepOnScreen(const QRect& r, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return r;
    // The screen holding most of the window, or the first when it is on none.
    QRect best = screens.first();
    // Starting below zero lets the first screen win even with no overlap; on a tie the earlier
    // screen stays.
    qint64 bestArea = -1;
    for (const QRect& s : screens) {
        const QRect i = s.intersected(r);
        const qint64 area = i.isEmpty() ? 0 : qint64(i.width()) * i.height();
        if (area > bestArea) {
            bestArea = area;
            best = s;
        }
    }
    if (bestArea <= 0)
        return QRect(best.topLeft(), r.size().boundedTo(best.size()));
    return platform::movedWithin(r, best);
}

QList<QRect> cascadeRects(int count, const QRect& area, int step)
{
    QList<QRect> out;
    if (count <= 0 || area.isEmpty())
        return out;
    // A step of at least 1 keeps the division below from dividing by zero.
    step = std::max(1, step);
    const int shift = (count - 1) * step;
    // For 10 windows, step 30 and a 300 by 200 area, shift is 270, so the half-area floor gives
    // 150 by 100. Room is then 100 / 30 + 1 = 4, and the fifth window starts again at the corner.
    const QSize size(std::max(area.width() - shift, area.width() / 2), std::max(area.height() - shift, area.height() / 2));
    // How many steps fit before a window would reach past the area.
    const int room = std::min(area.width() - size.width(), area.height() - size.height()) / step + 1;
    for (int i = 0; i < count; ++i) {
        const int k = i % room;
        out << QRect(area.topLeft() + QPoint(k * step, k * step), size);
    }
    return out;
}

} // namespace dorvik::mainwindow
