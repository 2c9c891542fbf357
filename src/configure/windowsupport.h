#pragma once
// What the configuration subsystem's windows share: option buttons that show an OptionGroup (the group
// keeps the selection, which may be none, and the buttons only show it, with their captions, visible
// and enabled states and red custom marks), the job window's background, and the modeless showing.

#include "configure/optiongroup.h"

#include <QColor>

#include <functional>
#include <vector>

class QRadioButton;
class QWidget;

namespace dorvik::configure {

// One button per option of `group`, children of `parent`. A click selects the option through `run`,
// which runs the selection (under the window's guard) and shows the window again.
std::vector<QRadioButton*> makeOptionButtons(QWidget* parent, OptionGroup& group,
                                             const std::function<void(const std::function<void()>&)>& run);
void showOptionButtons(const std::vector<QRadioButton*>& buttons, const OptionGroup& group);
void setTextColour(QWidget* w, const QColor& colour);
// The window takes the job window's background colour.
void takeBackground(QWidget* window, const QWidget* jobWindow);
// Shows a new window modeless, in front and active.
void showInFront(QWidget* window);

} // namespace dorvik::configure
