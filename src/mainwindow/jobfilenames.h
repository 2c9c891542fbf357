#pragma once
// Names of job files and their companions: the "Dorvik-" prefix and ".mdb" extension a typed name is
// completed with, the voice note beside a job file, the untitled scratch job of the program folder and
// the backup that holds a job's saved state. Every command that makes, refreshes, restores or deletes a
// backup takes its name from backupPath(), so they can never disagree about it.

#include <QString>
#include <functional>
#include <system_error>

namespace dorvik::mainwindow {

// Caption of a job window before its type words are added: this text followed by the job file's path.
inline const QString kWorkPageCaption = QStringLiteral("Quorlex Work Page -- ");

// File-dialog filters: job files by their prefix (matched without regard to letter case).
QString jobFileFilter();    // Open, Save As, Delete and the save question of closing
QString newJobFileFilter(); // New

// The name part of a path (after the last "/"; the whole path when it holds none) and the folder part
// (up to and including the last "/"; empty when there is none).
QString fileNamePart(const QString& path);
QString folderPart(const QString& path);

// The open routine's completion: ".mdb" is appended to the name part when the name holds no ".mdb" in
// any letter case, then "Dorvik-" is put in front of the name when it does not begin with it.
// "/jobs/Site 4" -> "/jobs/Dorvik-Site 4.mdb"; "/jobs/Site.MDB" -> "/jobs/Dorvik-Site.MDB".
QString completeJobPath(const QString& path);

// The completion of a name chosen for New, Save As and the save question of closing: "Dorvik-" in
// front of the name part first, then ".mdb" appended when the whole path holds no ".mdb".
QString completeChosenJobPath(const QString& path);

// The voice note: the path (surrounding blanks removed) less its last four characters, then ".wav".
QString voiceNotePath(const QString& jobPath);

// The untitled scratch job of this process: "Dorvik-UNTITLED.mdb" in the program folder, or, when
// another running process of this computer holds that one open, "Dorvik-UNTITLED-<process id>.mdb".
// Chosen once per program folder, so it stays the same while the process lives.
QString untitledJobPath();
// Makes "Dorvik-UNTITLED-<process id>.mdb" this process's scratch job, when another process took the lock
// of the shared one first (two instances started at the same moment), and returns it.
QString useOwnScratchJob();
// Removes from the program folder the scratch jobs (and their voice notes) that processes which no longer
// run left locked when they stopped.
void removeStaleScratchJobs();
// Removes this process's own "Dorvik-UNTITLED-<process id>.mdb" when no window holds it (at the end).
void removeOwnScratchJob();
// Whether a path names the program folder's own scratch job. A user's file whose name merely contains
// "UNTITLED" is an ordinary job.
bool isScratchJob(const QString& path);

// The path made absolute and cleaned: the form compared when two paths must name the same file.
QString absoluteJobPath(const QString& path);
bool samePath(const QString& a, const QString& b);

// The backup of a job file in the program folder: the job file's name, a dot, eight hexadecimal digits
// of a hash of its absolute path, and ".bak" ("Dorvik-pier.mdb.1a2b3c4d.bak"); a very long name is cut. Two jobs of the same
// name in different folders have different backups; the same job always has the same one.
QString backupPath(const QString& jobPath);

// File operations of the job-file commands.
// Copies `from` over `to` through a temporary file beside `to` (data::temporaryCopyPath), so that `to`
// is either replaced whole or left as it was. Fails (false) when `from` is missing, when `to` exists
// and is write-protected, or when the folder of `to` is missing or cannot be written; `why`, when given,
// then tells the cause (std::errc::no_space_on_device for a full disk). The copy is writable by its owner.
bool copyFileReplacing(const QString& from, const QString& to, std::error_code* why = nullptr);

// The copying of the bytes of one file to a new one, replaceable by tests (a full disk, say).
using FileCopyFunction = std::function<std::error_code(const QString& from, const QString& to)>;
class ScopedFileCopyFunction {
public:
    explicit ScopedFileCopyFunction(FileCopyFunction copy);
    ~ScopedFileCopyFunction();
    ScopedFileCopyFunction(const ScopedFileCopyFunction&) = delete;
    ScopedFileCopyFunction& operator=(const ScopedFileCopyFunction&) = delete;

private:
    FileCopyFunction saved_;
};
// Deletes a file even when it is write-protected. False when it is missing or cannot be deleted.
bool deleteFileForced(const QString& path);
// Whether a file is marked write-protected (no write permission for its owner).
bool isWriteProtected(const QString& path);

} // namespace dorvik::mainwindow
