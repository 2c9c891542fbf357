#pragma once
// Test fixtures: every test gets a fresh program folder (DORVIK_HOME) filled from the shipped files,
// and fixture jobs are made in a few lines from the shipped template, never committed binaries.

#include "core/value.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace dorvik::testing {

class TempProgramFolder {
public:
    TempProgramFolder();  // makes the folder, points DORVIK_HOME at it and fills it; pins the C locale
    ~TempProgramFolder(); // puts DORVIK_HOME back
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    QString settingsDatabase() const { return file("db2.mdb"); }
    // A job file copied from the template into the folder ("Dorvik-<name>.mdb" unless name ends ".mdb").
    QString makeJob(const QString& name = QStringLiteral("test")) const;

private:
    QTemporaryDir dir_;
    QByteArray savedHome_;
    bool hadHome_ = false;
};

// A home folder of the test's own (HOME, and the desktop's folder settings under it), with or without
// the desktop's documents folder "Documents"; the user's own are put back after.
class TempHome {
public:
    explicit TempHome(bool withDocuments);
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;
    QString path() const { return dir_.path(); }
    QString documents() const { return dir_.filePath(QStringLiteral("Documents")); }

private:
    QTemporaryDir dir_;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

// Runs SQL (bound parameters) directly on a database file, and reads back a field of a table's row at
// `position` from the file itself, not from any window's recordsets.
void execOnFile(const QString& path, const QString& sql, const std::vector<Value>& params = {});
Value storedField(const QString& path, const QString& table, const QString& field, int position = 0);
// The first row's field of a table in a file, the number of its rows, and writing the first row's field.
Value fileField(const QString& path, const QString& table, const QString& field);
int fileRows(const QString& path, const QString& table);
void setFileField(const QString& path, const QString& table, const QString& field, const Value& v);

// Where the build put the shipped files.
QString shippedFile(const QString& name);

} // namespace dorvik::testing
