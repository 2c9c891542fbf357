#pragma once
// One application object for the whole test program, on the offscreen platform: the widget tests need it
// before their first widget; it fails the running test on an exception that reaches the event loop.
// Include it only in test programs that link Qt Widgets and dorvik_fonts.

#include "platform/qt/knownfonts.h"
#include "support/escapedexceptions.h"

#include <QApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace dorvik::testing {

// No exception may cross the event loop: one that reaches the application fails the test running.
class ExceptionFailingApplication : public QApplication {
public:
    using QApplication::QApplication;
    static void escaped(const std::string& what)
    {
        if (escapedExceptionReporter()) {
            escapedExceptionReporter()(what);
            return;
        }
        std::fprintf(stderr, "An exception reached the event loop: %s\n", what.c_str());
        std::abort();
    }
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            escaped(e.what());
        } catch (...) {
            escaped("not a std::exception");
        }
        return false;
    }
};

inline QApplication& ensureApplication()
{
    if (!QCoreApplication::instance()) {
        // The tests are written for the offscreen screens, whatever the developer's session uses.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char* argv[] = {program_invocation_name, nullptr};
        // Never destroyed: Qt's own static objects (the test input devices) must not outlive it at exit.
        new ExceptionFailingApplication(argc, argv);
        // The fonts the program draws with, as it installs them at start.
        dorvik::platform::installKnownFonts();
        // A test that closes its last window goes on running.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    return *static_cast<QApplication*>(QCoreApplication::instance());
}

} // namespace dorvik::testing
