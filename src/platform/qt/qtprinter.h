#pragma once
// The printer service on Qt's print support: the printer dialog and the page setup dialog work on one
// QPrinter that keeps the user's choices for the whole session. Where the machine has no printer, the
// printer prints to a PDF file beside the user's documents.

#include "platform/services.h"

#include <memory>

class QPrinter;
class QWidget;

namespace dorvik::platform {

class QtPrinter : public PrinterService {
public:
    QtPrinter();
    ~QtPrinter() override;
    bool showPrinterDialog(const QString& title) override;
    bool showPageSetup(const QString& title) override;
    QPagedPaintDevice* device() override;
    QWidget* parent = nullptr;

private:
    std::unique_ptr<QPrinter> printer_;
};

} // namespace dorvik::platform
