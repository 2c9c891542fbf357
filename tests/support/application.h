#pragma once
// One application object for the whole test program, on the offscreen platform: the widget tests need it
// before their first widget. Include it only in test programs that link Qt Widgets and dorvik_fonts.

#include "platform/qt/knownfonts.h"

#include <QApplication>
#include <cerrno>

namespace dorvik::testing {

inline QApplication& ensureApplication()
{
    if (!QCoreApplication::instance()) {
        // The tests are written for the offscreen screens, whatever the developer's session uses.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char* argv[] = {program_invocation_name, nullptr};
        // Never destroyed: Qt's own static objects (the test input devices) must not outlive it at exit.
        new QApplication(argc, argv);
        // The fonts the program draws with, as it installs them at start.
        dorvik::platform::installKnownFonts();
        // A test that closes its last window goes on running.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    return *static_cast<QApplication*>(QCoreApplication::instance());
}

} // namespace dorvik::testing
