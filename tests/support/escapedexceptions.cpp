// Built into every GoogleTest program: an exception that reaches the test application's event loop
// fails the test running.
#include "support/escapedexceptions.h"

#include <gtest/gtest.h>

namespace {
const bool installed = [] {
    dorvik::testing::escapedExceptionReporter() = [](const std::string& what) {
        ADD_FAILURE() << "an exception reached the event loop: " << what;
    };
    return true;
}();
} // namespace
