#pragma once
// Data controls and recordsets over SQLite: the way every window, grid and the engine read and write a
// job. A control names a database file and a record source (a table); refresh() opens a recordset over
// the whole table, positioned on its first row. Rows are held in memory with a cursor; every update is
// written to the file at once, always with bound parameters.

#include "core/value.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

struct sqlite3;

namespace dorvik::data {

// A database that cannot be opened, a file that is not a database, a missing table or field, a value a
// field cannot hold: the caller gets this, never a crash, and the file is left as it was.
class DataError : public std::runtime_error {
public:
    explicit DataError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// A table or field name in double quotes, for SQL text: names cannot be bound as parameters.
QString quoted(const QString& identifier);

enum class FieldType { Text, Integer, Single, Double, Bool };

struct FieldInfo {
    QString name;   // as declared in the table
    FieldType type = FieldType::Text;
};

// One open SQLite file, shared by every control and recordset on that file (so that one transaction
// covers all writes to a job and every reader sees them); closed when the last user lets go.
class Connection {
public:
    // A private database in memory (the shipped schema built from its SQL, for comparison).
    static std::shared_ptr<Connection> openInMemory();
    // Opens an existing file for reading and writing (or, `readOnly`, for reading only); never creates one.
    // While a connection to the same file in the same mode is open, that one is returned.
    static std::shared_ptr<Connection> open(const QString& path, bool readOnly = false);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return db_; }
    const QString& path() const { return path_; }
    bool readOnly() const { return readOnly_; }

    // Writes the database as this connection sees it into a new file at `target` (SQLite's online
    // backup), through a temporary file beside it, so `target` is replaced whole or not at all. This
    // still works when the file this connection opened was deleted or replaced since. DataError on failure.
    void writeCopyTo(const QString& target);

    // Runs a statement with bound parameters (values bound in order to "?" placeholders).
    void exec(const QString& sql, const std::vector<Value>& params = {});
    // Runs one statement once for each parameter row, prepared once: many rows written by one statement
    // text cost a single parse.
    void execEach(const QString& sql, const std::vector<std::vector<Value>>& rows);
    // Runs a statement and returns its rows, each as its column values.
    std::vector<std::vector<Value>> query(const QString& sql, const std::vector<Value>& params = {});
    // Runs several statements of the program's own SQL text (never user text) in turn.
    void execScript(const QString& sql);
    // Transactions nest by count: only the outermost commit writes. A rollback at any depth ends the
    // whole transaction. Use data::Transaction (transaction.h) rather than calling these by hand.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return depth_ > 0; }

    // Case-insensitive look-up of a table's real name; empty when the file has no such table.
    QString tableName(const QString& name);
    std::vector<FieldInfo> fields(const QString& table);
    // Declared primary-key columns in key order (the table's natural order), empty when none.
    QStringList primaryKey(const QString& table);

    // A job file holds plain tables only. A trigger would run statements of the file's own when the
    // program writes a row, and a view or virtual table would stand where the program expects a table
    // it writes: such a file is refused. DataError names the first such object.
    void requirePlainTables();

    // A job file open for editing is this connection's alone. The connection knows its file by the
    // descriptor SQLite holds, not by its path: after every commit it checks that the path still names
    // that file, so an own write is proven to be in the job at its path without reading the file. When
    // the path names another file by then, holding the connection's own bytes, the connection follows it.
    // Holding other bytes, a commit that wrote (a sync tool's copy renamed over the job while the change
    // was written) went elsewhere: the commit throws WrittenElsewhereError (writtenElsewhereText), and the
    // connection stays on its own file, so that every reader and a copy (writeCopyTo) still see all that
    // was written. A commit that wrote nothing is not told: the file counts as changed outside.
    //
    // Once guarded, every write outside a transaction, and every transaction's start, first checks that
    // the file was not changed since this connection's own last write: SQLite's data version and file
    // change counter, and the file's identity and size. A time moved alone (`touch`, a sync tool) is no
    // change. When the path names another file, its bytes are compared once with the connection's own
    // file: the same bytes (a copy renamed over the job while it was idle) are followed, the connection
    // opens that file. A changed file refuses every write from then on with DataError
    // (changedOutsideText), inside a transaction too. A transaction that only reads still runs on a
    // changed file. Guarding twice keeps the first state.
    void guardAgainstOutsideChanges();
    // Whether the guarded file was changed outside this connection (checked now; false unguarded).
    bool changedOutside();
    // The same as far as known already, without looking at the file.
    bool knownChangedOutside() const { return changed_; }

private:
    explicit Connection(sqlite3* db, QString path, bool readOnly)
        : db_(db), path_(std::move(path)), readOnly_(readOnly) {}
    // The file as this connection's own last write left it, proven to be the file at the path.
    struct OwnState {
        qint64 dataVersion = -1;
        qint64 device = -1;
        qint64 inode = -1;
        qint64 size = -1;
        qint64 modifiedNs = -1;
        qint64 counter = -1; // SQLite's file change counter, from the file's header
    };
    OwnState currentState();
    // Whether the path still names the file SQLite holds open for this connection.
    bool pathNamesOwnFile();
    // The connection's own file as this process reaches it through SQLite's descriptor; empty when not found.
    QString ownFilePath() const;
    // Whether the file now at the path holds the same bytes as the connection's own file.
    bool pathHoldsOwnBytes() const;
    // Opens the file now at the path in place of the one this connection had open (no transaction runs).
    bool followFile();
    void beforeWrite();
    // After a write: the path still names the connection's file (the write is noted), or the write went
    // elsewhere (false: the connection counts as changed outside from now on).
    bool afterWrite();
    void throwIfWrittenElsewhere(bool landed);
    sqlite3* db_ = nullptr;
    QString path_;
    bool readOnly_ = false;
    int depth_ = 0;
    bool guarded_ = false;
    bool changed_ = false;
    bool notedInTransaction_ = false; // the write hook was told of the open transaction
    OwnState own_;
};

// A write that went into the connection's own file while another file took its path: the write is
// stored there (readers and writeCopyTo see it), but not in the job at the path.
class WrittenElsewhereError : public DataError {
public:
    using DataError::DataError;
};

using Bookmark = std::int64_t; // the row's rowid

// What a data control's watchers are told. The engine moves records thousands of times in a run, so a
// watcher only takes note and does its work later (or when asked).
enum class RecordsetChange {
    Moved,       // the current record may be another one
    RowUpdated,  // the row with the bookmark has new values
    RowAdded,    // the row with the bookmark was added at the end
    RowsChanged, // the rows were reread, a row was deleted, or the control lost or got its recordset
};

class RecordsetWatch;
namespace detail {
// The watchers of one data control, shared with its recordset, so that neither outliving the other
// leaves a dangling pointer.
struct WatchList {
    std::vector<RecordsetWatch*> watches;
    void notify(RecordsetChange change, Bookmark row) const;
};
} // namespace detail

class Recordset {
public:
    // `order` replaces the table's key order when not empty: SQL order terms written by the program
    // itself (never user text), e.g. for points that must come in numeric order of a text column.
    Recordset(std::shared_ptr<Connection> conn, QString table, const QString& order = QString());

    // Position and navigation. An empty recordset is at BOF and EOF at once.
    bool bof() const;
    bool eof() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    int recordCount() const { return static_cast<int>(rows_.size()); }
    // 0-based position of the current record; -1 at BOF/EOF. Setting moves there (out of range: DataError).
    int absolutePosition() const;
    void setAbsolutePosition(int pos);
    Bookmark bookmark() const;          // DataError at BOF/EOF
    void setBookmark(Bookmark b);       // DataError when the row is gone
    bool hasCurrent() const { return !gap_ && pos_ >= 0 && pos_ < recordCount(); }

    // Rows by position without moving the cursor (for views that show every row).
    Bookmark bookmarkAt(int row) const;           // DataError when out of range
    int rowOf(Bookmark b) const;                  // -1 when the row is gone
    const Value& valueAt(int row, int field) const; // the stored value; DataError when out of range

    // Fields of the current record, by case-insensitive name or by position.
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    int fieldIndex(const QString& name) const; // -1 when absent
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    Value field(const QString& name) const;   // DataError: no current record or no such field
    Value field(int index) const;
    // The same values without a copy, for readers that only look; valid until the recordset moves,
    // is edited or is reread.
    const Value& fieldRef(const QString& name) const;
    const Value& fieldRef(int index) const;
    // Set a field of the record being edited or added (after edit() or addNew()). The value is converted
    // to the field's type: a number field takes numbers and texts that are wholly a number; a text
    // that is not a number gives DataError. Null is allowed everywhere.
    void setField(const QString& name, const Value& v);
    void setField(int index, const Value& v);

    // Editing, as the old data controls did: edit() or addNew(), set fields, update().
    void edit();
    void addNew();
    void update();        // writes at once; after addNew the new row is last and becomes current
    void cancelUpdate();
    void deleteRecord();  // deletes the current row; no current record until the next move
    bool editing() const { return mode_ != Mode::None; }

    // Convenience for the common "move to row, edit, set, update" of fixed rows.
    void setAndUpdate(const QString& name, const Value& v);
    // Several fields of the current row in one update: all of them written, or (the edit cancelled) none.
    template <typename NamesAndValues>
    void setAndUpdateAll(const NamesAndValues& fields)
    {
        edit();
        try {
            for (const auto& [name, value] : fields)
                setField(name, value);
            update();
        } catch (...) {
            if (editing())
                cancelUpdate();
            throw;
        }
    }

    // Reread the rows from the file; the cursor goes to the first row.
    void requery();
    // The same, but the cursor stays on its record when that record is still there.
    void requeryKeepingCurrent();

    const QString& table() const { return table_; }
    Connection& connection() const { return *conn_; }
    const std::shared_ptr<Connection>& sharedConnection() const { return conn_; }

    // A number that changes whenever the stored rows may have changed (reread, update, delete) and
    // that no other recordset ever had, so a reader may keep figures worked out from the rows for as
    // long as it is the same. Values being edited (after edit() or addNew()) are not covered.
    std::uint64_t revision() const { return revision_; }

private:
    friend class DataControl;
    enum class Mode { None, Edit, Add };
    void notify(RecordsetChange change, Bookmark row = 0) const
    {
        if (watches_ && !watches_->watches.empty())
            watches_->notify(change, row);
    }
    std::shared_ptr<const detail::WatchList> watches_; // the control's watchers; none for a free recordset
    struct Row {
        Bookmark rowid = 0;
        std::vector<Value> values;
    };
    void load();
    void requireCurrent() const;
    // Writes a change of the rows; a write refused on a changed file drops the edit. A write that went
    // elsewhere is returned, to be thrown once the rows in memory hold it too.
    std::optional<WrittenElsewhereError> writeOrCancel(const QString& sql, const std::vector<Value>& params);
    Value convertForField(int index, const Value& v) const;
    Value fromColumn(int index, const Value& raw) const;

    std::shared_ptr<Connection> conn_;
    QString table_;
    std::vector<FieldInfo> fields_;
    // Remembers where recent names were found, keyed by the name's character buffer. A hit is
    // confirmed against the field's own name before use, so a reused buffer never gives a wrong field.
    struct NameSlot {
        const QChar* chars = nullptr;
        qsizetype size = -1;
        int index = -1;
    };
    static constexpr int kNameSlotBits = 7;
    mutable std::array<NameSlot, size_t(1) << kNameSlotBits> nameSlots_{};
    int findFieldIndex(const QString& name) const;
    void touch();
    std::uint64_t revision_ = 0;
    QString orderBy_;
    std::vector<Row> rows_;
    int pos_ = -1;          // -1 = BOF, rows_.size() = EOF
    bool gap_ = false;      // the current row was deleted; pos_ stands on the row after it
    Mode mode_ = Mode::None;
    std::vector<Value> buffer_;
};

// A data control: database name + record source, refreshed into a recordset.
class DataControl {
public:
    DataControl() = default;
    explicit DataControl(QString recordSource) : recordSource_(std::move(recordSource)) {}
    DataControl(QString recordSource, QString order)
        : recordSource_(std::move(recordSource)), order_(std::move(order)) {}

    const QString& databaseName() const { return databaseName_; }
    // Setting another database name drops the open recordset (the file is closed when nobody else
    // holds it). An empty name unbinds the control.
    void setDatabaseName(const QString& path);
    const QString& recordSource() const { return recordSource_; }
    void setRecordSource(const QString& source);
    // Presentation order of the rows, in place of the table's key order (program-written SQL order
    // terms; empty = key order). Takes effect at the next refresh.
    const QString& order() const { return order_; }
    void setOrder(const QString& order) { order_ = order; }
    // A read-only control opens its file for reading only and refuses every update with a message
    // (a job open for editing in another instance of the program). Takes effect at the next refresh.
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }

    // Opens the file and the record source, positioned on the first row. DataError when the file is
    // missing, is not a database or lacks the table; the control is then left without a recordset.
    void refresh();
    bool isOpen() const { return rs_ != nullptr; }
    // The open recordset; DataError when the control was never refreshed successfully.
    Recordset& recordset();
    const Recordset& recordset() const;

private:
    friend class RecordsetWatch;
    void dropRecordset();
    void tell(RecordsetChange change);
    const std::shared_ptr<detail::WatchList>& watchList();

    QString databaseName_;
    QString recordSource_;
    QString order_;
    bool readOnly_ = false;
    std::unique_ptr<Recordset> rs_;
    std::shared_ptr<detail::WatchList> watches_ = std::make_shared<detail::WatchList>();
};

// Calls `handler` for every change of the control's current record and rows (RecordsetChange) for as
// long as it lives. It may outlive the control.
class RecordsetWatch {
public:
    using Handler = std::function<void(RecordsetChange change, Bookmark row)>;
    RecordsetWatch(DataControl& control, Handler handler);
    ~RecordsetWatch();
    RecordsetWatch(const RecordsetWatch&) = delete;
    RecordsetWatch& operator=(const RecordsetWatch&) = delete;

private:
    friend struct detail::WatchList;
    std::shared_ptr<detail::WatchList> list_;
    Handler handler_;
};

// What a failure of the database layer means to the user, in words: which file (the job file, the
// settings database) and why ("The job file ... cannot be written: it is read-only."). A full disk
// under the program folder is named as the cause. `code` is SQLite's extended result code.
QString describeDatabaseFailure(const QString& path, int code);
// SQLite's file change counter, read from the file's header (moved by every transaction that writes the
// file); -1 when the file is missing or too short.
qint64 fileChangeCounter(const QString& path);
// Whether another program holds the database file locked, so that it cannot even be read now.
bool lockedByAnotherProgram(const QString& path);
// The refusal of a read-only job's data control.
QString readOnlyJobText(const QString& path);
// The refusal of a write into a job file that another program changed while it was open.
QString changedOutsideText(const QString& path);
// A write that went into the file this window had open while another program put a file at its path.
QString writtenElsewhereText(const QString& path);

} // namespace dorvik::data
