#pragma once
// Stand-ins for the desktop services the program calls (message boxes, file dialogs, sound, the clock,
// help). Each is a small interface: the Qt implementation serves the real program, and the recording
// doubles in testdoubles.h let a test see what was asked and answer as scripted, with nobody clicking.
// This header includes no widget header, so the engine can use the message box without a display.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class QPagedPaintDevice;

namespace dorvik::platform {

// YesNoDefaultNo: Yes and No with No as the default (Enter and Escape): a question whose Yes gives up newer work.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, YesNoDefaultNo };
enum class Icon { None, Information, Warning, Critical, Question };
enum class Answer { Ok, Cancel, Yes, No, Retry };

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows text with the buttons and icon under the title (empty title: the program's own) and returns
    // the button the user pressed.
    virtual Answer show(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                        const QString& title = QString()) = 0;
};

struct FileDialogRequest {
    QString title;
    QString directory;     // starting folder, may be empty
    QString fileName;      // proposed name, may be empty
    QString filter;        // e.g. "Job files (*.mdb)"
    bool mayNotExist = false; // an open dialog that also takes the name of a file not made yet
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest& request) = 0;
    // An open dialog that allows picking several files: the chosen full paths, or nothing when the
    // user cancelled. Without a multiple-selection dialog of its own a service offers one file.
    virtual std::optional<QStringList> openFiles(const FileDialogRequest& request)
    {
        const std::optional<QString> one = openFile(request);
        if (!one)
            return std::nullopt;
        return QStringList{*one};
    }
};

class SoundService {
public:
    virtual ~SoundService() = default;
    // Plays a wave file without waiting; silently does nothing where the machine has no sound.
    virtual void play(const QString& wavePath) = 0;
    // The voice note of a job: records into a wave file (replacing it), stops what plays or records
    // that file, and lets go of it (stops it too). Silently nothing where the machine cannot.
    virtual void record(const QString& wavePath) { (void)wavePath; }
    virtual void stop(const QString& wavePath) { (void)wavePath; }
    virtual void close(const QString& wavePath) { stop(wavePath); }
};

class ClockService {
public:
    virtual ~ClockService() = default;
    // Seconds since midnight, as a single-precision reading of the wall clock.
    virtual float secondsSinceMidnight() = 0;
    // Handles pending window events (what the shared pause does while it waits).
    virtual void processEvents() = 0;
    // The local date and time, for the dates and times that reports and captions show.
    virtual QDateTime currentDateTime() { return QDateTime::currentDateTime(); }
    // A wait of the shared pause begins and ends (waits may nest): while one lasts the user is shown
    // that the program is working (the Qt clock shows the busy cursor). Called through WaitScope.
    virtual void waitBegins() {}
    virtual void waitEnds() {}
};

// The length of one wait on `clock`: begins the wait when made and ends it when it goes, whichever
// way the waiting caller leaves.
class WaitScope {
public:
    explicit WaitScope(ClockService& clock) : clock_(clock) { clock_.waitBegins(); }
    ~WaitScope() { clock_.waitEnds(); }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

private:
    ClockService& clock_;
};

// The local date and time of the clock in force (the system's when no clock is installed).
QDateTime currentDateTime();

class HelpService {
public:
    virtual ~HelpService() = default;
    virtual void showContents(const QString& helpFile) = 0;
    virtual void search(const QString& helpFile, const QString& partialKey) = 0;
    virtual void showKey(const QString& helpFile, const QString& key) = 0;
};

// What is printed: the job it belongs to and the page ("shotgun report"). A page printed to a PDF file
// is named after both.
struct PrintedPage {
    QString jobFile; // the job's file, or its name while it has none ("Dorvik-01")
    QString page;
};

// The printer: its dialog, the page setup and the device a document is printed on. The device is a
// QPagedPaintDevice (declared only: this header stays free of the drawing library), a printer or a
// PDF file; the caller begins a QPainter on it, draws its pages and ends the painter.
class PrinterService {
public:
    virtual ~PrinterService() = default;
    // Shows the printer dialog under `title` for `printed` (printing to a file, it proposes a new file
    // named after it); false when the user cancelled.
    virtual bool showPrinterDialog(const QString& title, const PrintedPage& printed) = 0;
    // Shows the page setup dialog under `title`; false when the user cancelled.
    virtual bool showPageSetup(const QString& title) = 0;
    // The device of the printer last chosen in the dialog (the default printer, or a PDF file where the
    // machine has none); null when nothing can be printed.
    virtual QPagedPaintDevice* device() = 0;
    // The device of a print that shows no dialog: the printer last chosen or, printing to files, a new
    // file named after `printed`, so that no print overwrites another; null when nothing can be printed.
    virtual QPagedPaintDevice* deviceWithoutDialog(const PrintedPage& printed) = 0;
    // The PDF file the device writes to; empty when it prints on paper.
    virtual QString outputFile() const = 0;
};

// A file for a page printed to PDF that overwrites none: "<job> <page>.pdf", then "<job> <page> 2.pdf"
// and so on, in `documents` when that folder exists, else in the job's own folder (the home folder
// for a job not yet saved).
QString newPrintFile(const PrintedPage& printed, const QString& documents);

// How deep the program is inside event handling it asked for itself (the clock's processEvents): a
// handler run from there is an entry point of its own (data/eventguard.h), like one run from a modal
// dialog's event loop. A ClockService that handles events counts them with this.
class EventProcessingScope {
public:
    EventProcessingScope() { ++depth(); }
    ~EventProcessingScope() { --depth(); }
    EventProcessingScope(const EventProcessingScope&) = delete;
    EventProcessingScope& operator=(const EventProcessingScope&) = delete;
    static int& depth();
};

// The services in force. The program installs the Qt implementations at start; tests install doubles.
struct Services {
    MessageService* messages = nullptr;
    FileDialogService* fileDialogs = nullptr;
    SoundService* sound = nullptr;
    ClockService* clock = nullptr;
    HelpService* help = nullptr;
    PrinterService* printer = nullptr;
};

Services& services();

} // namespace dorvik::platform
