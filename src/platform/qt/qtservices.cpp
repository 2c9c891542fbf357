#include "platform/qt/qtservices.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTime>

#include <vector>

namespace dorvik::platform {

namespace {

// Where the keyboard was when a message came up, so that typing after OK lands there, never in another
// job: the control with the focus, with its containers outwards, and the window around it.
class FocusReturn {
public:
    FocusReturn()
    {
        QWidget* focus = QApplication::focusWidget();
        window_ = focus ? focus->window() : QApplication::activeWindow();
        for (QWidget* w = focus; w && !w->isWindow(); w = w->parentWidget())
            chain_.emplace_back(w);
    }

    // Once now and once more when the caller is done: a control closed right after the box (a grid's
    // cell editor whose text was refused) leaves its window with no focus control, and the window's
    // next activation would then give the focus to its first control, in whichever job that lies.
    void restore() const
    {
        putBack();
        // Asked before the caller goes on, so that a window it opens next is activated after this one.
        if (window_ && window_->isVisible() && !QApplication::activeWindow())
            window_->activateWindow();
        QMetaObject::invokeMethod(qApp, [again = *this] { again.putBack(); }, Qt::QueuedConnection);
    }

private:
    void putBack() const
    {
        if (!window_ || !window_->isVisible())
            return;
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window_)
            return; // the caller has opened a dialog of its own since
        QWidget* focus = window_->focusWidget();
        if (!focus || !focus->isVisible() || isCellEditor(focus)) {
            for (const QPointer<QWidget>& w : chain_) {
                if (w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus && !isCellEditor(w)) {
                    focusJobWindowOf(w);
                    w->setFocus(Qt::OtherFocusReason);
                    break;
                }
            }
        }
    }

    // A cell editor is closed once the edit that raised the message is over: its grid takes the focus.
    static bool isCellEditor(const QWidget* w)
    {
        const QWidget* viewport = w->parentWidget();
        const auto* view = viewport ? qobject_cast<const QAbstractItemView*>(viewport->parentWidget()) : nullptr;
        return view && view->viewport() == viewport;
    }

    // An inactive main window takes no focus event, so its job window is made the active one here.
    static void focusJobWindowOf(QWidget* w)
    {
        for (; w; w = w->parentWidget()) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
                if (QMdiArea* area = sub->mdiArea(); area && area->activeSubWindow() != sub)
                    area->setActiveSubWindow(sub);
                return;
            }
        }
    }

    QPointer<QWidget> window_;
    std::vector<QPointer<QWidget>> chain_; // the focus control, then its containers outwards
};

} // namespace

AnswerCursor::AnswerCursor() : pushed_(QApplication::overrideCursor() != nullptr)
{
    if (pushed_)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
}

AnswerCursor::~AnswerCursor()
{
    if (pushed_)
        QApplication::restoreOverrideCursor();
}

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
    case Buttons::YesNoDefaultNo: set = QMessageBox::Yes | QMessageBox::No; break;
    }
    box.setStandardButtons(set);
    if (buttons == Buttons::YesNoDefaultNo)
        box.setDefaultButton(QMessageBox::No);
    const FocusReturn focusReturn;
    const AnswerCursor arrow;
    const int pressed = box.exec();
    focusReturn.restore();
    switch (pressed) {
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
    const AnswerCursor arrow;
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
    const AnswerCursor arrow;
    const QString path = QFileDialog::getSaveFileName(parent, r.title, start, r.filter, nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QStringList> QtFileDialogs::openFiles(const FileDialogRequest& r)
{
    const QString start = r.fileName.isEmpty() ? r.directory : QFileInfo(r.directory, r.fileName).filePath();
    const AnswerCursor arrow;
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

void QtClock::waitBegins()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtClock::waitEnds()
{
    QApplication::restoreOverrideCursor();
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
