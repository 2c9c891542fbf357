// Errors raised by the handlers that run from the event loop: with the job file locked by another
// program, each family of handlers (a box losing the focus, a soil-grid edit, a double-click on the
// picture, a pick from the soil-type list, a point-grid edit) shows the error once, lets nothing
// escape, and leaves every row of the file as it was; a handler whose later write fails takes back
// its earlier ones, in the file and in what the window shows.

#include "jobwindowtesting.h"

#include <QFile>
#include <QFocusEvent>
#include <QListWidget>
#include <sqlite3.h>

#include <functional>

using namespace dorvik;
using namespace dorvik::testing;

namespace {

enum { Type = 1, N = 2 };

// Every row of every table of a job file, as another program reads them.
QStringList fileRows(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QStringList tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    QStringList rows;
    for (const QString& t : tables) {
        sqlite3_prepare_v2(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t).toUtf8().constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cells{t};
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                cells << (sqlite3_column_type(st, i) == SQLITE_NULL
                              ? QStringLiteral("<null>")
                              : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
            rows << cells.join('|');
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rows;
}

// Another program holding the job file locked for as long as it lives.
class FileLock {
public:
    explicit FileLock(const QString& path)
    {
        sqlite3_open(path.toUtf8().constData(), &db_);
        locked_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~FileLock()
    {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    bool locked() const { return locked_; }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

struct HandlerCase {
    const char* name;
    std::function<void(RecordingWindow&)> act;
};

class LockedJobFile : public JobWindowTest, public ::testing::WithParamInterface<HandlerCase> {
protected:
    void prepareJob() override
    {
        execJob("INSERT INTO SoilLayers (depth, soiltype, N) VALUES (0, 'Clay', '10')");
        execJob("INSERT INTO Profiles (x, y, xsort) VALUES ('1', '0', '0000000001')");
    }
};

TEST_P(LockedJobFile, ShowsTheErrorOnceAndChangesNoRow)
{
    window->show();
    // The window's own connection gives up at once instead of waiting for the lock.
    sqlite3_busy_timeout(window->JobInfo.recordset().connection().handle(), 0);
    const QStringList before = fileRows(jobPath);
    {
        FileLock lock(jobPath);
        ASSERT_TRUE(lock.locked());
        EXPECT_NO_THROW(GetParam().act(*window));
        ASSERT_EQ(messages().size(), 1) << messages().join("; ").toStdString();
        EXPECT_TRUE(messages().at(0).contains("in use by another program")) << messages().at(0).toStdString();
    }
    EXPECT_EQ(fileRows(jobPath), before);
    // What the window holds is still what the file holds.
    EXPECT_EQ(window->Profiles.recordset().recordCount(), 1);
    EXPECT_EQ(window->TxtWatertable->text(), stored("JobInfo", "WaterTable").toText());
    EXPECT_EQ(window->Soillayers.recordset().field("soiltype").toText(), "Clay");
}

INSTANTIATE_TEST_SUITE_P(
    Families, LockedJobFile,
    ::testing::Values(
        HandlerCase{"WaterTableBoxLosesTheFocus",
                    [](RecordingWindow& w) {
                        w.TxtWatertable->setText("20");
                        emit w.TxtWatertable->lostFocus();
                    }},
        HandlerCase{"AnchorLengthBoxLosesTheFocus",
                    [](RecordingWindow& w) {
                        w.TXTEL->setText("33");
                        emit w.TXTEL->lostFocus();
                    }},
        HandlerCase{"JobNameBoxLosesTheFocus",
                    [](RecordingWindow& w) {
                        w.TxtJobname->setText("Pier 9");
                        emit w.TxtJobname->lostFocus();
                    }},
        HandlerCase{"SoilGridEdit", [](RecordingWindow& w) { w.DbgSoil->typeInto(0, N, "12"); }},
        HandlerCase{"SoilTypePicked",
                    [](RecordingWindow& w) {
                        w.DbgSoil->setCurrentCell(0, Type);
                        emit w.LstSoils->itemClicked(w.LstSoils->item(2));
                    }},
        HandlerCase{"PictureDoubleClickAddsAProfilePoint",
                    [](RecordingWindow& w) {
                        w.istieback = true;
                        w.factor = 100;
                        w.Graphicleft = 0;
                        w.Graphicright = 6000;
                        w.Graphictop = 1000;
                        w.Graphiczero = 2000;
                        emit w.surface->mouseDoubleClicked(QPointF(600, 1500));
                    }},
        HandlerCase{"PointGridEdit", [](RecordingWindow& w) { w.DbgProfiles->typeInto(0, 0, "3"); }}),
    [](const ::testing::TestParamInfo<HandlerCase>& info) { return std::string(info.param.name); });

class HalfWrittenRow : public JobWindowTest {
protected:
    void prepareJob() override
    {
        execJob("INSERT INTO SoilLayers (depth, soiltype, N, gamma) VALUES (0, 'Clay', '10', '110')");
        // A later write of the soil-type handler is refused by the file: the layer table is made again
        // with a rule that Nq stays empty. (A trigger would not do: the program never runs a file's
        // triggers.)
        auto conn = data::Connection::open(jobPath);
        const auto table = conn->query("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'SoilLayers'");
        const auto indexes = conn->query(
            "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'SoilLayers' AND sql IS NOT NULL");
        QString create = table.at(0).at(0).toText();
        create.insert(create.lastIndexOf(QLatin1Char(')')), QStringLiteral(", CHECK (NQ IS NULL)"));
        conn->exec("ALTER TABLE SoilLayers RENAME TO SoilLayersBefore");
        conn->exec(create);
        conn->exec("INSERT INTO SoilLayers SELECT * FROM SoilLayersBefore");
        conn->exec("DROP TABLE SoilLayersBefore");
        for (const auto& index : indexes)
            conn->exec(index.at(0).toText());
    }
};

TEST_F(HalfWrittenRow, ALaterFailedWriteTakesBackTheHandlersEarlierWrites)
{
    // Typing "sand" stores the typed cell, then the handler writes the sand values one by one: its
    // write of Nq fails after those of c, phi and the unit weights.
    EXPECT_NO_THROW(window->DbgSoil->typeInto(0, Type, "sand"));
    ASSERT_EQ(messages().size(), 1) << messages().join("; ").toStdString();
    EXPECT_TRUE(messages().at(0).contains("cannot take the change")) << messages().at(0).toStdString();
    EXPECT_EQ(stored("SoilLayers", "gamma").toText(), "110");
    EXPECT_TRUE(stored("SoilLayers", "phi").isNull());
    data::Recordset& rs = window->Soillayers.recordset();
    EXPECT_EQ(rs.field("gamma").toText(), "110");
    EXPECT_TRUE(rs.field("phi").isNull());
    EXPECT_EQ(window->DbgSoil->cellText(0, 6), "110");
}

// A job file another program copied over in place takes no edit: each edit typed into a box is refused
// and told once, the box shows the window's own value again, and leaving the box or the window later
// (a menu opened, another window activated) neither writes nor tells it again.
TEST_F(JobWindowTest, AJobOverwrittenInPlaceTellsEachRefusedEditOnce)
{
    window->show();
    window->JobInfo.recordset().connection().guardAgainstOutsideChanges();
    const QString otherPath = folder.makeJob(QStringLiteral("other"));
    execOnFile(otherPath, "UPDATE JobInfo SET JobName = 'someone else''s job', WaterTable = '7'");
    QFile source(otherPath);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray other = source.readAll();
    QFile target(jobPath);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly)); // truncated in place: the same file, other contents
    ASSERT_EQ(target.write(other), other.size());
    target.close();

    struct Edit {
        jobwindow::BoundTextBox* box;
        QString typed;
    };
    const Edit edits[] = {{window->TxtJobname, "Pier 9"}, {window->TXTEL, "33"}, {window->TxtWatertable, "20"}};
    qsizetype told = 0;
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.box->objectName().toStdString());
        const QString own = edit.box->text();
        edit.box->setText(edit.typed);
        emit edit.box->lostFocus();
        ASSERT_EQ(messages().size(), ++told) << messages().join("; ").toStdString();
        EXPECT_TRUE(messages().last().contains("was changed by another program")) << messages().last().toStdString();
        EXPECT_EQ(edit.box->text(), own);
        // The window deactivated and activated again, a menu opened: the box loses the focus each time.
        for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
            QFocusEvent out(QEvent::FocusOut, reason);
            QCoreApplication::sendEvent(edit.box, &out);
        }
        EXPECT_EQ(messages().size(), told) << messages().join("; ").toStdString();
        EXPECT_EQ(edit.box->text(), own);
    }
    QFile written(jobPath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), other);
}

// Events that are no mouse events pass the run button's and the grids' event filter untouched (the
// filter once treated every event as a mouse event: under the sanitizers that fails this test).
TEST_F(JobWindowTest, EventsThatAreNoMouseEventsPassTheFilterUntouched)
{
    window->show();
    for (QWidget* target : std::initializer_list<QWidget*>{window->lblrun, window->DbgSoil->viewport(),
                                                           window->DbgProfiles->viewport(), window->DbgPlates->viewport()}) {
        QEvent styleChange(QEvent::StyleChange);
        QCoreApplication::sendEvent(target, &styleChange);
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(target, &focusIn);
    }
    EXPECT_TRUE(messages().isEmpty());
}

} // namespace
