#pragma once
// The text colour a window gives one of its controls (a label, a check box, an option). It is the
// colour of the enabled control only: a disabled control keeps the style's disabled look, so a slot
// that cannot be chosen never reads like one that can.

class QColor;
class QWidget;

namespace dorvik::platform {

void setForeColor(QWidget* control, const QColor& colour);

} // namespace dorvik::platform
