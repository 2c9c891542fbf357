#pragma once
// The schema of the two shipped databases and the version check on open. The program knows each
// database's tables and fields only from the shipped SQL (data/sql, built into the program): the file's
// mark (`PRAGMA application_id`) and schema version (`PRAGMA user_version`) are set there.
//
// A file of an earlier version is brought forward in one transaction: the tables it lacks are made
// with their shipped rows, the fields it lacks are added with their declared default (Null when none),
// in the shipped column order, since several tables are read and written by position. Nothing is
// dropped or changed. A file of a later version, or one that is not ours, is refused and left as it is.
// A change that is not only an addition (a renamed field, a new meaning) needs a step of its own here.

#include "data/datacontrol.h"

#include <QString>

namespace dorvik::data {

enum class ShippedDatabase {
    Job,      // the job template "db1.mdb" and every job file
    Settings, // the settings database "db2.mdb"
};

// The schema version this program reads and writes.
int schemaVersion(ShippedDatabase database);

// Checks the file at `path` and brings an older one forward. Throws DataError with a message for the
// user when the file is of a newer version, is not a file of this kind, or cannot be brought forward;
// the file is then left as it was.
void bringForward(const QString& path, ShippedDatabase database);

// The refusal of a file saved by a newer version: its message names the whole cause.
class NewerVersionError : public DataError {
public:
    using DataError::DataError;
};

} // namespace dorvik::data
