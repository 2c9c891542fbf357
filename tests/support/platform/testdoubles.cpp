/*
 * Plays the user and the clock in tests: dialogs record each request and answer from queues the
 * test fills. ScopedTestServices puts the doubles into the shared services while it lives and then
 * restores the former ones, so scopes must nest.
 */
#include "platform/testdoubles.h"

#include <utility>

namespace dorvik::platform {

Answer RecordingMessages::show(const QString& text, Buttons buttons, Icon icon, const QString& title)
{
    shown.push_back({text, buttons, icon, title});
    // The hook is emptied before it runs, so a message shown from inside it does not run it again.
    if (duringNextShow)
        std::exchange(duringNextShow, nullptr)();
    if (!script.empty()) {
        Answer a = script.front();
        script.pop_front();
        return a;
    }
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel: return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::Yes;
    case Buttons::RetryCancel: return Answer::Retry;
    case Buttons::YesNoDefaultNo: return Answer::No;
    }
    return Answer::Ok;
}

QStringList RecordingMessages::texts() const
{
    QStringList out;
    for (const auto& m : shown)
        out << m.text;
    return out;
}

static std::optional<QString> nextScripted(std::deque<std::optional<QString>>& script)
{
    // An empty queue and a queued nullopt both return nothing, but only the latter is used up.
    if (script.empty() || !script.front().has_value()) {
        if (!script.empty())
            script.pop_front();
        return std::nullopt;
    }
    const QString path = *script.front();
    script.pop_front();
    return path;
}

std::optional<QString> ScriptedFileDialogs::openFile(const FileDialogRequest& request)
{
    asked.push_back(request);
    return nextScripted(script);
}

std::optional<QString> ScriptedFileDialogs::saveFile(const FileDialogRequest& request)
{
    asked.push_back(request);
    return nextScripted(script);
}

float SteppingClock::secondsSinceMidnight()
{
    float t = now;
    now += step;
    // With step 10, a reading of 86395 leaves 5 for the next. One subtraction suffices only while
    // step is at most a day.
    if (now >= 86400.0f)
        now -= 86400.0f;
    return t;
}

ScopedTestServices::ScopedTestServices() : saved_(services())
{
    services() = Services{&messages, &fileDialogs, &sound, &clock, &help};
}

ScopedTestServices::~ScopedTestServices()
{
    services() = saved_;
}

} // namespace dorvik::platform
