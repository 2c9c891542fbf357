#pragma once
// Where the main window stands between runs: four keys under the program's title "Quorlex", section
// "Settings", each in twips as decimal text.

#include "mainwindow/viewrules.h"

#include <QList>
#include <QRect>
#include <QString>
#include <memory>

class QSettings;

namespace dorvik::mainwindow {

class PlacementStore {
public:
    // Tests keep their placement in a file of their own instead of the user's settings.
    static void setFileOverride(const QString& iniPath);
    static std::unique_ptr<QSettings> open();

    // The stored placement; a key that is missing or holds no number keeps its default.
    static Placement read();
    static void write(const Placement& p);
};

// Pixels <-> twips for a window rectangle.
QRect placementToPixels(const Placement& p);
Placement pixelsToPlacement(const QRect& r);

// A window rectangle moved and shrunk as little as needed so that it lies on one of the screens; a
// rectangle on no screen goes to the top left of the first one. Nothing changes without screens.
QRect keepOnScreen(const QRect& r, const QList<QRect>& screens);

// Window > Cascade: the places of `count` job windows in a client area, each one `step` pixels (a
// title bar) right of and below the one before. Every window has the same usable size: the area less
// the steps of the windows after it, and never less than half the area each way; windows that would
// reach past the area start again at its top left corner.
QList<QRect> cascadeRects(int count, const QRect& area, int step);

} // namespace dorvik::mainwindow
