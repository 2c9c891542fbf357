#pragma once
// The soft-soil warning: a modal caution, shown by a graph run of a compression job with very soft or
// loose layers and a square-shaft anchor, that shaft buckling may govern. "OK" closes it; "Don't remind
// me again unless the Soil Profile changes." also silences it for the job window until its soil profile
// is edited again (the window's `dosoilwarning`).

#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;
class QPushButton;

namespace dorvik::jobwindow {
class frmdocument;
}

namespace dorvik::inputdialogs {

// How the modal windows of these dialogs are run: the window's own event loop. Tests put an answer in
// its place.
using ModalRunner = std::function<void(QDialog&)>;
ModalRunner& modalRunner();

class FrmSoilWarning : public QDialog {
    Q_OBJECT
public:
    explicit FrmSoilWarning(jobwindow::frmdocument& jobWindow);

    // A new warning for the job window, shown modal; returns when it has closed.
    static void showFor(jobwindow::frmdocument& jobWindow);

    QLabel* Label1 = nullptr; // "CAUTION"
    QLabel* Label2 = nullptr; // the caution itself
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdNoReminder = nullptr;

    void cmdOK_Click();
    void CmdNoReminder_Click();

    // The text of the caution, the same for every job and series.
    static QString caution();

private:
    QPointer<jobwindow::frmdocument> jobWindow_;
};

} // namespace dorvik::inputdialogs
