#include "jobwindow/closeswithjob.h"

#include "data/eventguard.h"
#include "jobwindow/frmdocument.h"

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

} // namespace dorvik::jobwindow
