/*
 * Wraps one QPrinter whose settings carry over from dialog to dialog and into the printing itself.
 * The constructor picks PDF output or leaves the default printer; after that the printer's own
 * format is asked each time, as it decides whether a file name is needed. A print with a dialog
 * runs showPrinterDialog() and then device(), while deviceWithoutDialog() does the naming itself.
 */
#include "platform/qt/qtprinter.h"

#include "platform/qt/qtservices.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace dorvik::platform {

QtPrinter::QtPrinter(Output output) : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // Pages are laid out in twips from the corner of the paper, as the printed pages always were.
    printer_->setFullPage(true);
    if (output == Output::Files || QPrinterInfo::availablePrinters().isEmpty())
        printer_->setOutputFormat(QPrinter::PdfFormat);
}

QtPrinter::~QtPrinter() = default;

void QtPrinter::nameNextFile(const PrintedPage& printed)
{
    if (printer_->outputFormat() == QPrinter::PdfFormat)
        printer_->setOutputFileName(
            newPrintFile(printed, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
}

bool QtPrinter::showPrinterDialog(const QString& title, const PrintedPage& printed)
{
    // Runs before the dialog is built, so that the dialog starts from the new file name;
    // cancelling leaves that name set.
    nameNextFile(printed);
    QPrintDialog dialog(printer_.get(), parent);
    dialog.setWindowTitle(title);
    // No page range: a graph is one page.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    const AnswerCursor arrow;
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrinter::showPageSetup(const QString& title)
{
    QPageSetupDialog dialog(printer_.get(), parent);
    dialog.setWindowTitle(title);
    const AnswerCursor arrow;
    return dialog.exec() == QDialog::Accepted;
}

QPagedPaintDevice* QtPrinter::device()
{
    return printer_.get();
}

QPagedPaintDevice* QtPrinter::deviceWithoutDialog(const PrintedPage& printed)
{
    nameNextFile(printed);
    return printer_.get();
}

QString QtPrinter::outputFile() const
{
    // An empty string means that the pages do not go to a PDF file.
    return printer_->outputFormat() == QPrinter::PdfFormat ? printer_->outputFileName() : QString();
}

} // namespace dorvik::platform
