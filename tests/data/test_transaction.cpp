// Writes that belong together, and the one error policy of the event-loop entry points: the controls
// of one file share one connection, a transaction commits or rolls back as a whole, a failed reread
// keeps the rows, and a guarded handler's error is shown once with its writes undone.
#include "data/datacontrol.h"
#include "data/eventguard.h"
#include "data/transaction.h"
#include "platform/testdoubles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <stdexcept>
#include <string>

using namespace dorvik;
using namespace dorvik::data;

namespace {

class TransactionTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path;
    platform::ScopedTestServices services;

    void SetUp() override
    {
        path = dir.filePath("job.mdb");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        const char* sql = "CREATE TABLE JobInfo (watertable TEXT, jobname TEXT);"
                          "INSERT INTO JobInfo VALUES ('10', 'Pier 4');";
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    DataControl bound(const QString& source)
    {
        DataControl c(source);
        c.setDatabaseName(path);
        c.refresh();
        return c;
    }

    // The row as another program sees it in the file.
    QString inFile(const char* field)
    {
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, QByteArray("SELECT ").append(field).append(" FROM JobInfo").constData(), -1, &st, nullptr);
        QString out;
        if (sqlite3_step(st) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }

    static void write(Recordset& rs, const char* field, const QString& text)
    {
        rs.edit();
        rs.setField(field, Value(text));
        rs.update();
    }
};

TEST_F(TransactionTest, ControlsOfOneFileShareOneConnection)
{
    DataControl a = bound("JobInfo");
    DataControl b = bound("JobInfo");
    EXPECT_EQ(a.recordset().sharedConnection(), b.recordset().sharedConnection());
}

TEST_F(TransactionTest, CommitWritesAndLeavingTheScopeUndoes)
{
    DataControl c = bound("JobInfo");
    {
        Transaction t(c.recordset().sharedConnection());
        write(c.recordset(), "watertable", "20");
        EXPECT_EQ(inFile("watertable"), "10");
        t.commit();
    }
    EXPECT_EQ(inFile("watertable"), "20");
    try {
        Transaction t(c.recordset().sharedConnection());
        write(c.recordset(), "watertable", "30");
        write(c.recordset(), "jobname", "Pier 5");
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(inFile("watertable"), "20");
    EXPECT_EQ(inFile("jobname"), "Pier 4");
    EXPECT_FALSE(c.recordset().connection().inTransaction());
}

TEST_F(TransactionTest, ALockedFileFailsTheWriteAndTheRereadKeepsTheRows)
{
    DataControl c = bound("JobInfo");
    sqlite3_busy_timeout(c.recordset().connection().handle(), 0);
    sqlite3* other = nullptr;
    sqlite3_open(path.toUtf8().constData(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        Transaction t(c.recordset().sharedConnection());
        EXPECT_THROW(write(c.recordset(), "watertable", "20"), DataError);
        c.recordset().cancelUpdate();
    }
    EXPECT_THROW(c.recordset().requery(), DataError);
    ASSERT_EQ(c.recordset().recordCount(), 1);
    EXPECT_EQ(c.recordset().field("watertable").toText(), "10");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(inFile("watertable"), "10");
}

TEST_F(TransactionTest, AGuardedErrorIsShownOnceWithTheHandlersWritesUndoneAndTheRowsReread)
{
    DataControl c = bound("JobInfo");
    int rereads = 0;
    GuardScope scope{c.recordset().sharedConnection(), [&] {
                         c.recordset().requery();
                         ++rereads;
                     }};
    const bool ok = guardEvent(
        [&] {
            write(c.recordset(), "watertable", "20");
            // A nested guard on the same event-loop level leaves the error to the outer one.
            guardEvent([] { throw ValueError(QStringLiteral("\"abc\" is not a number.")); });
            write(c.recordset(), "jobname", "never");
        },
        scope);
    EXPECT_FALSE(ok);
    EXPECT_EQ(services.messages.texts(), QStringList{"\"abc\" is not a number."});
    EXPECT_EQ(inFile("watertable"), "10");
    EXPECT_EQ(rereads, 1);
    EXPECT_EQ(c.recordset().field("watertable").toText(), "10");
    EXPECT_FALSE(c.recordset().connection().inTransaction());

    EXPECT_TRUE(guardEvent([&] { write(c.recordset(), "watertable", "25"); }, scope));
    EXPECT_EQ(inFile("watertable"), "25");
    EXPECT_EQ(services.messages.shown.size(), 1u);
}

// A handler connected through the one helper runs under the policy with the scope asked for at the
// call, takes the signal's leading arguments, and no exception leaves the signal.
TEST_F(TransactionTest, AConnectedHandlerRunsUnderTheGuardWithItsWindowsScope)
{
    DataControl c = bound("JobInfo");
    QObject sender;
    int scopesAsked = 0;
    QStringList names;
    connectGuarded(&sender, &QObject::objectNameChanged, &sender,
                   ScopeSource([&] {
                       ++scopesAsked;
                       return GuardScope{c.recordset().sharedConnection(), [&] { c.recordset().requery(); }};
                   }),
                   [&](const QString& name) {
                       names << name;
                       write(c.recordset(), "watertable", "30");
                       if (name == QLatin1String("bad"))
                           throw ValueError(QStringLiteral("\"1e309\" is too large a number"));
                   });
    int plain = 0;
    connectGuarded(&sender, &QObject::objectNameChanged, &sender, ScopeSource(), [&] { ++plain; });
    int ownGuard = 0;
    connectGuarded(&sender, &QObject::objectNameChanged, &sender,
                   WindowGuard([&](const std::function<void()>& call) {
                       ++ownGuard;
                       guardEvent(call);
                   }),
                   [] { throw std::runtime_error("lost"); });

    EXPECT_NO_THROW(sender.setObjectName(QStringLiteral("bad")));
    EXPECT_EQ(names, QStringList{"bad"});
    EXPECT_EQ(scopesAsked, 1);
    EXPECT_EQ(inFile("watertable"), "10"); // the failed handler's write undone
    EXPECT_EQ(services.messages.texts(), QStringList({"\"1e309\" is too large a number", "lost"}));
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(ownGuard, 1);

    services.messages.shown.clear();
    EXPECT_NO_THROW(sender.setObjectName(QStringLiteral("good")));
    EXPECT_EQ(inFile("watertable"), "30");
    EXPECT_EQ(scopesAsked, 2);
    EXPECT_EQ(services.messages.texts(), QStringList{"lost"});
}

// A handler that waits (here: the wait is where `closed` is set) and whose job is closed meanwhile ends
// quietly, whether it returns, fails or is stopped at the wait: nothing of it goes into the file,
// nothing is told, no window is read again. A handler stopped at a wait whose job stays open is read
// back without a word. A stop ends the whole handler: the parts handler around the guard goes no further.
enum class Ending { Returns, Fails, Stopped };

struct LetGoCase {
    const char* name;
    Ending ending;
    bool jobClosed;
};

class HandlerAfterAWait : public TransactionTest, public ::testing::WithParamInterface<LetGoCase> {};

TEST_P(HandlerAfterAWait, EndsQuietlyWithNothingWritten)
{
    const LetGoCase& t = GetParam();
    DataControl c = bound("JobInfo");
    bool closed = false;
    int rereads = 0;
    GuardScope scope{c.recordset().sharedConnection(), [&] { ++rereads; }, [&] { return !closed; }};
    bool wentOnAfterThePart = false;
    const bool ok = guardParts(
        [&] {
            guardEvent(
                [&] {
                    write(c.recordset(), "watertable", "20");
                    closed = t.jobClosed;
                    if (t.ending == Ending::Fails)
                        throw ValueError(QStringLiteral("The job file was replaced by another program."));
                    if (t.ending == Ending::Stopped)
                        throw HandlerStopped();
                },
                scope);
            wentOnAfterThePart = true;
        },
        scope);
    EXPECT_EQ(ok, t.ending != Ending::Stopped);
    EXPECT_EQ(wentOnAfterThePart, t.ending != Ending::Stopped);
    EXPECT_EQ(inFile("watertable"), t.jobClosed || t.ending != Ending::Returns ? "10" : "20");
    EXPECT_EQ(services.messages.texts(), QStringList());
    EXPECT_EQ(rereads, !t.jobClosed && t.ending == Ending::Stopped ? 1 : 0);
    EXPECT_FALSE(c.recordset().connection().inTransaction());
}

INSTANTIATE_TEST_SUITE_P(
    EveryEnding, HandlerAfterAWait,
    ::testing::Values(LetGoCase{"ReturnsAfterItsJobClosed", Ending::Returns, true},
                      LetGoCase{"FailsAfterItsJobClosed", Ending::Fails, true},
                      LetGoCase{"StoppedAfterItsJobClosed", Ending::Stopped, true},
                      LetGoCase{"StoppedWithItsJobOpen", Ending::Stopped, false},
                      LetGoCase{"ReturnsWithItsJobOpen", Ending::Returns, false}),
    [](const ::testing::TestParamInfo<LetGoCase>& info) { return std::string(info.param.name); });

} // namespace
