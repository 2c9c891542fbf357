#include "inputdialogs/closesonleaving.h"

#include "platform/qt/helpviewer.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace dorvik::inputdialogs {

ClosesOnLeaving::ClosesOnLeaving(QWidget* dialog) : QObject(dialog), dialog_(dialog)
{
    dialog->installEventFilter(this);
}

bool ClosesOnLeaving::closesDialogs(const QWidget* window, const QWidget* dialog)
{
    if (!window || window == dialog)
        return false;
    if (auto* modal = qobject_cast<const QDialog*>(window); modal && modal->isModal())
        return false;
    if (qobject_cast<const platform::HelpWindow*>(window))
        return false;
    return true;
}

bool ClosesOnLeaving::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dialog_ && event->type() == QEvent::WindowDeactivate && !checkPending_) {
        // The window that takes the activation is known once the deactivation is over.
        checkPending_ = true;
        QPointer<QWidget> dialog(dialog_);
        QTimer::singleShot(0, this, [this, dialog] {
            checkPending_ = false;
            if (dialog && dialog->isVisible() && closesDialogs(QApplication::activeWindow(), dialog))
                dialog->close();
        });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace dorvik::inputdialogs
