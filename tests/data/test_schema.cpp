// Versioned databases: a job file or settings database of an earlier version is brought forward on
// open (the missing tables with their shipped rows, the missing fields with their default, in the
// shipped column order, nothing lost); a newer file or one that is not ours is refused with a message
// and left byte for byte as it was; the program folder brings its files forward at start-up.
#include "data/datacontrol.h"
#include "data/programfolder.h"
#include "data/schema.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

using namespace dorvik;
using namespace dorvik::data;

namespace {

// An unreadable file gives the same empty array as a file of no bytes. Callers therefore compare
// two results for one path, taken before and after a step, and do not use an empty result as a
// sign of failure.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int pragmaOf(const QString& path, const char* name)
{
    auto c = Connection::open(path);
    return int(c->query(QStringLiteral("PRAGMA %1").arg(QLatin1String(name))).front().front().integerValue());
}

// Names are put in lower case because SQLite ignores case in them, while their order is kept: the
// callers compare whole lists, so a field that comes back in the wrong position makes the
// comparison fail.
QStringList columnNames(const QString& path, const QString& table)
{
    QStringList out;
    auto c = Connection::open(path);
    for (const FieldInfo& f : c->fields(table))
        out << f.name.toLower();
    return out;
}

// A field of every row, in stored order.
std::vector<Value> column(const QString& path, const QString& table, const QString& field)
{
    // Rowid order does not depend on an index or on a value in the row, so the lists taken before
    // and after a change can be compared item by item.
    std::vector<Value> out;
    for (const auto& row : Connection::open(path)->query(
             QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(quoted(field), quoted(table))))
        out.push_back(row.front());
    return out;
}

// Writes through the data layer, so "first" means first in the recordset's own order, not first
// stored. SoilLayers is read by depth: with rows stored as depth 5 and then 0, the row of depth 0
// is changed. The table must already hold a row, since none is added here.
void setFirst(const QString& path, const QString& table, const QString& field, const Value& v)
{
    DataControl control(table);
    control.setDatabaseName(path);
    control.refresh();
    control.recordset().moveFirst();
    control.recordset().setAndUpdate(field, v);
}

const char* fileNameOf(ShippedDatabase database)
{
    return database == ShippedDatabase::Job ? "db1.mdb" : "db2.mdb";
}

// Each test gets a fixture object of its own and with it a fresh temporary folder, removed again
// afterwards, so a test can damage its copies without touching the shipped files or another test.
class SchemaTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString copyOf(ShippedDatabase database, const QString& as = QString())
    {
        // QFile::copy does not overwrite, so a second copy of the same database within one test
        // needs its own name in `as`; otherwise the expectation below fails.
        const QString name = fileNameOf(database);
        const QString target = dir.filePath(as.isEmpty() ? name : as);
        EXPECT_TRUE(QFile::copy(dorvik::testing::shippedFile(name), target));
        // The copy takes over the permissions of its source, which may be read-only, and the tests
        // have to write to it.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    // What an earlier version of the program made: no mark and no version, one table and one field
    // fewer than today.
    static void makeEarlier(const QString& path, const QString& missingTable, const QString& table,
                            const QString& missingField)
    {
        auto c = Connection::open(path);
        // Zero is what SQLite reports for both numbers in a file where nobody set them, so the
        // file now looks like one that was never marked.
        c->exec(QStringLiteral("PRAGMA application_id = 0"));
        c->exec(QStringLiteral("PRAGMA user_version = 0"));
        // Dropping a table drops its indexes with it, so the file then lacks both.
        c->exec(QStringLiteral("DROP TABLE %1").arg(quoted(missingTable)));
        // SQLite refuses to drop a column that an index or a view uses, so the missing field has
        // to be one that nothing else in the schema names.
        c->exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quoted(table), quoted(missingField)));
    }

    static void setVersion(const QString& path, int version)
    {
        // The application mark stays as it was, so such a file is still recognised as ours and
        // differs in its version alone.
        Connection::open(path)->exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
    }

    // Refused with a message holding `words`, the file unchanged to the byte.
    static void expectRefused(const QString& path, ShippedDatabase database, const QString& words)
    {
        // The bytes are read before the call and compared after the try block, so the comparison
        // is made whether the file was refused or wrongly accepted. An exception of another type
        // is not caught here and fails the test by itself.
        const QByteArray before = bytesOf(path);
        try {
            bringForward(path, database);
            ADD_FAILURE() << "not refused: " << path.toStdString();
        } catch (const DataError& e) {
            EXPECT_TRUE(e.message().contains(words)) << e.message().toStdString();
            // The path has to be in the message too, so that the user can tell which file was
            // refused.
            EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        }
        EXPECT_EQ(bytesOf(path), before) << path.toStdString();
    }
};

TEST_F(SchemaTest, AnEarlierFileGetsTheMissingTableAndFieldAndKeepsItsData)
{
    // One earlier file to build and what must hold after it was brought forward. `added` is Null
    // or a whole number, because the check below compares it by integerValue().
    struct Case {
        ShippedDatabase database;
        const char* missingTable; // comes back with its shipped rows
        const char* table;        // the table that lacks a field
        const char* missingField;
        Value added;              // the added field's value in the existing rows
        const char* keptField;    // a value the user had stored in the first row
        Value kept;
    };
    const Case cases[] = {
        // Anchors lacks the horizontal datum (job files of earlier versions exist without it): it comes
        // back at its shipped position as Null, which every reader takes as 0.
        {ShippedDatabase::Job, "shotgun", "Anchors", "datumx", Value::null(), "datumdepth", Value(12.5)},
        {ShippedDatabase::Job, "report1", "SoilLayers", "GammaCalc", Value::null(), "N", Value("15")},
        // A preference field takes its default, since its readers expect a value.
        {ShippedDatabase::Settings, "report4", "user", "showcustomicon", Value(std::int64_t(-1)), "units",
         Value("Metric")},
        {ShippedDatabase::Settings, "LeadConfiguration", "Settings", "userconfig", Value(std::int64_t(-1)),
         "lastopenedfile1", Value("/jobs/Dorvik-pier.mdb")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.missingTable) + " " + c.missingField);
        // The number keeps the copies of different cases apart in the shared folder: the first
        // case works on shipped1.mdb and earlier1.mdb, the second on shipped2.mdb and
        // earlier2.mdb.
        ++n;
        const QString shipped = copyOf(c.database, QStringLiteral("shipped%1.mdb").arg(n));
        const QString path = copyOf(c.database, QStringLiteral("earlier%1.mdb").arg(n));
        // SoilLayers ships without rows, so there would be nothing to keep. The deeper layer is
        // stored first on purpose: setFirst changes N of the layer at depth 0, which is the second
        // stored row, and the stored values become 4 and 15.
        if (QString(c.table) == "SoilLayers")
            Connection::open(path)->exec("INSERT INTO SoilLayers (depth, soiltype, N) VALUES (5, 'clay', '4'), "
                                         "(0, 'sand', '12')");
        setFirst(path, c.table, c.keptField, c.kept);
        makeEarlier(path, c.missingTable, c.table, c.missingField);
        // Taken after the user's value was stored and the field dropped, so it is exactly what the
        // earlier file holds when it is opened.
        const std::vector<Value> before = column(path, c.table, c.keptField);

        bringForward(path, c.database);

        EXPECT_EQ(pragmaOf(path, "user_version"), schemaVersion(c.database));
        EXPECT_EQ(pragmaOf(path, "application_id"), pragmaOf(shipped, "application_id"));
        // The untouched copy is the measure for the table that comes back: the same columns in the
        // same order, and as many rows, counted through its last column.
        const QStringList shippedColumns = columnNames(shipped, c.missingTable);
        EXPECT_EQ(columnNames(path, c.missingTable), shippedColumns);
        EXPECT_EQ(column(path, c.missingTable, shippedColumns.last()).size(),
                  column(shipped, c.missingTable, shippedColumns.last()).size());
        // The table read and written by position has its fields in the shipped order again.
        EXPECT_EQ(columnNames(path, c.table), columnNames(shipped, c.table));
        // The added value must be in every existing row, not just the first. Null and the default
        // are told apart before the number is compared; the default -1 is a yes value.
        for (const Value& v : column(path, c.table, c.missingField)) {
            EXPECT_EQ(v.isNull(), c.added.isNull());
            if (!c.added.isNull()) {
                EXPECT_EQ(v.integerValue(), c.added.integerValue());
            }
        }
        const std::vector<Value> after = column(path, c.table, c.keptField);
        // Stops the test when rows were lost or added, since the loop below indexes both lists
        // with the same number.
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i].toText(), before[i].toText()) << i;
        // Looks for the user's value in any row, because the row that setFirst changed need not be
        // the first stored one.
        EXPECT_TRUE(std::any_of(after.begin(), after.end(),
                                [&](const Value& v) { return v.toText() == c.kept.toText(); }));

        // Brought forward once: opening it again changes nothing.
        const QByteArray done = bytesOf(path);
        // The file now has today's version, so this call must find nothing to do and write
        // nothing.
        bringForward(path, c.database);
        EXPECT_EQ(bytesOf(path), done);
    }
}

TEST_F(SchemaTest, TheMissingIndexesComeBack)
{
    const QString path = copyOf(ShippedDatabase::Job);
    // Two ways to lose an index are covered: Faults_keyorder goes along with its table, while
    // SoilLayers_keyorder is dropped below from a table that stays. The version has to be 0 here,
    // since a file of today's version is left alone.
    makeEarlier(path, "Faults", "JobInfo", "programnote");
    Connection::open(path)->exec("DROP INDEX SoilLayers_keyorder");
    bringForward(path, ShippedDatabase::Job);
    QStringList indexes;
    for (const auto& row : Connection::open(path)->query("SELECT name FROM sqlite_master WHERE type = 'index' "
                                                         "ORDER BY name"))
        indexes << row.front().toText();
    // The whole list is compared, so an index too many fails the test as well as a missing one.
    EXPECT_EQ(indexes, (QStringList{"Anchors_keyorder", "Faults_keyorder", "Profiles_keyorder", "SoilLayers_keyorder"}));
}

TEST_F(SchemaTest, AnEarlierJobRepeatingAnAnchorNumberOpensWithoutTheUniqueKey)
{
    const QString path = copyOf(ShippedDatabase::Job);
    {
        auto c = Connection::open(path);
        // The index has to go first, because its unique key would refuse the update. The shipped
        // numbers 1 to 8 then become 1, 2, 3, 3, 5, 6, 7, 8.
        c->exec("DROP INDEX Anchors_keyorder");
        c->exec("UPDATE Anchors SET anchornumber = 3 WHERE anchornumber = 4");
    }
    makeEarlier(path, "shotgun", "Anchors", "datumx");
    bringForward(path, ShippedDatabase::Job);
    EXPECT_EQ(pragmaOf(path, "user_version"), schemaVersion(ShippedDatabase::Job));
    // Counts the rows through the field that was added: all eight are still there, the repeated
    // number included.
    EXPECT_EQ(column(path, "Anchors", "datumx").size(), 8u);
}

TEST_F(SchemaTest, ANewerFileIsRefusedAndLeftAsItIs)
{
    for (ShippedDatabase database : {ShippedDatabase::Job, ShippedDatabase::Settings}) {
        const QString path = copyOf(database);
        // One above today's version is the smallest step that counts as newer, and the mark is
        // still right, so the version alone must cause the refusal.
        setVersion(path, schemaVersion(database) + 1);
        expectRefused(path, database, QStringLiteral("newer version"));
    }
}

TEST_F(SchemaTest, AFileThatIsNotOursOrCannotBeBroughtForwardIsRefusedAndLeftAsItIs)
{
    const QString text = dir.filePath("notes.mdb");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("these are notes, not a job");
    }
    // SQLite opens a file of no bytes as a valid database without tables, so this case differs
    // from the text file: it has to be refused for what it lacks.
    const QString empty = dir.filePath("empty.mdb");
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString stranger = copyOf(ShippedDatabase::Job, "stranger.mdb");
    // All the tables of a job are present, so the foreign mark alone must be enough for a refusal.
    Connection::open(stranger)->exec("PRAGMA application_id = 1234");
    const QString unmarkedWithoutJobInfo = copyOf(ShippedDatabase::Job, "nojobinfo.mdb");
    // Without a mark, a job is known by its contents. A missing shotgun table is made good in the
    // first test, but a file without JobInfo does not count as a job.
    makeEarlier(unmarkedWithoutJobInfo, "JobInfo", "Anchors", "datumx");

    // An earlier job that cannot take the added field (a view of its own names a field that is gone):
    // the transaction leaves it exactly as it was.
    const QString cannotBeRebuilt = copyOf(ShippedDatabase::Job, "brokenview.mdb");
    makeEarlier(cannotBeRebuilt, "shotgun", "Anchors", "datumx");
    // The view comes after makeEarlier because SQLite checks the views when a column is dropped
    // and would stop there. It accepts the view itself, since the fields a view names are not
    // looked up when it is created.
    Connection::open(cannotBeRebuilt)->exec("CREATE VIEW mine AS SELECT nosuchfield FROM Anchors");

    // The wording tells two refusals apart: a file recognised as a job whose update failed, and a
    // file not recognised at all. The last two rows swap the kinds, giving a settings database as
    // a job and a job as settings.
    const struct {
        QString path;
        ShippedDatabase database;
        const char* words;
    } cases[] = {
        {cannotBeRebuilt, ShippedDatabase::Job, "could not be brought up to date"},
        {text, ShippedDatabase::Job, "is not a job file of this program"},
        {empty, ShippedDatabase::Job, "is not a job file of this program"},
        {stranger, ShippedDatabase::Job, "is not a job file of this program"},
        {unmarkedWithoutJobInfo, ShippedDatabase::Job, "is not a job file of this program"},
        {copyOf(ShippedDatabase::Settings), ShippedDatabase::Job, "is not a job file of this program"},
        {copyOf(ShippedDatabase::Job, "job.mdb"), ShippedDatabase::Settings,
         "is not a settings database of this program"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        expectRefused(c.path, c.database, QString::fromLatin1(c.words));
    }
}

TEST_F(SchemaTest, AFileOfTodaysVersionIsNotTouched)
{
    for (ShippedDatabase database : {ShippedDatabase::Job, ShippedDatabase::Settings}) {
        const QString path = copyOf(database);
        const QByteArray before = bytesOf(path);
        bringForward(path, database);
        EXPECT_EQ(bytesOf(path), before);
    }
}

TEST(ProgramFolderSchema, StartUpBringsAnEarlierSettingsDatabaseForwardAndRefusesANewerOne)
{
    // ensureProgramFolder takes no path, so the temporary program folder has to exist before the
    // call and stay alive until the test ends.
    dorvik::testing::TempProgramFolder program;
    const QString settings = program.settingsDatabase();
    // Stored before the file is made earlier, so it stands for data the user already had when the
    // new program starts.
    setFirst(settings, "Settings", "lastopenedfile1", Value("/jobs/Dorvik-pier.mdb"));
    {
        auto c = Connection::open(settings);
        c->exec("PRAGMA application_id = 0");
        c->exec("PRAGMA user_version = 0");
        c->exec("DROP TABLE report3");
        c->exec("ALTER TABLE user DROP COLUMN displaystate");
    }
    ensureProgramFolder();
    EXPECT_EQ(pragmaOf(settings, "user_version"), schemaVersion(ShippedDatabase::Settings));
    // A text preference gets its default too, here ALL and not Null.
    EXPECT_EQ(column(settings, "user", "displaystate").at(0).toText(), "ALL");
    // The query itself would fail if report3 had not come back, so the count of 0 shows a table
    // that is present and empty.
    EXPECT_EQ(column(settings, "report3", "colb").size(), 0u);
    EXPECT_EQ(column(settings, "Settings", "lastopenedfile1").at(0).toText(), "/jobs/Dorvik-pier.mdb");

    // The same file goes on to the second part: start-up has just given it today's version, and
    // one more makes it newer.
    Connection::open(settings)->exec(
        QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion(ShippedDatabase::Settings) + 1));
    const QByteArray before = bytesOf(settings);
    try {
        ensureProgramFolder();
        ADD_FAILURE() << "a newer settings database was taken";
    } catch (const DataError& e) {
        EXPECT_TRUE(e.message().contains("newer version")) << e.message().toStdString();
    }
    EXPECT_EQ(bytesOf(settings), before);
}

TEST(ProgramFolderSchema, StartUpBringsAnEarlierJobTemplateForward)
{
    dorvik::testing::TempProgramFolder program;
    const QString jobTemplate = program.file("db1.mdb");
    {
        auto c = Connection::open(jobTemplate);
        c->exec("PRAGMA application_id = 0");
        c->exec("PRAGMA user_version = 0");
        // Here no table is dropped, so the file is earlier by its missing field and its numbers
        // alone.
        c->exec("ALTER TABLE Anchors DROP COLUMN datumx");
    }
    ensureProgramFolder();
    EXPECT_EQ(pragmaOf(jobTemplate, "user_version"), schemaVersion(ShippedDatabase::Job));
    // A later job is a copy of this template, so the field must be back in its shipped position
    // and not at the end.
    EXPECT_EQ(columnNames(jobTemplate, "Anchors"), columnNames(dorvik::testing::shippedFile("db1.mdb"), "Anchors"));
}

} // namespace
