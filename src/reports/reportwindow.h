#pragma once
// A report designer with its window: the layout (report.h), the data source it owns and the member it
// asks for, the labelling of its header from its job, and a modeless preview window that shows the laid
// out pages. Printing goes to any paged device without a dialog. Destroying the designer closes its
// window and releases its data source, which runs the data source's clean-up.

#include "reports/datasources.h"
#include "reports/report.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QScrollArea;
class QVBoxLayout;

namespace dorvik::document {
class JobDocument;
}

namespace dorvik::reports {

// The preview window: the pages one under the other, each as the paper shows it.
class ReportWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReportWindow(QWidget* parent = nullptr);
    // Lays the report's pages out anew and shows them.
    void showPages(const Report& report);
    int pageCount() const { return pageCount_; }
    // Sizes and places the window so that it, with its frame, lies within the available area of the
    // screen the user works on; a window that already does is left where it is.
    void fitToScreen();

private:
    QScrollArea* scroll_ = nullptr;
    int pageCount_ = 0;
};

// Where a preview window whose pages want the client size `wanted` goes on a screen's available area
// `room`, its frame taking `frame` more: centred, and no larger than the room (the pages scroll).
QRect previewFrameGeometry(const QSize& wanted, const QSize& frame, const QRect& room);

class ReportDesigner {
public:
    using Labeller = std::function<void(Report&, document::JobDocument&)>;

    // A designer of `layout` on `source` asking for `member`; `labels` fills its header from a job.
    ReportDesigner(std::unique_ptr<Report> layout, std::unique_ptr<DataSource> source, const QString& member,
                   Labeller labels);
    ~ReportDesigner();
    ReportDesigner(const ReportDesigner&) = delete;
    ReportDesigner& operator=(const ReportDesigner&) = delete;

    Report& report() { return *report_; }
    DataSource& dataSource() { return *source_; }

    void setlabels(document::JobDocument& doc);
    // Asks the data source for the member again (data::DataError passes to the caller) and lays the
    // pages out anew in the window when it is open.
    void refresh();
    // The preview window (made on first use) with its title.
    ReportWindow& window();
    void setCaption(const QString& caption);
    // Shows the preview window, modeless, with the pages as they are now; opened from a tool window
    // (`opener`), it stays above that window.
    void show(QWidget* opener = nullptr);
    // Prints every page on the device; ReportError when the device cannot be printed on.
    int print(QPagedPaintDevice& device);

private:
    std::unique_ptr<Report> report_;
    std::unique_ptr<DataSource> source_;
    Labeller labels_;
    QPointer<ReportWindow> window_;
};

} // namespace dorvik::reports
