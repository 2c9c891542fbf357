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

#include <QObject>
#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace dorvik::data {

struct GuardScope {
    // The job file whose writes the handler makes; null: the handler runs without a transaction (the
    // job-file commands copy the file and must see every write stored).
    std::shared_ptr<Connection> connection;
    // Reads again what the window shows, after a rollback; its own errors are not shown again.
    std::function<void()> reread;
    // Whether the window still has `connection` as its job. A handler that waits (the shared pause, a
    // message box, a dialog) may see its job closed meanwhile, and the job's saved state put back over
    // the file: its writes are then undone, not committed, and whatever went wrong is neither shown nor
    // read into a window. It ends quietly. Null: the job stays with the window.
    std::function<bool()> jobOpen = {};
};

// Thrown by a handler that cannot go on after a wait because its window closed meanwhile: it ends
// quietly, its writes undone, at the guard of the whole handler (the outermost one it reaches without
// crossing an event loop). Not a std::exception, so that no handler's own error handling takes it for
// a failure to tell.
struct HandlerStopped {};

// Runs `handler` under the policy; false when it ended in an error.
bool guardEvent(const std::function<void()>& handler, const GuardScope& scope = {});

// A window's scope, asked for at each call: the job file a handler writes may change between calls.
using ScopeSource = std::function<GuardScope()>;
// A window's own guard, for a window that does more around guardEvent (it must call guardEvent).
using WindowGuard = std::function<void(const std::function<void()>&)>;

// For a handler that guards its own parts and goes on after a failed one (to clean up): its guards
// stay entry points of their own, and what escapes them is caught here, shown once, and the window
// read again. It opens no transaction: the parts' guards do.
bool guardParts(const std::function<void()>& handler, const GuardScope& scope = {});
// The same as a policy to connect handlers with.
inline WindowGuard partsGuarded(ScopeSource scope)
{
    return [scope = std::move(scope)](const std::function<void()>& call) {
        guardParts(call, scope ? scope() : GuardScope{});
    };
}

namespace detail {
template <typename Handler, typename Arguments, std::size_t... I>
constexpr bool takesLeading(std::index_sequence<I...>)
{
    return std::is_invocable_v<Handler&, std::tuple_element_t<I, Arguments>...>;
}

// Calls `handler` with as many of the signal's leading arguments as it takes, as Qt does.
template <std::size_t N, typename Handler, typename Arguments>
void callWithLeading(Handler& handler, const Arguments& arguments)
{
    if constexpr (takesLeading<Handler, Arguments>(std::make_index_sequence<N>{})) {
        [&]<std::size_t... I>(std::index_sequence<I...>) { handler(std::get<I>(arguments)...); }(
            std::make_index_sequence<N>{});
    } else {
        static_assert(N > 0, "the handler cannot be called with the signal's arguments");
        if constexpr (N > 0)
            callWithLeading<N - 1>(handler, arguments);
    }
}

template <typename Sender, typename Signal, typename Handler, typename Run>
QMetaObject::Connection connect(const Sender* sender, Signal signal, const QObject* context, Handler handler, Run run)
{
    return QObject::connect(sender, signal, context,
                            [handler = std::move(handler), run = std::move(run)](const auto&... args) mutable {
                                const auto arguments = std::forward_as_tuple(args...);
                                run([&] { callWithLeading<sizeof...(args)>(handler, arguments); });
                            });
}
} // namespace detail

// Connects a window's handler to a signal so that it runs under the policy with the window's scope.
// Every handler a window connects goes through here: no exception crosses the event loop, and a new
// handler cannot forget it. The handler takes the signal's leading arguments, as with QObject::connect.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, const QObject* context,
                                       ScopeSource scope, Handler handler)
{
    return detail::connect(sender, signal, context, std::move(handler),
                           [scope = std::move(scope)](const std::function<void()>& call) {
                               guardEvent(call, scope ? scope() : GuardScope{});
                           });
}
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, const QObject* context,
                                       WindowGuard guard, Handler handler)
{
    return detail::connect(sender, signal, context, std::move(handler),
                           [guard = std::move(guard)](const std::function<void()>& call) { guard(call); });
}

} // namespace dorvik::data
