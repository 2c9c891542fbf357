// The shipped files as the build makes them: a job made from the template "db1.mdb" has every table
// with every column the program uses and its fixed rows; the settings database "db2.mdb" has its one
// Settings and user row, the 14 product series in order, and empty scratch tables; the sounds are valid
// wave files and the seven soil pictures are readable JPEG pictures. Both databases carry the schema
// version the program reads.
#include "data/datacontrol.h"
#include "data/schema.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace dorvik;
using namespace dorvik::data;

namespace {

// The folder the build writes the shipped files to. The databases are copied from it before they
// are opened; the sounds and pictures are read in place.
const QString kShare = QStringLiteral(DORVIK_BUILD_SHARE_DIR);

// A raw connection for the schema questions the data layer does not answer (declared types, indexes).
class Db {
public:
    // Opened read-only, so a wrong path is an error and does not leave a new empty database
    // behind. The object is usable only while ok() is true, which callers have to check when the
    // file may be missing.
    explicit Db(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // SQLite usually hands out a handle even when opening fails, and it has to be closed
            // all the same. Setting the pointer to null afterwards makes ok() false and keeps the
            // destructor from closing the handle a second time.
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    // Closing a null handle does nothing, so this also holds after a failed open.
    ~Db() { sqlite3_close(db_); }
    // The object owns its handle; a copy would close the same one twice.
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    bool ok() const { return db_ != nullptr; }

    struct Column {
        QString name, type;
    };
    // Returns the columns by position, with the type as it was declared. A table that does not
    // exist gives an empty list and no error, so a missing table shows up in the callers'
    // comparison.
    std::vector<Column> columns(const QString& table) const
    {
        std::vector<Column> out;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, "SELECT name, type FROM pragma_table_info(?) ORDER BY cid", -1, &st, nullptr);
        const QByteArray t = table.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the statement does not
        // depend on how long the buffer lives.
        sqlite3_bind_text(st, 1, t.constData(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            out.push_back({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                           QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)))});
        sqlite3_finalize(st);
        return out;
    }
    int pragma(const char* name) const
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, (std::string("PRAGMA ") + name).c_str(), -1, &st, nullptr);
        const int value = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        return value;
    }
    QStringList tables() const
    {
        QStringList out;
        sqlite3_stmt* st = nullptr;
        // Internal tables of SQLite, such as the one it keeps for AUTOINCREMENT, would be listed
        // here too and would then count as unexpected.
        sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Column names without their types, in lower case and in table order, ready to be compared with a
// list that went through lower().
QStringList names(const std::vector<Db::Column>& cols)
{
    QStringList out;
    for (const auto& c : cols)
        out << c.name.toLower();
    return out;
}

// Takes the list by value, so the caller's expected names keep their spelling.
QStringList lower(QStringList list)
{
    for (QString& s : list)
        s = s.toLower();
    return list;
}

// Both ends are included. The stem cpwidth from 1 to 6 gives cpwidth1 to cpwidth6; with two
// digits, capacity from 1 to 25 gives capacity01 to capacity25. A start above the end gives an
// empty list.
QStringList numbered(const QString& stem, int from, int to, bool twoDigits = false)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << stem + (twoDigits ? QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) : QString::number(i));
    return out;
}

// Shared by Anchors and shotgun, so the two expectations cannot drift apart. The parts add up to 8
// + 12 + 8 + 5 = 33 columns, the number the comparison of the two tables asks for.
const QStringList kAnchorColumns = QStringList{"anchornumber", "datumdepth", "datumx", "installangle",
                                               "extensionlength", "anchorfamily", "leadconfiguration",
                                               "leadconfigurex"}
                                   + numbered("cpwidth", 1, 6) + numbered("cpdistance", 1, 6)
                                   + numbered("discwidth", 1, 4) + numbered("discdistance", 1, 4)
                                   + QStringList{"platethickness", "plategrade", "method", "calculate",
                                                 "frictionmaterial"};

// What one table must look like. The flag decides how strictly `columns` is compared: as a
// sequence where positions matter, otherwise as a set of names in any order.
struct TableCase {
    QString table;
    QStringList columns;  // every column the program names
    bool ordered;         // the program reads or writes the table by position
};

// Expected columns of the job template.
std::vector<TableCase> jobTables()
{
    // The spelling may differ in case, as trunkedqt and trunkedQT do, because both sides are
    // compared in lower case. Anchors is not marked as ordered here, yet its order is fixed all
    // the same: shotgun is checked in order, and a test of its own compares the two position by
    // position.
    return {
        {"JobInfo",
         {"JobName", "JobNumber", "BoringNo", "Comment", "StartDate", "Contact", "Email", "Street1", "Street2",
          "City", "State", "Zip", "Country", "units", "anchortype", "watertable", "overburdencorrection",
          "noloadzone", "depthshown", "horizontalshown", "programnote", "SoilNailWallHeight", "SoilNailSpacing",
          "SoilNailDistance", "SoilNailLength", "SoilNailInstallAngle"},
         false},
        {"Anchors", kAnchorColumns, false},
        // The summary report reads positions 0 to 5, 8, 10 and 11.
        {"SoilLayers",
         {"depth", "soiltype", "c", "phi", "N", "gamma", "GammaCalc", "qu", "NC", "PICTUREFILE", "NQ", "adhesion"},
         true},
        // Copied into report1 by position: the same ten names in the same order.
        {"Plates",
         {"anchornumber", "platedepth", "qh", "qt", "trunkedqt", "insttorque", "family", "group", "bcf",
          "underline"},
         true},
        {"Profiles", {"x", "y", "xsort"}, true},
        {"Faults", {"x", "y", "xsort"}, true},
        {"shotgun", kAnchorColumns, true},
        {"report1",
         {"anchornumber", "platedepth", "qh", "qt", "trunkedQT", "insttorque", "family", "group", "bcf",
          "underline", "n", "nq"},
         true},
    };
}

// Expected columns of the settings database.
std::vector<TableCase> settingsTables()
{
    // Positions count from 0. In report2a the two leading columns and capacity01 to capacity05
    // take positions 0 to 6, so spare is 7 and capacityu01 starts at 8, for 13 columns in all.
    // report2 has no such gap and comes to 2 + 25 + 25 = 52.
    return {
        {"Settings",
         {"lastopenedfile1", "lastopenedfile2", "lastopenedfile3", "lastopenedfile4", "soundeffects",
          "VIRGINPROGRAM", "userconfig"},
         false},
        {"user",
         {"username", "units", "FormBackColor", "printmultigraphcolor", "ShowNewWorksheet", "displaystate",
          "showinfoicon", "showprinticon", "showzoomicon", "showcompressicon", "showtensionicon",
          "showtiebackicon", "showsoilnailicon", "showfamilyicon", "showprofileicon", "showrunicon",
          "showtableicon", "showshotgunicon", "showfilenewicon", "showopenicon", "showsaveicon",
          "showsaveasicon", "showpreviewicon", "showfrictionicon", "showuserloadicon", "showcustomicon"},
         false},
        {"AnchorFamily", {"selection", "PriceFoot", "PriceUpset"}, false},
        {"LeadConfiguration",
         {"Selection", "menulevel", "platenumber", "platefromend", "platewidth", "PriceHelixWJ1", "PriceHelixWJ4",
          "PriceHelixWJ5", "PriceHelixWJ6", "PriceHelixWJ7", "PriceHelixKV", "PriceHelixPX", "PriceHelixWJ2",
          "PriceHelixWJ3", "PriceHelixZQ21", "PriceHelixZQ11", "PriceHelixZQ13", "PriceHelixZQ12",
          "PriceHelixZQ31", "SelectionMetric"},
         true},
        {"report2",
         QStringList{"anchorlength", "tipdepth"} + numbered("capacity", 1, 25, true)
             + numbered("capacityu", 1, 25, true),
         true},
        // Position 7 is never written; its name is ours.
        {"report2a",
         QStringList{"anchorlength", "tipdepth"} + numbered("capacity", 1, 5, true) + QStringList{"spare"}
             + numbered("capacityu", 1, 5, true),
         true},
        {"report3", QStringList{"colb", "colc", "cold", "cole", "colf", "colg", "colh",
                                                         "coli", "colj", "colk", "coll", "colm"},
         false},
        {"report4",
         {"cola", "colb", "colc", "cold", "cole", "colf", "colg", "colh", "colI", "colJ", "colK", "colL", "colM",
          "colN", "colO", "colP", "colQ", "colR"},
         true},
    };
}

// Checks each table's columns and declared types, then the set of tables as a whole. A column or
// table too many fails just like a missing one, so a change to the schema has to be entered in the
// lists above as well.
void expectTables(const QString& path, const std::vector<TableCase>& cases)
{
    Db db(path);
    ASSERT_TRUE(db.ok()) << path.toStdString();
    // The declared type is compared exactly as written, so another spelling or lower case fails
    // even where SQLite would treat the column the same way.
    const QSet<QString> allowedTypes{"TEXT", "DOUBLE", "SINGLE", "LONG", "INTEGER", "YESNO"};
    QStringList expectedTables;
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        expectedTables << c.table.toLower();
        const auto cols = db.columns(c.table);
        if (c.ordered) {
            EXPECT_EQ(names(cols), lower(c.columns));
        } else {
            // Sorting both sides removes the order but keeps repeats and extra names, so the lists
            // still have to match one to one.
            QStringList got = names(cols), want = lower(c.columns);
            got.sort();
            want.sort();
            EXPECT_EQ(got, want);
        }
        for (const auto& col : cols)
            EXPECT_TRUE(allowedTypes.contains(col.type)) << col.name.toStdString() << " " << col.type.toStdString();
    }
    // Compared after the loop, when every expected name has been collected. This is what finds a
    // table that nobody listed.
    QStringList got = lower(db.tables()), want = expectedTables;
    got.sort();
    want.sort();
    EXPECT_EQ(got, want);
}

// Gives each test its own temporary folder, so the rows one test adds are never seen by another.
class ShippedFilesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    // A job or settings file as the program makes it: a copy of the shipped file.
    QString copyOf(const QString& name)
    {
        // The copy keeps its shipped name, so a test can copy each file once; a second copy would
        // find the target taken and fail.
        const QString target = dir.filePath(name);
        EXPECT_TRUE(QFile::copy(kShare + "/" + name, target)) << name.toStdString();
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    // The path and the table have to be set before refresh(), which opens the recordset from them.
    // The returned reference belongs to the control, so the control must outlive it; that is why
    // the tests declare the control as a variable of their own first.
    static Recordset& open(DataControl& control, const QString& path, const QString& table)
    {
        control.setDatabaseName(path);
        control.setRecordSource(table);
        control.refresh();
        return control.recordset();
    }
};

TEST_F(ShippedFilesTest, JobTemplateHasEveryTableAndColumn)
{
    expectTables(copyOf("db1.mdb"), jobTables());
}

TEST_F(ShippedFilesTest, SettingsDatabaseHasEveryTableAndColumn)
{
    expectTables(copyOf("db2.mdb"), settingsTables());
}

// Both files say what they are and which schema they hold: the version the program reads, and a mark
// of their own so that one is never taken for the other or for a stranger's file.
TEST_F(ShippedFilesTest, BothDatabasesCarryTheProgramsSchemaVersionAndTheirOwnMark)
{
    Db job(copyOf("db1.mdb"));
    Db settings(copyOf("db2.mdb"));
    // The equality below would also hold if the file and the program both said 0, the value SQLite
    // gives a file that was never numbered. Asking for at least 1 rules that out.
    EXPECT_GE(job.pragma("user_version"), 1);
    EXPECT_GE(settings.pragma("user_version"), 1);
    EXPECT_EQ(job.pragma("user_version"), schemaVersion(ShippedDatabase::Job));
    EXPECT_EQ(settings.pragma("user_version"), schemaVersion(ShippedDatabase::Settings));
    // Zero is the mark of a database nobody marked, so neither file may carry it, and the two
    // marks must differ for a swapped file to be noticed.
    EXPECT_NE(job.pragma("application_id"), 0);
    EXPECT_NE(settings.pragma("application_id"), 0);
    EXPECT_NE(job.pragma("application_id"), settings.pragma("application_id"));
}

TEST_F(ShippedFilesTest, ShotgunHasTheColumnsOfAnchorsInTheSameOrderAndTypes)
{
    Db db(copyOf("db1.mdb"));
    const auto anchors = db.columns("Anchors");
    const auto shotgun = db.columns("shotgun");
    // The fixed number matters: if both tables were missing, two empty lists would compare as
    // equal. It also keeps the loop below within both lists.
    ASSERT_EQ(anchors.size(), 33u);
    ASSERT_EQ(shotgun.size(), anchors.size());
    for (size_t i = 0; i < anchors.size(); ++i) {
        EXPECT_EQ(shotgun[i].name.toLower(), anchors[i].name.toLower()) << i;
        // The declared types must match as well as the names, since rows pass between the two
        // tables by position.
        EXPECT_EQ(shotgun[i].type, anchors[i].type) << i;
    }
}

TEST_F(ShippedFilesTest, JobMadeFromTemplateHasItsFixedRows)
{
    const QString job = copyOf("db1.mdb");
    DataControl jobInfo, anchors, shotgun;
    EXPECT_EQ(open(jobInfo, job, "JobInfo").recordCount(), 1);
    EXPECT_EQ(open(shotgun, job, "shotgun").recordCount(), 6);

    Recordset& rs = open(anchors, job, "Anchors");
    ASSERT_EQ(rs.recordCount(), 8);
    // The slot number and the record move on together, so the rows must come out in the order of
    // anchornumber, 1 to 8, without gaps or repeats.
    for (int slot = 1; slot <= 8; ++slot, rs.moveNext()) {
        SCOPED_TRACE(slot);
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field("anchornumber").arithmetic(), slot);
        // The first slot is left out because it is the one anchor a new job starts with; an
        // extension length of 0 marks the others as free.
        if (slot >= 2) {
            EXPECT_EQ(rs.field("extensionlength").arithmetic(), 0.0); // a free slot
        }
        // Absent until chosen: no series, no configuration, no shaft sections.
        for (const char* absent : {"anchorfamily", "leadconfiguration", "leadconfigurex", "discdistance1",
                                   "discdistance2", "discdistance3", "discdistance4"})
            EXPECT_TRUE(rs.field(absent).isNull()) << absent;
    }

    // Empty tables that a job fills.
    for (const char* table : {"SoilLayers", "Plates", "Profiles", "Faults", "report1"}) {
        // A new control for each table, so nothing of the table opened before can influence the
        // count.
        DataControl control;
        EXPECT_EQ(open(control, job, table).recordCount(), 0) << table;
    }
}

TEST_F(ShippedFilesTest, SoilLayersAreReadByDepthAndAcceptRepeatedDepths)
{
    const QString job = copyOf("db1.mdb");
    DataControl soil;
    Recordset& rs = open(soil, job, "SoilLayers");
    // The depths are stored out of order and one of them twice. The key order of this table must
    // therefore allow repeats, unlike that of Anchors.
    for (const char* depth : {"10", "5", "0", "5"}) {
        rs.addNew();
        rs.setField("depth", Value(QString::fromLatin1(depth)));
        rs.setField("NC", Value(QStringLiteral(" ")));
        rs.update();
    }
    // Reads the rows again from the table, so that the order checked is that of a fresh read and
    // not the order in which the rows were added.
    rs.requery();
    std::vector<double> depths;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        depths.push_back(rs.field("depth").arithmetic());
    // The depths were given as text but must sort as numbers: sorted as text they would come out
    // as 0, 10, 5, 5.
    EXPECT_EQ(depths, (std::vector<double>{0, 5, 5, 10}));
}

TEST_F(ShippedFilesTest, SettingsDatabaseHasItsRowsAndTheFourteenSeriesInOrder)
{
    const QString settings = copyOf("db2.mdb");

    DataControl settingsRow;
    Recordset& s = open(settingsRow, settings, "Settings");
    ASSERT_EQ(s.recordCount(), 1);
    EXPECT_TRUE(s.field("VIRGINPROGRAM").boolValue());
    EXPECT_TRUE(s.field("userconfig").boolValue());
    EXPECT_FALSE(s.field("soundeffects").boolValue());
    // Null and not empty text: a new installation has no last opened file.
    for (const char* name : {"lastopenedfile1", "lastopenedfile2", "lastopenedfile3", "lastopenedfile4"})
        EXPECT_TRUE(s.field(name).isNull()) << name;

    DataControl userRow;
    Recordset& u = open(userRow, settings, "user");
    ASSERT_EQ(u.recordCount(), 1);
    EXPECT_EQ(u.field("units").textValue(), QStringLiteral("English"));
    // Every preference needs a value in the shipped row, because the code that reads them expects
    // one and has no case for Null.
    for (int i = 0; i < u.fieldCount(); ++i)
        EXPECT_FALSE(u.field(i).isNull()) << u.fields()[size_t(i)].name.toStdString();
    // The icon switches are picked by name, so one added later is covered without a change here.
    // The comparison minds case: showinfoicon is taken, while ShowNewWorksheet fails at both ends.
    for (const FieldInfo& f : u.fields())
        if (f.name.startsWith("show") && f.name.endsWith("icon")) {
            EXPECT_TRUE(u.field(f.name).boolValue()) << f.name.toStdString();
        }

    DataControl family;
    Recordset& fam = open(family, settings, "AnchorFamily");
    QStringList series;
    for (fam.moveFirst(); !fam.eof(); fam.moveNext())
        series << fam.field("selection").textValue();
    // The order is part of what ships and is not alphabetical: WJ 2 and WJ 3 come after PX.
    // Sorting the table would break it.
    EXPECT_EQ(series, (QStringList{"WJ 1", "WJ 4", "WJ 5", "WJ 6", "WJ 7", "KV", "PX", "WJ 2", "WJ 3", "ZQ2.1",
                                   "ZQ1.1", "ZQ1.3", "ZQ1.2", "ZQ3.1"}));

    for (const char* table : {"report2", "report2a", "report3", "report4"}) {
        DataControl control;
        EXPECT_EQ(open(control, settings, table).recordCount(), 0) << table;
    }
}

// A missing file gives an empty array. The callers notice it, since waveSamples then returns
// nothing and the check of the first JPEG bytes fails.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The 16-bit samples of a mono PCM wave file as the generator writes it; empty when it is not one.
std::vector<qint16> waveSamples(const QByteArray& bytes)
{
    // The length is checked first because the fixed offsets below are read without further checks;
    // the last of them ends at byte 44, where the samples begin.
    if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(8, 8) != "WAVEfmt ")
        return {};
    // Wave files store the low byte first: the bytes 34 12 in hexadecimal give 1234. The cast to
    // an unsigned byte keeps a byte of 80 or more from spreading its sign over the upper half.
    auto u16 = [&](int at) { return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8); };
    auto u32 = [&](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    // Offset 20 holds the format, with 1 for PCM, offset 22 the number of channels and offset 34
    // the bits per sample. The data chunk must follow at once, so a file with another chunk before
    // it is turned down.
    if (u16(20) != 1 || u16(22) != 1 || u16(34) != 16 || bytes.mid(36, 4) != "data")
        return {};
    const quint32 size = u32(40);
    // The three lengths must agree. For 1000 samples the data size is 2000, the file has 2044
    // bytes and the length at offset 4 is 2036, which leaves out its own 8 leading bytes. The sum
    // is made in 64 bits so that a huge size cannot wrap round and match by chance.
    if (size % 2 != 0 || 44 + qint64(size) != bytes.size() || u32(4) != 36 + size)
        return {};
    std::vector<qint16> out(size / 2);
    // The bytes are taken over as they lie, which gives the right values on a machine that also
    // stores the low byte first.
    std::memcpy(out.data(), bytes.constData() + 44, size);
    return out;
}

TEST_F(ShippedFilesTest, SoundsAreWaveFiles)
{
    const auto note = waveSamples(readAll(kShare + "/db1.wav"));
    // A wave file without samples also comes back empty, so the note has to be silence of some
    // length and not just a header.
    ASSERT_FALSE(note.empty());
    for (qint16 s : note)
        ASSERT_EQ(s, 0); // an empty voice note

    const auto sound = waveSamples(readAll(kShare + "/newanchor.wav"));
    ASSERT_FALSE(sound.empty());
    int loudest = 0;
    // Widened to int before abs, because the value of -32768 does not fit in 16 bits. It counts as
    // 32768 and so fails the clipping check below, just as 32767 does.
    for (qint16 s : sound)
        loudest = std::max(loudest, std::abs(int(s)));
    // The lower bound makes sure the sound can be heard and is not silence like the voice note.
    EXPECT_GT(loudest, 3000);
    EXPECT_LT(loudest, 32767); // not clipped
}

TEST_F(ShippedFilesTest, SoilPicturesAreSevenDistinctJpegPictures)
{
    std::vector<QImage> pictures;
    for (int i = 0; i <= 6; ++i) {
        const QString path = kShare + QStringLiteral("/SL_%1.JPG").arg(i);
        const QByteArray bytes = readAll(path);
        // Checked on the raw bytes, so a picture of another format under a JPG name is refused
        // before it is decoded.
        ASSERT_TRUE(bytes.startsWith("\xFF\xD8")) << path.toStdString(); // JPEG start-of-image
        QImage image;
        ASSERT_TRUE(image.loadFromData(bytes, "JPG")) << path.toStdString();
        EXPECT_EQ(image.size(), QSize(256, 256));
        pictures.push_back(image);
    }
    // Each pair is compared once, 21 pairs for seven pictures. The decoded pixels are compared and
    // not the files, so the same picture saved twice with different bytes would still be found if
    // it decodes alike.
    for (size_t a = 0; a < pictures.size(); ++a)
        for (size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_NE(pictures[a], pictures[b]) << a << " " << b;
}

} // namespace
