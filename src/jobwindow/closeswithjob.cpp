/*
 * Closes a tool window when the job window it follows announces its closing. A count of open
 * message boxes lets the tool's deletion be held back while handlers still run. The last box to
 * return then issues that deletion again.
 */
#include "jobwindow/closeswithjob.h"

#include "data/eventguard.h"
#include "jobwindow/frmdocument.h"
#include "platform/qt/stillopen.h"

#include <QEvent>
#include <QWidget>

namespace dorvik::jobwindow {

ClosesWithJob::ClosesWithJob(QWidget* tool) : QObject(tool), tool_(tool) {}

void ClosesWithJob::follow(frmdocument* job)
{
    if (job == job_.data())
        return;
    QObject::disconnect(watch_);
    job_ = job;
    if (!job)
        return;
    watch_ = data::connectGuarded(job, &frmdocument::closingDown, this, data::partsGuarded({}), [this, job] {
        closing_ = job;
        tool_->close();
        closing_ = nullptr;
    });
}

platform::Answer ClosesWithJob::message(const std::function<platform::Answer()>& show)
{
    // A box shown while the tool is not open must not count as closed during the box.
    const bool wasOpen = platform::stillOpen(tool_);
    ++openBoxes_;
    struct Shown {
        int& boxes;
        ~Shown() { --boxes; }
    } shown{openBoxes_};
    const platform::Answer answer = show();
    if (!deletionHeld_ && (!wasOpen || platform::stillOpen(tool_)))
        return answer;
    // Closed during the box. The window goes with its last box, once the event loop has it back.
    if (deletionHeld_ && openBoxes_ == 1) {
        // The count still includes this box; the throw below unwinds `shown`, so holdsDeletion
        // lets the newly posted deletion pass.
        deletionHeld_ = false;
        tool_->deleteLater();
    }
    throw data::HandlerStopped();
}

bool ClosesWithJob::holdsDeletion(const QEvent* e)
{
    if (e->type() != QEvent::DeferredDelete || openBoxes_ == 0)
        return false;
    deletionHeld_ = true;
    return true;
}

} // namespace dorvik::jobwindow
