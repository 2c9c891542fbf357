// The three lines that cross the soil column: the water table, the ground profile of tieback and
// soil-nail jobs, and the failure surface of tieback jobs. Each is redrawn from the stored job data.

#include "graphic/drawing.h"
#include "graphic/jobreading.h"

namespace dorvik::graphic {

namespace {

// Markers are centred on their point: the label's corner lies 40 twips left of and above it.
constexpr double kMarkerOffset = 40;

struct Point {
    double x = 0;
    double y = 0;
};

// A stored point in twips. A Null coordinate lies at 0 twips (not at the picture's origin), as the
// ground profile has always drawn it; the failure surface does the same.
Point pointOf(const data::Recordset& rs, const PictureVars& v)
{
    const Value x = rs.field(QStringLiteral("x"));
    const Value y = rs.field(QStringLiteral("y"));
    Point p;
    p.x = x.isNull() ? 0.0 : v.Graphicleft + v.factor * x.leadingNumber();
    p.y = y.isNull() ? 0.0 : v.Graphiczero + v.factor * y.leadingNumber();
    return p;
}

void placeMarker(PictureLabel& marker, const Point& q, int position)
{
    marker.top = q.y - kMarkerOffset;
    marker.left = q.x - kMarkerOffset;
    marker.tag = QString::number(position);
    marker.visible = true;
}

void hideFrom(PictureModel& pic, const QString& markers, const QString& lines, int from)
{
    for (int i = from; i < pic.labelCount(markers); ++i)
        pic.label(markers, i).visible = false;
    for (int i = from; i < pic.lineCount(lines); ++i)
        pic.line(lines, i).visible = false;
}

void placeLine(PictureLine& l, double x1, double y1, double x2, double y2)
{
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.visible = true;
}

const QString kLblprofile = QStringLiteral("Lblprofile");
const QString kLnProfile = QStringLiteral("LnProfile");
const QString kLblFaults = QStringLiteral("LblFaults");
const QString kLnFaults = QStringLiteral("LnFaults");

} // namespace

void drawwatertable(DrawingContext& cx)
{
    auto& v = cx.vars;
    auto& pic = cx.picture;
    auto& line = pic.line(QStringLiteral("LnWaterTable"));
    auto& symbol = pic.image(QStringLiteral("ImgWaterTable"));
    line.visible = false;
    symbol.visible = false;
    pic.notify();

    const Value wt = jobInfo(cx.job, QStringLiteral("watertable"));
    if (wt.isNull() || wt.toText().left(1).toUpper() == QLatin1String("N"))
        return;
    const double y = wt.leadingNumber() * v.factor + v.Graphiczero;

    // A tieback's water table may lie above ground zero, though not at or above the top of the
    // picture; every other type shows it only at or below ground zero.
    const bool tieback = typeText(cx.job) == QLatin1String("tieback");
    if (!(y >= v.Graphiczero || (tieback && y > v.Graphictop)))
        return;

    placeLine(line, v.Graphicleft, y, v.Graphicright, y);
    symbol.top = y - 130;
    symbol.left = v.Graphicright - 500;
    symbol.visible = true;
    pic.notify();
}

void drawprofile(DrawingContext& cx)
{
    auto& v = cx.vars;
    auto& pic = cx.picture;
    hideFrom(pic, kLblprofile, kLnProfile, 0);
    pic.notify();

    const QString t = typeText(cx.job);
    data::Recordset* rs = openRecordset(cx.job.controls.Profiles);
    if (!(t == QLatin1String("tieback") || t == QLatin1String("soilnai")) || !rs || rs->recordCount() < 1)
        return;

    // The surface starts at ground zero on the left edge of the soil picture.
    rs->moveFirst();
    Point p{v.Graphicleft, v.Graphiczero};
    int i = 0;
    while (i < 28 && !rs->eof()) {
        const Point q = pointOf(*rs, v);
        placeMarker(pic.label(kLblprofile, i), q, rs->absolutePosition());
        placeLine(pic.line(kLnProfile, i), p.x, p.y, q.x, q.y);
        p = q;
        rs->moveNext();
        ++i;
    }
    // It goes on level from its last point to the right edge of the soil picture.
    if (p.x < v.Graphicright) {
        pic.label(kLblprofile, i).visible = false;
        placeLine(pic.line(kLnProfile, i), p.x, p.y, v.Graphicright, p.y);
        ++i;
    }
    hideFrom(pic, kLblprofile, kLnProfile, i);
    pic.notify();
}

void drawFaults(DrawingContext& cx)
{
    auto& v = cx.vars;
    auto& pic = cx.picture;
    hideFrom(pic, kLblFaults, kLnFaults, 0);
    pic.notify();

    data::Recordset* rs = openRecordset(cx.job.controls.Faults);
    if (typeText(cx.job) != QLatin1String("tieback") || !rs || rs->recordCount() < 1)
        return;

    // The first segment has no length: it starts and ends at the first point.
    rs->moveFirst();
    Point p = pointOf(*rs, v);
    int i = 0;
    while (i < 29 && !rs->eof()) {
        const Point q = pointOf(*rs, v);
        placeMarker(pic.label(kLblFaults, i), q, rs->absolutePosition());
        placeLine(pic.line(kLnFaults, i), p.x, p.y, q.x, q.y);
        p = q;
        rs->moveNext();
        ++i;
    }
    hideFrom(pic, kLblFaults, kLnFaults, i);
    pic.notify();
}

} // namespace dorvik::graphic
