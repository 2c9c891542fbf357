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
#include <memory>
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

enum class FieldType { Text, Integer, Single, Double, Bool };

struct FieldInfo {
    QString name;   // as declared in the table
    FieldType type = FieldType::Text;
};

// One open SQLite file. Shared by the recordsets of one control; closed when the last user lets go.
class Connection {
public:
    // Opens an existing file for reading and writing; never creates one.
    static std::shared_ptr<Connection> open(const QString& path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return db_; }
    const QString& path() const { return path_; }

    // Runs a statement with bound parameters (values bound in order to "?" placeholders).
    void exec(const QString& sql, const std::vector<Value>& params = {});
    // Transactions nest by count: only the outermost commit writes.
    void begin();
    void commit();
    void rollback();

    // Case-insensitive look-up of a table's real name; empty when the file has no such table.
    QString tableName(const QString& name);
    std::vector<FieldInfo> fields(const QString& table);
    // Declared primary-key columns in key order (the table's natural order), empty when none.
    QStringList primaryKey(const QString& table);

    // A job file holds plain tables only. A trigger would run statements of the file's own when the
    // program writes a row, and a view or virtual table would stand where the program expects a table
    // it writes: such a file is refused. DataError names the first such object.
    void requirePlainTables();

private:
    explicit Connection(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {}
    sqlite3* db_ = nullptr;
    QString path_;
    int depth_ = 0;
};

using Bookmark = std::int64_t; // the row's rowid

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

    // Reread the rows from the file; the cursor goes to the first row.
    void requery();

    const QString& table() const { return table_; }
    Connection& connection() const { return *conn_; }

    // A number that changes whenever the stored rows may have changed (reread, update, delete) and
    // that no other recordset ever had, so a reader may keep figures worked out from the rows for as
    // long as it is the same. Values being edited (after edit() or addNew()) are not covered.
    std::uint64_t revision() const { return revision_; }

private:
    enum class Mode { None, Edit, Add };
    struct Row {
        Bookmark rowid = 0;
        std::vector<Value> values;
    };
    void load();
    void requireCurrent() const;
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

    // Opens the file and the record source, positioned on the first row. DataError when the file is
    // missing, is not a database or lacks the table; the control is then left without a recordset.
    void refresh();
    bool isOpen() const { return rs_ != nullptr; }
    // The open recordset; DataError when the control was never refreshed successfully.
    Recordset& recordset();
    const Recordset& recordset() const;

private:
    QString databaseName_;
    QString recordSource_;
    QString order_;
    std::unique_ptr<Recordset> rs_;
};

} // namespace dorvik::data
