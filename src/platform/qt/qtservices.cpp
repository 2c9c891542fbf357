#include "platform/qt/qtservices.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTime>

namespace dorvik::platform {

Answer QtMessages::show(const QString& text, Buttons buttons, Icon icon, const QString& title)
{
    QMessageBox box(parent);
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    QMessageBox::StandardButtons set;
    switch (buttons) {
    case Buttons::Ok: set = QMessageBox::Ok; break;
    case Buttons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Buttons::YesNo: set = QMessageBox::Yes | QMessageBox::No; break;
    case Buttons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case Buttons::RetryCancel: set = QMessageBox::Retry | QMessageBox::Cancel; break;
    }
    box.setStandardButtons(set);
    switch (box.exec()) {
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    default: return Answer::Ok;
    }
}

void QtFileDialogs::setUpOpenDialog(QFileDialog& dialog, const FileDialogRequest& r)
{
    dialog.setWindowTitle(r.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A name that does not exist yet is taken as it is typed (the open routine then makes the file).
    dialog.setFileMode(r.mayNotExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!r.filter.isEmpty())
        dialog.setNameFilter(r.filter);
    if (!r.directory.isEmpty())
        dialog.setDirectory(r.directory);
    if (!r.fileName.isEmpty())
        dialog.selectFile(r.fileName);
}

std::optional<QString> QtFileDialogs::openFile(const FileDialogRequest& r)
{
    QFileDialog dialog(parent);
    setUpOpenDialog(dialog, r);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtFileDialogs::saveFile(const FileDialogRequest& r)
{
    const QString start = r.fileName.isEmpty() ? r.directory : QFileInfo(r.directory, r.fileName).filePath();
    // Replacing an existing file is asked by the command itself, where the Parts say so.
    const QString path = QFileDialog::getSaveFileName(parent, r.title, start, r.filter, nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QStringList> QtFileDialogs::openFiles(const FileDialogRequest& r)
{
    const QString start = r.fileName.isEmpty() ? r.directory : QFileInfo(r.directory, r.fileName).filePath();
    const QStringList paths = QFileDialog::getOpenFileNames(parent, r.title, start, r.filter);
    if (paths.isEmpty())
        return std::nullopt;
    return paths;
}

namespace {
// The first of the programs found on the machine, or an empty text.
QString firstFound(std::initializer_list<const char*> programs)
{
    for (const char* p : programs) {
        const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(p));
        if (!exe.isEmpty())
            return exe;
    }
    return QString();
}
} // namespace

QtSound::~QtSound()
{
    for (auto& [path, process] : running_) {
        process->kill();
        process->waitForFinished(1000);
        delete process;
    }
}

void QtSound::start(const QString& wavePath, const QString& program, const QStringList& arguments)
{
    stop(wavePath);
    // The path goes to the program as one argument: no shell sees it.
    auto* process = new QProcess;
    process->start(program, arguments);
    running_[wavePath] = process;
}

void QtSound::play(const QString& wavePath)
{
    if (!QFileInfo::exists(wavePath))
        return;
    const QString exe = firstFound({"aplay", "paplay", "pw-play"});
    if (exe.isEmpty())
        return;
    QStringList args;
    if (QFileInfo(exe).fileName() == QLatin1String("aplay"))
        args << "-q";
    start(wavePath, exe, args << wavePath);
}

void QtSound::record(const QString& wavePath)
{
    const QString exe = firstFound({"arecord", "parecord", "pw-record"});
    if (exe.isEmpty())
        return;
    QStringList args;
    if (QFileInfo(exe).fileName() == QLatin1String("arecord"))
        args << "-q" << "-f" << "cd" << "-t" << "wav";
    else if (QFileInfo(exe).fileName() == QLatin1String("parecord"))
        args << "--file-format=wav";
    start(wavePath, exe, args << wavePath);
}

void QtSound::stop(const QString& wavePath)
{
    const auto it = running_.find(wavePath);
    if (it == running_.end())
        return;
    QProcess* process = it->second;
    running_.erase(it);
    // A recorder finishes the wave file's header when asked to end, so it is asked before it is killed.
    process->terminate();
    if (!process->waitForFinished(2000))
        process->kill();
    process->waitForFinished(1000);
    delete process;
}

float QtClock::secondsSinceMidnight()
{
    return float(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

void QtClock::processEvents()
{
    EventProcessingScope handling;
    QApplication::processEvents();
}

QtServices::QtServices() : saved_(services())
{
    services() = Services{&messages, &fileDialogs, &sound, &clock, services().help};
}

QtServices::~QtServices()
{
    services() = saved_;
}

} // namespace dorvik::platform
