#include "data/schema.h"

#include "data/datacontrol.h"
#include "data/shippedsql.h"
#include "data/transaction.h"

#include <QFileInfo>
#include <QStringList>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace dorvik::data {

namespace {

struct Kind {
    QString noun;
    std::span<const char* const> sql;
    // A file from before the mark and version were written counts as ours only when it holds these.
    QStringList identifyingTables;
};

Kind kindOf(ShippedDatabase database)
{
    if (database == ShippedDatabase::Job)
        return {QStringLiteral("job file"), shippedsql::job(), {QStringLiteral("JobInfo"), QStringLiteral("Anchors")}};
    return {QStringLiteral("settings database"), shippedsql::settings(),
            {QStringLiteral("Settings"), QStringLiteral("user")}};
}

QString notOurs(const QString& path, const Kind& kind)
{
    return QStringLiteral("The file \"%1\" is not a %2 of this program. It was left as it is.").arg(path, kind.noun);
}

QString newer(const QString& path, const Kind& kind, int version, int known)
{
    return QStringLiteral("The file \"%1\" was saved by a newer version of this program (%2 version %3; this "
                          "version reads up to version %4). It was left as it is: open it with the newer version.")
        .arg(path, kind.noun)
        .arg(version)
        .arg(known);
}

QString notBroughtForward(const QString& path, const Kind& kind, const QString& detail)
{
    return QStringLiteral("The file \"%1\" is a %2 of an earlier version of this program and could not be brought "
                          "up to date. It was left as it was.\n\n%3")
        .arg(path, kind.noun, detail);
}

int integerPragma(Connection& db, const char* name)
{
    const auto rows = db.query(QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
    return rows.empty() ? 0 : int(rows.front().front().integerValue());
}

struct Column {
    QString name;
    QString type;
    bool notNull = false;
    Value defaultValue; // the declared default as SQL text; Null when none
    int key = 0;        // position in the primary key, 0 when not part of it
};

std::vector<Column> columnsOf(Connection& db, const QString& table)
{
    std::vector<Column> out;
    for (const auto& r : db.query(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk "
                                                 "FROM pragma_table_info(?) ORDER BY cid"),
                                  {Value(table)}))
        out.push_back({r[0].toText(), r[1].toText(), r[2].integerValue() != 0, r[3], int(r[4].integerValue())});
    return out;
}

const Column* findColumn(const std::vector<Column>& columns, const QString& name)
{
    for (const Column& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString definition(const Column& c, bool keepNotNull)
{
    QString d = quoted(c.name);
    if (!c.type.isEmpty())
        d += ' ' + c.type;
    if (c.notNull && keepNotNull)
        d += QStringLiteral(" NOT NULL");
    if (!c.defaultValue.isNull())
        d += QStringLiteral(" DEFAULT ") + c.defaultValue.toText();
    return d;
}

// Names and CREATE statements of a database's tables or indexes, in the order they were made.
std::vector<std::pair<QString, QString>> catalogue(Connection& db, const QString& type)
{
    std::vector<std::pair<QString, QString>> out;
    for (const auto& r : db.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = ? AND sql IS NOT "
                                                 "NULL AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY rowid"),
                                  {Value(type)}))
        out.emplace_back(r[0].toText(), r[1].toText());
    return out;
}

// The schema this program knows: the shipped SQL run into a database in memory.
struct Reference {
    std::shared_ptr<Connection> db;
    int applicationId = 0;
    int version = 0;
};

Reference referenceOf(const Kind& kind)
{
    Reference r;
    r.db = Connection::openInMemory();
    for (const char* part : kind.sql)
        r.db->execScript(QString::fromUtf8(part));
    r.applicationId = integerPragma(*r.db, "application_id");
    r.version = integerPragma(*r.db, "user_version");
    return r;
}

// A table the file lacks: made as shipped, with the shipped rows.
void addTable(Connection& file, Connection& reference, const QString& table, const QString& createSql)
{
    file.exec(createSql);
    QStringList names, marks;
    for (const Column& c : columnsOf(reference, table)) {
        names << quoted(c.name);
        marks << QStringLiteral("?");
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(quoted(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    for (const auto& row : reference.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                               .arg(names.join(QStringLiteral(", ")), quoted(table))))
        file.exec(insert, row);
}

// A table that lacks fields is made again in the shipped column order (fields of its own that the
// program does not know come last) and its rows copied by name, in their order; the added fields take
// their declared default. Its indexes are made again as they were.
void addColumns(Connection& file, const QString& table, const std::vector<Column>& shipped)
{
    const std::vector<Column> own = columnsOf(file, table);
    QStringList definitions, kept, key;
    bool lacksAny = false;
    for (const Column& s : shipped) {
        if (const Column* c = findColumn(own, s.name)) {
            definitions << definition(*c, true);
        } else {
            // A new field cannot be NOT NULL over the existing rows unless it has a default.
            definitions << definition(s, !s.defaultValue.isNull());
            lacksAny = true;
        }
    }
    if (!lacksAny)
        return;
    for (const Column& c : own) {
        if (!findColumn(shipped, c.name))
            definitions << definition(c, true);
        kept << quoted(c.name);
    }
    std::vector<const Column*> keyColumns;
    for (const Column& c : own)
        if (c.key > 0)
            keyColumns.push_back(&c);
    std::sort(keyColumns.begin(), keyColumns.end(), [](const Column* a, const Column* b) { return a->key < b->key; });
    for (const Column* c : keyColumns)
        key << quoted(c->name);
    if (!key.isEmpty())
        definitions << QStringLiteral("PRIMARY KEY (%1)").arg(key.join(QStringLiteral(", ")));

    QString temporary = table + QStringLiteral("_forward");
    while (!file.tableName(temporary).isEmpty())
        temporary += '_';
    QStringList indexes;
    for (const auto& r : file.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                                   "COLLATE NOCASE AND sql IS NOT NULL ORDER BY rowid"),
                                    {Value(table)}))
        indexes << r[0].toText();

    file.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(temporary), definitions.join(QStringLiteral(", "))));
    // Without a key, the row order is the insertion order: the rowids go along.
    const QString copied = (key.isEmpty() ? QStringLiteral("rowid, ") : QString()) + kept.join(QStringLiteral(", "));
    file.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(quoted(temporary), copied, quoted(table)));
    file.exec(QStringLiteral("DROP TABLE %1").arg(quoted(table)));
    file.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(temporary), quoted(table)));
    for (const QString& sql : indexes)
        file.exec(sql);
}

void bringUpToDate(Connection& file, const Reference& reference)
{
    for (const auto& [table, createSql] : catalogue(*reference.db, QStringLiteral("table"))) {
        const QString own = file.tableName(table);
        if (own.isEmpty())
            addTable(file, *reference.db, table, createSql);
        else
            addColumns(file, own, columnsOf(*reference.db, table));
    }
    QStringList ownIndexes;
    for (const auto& [name, sql] : catalogue(file, QStringLiteral("index")))
        ownIndexes << name.toLower();
    for (const auto& [name, sql] : catalogue(*reference.db, QStringLiteral("index"))) {
        if (ownIndexes.contains(name.toLower()))
            continue;
        try {
            file.exec(sql);
        } catch (const DataError&) {
            // Rows that break a unique key (an old job repeating an anchor number): the file goes on
            // without the index, as it always has; the failed statement changed nothing.
        }
    }
    // Numbers of the program's own: a pragma takes no bound parameter.
    file.exec(QStringLiteral("PRAGMA application_id = %1").arg(reference.applicationId));
    file.exec(QStringLiteral("PRAGMA user_version = %1").arg(reference.version));
}

} // namespace

int schemaVersion(ShippedDatabase database)
{
    return referenceOf(kindOf(database)).version;
}

void bringForward(const QString& path, ShippedDatabase database)
{
    const Kind kind = kindOf(database);
    std::shared_ptr<Connection> file;
    int applicationId = 0;
    int version = 0;
    try {
        file = Connection::open(path);
        applicationId = integerPragma(*file, "application_id");
        version = integerPragma(*file, "user_version");
    } catch (const DataError&) {
        // Locked by another program is told as that, not as a file of another kind.
        if (!QFileInfo(path).isFile())
            throw;
        if (lockedByAnotherProgram(path))
            throw DataError(describeDatabaseFailure(path, SQLITE_BUSY));
        throw DataError(notOurs(path, kind));
    }

    const Reference reference = referenceOf(kind);
    if (applicationId != reference.applicationId) {
        // Before the mark, files carried neither a mark nor a version.
        bool legacy = applicationId == 0 && version == 0;
        for (const QString& table : kind.identifyingTables)
            legacy = legacy && !file->tableName(table).isEmpty();
        if (!legacy)
            throw DataError(notOurs(path, kind));
    }
    if (version > reference.version)
        throw NewerVersionError(newer(path, kind, version, reference.version));
    if (version == reference.version)
        return;

    try {
        Transaction upgrade(file);
        bringUpToDate(*file, reference);
        upgrade.commit();
    } catch (const DataError& e) {
        throw DataError(notBroughtForward(path, kind, e.message()));
    }
}

} // namespace dorvik::data
