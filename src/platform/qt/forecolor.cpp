/*
 * Recolours a control's text through a changed copy of its palette; the Disabled group is not in
 * the loop, so its colours stay.
 */
#include "platform/qt/forecolor.h"

#include <QPalette>
#include <QWidget>

namespace dorvik::platform {

void setForeColor(QWidget* control, const QColor& colour)
{
    QPalette p = control->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            p.setColor(group, role, colour);
    control->setPalette(p);
}

} // namespace dorvik::platform
