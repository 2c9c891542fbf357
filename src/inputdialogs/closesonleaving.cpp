#include "inputdialogs/closesonleaving.h"

#include "data/eventguard.h"
#include "platform/qt/helpviewer.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace dorvik::inputdialogs {

ClosesOnLeaving::ClosesOnLeaving(QWidget* dialog) : QObject(dialog), dialog_(dialog)
{
    dialog->installEventFilter(this);
    // The focus moving to another window also counts when the dialog itself was never made active
    // (a desktop that does not hand the focus to new windows).
    data::connectGuarded(qApp, &QGuiApplication::focusWindowChanged, this, data::partsGuarded({}), [this] { checkLater(); });
}

void ClosesOnLeaving::checkLater()
{
    if (checkPending_)
        return;
    // The window that takes the activation is known once the change is over.
    checkPending_ = true;
    QPointer<QWidget> dialog(dialog_);
    QTimer::singleShot(0, this, [this, dialog] {
        checkPending_ = false;
        if (dialog && dialog->isVisible() && closesDialogs(QApplication::activeWindow(), dialog))
            dialog->close();
    });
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
    if (watched == dialog_ && event->type() == QEvent::WindowDeactivate)
        checkLater();
    return QObject::eventFilter(watched, event);
}

} // namespace dorvik::inputdialogs
