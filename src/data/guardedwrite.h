#pragma once
// The one hook into the writes of a job file open for editing (a data::Connection guarded against outside
// changes, datacontrol.h): before each such write the saved-state protocol notes what the job file will hold.

#include <QString>
#include <functional>

namespace dorvik::data {

// Called with the file's path before a guarded connection's write changes the file: before each write
// outside a transaction, and before the first write of a transaction, once the file was checked. One hook
// for the process; an empty function removes it.
void setBeforeGuardedWrite(std::function<void(const QString& path)> hook);

} // namespace dorvik::data
