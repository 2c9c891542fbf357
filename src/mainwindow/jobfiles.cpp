#include "mainwindow/jobfiles.h"

#include "data/programfolder.h"
#include "mainwindow/jobfilenames.h"
#include "platform/services.h"

#include <QFileInfo>
#include <exception>

namespace dorvik::mainwindow {

using platform::Answer;
using platform::Buttons;
using platform::FileDialogRequest;
using platform::Icon;

// --- texts ---------------------------------------------------------------------------------------

namespace jobfiletext {
QString doYouWishToSave(const QString& tag)
{
    return QStringLiteral("Do you wish to save ") + tag + QStringLiteral("?");
}
QString pleaseClose(const QString& file)
{
    return QStringLiteral("Please close ") + file + QStringLiteral(" before deletion.");
}
QString areYouSure(const QString& file)
{
    return QStringLiteral("Are you sure you want to delete ") + file.trimmed() + QStringLiteral("?");
}
QString notAJobFile(const QString& path, const QString& detail)
{
    return QStringLiteral("The file %1 is not a job file of this program, or it is damaged, and was not "
                          "opened.\n\n%2")
        .arg(path, detail);
}
QString restoreFailed(const QString& jobPath, const QString& backup)
{
    return QStringLiteral("File protection error\n\nThe saved state of %1 could not be put back. It is "
                          "kept in %2.")
        .arg(jobPath, backup);
}
QString closeFirst(const QString& path)
{
    return QStringLiteral("Please close %1 first: it is open in a job window.").arg(path);
}
} // namespace jobfiletext

namespace {

platform::MessageService& messages()
{
    return *platform::services().messages;
}

platform::FileDialogService& fileDialogs()
{
    return *platform::services().fileDialogs;
}

void bindAndRefresh(data::DataControl& control, const QString& path)
{
    control.setDatabaseName(path);
    control.refresh();
}

// The open routine's binding of the settings controls: User and Settings first, refreshed in turn.
void bindSettingsControls(engine::JobControls& c, const QString& settings)
{
    bindAndRefresh(c.User, settings);
    bindAndRefresh(c.Settings, settings);
}

// The catalogue and report controls, after the job controls: AnchorFamily and LeadConfiguration are
// named, then Settings, LeadConfiguration and AnchorFamily refreshed, then Report3.
void bindCatalogueControls(engine::JobControls& c, const QString& settings)
{
    c.Settings.setDatabaseName(settings);
    c.AnchorFamily.setDatabaseName(settings);
    c.LeadConfiguration.setDatabaseName(settings);
    c.Settings.refresh();
    c.LeadConfiguration.refresh();
    c.AnchorFamily.refresh();
    bindAndRefresh(c.Report3, settings);
}

data::Recordset& firstRow(data::DataControl& control)
{
    data::Recordset& rs = control.recordset();
    rs.moveFirst();
    if (!rs.hasCurrent())
        throw data::DataError(QStringLiteral("The table \"%1\" holds no row.").arg(control.recordSource()));
    return rs;
}

Value fieldOf(data::DataControl& control, const QString& name)
{
    if (!control.isOpen())
        return Value::null();
    data::Recordset& rs = control.recordset();
    if (!rs.hasCurrent())
        rs.moveFirst();
    if (!rs.hasCurrent() || !rs.hasField(name))
        return Value::null();
    return rs.field(name);
}

// The user's new-worksheet preference: an empty value counts as on.
bool showNewWorksheet(data::DataControl& user)
{
    const Value v = fieldOf(user, QStringLiteral("shownewworksheet"));
    if (v.isNull() || v.isEmpty())
        return true;
    if (v.isBool())
        return v.boolValue();
    if (v.isNumber())
        return v.leadingNumber() != 0;
    const QString t = v.toText().trimmed().toUpper();
    return !(t == QStringLiteral("FALSE") || t == QStringLiteral("0") || t == QStringLiteral("NO"));
}

bool userIsMetric(const Value& userUnits)
{
    return userUnits.toText().toUpper().startsWith(QStringLiteral("METRIC"));
}

bool holdsWork(engine::JobControls& c)
{
    for (data::DataControl* control : {&c.Soillayers, &c.Faults, &c.Profiles})
        if (control->isOpen() && control->recordset().recordCount() > 0)
            return true;
    return false;
}

// Binds the six job controls to `path` again after a copy and shows their records; false when the
// file cannot be bound.
bool rebind(JobFileWindow& w, const QString& path)
{
    try {
        bindJobControls(w.controls(), path);
        w.refreshBoundControls();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The job is drawn again; a drawing failure leaves the job as it is.
void redraw(JobFileWindow& w, bool withStatus)
{
    try {
        w.drawsoils();
        w.drawanchors(false);
        if (withStatus)
            w.drawanchors(true);
        w.drawwatertable();
    } catch (const std::exception&) {
    }
}

bool sameFileAnyCase(const QString& a, const QString& b)
{
    return absoluteJobPath(a.trimmed()).toUpper() == absoluteJobPath(b.trimmed()).toUpper();
}

} // namespace

// --- the six job controls ----------------------------------------------------------------------------

std::vector<data::DataControl*> jobDataControls(engine::JobControls& c)
{
    return {&c.Anchors, &c.Soillayers, &c.JobInfo, &c.Plates, &c.Profiles, &c.Faults};
}

void unbindJobControls(engine::JobControls& c)
{
    for (data::DataControl* control : jobDataControls(c))
        control->setDatabaseName(QString());
}

void bindJobControls(engine::JobControls& c, const QString& path)
{
    for (data::DataControl* control : jobDataControls(c)) {
        control->setDatabaseName(QString()); // a fresh connection, also when the path is the same
        bindAndRefresh(*control, path);
    }
}

QString programNote(engine::JobControls& c)
{
    try {
        const Value v = fieldOf(c.JobInfo, QStringLiteral("programnote"));
        return v.isNull() ? QString() : v.toText();
    } catch (const std::exception&) {
        return QString();
    }
}

bool setProgramNote(engine::JobControls& c, const QString& note)
{
    try {
        if (!c.JobInfo.isOpen())
            return false;
        firstRow(c.JobInfo).setAndUpdate(QStringLiteral("programnote"), Value(note));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// --- recent files -------------------------------------------------------------------------------------

QStringList JobFiles::recentFilesAfter(QStringList list, const QString& path)
{
    while (list.size() < 4)
        list << QString();
    list = list.mid(0, 4);
    const int at = list.indexOf(path);
    if (at == 0)
        return list;
    if (at > 0)
        list.removeAt(at);
    else
        list.removeLast();
    list.prepend(path);
    return list;
}

QStringList JobFiles::recentFiles(data::DataControl& settings)
{
    QStringList list;
    for (int k = 1; k <= 4; ++k) {
        const Value v = fieldOf(settings, QStringLiteral("lastopenedfile%1").arg(k));
        list << (v.isNull() ? QString() : v.toText());
    }
    return list;
}

void JobFiles::recordRecentFile(data::DataControl& settings, const QString& path, bool skipScratch)
{
    if (!settings.isOpen())
        return;
    const QStringList list = recentFiles(settings);
    if (list.at(0) != path && !(skipScratch && isScratchJob(path))) {
        const QStringList after = recentFilesAfter(list, path);
        data::Recordset& rs = firstRow(settings);
        rs.edit();
        for (int k = 1; k <= 4; ++k) {
            const QString& entry = after.at(k - 1);
            rs.setField(QStringLiteral("lastopenedfile%1").arg(k), entry.isEmpty() ? Value::null() : Value(entry));
        }
        rs.update();
    }
    captionRecentFiles(settings);
}

void JobFiles::captionRecentFiles(data::DataControl& settings)
{
    const QStringList list = recentFiles(settings);
    for (int k = 1; k <= 4; ++k)
        if (!list.at(k - 1).isEmpty())
            host_.setRecentFileCaption(k, list.at(k - 1));
}

// --- making and checking job files ----------------------------------------------------------------------

std::optional<QString> JobFiles::makeFromTemplate(const QString& path)
{
    if (!copyFileReplacing(data::jobTemplatePath(), path)
        || !copyFileReplacing(data::voiceNoteTemplatePath(), voiceNotePath(path))) {
        messages().show(jobfiletext::FileProtection);
        return std::nullopt;
    }
    // A new job has no saved state yet: a backup left by an earlier file of this path must not be put
    // back over it when the new job is closed without saving.
    const QString backup = backupPath(path);
    if (QFileInfo::exists(backup))
        deleteFileForced(backup);
    return path;
}

bool JobFiles::validateJob(const QString& path)
{
    // The same bindings the window will make, on controls of our own: a file that is not a job (or
    // lacks a table or its fixed rows) is refused before any window is made.
    try {
        data::Connection::open(path)->requirePlainTables();
        engine::JobControls probe;
        const QString settings = data::settingsDatabasePath();
        bindSettingsControls(probe, settings);
        bindJobControls(probe, path);
        bindCatalogueControls(probe, settings);
        firstRow(probe.JobInfo);
        firstRow(probe.Anchors);
        return true;
    } catch (const data::DataError& e) {
        messages().show(jobfiletext::notAJobFile(path, e.message()), Buttons::Ok, Icon::Warning);
    } catch (const std::exception& e) {
        messages().show(jobfiletext::notAJobFile(path, QString::fromStdString(e.what())), Buttons::Ok,
                        Icon::Warning);
    }
    return false;
}

bool JobFiles::openInWindow(const QString& path) const
{
    for (JobFileWindow* w : host_.jobWindows())
        if (w && samePath(w->tag(), path))
            return true;
    return false;
}

// --- new-job values -----------------------------------------------------------------------------------

QString JobFiles::chooseAnchorType()
{
    static const QStringList keys{QStringLiteral("tension"), QStringLiteral("compression"),
                                  QStringLiteral("tieback"), QStringLiteral("soilnail")};
    bool any = false;
    for (const QString& k : keys)
        any = any || host_.buttonPressed(k);
    if (!any)
        host_.setButtonPressed(QStringLiteral("tension"), true);
    QString type = QStringLiteral("tension");
    for (const QString& k : keys)
        if (host_.buttonPressed(k))
            type = k;
    return type;
}

void JobFiles::writeFirstAnchor(engine::JobControls& c, bool metric)
{
    data::Recordset& rs = firstRow(c.Anchors);
    rs.edit();
    rs.setField(QStringLiteral("extensionlength"), Value(metric ? 3 : 10));
    rs.setField(QStringLiteral("installangle"), Value(90));
    rs.update();
}

void JobFiles::writeJobType(engine::JobControls& c)
{
    const QString type = chooseAnchorType();
    data::Recordset& rs = firstRow(c.JobInfo);
    rs.edit();
    rs.setField(QStringLiteral("anchortype"), Value(type));
    rs.setField(QStringLiteral("watertable"), Value(QStringLiteral("None")));
    rs.update();
    c.JobInfo.refresh();
}

void JobFiles::writeJobExtents(engine::JobControls& c, bool metric, const Value& userUnits)
{
    data::Recordset& rs = firstRow(c.JobInfo);
    rs.edit();
    rs.setField(QStringLiteral("depthshown"), Value(metric ? 30 : 75));
    rs.setField(QStringLiteral("horizontalshown"), Value(6396));
    rs.setField(QStringLiteral("units"), userUnits);
    rs.update();
    c.JobInfo.refresh();
}

// --- Open -------------------------------------------------------------------------------------------------

void JobFiles::abandonHalfBoundWindow(JobFileWindow& w, const QString& path, const std::exception& error)
{
    engine::JobControls& c = w.controls();
    for (data::DataControl* control : {&c.User, &c.Settings, &c.AnchorFamily, &c.LeadConfiguration, &c.Report3})
        control->setDatabaseName(QString());
    unbindJobControls(c);
    host_.discardJobWindow(w);
    messages().show(jobfiletext::notAJobFile(path, QString::fromStdString(error.what())), Buttons::Ok,
                    Icon::Warning);
}

void JobFiles::OpenJob(const QString& target)
{
    const bool startup = host_.isjustopened() && !host_.activeJobWindow();
    QString path;
    if (startup) {
        host_.setIsjustopened(false);
        path = untitledJobPath();
    } else if (target == QStringLiteral("open")) {
        FileDialogRequest request;
        request.title = QStringLiteral("Select File from list");
        request.filter = jobFileFilter();
        const std::optional<QString> chosen = fileDialogs().openFile(request);
        if (!chosen || chosen->trimmed().isEmpty())
            return;
        path = chosen->trimmed();
    } else {
        path = target;
    }
    if (path.isEmpty())
        return;
    path = completeJobPath(path);

    // Only the start makes the scratch job afresh; any other file is made only when it is missing.
    bool fresh = false;
    if ((startup && isScratchJob(path)) || !QFileInfo::exists(path)) {
        if (!makeFromTemplate(path))
            return;
        fresh = true;
    }
    if (!validateJob(path))
        return;
    // The saved state of a named job: taken when it is opened, unless another window already has it
    // open with edits of its own (its backup then stays the state as that window opened it).
    if (!fresh && !isScratchJob(path) && !openInWindow(path))
        copyFileReplacing(path, backupPath(path));

    JobFileWindow* w = host_.openNewJobWindow();
    if (!w)
        return;
    w->setCaption(kWorkPageCaption + path);
    w->setTag(path);
    engine::JobControls& c = w->controls();
    const QString settings = data::settingsDatabasePath();
    try {
        bindSettingsControls(c, settings);
        recordRecentFile(c.Settings, path, true);
        if (startup && isScratchJob(path) && !showNewWorksheet(c.User)) {
            // The untitled window stays unbound and closes itself when first activated.
            c.Settings.setDatabaseName(QString());
            return;
        }
        bindJobControls(c, path);
        if (fresh) {
            const Value userUnits = fieldOf(c.User, QStringLiteral("units"));
            const bool metric = userIsMetric(userUnits);
            writeFirstAnchor(c, metric);
            writeJobType(c);
            writeJobExtents(c, metric, userUnits);
        }
        bindCatalogueControls(c, settings);
    } catch (const std::exception& e) {
        abandonHalfBoundWindow(*w, path, e);
        return;
    }
    const Value units = fieldOf(c.JobInfo, QStringLiteral("units"));
    if (!units.isNull() && units.toText().left(6) == QStringLiteral("Metric"))
        w->setFactor(w->factor() * 3.2f);
    w->refreshBoundControls();
    redraw(*w, true);
    if (fresh && host_.buttonPressed(QStringLiteral("soilnail")))
        host_.mnuSoilnail_Click();
}

// --- New ----------------------------------------------------------------------------------------------------

void JobFiles::mnuFileNew_Click()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Open New File");
    request.filter = newJobFileFilter();
    const std::optional<QString> chosen = fileDialogs().saveFile(request);
    if (!chosen || chosen->isEmpty())
        return;
    const QString path = completeChosenJobPath(*chosen);

    if (QFileInfo::exists(path)) {
        if (openInWindow(path)) {
            messages().show(jobfiletext::closeFirst(path));
            return;
        }
        if (messages().show(jobfiletext::AlreadyExists, Buttons::YesNo) != Answer::Yes)
            return;
    }
    if (!makeFromTemplate(path))
        return;
    if (!validateJob(path))
        return;

    JobFileWindow* w = host_.openNewJobWindow();
    if (!w)
        return;
    engine::JobControls& c = w->controls();
    const QString settings = data::settingsDatabasePath();
    try {
        bindAndRefresh(c.User, settings);
        const Value userUnits = fieldOf(c.User, QStringLiteral("units"));
        const bool metric = userIsMetric(userUnits);
        w->setCaption(kWorkPageCaption + path);
        w->setTag(path);
        bindAndRefresh(c.Anchors, path);
        writeFirstAnchor(c, metric);
        bindAndRefresh(c.Soillayers, path);
        bindAndRefresh(c.JobInfo, path);
        writeJobType(c);
        bindAndRefresh(c.Plates, path);
        writeJobExtents(c, metric, userUnits);
        bindAndRefresh(c.Profiles, path);
        bindAndRefresh(c.Faults, path);
        bindCatalogueControls(c, settings);
        recordRecentFile(c.Settings, path, false);
    } catch (const std::exception& e) {
        abandonHalfBoundWindow(*w, path, e);
        return;
    }
    w->refreshBoundControls();
    redraw(*w, false);
}

// --- Save ---------------------------------------------------------------------------------------------------

void JobFiles::mnuFileSave_Click()
{
    JobFileWindow* w = host_.activeJobWindow();
    if (!w)
        return;
    const QString path = w->tag();
    if (isScratchJob(path)) {
        saveAs(w);
        return;
    }
    unbindJobControls(w->controls());
    const bool saved = copyFileReplacing(path, backupPath(path));
    rebind(*w, path);
    redraw(*w, true);
    if (!saved)
        messages().show(jobfiletext::FileProtection);
}

void JobFiles::mnuFileSaveAs_Click()
{
    saveAs(host_.activeJobWindow());
}

void JobFiles::saveAs(JobFileWindow* w)
{
    if (!w)
        return;
    const QString from = w->tag();
    const QString fromBackup = backupPath(from);

    FileDialogRequest request;
    request.title = QStringLiteral("Save As");
    request.filter = jobFileFilter();
    const std::optional<QString> chosen = fileDialogs().saveFile(request);
    if (!chosen) {
        closeProtocolAnswer(*w);
        return;
    }
    if (chosen->isEmpty())
        return;
    const QString to = completeChosenJobPath(*chosen);
    if (to == from || samePath(to, from)) {
        messages().show(jobfiletext::SameAsCurrent);
        return;
    }
    if (QFileInfo::exists(to)) {
        if (openInWindow(to)) {
            messages().show(jobfiletext::closeFirst(to));
            return;
        }
        if (messages().show(jobfiletext::AlreadyExists, Buttons::YesNo) != Answer::Yes)
            return;
    }

    engine::JobControls& c = w->controls();
    auto fail = [&] {
        rebind(*w, from);
        messages().show(jobfiletext::FileProtection);
    };
    unbindJobControls(c);
    if (!copyFileReplacing(from, to) || !copyFileReplacing(from, backupPath(to))) {
        fail();
        return;
    }
    const QString voiceNote = voiceNotePath(from);
    if (QFileInfo::exists(voiceNote) && !copyFileReplacing(voiceNote, voiceNotePath(to))) {
        fail();
        return;
    }
    // The old job returns to its saved state; the edits live on in the new file.
    if (!isScratchJob(from) && QFileInfo::exists(fromBackup) && !copyFileReplacing(fromBackup, from)) {
        fail();
        return;
    }
    try {
        recordRecentFile(c.Settings, to, true);
        bindJobControls(c, to);
    } catch (const std::exception&) {
        fail();
        return;
    }
    w->setTag(to);
    w->setCaption(to);
    w->refreshBoundControls();
    redraw(*w, true);
    closeProtocolAnswer(*w);
}

void JobFiles::closeProtocolAnswer(JobFileWindow& w)
{
    engine::JobControls& c = w.controls();
    if (!c.JobInfo.isOpen())
        return;
    if (programNote(c) != jobfiletext::ExitRequested)
        return;
    if (closing_ != &w) {
        // A request left in a file by an earlier close (copied into a backup, say): nobody is waiting
        // for the answer, so no question is asked.
        setProgramNote(c, QStringLiteral(" "));
        return;
    }
    const Answer a = messages().show(jobfiletext::ReturnToWorkpage, Buttons::YesNo);
    setProgramNote(c, a == Answer::Yes ? jobfiletext::Stay : QStringLiteral(" "));
}

// --- closing a job window --------------------------------------------------------------------------------

bool JobFiles::closeJobWindow(JobFileWindow& w)
{
    engine::JobControls& c = w.controls();
    if (c.Settings.databaseName().isEmpty())
        return true; // never bound: nothing to save

    const QString tag = w.tag();
    if (isScratchJob(tag)) {
        if (!holdsWork(c))
            return true;
        setProgramNote(c, jobfiletext::ExitRequested);
        closing_ = &w;
        saveAs(&w);
        closing_ = nullptr;
        const QString note = programNote(c);
        if ((note + QStringLiteral("       ")).left(4) == jobfiletext::Stay) {
            setProgramNote(c, QStringLiteral(" "));
            return false;
        }
        if (note == jobfiletext::ExitRequested) {
            // Save As neither saved the job nor heard the user's choice (declined name, refused
            // overwrite, failed copy): the work is only given up when the user says so.
            const bool discard = messages().show(jobfiletext::DiscardUnsaved, Buttons::YesNo, Icon::Warning)
                                 == Answer::Yes;
            setProgramNote(c, QStringLiteral(" "));
            return discard;
        }
        return true;
    }

    const Answer answer = messages().show(jobfiletext::doYouWishToSave(tag), Buttons::YesNoCancel);
    if (answer != Answer::Yes && answer != Answer::No)
        return false;
    if (answer == Answer::Yes) {
        FileDialogRequest request;
        request.title = QStringLiteral("Save As");
        request.fileName = tag;
        request.filter = jobFileFilter();
        const std::optional<QString> chosen = fileDialogs().saveFile(request);
        if (!chosen || chosen->isEmpty())
            return false;
        const QString to = completeChosenJobPath(*chosen);
        if (to == tag || samePath(to, tag)) {
            // Saved in place: the job file stands as it is and its backup goes.
            deleteFileForced(backupPath(tag));
            return true;
        }
        if (QFileInfo::exists(to)) {
            if (openInWindow(to)) {
                messages().show(jobfiletext::closeFirst(to));
                return false;
            }
            if (messages().show(jobfiletext::AlreadyExists, Buttons::YesNo) != Answer::Yes)
                return false;
        }
        unbindJobControls(c);
        const QString voiceNote = voiceNotePath(tag);
        if (!copyFileReplacing(tag, to)
            || (QFileInfo::exists(voiceNote) && !copyFileReplacing(voiceNote, voiceNotePath(to)))) {
            // The edits are still only in the job file: it must not be put back from its backup.
            rebind(w, tag);
            messages().show(jobfiletext::FileProtection);
            return false;
        }
        // Saved under the new name: the old file returns to its saved state, as below.
    }

    unbindJobControls(c);
    const QString backup = backupPath(tag);
    if (!QFileInfo::exists(backup))
        return true; // no saved state to return to: the job file keeps its edits
    bool sharedWithAnotherWindow = false;
    for (JobFileWindow* other : host_.jobWindows())
        if (other && other != &w && samePath(other->tag(), tag))
            sharedWithAnotherWindow = true;
    if (sharedWithAnotherWindow)
        return true; // the other window still edits the file; its own closing decides, with the backup
    if (copyFileReplacing(backup, tag))
        deleteFileForced(backup);
    else
        messages().show(jobfiletext::restoreFailed(tag, backup), Buttons::Ok, Icon::Warning);
    return true;
}

// --- Delete ---------------------------------------------------------------------------------------------------

void JobFiles::mnuFileDelete_Click()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Delete");
    request.filter = jobFileFilter();
    const std::optional<QStringList> chosen = fileDialogs().openFiles(request);
    if (!chosen)
        return;
    QStringList files;
    for (const QString& f : *chosen)
        if (!f.isEmpty())
            files << f;
    if (files.isEmpty())
        return;

    auto isOpen = [this](const QString& f) {
        for (JobFileWindow* w : host_.jobWindows()) {
            if (!w)
                continue;
            if (sameFileAnyCase(w->tag(), f))
                return true;
            const QString bound = w->controls().JobInfo.databaseName();
            if (!bound.isEmpty() && sameFileAnyCase(bound, f))
                return true;
        }
        return false;
    };

    const bool single = files.size() == 1;
    for (const QString& f : files) {
        // One file is named by its full path; several by their names in the chosen folder.
        const QString shown = single ? f : fileNamePart(f);
        if (isOpen(f)) {
            messages().show(jobfiletext::pleaseClose(shown), Buttons::Ok, Icon::None, jobfiletext::DeleteCanceledTitle);
            return;
        }
        if (messages().show(jobfiletext::areYouSure(shown), Buttons::OkCancel, Icon::None, jobfiletext::DeleteTitle)
            != Answer::Ok)
            return;
        if (!deleteFileForced(f)) {
            messages().show(jobfiletext::FileProtection);
            return;
        }
        if (!single) {
            const QString voiceNote = voiceNotePath(f);
            if (QFileInfo::exists(voiceNote) && !deleteFileForced(voiceNote)) {
                messages().show(jobfiletext::FileProtection);
                return;
            }
        }
    }
}

} // namespace dorvik::mainwindow
