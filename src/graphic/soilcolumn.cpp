// drawsoils: the soil column of the job picture, one stretched soil picture per layer with a one-line
// label, and the geometry every later drawing step reads (ground zero, right edge, tieback flag).

#include "graphic/drawing.h"
#include "graphic/jobreading.h"

#include "engine/module1.h"

#include <QFileInfo>

#include <cmath>

namespace dorvik::graphic {

namespace {

// The one-line label of a layer: depth, soil type and those of N, c, phi and unit weight that say
// something. The texts are shown as stored.
QString layerLabel(const Value& depth, const Value& soiltype, const Value& n, const Value& c,
                   const Value& phi, const Value& gamma)
{
    QString text = QStringLiteral("Depth:") + (depth.isNull() ? QString() : depth.toNumberText())
                 + QStringLiteral("  ") + QStringLiteral("Soil=")
                 + (soiltype.isNull() ? QStringLiteral(" ") : soiltype.toText());
    const QString nText = n.isNull() ? QString() : n.toText();
    if (!nText.isEmpty())
        text += QStringLiteral("  N:") + nText;
    if (c.leadingNumber() != 0)
        text += QStringLiteral("  C:") + c.toText();
    if (phi.leadingNumber() != 0)
        text += QStringLiteral("  Angle:") + phi.toText();
    const QString gammaText = gamma.isNull() ? QString() : gamma.toText();
    if (!gammaText.isEmpty())
        text += QStringLiteral("  Weight:") + gammaText;
    return text;
}

} // namespace

QString soilLayerLabel(const Value& depth, const Value& soiltype, const Value& n, const Value& c,
                       const Value& phi, const Value& gamma)
{
    return layerLabel(depth, soiltype, n, c, phi, gamma);
}

void drawsoils(DrawingContext& cx)
{
    auto& job = cx.job;
    auto& v = cx.vars;
    auto& pic = cx.picture;
    const bool metric = metricUnits(job);

    // 1. Soil grid captions in the job's units.
    auto& caps = cx.controls.soilGridCaptions;
    caps[QStringLiteral("depth")] = metric ? QStringLiteral("Depth (m)") : QStringLiteral("Depth  (ft)     ");
    caps[QStringLiteral("c")] = metric ? QStringLiteral("Cohesion (kN/m2)") : QStringLiteral("Cohesion (psf)   ");
    caps[QStringLiteral("gamma")] = metric ? QStringLiteral("In-situ Unit weight   (kN/m3)")
                                           : QStringLiteral("In-situ Unit weight  (pcf)");
    caps[QStringLiteral("adhesion")] = metric ? QStringLiteral("Bond Value kN/m2") : QStringLiteral("Bond Value (psf)");

    // 2. Re-read the layers.
    data::Recordset* layers = rereadControl(job.controls.Soillayers);

    // 3./4. Depth shown and the tieback geometry: ground zero drops 10 m or 30 ft below the top of the
    // picture for tiebacks and soil-nail walls, the bottom of the column stays where it was.
    double shownDepth = engine::depthShownWithinLimits(jobInfo(job, QStringLiteral("depthshown")), metric);
    if (tiebackGeometry(job)) {
        const double drop = metric ? 10.0 : 30.0;
        v.Graphiczero = static_cast<float>(v.Graphictop + v.factor * drop);
        shownDepth -= drop;
        job.istieback = true;
    } else {
        job.istieback = false;
        v.Graphiczero = v.Graphictop;
    }

    // 5. Width of the column, held between 5400 and 9000 twips.
    double right = v.Graphicleft + jobInfo(job, QStringLiteral("horizontalshown")).leadingNumber();
    if (right > 9000)
        right = 9000;
    if (right < 5400)
        right = 5400;
    v.Graphicright = static_cast<float>(right);

    // 6. Hide every picture and label.
    for (int i = 0; i < pic.imageCount(QStringLiteral("Soilbmp")); ++i)
        pic.image(QStringLiteral("Soilbmp"), i).visible = false;
    for (int i = 0; i < pic.labelCount(QStringLiteral("Label12")); ++i)
        pic.label(QStringLiteral("Label12"), i).visible = false;

    // 7. At most 99 layers are drawn.
    if (!layers) {
        pic.notify();
        return;
    }
    int n = layers->recordCount();
    if (n > 99)
        n = 99;
    if (n < 1) {
        pic.notify();
        return;
    }

    // 8. One picture per layer, in the recordset's order (ascending top depth).
    layers->moveFirst();
    for (int k = 1; k <= n; ++k) {
        const Value depthValue = layers->field(QStringLiteral("depth"));
        const double depth = depthValue.leadingNumber();
        const QString label = layerLabel(depthValue, layers->field(QStringLiteral("soiltype")),
                                         layers->field(QStringLiteral("N")), layers->field(QStringLiteral("c")),
                                         layers->field(QStringLiteral("phi")),
                                         layers->field(QStringLiteral("gamma")));
        const Value pictureField = layers->field(QStringLiteral("PICTUREFILE"));
        const QString pictureName = pictureField.isNull() ? QString() : pictureField.toText().trimmed();
        const QString picturePath = pictureField.isNull()
            ? QString()
            : cx.programFolder + QLatin1Char('/') + pictureName + QStringLiteral(".JPG");
        // The picture, its label and its handle name their layer by bookmark: a position goes stale
        // as soon as the layers are read again in another order.
        const data::Bookmark layer = layers->bookmark();
        if (!layers->eof())
            layers->moveNext();

        auto& img = pic.image(QStringLiteral("Soilbmp"), k);
        img.tag = QString::number(layer);
        img.width = v.Graphicright - v.Graphicleft;
        img.stretch = true;
        // Heights are absolute differences: rows out of depth order overlap rather than turn negative.
        if (!layers->eof())
            img.height = v.factor * std::fabs(layers->field(QStringLiteral("depth")).leadingNumber() - depth);
        else
            img.height = v.factor * std::fabs(shownDepth - depth);
        img.top = v.Graphiczero + v.factor * depth;
        img.left = v.Graphicleft;
        // A missing picture leaves the one shown before.
        if (!picturePath.isEmpty() && QFileInfo::exists(picturePath))
            img.file = picturePath;
        // Layers above ground zero are drawn only for tieback and soil-nail jobs.
        img.visible = img.top >= v.Graphiczero || job.istieback;

        auto& lbl = pic.label(QStringLiteral("Label12"), k);
        lbl.top = img.top;
        lbl.left = img.left;
        lbl.width = 3330;
        lbl.height = 200;
        lbl.transparent = true;
        lbl.border = true;
        lbl.fontName = QStringLiteral("Ms Serif");
        lbl.fontSize = 6;
        lbl.foreColor = (pictureName == QLatin1String("SL_3") || pictureName == QLatin1String("SL_4"))
            ? QColor(255, 255, 255)
            : QColor(0, 0, 0);
        lbl.caption = label;
        lbl.visible = img.visible;
    }
    pic.notify();
}

} // namespace dorvik::graphic
