#pragma once
// The input dialogs close themselves as soon as another window of the program becomes the active
// window (the main window with its job windows, another dialog). The windows a dialog opens for itself
// do not count: message boxes and the colour dialog (modal dialogs), and the help viewer. Switching to
// another program does not close it either.

#include <QObject>

class QWidget;

namespace dorvik::inputdialogs {

class ClosesOnLeaving : public QObject {
    Q_OBJECT
public:
    // Watches `dialog` (and is owned by it); closes it when it loses the activation to a window that counts.
    explicit ClosesOnLeaving(QWidget* dialog);
    // Whether activating `window` closes a dialog: any window of the program but the dialog itself, a
    // modal dialog and the help viewer.
    static bool closesDialogs(const QWidget* window, const QWidget* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkLater();
    QWidget* dialog_;
    bool checkPending_ = false;
};

} // namespace dorvik::inputdialogs
