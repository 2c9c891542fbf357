#pragma once
// A tool window that works on one job (the user-load and shotgun windows) closes when that job's window
// closes, in whatever state it is: with its report shown, or while one of its commands waits. Its
// results and its commands are that job's; none is left behind to act on another job.

#include <QMetaObject>
#include <QObject>
#include <QPointer>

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

private:
    QWidget* tool_;
    QPointer<frmdocument> job_;
    const frmdocument* closing_ = nullptr;
    QMetaObject::Connection watch_;
};

} // namespace dorvik::jobwindow
