#include "mainwindow/commandregistry.h"

namespace dorvik::mainwindow {

bool CommandRegistry::run(const QString& name) const
{
    const auto it = commands_.find(name);
    if (it == commands_.end() || !it->second)
        return false;
    it->second();
    return true;
}

bool CommandRegistry::run(const QString& name, const QString& argument) const
{
    const auto it = textCommands_.find(name);
    if (it == textCommands_.end() || !it->second)
        return false;
    it->second(argument);
    return true;
}

} // namespace dorvik::mainwindow
