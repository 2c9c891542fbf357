#include "reports/reportwindow.h"

#include "core/units.h"
#include "platform/qt/windowstacking.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace dorvik::reports {

namespace {
// The preview shows the paper at the screen's size: 15 twips to the pixel.
constexpr double kPreviewDotsPerInch = kTwipsPerInch / kTwipsPerPixel;
// What a window manager's frame adds to a window not yet shown, whose frame is still unknown: 16 pixels
// across for the borders and 48 down for the borders and the title bar.
constexpr int kFrameAllowance = 16;

// The client area of the summary windows: 11400 by 11115 twips.
QSize pagesClientSize()
{
    return QSize(twipsToPixels(11400), twipsToPixels(11115));
}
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
    resize(pagesClientSize());
}

void ReportWindow::fitToScreen()
{
    // The screen the user works on: the active window's, else the one the preview would open on.
    QWidget* active = QApplication::activeWindow();
    QScreen* on = active && active != this ? active->screen() : screen();
    if (!on)
        return;
    const QRect room = on->availableGeometry();
    // Room for the title bar and the borders the window manager adds around the client area.
    const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize(kFrameAllowance, 3 * kFrameAllowance);
    if (isVisible() && room.contains(frameGeometry()))
        return;
    const QRect placed = previewFrameGeometry(pagesClientSize(), frame, room);
    resize(placed.size() - frame);
    move(placed.topLeft());
}

QRect previewFrameGeometry(const QSize& wanted, const QSize& frame, const QRect& room)
{
    const QSize fitted = wanted.boundedTo(room.size() - frame);
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, fitted + frame, room);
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

void ReportDesigner::show(QWidget* opener)
{
    ReportWindow& w = window();
    if (opener)
        platform::keepAbove(&w, opener);
    w.showPages(*report_);
    // Pages are taller than most screens: the preview scrolls them within the screen it opens on.
    w.fitToScreen();
    w.show();
}

int ReportDesigner::print(QPagedPaintDevice& device)
{
    return printReport(*report_, device);
}

} // namespace dorvik::reports
