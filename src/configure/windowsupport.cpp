/*
 * A click travels from the button through the caller's run into the OptionGroup, and
 * showOptionButtons copies the group's state back to the buttons. The remaining helpers set
 * colours and bring a window forward.
 */
#include "configure/windowsupport.h"

#include "data/eventguard.h"
#include "platform/qt/forecolor.h"

#include <QPalette>
#include <QRadioButton>

namespace dorvik::configure {

std::vector<QRadioButton*> makeOptionButtons(QWidget* parent, OptionGroup& group,
                                             const std::function<void(const std::function<void()>&)>& run)
{
    std::vector<QRadioButton*> buttons;
    for (int i = 0; i < group.size(); ++i) {
        auto* b = new QRadioButton(group[i].caption, parent);
        // Qt would otherwise keep one button checked among all siblings of the parent, mixing
        // separate groups and ruling out an empty selection.
        b->setAutoExclusive(false);
        // The lambda refers to the group itself, so the group must outlive the buttons.
        data::connectGuarded(b, &QRadioButton::clicked, parent, run, [&group, i] { group.select(i); });
        buttons.push_back(b);
    }
    return buttons;
}

void showOptionButtons(const std::vector<QRadioButton*>& buttons, const OptionGroup& group)
{
    for (int i = 0; i < group.size(); ++i) {
        QRadioButton* b = buttons[size_t(i)];
        const OptionState& o = group[i];
        b->setText(o.caption);
        b->setToolTip(o.caption);
        b->setVisible(o.visible);
        b->setEnabled(o.enabled);
        setTextColour(b, o.red ? QColor(255, 0, 0) : QColor(0, 0, 0));
        // Also restores the mark when a click on the selected option has toggled it off;
        // setChecked does not emit clicked, so no handler runs.
        b->setChecked(group.isSelected(i));
    }
}

void setTextColour(QWidget* w, const QColor& colour)
{
    platform::setForeColor(w, colour);
}

void takeBackground(QWidget* window, const QWidget* jobWindow)
{
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, jobWindow->palette().color(QPalette::Window));
    window->setPalette(pal);
    window->setAutoFillBackground(true);
}

void showInFront(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace dorvik::configure
