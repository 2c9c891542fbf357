#pragma once
// Pinned outputs: a test takes the figures and texts a path gives today and keeps their digest, so that
// work that must not change them (speed work) is checked against what it started from.

#include <QCryptographicHash>
#include <QString>
#include <QStringList>

namespace dorvik::testing {

// A figure with every digit it has: any change of it changes the digest.
inline QString pinnedFigure(double x)
{
    return QString::number(x, 'g', 17);
}

// The SHA-256 of the parts, one per line, in hexadecimal.
inline QString pinDigest(const QStringList& parts)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(parts.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace dorvik::testing
