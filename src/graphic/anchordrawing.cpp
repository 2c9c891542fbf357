// drawanchors: every anchor of the job to scale beside the soil column, with its head and tip buttons,
// the shaft, the helices and the friction sections. Drawing is not read-only: a length above 0 and
// below 2 units is stored back as 0, a soil nail's length is cut to whole helix spacings, and a
// negative angle is stored back as 0.

#include "graphic/anchorgeometry.h"
#include "graphic/drawing.h"
#include "graphic/graphscale.h"
#include "graphic/jobreading.h"
#include "graphic/pictureitems.h"

#include "engine/module1.h"
#include "engine/ratings.h"

#include <cmath>

namespace dorvik::graphic {

namespace {

constexpr int kSlots = 20;
constexpr int kHelicesPerSlot = 30;
constexpr int kSectionsPerSlot = 4;

void storeField(data::Recordset& rs, const QString& name, const Value& v)
{
    rs.edit();
    rs.setField(name, v);
    rs.update();
}

bool unitsBeginMetric(engine::JobContext& job)
{
    const Value u = jobInfo(job, QStringLiteral("units"));
    return !u.isNull() && u.toText().left(6) == QLatin1String("Metric");
}

struct AnchorJob {
    bool metric = false;      // metric test of the job's units
    bool unitsMetric = false; // units begin exactly "Metric"
    bool soilNail = false;    // type text "soilnai"
};

// The helices of slot i: catalogue configuration, the user's own sizes, or a soil nail's fixed
// spacing. Sets position and visibility of the slot's helix lines only.
void drawHelices(DrawingContext& cx, const AnchorJob& aj, data::Recordset& rs, int slot,
                 const ShaftFrame& shaft, double L, bool shownFlag)
{
    auto& job = cx.job;
    const Value lc = rs.field(QStringLiteral("leadconfiguration"));
    const Value lcx = rs.field(QStringLiteral("leadconfigurex"));
    const QString n = lc.isNull() ? QString() : numberToTextTrimmed(lc.leadingNumber() + 1);
    const bool hasKey = !lc.isNull() && !lcx.isNull();
    const QString key = hasKey ? n + numberToTextTrimmed(lcx.leadingNumber() + 1) : QString();

    // Find the configuration's first helix row in the catalogue (none: the walk ends at the end).
    data::Recordset* cat = openRecordset(job.controls.LeadConfiguration);
    if (cat) {
        cat->moveFirst();
        while (!cat->eof()) {
            if (hasKey && cat->field(QStringLiteral("MENULEVEL")).toText().trimmed() == key
                && cat->field(QStringLiteral("selection")).isNull())
                break;
            cat->moveNext();
        }
    }
    auto catalogueOpen = [&] { return cat && !cat->eof(); };

    int j = 0;
    while (catalogueOpen() || (n == QLatin1String("7") && j < 7) || aj.soilNail) {
        ++j;
        if (j > kHelicesPerSlot)
            break;
        double w = 0;
        double d = 0;
        bool catalogue = false;
        if (aj.soilNail) {
            // Helices every spacing from the tip, where the engine computes them, while short of the length.
            const Value cw = rs.field(QStringLiteral("cpwidth1"));
            const Value cd = rs.field(QStringLiteral("cpdistance1"));
            if (cw.isNull())
                w = 8.0 / 12;
            else
                w = aj.metric ? cw.leadingNumber() / 1000 / kFootInMetres : cw.leadingNumber() / 12;
            double t = 2.5;
            if (!cd.isNull())
                t = aj.metric ? cd.leadingNumber() / 1000 / kFootInMetres : cd.leadingNumber() / 12;
            d = (j - 1) * t;
            if (aj.metric)
                d = kFootInMetres * d;
            if (d >= L)
                break;
        } else if (n == QLatin1String("7")) {
            // The user's own helices, until the first empty width.
            if (j > 6)
                break;
            const Value cw = rs.field(QStringLiteral("cpwidth") + QString::number(j));
            if (cw.isNull() || cw.leadingNumber() == 0)
                break;
            // A width without a distance stands at the tip.
            const Value cd = rs.field(QStringLiteral("cpdistance") + QString::number(j));
            w = aj.metric ? cw.leadingNumber() / kFootInMetres / 1000 : cw.leadingNumber() / 12;
            d = aj.metric ? cd.leadingNumber() / kFootInMetres / 1000 : cd.leadingNumber() / 12;
            if (aj.unitsMetric)
                d = kFootInMetres * d;
        } else {
            catalogue = true;
            w = cat->field(QStringLiteral("PLATEWIDTH")).leadingNumber() / 12;
            d = cat->field(QStringLiteral("PLATEFROMEND")).leadingNumber() / 12;
            if (aj.unitsMetric)
                d = kFootInMetres * d;
        }
        w = engine::LengthToJobUnits(job, w);
        auto& line = cx.picture.line(QStringLiteral("LnAP"), kHelicesPerSlot * slot + j - 1);
        placeAcross(line, shaft, d, w);
        line.visible = shownFlag;
        if (catalogue) {
            cat->moveNext();
            if (cat->eof() || cat->field(QStringLiteral("MENULEVEL")).toText() != key)
                break;
        }
    }
}

// Discs at the start of each friction section and the section's outlines toward the head.
void drawSections(DrawingContext& cx, const AnchorJob& aj, data::Recordset& rs, int slot,
                  const ShaftFrame& shaft, bool shownFlag)
{
    auto& job = cx.job;
    auto& pic = cx.picture;
    const Value calculate = rs.field(QStringLiteral("calculate"));
    if (calculate.isArithmetic() && calculate.arithmetic() == 0)
        return;
    for (int j = 1; j <= kSectionsPerSlot; ++j) {
        Value widthField = rs.field(QStringLiteral("discwidth") + QString::number(j));
        Value distField = rs.field(QStringLiteral("discdistance") + QString::number(j));
        double w = engine::SmallLengthFromJobUnits(job, widthField) / 12;
        double d = engine::LengthFromJobUnits(job, distField);
        if (w == 0 || d == 0)
            break;
        if (aj.unitsMetric) {
            w = kFootInMetres * w;
            d = kFootInMetres * d;
        }
        const int k = kSectionsPerSlot * slot + j - 1;
        auto& disc = pic.line(QStringLiteral("LnDisc"), k);
        placeAcross(disc, shaft, d, w);
        disc.visible = shownFlag;
        auto& left = pic.line(QStringLiteral("LnConcreteLeft"), k);
        auto& right = pic.line(QStringLiteral("LnConcreteRight"), k);
        left.x2 = disc.x1;
        left.y2 = disc.y1;
        right.x2 = disc.x2;
        right.y2 = disc.y2;

        // The section runs to the start of the next one, or to the head when it is the last.
        bool last = j == kSectionsPerSlot;
        Value nextDist;
        if (!last) {
            nextDist = rs.field(QStringLiteral("discdistance") + QString::number(j + 1));
            const Value nextWidth = rs.field(QStringLiteral("discwidth") + QString::number(j + 1));
            last = nextDist.isNull() || nextDist.leadingNumber() <= 1 || nextWidth.isNull()
                || nextWidth.leadingNumber() <= 1;
        }
        double ex = shaft.x1;
        double ey = shaft.y1;
        if (!last)
            pointFromTip(shaft, nextDist.leadingNumber(), ex, ey);
        const double hx = shaft.factor * std::fabs(w * shaft.dir.sn / shaft.dir.r90);
        const double hy = shaft.factor * std::fabs(w * shaft.dir.c / shaft.dir.r90);
        right.x1 = ex + hx;
        right.y1 = ey - hy;
        left.x1 = ex - hx;
        left.y1 = ey + hy;
        left.visible = shownFlag;
        right.visible = shownFlag;
    }
}

} // namespace

void drawanchors(DrawingContext& cx, bool anchorupdate)
{
    auto& job = cx.job;
    auto& v = cx.vars;
    auto& pic = cx.picture;
    auto& ctl = cx.controls;
    data::Recordset* rsp = openRecordset(job.controls.Anchors);

    // 1. The job's units and type.
    AnchorJob aj;
    aj.metric = metricUnits(job);
    aj.unitsMetric = unitsBeginMetric(job);
    aj.soilNail = typeText(job) == QLatin1String("soilnai");

    // 2. Every slot back to its plain look. While the multi-graph view is on, each shaft keeps the
    // colour of its curve.
    for (int i = 0; i < kSlots; ++i) {
        ctl.CmdTA[i].backColor = QColor(192, 192, 192);
        ctl.CmdBa[i].backColor = QColor(192, 192, 192);
        auto& shaft = pic.line(QStringLiteral("LnAnchor"), i);
        shaft.drawMode = DrawMode::CopyPen;
        shaft.borderStyle = BorderStyle::InsideSolid;
        shaft.borderWidth = 2;
        if (!cx.view.graphAll)
            shaft.color = QColor(0, 0, 0);
        for (int h = 0; h < kHelicesPerSlot; ++h) {
            auto& helix = pic.line(QStringLiteral("LnAP"), kHelicesPerSlot * i + h);
            helix.drawMode = DrawMode::Blackness;
            helix.borderStyle = BorderStyle::InsideSolid;
        }
    }
    pic.notify();
    if (!rsp)
        return;
    auto& rs = *rsp;

    // 3. Mode.
    int s = 0;
    if (anchorupdate) {
        if (!rs.hasCurrent())
            return;
        placeCurrentTorqueMarker(cx);
        const QString status = anchorStatusText(cx);
        ctl.statusBarPanel1 = status;
        ctl.Lblstatus = status;
        const Value number = rs.field(QStringLiteral("anchornumber"));
        s = static_cast<int>(number.leadingNumber()) - 1;
        if (number.isNull() || s < 0 || s >= kSlots)
            return; // a row without a slot of its own has nothing to draw
    } else {
        rs.moveFirst();
        if (rs.eof())
            return;
    }

    // 4. The start slot is marked.
    ctl.CmdTA[s].backColor = QColor(255, 255, 255);
    ctl.CmdBa[s].backColor = QColor(255, 255, 255);
    if (!cx.view.graphAll)
        pic.line(QStringLiteral("LnAnchor"), s).color = QColor(0, 0, 255);

    // 5. The slots.
    // Files of earlier versions have no horizontal datum: their heads stand at the left edge.
    const bool bigTable = rs.fieldCount() > 21 && rs.hasField(QStringLiteral("datumx"));
    for (int i = s; i < kSlots; ++i) {
        for (int h = 0; h < kHelicesPerSlot; ++h)
            pic.line(QStringLiteral("LnAP"), kHelicesPerSlot * i + h).visible = false;
        for (int h = 0; h < kSectionsPerSlot; ++h) {
            pic.line(QStringLiteral("LnDisc"), kSectionsPerSlot * i + h).visible = false;
            pic.line(QStringLiteral("LnConcreteLeft"), kSectionsPerSlot * i + h).visible = false;
            pic.line(QStringLiteral("LnConcreteRight"), kSectionsPerSlot * i + h).visible = false;
        }

        // Short lengths count as no anchor.
        const Value storedLength = rs.field(QStringLiteral("extensionlength"));
        double L = storedLength.leadingNumber();
        bool lengthKnown = !storedLength.isNull();
        if (L > 0 && L < 2) {
            storeField(rs, QStringLiteral("extensionlength"), Value(0));
            L = 0;
            lengthKnown = true;
        }
        if (aj.soilNail) {
            L = soilNailLength(L, rs.field(QStringLiteral("cpdistance1")), aj.metric);
            storeField(rs, QStringLiteral("extensionlength"), Value(L));
            lengthKnown = true;
        }
        const bool shownFlag = L > 0;

        // A negative angle is stored as 0 (horizontal). An angle never set is drawn vertical.
        const Value angleValue = rs.field(QStringLiteral("installangle"));
        double A = angleValue.isNull() ? 90.0 : angleValue.leadingNumber();
        if (A < 0) {
            storeField(rs, QStringLiteral("installangle"), Value(0));
            A = 0;
        }

        // Head point: at the datum depth; across, side by side 400 twips apart, or at the stored
        // horizontal position in tieback and soil-nail jobs.
        auto& head = ctl.CmdTA[i];
        const Value datumdepth = rs.field(QStringLiteral("datumdepth"));
        head.top = datumdepth.isNull() ? v.Graphiczero : v.Graphiczero + v.factor * datumdepth.leadingNumber();
        if (aj.soilNail || job.istieback) {
            head.left = v.Graphicleft;
            if (bigTable)
                head.left = v.Graphicleft + v.factor * rs.field(QStringLiteral("datumx")).leadingNumber();
        } else {
            head.left = 2000 + 400 * i;
        }
        head.visible = shownFlag;

        ShaftFrame shaft;
        shaft.x1 = head.left;
        shaft.y1 = head.top;
        shaft.length = lengthKnown ? L : 0;
        shaft.factor = v.factor;
        shaft.dir = shaftDirection(A);
        auto& line = pic.line(QStringLiteral("LnAnchor"), i);
        double x2 = 0, y2 = 0;
        shaftEnd(shaft, x2, y2);
        line.x1 = shaft.x1;
        line.y1 = shaft.y1;
        line.x2 = x2;
        line.y2 = y2;
        line.visible = shownFlag;

        auto& tip = ctl.CmdBa[i];
        tip.top = y2;
        tip.left = x2;
        tip.height = 210;
        tip.width = 150;
        tip.visible = shownFlag;

        // A window whose catalogue is not bound yet draws no helices and stops here.
        if (job.controls.LeadConfiguration.databaseName() == QLatin1String("db2.mdb")) {
            pic.notify();
            return;
        }

        drawHelices(cx, aj, rs, i, shaft, L, shownFlag);
        drawSections(cx, aj, rs, i, shaft, shownFlag);

        if (anchorupdate)
            break;
        rs.moveNext();
        if (rs.eof())
            break;
    }

    // 6. The all-anchors mode leaves the first record current.
    if (!anchorupdate)
        rs.moveFirst();
    pic.notify();
}

} // namespace dorvik::graphic
