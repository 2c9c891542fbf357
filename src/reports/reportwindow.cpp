#include "reports/reportwindow.h"

#include "core/units.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace dorvik::reports {

namespace {
// The preview shows the paper at the screen's size: 15 twips to the pixel.
constexpr double kPreviewDotsPerInch = kTwipsPerInch / kTwipsPerPixel;
} // namespace

ReportWindow::ReportWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ReportWindow"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignHCenter);
    layout->addWidget(scroll_);
    // The client area of the summary windows: 11400 by 11115 twips.
    resize(twipsToPixels(11400), twipsToPixels(11115));
}

void ReportWindow::showPages(const Report& report)
{
    auto* pages = new QWidget;
    auto* column = new QVBoxLayout(pages);
    column->setSpacing(12);
    const std::vector<ReportPage> laidOut = report.paginate();
    pageCount_ = int(laidOut.size());
    for (int i = 0; i < pageCount_; ++i) {
        auto* page = new QLabel(pages);
        page->setObjectName(QStringLiteral("page%1").arg(i + 1));
        page->setPixmap(QPixmap::fromImage(pageImage(report, i, kPreviewDotsPerInch)));
        column->addWidget(page);
    }
    scroll_->setWidget(pages); // deletes the pages shown before
}

// ---------------------------------------------------------------------------------------------------

ReportDesigner::ReportDesigner(std::unique_ptr<Report> layout, std::unique_ptr<DataSource> source,
                               const QString& member, Labeller labels)
    : report_(std::move(layout)), source_(std::move(source)), labels_(std::move(labels))
{
    report_->setDataSource(source_.get(), member);
}

ReportDesigner::~ReportDesigner()
{
    delete window_.data();
    report_->setRows(nullptr);
    report_->setDataSource(nullptr, QString());
}

void ReportDesigner::setlabels(document::JobDocument& doc)
{
    if (labels_)
        labels_(*report_, doc);
    if (window_)
        window_->showPages(*report_);
}

void ReportDesigner::refresh()
{
    report_->refresh();
    if (window_)
        window_->showPages(*report_);
}

ReportWindow& ReportDesigner::window()
{
    if (!window_) {
        window_ = new ReportWindow;
        window_->setAttribute(Qt::WA_DeleteOnClose);
        window_->setWindowTitle(report_->title);
        window_->showPages(*report_);
    }
    return *window_;
}

void ReportDesigner::setCaption(const QString& caption)
{
    report_->title = caption;
    if (window_)
        window_->setWindowTitle(caption);
}

void ReportDesigner::show()
{
    ReportWindow& w = window();
    w.showPages(*report_);
    w.show();
}

int ReportDesigner::print(QPagedPaintDevice& device)
{
    return printReport(*report_, device);
}

} // namespace dorvik::reports
