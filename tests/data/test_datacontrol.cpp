// Data controls over SQLite: navigation, editing written at once, two controls on one file, type rules,
// and the errors a bad file gives.
#include "data/datacontrol.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace dorvik;
using namespace dorvik::data;

namespace {

// Each test gets its own small SQLite job file, built with the raw SQLite API, and then works on
// it through DataControl, Recordset or Connection. A typical test opens a control, changes or
// walks its recordset, and checks the result through a second control that reads the file afresh,
// so a value kept just in memory would be noticed. Other tests compare the file's bytes before and
// after a refused action, or match the error's message. The expected counts and values come from
// the rows that SetUp inserts, so a change there has to be carried through the tests below.
class DataControlTest : public ::testing::Test {
protected:
    // The directory and all files in it are deleted with the fixture. Controls are locals of the
    // test bodies, so they are gone before that happens.
    QTemporaryDir dir;
    QString path;

    // The ASSERT macros stop at the first failure, and googletest then skips the test body, so no
    // test runs on a half-built file.
    void SetUp() override
    {
        path = dir.filePath("job.mdb");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        // The rows carry the special cases. Anchor 2 has Null fields and -1 as a true flag.
        // SoilLayers is inserted as 10, 0, 5, 5 and Faults as b, a, so insertion order differs
        // from key order, and the two rows at depth 5 show how a tie is ordered.
        const char* sql =
            "CREATE TABLE Anchors (anchornumber LONG, extensionlength DOUBLE, installangle SINGLE,"
            "  anchorfamily TEXT, hasdisc YESNO);"
            "INSERT INTO Anchors VALUES (1, 10, 90, 'WJ 1', 0);"
            "INSERT INTO Anchors VALUES (2, 0, NULL, NULL, -1);"
            "INSERT INTO Anchors VALUES (3, 5.5, 45, '', 0);"
            "CREATE TABLE SoilLayers (depth DOUBLE, soiltype TEXT);"
            "CREATE INDEX soillayers_keyorder ON SoilLayers(depth);"
            "INSERT INTO SoilLayers VALUES (10, 'Sand');"
            "INSERT INTO SoilLayers VALUES (0, 'Clay');"
            "INSERT INTO SoilLayers VALUES (5, 'Mixed');"
            "INSERT INTO SoilLayers VALUES (5, 'Organics');"
            "CREATE TABLE Faults (xsort TEXT PRIMARY KEY, x TEXT, y TEXT);"
            "INSERT INTO Faults VALUES ('b', '2', '1');"
            "INSERT INTO Faults VALUES ('a', '1', '1');";
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << err;
        // The building connection is closed before a control opens the file, so it can hold no
        // lock during the test.
        sqlite3_close(db);
    }

    // Gives a separate control, already refreshed and placed on its first row. The name must be
    // set before refresh, which opens the file and reads the rows. A Recordset reference belongs
    // to its control, so callers keep the control in a local variable as long as they use the
    // reference.
    DataControl bound(const QString& source)
    {
        DataControl c(source);
        c.setDatabaseName(path);
        c.refresh();
        return c;
    }

    // A file that cannot be opened gives an empty array. Comparisons before and after therefore
    // also hold for a missing file or an empty name.
    QByteArray fileBytes(const QString& p)
    {
        QFile f(p);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

TEST_F(DataControlTest, NavigationBofEofPositionAndBookmarks)
{
    DataControl c = bound("Anchors");
    Recordset& rs = c.recordset();
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.absolutePosition(), 0);
    EXPECT_EQ(rs.field("anchornumber").integerValue(), 1);
    // Positions count from 0. This move goes to 1, where the bookmark is taken; the next two go to
    // 2 and then past the last row, where the position is -1 and there is no field to read. One
    // more moveNext is an error, not a silent stay.
    rs.moveNext();
    const Bookmark second = rs.bookmark();
    rs.moveNext();
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.absolutePosition(), -1);
    EXPECT_THROW(rs.field("anchornumber"), DataError);
    EXPECT_THROW(rs.moveNext(), DataError);
    rs.moveLast();
    EXPECT_EQ(rs.field("ANCHORNUMBER").integerValue(), 3);
    // From position 2 the three moves go to 1, to 0 and then before the first row. The bookmark
    // taken earlier still leads back to anchor 2 from there.
    rs.movePrevious();
    rs.movePrevious();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    rs.setBookmark(second);
    EXPECT_EQ(rs.field(0).integerValue(), 2);
    rs.setAbsolutePosition(2);
    EXPECT_EQ(rs.field("anchornumber").integerValue(), 3);
    // With three rows the last valid position is 2, so the record count itself is already out of
    // range.
    EXPECT_THROW(rs.setAbsolutePosition(3), DataError);
}

TEST_F(DataControlTest, FieldsKeepTheirKinds)
{
    DataControl c = bound("anchors"); // table names match without regard to case
    Recordset& rs = c.recordset();
    EXPECT_EQ(rs.fieldCount(), 5);
    // SQLite has no storage class for Single or Bool, so these kinds have to follow the declared
    // column types: installangle holds a plain 90 and hasdisc a plain 0.
    EXPECT_EQ(rs.field("extensionlength").kind(), Value::Kind::Double);
    EXPECT_EQ(rs.field("installangle").kind(), Value::Kind::Single);
    EXPECT_EQ(rs.field("anchorfamily").textValue(), "WJ 1");
    EXPECT_EQ(rs.field("hasdisc").kind(), Value::Kind::Bool);
    rs.moveNext();
    EXPECT_TRUE(rs.field("installangle").isNull());
    // The second row stores -1 for true, so a nonzero number has to read as true, not just 1.
    EXPECT_TRUE(rs.field("hasdisc").boolValue());
    EXPECT_FALSE(rs.hasField("nosuchfield"));
    EXPECT_THROW(rs.field("nosuchfield"), DataError);
}

TEST_F(DataControlTest, UpdatesReachTheFileAtOnceAndOtherControlsAfterRefresh)
{
    DataControl a = bound("Anchors");
    DataControl b = bound("Anchors");
    a.recordset().edit();
    // The value is given as text on purpose: a number field converts it, and the checks below read
    // it back as the number 12.5.
    a.recordset().setField("extensionlength", Value("12.5"));
    a.recordset().setField("anchorfamily", Value("ZQ 1.1"));
    a.recordset().update();
    EXPECT_DOUBLE_EQ(a.recordset().field("extensionlength").numberValue(), 12.5);
    // b still shows what it read until it is refreshed.
    EXPECT_DOUBLE_EQ(b.recordset().field("extensionlength").numberValue(), 10);
    b.refresh();
    EXPECT_DOUBLE_EQ(b.recordset().field("extensionlength").numberValue(), 12.5);
    EXPECT_EQ(b.recordset().field("anchorfamily").textValue(), "ZQ 1.1");
}

TEST_F(DataControlTest, TextWithQuotesIsStoredLiterally)
{
    DataControl a = bound("Anchors");
    const QString tricky = "O'Brien\"; DROP TABLE Anchors; --";
    // setAndUpdate does edit, setField and update in one call. The apostrophe would end an SQL
    // literal if the text were pasted into the statement, so an exact round trip with all three
    // rows still present shows that it was passed as a value.
    a.recordset().setAndUpdate("anchorfamily", Value(tricky));
    DataControl b = bound("Anchors");
    EXPECT_EQ(b.recordset().recordCount(), 3);
    EXPECT_EQ(b.recordset().field("anchorfamily").textValue(), tricky);
}

// Texts are bound as UTF-8 whatever their characters, each row of a statement run many times on its own.
TEST(ConnectionTexts, EveryRowStoresItsOwnTextsExactly)
{
    const auto conn = Connection::openInMemory();
    conn->exec("CREATE TABLE t (a TEXT, b TEXT, c TEXT, d DOUBLE)");
    // Lengths and contents differ from row to row so that anything left over from the previous run
    // of the statement would show. Among them are a text that looks like a number with leading
    // spaces, a null QString, an empty text, a character outside the 16-bit range and a text of
    // 300 characters.
    const std::vector<std::vector<Value>> rows = {
        {Value(QStringLiteral("  12.5")), Value(QString::fromUtf8("Stra\u00dfe \u00e9")), Value(QString()), Value(2.5)},
        {Value(QStringLiteral("")), Value(QStringLiteral("a")), Value(QString::fromUtf8("\U0001F600 x")), Value::null()},
        {Value(QString(300, QLatin1Char('w'))), Value(QStringLiteral(" ")), Value(QStringLiteral("tail")), Value(1)},
        {Value(QStringLiteral("q")), Value(QString::fromUtf8("\u00e9")), Value(QStringLiteral("\x7f")), Value(0)},
    };
    conn->execEach("INSERT INTO t (a, b, c, d) VALUES (?, ?, ?, ?)", rows);
    // Ordering by rowid returns the rows as they were inserted, so read[r] can be compared with
    // rows[r]. The typeof columns report what SQLite stored, which toText alone could not tell
    // apart for an empty text and a Null.
    const auto read = conn->query("SELECT a, b, c, d, typeof(a), typeof(c) FROM t ORDER BY rowid");
    ASSERT_EQ(read.size(), rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < 3; ++c)
            EXPECT_EQ(read[r][c].toText(), rows[r][c].toText()) << r << "," << c;
        EXPECT_EQ(read[r][4].toText(), "text");
        EXPECT_EQ(read[r][5].toText(), "text"); // an empty text stays a text, never Null
    }
    EXPECT_TRUE(read[1][3].isNull());
}

TEST_F(DataControlTest, ANumberFieldRefusesTextThatIsNotANumber)
{
    DataControl a = bound("Anchors");
    a.recordset().edit();
    EXPECT_THROW(a.recordset().setField("extensionlength", Value("ten")), DataError);
    // The refused setField leaves the edit open. It is cancelled here so that nothing is pending
    // when the next edit begins.
    a.recordset().cancelUpdate();
    DataControl b = bound("Anchors");
    EXPECT_DOUBLE_EQ(b.recordset().field("extensionlength").numberValue(), 10);
    // An emptied number field holds Null; a text field takes a number as its text.
    a.recordset().edit();
    a.recordset().setField("extensionlength", Value(""));
    a.recordset().setField("anchorfamily", Value(2.5));
    a.recordset().update();
    b.refresh();
    EXPECT_TRUE(b.recordset().field("extensionlength").isNull());
    EXPECT_EQ(b.recordset().field("anchorfamily").textValue(), "2.5");
}

// A field can be set, and an update made, after edit or addNew has opened the record. The value
// here is a valid number, so the missing edit is the reason for the error.
TEST_F(DataControlTest, SetFieldWithoutEditIsAnError)
{
    DataControl a = bound("Anchors");
    EXPECT_THROW(a.recordset().setField("extensionlength", Value(1.0)), DataError);
    EXPECT_THROW(a.recordset().update(), DataError);
}

// After update the added record is the current one. A delete leaves no current record, yet the
// cursor keeps its place: with depths 0, 5, 5, 10, 20, deleting the first 5 and moving next lands
// on the second 5. The count goes from 4 to 5 and back to 4, and a new control finds the same in
// the file.
TEST_F(DataControlTest, AddNewAndDelete)
{
    DataControl a = bound("SoilLayers");
    Recordset& rs = a.recordset();
    rs.addNew();
    rs.setField("depth", Value(20.0));
    rs.setField("soiltype", Value("Clay"));
    rs.update();
    EXPECT_EQ(rs.recordCount(), 5);
    EXPECT_DOUBLE_EQ(rs.field("depth").numberValue(), 20);

    rs.moveFirst();           // depth 0
    rs.moveNext();            // first depth 5
    rs.deleteRecord();
    EXPECT_FALSE(rs.hasCurrent());
    rs.moveNext();            // the row after the deleted one
    EXPECT_DOUBLE_EQ(rs.field("depth").numberValue(), 5);
    EXPECT_EQ(rs.recordCount(), 4);

    DataControl b = bound("SoilLayers");
    EXPECT_EQ(b.recordset().recordCount(), 4);
}

// No order is set on either control. SoilLayers has to come by its index on depth and Faults by
// its primary key. The two layers at depth 5 keep the order of their insertion, Mixed before
// Organics.
TEST_F(DataControlTest, RowsComeInKeyOrder)
{
    DataControl soil = bound("SoilLayers");
    QStringList types;
    for (Recordset& rs = soil.recordset(); !rs.eof(); rs.moveNext())
        types << rs.field("soiltype").textValue();
    EXPECT_EQ(types, (QStringList{"Clay", "Mixed", "Organics", "Sand"}));

    DataControl faults = bound("faults");
    EXPECT_EQ(faults.recordset().field("xsort").textValue(), "a");
}

TEST_F(DataControlTest, EmptyTableIsAtBofAndEof)
{
    {
        DataControl a = bound("SoilLayers");
        Recordset& rs = a.recordset();
        // deleteRecord leaves no current row, so moveFirst is needed before each delete. Each pass
        // removes one of the four rows, which ends the loop.
        while (rs.recordCount() > 0) {
            rs.moveFirst();
            rs.deleteRecord();
        }
    }
    // The control that emptied the table went out of scope above, so this one has to learn from
    // the file that there are no rows. With no record to stand on, it is at both ends and edit is
    // refused.
    DataControl a = bound("SoilLayers");
    EXPECT_TRUE(a.recordset().bof());
    EXPECT_TRUE(a.recordset().eof());
    EXPECT_EQ(a.recordset().recordCount(), 0);
    EXPECT_THROW(a.recordset().edit(), DataError);
}

TEST_F(DataControlTest, BadFilesGiveClearErrorsAndStayUntouched)
{
    const QString text = dir.filePath("notes.mdb");
    {
        QFile f(text);
        f.open(QIODevice::WriteOnly);
        f.write("This is a text file, not a job.\n");
    }
    const QString empty = dir.filePath("empty.mdb");
    // Opening for writing creates the file, and the temporary QFile closes it at once, leaving
    // zero bytes. SQLite takes such a file as a valid database without tables, which is why this
    // case expects a missing table and not a bad format.
    QFile(empty).open(QIODevice::WriteOnly);

    // Each case fails at a different stage: no name, no such file, a file that is no database, and
    // a database without the wanted table. The messages are matched by a part, so their remaining
    // wording is free to change.
    struct Case {
        QString file;
        QString table;
        QString messagePart;
    } cases[] = {
        {text, "JobInfo", "not a job database"},
        {empty, "JobInfo", "has no table"},
        {dir.filePath("missing.mdb"), "JobInfo", "does not exist"},
        {path, "JobInfo", "has no table"},
        {QString(), "JobInfo", "No database file"},
    };
    for (const Case& c : cases) {
        const QByteArray before = fileBytes(c.file);
        DataControl control(c.table);
        control.setDatabaseName(c.file);
        try {
            control.refresh();
            ADD_FAILURE() << "no error for " << c.file.toStdString();
        } catch (const DataError& e) {
            EXPECT_TRUE(e.message().contains(c.messagePart)) << e.what();
        }
        // A failed refresh must leave the control closed, with no recordset from an earlier stage
        // to hand out.
        EXPECT_FALSE(control.isOpen());
        EXPECT_THROW(control.recordset(), DataError);
        EXPECT_EQ(fileBytes(c.file), before) << c.file.toStdString();
    }
    // SQLite creates a missing file by default when it opens one, so a mistyped name could leave
    // an empty job behind. The control must not let that happen.
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.mdb")));
}

TEST_F(DataControlTest, AReadOnlyControlRefusesEditsInWords)
{
    const QByteArray before = fileBytes(path);
    DataControl c("Anchors");
    c.setReadOnly(true);
    c.setDatabaseName(path);
    c.refresh();
    Recordset& rs = c.recordset();
    // Read-only does not stop edit or setField, which change the pending record and not the file.
    // The refusal comes at update, and the field then shows the stored 10 again instead of the 99
    // that was typed.
    rs.edit();
    rs.setField("extensionlength", Value(99));
    const QString refused = "The job file " + path + " is open read-only in this window: the change was not stored.";
    try {
        rs.update();
        ADD_FAILURE() << "a read-only control wrote";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), refused);
    }
    EXPECT_DOUBLE_EQ(rs.field("extensionlength").numberValue(), 10); // the stored value again
    try {
        rs.deleteRecord();
        ADD_FAILURE() << "a read-only control deleted";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), refused);
    }
    EXPECT_EQ(fileBytes(path), before);
}

TEST_F(DataControlTest, AFileReplacedUnderItsControlIsToldInWordsAndItsJobCanStillBeCopied)
{
    DataControl c = bound("Anchors");
    const QString other = dir.filePath("other.mdb");
    ASSERT_TRUE(QFile::copy(path, other));
    // On POSIX systems rename puts the copy in the place of the old file in one step. The
    // control's connection still holds the old file, which no longer has a name, so a write
    // through it would be lost.
    ASSERT_EQ(std::rename(other.toUtf8().constData(), path.toUtf8().constData()), 0);
    const QByteArray theirs = fileBytes(path);
    Recordset& rs = c.recordset();
    rs.edit();
    rs.setField("extensionlength", Value(99));
    try {
        rs.update();
        ADD_FAILURE() << "wrote into a file that is no longer there";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), "The job file " + path + " cannot be written: it was moved, replaced or deleted "
                                                         "by another program after it was opened.");
    }
    EXPECT_EQ(fileBytes(path), theirs);

    // The connection still reads the job it opened: SQLite's backup writes it elsewhere.
    QFile::remove(path);
    const QString copy = dir.filePath("copy.mdb");
    // At this point the name is gone from the directory as well, and the open connection is the
    // one remaining way to the job's rows.
    c.recordset().connection().writeCopyTo(copy);
    DataControl copied("Anchors");
    copied.setDatabaseName(copy);
    copied.refresh();
    EXPECT_EQ(copied.recordset().recordCount(), 3);
    // The copy must leave no file with a .part- name beside it once it is finished.
    EXPECT_EQ(QDir(dir.path()).entryList({"*.part-*"}, QDir::Files), QStringList());
}

TEST_F(DataControlTest, AnEditBlockedByAnotherProgramsTransactionNamesThatCause)
{
    DataControl c = bound("Anchors");
    c.recordset().connection().guardAgainstOutsideChanges(); // as a job open for editing is
    // With a timeout of 0 a locked file is reported at once, so the test does not wait for a lock
    // that this same thread releases further down.
    sqlite3_busy_timeout(c.recordset().connection().handle(), 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    // Its write not yet committed: this connection may still read, but not write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE Anchors SET installangle = 1", nullptr, nullptr, nullptr),
              SQLITE_OK);
    try {
        c.recordset().setAndUpdate("extensionlength", Value(99));
        ADD_FAILURE() << "wrote past another program's transaction";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), "The job file " + path + " is in use by another program and cannot be read or "
                                                         "written now.");
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

// A file that brings statements of its own: what it holds is named, and none of it runs on our writes.
TEST_F(DataControlTest, TriggersViewsAndVirtualTablesAreNamedAndNeverRun)
{
    struct Case {
        const char* sql;
        const char* named;
    } cases[] = {
        {"CREATE TRIGGER wipe AFTER UPDATE ON Faults BEGIN DELETE FROM Anchors; END;", "the trigger \"wipe\""},
        {"CREATE VIEW Plates AS SELECT * FROM Anchors;", "the view \"Plates\""},
        {"CREATE VIRTUAL TABLE Notes USING fts5(t);", "the virtual table \"Notes\""},
    };
    // The fixture's file has an ordinary index and the one SQLite makes for the text primary key,
    // so this also checks that indexes count as plain.
    EXPECT_NO_THROW(Connection::open(path)->requirePlainTables());
    for (const Case& c : cases) {
        const QString file = dir.filePath(QStringLiteral("hostile.mdb"));
        // The cases share one file name, and QFile::copy does not overwrite, so the previous copy
        // has to go first.
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(path, file));
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
            char* err = nullptr;
            // The result is kept and looked at after the close, so the connection is not left open
            // when a case is skipped.
            const int rc = sqlite3_exec(db, c.sql, nullptr, nullptr, &err);
            sqlite3_close(db);
            if (rc != SQLITE_OK) // a library built without full-text search has no such module
                continue;
        }
        // Opening such a file succeeds; the refusal comes from requirePlainTables, so code that
        // wants plain tables has to call it.
        auto conn = Connection::open(file);
        try {
            conn->requirePlainTables();
            ADD_FAILURE() << "not refused: " << c.sql;
        } catch (const DataError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.named))) << e.what();
            EXPECT_TRUE(e.message().contains("plain tables only")) << e.what();
        }
    }
    // Even a trigger nobody refused stays silent on the program's connections.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, cases[0].sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    DataControl faults = bound("Faults");
    // Updating a row of Faults is what the trigger waits for. Had it run, Anchors would be empty;
    // the three rows show that it did not.
    faults.recordset().setAndUpdate("x", Value("7"));
    EXPECT_EQ(bound("Anchors").recordset().recordCount(), 3);
}

// SQLite refuses a BEGIN inside a transaction, so the connection has to handle the inner pair
// itself. After both commits, one for each begin, a new control finds three of the four layers.
TEST_F(DataControlTest, TransactionsNest)
{
    DataControl a = bound("SoilLayers");
    Connection& conn = a.recordset().connection();
    conn.begin();
    conn.begin();
    conn.exec("DELETE FROM SoilLayers WHERE depth = ?", {Value(10.0)});
    conn.commit();
    conn.commit();
    DataControl b = bound("SoilLayers");
    EXPECT_EQ(b.recordset().recordCount(), 3);
}

} // namespace

TEST_F(DataControlTest, WatchesHearMovesRowChangesAndRereads)
{
    DataControl c = bound("SoilLayers");
    std::vector<std::pair<RecordsetChange, Bookmark>> heard;
    // Held by pointer so that the test can end the watch while the control and its recordset live
    // on.
    auto watch = std::make_unique<RecordsetWatch>(
        c, [&](RecordsetChange change, Bookmark row) { heard.emplace_back(change, row); });
    using Heard = std::vector<std::pair<RecordsetChange, Bookmark>>;
    Recordset& rs = c.recordset();
    const Bookmark first = rs.bookmark();

    // The expected notices are functions because they are worked out after the action: the
    // bookmark of an added row does not exist before it.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<Heard()> expected;
    };
    // The cases build on each other, so their order matters. The bookmark case returns to the
    // first row, which update then turns from Clay to Sand; add makes its new row current, and
    // delete removes that same row. Refresh comes last, and the recordset is fetched anew after
    // it.
    const Case cases[] = {
        {"move", [&] { rs.moveNext(); }, [] { return Heard{{RecordsetChange::Moved, 0}}; }},
        {"bookmark", [&] { rs.setBookmark(first); }, [] { return Heard{{RecordsetChange::Moved, 0}}; }},
        {"update", [&] { rs.setAndUpdate("soiltype", Value("Sand")); },
         [&] { return Heard{{RecordsetChange::RowUpdated, first}}; }},
        {"add",
         [&] {
             // addNew and setField are silent. Update alone is heard, first as the added row and
             // then as the move onto it.
             rs.addNew();
             rs.setField("depth", Value(20.0));
             rs.update();
         },
         [&] { return Heard{{RecordsetChange::RowAdded, rs.bookmark()}, {RecordsetChange::Moved, 0}}; }},
        {"delete", [&] { rs.deleteRecord(); },
         [] { return Heard{{RecordsetChange::RowsChanged, 0}, {RecordsetChange::Moved, 0}}; }},
        {"requery", [&] { rs.requery(); },
         [] { return Heard{{RecordsetChange::RowsChanged, 0}, {RecordsetChange::Moved, 0}}; }},
        {"refresh", [&] { c.refresh(); },
         [] { return Heard{{RecordsetChange::RowsChanged, 0}, {RecordsetChange::Moved, 0}}; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        heard.clear();
        k.act();
        EXPECT_EQ(heard, k.expected());
    }

    // Rows by position, read without moving the cursor.
    Recordset& again = c.recordset();
    // Four rows are left, so the cursor stands at position 3 while rows 0 and 1 are read below.
    // Row 0 shows the Sand written by the update case.
    again.moveLast();
    heard.clear();
    const Bookmark b = again.bookmarkAt(1);
    EXPECT_EQ(again.rowOf(b), 1);
    EXPECT_EQ(again.valueAt(0, again.fieldIndex("soiltype")).toText(), "Sand");
    EXPECT_EQ(again.absolutePosition(), again.recordCount() - 1);
    EXPECT_TRUE(heard.empty());
    // An unknown bookmark gives -1, while a position past the end throws, here position 4 with
    // four rows.
    EXPECT_EQ(again.rowOf(-5), -1);
    EXPECT_THROW(again.bookmarkAt(again.recordCount()), DataError);

    // A watch let go hears nothing more; one that outlives its control lets go safely.
    watch.reset();
    // This moves from the last row to the first, which a living watch would have reported.
    again.moveFirst();
    EXPECT_TRUE(heard.empty());
    auto control = std::make_unique<DataControl>(bound("Anchors"));
    auto late = std::make_unique<RecordsetWatch>(*control, [](RecordsetChange, Bookmark) {});
    // The control is destroyed first, so the watch has to cope with a control that no longer
    // exists when it lets go.
    control.reset();
    EXPECT_NO_THROW(late.reset());
}
