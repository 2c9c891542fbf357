#pragma once
// A tool window that works on one job (the user-load and shotgun windows) closes when that job's window
// closes, in whatever state it is: with its report shown, or while one of its commands waits. Its
// results and its commands are that job's; none is left behind to act on another job.

#include "platform/services.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <functional>

class QEvent;
class QWidget;

namespace dorvik::jobwindow {

class frmdocument;

class ClosesWithJob : public QObject {
public:
    // Watches for `tool` (and is owned by it).
    explicit ClosesWithJob(QWidget* tool);
    // The job the tool window works on from now on (null: none); it closes with that job's window.
    void follow(frmdocument* job);
    // Whether `job` is the window whose closing closes the tool window now: the tool window's own
    // closing leaves that job alone.
    bool isClosing(const frmdocument* job) const { return job && job == closing_; }

    // Shows a message box of the tool window (`show` shows it). The program answers the user meanwhile:
    // when the tool window is closed during the box (with its job, or with the program), it is deleted
    // only after the box, and the handler that showed the box stops there (data::HandlerStopped), its
    // job perhaps gone.
    platform::Answer message(const std::function<platform::Answer()>& show);
    // For the tool window's event(): true when `e` is the window's deletion, held back while one of its
    // message boxes is open.
    bool holdsDeletion(const QEvent* e);

private:
    QWidget* tool_;
    QPointer<frmdocument> job_;
    const frmdocument* closing_ = nullptr;
    QMetaObject::Connection watch_;
    int openBoxes_ = 0;
    bool deletionHeld_ = false;
};

} // namespace dorvik::jobwindow
