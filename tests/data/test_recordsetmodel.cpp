// The table model of the grids: a row is always its record, and the model follows changes made on the
// recordset directly (update, add, reread, delete), not only those typed through a view.
#include "data/recordsetmodel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using namespace dorvik;
using namespace dorvik::data;

namespace {

// The model's resync waits for the next turn of the event loop.
void runPendingEvents()
{
    static int argc = 1;
    static char name[] = "test_data";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QCoreApplication> app =
        QCoreApplication::instance() ? nullptr : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::processEvents();
}

class RecordsetModelTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    DataControl control{"SoilLayers"};
    std::unique_ptr<RecordsetModel> model;
    enum { Depth, Type };

    void SetUp() override { openJob("job.mdb"); }

    // The three layers in a new file of that name, and a model over them.
    void openJob(const QString& name)
    {
        runPendingEvents();
        model.reset();
        const QString path = dir.filePath(name);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        auto conn = Connection::open(path);
        conn->execScript("CREATE TABLE SoilLayers (Depth DOUBLE, SoilType TEXT);"
                         "CREATE INDEX soillayers_keyorder ON SoilLayers(Depth);"
                         "INSERT INTO SoilLayers VALUES (0, 'Clay');"
                         "INSERT INTO SoilLayers VALUES (5, 'Sand');"
                         "INSERT INTO SoilLayers VALUES (10, 'Rock');");
        control.setDatabaseName(path);
        control.setOrder("Depth");
        control.refresh();
        model = std::make_unique<RecordsetModel>(
            &control, std::vector<RecordsetModel::Column>{{"Depth feet", "Depth"}, {"SoilType", "SoilType"}});
    }

    Recordset& rs() { return control.recordset(); }
    QString text(int row, int column) const { return model->data(model->index(row, column)).toString(); }
    QString storedType(double depth)
    {
        const auto rows = rs().connection().query("SELECT SoilType FROM SoilLayers WHERE Depth = ?", {Value(depth)});
        return rows.empty() ? QString("(none)") : rows[0][0].toText();
    }
};

TEST_F(RecordsetModelTest, ShowsEveryRecordWithItsCaptions)
{
    ASSERT_EQ(model->rowCount(), 3);
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(Depth, Qt::Horizontal).toString(), "Depth feet");
    EXPECT_EQ(text(1, Type), "Sand");
    EXPECT_EQ(text(2, Depth), "10");
    EXPECT_EQ(*model->recordOfRow(1), rs().bookmarkAt(1));
}

TEST_F(RecordsetModelTest, FollowsAnUpdateMadeOnTheRecordset)
{
    int changedRow = -1;
    QObject::connect(model.get(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex&) { changedRow = from.row(); });
    rs().setAbsolutePosition(1);
    rs().setAndUpdate("SoilType", Value("Gravel"));
    EXPECT_EQ(changedRow, 1);
    EXPECT_EQ(text(1, Type), "Gravel");
}

TEST_F(RecordsetModelTest, FollowsAnAddMadeOnTheRecordsetBeforeTheAddNewLine)
{
    model->setAllowAddNew(true);
    int insertedRow = -1;
    QObject::connect(model.get(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int) { insertedRow = first; });
    rs().addNew();
    rs().setField("Depth", Value(20.0));
    rs().setField("SoilType", Value("Silt"));
    rs().update();
    EXPECT_EQ(insertedRow, 3);
    ASSERT_EQ(model->rowCount(), 5);
    EXPECT_EQ(text(3, Type), "Silt");
    EXPECT_TRUE(model->isAddNewRow(4));
}

TEST_F(RecordsetModelTest, FollowsARereadOnTheNextTurn)
{
    rs().connection().exec("INSERT INTO SoilLayers VALUES (2, 'Peat')");
    int resets = 0;
    QObject::connect(model.get(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    rs().requery();
    EXPECT_TRUE(model->reloadPending());
    EXPECT_EQ(model->rowCount(), 3); // rows are taken once, not at every reread of a run
    runPendingEvents();
    EXPECT_FALSE(model->reloadPending());
    EXPECT_EQ(resets, 1);
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(text(1, Type), "Peat");
}

TEST_F(RecordsetModelTest, RemovesADeletedRowWithoutAReset)
{
    int resets = 0;
    int removedRow = -1;
    QObject::connect(model.get(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(model.get(), &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex&, int first, int) { removedRow = first; });
    rs().setAbsolutePosition(1);
    rs().deleteRecord();
    runPendingEvents();
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(removedRow, 1);
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(text(1, Type), "Rock");
}

TEST_F(RecordsetModelTest, TheFirstTypedCellOfTheAddNewLineAddsARecord)
{
    model->setAllowAddNew(true);
    EXPECT_EQ(model->headerData(3, Qt::Vertical).toString(), "*");
    int written = -1;
    QObject::connect(model.get(), &RecordsetModel::cellWritten, [&](int row, int) { written = row; });
    ASSERT_TRUE(model->setData(model->index(3, Depth), "15"));
    EXPECT_EQ(written, 3);
    EXPECT_EQ(rs().recordCount(), 4);
    EXPECT_EQ(rs().field("Depth").toText(), "15"); // the new record is current
    ASSERT_EQ(model->rowCount(), 5);
    EXPECT_EQ(model->headerData(3, Qt::Vertical).toString(), "");
    EXPECT_EQ(model->headerData(4, Qt::Vertical).toString(), "*");
    ASSERT_TRUE(model->setData(model->index(3, Type), "Till"));
    EXPECT_EQ(rs().recordCount(), 4); // the second cell edits the same record
    EXPECT_EQ(storedType(15), "Till");
}

TEST_F(RecordsetModelTest, ANewRecordThatNeedsAColumnHoldsTheCellsTypedBeforeIt)
{
    model->setAllowAddNew(true);
    model->setNewRecordNeeds(Type);
    std::vector<std::pair<int, int>> written;
    QObject::connect(model.get(), &RecordsetModel::cellWritten,
                     [&](int row, int column) { written.emplace_back(row, column); });
    ASSERT_TRUE(model->setData(model->index(3, Depth), "15"));
    EXPECT_EQ(rs().recordCount(), 3); // held on the line, not stored
    EXPECT_EQ(text(3, Depth), "15");
    EXPECT_TRUE(written.empty());
    // A refused type keeps the held depth waiting; a taken one adds the record with both.
    model->validateEdit = [](int, const QString& t) { return t != "Loam"; };
    EXPECT_FALSE(model->setData(model->index(3, Type), "Loam"));
    EXPECT_EQ(rs().recordCount(), 3);
    EXPECT_EQ(text(3, Depth), "15");
    ASSERT_TRUE(model->setData(model->index(3, Type), "Till"));
    EXPECT_EQ(rs().recordCount(), 4);
    EXPECT_EQ(storedType(15), "Till");
    EXPECT_EQ(written, (std::vector<std::pair<int, int>>{{3, Depth}, {3, Type}}));
    EXPECT_EQ(text(4, Depth), ""); // the fresh add-new line holds nothing
}

TEST_F(RecordsetModelTest, ARereadWithTheSameRowsShowsTheirNewValues)
{
    // A table emptied and refilled: SQLite gives the new rows the old rowids.
    rs().connection().exec("DELETE FROM SoilLayers");
    rs().connection().exec("INSERT INTO SoilLayers VALUES (0, 'Peat'), (5, 'Sand'), (10, 'Rock')");
    std::vector<std::pair<int, int>> shownAgain;
    QObject::connect(model.get(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex& to) { shownAgain.emplace_back(from.row(), to.row()); });
    rs().requery();
    model->reload();
    EXPECT_EQ(text(0, Type), "Peat");
    // A view repaints the rows it is told of: the first one, Clay become Peat; Sand and Rock are as they were.
    EXPECT_EQ(shownAgain, (std::vector<std::pair<int, int>>{{0, 0}}));
}

// What views are told when the rows are read again: the rows whose values changed, neighbours in one
// notice, each over every column, and nothing when nothing changed. The rows start as Clay at 0, Sand
// at 5 and Rock at 10.
TEST_F(RecordsetModelTest, ARereadTellsOnlyTheRowsWhoseValuesChanged)
{
    using Rows = std::vector<std::pair<int, int>>;
    const struct {
        const char* what;
        std::vector<const char*> sql;
        Rows told;
        std::vector<const char*> typesAfter;
    } cases[] = {
        {"nothing changed", {}, {}, {"Clay", "Sand", "Rock"}},
        {"one row changed", {"UPDATE SoilLayers SET SoilType = 'Silt' WHERE Depth = 5"}, {{1, 1}}, {"Clay", "Silt", "Rock"}},
        {"a depth changed in place", {"UPDATE SoilLayers SET Depth = 4 WHERE Depth = 5"}, {{1, 1}}, {"Clay", "Sand", "Rock"}},
        {"two neighbours changed",
         {"UPDATE SoilLayers SET SoilType = 'Silt' WHERE Depth >= 5"},
         {{1, 2}},
         {"Clay", "Silt", "Silt"}},
        // The table emptied and refilled under the same rowids (the result tables at each run): the
        // rows are the same records, but the first and last hold other values.
        {"refilled under the same rowids",
         {"DELETE FROM SoilLayers", "INSERT INTO SoilLayers VALUES (0, 'Peat'), (5, 'Sand'), (10, 'Chalk')"},
         {{0, 0}, {2, 2}},
         {"Peat", "Sand", "Chalk"}},
        // A deleted row is removed; the rows after it are counted without it.
        {"a row deleted and another changed",
         {"DELETE FROM SoilLayers WHERE Depth = 0", "UPDATE SoilLayers SET SoilType = 'Chalk' WHERE Depth = 10"},
         {{1, 1}},
         {"Sand", "Chalk"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openJob(QString("%1.mdb").arg(int(&c - cases))); // the three rows again, in a file of their own
        std::vector<Bookmark> before;
        for (int r = 0; r < model->rowCount(); ++r)
            before.push_back(*model->recordOfRow(r));
        for (const char* sql : c.sql)
            rs().connection().exec(sql);
        Rows told;
        int resets = 0;
        QObject::connect(model.get(), &QAbstractItemModel::modelReset, [&] { ++resets; });
        QObject::connect(model.get(), &QAbstractItemModel::dataChanged,
                         [&](const QModelIndex& from, const QModelIndex& to) {
                             EXPECT_EQ(from.column(), 0);
                             EXPECT_EQ(to.column(), model->columnCount() - 1);
                             told.emplace_back(from.row(), to.row());
                         });
        rs().requery();
        model->reload();
        EXPECT_EQ(resets, 0);
        EXPECT_EQ(told, c.told);
        ASSERT_EQ(model->rowCount(), int(c.typesAfter.size()));
        for (int r = 0; r < model->rowCount(); ++r) {
            EXPECT_EQ(text(r, Type), c.typesAfter[size_t(r)]) << "row " << r;
            // Every row kept is the same record as before the reread.
            EXPECT_NE(std::find(before.begin(), before.end(), *model->recordOfRow(r)), before.end());
        }
        runPendingEvents(); // the reread's queued resync, already done, tells nothing more
        EXPECT_EQ(told, c.told);
    }
}

TEST_F(RecordsetModelTest, ARereadAfterAChangeAlreadyShownTellsNothingMore)
{
    model->setAllowAddNew(true);
    rs().setAbsolutePosition(1);
    rs().setAndUpdate("SoilType", Value("Gravel")); // shown at once
    ASSERT_TRUE(model->setData(model->index(2, Type), "Chalk")); // typed
    ASSERT_TRUE(model->setData(model->index(3, Depth), "15")); // added on the new line
    rs().addNew(); // added elsewhere
    rs().setField("Depth", Value(20.0));
    rs().setField("SoilType", Value("Silt"));
    rs().update();
    runPendingEvents();
    int told = 0;
    QObject::connect(model.get(), &QAbstractItemModel::dataChanged, [&] { ++told; });
    rs().requery();
    model->reload();
    EXPECT_EQ(told, 0);
    EXPECT_EQ(text(1, Type), "Gravel");
    EXPECT_EQ(text(2, Type), "Chalk");
    EXPECT_EQ(text(3, Depth), "15");
    EXPECT_EQ(text(4, Type), "Silt");
}

TEST_F(RecordsetModelTest, ARowEditReachesItsOwnRecordAfterARequeryThatReordersTheRows)
{
    // "Clay" goes from the top to the bottom in the file's order; the rows are not taken again yet.
    rs().connection().exec("UPDATE SoilLayers SET Depth = 30 WHERE SoilType = 'Clay'");
    rs().requery();
    ASSERT_NE(rs().valueAt(0, rs().fieldIndex("SoilType")).toText(), "Clay");
    ASSERT_TRUE(model->setData(model->index(0, Type), "Loam"));
    EXPECT_EQ(storedType(30), "Loam");
    EXPECT_EQ(storedType(5), "Sand");
    runPendingEvents();
    EXPECT_EQ(text(2, Type), "Loam");
    EXPECT_EQ(text(0, Type), "Sand");
}

TEST_F(RecordsetModelTest, ARefusedEditLeavesTheRecord)
{
    QString told;
    model->reportError = [&](const QString& message) { told = message; };
    EXPECT_FALSE(model->setData(model->index(1, Depth), "deep"));
    EXPECT_FALSE(told.isEmpty());
    EXPECT_EQ(text(1, Depth), "5");
    model->validateEdit = [](int, const QString& t) { return t != "Mud"; };
    EXPECT_FALSE(model->setData(model->index(1, Type), "Mud"));
    EXPECT_EQ(storedType(5), "Sand");
}

} // namespace
