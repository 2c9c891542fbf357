/*
 * Keeps the job picture as named arrays of lines, labels and images plus a list of loose segments,
 * finds the label or image under a point, and paints everything in twips. An array must be
 * declared before its elements are accessed. The maps are keyed by lower-case name, while the
 * order lists keep the spelling of the first declaration. Painting walks those lists forward and
 * hit tests walk them backward, so of two overlapping labels the one painted last is found first.
 * Line() and Cls() emit changed() themselves; after declaring or editing items the caller has to
 * call notify().
 */
#include "document/picture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace dorvik::document {

namespace {
// No glyph is narrower than this share of its type size (a hair space aside).
constexpr double kNarrowestGlyph = 0.1;
} // namespace

// Gives an upper bound, not an exact fit: the lines the box can hold times the narrowest glyphs on
// a line, each rounded up. A box of 300 by 200 with a smallest size of 110 gives 2 lines of 29
// characters, so 58 are kept.
QString captionPartShown(const QString& caption, double boxWidth, double boxHeight, int smallestPixelSize)
{
    const double size = std::max(1, smallestPixelSize);
    const double lines = std::max(1.0, std::ceil(std::max(0.0, boxHeight) / size));
    const double perLine = std::ceil(std::max(0.0, boxWidth) / (kNarrowestGlyph * size)) + 1;
    // The ceiling keeps the count within the integer range for the cast below, however large the
    // box.
    const double most = std::min(lines * perLine, 1e6);
    return caption.size() > most ? caption.left(qsizetype(most)) : caption;
}

// The font is taken by value, so the trial sizes never reach the caller's font. The returned size
// can still be too wide when even the smallest one does not fit.
int fittedPixelSize(QFont font, const QString& caption, double width, int* trials)
{
    const int full = font.pixelSize();
    // paint() cuts the caption with this same integer expression; change both together, or the cut
    // could remove text that would still show.
    const int smallest = full * 2 / 3;
    int measured = 0;
    auto advance = [&](int size) {
        ++measured;
        font.setPixelSize(std::max(1, size));
        return QFontMetricsF(font).horizontalAdvance(caption);
    };
    auto fits = [&](int size) { return advance(size) <= width; };
    // The width grows nearly in step with the size: one measurement at full size gives a first guess,
    // a few more settle it on the largest size that fits.
    const double atFull = advance(full);
    int size = full;
    if (atFull > width) {
        // Scales by the measured ratio: size 165 with an advance of 1200 for a width of 1000 gives
        // 137. The full size is already known to be too wide, hence the limit of full - 1; the
        // inner max keeps clamp's bounds in order when full is 0 or less.
        size = std::clamp(int(std::floor(full * width / atFull)), smallest, std::max(smallest, full - 1));
        if (fits(size)) {
            while (size < full - 1 && fits(size + 1))
                ++size;
        } else {
            // The loop stops at the last size whose next smaller one fits, so the answer is one
            // below it. If 137 and 136 fail and 135 fits, it stops at 136 and the result is 135.
            // At the smallest size the max holds the result there.
            while (size > smallest && !fits(size - 1))
                --size;
            size = std::max(smallest, size - 1);
        }
    }
    if (trials)
        *trials = measured;
    return size;
}

PictureModel::PictureModel(QObject* parent) : QObject(parent) {}

namespace {
// Only a new key adds to the order list, so declaring a name again in another case neither
// duplicates it nor changes its shown spelling.
template <class T, class Map>
void declareIn(Map& map, QStringList& order, const QString& name, int count)
{
    const QString key = name.toLower();
    auto it = map.find(key);
    if (it == map.end()) {
        it = map.insert(key, {name, {}});
        order << name;
    }
    // Growing can move the elements: references obtained earlier from line(), label() or image()
    // for this array must not be used afterwards.
    if (int(it->items.size()) < count)
        it->items.resize(size_t(count));
}
} // namespace

void PictureModel::declareLines(const QString& name, int count)
{
    declareIn<PictureLine>(lines_, lineOrder_, name, count);
}

void PictureModel::declareLabels(const QString& name, int count)
{
    declareIn<PictureLabel>(labels_, labelOrder_, name, count);
}

void PictureModel::declareImages(const QString& name, int count)
{
    declareIn<PictureImage>(images_, imageOrder_, name, count);
}

template <class T>
T& PictureModel::at(QHash<QString, Array<T>>& map, const QString& name, int index)
{
    auto it = map.find(name.toLower());
    if (it == map.end())
        throw std::out_of_range("no picture item named " + name.toStdString());
    // A negative index has to be refused before the cast to size_t, which would turn it into a
    // huge one.
    if (index < 0 || index >= int(it->items.size()))
        throw std::out_of_range("picture item " + name.toStdString() + " has no element " + std::to_string(index));
    return it->items[size_t(index)];
}

template <class T>
const T& PictureModel::at(const QHash<QString, Array<T>>& map, const QString& name, int index)
{
    auto it = map.find(name.toLower());
    if (it == map.end())
        throw std::out_of_range("no picture item named " + name.toStdString());
    if (index < 0 || index >= int(it->items.size()))
        throw std::out_of_range("picture item " + name.toStdString() + " has no element " + std::to_string(index));
    return it->items[size_t(index)];
}

PictureLine& PictureModel::line(const QString& name, int index) { return at(lines_, name, index); }
const PictureLine& PictureModel::line(const QString& name, int index) const { return at(lines_, name, index); }
PictureLabel& PictureModel::label(const QString& name, int index) { return at(labels_, name, index); }
const PictureLabel& PictureModel::label(const QString& name, int index) const { return at(labels_, name, index); }
PictureImage& PictureModel::image(const QString& name, int index) { return at(images_, name, index); }
const PictureImage& PictureModel::image(const QString& name, int index) const { return at(images_, name, index); }

bool PictureModel::hasLines(const QString& name) const { return lines_.contains(name.toLower()); }
bool PictureModel::hasLabels(const QString& name) const { return labels_.contains(name.toLower()); }
bool PictureModel::hasImages(const QString& name) const { return images_.contains(name.toLower()); }

int PictureModel::lineCount(const QString& name) const
{
    auto it = lines_.find(name.toLower());
    return it == lines_.end() ? 0 : int(it->items.size());
}

int PictureModel::labelCount(const QString& name) const
{
    auto it = labels_.find(name.toLower());
    return it == labels_.end() ? 0 : int(it->items.size());
}

int PictureModel::imageCount(const QString& name) const
{
    auto it = images_.find(name.toLower());
    return it == images_.end() ? 0 : int(it->items.size());
}

void PictureModel::Line(double x1, double y1, double x2, double y2, const QColor& color)
{
    surface_.push_back({x1, y1, x2, y2, color});
    emit changed();
}

void PictureModel::Cls()
{
    surface_.clear();
    emit changed();
}

template <class T>
std::optional<PictureModel::Hit> PictureModel::topmostAt(const QHash<QString, Array<T>>& map, const QStringList& order,
                                                         const QPointF& p)
{
    for (int n = int(order.size()) - 1; n >= 0; --n) {
        // operator[] of a const QHash returns a copy, which this reference keeps alive for the
        // loop.
        const Array<T>& a = map[order[n].toLower()];
        for (int i = int(a.items.size()) - 1; i >= 0; --i) {
            const T& item = a.items[size_t(i)];
            // The right and bottom edges are outside: an item at left 100 with width 50 covers 100
            // up to but not including 150, so adjoining items never share a point. An item of zero
            // width or height is never hit.
            if (item.visible && p.x() >= item.left && p.x() < item.left + item.width && p.y() >= item.top
                && p.y() < item.top + item.height)
                return Hit{a.name, i};
        }
    }
    return std::nullopt;
}

std::optional<PictureModel::Hit> PictureModel::labelAt(const QPointF& p) const
{
    return topmostAt(labels_, labelOrder_, p);
}

std::optional<PictureModel::Hit> PictureModel::imageAt(const QPointF& p) const
{
    return topmostAt(images_, imageOrder_, p);
}

// Follows the declaration order, not the caller's, so that topmostAt() still finds the later
// declared item first. Names that were never declared drop out here.
static QStringList declaredAmong(const QStringList& order, const QStringList& among)
{
    QStringList names;
    for (const QString& n : order)
        if (among.contains(n, Qt::CaseInsensitive))
            names << n;
    return names;
}

std::optional<PictureModel::Hit> PictureModel::labelAt(const QPointF& p, const QStringList& among) const
{
    return topmostAt(labels_, declaredAmong(labelOrder_, among), p);
}

std::optional<PictureModel::Hit> PictureModel::imageAt(const QPointF& p, const QStringList& among) const
{
    return topmostAt(images_, declaredAmong(imageOrder_, among), p);
}

QString PictureModel::symbolText(const QString& caption)
{
    if (caption.isEmpty())
        return caption;
    // Only the first character decides, and a mark replaces the whole caption: "lamp" becomes a
    // filled circle, since "l" is code 108. Call it for symbol captions only.
    switch (caption.at(0).unicode()) {
    case 108: return QString(QChar(0x25CF)); // filled circle
    case 231: return QString(QChar(0x2794)); // arrow to the right
    case 233: return QString(QChar(0x2B07)); // arrow downward
    default: return caption;
    }
}

static Qt::PenStyle penStyle(BorderStyle s)
{
    switch (s) {
    case BorderStyle::Transparent: return Qt::NoPen;
    case BorderStyle::Dash: return Qt::DashLine;
    case BorderStyle::Dot: return Qt::DotLine;
    case BorderStyle::DashDot: return Qt::DashDotLine;
    case BorderStyle::DashDotDot: return Qt::DashDotDotLine;
    // Solid and InsideSolid both end here.
    default: return Qt::SolidLine;
    }
}

// The marks of the old symbol font, drawn as shapes in the label's colour: an em square of the
// label's font size, placed in the label by its alignment. Returns false for a code that is no mark.
static bool paintSymbol(QPainter& p, const PictureLabel& l, const QRectF& r)
{
    if (l.caption.isEmpty())
        return false;
    const ushort code = l.caption.at(0).unicode();
    if (code != 108 && code != 231 && code != 233)
        return false;
    // The mark never exceeds its label: 12 points are 240 twips, but in a label of 300 by 180 the
    // square is 180.
    const double em = std::max(1.0, std::min({l.fontSize * 20.0, r.width(), r.height()}));
    double x = r.left();
    if (l.alignment & Qt::AlignHCenter)
        x = r.center().x() - em / 2;
    else if (l.alignment & Qt::AlignRight)
        x = r.right() - em;
    double y = r.top();
    if (l.alignment & Qt::AlignVCenter)
        y = r.center().y() - em / 2;
    else if (l.alignment & Qt::AlignBottom)
        y = r.bottom() - em;
    const QRectF box(x, y, em, em);

    // Without the matching restore the brush would stay set, and drawRect() in paint() would fill
    // the next bordered label with it.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(l.foreColor);
    const double c = em / 2;
    if (code == 108) {
        const double d = em * 0.8;
        p.drawEllipse(QRectF(box.left() + (em - d) / 2, box.top() + (em - d) / 2, d, d));
    } else {
        // A heavy arrow pointing right; the downward one is the same shape turned a quarter.
        const QPointF right[7] = {{0.05 * em, c - 0.13 * em}, {0.55 * em, c - 0.13 * em}, {0.55 * em, c - 0.38 * em},
                                  {0.95 * em, c},             {0.55 * em, c + 0.38 * em}, {0.55 * em, c + 0.13 * em},
                                  {0.05 * em, c + 0.13 * em}};
        QPointF shape[7];
        // Swapping x and y points the arrow downward: the tip at (0.95 em, c) moves to (c, 0.95
        // em). The shape is symmetric about its axis, so the mirroring does not show.
        for (int i = 0; i < 7; ++i)
            shape[i] = code == 231 ? box.topLeft() + right[i] : box.topLeft() + QPointF(right[i].y(), right[i].x());
        p.drawPolygon(shape, 7);
    }
    p.restore();
    return true;
}

void PictureModel::paint(QPainter& p) const
{
    p.save();
    // The font of the surface painted on (the window's): a label that names no font of its own is
    // drawn in it, not in the font the label drawn before it asked for.
    const QFont surfaceFont = p.font();
    for (const SurfaceSegment& s : surface_) {
        p.setPen(QPen(s.color, kTwipsPerPixel));
        p.drawLine(QPointF(s.x1, s.y1), QPointF(s.x2, s.y2));
    }
    for (const QString& name : imageOrder_) {
        // The const hash returns a temporary here. The loop keeps it alive because .items is a
        // direct member access; fetching the items through a function that returns a reference
        // could leave them dangling.
        for (const PictureImage& im : images_[name.toLower()].items) {
            if (!im.visible || im.file.isEmpty())
                continue;
            auto cached = imageCache_.find(im.file);
            // Each path is read once and kept for the model's life. A file that fails to load is
            // kept too, as a null image, so it is not tried again at every repaint.
            if (cached == imageCache_.end())
                cached = imageCache_.insert(im.file, QImage(im.file));
            if (cached->isNull())
                continue;
            // Without stretch the image's own pixel size decides and the item's width and height
            // are ignored for painting, though imageAt() still tests against them.
            const QRectF target(im.left, im.top, im.stretch ? im.width : pixelsToTwips(cached->width()),
                                im.stretch ? im.height : pixelsToTwips(cached->height()));
            p.drawImage(target, *cached);
        }
    }
    for (const QString& name : lineOrder_) {
        for (const PictureLine& l : lines_[name.toLower()].items) {
            if (!l.visible || l.borderStyle == BorderStyle::Transparent)
                continue;
            const QColor c = l.drawMode == DrawMode::Blackness ? QColor(Qt::black) : l.color;
            // A width of 0 is raised to one pixel, as Qt would draw a zero-width pen at one device
            // pixel whatever the scale.
            p.setPen(QPen(c, std::max(1, l.borderWidth) * kTwipsPerPixel, penStyle(l.borderStyle)));
            p.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
        }
    }
    for (const QString& name : labelOrder_) {
        for (const PictureLabel& l : labels_[name.toLower()].items) {
            if (!l.visible)
                continue;
            const QRectF r(l.left, l.top, l.width, l.height);
            // Background, border and text follow in this order, so that the fill cannot cover the
            // other two.
            if (!l.transparent)
                p.fillRect(r, l.backColor);
            if (l.border) {
                p.setPen(QPen(Qt::black, kTwipsPerPixel));
                p.drawRect(r);
            }
            // A symbol caption with a code that is no mark falls through and is drawn as plain
            // text in the surface font.
            if (l.symbolFont && paintSymbol(p, l, r))
                continue;
            QFont f = surfaceFont;
            if (!l.fontName.isEmpty() && !l.symbolFont)
                f.setFamily(l.fontName);
            // The painter's unit is the twip, so the pixel size is given in twips: 8.25 points
            // become 165.
            f.setPixelSize(std::max(1, int(std::lround(l.fontSize * 20.0)))); // points -> twips
            f.setBold(l.bold);
            p.setFont(f);
            p.setPen(l.foreColor);
            const QString text = captionPartShown(l.symbolFont ? symbolText(l.caption) : l.caption, r.width(),
                                                  r.height(), f.pixelSize() * 2 / 3);
            int flags = int(l.alignment) | Qt::TextWordWrap;
            // The fonts of this machine may be wider than the ones the window was laid out with: a
            // one-line caption that would wrap out of its label is set a little smaller instead.
            if (!text.isEmpty() && r.width() > 0 && r.height() > 0) {
                const double line = QFontMetricsF(f).height();
                // Only a label less than two lines high, whose wrapped text overflows by more than
                // one twip, is set smaller; taller labels keep their size and wrap.
                if (r.height() < 2 * line && p.boundingRect(r, flags, text).height() > r.height() + 1) {
                    f.setPixelSize(fittedPixelSize(f, text, r.width()));
                    p.setFont(f);
                    // With wrapping off the caption is not broken for width, even when the
                    // smallest size is still too wide.
                    flags &= ~Qt::TextWordWrap;
                }
            }
            p.drawText(r, flags, text);
        }
    }
    p.restore();
}

} // namespace dorvik::document
