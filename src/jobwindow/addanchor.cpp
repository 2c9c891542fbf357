#include "jobwindow/addanchor.h"

#include "jobwindow/frmdocument.h"

#include "data/programfolder.h"
#include "graphic/jobreading.h"
#include "platform/services.h"

#include <QStringList>

#include <vector>

namespace dorvik::jobwindow {

namespace {

// What a new anchor takes over from the last one in use. anchornumber and datumx stay the slot's own.
QStringList copiedFields()
{
    QStringList f{QStringLiteral("extensionlength"), QStringLiteral("installangle"), QStringLiteral("datumdepth"),
                  QStringLiteral("leadconfigurex"), QStringLiteral("leadconfiguration"), QStringLiteral("anchorfamily")};
    for (int i = 1; i <= 6; ++i)
        f << QStringLiteral("cpwidth%1").arg(i);
    for (int i = 1; i <= 6; ++i)
        f << QStringLiteral("cpdistance%1").arg(i);
    for (int i = 1; i <= 4; ++i)
        f << QStringLiteral("discwidth%1").arg(i);
    for (int i = 1; i <= 4; ++i)
        f << QStringLiteral("discdistance%1").arg(i);
    f << QStringLiteral("platethickness") << QStringLiteral("plategrade") << QStringLiteral("method")
      << QStringLiteral("calculate") << QStringLiteral("frictionmaterial");
    return f;
}

double lengthOf(const data::Recordset& rs)
{
    const Value v = rs.field(QStringLiteral("extensionlength"));
    return v.isNull() ? 0.0 : v.leadingNumber();
}

} // namespace

int addAnchorRecord(engine::JobContext& job)
{
    auto& rs = job.anchors();
    const QStringList fields = copiedFields();

    // 1. The template: the last anchor in use in stored order.
    std::vector<Value> templ;
    double templLength = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (lengthOf(rs) > 0) {
            templ.clear();
            for (const QString& f : fields)
                templ.push_back(rs.field(f));
            templLength = lengthOf(rs);
        }
    }

    // 2. The free slot among the first eight records.
    rs.moveFirst();
    int looked = 0;
    bool found = false;
    while (!rs.eof() && looked < 8) {
        if (lengthOf(rs) == 0) {
            found = true;
            break;
        }
        rs.moveNext();
        ++looked;
    }
    if (!found)
        return -1;

    // 3. Fill it.
    rs.edit();
    if (templLength == 0) {
        // 10 job length units: 10 ft, or 10 m in a metric job.
        rs.setField(QStringLiteral("extensionlength"), 10);
        rs.setField(QStringLiteral("installangle"), 90);
        rs.setField(QStringLiteral("datumdepth"), 0);
    } else {
        const QString type = graphic::typeText(job).toUpper();
        const bool shifted = type == QLatin1String("TIEBACK") || type == QLatin1String("SOILNAI");
        for (int i = 0; i < fields.size(); ++i) {
            Value v = templ[static_cast<std::size_t>(i)];
            // Tiebacks and soil-nail walls stack their anchors 3 length units apart.
            if (fields[i] == QLatin1String("datumdepth") && shifted && !v.isNull())
                v = Value(v.leadingNumber() + 3);
            rs.setField(fields[i], v);
        }
    }
    rs.update();
    return rs.absolutePosition();
}

void ImbAnchorBox_Click(frmdocument& w)
{
    auto& rs = w.Anchors.recordset();
    const int added = addAnchorRecord(w.job);
    if (added >= 0) {
        // 4. The drop-in of the anchor picture: down to ground zero, then left to where the anchors
        // stand. The steps are not timed; only the end is seen.
        w.picture.declareImage(QStringLiteral("ImgAnchorMove"));
        auto& img = w.picture.image(QStringLiteral("ImgAnchorMove"));
        img.left = 5000;
        img.top = 0;
        img.visible = true;
        for (double top = 0; top <= w.Graphiczero; top += 200)
            img.top = top;
        const double target = w.istieback ? w.Graphicleft : 3000;
        for (double left = 5000; left >= target; left -= 200)
            img.left = left;

        // 5. The sound, when the user wants sound effects; the sound service stays silent on a machine
        // without sound.
        Value sound = Value::null();
        if (w.Settings.isOpen()) {
            auto& settings = w.Settings.recordset();
            if (!settings.hasCurrent())
                settings.moveFirst();
            if (settings.hasCurrent())
                sound = settings.field(QStringLiteral("soundeffects"));
        }
        // True is stored as a yes/no field, or as -1 by older files.
        const bool wanted = sound.isBool() ? sound.boolValue() : (sound.isNumber() && sound.leadingNumber() == -1);
        if (wanted)
            if (platform::SoundService* s = platform::services().sound)
                s->play(data::programFolder() + QStringLiteral("/newanchor.wav"));
        img.visible = false;
        w.picture.notify();
        w.drawanchors(true);
    }

    // 6.
    if (rs.eof())
        rs.moveFirst();
    w.pleaserun(true);
}

} // namespace dorvik::jobwindow
