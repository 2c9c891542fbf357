#include "data/eventguard.h"

#include "data/transaction.h"
#include "platform/services.h"

#include <QThread>
#include <exception>
#include <utility>
#include <vector>

namespace dorvik::data {

namespace {
// Where a guard now running was entered (event-loop level, depth of the program's own event handling).
// A guard entered at the same place as the innermost one is called by its handler directly, with no
// event loop in between.
using Place = std::pair<int, int>;
struct Running {
    Place place;
    bool ownParts = false; // guards its own parts: no guard entered inside it is called by a guarded one
};
std::vector<Running>& runningGuards()
{
    static std::vector<Running> guards;
    return guards;
}

void showError(const QString& text)
{
    if (platform::MessageService* m = platform::services().messages)
        m->show(text, platform::Buttons::Ok, platform::Icon::Critical, QString());
}

// The job the handler writes was closed during one of its waits.
bool jobLetGo(const GuardScope& scope)
{
    return scope.connection && scope.jobOpen && !scope.jobOpen();
}

// After a failed or stopped handler, whose writes are undone: what the window shows is read again.
void rereadAfter(const GuardScope& scope)
{
    if (!scope.reread)
        return;
    try {
        scope.reread();
    } catch (...) {
        // The file may still be locked: the window keeps what it shows until it is read next.
    }
}

// Runs `body` as an entry point from the event loop, marked while it runs: what it throws is caught
// here, the window read again and the error shown once. False when it failed.
bool runAsEntryPoint(const Running& guard, const std::function<void()>& body, const GuardScope& scope)
{
    std::vector<Running>& running = runningGuards();
    running.push_back(guard);
    QString error;
    bool failed = true;
    bool stopped = false;
    try {
        body();
        failed = false;
    } catch (const HandlerStopped&) {
        stopped = true;
    } catch (const std::exception& e) {
        error = QString::fromStdString(e.what());
    } catch (...) {
        // Told as an unexpected error below.
    }
    running.pop_back();
    if (!failed)
        return true;
    // A stop ends the whole handler: it goes on to the guard that called this one directly.
    if (stopped && !running.empty() && running.back().place == guard.place)
        throw HandlerStopped();
    // A job closed meanwhile has nothing left to tell, nor a window to read again.
    if (jobLetGo(scope))
        return false;
    rereadAfter(scope);
    if (!stopped)
        showError(error.isEmpty() ? QStringLiteral("An unexpected error stopped the command.") : error);
    return false;
}

Place currentPlace()
{
    return {QThread::currentThread()->loopLevel(), platform::EventProcessingScope::depth()};
}
} // namespace

bool guardEvent(const std::function<void()>& handler, const GuardScope& scope)
{
    const auto inTransaction = [&] {
        Transaction writes(scope.connection);
        handler();
        // Into a job closed meanwhile nothing is committed: the file at its path may be its saved
        // state, put back, or the file as saved. The writes are undone.
        if (!jobLetGo(scope))
            writes.commit();
    };
    const Place place = currentPlace();
    const std::vector<Running>& running = runningGuards();
    if (!running.empty() && !running.back().ownParts && running.back().place == place) {
        // Called by a handler that is guarded already: its guard decides.
        inTransaction();
        return true;
    }
    return runAsEntryPoint({place, false}, inTransaction, scope);
}

bool guardParts(const std::function<void()>& handler, const GuardScope& scope)
{
    return runAsEntryPoint({currentPlace(), true}, handler, scope);
}

} // namespace dorvik::data
