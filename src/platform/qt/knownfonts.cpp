/*
 * Makes requests for the older font names land on the Liberation families. installKnownFonts()
 * ties the parts together: it feeds the table to Qt, sets the application font, itself one of the
 * replaced names, and then compares the needed families with the installed ones.
 */
#include "platform/qt/knownfonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>

namespace dorvik::platform {

const QList<FontStandIn>& fontStandIns()
{
    static const QList<FontStandIn> standIns{
        {QStringLiteral("Arial"), kSansFamily},
        {QStringLiteral("MS Sans Serif"), kSansFamily},
        {QStringLiteral("Times New Roman"), kSerifFamily},
        {QStringLiteral("MS Serif"), kSerifFamily},
        {QStringLiteral("Courier New"), kMonoFamily},
    };
    return standIns;
}

QFont windowFont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8);
    return f;
}

QStringList missingKnownFonts()
{
    // Reading the installed families needs a QGuiApplication, so this cannot be called before the
    // application object exists.
    const QStringList present = QFontDatabase::families();
    QStringList missing;
    // If only Liberation Mono is absent, the list holds that one name.
    for (const QString& family : {kSansFamily, kSerifFamily, kMonoFamily})
        if (!present.contains(family, Qt::CaseInsensitive))
            missing << family;
    return missing;
}

void installKnownFonts()
{
    // Qt looks a family up without regard to case, so "Ms Serif" finds its stand-in too.
    for (const FontStandIn& s : fontStandIns())
        QFont::insertSubstitution(s.asked, s.family);
    QGuiApplication::setFont(windowFont());
    const QStringList missing = missingKnownFonts();
    if (!missing.isEmpty())
        std::fprintf(stderr, "dorvik: fonts missing (%s): pages and windows use other fonts and may not fit; "
                             "install the package %s\n",
                     qPrintable(missing.join(QStringLiteral(", "))), kKnownFontsPackage);
}

} // namespace dorvik::platform
