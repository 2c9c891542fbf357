/*
 * Keeps each placed control's twip rectangle as doubles in a hash, beside the pixel geometry set
 * on the widget; the setters read that rectangle, change one value and place it again.
 */
#include "platform/qt/twipsplacement.h"

namespace dorvik::platform {

void TwipsPlacement::place(QWidget* control, const TwipsRect& r)
{
    places_[control] = QRectF(r.left, r.top, r.width, r.height);
    control->setGeometry(twipsToPixels(r.left), twipsToPixels(r.top), twipsToPixelSize(r.width),
                         twipsToPixelSize(r.height));
}

void TwipsPlacement::placeAll(std::initializer_list<Entry> table)
{
    for (const Entry& e : table)
        place(e.control, e.rect);
}

QRectF TwipsPlacement::twips(const QWidget* control) const
{
    auto it = places_.find(control);
    // The stored rectangle wins even when the widget has since been moved or resized by other
    // means.
    if (it != places_.end())
        return *it;
    const QRect g = control->geometry();
    return QRectF(pixelsToTwips(g.x()), pixelsToTwips(g.y()), pixelsToTwips(g.width()), pixelsToTwips(g.height()));
}

void TwipsPlacement::setLeft(QWidget* control, double left)
{
    // For a control never placed this starts from its pixel geometry, which place then stores as
    // its twips.
    const QRectF r = twips(control);
    place(control, left, r.top(), r.width(), r.height());
}

void TwipsPlacement::setTop(QWidget* control, double top)
{
    const QRectF r = twips(control);
    place(control, r.left(), top, r.width(), r.height());
}

void TwipsPlacement::setWidth(QWidget* control, double width)
{
    const QRectF r = twips(control);
    place(control, r.left(), r.top(), width, r.height());
}

} // namespace dorvik::platform
