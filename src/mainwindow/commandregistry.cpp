#include "mainwindow/commandregistry.h"

#include "data/eventguard.h"

namespace dorvik::mainwindow {

bool CommandRegistry::run(const QString& name) const
{
    const auto it = commands_.find(name);
    if (it == commands_.end() || !it->second)
        return false;
    // A command run by a guarded menu or toolbar routine leaves its error to that routine's guard; one
    // run from anywhere else (a subsystem's own button, a timer) is an entry point of its own.
    const Command& command = it->second;
    data::guardEvent([&] { command(); });
    return true;
}

bool CommandRegistry::run(const QString& name, const QString& argument) const
{
    const auto it = textCommands_.find(name);
    if (it == textCommands_.end() || !it->second)
        return false;
    const TextCommand& command = it->second;
    data::guardEvent([&] { command(argument); });
    return true;
}

} // namespace dorvik::mainwindow
