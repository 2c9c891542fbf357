#pragma once
// The program folder: where the settings database, the job template, the untitled scratch job and the
// backups live. A per-user data folder, or the folder named by DORVIK_HOME (every test uses its own).
// It is filled from the shipped read-only files on first start.

#include <QString>
#include <QStringList>

namespace dorvik::data {

// The folder with the shipped read-only files (build tree while developing, share/dorvik when installed).
QString shippedFolder();
// The program folder (no trailing "/"). Made when missing.
QString programFolder();
// Copies every shipped file that the program folder lacks; never overwrites a file already there
// (the settings database holds the user's preferences), but brings the settings database and the job
// template of an earlier version forward (data/schema.h), and removes the temporary copies that an
// interrupted copy left in the folder. Throws DataError when the folder cannot be made, a file cannot
// be copied, or either database is refused (a newer version, not ours).
void ensureProgramFolder();
// The names of the shipped files.
QStringList shippedFileNames();

// Temporary copies. A file is copied to a temporary name beside its target and then renamed over it;
// the name says which process of which computer writes it, and ends in a check of the rest of the name,
// so that a file the user happened to name like one is never taken for ours:
//     <target>.part-<8 hex digits of the host name>-<process id>-<8 random hex digits>-<8 hex check digits>
// `pid` is this process but for tests.
QString temporaryCopyPath(const QString& target, qint64 pid = -1);
// Removes from `folder` the temporary copies of that naming, check included, whose process no longer
// runs on this computer (a copy interrupted by a crash or a kill); copies of a running process, of
// another computer and files of any other naming are left alone. Returns how many were removed.
int removeStaleTemporaryCopies(const QString& folder);

// Whether a job file may be named so: SQLite's journal ("-journal") and the program's lock
// (".~lock.<name>#") beside it must fit within the 255 bytes a file name may take, so a job file's own
// name may take at most longestJobFileName() bytes.
constexpr int longestJobFileName() { return 255 - 8; }
bool jobFileNameFits(const QString& path);

// A descriptor this process holds on the file (device, inode), as "/proc/self/fd/<n>": it reads the file
// even after its name was replaced or removed. Empty when the process holds no such descriptor.
QString openDescriptorPath(qint64 device, qint64 inode);

// Whether two files hold the same bytes (false when either cannot be read).
bool sameBytes(const QString& a, const QString& b);

// This computer and process, as the lock files and the temporary copies name them.
QString hostName();
qint64 processId();
// Whether a process of that id runs on this computer.
bool processRunning(qint64 pid);

QString settingsDatabasePath();  // <program folder>/db2.mdb
QString jobTemplatePath();       // <program folder>/db1.mdb
QString voiceNoteTemplatePath(); // <program folder>/db1.wav

} // namespace dorvik::data
