#pragma once
// The printer service on Qt's print support: the printer dialog and the page setup dialog work on one
// QPrinter that keeps the user's choices for the whole session. Where the machine has no printer, the
// printer prints to PDF files: each print a new file, in the user's documents folder when there is one.

#include "platform/services.h"

#include <memory>

class QPrinter;
class QWidget;

namespace dorvik::platform {

class QtPrinter : public PrinterService {
public:
    // Files: pages go to PDF files even where the machine has a printer.
    enum class Output { DefaultPrinter, Files };
    explicit QtPrinter(Output output = Output::DefaultPrinter);
    ~QtPrinter() override;
    bool showPrinterDialog(const QString& title, const PrintedPage& printed) override;
    bool showPageSetup(const QString& title) override;
    QPagedPaintDevice* device() override;
    QPagedPaintDevice* deviceWithoutDialog(const PrintedPage& printed) override;
    QString outputFile() const override;
    QWidget* parent = nullptr;

private:
    // Printing to files, the next print goes to a new one named after `printed`.
    void nameNextFile(const PrintedPage& printed);
    std::unique_ptr<QPrinter> printer_;
};

} // namespace dorvik::platform
