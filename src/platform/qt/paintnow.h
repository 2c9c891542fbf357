#pragma once
// Puts on the screen at once what waits to be painted in a widget's window, and only that: for work
// that runs without yielding to events and shows its progress. Painting the whole window instead
// (QWidget::repaint) gives the same picture at many times the cost.

class QWidget;

namespace dorvik::platform {

void paintPendingNow(QWidget* widget);

} // namespace dorvik::platform
