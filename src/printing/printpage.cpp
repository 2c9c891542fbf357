/*
 * Turns page operations given in twips into QPainter calls and keeps a record of each one. The
 * constructor scales the painter once, so coordinates, font sizes and measured widths can all stay
 * in twips, and pen widths are the one value converted back. Printing text moves the shared
 * position CurrentX, CurrentY, while lines and pictures leave it alone. With a null painter the
 * page is still measured and recorded in the same way.
 */
#include "printing/printpage.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace dorvik::printing {

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kTwipsPerPoint = 20;

} // namespace

PrintPage::PrintPage(QPainter* painter, const QPaintDevice* device) : painter_(painter)
{
    // The horizontal resolution serves both axes: at 600 dpi a twip is 600 / 1440 = 0.417 pixels.
    // Without a device, or with one reporting 0, the scale stays 1.
    if (device && device->logicalDpiX() > 0)
        dpiScale_ = device->logicalDpiX() / kTwipsPerInch;
    if (painter_) {
        painter_->save();
        painter_->scale(dpiScale_, dpiScale_);
    }
}

// Undoes the constructor's save, so the painter must outlive the page and its save and restore
// calls must be balanced by then.
PrintPage::~PrintPage()
{
    if (painter_)
        painter_->restore();
}

QFont PrintPage::font() const
{
    // The size is rounded to a whole twip and kept at 1 or more, because Qt rejects a pixel size
    // of 0. For example, 14.25 points give int(285.5) = 285.
    QFont f(fontName_);
    // The painter counts twips: a point is 20 of them.
    f.setPixelSize(std::max(1, int(fontSize_ * kTwipsPerPoint + 0.5)));
    f.setBold(bold_);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void PrintPage::setFont(const QString& name, double points, bool bold)
{
    fontName_ = name;
    fontSize_ = points;
    bold_ = bold;
}

void PrintPage::setFontName(const QString& name) { fontName_ = name; }
void PrintPage::setFontSize(double points) { fontSize_ = points; }
void PrintPage::setFontBold(bool bold) { bold_ = bold; }

double PrintPage::lineHeight() const
{
    return QFontMetricsF(font()).height();
}

double PrintPage::textWidth(const QString& text) const
{
    return QFontMetricsF(font()).horizontalAdvance(text);
}

void PrintPage::print(const QString& text, bool endLine)
{
    const QFont f = font();
    const QFontMetricsF metrics(f);
    PrintOp op;
    op.kind = PrintOp::Kind::Text;
    op.from = QPointF(CurrentX, CurrentY);
    op.text = text;
    op.width = metrics.horizontalAdvance(text);
    op.color = ForeColor;
    op.fontSize = fontSize_;
    op.font = f;
    op.bold = bold_;
    ops_.push_back(op);
    if (painter_ && !text.isEmpty()) {
        painter_->setFont(f);
        painter_->setPen(ForeColor);
        // drawText takes the baseline, whereas CurrentY is the top of the line, hence the added
        // ascent.
        painter_->drawText(QPointF(CurrentX, CurrentY + metrics.ascent()), text);
    }
    // The line's height comes from the font of this last piece, even if an earlier piece on the
    // same line was taller.
    if (endLine) {
        CurrentX = 0;
        CurrentY += metrics.height();
    } else {
        CurrentX += op.width;
    }
}

void PrintPage::newLine()
{
    print(QString(), true);
}

void PrintPage::line(double x1, double y1, double x2, double y2, const QColor& color)
{
    PrintOp op;
    op.kind = PrintOp::Kind::Line;
    op.from = QPointF(x1, y1);
    op.to = QPointF(x2, y2);
    op.color = color.isValid() ? color : ForeColor;
    op.penWidth = penWidth_;
    op.style = style_;
    ops_.push_back(op);
    if (painter_) {
        QPen pen(op.color);
        // The painter's scale also applies to the pen, so the width is divided by it first: 2
        // pixels at 600 dpi become 4.8 twips and are drawn 2 pixels wide.
        pen.setWidthF(penWidth_ / dpiScale_);
        pen.setStyle(style_);
        painter_->setPen(pen);
        painter_->drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
}

void PrintPage::picture(const QImage& image, const QRectF& rect)
{
    PrintOp op;
    op.kind = PrintOp::Kind::Picture;
    op.from = rect.topLeft();
    op.to = rect.bottomRight();
    ops_.push_back(op);
    if (painter_ && !image.isNull())
        painter_->drawImage(rect, image);
}

QStringList PrintPage::texts() const
{
    QStringList out;
    for (const PrintOp& op : ops_)
        if (op.kind == PrintOp::Kind::Text && !op.text.isEmpty())
            out << op.text;
    return out;
}

} // namespace dorvik::printing
