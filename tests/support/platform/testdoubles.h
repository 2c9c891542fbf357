#pragma once
// Recording doubles of the platform services: each records what was asked and answers from a script.
// Used by the tests of every layer; they live in the test-support library, never in the program, and
// are included as "platform/testdoubles.h" beside the services they stand in for.

#include "platform/services.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace dorvik::platform {

struct ShownMessage {
    QString text;
    Buttons buttons;
    Icon icon;
    QString title;
};

class RecordingMessages : public MessageService {
public:
    std::vector<ShownMessage> shown;
    std::deque<Answer> script; // answers in order; when empty, the default button (Ok / Yes / Retry; No for YesNoDefaultNo)
    // Runs once while the next message is shown, before it is answered: what happens while the user reads it.
    std::function<void()> duringNextShow;
    Answer show(const QString& text, Buttons buttons, Icon icon, const QString& title) override;
    QStringList texts() const;
};

class ScriptedFileDialogs : public FileDialogService {
public:
    std::vector<FileDialogRequest> asked;
    std::deque<std::optional<QString>> script; // nullopt = cancel; when empty, cancel
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    std::optional<QString> saveFile(const FileDialogRequest& request) override;
};

class RecordingSound : public SoundService {
public:
    QStringList played;
    void play(const QString& wavePath) override { played << wavePath; }
    // Every voice-note call in order: "record:<file>", "stop:<file>", "close:<file>".
    QStringList noteCalls;
    void record(const QString& wavePath) override { noteCalls << "record:" + wavePath; }
    void stop(const QString& wavePath) override { noteCalls << "stop:" + wavePath; }
    void close(const QString& wavePath) override { noteCalls << "close:" + wavePath; }
};

// A clock that advances by `step` seconds at every reading, so a pause ends without waiting. Its date
// and time stand still at `dateTime` (17 December 2026, 14:05:09 unless a test sets another).
class SteppingClock : public ClockService {
public:
    float now = 0.0f;
    float step = 0.5f;
    int eventsProcessed = 0;
    QDateTime dateTime{QDate(2026, 12, 17), QTime(14, 5, 9)};
    float secondsSinceMidnight() override;
    void processEvents() override
    {
        ++eventsProcessed;
        if (waiting == 0)
            ++eventsOutsideAWait;
    }
    QDateTime currentDateTime() override { return dateTime; }
    // The waits begun, how many are running now, and events handled outside any.
    int waitsBegun = 0;
    int waiting = 0;
    int eventsOutsideAWait = 0;
    void waitBegins() override
    {
        ++waitsBegun;
        ++waiting;
    }
    void waitEnds() override { --waiting; }
};

class RecordingHelp : public HelpService {
public:
    QStringList calls; // "contents:<file>", "search:<file>:<key>", "key:<file>:<key>"
    void showContents(const QString& f) override { calls << "contents:" + f; }
    void search(const QString& f, const QString& k) override { calls << "search:" + f + ":" + k; }
    void showKey(const QString& f, const QString& k) override { calls << "key:" + f + ":" + k; }
};

// Installs the doubles for the lifetime of a test and puts the previous services back after it.
class ScopedTestServices {
public:
    ScopedTestServices();
    ~ScopedTestServices();
    RecordingMessages messages;
    ScriptedFileDialogs fileDialogs;
    RecordingSound sound;
    SteppingClock clock;
    RecordingHelp help;

private:
    Services saved_;
};

} // namespace dorvik::platform
