/*
 * Decides whether a soil layer field may hold a value, for stored values and for text still being
 * typed. The text check first tests the form of the number, then hands the text to the same range
 * test that stored values go through, so both share one set of limits. Depths are compared in feet
 * after conversion from the job's unit; other checked fields are compared as they stand.
 */
#include "engine/soilrange.h"

#include "engine/module1.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace dorvik::engine {

namespace {

bool isDepth(const QString& field)
{
    return field.compare(QLatin1String("depth"), Qt::CaseInsensitive) == 0;
}

bool outside(double x, double limit)
{
    // The finite test is needed because NaN compares false with any limit and would otherwise
    // count as inside. The limit itself is allowed.
    return !std::isfinite(x) || std::fabs(x) > limit;
}

// A number at the start, read the way the engine reads it ("1000 psf" is 1000), and not followed by
// a comma and a digit: "1,5" or "1,000" would read as 1.
bool startsWithNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?(,[0-9])?"));
    QString packed = text;
    // With blanks removed first, "1, 5" is caught just like "1,5". The third group captures only a
    // comma directly followed by a digit, so "5, approx" still passes.
    packed.remove(QRegularExpression(QStringLiteral("\\s")));
    const QRegularExpressionMatch m = number.match(packed);
    return m.hasMatch() && !m.hasCaptured(3);
}

} // namespace

bool isRangedSoilField(const QString& field)
{
    for (const char* name : kRangedSoilFields)
        if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

double soilFigure(const Value& stored)
{
    try {
        return stored.leadingNumber();
    } catch (const ValueError&) {
        // Infinity carries the failure on as a figure that the range test rejects, so callers need
        // no exception handling.
        return std::numeric_limits<double>::infinity(); // a number too large to read at all
    }
}

bool soilValuePossible(JobContext& job, const QString& field, const Value& stored)
{
    if (stored.isNull() || !isRangedSoilField(field))
        return true;
    const double x = soilFigure(stored);
    if (isDepth(field)) {
        Value v(x);
        // The finite test comes first, so an unreadable depth never reaches the unit conversion.
        return std::isfinite(x) && !outside(LengthFromJobUnits(job, v), kDeepestLayerFeet);
    }
    return !outside(x, kLargestSoilFigure);
}

QString soilTextRefusal(JobContext& job, const QString& field, const QString& caption, const QString& text)
{
    if (!isRangedSoilField(field) || text.trimmed().isEmpty())
        return {};
    // Both tests are needed: "5000" is well formed but too deep in feet, while "1,5" would pass
    // the range as 1.
    if (startsWithNumber(text) && soilValuePossible(job, field, Value(text)))
        return {};
    QString range;
    if (isDepth(field)) {
        const bool metric = isMetricJob(job);
        // The message shows the limit in the job's own unit: 1000 ft reads as 304.8 m in a metric
        // job.
        const double limit = metric ? kDeepestLayerFeet * 0.3048 : kDeepestLayerFeet;
        range = QStringLiteral("a depth between %1 and %2 %3")
                    .arg(numberToTextTrimmed(-limit), numberToTextTrimmed(limit), metric ? QStringLiteral("m") : QStringLiteral("ft"));
    } else {
        range = QStringLiteral("a number between %1 and %2")
                    .arg(numberToTextTrimmed(-kLargestSoilFigure), numberToTextTrimmed(kLargestSoilFigure));
    }
    return QStringLiteral("\"%1\" is not a value a soil can have. Please enter %2 for %3.")
        .arg(textForMessage(text), range, caption);
}

} // namespace dorvik::engine
