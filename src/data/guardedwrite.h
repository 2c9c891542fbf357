#pragma once
// The one hook into the writes of a job file open for editing (a data::Connection guarded against outside
// changes, datacontrol.h): after each such write the saved-state protocol notes what the job file holds.

#include <QString>
#include <functional>

namespace dorvik::data {

// Called after each write of a guarded connection with the file's path. One hook for the process; an empty
// function removes it.
void setAfterGuardedWrite(std::function<void(const QString& path)> hook);

} // namespace dorvik::data
