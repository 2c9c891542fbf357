/*
 * Loads the hidden-mode words from the placement store afresh on each call.
 */
#include "mainwindow/hiddenmodekeys.h"

#include "mainwindow/placement.h"

#include <QSettings>

namespace dorvik::mainwindow {

engine::HiddenModeKeys readHiddenModeKeys()
{
    // Built first because its initial values are the fallbacks for entries the store lacks.
    engine::HiddenModeKeys keys;
    auto s = PlacementStore::open();
    keys.developerJobName = s->value(QStringLiteral("DeveloperJobName"), keys.developerJobName).toString();
    keys.diagnosticKeyword = s->value(QStringLiteral("DiagnosticKeyword"), keys.diagnosticKeyword).toString();
    return keys;
}

} // namespace dorvik::mainwindow
