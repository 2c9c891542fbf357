#pragma once
// The one error policy for everything that runs from the event loop (a menu or toolbar command, a box
// losing the focus, a grid edit, a mouse handler, a timer): a data or value error (any std::exception)
// is shown once through the message service, the writes of the handler are rolled back, what the
// window shows is read again from the file, and the program goes on.
//
// A guard called directly by a guarded handler (a menu command that runs a registered command) lets
// the error pass to the outer one, so it is shown once and all of the command's writes are undone
// together. A guard inside a modal dialog's event loop or inside the program's own event handling
// (platform::EventProcessingScope) is an entry point of its own: no exception may cross an event loop.

#include "data/datacontrol.h"

#include <functional>
#include <memory>

namespace dorvik::data {

struct GuardScope {
    // The job file whose writes the handler makes; null: the handler runs without a transaction (the
    // job-file commands copy the file and must see every write stored).
    std::shared_ptr<Connection> connection;
    // Reads again what the window shows, after a rollback; its own errors are not shown again.
    std::function<void()> reread;
};

// Runs `handler` under the policy; false when it ended in an error.
bool guardEvent(const std::function<void()>& handler, const GuardScope& scope = {});

} // namespace dorvik::data
