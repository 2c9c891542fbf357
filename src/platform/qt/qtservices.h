#pragma once
// The Qt implementations of the platform services, installed by the program at start.

#include "platform/services.h"

#include <map>
#include <memory>

class QFileDialog;
class QProcess;
class QWidget;

namespace dorvik::platform {

// For the length of a question to the user (a message box, a file or printer dialog): a busy cursor in
// force, shown while the program waits, gives way to the ordinary arrow, since the box waits for the user.
class AnswerCursor {
public:
    AnswerCursor();
    ~AnswerCursor();
    AnswerCursor(const AnswerCursor&) = delete;
    AnswerCursor& operator=(const AnswerCursor&) = delete;

private:
    bool pushed_ = false;
};

class QtMessages : public MessageService {
public:
    Answer show(const QString& text, Buttons buttons, Icon icon, const QString& title) override;
    QWidget* parent = nullptr;
};

class QtFileDialogs : public FileDialogService {
public:
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    std::optional<QString> saveFile(const FileDialogRequest& request) override;
    std::optional<QStringList> openFiles(const FileDialogRequest& request) override;
    QWidget* parent = nullptr;

    // Sets up the open dialog of openFile for a request.
    static void setUpOpenDialog(QFileDialog& dialog, const FileDialogRequest& request);
};

// Plays and records wave files with an external player or recorder when the machine has one; silent
// otherwise. Each file has at most one player or recorder running, which stop and close end.
class QtSound : public SoundService {
public:
    ~QtSound() override;
    void play(const QString& wavePath) override;
    void record(const QString& wavePath) override;
    void stop(const QString& wavePath) override;

private:
    void start(const QString& wavePath, const QString& program, const QStringList& arguments);
    std::map<QString, QProcess*> running_;
};

// The wall clock; its waits show the busy cursor over every window of the program for their length.
class QtClock : public ClockService {
public:
    float secondsSinceMidnight() override;
    void processEvents() override;
    void waitBegins() override;
    void waitEnds() override;
};

// Owns the Qt services and installs them for the lifetime of the program.
class QtServices {
public:
    QtServices();
    ~QtServices();
    QtMessages messages;
    QtFileDialogs fileDialogs;
    QtSound sound;
    QtClock clock;
private:
    Services saved_;
};

} // namespace dorvik::platform
