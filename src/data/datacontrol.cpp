#include "data/datacontrol.h"

#include <sqlite3.h>

#include <QFileInfo>

#include <atomic>
#include <cstdint>
#include <cstring>

namespace dorvik::data {

namespace {

QString sqliteMessage(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Identifiers come from the file's own catalogue or from the program's fixed table names; quoting them
// keeps a name with odd characters from changing what a statement does.
QString quoted(const QString& identifier)
{
    QString q = identifier;
    q.replace('"', "\"\"");
    return '"' + q + '"';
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
            throw DataError(QStringLiteral("Database error: %1").arg(sqliteMessage(db)));
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(const std::vector<Value>& params)
    {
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
                const QByteArray t = v.textValue().toUtf8();
                sqlite3_bind_text(stmt, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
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

// ---------------------------------------------------------------------------------------------------
// Connection

std::shared_ptr<Connection> Connection::open(const QString& path)
{
    if (path.isEmpty())
        throw DataError(QStringLiteral("No database file is named."));
    if (!QFileInfo(path).isFile())
        throw DataError(QStringLiteral("The database file \"%1\" does not exist.").arg(path));
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = db ? sqliteMessage(db) : QStringLiteral("out of memory");
        sqlite3_close(db);
        throw DataError(QStringLiteral("The database file \"%1\" cannot be opened: %2").arg(path, msg));
    }
    sqlite3_busy_timeout(db, 2000);
    // The program writes no trigger, view expression or schema function of its own: statements that a
    // file brings with it are never run on our writes, and the schema itself is never written.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    std::shared_ptr<Connection> c(new Connection(db, path));
    // Reading the catalogue is the first touch of the file: a text file or other non-database fails
    // here, before anything is written.
    sqlite3_stmt* probe = nullptr;
    const int prc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
    const int step = prc == SQLITE_OK ? sqlite3_step(probe) : prc;
    sqlite3_finalize(probe);
    if (step != SQLITE_ROW)
        throw DataError(QStringLiteral("The file \"%1\" is not a job database.").arg(path));
    return c;
}

Connection::~Connection()
{
    sqlite3_close(db_);
}

void Connection::exec(const QString& sql, const std::vector<Value>& params)
{
    Statement st(db_, sql);
    st.bind(params);
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throw DataError(QStringLiteral("Database error in \"%1\": %2").arg(path_, sqliteMessage(db_)));
}

void Connection::begin()
{
    if (depth_++ == 0)
        exec(QStringLiteral("BEGIN"));
}

void Connection::commit()
{
    if (depth_ == 0)
        return;
    if (--depth_ == 0)
        exec(QStringLiteral("COMMIT"));
}

void Connection::rollback()
{
    if (depth_ == 0)
        return;
    depth_ = 0;
    exec(QStringLiteral("ROLLBACK"));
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
        throw DataError(QStringLiteral("Database error in \"%1\": %2").arg(path_, sqliteMessage(db_)));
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
    touch();
    rows_.clear();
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
        rows_.push_back(std::move(r));
    }
    if (rc != SQLITE_DONE)
        throw DataError(QStringLiteral("Database error in \"%1\": %2").arg(conn_->path(), sqliteMessage(conn_->handle())));
    pos_ = rows_.empty() ? -1 : 0;
    gap_ = false;
    mode_ = Mode::None;
}

void Recordset::requery()
{
    load();
}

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
        return raw.isNumber() ? Value(std::int64_t(roundHalfEven(raw.numberValue()))) : raw;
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
                                .arg(v.textValue(), f.name));
    } else if (v.isBool()) {
        x = v.boolValue() ? -1 : 0;
    } else {
        x = v.kind() == Value::Kind::Integer ? double(v.integerValue()) : v.numberValue();
    }
    switch (f.type) {
    case FieldType::Bool: return Value(x != 0);
    // Whole-number fields round as the old database did: halves to even.
    case FieldType::Integer: return Value(std::int64_t(roundHalfEven(x)));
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
}

void Recordset::moveLast()
{
    cancelUpdate();
    pos_ = rows_.empty() ? -1 : recordCount() - 1;
    gap_ = false;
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
}

void Recordset::movePrevious()
{
    cancelUpdate();
    if (!rows_.empty() && pos_ < 0)
        throw DataError(QStringLiteral("No current record."));
    --pos_;
    gap_ = false;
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
            return;
        }
    }
    throw DataError(QStringLiteral("The bookmarked record no longer exists."));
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
        if (!sets.isEmpty()) {
            params.push_back(Value(std::int64_t(row.rowid)));
            conn_->exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoted(table_), sets.join(", ")),
                        params);
        }
        row.values = buffer_;
    } else {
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
        conn_->exec(sql, params);
        Row r;
        r.rowid = sqlite3_last_insert_rowid(conn_->handle());
        r.values = buffer_;
        rows_.push_back(std::move(r));
        pos_ = recordCount() - 1;
        gap_ = false;
    }
    mode_ = Mode::None;
    buffer_.clear();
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
    conn_->exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(table_)),
                {Value(std::int64_t(rows_[size_t(pos_)].rowid))});
    touch();
    rows_.erase(rows_.begin() + pos_);
    gap_ = true;
}

void Recordset::setAndUpdate(const QString& name, const Value& v)
{
    edit();
    setField(name, v);
    update();
}

// ---------------------------------------------------------------------------------------------------
// DataControl

void DataControl::setDatabaseName(const QString& path)
{
    if (path != databaseName_)
        rs_.reset();
    databaseName_ = path;
}

void DataControl::setRecordSource(const QString& source)
{
    if (source != recordSource_)
        rs_.reset();
    recordSource_ = source;
}

void DataControl::refresh()
{
    rs_.reset();
    auto conn = Connection::open(databaseName_);
    rs_ = std::make_unique<Recordset>(std::move(conn), recordSource_, order_);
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

} // namespace dorvik::data
