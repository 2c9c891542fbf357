#include "platform/qt/qtprinter.h"

#include <QDir>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace dorvik::platform {

QtPrinter::QtPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // Pages are laid out in twips from the corner of the paper, as the printed pages always were.
    printer_->setFullPage(true);
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath("Quorlex.pdf"));
    }
}

QtPrinter::~QtPrinter() = default;

bool QtPrinter::showPrinterDialog(const QString& title)
{
    QPrintDialog dialog(printer_.get(), parent);
    dialog.setWindowTitle(title);
    // No page range: a graph is one page.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrinter::showPageSetup(const QString& title)
{
    QPageSetupDialog dialog(printer_.get(), parent);
    dialog.setWindowTitle(title);
    return dialog.exec() == QDialog::Accepted;
}

QPagedPaintDevice* QtPrinter::device()
{
    return printer_.get();
}

} // namespace dorvik::platform
