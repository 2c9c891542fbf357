/*
 * Interprets job-table values and builds the texts stored for points. Field reads go through
 * currentField, which answers Null where there is nothing to read, and the value tests accept
 * Null. xsortKey takes its sign from pointText, so both work in one precision.
 */
#include "jobwindow/jobtables.h"

#include <cmath>

namespace dorvik::jobwindow {

bool isFreeSlot(const Value& extensionlength)
{
    return extensionlength.isNull() || extensionlength.leadingNumber() == 0;
}

bool hasDatumX(const data::Recordset& anchors)
{
    return anchors.fieldCount() > 21 && anchors.hasField(QStringLiteral("datumx"));
}

double datumX(const data::Recordset& anchors)
{
    if (!hasDatumX(anchors))
        return 0;
    return currentField(anchors, QStringLiteral("datumx")).leadingNumber();
}

ApplicationType applicationType(const Value& anchortype)
{
    if (!anchortype.isText())
        return ApplicationType::Unknown;
    const QString& t = anchortype.textValue();
    if (t == QLatin1String("compression"))
        return ApplicationType::Compression;
    if (t == QLatin1String("tension"))
        return ApplicationType::Tension;
    if (t == QLatin1String("tieback"))
        return ApplicationType::Tieback;
    if (t == QLatin1String("soilnail"))
        return ApplicationType::Soilnail;
    return ApplicationType::Unknown;
}

bool hasTiebackGeometry(const Value& anchortype)
{
    if (anchortype.isNull())
        return false;
    // Cut to seven characters, "soilnail" reads "soilnai"; longer words with these beginnings
    // match too, unlike in applicationType.
    const QString seven = anchortype.toText().left(7);
    return seven == QLatin1String("tieback") || seven == QLatin1String("soilnai");
}

Value currentField(const data::Recordset& rs, const QString& name)
{
    // While a record is being edited its fields stay readable, even with no current one.
    if (!rs.hasCurrent() && !rs.editing())
        return Value::null();
    const int i = rs.fieldIndex(name);
    if (i < 0)
        return Value::null();
    return rs.field(i);
}

Value currentField(const data::DataControl& control, const QString& name)
{
    if (!control.isOpen())
        return Value::null();
    return currentField(control.recordset(), name);
}

bool hasLeadingNumber(const QString& text)
{
    // Blanks go wherever they stand, so "- 5" passes as "-5".
    QString t;
    for (QChar ch : text)
        if (!ch.isSpace())
            t += ch;
    int i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    if (i < t.size() && t[i] == '.')
        ++i;
    // A sign or point alone is not enough: "-." ends here without a digit.
    return i < t.size() && t[i].isDigit();
}

QString pointText(double v, PointPrecision precision)
{
    if (precision == PointPrecision::Single)
        return numberToText(double(float(v)), 7);
    return numberToText(v, 15);
}

QString xsortKey(double x, PointPrecision precision)
{
    const QString sign = pointText(x, precision).left(1);
    QString shifted;
    if (precision == PointPrecision::Single) {
        const float s = std::fabs(float(x)) + 10000.0f;
        shifted = numberToText(double(s), 7);
    } else {
        shifted = numberToText(std::fabs(x) + 10000.0, 15);
    }
    // Adding 10000 pads |x| to five whole digits: 3 gives " 10003", and skipping the blank, the 1
    // and the next digit leaves "003".
    return sign + shifted.mid(3, 5);
}

} // namespace dorvik::jobwindow
