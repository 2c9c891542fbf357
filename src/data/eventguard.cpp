#include "data/eventguard.h"

#include "data/transaction.h"
#include "platform/services.h"

#include <QThread>
#include <exception>
#include <utility>
#include <vector>

namespace dorvik::data {

namespace {
// Where each guard now running was entered (event-loop level, depth of the program's own event
// handling), innermost last. A guard entered at the same place as the innermost one is called by its
// handler directly, with no event loop in between.
using Place = std::pair<int, int>;
std::vector<Place>& runningGuards()
{
    static std::vector<Place> places;
    return places;
}

void showError(const QString& text)
{
    if (platform::MessageService* m = platform::services().messages)
        m->show(text, platform::Buttons::Ok, platform::Icon::Critical, QString());
}

// After a failed handler: what the window shows is read again, then the error is shown once.
void afterFailure(const QString& error, const GuardScope& scope)
{
    if (scope.reread) {
        try {
            scope.reread();
        } catch (...) {
            // The file may still be locked: the window keeps what it shows until it is read next.
        }
    }
    showError(error.isEmpty() ? QStringLiteral("An unexpected error stopped the command.") : error);
}

// Marks a handler that guards its own parts: no guard entered inside it is called by a guarded one.
constexpr Place kOwnParts{-1, -1};

// Runs `body` as an entry point from the event loop, marked by `place` while it runs: what it throws is
// caught here, the window read again and the error shown once. False when it failed.
bool runAsEntryPoint(const Place& place, const std::function<void()>& body, const GuardScope& scope)
{
    std::vector<Place>& running = runningGuards();
    running.push_back(place);
    QString error;
    bool failed = true;
    try {
        body();
        failed = false;
    } catch (const std::exception& e) {
        error = QString::fromStdString(e.what());
    } catch (...) {
        // Told as an unexpected error (afterFailure).
    }
    running.pop_back();
    if (!failed)
        return true;
    afterFailure(error, scope);
    return false;
}
} // namespace

bool guardEvent(const std::function<void()>& handler, const GuardScope& scope)
{
    const auto inTransaction = [&] {
        Transaction writes(scope.connection);
        handler();
        writes.commit();
    };
    const Place place{QThread::currentThread()->loopLevel(), platform::EventProcessingScope::depth()};
    const std::vector<Place>& running = runningGuards();
    if (!running.empty() && running.back() == place) {
        // Called by a handler that is guarded already: its guard decides.
        inTransaction();
        return true;
    }
    return runAsEntryPoint(place, inTransaction, scope);
}

bool guardParts(const std::function<void()>& handler, const GuardScope& scope)
{
    return runAsEntryPoint(kOwnParts, handler, scope);
}

} // namespace dorvik::data
