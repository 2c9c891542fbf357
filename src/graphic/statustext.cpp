// The one-line description of the current anchor that the main window's status bar and the job
// window's status label show: number, product series, helix configuration, angle, datum depth, length.

#include "graphic/drawing.h"
#include "graphic/jobreading.h"

#include "engine/ratings.h"

namespace dorvik::graphic {

namespace {

// A number of the text as the number-to-text conversion writes it. A Null field would make the whole
// joined text Null, which neither the status bar nor the label can show; it shows as nothing instead.
QString numberPiece(const Value& v)
{
    if (v.isNull() || v.isEmpty())
        return QString();
    // Numbers and booleans have a text form of their own. Other values, such as text, are reduced
    // to their leading number first.
    if (v.isNumber() || v.isBool())
        return v.toNumberText();
    return numberToText(v.leadingNumber());
}

} // namespace

// Finds the caption of a helix configuration. The stored values count from 0 and the digits of
// menulevel from 1, so 1 and 2 look for a key starting with "23". Each digit is a single
// character, so a stored value of 9 or more matches nothing. Without a list or a matching row the
// result is empty.
QString catalogueConfigWord(engine::JobContext& job, const Value& reqleadconfiguration,
                            const Value& reqleadconfigurex)
{
    data::Recordset* cat = openRecordset(job.controls.LeadConfiguration);
    if (!cat)
        return QString();
    const bool metric = metricUnits(job);
    const double wantCount = reqleadconfiguration.leadingNumber() + 1;
    const double wantConfig = reqleadconfigurex.leadingNumber() + 1;
    for (cat->moveFirst(); !cat->eof(); cat->moveNext()) {
        const QString key = cat->field(QStringLiteral("menulevel")).toText();
        if (leadingNumber(key.mid(0, 1)) == wantCount && leadingNumber(key.mid(1, 1)) == wantConfig) {
            // The first matching row decides: a Null caption gives empty text, and later rows are
            // not tried.
            const Value caption = cat->field(metric ? QStringLiteral("selectionmetric") : QStringLiteral("selection"));
            return caption.isNull() ? QString() : caption.toText();
        }
    }
    return QString();
}

// Reads whichever anchor row is current and does not move the recordset, so the caller has to
// position it first.
QString anchorStatusHead(engine::JobContext& job)
{
    data::Recordset* rs = openRecordset(job.controls.Anchors);
    if (!rs || !rs->hasCurrent())
        return QString();
    const bool compression = typeText(job).toUpper() == QLatin1String("COMPRES");
    return (compression ? QStringLiteral("Pile #") : QStringLiteral("Anchor #"))
        + numberPiece(rs->field(QStringLiteral("anchornumber")));
}

QString anchorStatusText(DrawingContext& cx)
{
    auto& job = cx.job;
    data::Recordset* rs = openRecordset(job.controls.Anchors);
    if (!rs || !rs->hasCurrent())
        return QString();
    const QString type = typeText(job).toUpper();
    const Value lc = rs->field(QStringLiteral("leadconfiguration"));
    const Value lcx = rs->field(QStringLiteral("leadconfigurex"));

    // The family is asked for only while its control is open. Otherwise the "Product Series:"
    // label stays with nothing after it.
    const QString series = job.controls.AnchorFamily.isOpen() ? engine::currentSeries(job) : QString();

    QString config;
    // Null has to be tested before the number is compared. Without a lead configuration the whole
    // helix part is left out.
    if (lc.isNull()) {
        config.clear();
    } else if (lc.leadingNumber() == 6) {
        // A stored 6 bypasses the catalogue and lists the plate widths themselves: 8, 10 and 12 in
        // the first three fields give "8,10,12". Null widths are skipped.
        config = QStringLiteral("    User Configuration ");
        for (int i = 1; i <= 6; ++i) {
            const Value w = rs->field(QStringLiteral("cpwidth") + QString::number(i));
            if (w.isNull())
                continue;
            if (i > 1)
                config += QLatin1Char(',');
            config += numberToTextTrimmed(w.leadingNumber());
        }
    } else if (lcx.isNull()) {
        config.clear();
    } else {
        // The stored count is one less than the number of helices, so a stored 2 is shown as 3.
        if (type != QLatin1String("SOILNAI"))
            config = QStringLiteral("    Helices:") + numberToText(lc.leadingNumber() + 1);
        if (type == QLatin1String("SOILNAI")) {
            const Value w = rs->field(QStringLiteral("cpwidth1"));
            config += QStringLiteral("    ")
                + (w.isNull() ? QStringLiteral(" ") : QStringLiteral("Helix Diameter: ") + numberPiece(w));
        } else {
            // A lookup set in the drawing context takes precedence over the catalogue. Both
            // receive the stored values, still counted from 0.
            const QString word = cx.getconfigword ? cx.getconfigword(lc, lcx) : catalogueConfigWord(job, lc, lcx);
            config += QStringLiteral("    Config: ") + word;
        }
    }

    // The labels are written even when their fields are Null, so only the values disappear from
    // the line.
    return anchorStatusHead(job)
        + QStringLiteral("    Product Series:") + series
        + config
        + QStringLiteral("    Angle:") + numberPiece(rs->field(QStringLiteral("installangle")))
        + QStringLiteral("    Datum depth:") + numberPiece(rs->field(QStringLiteral("datumdepth")))
        + QStringLiteral("    Length:") + numberPiece(rs->field(QStringLiteral("extensionlength")));
}

} // namespace dorvik::graphic
