#pragma once
// A printer for the tests: the printer dialog is answered as scripted and the pages go to a PDF file
// in a temporary folder, whose text and pictures the tests read back.

#include "platform/services.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>

namespace dorvik::printing::testing {

class PdfPrinter : public platform::PrinterService {
public:
    PdfPrinter() : saved_(platform::services().printer) { platform::services().printer = this; }
    ~PdfPrinter() override { platform::services().printer = saved_; }
    PdfPrinter(const PdfPrinter&) = delete;
    PdfPrinter& operator=(const PdfPrinter&) = delete;

    QStringList asked;          // "print:<title>", "setup:<title>"
    QStringList pages;          // the pages printed or offered in the dialog, "<job file> <page>"
    std::deque<bool> answers;   // accept or cancel, in order; when empty, accept
    bool failing = false;       // no device to print on
    std::function<void()> whileOpen; // runs while the printer dialog is open (what the user sees then)

    bool showPrinterDialog(const QString& title, const platform::PrintedPage& printed) override
    {
        pages << printed.jobFile + QLatin1Char(' ') + printed.page;
        if (whileOpen)
            whileOpen();
        return answer(QStringLiteral("print:") + title);
    }
    bool showPageSetup(const QString& title) override { return answer(QStringLiteral("setup:") + title); }
    QPagedPaintDevice* device() override
    {
        if (failing)
            return nullptr;
        writer_ = std::make_unique<QPdfWriter>(pdfPath());
        writer_->setResolution(600);
        writer_->setPageSize(QPageSize(QPageSize::Letter));
        writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
        return writer_.get();
    }
    QPagedPaintDevice* deviceWithoutDialog(const platform::PrintedPage& printed) override
    {
        pages << printed.jobFile + QLatin1Char(' ') + printed.page;
        return device();
    }
    QString outputFile() const override { return pdfPath(); }
    // Closes the PDF file (the writer writes it out when it goes).
    void finish() { writer_.reset(); }
    QString pdfPath() const { return dir_.filePath(QStringLiteral("page.pdf")); }

private:
    bool answer(const QString& call)
    {
        asked << call;
        if (answers.empty())
            return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    platform::PrinterService* saved_;
    QTemporaryDir dir_;
    std::unique_ptr<QPdfWriter> writer_;
};

} // namespace dorvik::printing::testing
