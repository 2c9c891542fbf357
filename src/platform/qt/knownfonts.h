#pragma once
// The fonts pages and windows are drawn with. Both were laid out in twips for Arial, MS Sans Serif,
// MS Serif and Courier New; the Liberation fonts (Debian package fonts-liberation2) have the same
// widths, so they stand for them and a text takes the room it was placed for on every machine,
// whatever other fonts the machine has.

#include <QFont>
#include <QString>
#include <QStringList>

namespace dorvik::platform {

inline constexpr const char* kKnownFontsPackage = "fonts-liberation2";
inline const QString kSansFamily = QStringLiteral("Liberation Sans");
inline const QString kSerifFamily = QStringLiteral("Liberation Serif");
inline const QString kMonoFamily = QStringLiteral("Liberation Mono");

// The families the program asks for and the known family that stands for each.
struct FontStandIn {
    QString asked;
    QString family;
};
const QList<FontStandIn>& fontStandIns();

// The font every window's controls were placed with unless their table names another: MS Sans Serif,
// 8 points.
QFont windowFont();

// The known families this machine lacks (empty when all are there).
QStringList missingKnownFonts();

// At start, once the application exists: registers the stand-ins, gives the application the windows'
// font and, when a known family is missing, says so in one line on standard error (the program goes on
// with what the machine has).
void installKnownFonts();

} // namespace dorvik::platform
