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
} // namespace

bool guardEvent(const std::function<void()>& handler, const GuardScope& scope)
{
    const Place place{QThread::currentThread()->loopLevel(), platform::EventProcessingScope::depth()};
    std::vector<Place>& running = runningGuards();
    if (!running.empty() && running.back() == place) {
        // Called by a handler that is guarded already: its guard decides.
        Transaction writes(scope.connection);
        handler();
        writes.commit();
        return true;
    }

    running.push_back(place);
    bool failed = true;
    QString error;
    try {
        Transaction writes(scope.connection);
        handler();
        writes.commit();
        failed = false;
    } catch (const std::exception& e) {
        error = QString::fromStdString(e.what());
    } catch (...) {
        error = QStringLiteral("An unexpected error stopped the command.");
    }
    running.pop_back();
    if (!failed)
        return true;
    afterFailure(error, scope);
    return false;
}

bool guardParts(const std::function<void()>& handler, const GuardScope& scope)
{
    std::vector<Place>& running = runningGuards();
    running.push_back(kOwnParts);
    QString error;
    bool failed = true;
    try {
        handler();
        failed = false;
    } catch (const std::exception& e) {
        error = QString::fromStdString(e.what());
    } catch (...) {
    }
    running.pop_back();
    if (!failed)
        return true;
    afterFailure(error, scope);
    return false;
}

} // namespace dorvik::data
