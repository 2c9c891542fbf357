// Pages printed to PDF files: each print a new file named after the job and the page, numbered when
// the name is taken, in the desktop's documents folder when there is one, else beside the job.

#include "platform/qt/qtprinter.h"
#include "support/application.h"
#include "support/fixtures.h"
#include "support/readable.h"

#include <QDir>
#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dorvik;

namespace {

struct PrintFileCase {
    const char* name;
    const char* jobFile;       // relative to the job folder; "Dorvik-01" is a job never saved
    bool documents;            // the documents folder exists
    QStringList taken;         // files already in the folder the print goes to
    const char* expected;      // relative to the home folder
};

class PrintFiles : public ::testing::TestWithParam<PrintFileCase> {};

} // namespace

TEST_P(PrintFiles, NewFileNamedAfterTheJobAndThePage)
{
    const PrintFileCase& c = GetParam();
    const dorvik::testing::TempHome home(c.documents);
    QDir(home.path()).mkdir("jobs");
    const QString jobFile = QString::fromLatin1(c.jobFile) == "Dorvik-01"
                                ? QStringLiteral("Dorvik-01")
                                : home.path() + "/jobs/" + QString::fromLatin1(c.jobFile);
    const QString target = c.documents ? home.documents() : QFileInfo(jobFile).isAbsolute()
                                                                ? home.path() + "/jobs"
                                                                : home.path();
    for (const QString& t : c.taken) {
        QFile f(target + '/' + t);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(platform::newPrintFile({jobFile, "shotgun report"}, home.documents()),
              home.path() + '/' + QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintFiles,
    ::testing::Values(
        PrintFileCase{"FreeNameInDocuments", "Dorvik-pier.mdb", true, {}, "Documents/Dorvik-pier shotgun report.pdf"},
        PrintFileCase{"TakenNameNumbered", "Dorvik-pier.mdb", true, {"Dorvik-pier shotgun report.pdf"},
                      "Documents/Dorvik-pier shotgun report 2.pdf"},
        PrintFileCase{"NextFreeNumber", "Dorvik-pier.mdb", true,
                      {"Dorvik-pier shotgun report.pdf", "Dorvik-pier shotgun report 2.pdf"},
                      "Documents/Dorvik-pier shotgun report 3.pdf"},
        PrintFileCase{"NoDocumentsFolderBesideTheJob", "Dorvik-pier.mdb", false, {"Dorvik-pier shotgun report.pdf"},
                      "jobs/Dorvik-pier shotgun report 2.pdf"},
        PrintFileCase{"UnsavedJobWithoutDocumentsInHome", "Dorvik-01", false, {}, "Dorvik-01 shotgun report.pdf"}),
    dorvik::testing::namedBy([](const PrintFileCase& c) { return c.name; }));

// The printer without a printer: two prints in a row that show no dialog leave two files, and the
// printer says which file each went to.
TEST(QtPrinterToFiles, TwoPrintsInARowLeaveTwoFiles)
{
    dorvik::testing::ensureApplication();
    const dorvik::testing::TempHome home(true);
    platform::QtPrinter printer(platform::QtPrinter::Output::Files);
    const platform::PrintedPage page{home.path() + "/Dorvik-pier.mdb", "shotgun report"};
    QStringList written;
    for (const char* text : {"first", "second"}) {
        QPagedPaintDevice* device = printer.deviceWithoutDialog(page);
        ASSERT_NE(device, nullptr);
        QPainter painter;
        ASSERT_TRUE(painter.begin(device));
        painter.drawText(100, 100, QString::fromLatin1(text));
        ASSERT_TRUE(painter.end());
        written << printer.outputFile();
    }
    EXPECT_EQ(written.join('\n'), home.documents() + "/Dorvik-pier shotgun report.pdf\n" + home.documents()
                                       + "/Dorvik-pier shotgun report 2.pdf");
    for (const QString& file : written)
        EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
}
