// The fonts pages and windows are drawn with: every family the program asks for resolves to the known
// family that stands for it, the test programs see no other fonts, and a machine without them is told
// which package to install.

#include "platform/qt/knownfonts.h"
#include "support/application.h"
#include "support/readable.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace dorvik;

namespace {

struct AskedFamily {
    const char* asked;
    QString resolved;
};

class AskedFamilies : public ::testing::TestWithParam<AskedFamily> {};

// The start of the program on whatever fonts there are; it goes on with some font.
[[noreturn]] void startWithTheFontsThereAre()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "test_platform";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    platform::installKnownFonts();
    std::exit(QFontInfo(QGuiApplication::font()).family().isEmpty() ? 1 : 0);
}

} // namespace

TEST_P(AskedFamilies, ResolveToTheirStandIn)
{
    dorvik::testing::ensureApplication();
    QFont f(QString::fromLatin1(GetParam().asked));
    f.setPointSizeF(8.25);
    EXPECT_EQ(QFontInfo(f).family(), GetParam().resolved);
}

INSTANTIATE_TEST_SUITE_P(KnownFonts, AskedFamilies,
                         ::testing::Values(AskedFamily{"Arial", platform::kSansFamily},
                                           AskedFamily{"MS Sans Serif", platform::kSansFamily},
                                           AskedFamily{"Times New Roman", platform::kSerifFamily},
                                           AskedFamily{"MS Serif", platform::kSerifFamily},
                                           AskedFamily{"Ms Serif", platform::kSerifFamily}, // as the picture's labels write it
                                           AskedFamily{"Courier New", platform::kMonoFamily}),
                         dorvik::testing::namedBy([](const AskedFamily& a) { return a.asked; }));

TEST(KnownFonts, WindowsAreSetInMsSansSerifEightPoints)
{
    dorvik::testing::ensureApplication();
    const QFont f = QApplication::font();
    EXPECT_EQ(QFontInfo(f).family(), platform::kSansFamily);
    EXPECT_EQ(f.pointSizeF(), 8);
}

// Extra fonts on the machine must neither hide nor make a failure: the tests see the known fonts only.
TEST(KnownFonts, TheTestsSeeTheKnownFontsAndNoOthers)
{
    dorvik::testing::ensureApplication();
    EXPECT_TRUE(platform::missingKnownFonts().isEmpty());
    // Qt lists the generic families ("Sans Serif", ...) too; they lead to the known ones.
    for (const QString& family : QFontDatabase::families()) {
        const QString resolved = QFontInfo(QFont(family)).family();
        EXPECT_TRUE(resolved == platform::kSansFamily || resolved == platform::kSerifFamily
                    || resolved == platform::kMonoFamily)
            << family.toStdString() << " is " << resolved.toStdString();
    }
}

// On a machine with other fonts only, the program starts and says in one line what to install.
TEST(KnownFontsDeathTest, AMissingKnownFontIsToldWithItsPackage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile conf(dir.filePath(QStringLiteral("fonts.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write(QStringLiteral("<?xml version=\"1.0\"?><fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>"
                              "<cachedir>%1</cachedir></fontconfig>")
                   .arg(dir.filePath(QStringLiteral("cache")))
                   .toUtf8());
    conf.close();
    const QByteArray saved = qgetenv("FONTCONFIG_FILE");
    qputenv("FONTCONFIG_FILE", conf.fileName().toLocal8Bit());
    EXPECT_EXIT(startWithTheFontsThereAre(), ::testing::ExitedWithCode(0),
        "dorvik: fonts missing \\(Liberation Sans, Liberation Serif, Liberation Mono\\)[^\n]*"
        "install the package fonts-liberation2\n");
    qputenv("FONTCONFIG_FILE", saved);
}
