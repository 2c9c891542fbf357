#pragma once
// The start-up window: finds the program folder, reads the first-run flag of the settings database and
// either hands over to the main window at once or shows the terms of use and waits for the accept
// button. `Main` makes one and shows it.

#include "data/datacontrol.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace dorvik::mainwindow {

class frmMain;

class frmFrontend : public QWidget {
    Q_OBJECT
public:
    explicit frmFrontend(QWidget* parent = nullptr);

    // What the hand-over makes: by default a new main window, loaded and shown. Tests may replace it.
    using MainWindowMaker = std::function<void()>;
    static void setMainWindowMaker(MainWindowMaker maker);
    static void makeMainWindow(); // the default maker

    // Event routines.
    void Form_Activate();
    void Timer1_Timer();
    void Cmddisclaimer_Click();
    void CmdAnchor_Click();

    // Whether the settings database could be read at activation; false after the message about it.
    bool settingsReadable() const { return settingsReadable_; }
    // The first-run flag as read from the Settings row (Null counts as not True).
    bool virginProgram();

    data::DataControl Settings{QStringLiteral("Settings")};
    QLabel* Imgsplashlogo = nullptr;
    QLabel* LblDisclaimer = nullptr;
    QPushButton* Cmddisclaimer = nullptr;
    QPushButton* CmdAnchor = nullptr;
    QTimer* Timer1 = nullptr;

    static QString disclaimerText();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool activated_ = false;
    bool settingsReadable_ = false;
    QLabel* background_ = nullptr;
};

// The program's entry after the application object exists: resets the shared values and shows a new
// start-up window. Returns the window (owned by itself: it deletes itself when closed).
frmFrontend* Main();

} // namespace dorvik::mainwindow
