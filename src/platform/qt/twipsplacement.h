#pragma once
// Controls placed in twips, as every window of the program is laid out. The placement remembers the
// twip rectangle it was given, so a control read back gives exactly what was placed (pixels would lose
// up to 14 twips), and a window can be laid out from a table of its controls.

#include "core/units.h"

#include <QHash>
#include <QRectF>
#include <QWidget>
#include <initializer_list>

namespace dorvik::platform {

struct TwipsRect {
    double left = 0, top = 0, width = 0, height = 0;
};

class TwipsPlacement {
public:
    struct Entry {
        QWidget* control;
        TwipsRect rect;
    };

    void place(QWidget* control, const TwipsRect& r);
    void place(QWidget* control, double left, double top, double width, double height)
    {
        place(control, TwipsRect{left, top, width, height});
    }
    // A window's controls from one table: { {box, {left, top, width, height}}, ... }.
    void placeAll(std::initializer_list<Entry> table);

    // What was placed; a control never placed gives its pixel geometry in twips.
    QRectF twips(const QWidget* control) const;
    void setLeft(QWidget* control, double left);
    void setTop(QWidget* control, double top);
    void setWidth(QWidget* control, double width);

private:
    QHash<const QWidget*, QRectF> places_;
};

} // namespace dorvik::platform
