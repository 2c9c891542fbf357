#pragma once
// The hostile texts every box is typed and pasted with: numbers past a double's range, not-a-number and
// infinity, a negative and a negative zero, a word, nothing, a megabyte of digits and a long text.

#include <QString>
#include <QStringList>

namespace dorvik::testing {

inline const QStringList& hostileTexts()
{
    static const QStringList texts{QStringLiteral("1e308"), QStringLiteral("1e309"), QStringLiteral("-1e309"),
                                   QString(400, QLatin1Char('9')), QStringLiteral("NaN"), QStringLiteral("inf"),
                                   QStringLiteral("-5"), QStringLiteral("-0"), QStringLiteral("abc"), QString(),
                                   QString(1 << 20, QLatin1Char('7')), QString(60, QLatin1Char('x'))};
    return texts;
}

} // namespace dorvik::testing
