#pragma once
// A job document bound to its data controls and drawn on its picture model, without a window: the
// fixture of the drawing tests. Jobs are made from the shipped template in a fresh program folder.

#include "data/programfolder.h"
#include "engine/jobcontext.h"
#include "graphic/drawing.h"
#include "graphic/pictureitems.h"
#include "support/application.h"
#include "support/fixturejob.h"
#include "support/fixtures.h"
#include "support/readable.h"

#include <memory>

namespace dorvik::graphictest {

using dorvik::testing::ensureApplication;

// The members the fixture job binds, constructed before it (the application first, as a window's would).
struct DrawnJobParts {
    testing::TempProgramFolder folder;
    document::JobDocument doc;
    DrawnJobParts() { ensureApplication(); }
};

struct DrawnJob : DrawnJobParts, testing::FixtureJob {
    engine::JobContext& job = doc.job;
    document::JobDocument& vars = doc; // the drawing variables, with a fresh window's values
    graphic::PictureModel& picture = doc.picture;
    graphic::WindowControls controls;
    std::unique_ptr<graphic::DrawingContext> cx;

    // A new job of the given units ("English" or "Metric") and type, as the New-job command leaves it:
    // no soil layers, no water table, 75 ft (30 m) shown, 6396 twips wide, the first anchor 10 ft long.
    explicit DrawnJob(const QString& units = QStringLiteral("English"),
                      const QString& type = QStringLiteral("tension"))
        : FixtureJob(folder, doc.job, QStringLiteral("drawn"))
    {
        setJob(QStringLiteral("units"), units);
        setJob(QStringLiteral("anchortype"), type);
        setJob(QStringLiteral("depthshown"), units == QLatin1String("Metric") ? 30 : 75);
        if (units == QLatin1String("Metric"))
            vars.factor = 80 * 3.2f;
        job.mainWindow.displayMetric = units == QLatin1String("Metric");
        cx = std::make_unique<graphic::DrawingContext>(doc, controls, folder.path());
        graphic::createRuntimeLabels(picture);
        vars.maxac = 250;
    }

    void setJob(const QString& field, const Value& v) { setJobInfo(field, v); }

    // A soil layer, read back in the stored order (ascending depth).
    void addLayer(double depth, const QString& soiltype, const Value& c, const Value& phi, const Value& n,
                  const Value& gamma, const QString& picturefile)
    {
        addSoilLayer(depth, {{"soiltype", soiltype}, {"c", c}, {"phi", phi}, {"N", n}, {"gamma", gamma},
                             {"PICTUREFILE", picturefile}});
        job.soilLayers().requery();
    }

    // A profile or failure-surface point, sorted by x, read back in the stored order.
    void addPoint(data::Recordset& rs, double x, double y)
    {
        FixtureJob::addPoint(rs, numberToTextTrimmed(x), numberToTextTrimmed(y),
                             QStringLiteral("%1").arg(x + 10000, 12, 'f', 3, QLatin1Char('0')));
        rs.requery();
    }

    // Moves Anchors to slot n (1..8) and sets fields there.
    void setAnchor(int n, Fields fields) { setAnchorFields(n, fields); }

    // The reference job of the drawing tests: three layers, a water table at 12.5.
    void addThreeLayers()
    {
        addLayer(0, QStringLiteral("Clay"), QStringLiteral("1250"), QStringLiteral("0"), QStringLiteral("10"),
                 QStringLiteral("120"), QStringLiteral("SL_1"));
        addLayer(8, QStringLiteral("Sand"), QStringLiteral("0"), QStringLiteral("32"), QStringLiteral("25"),
                 QStringLiteral("115"), QStringLiteral("SL_0"));
        addLayer(20, QStringLiteral("Organics"), QStringLiteral("300"), QStringLiteral("0"), QString(),
                 QStringLiteral("95"), QStringLiteral("SL_3"));
    }

    graphic::PictureLine& line(const char* name, int i = 0) { return picture.line(QString::fromLatin1(name), i); }
    graphic::PictureLabel& label(const char* name, int i = 0) { return picture.label(QString::fromLatin1(name), i); }
    graphic::PictureImage& image(const char* name, int i = 0) { return picture.image(QString::fromLatin1(name), i); }

    // Visible labels of a run-time pool (by the first nine characters of their names), in order.
    std::vector<graphic::PictureLabel*> shownPool(const char* prefix)
    {
        std::vector<graphic::PictureLabel*> out;
        for (const QString& n : picture.labelNames())
            if (n.left(9) == QLatin1String(prefix) && picture.label(n).visible)
                out.push_back(&picture.label(n));
        return out;
    }
    QStringList captions(const std::vector<graphic::PictureLabel*>& labels)
    {
        QStringList out;
        for (auto* l : labels)
            out << l->caption;
        return out;
    }
};

inline QStringList numbers(std::initializer_list<int> values)
{
    QStringList out;
    for (int v : values)
        out << numberToText(v);
    return out;
}

} // namespace dorvik::graphictest
