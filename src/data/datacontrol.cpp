#include "data/datacontrol.h"

#include "data/guardedwrite.h"
#include "data/programfolder.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace dorvik::data {

namespace {

QString databasePath(sqlite3* db)
{
    const char* name = sqlite3_db_filename(db, "main");
    return name ? QString::fromUtf8(name) : QString();
}

// The failure of the last call on `db`, in words.
QString failureOf(sqlite3* db, const QString& path)
{
    return describeDatabaseFailure(path.isEmpty() ? databasePath(db) : path, sqlite3_extended_errcode(db));
}

FieldType typeFromDeclaration(const QString& declared)
{
    const QString t = declared.trimmed().toUpper();
    if (t == "YESNO" || t == "BOOLEAN" || t == "BOOL" || t == "BIT")
        return FieldType::Bool;
    if (t == "SINGLE" || t == "FLOAT" || t == "REAL4")
        return FieldType::Single;
    if (t == "DOUBLE" || t == "REAL" || t == "NUMERIC" || t.startsWith("DECIMAL") || t == "CURRENCY")
        return FieldType::Double;
    if (t == "LONG" || t == "INTEGER" || t == "INT" || t == "SHORT" || t == "BYTE" || t == "COUNTER"
        || t == "BIGINT" || t == "SMALLINT")
        return FieldType::Integer;
    return FieldType::Text;
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const QString& sql)
    {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK)
            throw DataError(failureOf(db, QString()));
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(const std::vector<Value>& params)
    {
        // No binding is left pointing at a text of the last round.
        sqlite3_clear_bindings(stmt);
        texts.clear();
        texts.reserve(params.size());
        // Plain ASCII texts (nearly all) are laid one after another in one buffer, sized first so that
        // it never moves while bound; their UTF-8 is their characters.
        size_t room = 0;
        for (const Value& v : params)
            if (v.kind() == Value::Kind::Text)
                room += size_t(v.textValue().size());
        ascii.resize(std::max(room, ascii.size()));
        size_t used = 0;
        for (int i = 0; i < int(params.size()); ++i) {
            const Value& v = params[size_t(i)];
            const int n = i + 1;
            switch (v.kind()) {
            case Value::Kind::Null:
            case Value::Kind::Empty: sqlite3_bind_null(stmt, n); break;
            case Value::Kind::Bool: sqlite3_bind_int64(stmt, n, v.boolValue() ? -1 : 0); break;
            case Value::Kind::Integer: sqlite3_bind_int64(stmt, n, v.integerValue()); break;
            case Value::Kind::Single:
            case Value::Kind::Double: sqlite3_bind_double(stmt, n, v.numberValue()); break;
            case Value::Kind::Text: {
                // SQLite reads the text where it lies until the statement is reset or bound anew.
                if (const char* at = asciiCopy(v.textValue(), used)) {
                    const int length = int(v.textValue().size());
                    used += size_t(length);
                    sqlite3_bind_text(stmt, n, at, length, SQLITE_STATIC);
                    break;
                }
                texts.push_back(v.textValue().toUtf8());
                const QByteArray& t = texts.back();
                sqlite3_bind_text(stmt, n, t.constData(), int(t.size()), SQLITE_STATIC);
                break;
            }
            }
        }
    }
    // The texts bound last, alive while the statement may read them.
    std::vector<QByteArray> texts;
    std::string ascii;

    // The text copied into the ASCII buffer at `at`, or nullptr (and nothing kept) when it holds any
    // other character.
    const char* asciiCopy(const QString& text, size_t at)
    {
        char* out = ascii.data() + at;
        const QChar* in = text.constData();
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (in[i].unicode() >= 0x80)
                return nullptr;
            out[i] = char(in[i].unicode());
        }
        return out;
    }

    Value column(int i) const
    {
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_NULL: return Value::null();
        case SQLITE_INTEGER: return Value(std::int64_t(sqlite3_column_int64(stmt, i)));
        case SQLITE_FLOAT: return Value(sqlite3_column_double(stmt, i));
        default:
            return Value(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                           sqlite3_column_bytes(stmt, i)));
        }
    }
};

} // namespace

// Identifiers come from the file's own catalogue or from the program's fixed table names; quoting them
// keeps a name with odd characters from changing what a statement does.
QString quoted(const QString& identifier)
{
    QString q = identifier;
    q.replace('"', "\"\"");
    return '"' + q + '"';
}

// ---------------------------------------------------------------------------------------------------
// Failures in words

namespace {
bool inProgramFolder(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absolutePath()) == QDir::cleanPath(QFileInfo(programFolder()).absoluteFilePath());
}

QString fileRole(const QString& path)
{
    if (inProgramFolder(path) && QFileInfo(path).fileName() == QFileInfo(settingsDatabasePath()).fileName())
        return QStringLiteral("The settings database %1").arg(path);
    return QStringLiteral("The job file %1").arg(path);
}
} // namespace

QString describeDatabaseFailure(const QString& path, int code)
{
    const QString file = fileRole(path);
    switch (code) {
    case SQLITE_READONLY_DBMOVED:
        return file + QStringLiteral(" cannot be written: it was moved, replaced or deleted by another program "
                                     "after it was opened.");
    case SQLITE_FULL:
        if (inProgramFolder(path))
            return QStringLiteral("The program folder %1 is full: %2 cannot be written.")
                .arg(QDir::toNativeSeparators(programFolder()), file.left(1).toLower() + file.mid(1));
        return QStringLiteral("The disk that holds %1 is full: it cannot be written.")
            .arg(file.left(1).toLower() + file.mid(1));
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return file + QStringLiteral(" is damaged or is not a database of this program.");
    case SQLITE_CANTOPEN:
        return file + QStringLiteral(" cannot be opened: it is missing or its folder cannot be read.");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return file + QStringLiteral(" cannot be read or written: access is denied.");
    case SQLITE_CONSTRAINT:
        return file + QStringLiteral(" cannot take the change: it breaks a rule of the file's tables.");
    case SQLITE_NOMEM:
        return file + QStringLiteral(" cannot be read or written: the computer is out of memory.");
    case SQLITE_ERROR:
        return file + QStringLiteral(" lacks a table or field the program needs, or holds one it cannot use.");
    default:
        break;
    }
    switch (code & 0xff) {
    case SQLITE_READONLY: return file + QStringLiteral(" cannot be written: it is read-only.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return file + QStringLiteral(" is in use by another program and cannot be read or written now.");
    case SQLITE_IOERR: return file + QStringLiteral(" cannot be read or written: the disk reported an error.");
    case SQLITE_CORRUPT: return file + QStringLiteral(" is damaged or is not a database of this program.");
    case SQLITE_CANTOPEN:
        return file + QStringLiteral(" cannot be opened: it is missing or its folder cannot be read.");
    case SQLITE_CONSTRAINT:
        return file + QStringLiteral(" cannot take the change: it breaks a rule of the file's tables.");
    default: break;
    }
    return file + QStringLiteral(" cannot be read or written (database error %1).").arg(code);
}

bool lockedByAnotherProgram(const QString& path)
{
    sqlite3* db = nullptr;
    bool busy = false;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        const int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
    }
    sqlite3_close(db);
    return busy;
}

QString readOnlyJobText(const QString& path)
{
    return QStringLiteral("The job file %1 is open read-only in this window: the change was not stored.").arg(path);
}

QString changedOutsideText(const QString& path)
{
    return QStringLiteral("The job file %1 was changed by another program while it was open here: the change was "
                          "not stored. Close the job; it can then be saved under a new name.")
        .arg(path);
}

qint64 fileChangeCounter(const QString& path)
{
    // Read at every write of a job: four bytes, without the cost of a QFile.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    unsigned char counter[4];
    const ssize_t got = ::pread(fd, counter, sizeof counter, 24);
    ::close(fd);
    if (got != ssize_t(sizeof counter))
        return -1;
    return (qint64(counter[0]) << 24) | (qint64(counter[1]) << 16) | (qint64(counter[2]) << 8) | qint64(counter[3]);
}

QString writtenElsewhereText(const QString& path)
{
    return QStringLiteral("The job file %1 was replaced by another program while a change was being written: the "
                          "change went into the file this window has open, which is no longer at that path, and "
                          "nothing more is written there. Save the job under a new name (File > Save As) to keep "
                          "everything this window shows.")
        .arg(path);
}

// ---------------------------------------------------------------------------------------------------
// Connection

namespace {
// The file's identity on disk (device and inode: a file replaced under the same name is another
// file); empty when it cannot be read.
QString fileKey(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QString();
    return QStringLiteral("%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
}

void configureConnection(sqlite3* db)
{
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    // The program writes no trigger, view expression or schema function of its own: statements that a
    // file brings with it are never run on our writes, and the schema itself is never written.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

// The open connections by file, so that the controls of one job share one.
std::map<QString, std::weak_ptr<Connection>>& openConnections()
{
    static std::map<QString, std::weak_ptr<Connection>> open;
    return open;
}
} // namespace

std::shared_ptr<Connection> Connection::open(const QString& path, bool readOnly)
{
    if (path.isEmpty())
        throw DataError(QStringLiteral("No database file is named."));
    if (!QFileInfo(path).isFile())
        throw DataError(QStringLiteral("The database file \"%1\" does not exist.").arg(path));
    // A read-only connection is never handed to a writer, nor a writer's to a reader.
    const QString file = fileKey(path);
    const QString key = file.isEmpty() ? QString() : file + (readOnly ? QStringLiteral(":r") : QStringLiteral(":w"));
    auto& registry = openConnections();
    for (auto it = registry.begin(); it != registry.end();) {
        if (it->second.expired())
            it = registry.erase(it);
        else
            ++it;
    }
    if (!key.isEmpty()) {
        const auto found = registry.find(key);
        if (found != registry.end())
            if (std::shared_ptr<Connection> shared = found->second.lock())
                return shared;
    }
    sqlite3* db = nullptr;
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = db ? describeDatabaseFailure(path, sqlite3_extended_errcode(db))
                               : describeDatabaseFailure(path, SQLITE_NOMEM);
        sqlite3_close(db);
        throw DataError(msg);
    }
    configureConnection(db);
    std::shared_ptr<Connection> c(new Connection(db, path, readOnly));
    // Reading the catalogue is the first touch of the file: a text file or other non-database fails
    // here, before anything is written.
    sqlite3_stmt* probe = nullptr;
    const int prc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
    const int step = prc == SQLITE_OK ? sqlite3_step(probe) : prc;
    sqlite3_finalize(probe);
    if (step != SQLITE_ROW)
        throw DataError(QStringLiteral("The file \"%1\" is not a job database.").arg(path));
    if (!key.isEmpty())
        registry[key] = c;
    return c;
}

std::shared_ptr<Connection> Connection::openInMemory()
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw DataError(QStringLiteral("A database in memory cannot be made."));
    }
    return std::shared_ptr<Connection>(new Connection(db, QStringLiteral(":memory:"), false));
}

Connection::~Connection()
{
    sqlite3_close(db_);
}

void Connection::exec(const QString& sql, const std::vector<Value>& params)
{
    Statement st(db_, sql);
    const bool writes = guarded_ && !sqlite3_stmt_readonly(st.stmt);
    if (writes) {
        sqlite3* const before = db_;
        beforeWrite();
        if (db_ != before) // the connection followed the job to its new file: prepared there again
            return exec(sql, params);
    }
    st.bind(params);
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
    }
    // Told before afterWrite's own statements clear the cause.
    const QString failure = rc == SQLITE_DONE ? QString() : failureOf(db_, path_);
    const bool landed = !(writes && depth_ == 0) || afterWrite();
    if (rc != SQLITE_DONE)
        throw DataError(failure);
    throwIfWrittenElsewhere(landed);
}

void Connection::throwIfWrittenElsewhere(bool landed)
{
    if (!landed)
        throw WrittenElsewhereError(writtenElsewhereText(path_));
}

void Connection::execEach(const QString& sql, const std::vector<std::vector<Value>>& rows)
{
    Statement st(db_, sql);
    const bool writes = guarded_ && !sqlite3_stmt_readonly(st.stmt);
    if (writes) {
        sqlite3* const before = db_;
        beforeWrite();
        if (db_ != before) // the connection followed the job to its new file: prepared there again
            return execEach(sql, rows);
    }
    struct After {
        Connection* c;
        ~After()
        {
            if (c)
                c->afterWrite();
        }
    } after{writes && depth_ == 0 ? this : nullptr};
    for (const std::vector<Value>& params : rows) {
        sqlite3_reset(st.stmt);
        st.bind(params);
        int rc;
        while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            throw DataError(failureOf(db_, path_));
    }
    if (after.c) {
        after.c = nullptr;
        throwIfWrittenElsewhere(afterWrite());
    }
}

void Connection::writeCopyTo(const QString& target)
{
    const QString temporary = temporaryCopyPath(target);
    sqlite3* out = nullptr;
    int rc = sqlite3_open_v2(temporary.toUtf8().constData(), &out,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Which side failed: the new file (its disk full, its folder not writable) or the job read.
    bool targetFailed = rc != SQLITE_OK;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(out, 1);
        sqlite3_backup* b = sqlite3_backup_init(out, "main", db_, "main");
        if (!b) {
            rc = sqlite3_extended_errcode(out);
            targetFailed = true;
        } else {
            rc = sqlite3_backup_step(b, -1);
            const int finish = sqlite3_backup_finish(b);
            rc = rc == SQLITE_DONE ? finish : (rc == SQLITE_OK ? SQLITE_ERROR : rc);
            const int primary = rc & 0xff;
            targetFailed = primary == SQLITE_FULL || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY
                           || primary == SQLITE_IOERR || primary == SQLITE_PERM;
        }
    }
    sqlite3_close(out);
    const bool renamed = rc == SQLITE_OK && std::rename(QFile::encodeName(temporary).constData(),
                                                        QFile::encodeName(target).constData()) == 0;
    if (!renamed) {
        QFile::remove(temporary);
        QFile::remove(temporary + QStringLiteral("-journal"));
        throw DataError(rc == SQLITE_OK || targetFailed
                            ? QStringLiteral("The file %1 cannot be written%2.")
                                  .arg(target, (rc & 0xff) == SQLITE_FULL ? QStringLiteral(": the disk is full")
                                                                          : QString())
                            : describeDatabaseFailure(path_, rc));
    }
}

std::vector<std::vector<Value>> Connection::query(const QString& sql, const std::vector<Value>& params)
{
    Statement st(db_, sql);
    st.bind(params);
    std::vector<std::vector<Value>> rows;
    const int columns = sqlite3_column_count(st.stmt);
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        std::vector<Value> row;
        row.reserve(size_t(columns));
        for (int i = 0; i < columns; ++i)
            row.push_back(st.column(i));
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        throw DataError(failureOf(db_, path_));
    return rows;
}

void Connection::execScript(const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "unknown error");
        sqlite3_free(error);
        throw DataError(QStringLiteral("Database error in \"%1\": %2").arg(path_, message));
    }
}

void Connection::begin()
{
    if (depth_ == 0) {
        // The start only looks at the file: a handler that merely reads (a box left unedited) runs on
        // a changed file too, and its writes are refused one by one (exec).
        if (guarded_)
            changedOutside();
        exec(QStringLiteral("BEGIN"));
    }
    ++depth_;
}

void Connection::commit()
{
    if (depth_ == 0)
        return;
    if (depth_ > 1) {
        --depth_;
        return;
    }
    // A failed commit (the file locked by another program) leaves the transaction open for the
    // caller's rollback.
    exec(QStringLiteral("COMMIT"));
    depth_ = 0;
    notedInTransaction_ = false;
    if (guarded_)
        throwIfWrittenElsewhere(afterWrite());
}

void Connection::rollback()
{
    if (depth_ == 0)
        return;
    depth_ = 0;
    notedInTransaction_ = false;
    // SQLite may have ended the transaction itself after an error.
    if (!sqlite3_get_autocommit(db_))
        exec(QStringLiteral("ROLLBACK"));
    if (guarded_)
        afterWrite();
}

bool Connection::pathNamesOwnFile()
{
    // SQLite compares the path with the file it holds open; a file it has not opened yet is the path's.
    int moved = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
        return true;
    return moved == 0;
}

QString Connection::ownFilePath() const
{
    // The connection's own file, wherever its name went, is read through the descriptor SQLite holds.
    return openDescriptorPath(own_.device, own_.inode);
}

bool Connection::pathHoldsOwnBytes() const
{
    const QString own = ownFilePath();
    return !own.isEmpty() && sameBytes(path_, own);
}

bool Connection::followFile()
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path_.toUtf8().constData(), &db, readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE,
                        nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    configureConnection(db);
    sqlite3_close_v2(db_);
    db_ = db;
    // Found by its new identity from now on, as a connection opened on it would be.
    auto& registry = openConnections();
    const QString suffix = readOnly_ ? QStringLiteral(":r") : QStringLiteral(":w");
    for (auto it = registry.begin(); it != registry.end(); ++it) {
        if (it->second.lock().get() == this) {
            std::weak_ptr<Connection> self = it->second;
            registry.erase(it);
            const QString file = fileKey(path_);
            if (!file.isEmpty())
                registry[file + suffix] = self;
            break;
        }
    }
    return true;
}

Connection::OwnState Connection::currentState()
{
    OwnState s;
    // The data version changes when another connection committed, or when SQLite found the file
    // change counter moved at the start of this read; the counter in the file's header and the file's
    // identity and size catch a file put there by a program that is not SQLite.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        s.dataVersion = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    struct stat info {};
    if (::stat(QFile::encodeName(path_).constData(), &info) == 0) {
        s.device = qint64(info.st_dev);
        s.inode = qint64(info.st_ino);
        s.size = qint64(info.st_size);
        s.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        s.counter = fileChangeCounter(path_);
    }
    return s;
}

void Connection::guardAgainstOutsideChanges()
{
    if (guarded_ || readOnly_)
        return;
    own_ = currentState();
    guarded_ = true;
}

bool Connection::changedOutside()
{
    if (!guarded_)
        return false;
    // Inside a transaction of ours the file is ours to change; its start was checked.
    if (changed_ || depth_ > 0)
        return changed_;
    const OwnState now = currentState();
    // A file locked by another program cannot tell its data version now: that alone is no change.
    const bool versionMoved = now.dataVersion >= 0 && own_.dataVersion >= 0 && now.dataVersion != own_.dataVersion;
    const bool sameFile = now.device == own_.device && now.inode == own_.inode;
    if (!versionMoved && !sameFile && now.inode >= 0 && now.size == own_.size && now.counter == own_.counter
        && pathHoldsOwnBytes() && followFile()) {
        // The same bytes written as a new file (a sync tool's copy renamed over the job): the same job.
        // The connection now holds the file at the path, so that no write goes into the old one that no
        // name leads to any more.
        own_ = currentState();
        return false;
    }
    changed_ = versionMoved || !sameFile || now.size != own_.size || now.counter != own_.counter;
    // Only its time moved (touched, or the same bytes written in place): the same job.
    if (!changed_)
        own_.modifiedNs = now.modifiedNs;
    return changed_;
}

namespace {
std::function<void(const QString&)>& beforeGuardedWriteHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}
} // namespace

void setBeforeGuardedWrite(std::function<void(const QString& path)> hook)
{
    beforeGuardedWriteHook() = std::move(hook);
}

void Connection::beforeWrite()
{
    if (changedOutside())
        throw DataError(changedOutsideText(path_));
    // Told before the first write of a transaction; a write outside one is a transaction of its own.
    if (notedInTransaction_)
        return;
    notedInTransaction_ = depth_ > 0;
    if (const auto& hook = beforeGuardedWriteHook())
        hook(path_);
}

bool Connection::afterWrite()
{
    if (changed_)
        return true; // told already: every write since is refused before it starts
    if (!pathNamesOwnFile()) {
        // The path holds the connection's own bytes (a copy of the job as it is now renamed over it):
        // whatever was written is in the job at its path too, and the connection follows that file.
        if (depth_ == 0 && pathHoldsOwnBytes() && followFile()) {
            own_ = currentState();
            return true;
        }
        // Another file with other bytes took the path: a change made outside, refused at every later write.
        changed_ = true;
        // Only a write that moved the connection's own file (its change counter) went elsewhere; a commit
        // that wrote nothing lost nothing.
        const QString own = ownFilePath();
        return !own.isEmpty() && fileChangeCounter(own) == own_.counter;
    }
    // Proven to be the file at the path: what it holds now is this connection's own last write.
    OwnState now = currentState();
    if (now.dataVersion < 0) // our own writes never move it
        now.dataVersion = own_.dataVersion;
    own_ = now;
    return true;
}

QString Connection::tableName(const QString& name)
{
    Statement st(db_, QStringLiteral(
                          "SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name = ? "
                          "COLLATE NOCASE"));
    st.bind({Value(name)});
    if (sqlite3_step(st.stmt) == SQLITE_ROW)
        return st.column(0).textValue();
    return QString();
}

void Connection::requirePlainTables()
{
    Statement st(db_, QStringLiteral(
                          "SELECT type, name, sql LIKE 'CREATE VIRTUAL%' FROM sqlite_master "
                          "WHERE type IN ('trigger', 'view') OR (type = 'table' AND sql LIKE 'CREATE VIRTUAL%') "
                          "ORDER BY rowid LIMIT 1"));
    const int rc = sqlite3_step(st.stmt);
    if (rc == SQLITE_DONE)
        return;
    if (rc != SQLITE_ROW)
        throw DataError(failureOf(db_, path_));
    const QString type = st.column(0).textValue();
    const QString what = st.column(2).integerValue() != 0 ? QStringLiteral("the virtual table")
                         : type == QLatin1String("view") ? QStringLiteral("the view")
                                                         : QStringLiteral("the trigger");
    throw DataError(QStringLiteral("It holds %1 \"%2\": a job file of this program has plain tables only.")
                        .arg(what, st.column(1).toText()));
}

std::vector<FieldInfo> Connection::fields(const QString& table)
{
    std::vector<FieldInfo> out;
    Statement st(db_, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
    st.bind({Value(table)});
    while (sqlite3_step(st.stmt) == SQLITE_ROW)
        out.push_back({st.column(0).textValue(), typeFromDeclaration(st.column(1).toText())});
    return out;
}

QStringList Connection::primaryKey(const QString& table)
{
    QStringList keys;
    {
        Statement st(db_, QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"));
        st.bind({Value(table)});
        while (sqlite3_step(st.stmt) == SQLITE_ROW)
            keys << st.column(0).textValue();
    }
    if (!keys.isEmpty())
        return keys;
    // A table whose natural order allows repeated keys (soil layers by top depth) names it by an index.
    QString index;
    {
        Statement st(db_, QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE name LIKE '%_keyorder'"));
        st.bind({Value(table)});
        if (sqlite3_step(st.stmt) == SQLITE_ROW)
            index = st.column(0).textValue();
    }
    if (index.isEmpty())
        return keys;
    Statement st(db_, QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
    st.bind({Value(index)});
    while (sqlite3_step(st.stmt) == SQLITE_ROW)
        keys << st.column(0).textValue();
    return keys;
}

// ---------------------------------------------------------------------------------------------------
// Recordset

Recordset::Recordset(std::shared_ptr<Connection> conn, QString table, const QString& order) : conn_(std::move(conn))
{
    table_ = conn_->tableName(table);
    if (table_.isEmpty())
        throw DataError(QStringLiteral("The database \"%1\" has no table \"%2\".").arg(conn_->path(), table));
    fields_ = conn_->fields(table_);
    QStringList terms;
    if (!order.isEmpty())
        terms << order;
    else
        for (const QString& k : conn_->primaryKey(table_))
            terms << quoted(k);
    terms << QStringLiteral("rowid");
    orderBy_ = terms.join(", ");
    load();
}

void Recordset::touch()
{
    static std::atomic<std::uint64_t> revisions{0};
    revision_ = ++revisions;
}

void Recordset::load()
{
    // Read into a new list: a read that fails (the file locked by another program) keeps the rows
    // and the position the recordset had.
    std::vector<Row> rows;
    QStringList cols;
    for (const FieldInfo& f : fields_)
        cols << quoted(f.name);
    const QString sql = QStringLiteral("SELECT rowid%1%2 FROM %3 ORDER BY %4")
                            .arg(cols.isEmpty() ? QString() : QStringLiteral(", "), cols.join(", "),
                                 quoted(table_), orderBy_);
    Statement st(conn_->handle(), sql);
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        Row r;
        r.rowid = sqlite3_column_int64(st.stmt, 0);
        r.values.reserve(fields_.size());
        for (int i = 0; i < int(fields_.size()); ++i)
            r.values.push_back(fromColumn(i, st.column(i + 1)));
        rows.push_back(std::move(r));
    }
    if (rc != SQLITE_DONE)
        throw DataError(failureOf(conn_->handle(), conn_->path()));
    touch();
    rows_ = std::move(rows);
    pos_ = rows_.empty() ? -1 : 0;
    gap_ = false;
    mode_ = Mode::None;
    notify(RecordsetChange::RowsChanged);
    notify(RecordsetChange::Moved);
}

void Recordset::requery()
{
    // A job file another program wrote over holds its job now, not ours: the rows stay as they were,
    // so that the window keeps showing (and can save elsewhere) its own job. Looked at now, not only
    // when a write found it: a run or a redraw rereads before it writes.
    if (conn_->changedOutside()) {
        cancelUpdate();
        moveFirst();
        return;
    }
    load();
}

void Recordset::requeryKeepingCurrent()
{
    const std::optional<Bookmark> current = hasCurrent() ? std::optional(bookmark()) : std::nullopt;
    requery();
    if (current && rowOf(*current) >= 0)
        setBookmark(*current);
}

namespace {

// Whether a whole number converts to a 64-bit integer (outside, the conversion is undefined).
bool fitsWholeNumber(double whole)
{
    return std::fabs(whole) < 9.2e18;
}

} // namespace

Value Recordset::fromColumn(int index, const Value& raw) const
{
    if (raw.isNull())
        return raw;
    switch (fields_[size_t(index)].type) {
    case FieldType::Bool:
        return Value(raw.isNumber() ? raw.numberValue() != 0 || raw.integerValue() != 0 : raw.leadingNumber() != 0);
    case FieldType::Integer:
        if (raw.kind() == Value::Kind::Integer)
            return raw;
        // A number past a whole number's range, as another program may store, is read as it is.
        if (raw.isNumber() && fitsWholeNumber(roundHalfEven(raw.numberValue())))
            return Value(std::int64_t(roundHalfEven(raw.numberValue())));
        return raw;
    case FieldType::Single:
        if (raw.isNumber())
            return Value::single(float(raw.kind() == Value::Kind::Integer ? double(raw.integerValue()) : raw.numberValue()));
        return raw;
    case FieldType::Double:
        if (raw.kind() == Value::Kind::Integer)
            return Value(double(raw.integerValue()));
        return raw;
    case FieldType::Text:
        return raw.isText() ? raw : Value(raw.toText());
    }
    return raw;
}

Value Recordset::convertForField(int index, const Value& v) const
{
    const FieldInfo& f = fields_[size_t(index)];
    if (v.isNull())
        return v;
    if (f.type == FieldType::Text) {
        if (v.isEmpty())
            return Value(QString());
        return Value(v.toText());
    }
    // Number and yes/no fields: an empty text or Empty stores Null (nothing typed).
    if (v.isEmpty() || (v.isText() && v.textValue().trimmed().isEmpty()))
        return Value::null();
    double x = 0;
    if (v.isText()) {
        if (!isWhollyNumber(v.textValue(), &x))
            throw DataError(QStringLiteral("\"%1\" is not a number and cannot be stored in the field \"%2\".")
                                .arg(textForMessage(v.textValue()), f.name));
    } else if (v.isBool()) {
        x = v.boolValue() ? -1 : 0;
    } else {
        x = v.kind() == Value::Kind::Integer ? double(v.integerValue()) : v.numberValue();
    }
    switch (f.type) {
    case FieldType::Bool: return Value(x != 0);
    // Whole-number fields round as the old database did: halves to even.
    case FieldType::Integer: {
        // Beyond a whole number's range (or not finite) the conversion would be undefined.
        const double whole = roundHalfEven(x);
        if (!fitsWholeNumber(whole))
            throw DataError(QStringLiteral("%1 cannot be stored in the whole-number field \"%2\".").arg(numberToTextTrimmed(x), f.name));
        return Value(std::int64_t(whole));
    }
    case FieldType::Single: return Value::single(float(x));
    default: return Value(x);
    }
}

bool Recordset::bof() const
{
    return rows_.empty() || pos_ < 0;
}

bool Recordset::eof() const
{
    return rows_.empty() || pos_ >= recordCount();
}

void Recordset::moveFirst()
{
    cancelUpdate();
    pos_ = rows_.empty() ? -1 : 0;
    gap_ = false;
    notify(RecordsetChange::Moved);
}

void Recordset::moveLast()
{
    cancelUpdate();
    pos_ = rows_.empty() ? -1 : recordCount() - 1;
    gap_ = false;
    notify(RecordsetChange::Moved);
}

void Recordset::moveNext()
{
    cancelUpdate();
    if (!rows_.empty() && pos_ >= recordCount() && !gap_)
        throw DataError(QStringLiteral("No current record."));
    // After a delete the cursor already stands on the row that followed the deleted one.
    if (!gap_)
        ++pos_;
    gap_ = false;
    notify(RecordsetChange::Moved);
}

void Recordset::movePrevious()
{
    cancelUpdate();
    if (!rows_.empty() && pos_ < 0)
        throw DataError(QStringLiteral("No current record."));
    --pos_;
    gap_ = false;
    notify(RecordsetChange::Moved);
}

int Recordset::absolutePosition() const
{
    return hasCurrent() && !gap_ ? pos_ : -1;
}

void Recordset::setAbsolutePosition(int target)
{
    if (target < 0 || target >= recordCount())
        throw DataError(QStringLiteral("Record position %1 is out of range.").arg(target));
    cancelUpdate();
    pos_ = target;
    gap_ = false;
    notify(RecordsetChange::Moved);
}

Bookmark Recordset::bookmark() const
{
    requireCurrent();
    return rows_[size_t(pos_)].rowid;
}

void Recordset::setBookmark(Bookmark b)
{
    for (int i = 0; i < recordCount(); ++i) {
        if (rows_[size_t(i)].rowid == b) {
            cancelUpdate();
            pos_ = i;
            gap_ = false;
            notify(RecordsetChange::Moved);
            return;
        }
    }
    throw DataError(QStringLiteral("The bookmarked record no longer exists."));
}

Bookmark Recordset::bookmarkAt(int row) const
{
    if (row < 0 || row >= recordCount())
        throw DataError(QStringLiteral("Record position %1 is out of range.").arg(row));
    return rows_[size_t(row)].rowid;
}

int Recordset::rowOf(Bookmark b) const
{
    for (int i = 0; i < recordCount(); ++i)
        if (rows_[size_t(i)].rowid == b)
            return i;
    return -1;
}

const Value& Recordset::valueAt(int row, int field) const
{
    if (row < 0 || row >= recordCount())
        throw DataError(QStringLiteral("Record position %1 is out of range.").arg(row));
    if (field < 0 || field >= fieldCount())
        throw DataError(QStringLiteral("The table \"%1\" has no field number %2.").arg(table_).arg(field));
    return rows_[size_t(row)].values[size_t(field)];
}

void Recordset::requireCurrent() const
{
    if (!hasCurrent() || gap_)
        throw DataError(QStringLiteral("No current record in \"%1\".").arg(table_));
}

int Recordset::fieldIndex(const QString& name) const
{
    // The engine asks for the same few names (mostly literals, whose buffers never move) hundreds of
    // thousands of times per run: look in the slot of the name's buffer first.
    const auto key = reinterpret_cast<std::uintptr_t>(name.constData());
    NameSlot& slot = nameSlots_[(std::uint64_t(key) * 0x9E3779B97F4A7C15ull) >> (64 - kNameSlotBits)];
    if (slot.chars == name.constData() && slot.size == name.size() && slot.index >= 0) {
        const QString& candidate = fields_[size_t(slot.index)].name;
        // Field names are unique regardless of case, so a name matching this field in either way
        // finds exactly the field the full search would find.
        if ((candidate.size() == name.size()
             && std::memcmp(candidate.constData(), name.constData(), size_t(name.size()) * sizeof(QChar)) == 0)
            || candidate.compare(name, Qt::CaseInsensitive) == 0)
            return slot.index;
    }
    const int i = findFieldIndex(name);
    if (i >= 0)
        slot = NameSlot{name.constData(), name.size(), i};
    return i;
}

int Recordset::findFieldIndex(const QString& name) const
{
    // Names are mostly asked for as declared; the exact comparison is far cheaper than the
    // case-insensitive one, and the engine asks for fields hundreds of thousands of times per run.
    // Field names of one table never differ in case only, so both passes find the same field.
    for (int i = 0; i < int(fields_.size()); ++i)
        if (fields_[size_t(i)].name == name)
            return i;
    for (int i = 0; i < int(fields_.size()); ++i)
        if (fields_[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Value Recordset::field(const QString& name) const
{
    return fieldRef(name);
}

Value Recordset::field(int index) const
{
    return fieldRef(index);
}

const Value& Recordset::fieldRef(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DataError(QStringLiteral("The table \"%1\" has no field \"%2\".").arg(table_, name));
    return fieldRef(i);
}

const Value& Recordset::fieldRef(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw DataError(QStringLiteral("The table \"%1\" has no field number %2.").arg(table_).arg(index));
    if (mode_ != Mode::None)
        return buffer_[size_t(index)];
    requireCurrent();
    return rows_[size_t(pos_)].values[size_t(index)];
}

void Recordset::setField(const QString& name, const Value& v)
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DataError(QStringLiteral("The table \"%1\" has no field \"%2\".").arg(table_, name));
    setField(i, v);
}

void Recordset::setField(int index, const Value& v)
{
    if (mode_ == Mode::None)
        throw DataError(QStringLiteral("Update without edit or add on \"%1\".").arg(table_));
    if (index < 0 || index >= fieldCount())
        throw DataError(QStringLiteral("The table \"%1\" has no field number %2.").arg(table_).arg(index));
    buffer_[size_t(index)] = convertForField(index, v);
}

void Recordset::edit()
{
    requireCurrent();
    buffer_ = rows_[size_t(pos_)].values;
    mode_ = Mode::Edit;
}

void Recordset::addNew()
{
    buffer_.assign(fields_.size(), Value::null());
    mode_ = Mode::Add;
}

void Recordset::update()
{
    if (mode_ == Mode::None)
        throw DataError(QStringLiteral("Update without edit or add on \"%1\".").arg(table_));
    if (conn_->readOnly()) {
        cancelUpdate();
        throw DataError(readOnlyJobText(conn_->path()));
    }
    touch();
    if (mode_ == Mode::Edit) {
        Row& row = rows_[size_t(pos_)];
        QStringList sets;
        std::vector<Value> params;
        for (int i = 0; i < fieldCount(); ++i) {
            if (buffer_[size_t(i)].sameAs(row.values[size_t(i)]))
                continue;
            sets << quoted(fields_[size_t(i)].name) + " = ?";
            params.push_back(buffer_[size_t(i)]);
        }
        std::optional<WrittenElsewhereError> elsewhere;
        if (!sets.isEmpty()) {
            params.push_back(Value(std::int64_t(row.rowid)));
            elsewhere = writeOrCancel(
                QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoted(table_), sets.join(", ")), params);
        }
        row.values = buffer_;
        const Bookmark changed = row.rowid;
        mode_ = Mode::None;
        buffer_.clear();
        notify(RecordsetChange::RowUpdated, changed);
        if (elsewhere)
            throw *elsewhere;
        return;
    }
    {
        QStringList cols, marks;
        std::vector<Value> params;
        for (int i = 0; i < fieldCount(); ++i) {
            if (buffer_[size_t(i)].isNull())
                continue;
            cols << quoted(fields_[size_t(i)].name);
            marks << "?";
            params.push_back(buffer_[size_t(i)]);
        }
        const QString sql = cols.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table_))
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(quoted(table_), cols.join(", "), marks.join(", "));
        const std::optional<WrittenElsewhereError> elsewhere = writeOrCancel(sql, params);
        Row r;
        r.rowid = sqlite3_last_insert_rowid(conn_->handle());
        r.values = buffer_;
        const Bookmark added = r.rowid;
        rows_.push_back(std::move(r));
        pos_ = recordCount() - 1;
        gap_ = false;
        mode_ = Mode::None;
        buffer_.clear();
        notify(RecordsetChange::RowAdded, added);
        notify(RecordsetChange::Moved);
        if (elsewhere)
            throw *elsewhere;
    }
}

std::optional<WrittenElsewhereError> Recordset::writeOrCancel(const QString& sql, const std::vector<Value>& params)
{
    try {
        conn_->exec(sql, params);
    } catch (const WrittenElsewhereError& e) {
        // Stored in the connection's own file: the rows in memory take it too, and the caller throws
        // once they match that file.
        return e;
    } catch (const DataError&) {
        // A file changed by another program takes no edit now or later: the edit is dropped, as in a
        // read-only job.
        if (!conn_->inTransaction() && conn_->changedOutside())
            cancelUpdate();
        throw;
    }
    return std::nullopt;
}

void Recordset::cancelUpdate()
{
    mode_ = Mode::None;
    buffer_.clear();
}

void Recordset::deleteRecord()
{
    cancelUpdate();
    requireCurrent();
    if (conn_->readOnly())
        throw DataError(readOnlyJobText(conn_->path()));
    const std::optional<WrittenElsewhereError> elsewhere =
        writeOrCancel(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(table_)),
                      {Value(std::int64_t(rows_[size_t(pos_)].rowid))});
    touch();
    rows_.erase(rows_.begin() + pos_);
    gap_ = true;
    notify(RecordsetChange::RowsChanged);
    notify(RecordsetChange::Moved);
    if (elsewhere)
        throw *elsewhere;
}

void Recordset::setAndUpdate(const QString& name, const Value& v)
{
    edit();
    setField(name, v);
    update();
}

// ---------------------------------------------------------------------------------------------------
// DataControl

void DataControl::dropRecordset()
{
    if (!rs_)
        return;
    rs_.reset();
    tell(RecordsetChange::RowsChanged);
}

void DataControl::setDatabaseName(const QString& path)
{
    if (path != databaseName_)
        dropRecordset();
    databaseName_ = path;
}

void DataControl::setRecordSource(const QString& source)
{
    if (source != recordSource_)
        dropRecordset();
    recordSource_ = source;
}

void DataControl::refresh()
{
    // The same job file, written over by another program: nothing is read from it into the window.
    if (rs_ && rs_->connection().path() == databaseName_ && rs_->connection().changedOutside()) {
        rs_->requery();
        tell(RecordsetChange::RowsChanged);
        return;
    }
    rs_.reset();
    try {
        auto conn = Connection::open(databaseName_, readOnly_);
        rs_ = std::make_unique<Recordset>(std::move(conn), recordSource_, order_);
    } catch (...) {
        tell(RecordsetChange::RowsChanged); // the control has no rows now
        throw;
    }
    rs_->watches_ = watchList();
    tell(RecordsetChange::RowsChanged);
}

void DataControl::tell(RecordsetChange change)
{
    if (!watches_)
        return;
    watches_->notify(change, 0);
    if (change == RecordsetChange::RowsChanged)
        watches_->notify(RecordsetChange::Moved, 0);
}

const std::shared_ptr<detail::WatchList>& DataControl::watchList()
{
    // A control that was moved from has none until it is watched again.
    if (!watches_)
        watches_ = std::make_shared<detail::WatchList>();
    return watches_;
}

Recordset& DataControl::recordset()
{
    if (!rs_)
        throw DataError(QStringLiteral("The data control for \"%1\" is not open.").arg(recordSource_));
    return *rs_;
}

const Recordset& DataControl::recordset() const
{
    if (!rs_)
        throw DataError(QStringLiteral("The data control for \"%1\" is not open.").arg(recordSource_));
    return *rs_;
}

// ---------------------------------------------------------------------------------------------------
// Watching a control

void detail::WatchList::notify(RecordsetChange change, Bookmark row) const
{
    // By index: a handler that adds a watch must not invalidate the walk.
    for (std::size_t i = 0; i < watches.size(); ++i)
        watches[i]->handler_(change, row);
}

RecordsetWatch::RecordsetWatch(DataControl& control, Handler handler)
    : list_(control.watchList()), handler_(std::move(handler))
{
    list_->watches.push_back(this);
}

RecordsetWatch::~RecordsetWatch()
{
    auto& w = list_->watches;
    w.erase(std::remove(w.begin(), w.end(), this), w.end());
}

} // namespace dorvik::data
