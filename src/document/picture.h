#pragma once
// The job picture as data, held by the job document. The old window drew with hundreds of line, label
// and image controls; here each is a plain item in a named array with twip geometry, colour and
// visibility, and one painter draws them all. Drawing procedures change items and call notify();
// tests read positions straight from the model without looking at pixels.
//
// Coordinates are twips, x to the right and y downward from the top left of the window's client area.
// The screen painter scales once (15 twips per pixel); a printer or PDF painter scales 1440 per inch
// and calls paint() with the same model.
//
// Names are matched without regard to case, as the window's controls always were. A single control is
// an array of one element (index 0).

#include "core/units.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QPainter;

namespace dorvik::document {

using dorvik::kTwipsPerInch;
using dorvik::kTwipsPerPixel;
using dorvik::pixelsToTwips;
using dorvik::twipsToPixels;

// How a label's caption is set (exposed for the tests). A label shows no more of its caption than fits
// its box at its smallest type, whatever the length of the text behind it: the part that can show at
// all, cut before anything is measured or laid out.
QString captionPartShown(const QString& caption, double boxWidth, double boxHeight, int smallestPixelSize);
// The pixel size a one-line caption is set in so that it fits `width`: the largest size from `font`'s
// own down to two thirds of it that fits, else that smallest size. `trials` counts the measurements.
int fittedPixelSize(QFont font, const QString& caption, double width, int* trials = nullptr);

enum class DrawMode { CopyPen, Blackness };
enum class BorderStyle { Transparent, Solid, Dash, Dot, DashDot, DashDotDot, InsideSolid };

struct PictureLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QColor color = Qt::black;
    int borderWidth = 1;            // pixels on screen, as the old controls counted it
    BorderStyle borderStyle = BorderStyle::Solid;
    DrawMode drawMode = DrawMode::CopyPen;
    bool visible = false;
    QString tag;
};

struct PictureLabel {
    double left = 0, top = 0, width = 0, height = 0;
    QString caption;
    QColor foreColor = Qt::black;
    QColor backColor = Qt::white;
    bool transparent = true;        // background not painted
    bool border = false;            // single-line border
    QString fontName;               // empty: the window's font
    double fontSize = 8.25;         // points
    bool bold = false;
    // The caption is one character of the old symbol font (code 108 filled circle, 231 and 233 arrows);
    // the painter draws the mark itself as a shape, so no symbol font has to be installed.
    bool symbolFont = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool visible = false;
    QString tag;
};

struct PictureImage {
    double left = 0, top = 0, width = 0, height = 0;
    QString file;                   // full path of a JPEG; empty: no picture
    bool stretch = true;
    bool visible = false;
    QString tag;
};

// A line drawn straight onto the surface (not a control); it vanishes when the surface is cleared.
struct SurfaceSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QColor color = Qt::black;
};

class PictureModel : public QObject {
    Q_OBJECT
public:
    explicit PictureModel(QObject* parent = nullptr);

    // Declaring arrays (elements 0..count-1, default state) and single items. Declaring an existing name
    // again keeps its items and only grows the array.
    void declareLines(const QString& name, int count);
    void declareLabels(const QString& name, int count);
    void declareImages(const QString& name, int count);
    void declareLine(const QString& name) { declareLines(name, 1); }
    void declareLabel(const QString& name) { declareLabels(name, 1); }
    void declareImage(const QString& name) { declareImages(name, 1); }

    // Element access. An unknown name or an index outside the array throws std::out_of_range.
    PictureLine& line(const QString& name, int index = 0);
    const PictureLine& line(const QString& name, int index = 0) const;
    PictureLabel& label(const QString& name, int index = 0);
    const PictureLabel& label(const QString& name, int index = 0) const;
    PictureImage& image(const QString& name, int index = 0);
    const PictureImage& image(const QString& name, int index = 0) const;

    bool hasLines(const QString& name) const;
    bool hasLabels(const QString& name) const;
    bool hasImages(const QString& name) const;
    int lineCount(const QString& name) const;   // 0 when unknown
    int labelCount(const QString& name) const;
    int imageCount(const QString& name) const;

    // Names in the order they were declared (the window's load order), as declared.
    QStringList lineNames() const { return lineOrder_; }
    QStringList labelNames() const { return labelOrder_; }
    QStringList imageNames() const { return imageOrder_; }

    // The drawing surface: Line draws a segment, Cls clears every segment (the items stay).
    void Line(double x1, double y1, double x2, double y2, const QColor& color = Qt::black);
    void Cls();
    const std::vector<SurfaceSegment>& surface() const { return surface_; }

    // The topmost visible label under a point in twips (labels declared later lie on top).
    struct Hit {
        QString name;
        int index = 0;
    };
    std::optional<Hit> labelAt(const QPointF& twips) const;
    std::optional<Hit> imageAt(const QPointF& twips) const;
    // The same among the named arrays only (the later declared on top).
    std::optional<Hit> labelAt(const QPointF& twips, const QStringList& among) const;
    std::optional<Hit> imageAt(const QPointF& twips, const QStringList& among) const;

    // Paints the whole picture on a painter whose coordinates are twips: surface segments, images,
    // lines, then labels, each group in declaration order.
    void paint(QPainter& painter) const;

    // Tells the views that items changed.
    void notify() { emit changed(); }

    // A readable stand-in for a symbol-font character code (for texts, not for painting).
    static QString symbolText(const QString& caption);

signals:
    void changed();

private:
    template <class T> struct Array {
        QString name;
        std::vector<T> items;
    };
    template <class T>
    static T& at(QHash<QString, Array<T>>& map, const QString& name, int index);
    template <class T>
    static const T& at(const QHash<QString, Array<T>>& map, const QString& name, int index);
    // The topmost visible item of `map` under `p`, the last declared array and item first.
    template <class T>
    static std::optional<Hit> topmostAt(const QHash<QString, Array<T>>& map, const QStringList& order, const QPointF& p);

    QHash<QString, Array<PictureLine>> lines_;
    QHash<QString, Array<PictureLabel>> labels_;
    QHash<QString, Array<PictureImage>> images_;
    QStringList lineOrder_, labelOrder_, imageOrder_;
    std::vector<SurfaceSegment> surface_;
    mutable QHash<QString, QImage> imageCache_;
};

} // namespace dorvik::document
