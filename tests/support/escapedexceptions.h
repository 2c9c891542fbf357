#pragma once
// What a test program does with an exception that reached the event loop, where none may: a
// GoogleTest program fails the test running (escapedexceptions.cpp, built into every one); any other
// program stops with the exception's text.

#include <functional>
#include <string>

namespace dorvik::testing {

inline std::function<void(const std::string&)>& escapedExceptionReporter()
{
    static std::function<void(const std::string&)> report;
    return report;
}

} // namespace dorvik::testing
