#pragma once
// A printed page in twips, written the way the printed pages are specified: a current position
// (CurrentX, CurrentY), a font, texts printed at the position that either stay on the line (the
// position moves right by the text's width) or end it (back to the left edge, one line lower), lines
// between two points and pictures stretched into rectangles. It draws on a QPainter whose device is a
// printer, a PDF file or an image, scaled once to 1440 twips per inch, and keeps a record of every
// operation with its place, which is what the tests read.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;
class QPaintDevice;

namespace dorvik::printing {

struct PrintOp {
    enum class Kind { Line, Text, Picture };
    Kind kind = Kind::Line;
    QPointF from, to;   // a line; a text's position (from); a picture's rectangle (from, to)
    QString text;
    double width = 0;    // a text's advance in twips, in its font
    QColor color;
    double fontSize = 0; // points
    QFont font;          // a text's font, its pixel size in twips
    bool bold = false;
    int penWidth = 1;
    Qt::PenStyle style = Qt::SolidLine;
};

class PrintPage {
public:
    // Draws on `painter` (may be null: the page is only recorded), which must be begun on `device`.
    PrintPage(QPainter* painter, const QPaintDevice* device);
    ~PrintPage();
    PrintPage(const PrintPage&) = delete;
    PrintPage& operator=(const PrintPage&) = delete;

    double CurrentX = 0;
    double CurrentY = 0;
    QColor ForeColor = Qt::black;

    void setFont(const QString& name, double points, bool bold);
    void setFontName(const QString& name);
    void setFontSize(double points);
    void setFontBold(bool bold);
    QString fontName() const { return fontName_; }
    double fontSize() const { return fontSize_; }
    bool fontBold() const { return bold_; }

    // Pen of the lines: width in device pixels (as the printer counts it) and dash style.
    void setDrawWidth(int pixels) { penWidth_ = pixels; }
    void setDrawStyle(Qt::PenStyle style) { style_ = style; }

    // Prints at the current position; stays on the line or ends it.
    void print(const QString& text, bool endLine);
    // Ends the line without text.
    void newLine();
    // A line in the given colour (the fore colour when invalid).
    void line(double x1, double y1, double x2, double y2, const QColor& color = QColor());
    // A picture stretched into a rectangle.
    void picture(const QImage& image, const QRectF& rect);

    const std::vector<PrintOp>& ops() const { return ops_; }
    // The texts printed, in order.
    QStringList texts() const;
    // The line height of the current font in twips.
    double lineHeight() const;
    // The advance of `text` in the current font, in twips.
    double textWidth(const QString& text) const;

private:
    QFont font() const;
    QPainter* painter_;
    double dpiScale_ = 1;
    QString fontName_ = QStringLiteral("Arial");
    double fontSize_ = 10;
    bool bold_ = false;
    int penWidth_ = 1;
    Qt::PenStyle style_ = Qt::SolidLine;
    std::vector<PrintOp> ops_;
};

} // namespace dorvik::printing
