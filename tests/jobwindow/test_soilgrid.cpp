// The soil grid: typing a type, a value, a value that is not a number, picking a type from the list,
// the required-value messages and the stale mark; a profile typed into the grid ends up in the file.

#include "jobwindowtesting.h"
#include "support/readable.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <cstdlib>

using namespace dorvik;
using namespace dorvik::testing;

namespace {
enum { Depth = 0, Type = 1, N = 2, C = 3, Phi = 4, NQ = 5, Gamma = 6, GammaCalc = 7, NC = 8, Bond = 9, Picture = 10 };
}

class SoilGridTest : public JobWindowTest {
protected:
    void layer(const char* type, const char* n, double depth = 0)
    {
        execJob("INSERT INTO SoilLayers (depth, soiltype, N) VALUES (?, ?, ?)",
                {Value(depth), type ? Value(type) : Value::null(), n ? Value(n) : Value::null()});
    }
    void reopen()
    {
        open();
        window->pleaserun(false);
        window->dosoilwarning = false;
    }
    void type(int row, int column, const QString& text) { window->DbgSoil->typeInto(row, column, text); }
    QString cell(const char* field, int row = 0) { return stored("SoilLayers", field, row).toText(); }
    // "depth type" of every layer in the file, in the file's depth order.
    QStringList layersInFile()
    {
        data::DataControl layers("SoilLayers");
        layers.setDatabaseName(jobPath);
        layers.refresh();
        QStringList depthAndType;
        for (data::Recordset& rs = layers.recordset(); !rs.eof(); rs.moveNext())
            depthAndType << rs.field("depth").toText() + " " + rs.field("soiltype").toText();
        return depthAndType;
    }
    bool isNull(const char* field, int row = 0) { return stored("SoilLayers", field, row).isNull(); }
};

TEST_F(SoilGridTest, TypingSandInSmallLettersFillsTheSandValues)
{
    layer("Clay", "10");
    reopen();
    type(0, Type, "sand");
    EXPECT_EQ(cell("soiltype"), "Sand");
    EXPECT_EQ(cell("c"), "0");
    EXPECT_EQ(cell("NC"), " ");
    EXPECT_EQ(cell("phi"), "30.2");
    EXPECT_EQ(cell("gamma"), "100");
    EXPECT_EQ(cell("GammaCalc"), "37.6");
    EXPECT_EQ(cell("NQ"), "13.49");
    EXPECT_TRUE(stale());
    EXPECT_TRUE(window->dosoilwarning);
    EXPECT_EQ(window->DbgSoil->cellText(0, Type), "Sand"); // the grid shows what was stored
}

TEST_F(SoilGridTest, TypedTypesByFamily)
{
    struct Case {
        const char* typed;
        const char* n;
        const char* stored; // nullptr: Null
        const char *c, *phi, *gamma, *gammaCalc, *nq, *nc;
        bool mixedNote;
    };
    const Case cases[] = {
        {"Organics", nullptr, "Organics", "0", "0", "70", "7.6", "0", "9", false},
        {"CLAY", "10", "Clay", "1250", "0", "100", "37.6", "0", "9", false},
        {"mixed", "10", "Mixed", "0", "0", "0", "0", "0", " ", true},
        {"3-mixed fill", "10", "3-Mixed Fill", "0", "0", "0", "0", "0", " ", true},
        // Names that are none of the seven are refused with a message; the layer stays as it was.
        {"Sand ", "10", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false},
        {"gravel", "10", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        execJob("DELETE FROM SoilLayers");
        layer(nullptr, k.n);
        reopen();
        services.messages.shown.clear();
        EXPECT_EQ(window->DbgSoil->typeInto(0, Type, k.typed), k.stored != nullptr);
        EXPECT_EQ(messages().size(), k.stored ? 0 : 1);
        if (k.stored)
            EXPECT_EQ(cell("soiltype"), k.stored);
        else
            EXPECT_TRUE(isNull("soiltype"));
        const std::pair<const char*, const char*> expect[] = {{"c", k.c}, {"phi", k.phi}, {"gamma", k.gamma},
                                                               {"GammaCalc", k.gammaCalc}, {"NQ", k.nq}, {"NC", k.nc}};
        for (auto [field, value] : expect) {
            SCOPED_TRACE(field);
            if (value)
                EXPECT_EQ(cell(field), value);
            else
                EXPECT_TRUE(isNull(field));
        }
        EXPECT_EQ(window->picture.label("lBLDBGMIXED").visible, k.mixedNote);
        EXPECT_EQ(stale(), k.stored != nullptr);
    }
}

TEST_F(SoilGridTest, EditsOfPhiCAndGamma)
{
    layer("Sand", "10");
    layer("Clay", "4", 10);
    reopen();
    type(0, Phi, "29.5");
    EXPECT_EQ(cell("gamma"), "97");
    EXPECT_EQ(cell("GammaCalc"), "35");
    EXPECT_EQ(cell("NQ"), "12.34");
    EXPECT_EQ(cell("c"), "0");
    type(1, C, "1000 psf");
    EXPECT_EQ(cell("c", 1), "1000");
    EXPECT_EQ(cell("gamma", 1), "100");
    EXPECT_EQ(cell("GammaCalc", 1), "37.6");
    EXPECT_EQ(cell("N", 1), "4"); // N is unchanged
    type(1, Gamma, "118.5 pcf");
    EXPECT_EQ(cell("gamma", 1), "118.5");
    EXPECT_EQ(cell("GammaCalc", 1), "37.6"); // not recomputed
    type(1, N, "16");
    EXPECT_EQ(cell("c", 1), "2000");
    EXPECT_EQ(cell("gamma", 1), "112");
    EXPECT_TRUE(stale());
}

TEST_F(SoilGridTest, MetricJobConvertsWhatTheRulesGive)
{
    execJob("UPDATE JobInfo SET units = 'Metric'");
    layer("Sand", nullptr);
    layer("Clay", nullptr, 3);
    reopen();
    type(0, N, "10");
    EXPECT_EQ(cell("gamma"), "15.7");
    EXPECT_EQ(cell("GammaCalc"), "5.9032");
    type(1, N, "10");
    EXPECT_EQ(cell("c", 1), "59.85");
    // c in kN/m2 is taken to psf before it selects the unit weight: 47.88 kN/m2 = 1000 psf -> 100 pcf.
    type(1, C, "47.88");
    EXPECT_EQ(cell("gamma", 1), "15.7");
}

TEST_F(SoilGridTest, PickingATypeAppliesItsCorrelations)
{
    layer("Sand", "10");
    execJob("UPDATE SoilLayers SET NQ = '13.49', NC = ' '");
    reopen();
    window->DbgSoil->setCurrentCell(0, Type);
    EXPECT_FALSE(window->LstSoils->isHidden()); // the list opens on the type column
    window->LstSoils_Click(0);                  // "Clay"
    EXPECT_TRUE(window->LstSoils->isHidden());
    EXPECT_EQ(cell("soiltype"), "Clay");
    EXPECT_EQ(cell("PICTUREFILE"), "SL_0");
    EXPECT_EQ(cell("NQ"), "0");   // not the sand's Nq
    EXPECT_EQ(cell("NC"), "9");   // not 0
    EXPECT_EQ(cell("phi"), "0");
    EXPECT_EQ(cell("c"), "1250");
    EXPECT_EQ(cell("gamma"), "100");
    EXPECT_EQ(cell("GammaCalc"), "37.6");
    EXPECT_TRUE(stale());
    EXPECT_TRUE(window->dosoilwarning);
    window->LstSoils_Click(5); // "2-Sand Fill"
    EXPECT_EQ(cell("PICTUREFILE"), "SL_5");
    EXPECT_EQ(cell("NQ"), "13.49");
}

TEST_F(SoilGridTest, ValueThatIsNoNumberIsRefused)
{
    layer("Sand", "10");
    reopen();
    type(0, N, "many");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("\"many\" is not a number"));
    EXPECT_EQ(cell("N"), "10");
    EXPECT_EQ(window->DbgSoil->cellText(0, N), "10");
    type(0, Depth, "top");
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(stored("SoilLayers", "depth").toText(), "0");
    EXPECT_FALSE(stale());
}

// The grid refuses what the run would refuse ("a value no soil can have"), with one short message; the
// row keeps what it held.
TEST_F(SoilGridTest, AValueNoSoilCanHaveIsRefusedWhereItIsTyped)
{
    layer("Sand", "10");
    reopen();
    const QString megabyte(1 << 20, QLatin1Char('9'));
    struct Case {
        int column;
        QString typed;
        const char* field;
        const char* kept;
    } cases[] = {
        {Phi, "1e308", "phi", ""},         {N, "-1e308", "N", "10"},      {Gamma, "2e9", "gamma", ""},
        {N, "1,5", "N", "10"},             {N, "1,000", "N", "10"},       {Depth, "1001", "depth", "0"},
        {Depth, "1e308", "depth", "0"},    {NQ, megabyte, "NQ", ""},
    };
    for (const Case& c : cases) {
        services.messages.shown.clear();
        type(0, c.column, c.typed);
        ASSERT_EQ(messages().size(), 1) << c.field;
        EXPECT_LT(messages()[0].size(), 200) << c.field;
        EXPECT_TRUE(messages()[0].contains("Please enter")) << messages()[0].toStdString();
        EXPECT_EQ(cell(c.field), c.kept) << c.field;
    }
    // What the run takes is taken.
    services.messages.shown.clear();
    type(0, Phi, "32");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(cell("phi"), "32");
}

TEST_F(SoilGridTest, RequiredValueMessages)
{
    struct Case {
        const char* type;
        const char *n, *c, *phi, *gamma;
        int left;
        const char* message; // nullptr: none
        int backTo;          // column the cursor returns to, -1: stays
    };
    const Case cases[] = {
        {"Clay", "", "", "", "100", C, "Please input either an N value or cohesion value.", N},
        {"1-Clay Fill", "3", "", "", "100", C, nullptr, -1},
        {"Organics", "", "0", "", "100", C, "Please input either an N value or cohesion value.", N},
        {"Mixed", "5", "", "", "100", C, "Please input cohesion value.", N},
        {"Sand", "0", "", "", "100", Phi, "Please input either an N value or phi value.", -1},
        {"Mixed", "", "500", "", "100", Phi, "Please input phi value", -1},
        {"Mixed", "", "", "", "100", Phi, nullptr, -1},
        {"Organics", "", "", "5", "100", Phi, "Organics must always have an angle of internale friction (phi) of zero.", -1},
        {"Sand", "10", "", "", "", Gamma, "Please input in situ unit weight", Gamma},
        {"sand", "", "", "", "", Phi, nullptr, -1}, // compared exactly with the stored names
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.type) + " leaving " + std::to_string(k.left));
        execJob("DELETE FROM SoilLayers");
        execJob("INSERT INTO SoilLayers (depth, soiltype, N, c, phi, gamma) VALUES (0, ?, ?, ?, ?, ?)",
                {Value(k.type), Value(k.n), Value(k.c), Value(k.phi), Value(k.gamma)});
        reopen();
        services.messages.shown.clear();
        window->DbgSoil->setCurrentCellQuietly(0, k.left);
        window->DbgSoil->setCurrentCell(0, k.left + 1);
        if (k.message) {
            ASSERT_EQ(messages(), QStringList({k.message}));
            EXPECT_EQ(services.messages.shown[0].buttons, platform::Buttons::Ok);
            EXPECT_TRUE(services.messages.shown[0].title.isEmpty());
        } else {
            EXPECT_TRUE(messages().isEmpty());
        }
        EXPECT_EQ(window->DbgSoil->currentColumn(), k.backTo >= 0 ? k.backTo : k.left + 1);
    }
}

TEST_F(SoilGridTest, ProfileTypedIntoTheGridIsInTheFile)
{
    reopen();
    const int fresh = window->DbgSoil->rowCount() - 1;
    type(fresh, Depth, "12");
    type(fresh, Type, "Mixed");
    // The second layer is typed above the first; the grid keeps the layers in order of depth.
    type(window->DbgSoil->rowCount() - 1, Depth, "0");
    type(window->DbgSoil->rowCount() - 1, Type, "Sand");
    QCoreApplication::processEvents();
    ASSERT_EQ(window->Soillayers.recordset().recordCount(), 2);
    EXPECT_EQ(window->DbgSoil->cellText(0, Depth), "0");
    EXPECT_EQ(window->DbgSoil->cellText(1, Depth), "12");
    type(0, N, "10");
    type(0, Type, "Sand");
    type(1, N, "8");
    window->DbgSoil->setCurrentCell(1, Type);
    window->LstSoils_Click(0);
    EXPECT_EQ(cell("soiltype", 0), "Sand");
    EXPECT_EQ(cell("phi", 0), "30.2");
    EXPECT_EQ(cell("NQ", 0), "13.49");
    EXPECT_EQ(cell("soiltype", 1), "Clay");
    EXPECT_EQ(cell("c", 1), "1000");
    EXPECT_EQ(cell("gamma", 1), "96");
    EXPECT_EQ(cell("GammaCalc", 1), "33.6");
    EXPECT_EQ(cell("PICTUREFILE", 1), "SL_0");
    EXPECT_TRUE(stale());
    EXPECT_TRUE(window->dosoilwarning);
}

TEST_F(SoilGridTest, DraggingTheGridWithTheRightButton)
{
    reopen();
    auto* g = window->DbgSoil;
    window->place(g, 1000, 2000, 6000, 2600);
    window->gridMouseDown(g, Qt::LeftButton, 10, 10); // the left button keeps the grid's own use
    window->gridMouseMove(g, 500, 500);
    EXPECT_EQ(window->twips(g).left(), 1000);
    window->gridMouseDown(g, Qt::RightButton, 100, 100);
    EXPECT_TRUE(window->picture.label("Lblxycoord").visible);
    window->gridMouseMove(g, 380, 900); // +280 across, +800 down
    EXPECT_EQ(window->twips(g).left(), 1280);
    EXPECT_EQ(window->twips(g).top(), 2800);
    EXPECT_EQ(window->picture.label("Lblxycoord").caption, " 10.7  ,   15.5");
    EXPECT_EQ(window->picture.label("Lbldbgsoil").top, 2800 + 2600);
    window->gridMouseMove(g, -1000, 100); // left of Graphicleft: the left edge stays
    EXPECT_EQ(window->twips(g).left(), 1280);
    EXPECT_EQ(window->picture.label("Lblxycoord").caption, "-3  ,   15.5");
    window->gridMouseUp(g);
    EXPECT_FALSE(window->picture.label("Lblxycoord").visible);
}

TEST_F(SoilGridTest, AnEditAfterARedrawReachesTheLayerItsRowShows)
{
    // Layers at 5 and 10 ft; a type typed into the new-row line (its depth still Null); a redraw
    // rereads the layers (the new one now sorts first); 15 typed as that row's depth.
    struct Case {
        const char* what;
        bool loopRunsFirst; // the grid has followed the reread before the depth is typed
    };
    for (const Case& k : {Case{"typed at once", false}, Case{"typed after the grid followed", true}}) {
        SCOPED_TRACE(k.what);
        execJob("DELETE FROM SoilLayers");
        layer("Sand", "10", 5);
        layer("Sand", "10", 10);
        reopen();
        const int newRow = window->DbgSoil->rowCount() - 1;
        type(newRow, Type, "Clay");
        window->frmdocument::drawsoils(); // the real redraw, not the recording one
        int row = newRow;
        if (k.loopRunsFirst) {
            QCoreApplication::processEvents();
            ASSERT_EQ(window->DbgSoil->rowCount(), 4);
            row = -1;
            for (int r = 0; r < 3; ++r)
                if (window->DbgSoil->cellText(r, Type) == "Clay")
                    row = r;
            ASSERT_GE(row, 0);
        }
        type(row, Depth, "15");
        EXPECT_EQ(layersInFile(), QStringList({"5 Sand", "10 Sand", "15 Clay"}));
        QCoreApplication::processEvents();
        EXPECT_EQ(window->DbgSoil->cellText(2, Depth), "15");
        EXPECT_EQ(window->DbgSoil->cellText(2, Type), "Clay");
    }
}

TEST_F(SoilGridTest, APickedTypeReachesTheLayerOfTheCurrentRow)
{
    layer("Sand", "10", 5);
    layer("Sand", "10", 10);
    reopen();
    window->DbgSoil->setCurrentCell(1, Type);
    window->Soillayers.recordset().moveFirst(); // a redraw leaves the first layer current
    window->LstSoils_Click(0);                  // "Clay"
    EXPECT_EQ(cell("soiltype", 0), "Sand");
    EXPECT_EQ(cell("soiltype", 1), "Clay");
}

TEST_F(SoilGridTest, TheGridIsAViewOfTheLayersAndFollowsAnAddMadeOnTheRecordset)
{
    layer("Clay", "10");
    reopen();
    ASSERT_EQ(window->DbgSoil->model(), window->DbgSoil->recordsetModel());
    ASSERT_EQ(window->DbgSoil->rowCount(), 2); // the layer and the line for a new one
    data::Recordset& rs = window->Soillayers.recordset();
    rs.addNew();
    rs.setField("Depth", Value(12.0));
    rs.setField("SoilType", Value("Sand"));
    rs.update();
    ASSERT_EQ(window->DbgSoil->rowCount(), 3);
    EXPECT_EQ(window->DbgSoil->cellText(1, Type), "Sand");
    QCoreApplication::processEvents();
    EXPECT_EQ(window->DbgSoil->currentRow(), 1); // the added layer is the current record
    type(1, N, "25");
    EXPECT_EQ(cell("N", 1), "25");
}

TEST_F(SoilGridTest, TheSoilColumnFollowsADepthTypedIntoTheGrid)
{
    layer("Clay", "10", 0);
    layer("Sand", "10", 10);
    layer("Mixed", nullptr, 20);
    reopen();
    window->drawing = true;
    window->frmdocument::drawsoils();
    type(0, Depth, "15"); // Clay from 0 to 15 ft: the layers read again as Sand, Clay, Mixed
    QCoreApplication::processEvents();
    graphic::PictureModel& pic = window->picture;
    const auto pictureAt = [&](double feet) {
        for (int k = 1; k < pic.imageCount("Soilbmp"); ++k)
            if (pic.image("Soilbmp", k).visible && pic.image("Soilbmp", k).top == window->Graphiczero + feet * window->factor)
                return k;
        return -1;
    };
    const int sand = pictureAt(10);
    ASSERT_GE(sand, 1);
    EXPECT_TRUE(pic.label("Label12", sand).caption.startsWith("Depth: 10  Soil=Sand"));
    // The top of the picture at 10 ft dragged down to 12 ft moves the sand, nothing else.
    window->Soilbmp_MouseDown(sand, 0);
    window->Soilbmp_MouseMove(sand, 0, 2 * window->factor);
    window->Soilbmp_MouseUp(sand);
    EXPECT_EQ(layersInFile(), QStringList({"12 Sand", "15 Clay", "20 Mixed"}));
    EXPECT_TRUE(pic.label("Label12", sand).caption.startsWith("Depth: 12  Soil=Sand"));
    // Each layer's label opens the editor on its own layer.
    for (const char* type : {"Sand", "Clay", "Mixed"}) {
        SCOPED_TRACE(type);
        int k = 1;
        while (k < pic.labelCount("Label12") && !(pic.label("Label12", k).visible
                                                  && pic.label("Label12", k).caption.contains(QStringLiteral("Soil=") + type)))
            ++k;
        ASSERT_LT(k, pic.labelCount("Label12"));
        window->Label12_Click(k);
        EXPECT_EQ(cell("soiltype", int(window->soillayerposition)), type);
    }
}

TEST_F(SoilGridTest, APickOnTheNewLineAddsTheLayerAndATypeTheGridDoesNotTakeIsTold)
{
    layer("Clay", "10", 5);
    reopen();
    window->DbgSoil->setCurrentCell(window->DbgSoil->rowCount() - 1, Type);
    window->LstSoils_Click(1); // "Sand"
    EXPECT_EQ(layersInFile(), QStringList({" Sand", "5 Clay"})); // no depth yet: it sorts first
    EXPECT_EQ(cell("PICTUREFILE", 0), "SL_1");
    EXPECT_FALSE(isNull("phi", 0)); // the sand values were filled in
    EXPECT_TRUE(stale());
    // A typed name that is none of the seven is refused with a message, on the new line and on a layer.
    for (const int row : {window->DbgSoil->rowCount() - 1, 1}) {
        SCOPED_TRACE(row);
        services.messages.shown.clear();
        EXPECT_FALSE(window->DbgSoil->typeInto(row, Type, "Dense Sand"));
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages().front().startsWith("\"Dense Sand\" is not a soil type."));
        EXPECT_EQ(layersInFile(), QStringList({" Sand", "5 Clay"}));
    }
    // A long text is quoted by its first 40 characters.
    services.messages.shown.clear();
    EXPECT_FALSE(window->DbgSoil->typeInto(1, Type, QString(60, QLatin1Char('x'))));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().startsWith("\"" + QString(40, QLatin1Char('x')) + "...\" is not a soil type."));
    EXPECT_TRUE(window->DbgSoil->typeInto(1, Type, "organics")); // the seven names in any letter case
    EXPECT_EQ(layersInFile(), QStringList({" Organics", "5 Clay"}));
}

TEST_F(SoilGridTest, ADepthTypedOnTheNewLineWaitsForItsType)
{
    layer("Clay", "10", 0);
    reopen();
    const int line = window->DbgSoil->rowCount() - 1;
    type(line, Depth, "30");
    type(line, N, "25");
    EXPECT_EQ(layersInFile(), QStringList({"0 Clay"})); // no layer without a type comes into the job
    EXPECT_EQ(window->DbgSoil->cellText(line, Depth), "30");
    EXPECT_FALSE(window->DbgSoil->typeInto(line, Type, "Loam"));
    EXPECT_EQ(layersInFile(), QStringList({"0 Clay"}));
    EXPECT_EQ(window->DbgSoil->cellText(line, Depth), "30"); // still waiting on the line
    // The type taken (here picked from the list) brings the layer in whole, with its values filled in.
    window->DbgSoil->setCurrentCell(line, Type);
    window->LstSoils_Click(1); // "Sand"
    QCoreApplication::processEvents();
    EXPECT_EQ(layersInFile(), QStringList({"0 Clay", "30 Sand"}));
    EXPECT_EQ(cell("N", 1), "25");
    EXPECT_EQ(cell("phi", 1), "34.4"); // from N = 25
    EXPECT_EQ(cell("PICTUREFILE", 1), "SL_1");
    EXPECT_TRUE(stale());
    EXPECT_TRUE(window->dosoilwarning);
}

TEST_F(SoilGridTest, TheGridShowsItsCaptionAboveTheColumnCaptions)
{
    window->show();
    window->DbgSoil->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const auto* bar = window->DbgSoil->findChild<QLabel*>("caption");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), "Soil Profile               (click on profile icon in toolbar to close)");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->height(), 0);
    // The column captions and the rows lie below the bar, in full.
    const QHeaderView* header = window->DbgSoil->horizontalHeader();
    const QPoint columnCaptions = header->viewport()->mapTo(window->DbgSoil, QPoint(0, 0));
    EXPECT_GE(columnCaptions.y(), bar->geometry().bottom());
    EXPECT_GE(header->viewport()->height(), header->fontMetrics().height());
    EXPECT_GE(window->DbgSoil->viewport()->geometry().top(), columnCaptions.y() + header->viewport()->height());
}

// ---- the keyboard in the grid ------------------------------------------------------------------------

class SoilGridKeysTest : public SoilGridTest {
protected:
    void SetUp() override
    {
        SoilGridTest::SetUp();
        execJob("UPDATE JobInfo SET JobName = 'Riverside Pump Station'");
        layer("Sand", "10", 0);
        layer("Clay", "4", 10);
        reopen();
        ASSERT_NO_FATAL_FAILURE(showActive());
    }
    // Keys as the user types them: each to whichever control has the focus then, through the
    // application (so the window sees them first).
    void keys(const QString& text)
    {
        for (const QChar ch : text) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            QTest::keyClick(target, ch.toLatin1());
        }
    }
    void enter()
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key_Return);
        QApplication::processEvents();
    }
    // The user clicks a cell: it becomes current and the grid has the keyboard.
    void clickCell(int row, int column)
    {
        jobwindow::DataGrid* grid = window->DbgSoil;
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }
    bool keyboardInGrid() const
    {
        QWidget* f = QApplication::focusWidget();
        return f && (f == window->DbgSoil || window->DbgSoil->isAncestorOf(f));
    }
    QString jobName() { return stored("JobInfo", "JobName").toText(); }
};

// Click a layer's N, type 36, Enter, type 40: N is stored, the cursor is on the next layer's N, and the
// 40 goes there; the job name is untouched.
TEST_F(SoilGridKeysTest, EnterStoresTheCellAndTheNextTypingLandsInTheGrid)
{
    clickCell(0, N);
    ASSERT_TRUE(keyboardInGrid());
    keys("36");
    enter();
    EXPECT_EQ(cell("N", 0), "36");
    EXPECT_TRUE(keyboardInGrid());
    EXPECT_EQ(window->DbgSoil->currentRow(), 1);
    EXPECT_EQ(window->DbgSoil->currentColumn(), int(N));
    keys("40");
    enter();
    EXPECT_EQ(cell("N", 1), "40");
    EXPECT_EQ(jobName(), "Riverside Pump Station");
    EXPECT_EQ(window->TxtJobname->text(), "Riverside Pump Station");
    EXPECT_TRUE(keyboardInGrid());
    // Enter on a cell not being typed moves down as well; on the last line it stays.
    const int line = window->DbgSoil->rowCount() - 1;
    EXPECT_EQ(window->DbgSoil->currentRow(), line);
    enter();
    EXPECT_EQ(window->DbgSoil->currentRow(), line);
    EXPECT_TRUE(keyboardInGrid());
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

// A type the grid refuses ("Loam", Enter, OK): the message is told, the keyboard stays on that cell, and
// the next key lands in the grid, never in the job name.
TEST_F(SoilGridKeysTest, AfterARefusedTypeTheKeyboardIsStillOnItsCell)
{
    clickCell(0, N);
    window->DbgSoil->setCurrentCellQuietly(0, Type);
    ASSERT_TRUE(keyboardInGrid());
    keys("Loam");
    enter();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().startsWith("\"Loam\" is not a soil type."));
    EXPECT_EQ(cell("soiltype", 0), "Sand");
    EXPECT_TRUE(keyboardInGrid());
    EXPECT_EQ(window->DbgSoil->currentRow(), 0);
    EXPECT_EQ(window->DbgSoil->currentColumn(), int(Type));
    keys("clay");
    enter();
    EXPECT_EQ(cell("soiltype", 0), "Clay");
    EXPECT_EQ(jobName(), "Riverside Pump Station");
    EXPECT_EQ(window->TxtJobname->text(), "Riverside Pump Station");
}

// The other grids keep their Enter too: the keyboard stays in the grid.
TEST_F(SoilGridKeysTest, EveryGridKeepsItsOwnEnter)
{
    for (jobwindow::DataGrid* grid : {window->DbgSoil, window->DbgProfiles, window->DBGfaults, window->DbgPlates}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        grid->show();
        grid->setCurrentCellQuietly(0, 0);
        grid->setFocus();
        ASSERT_TRUE(grid->hasFocus());
        enter();
        EXPECT_TRUE(grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget()));
        EXPECT_FALSE(window->TxtJobname->hasFocus());
    }
}

// Values typed on the new line without a soil type: leaving the grid tells that the layer at that depth
// was not added, once for what the line holds; the line keeps its values for the type to come.
TEST_F(SoilGridKeysTest, LeavingTheGridWithALayerWithoutItsTypeIsToldOnce)
{
    const int line = window->DbgSoil->rowCount() - 1;
    const QString told = "The soil layer at 12 ft was not added: it has no soil type yet. Choose its soil type on "
                         "the new line of the soil grid to add it.";
    clickCell(line, Depth);
    keys("12");
    enter();
    window->DbgSoil->setCurrentCellQuietly(line, N); // the arrow key over the type column
    keys("20");
    enter();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString(); // still in the grid
    window->TxtJobname->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(messages(), QStringList{told});
    EXPECT_EQ(layersInFile(), QStringList({"0 Sand", "10 Clay"}));
    EXPECT_EQ(window->DbgSoil->cellText(line, Depth), "12");
    // Back and away again with the same line: nothing more is said.
    clickCell(line, C);
    window->TxtJobname->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(messages().size(), 1);
    // The line changed: told again, with its depth.
    clickCell(line, Depth);
    keys("15");
    window->txtboringno->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages().at(1).startsWith("The soil layer at 15 ft was not added"));
    // Given its type, the layer comes in and nothing is said.
    services.messages.shown.clear();
    window->DbgSoil->setCurrentCell(line, Type);
    window->LstSoils_Click(1); // "Sand"
    QApplication::processEvents();
    window->TxtJobname->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(layersInFile(), QStringList({"0 Sand", "10 Clay", "15 Sand"}));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

// ---- the type list within the row -------------------------------------------------------------------

// The soil-type list is part of the grid's editing: it opens whenever the type cell becomes current, from
// a cell being typed too; Tab and Shift+Tab go on along the row through it, Enter takes the type
// highlighted, Esc closes it on its cell. The keyboard stays in the grid (so a line waiting for its type is
// not told of) and what is typed next lands in the cell it is on, on the layer's row after a depth that
// re-sorts the layers.
struct TypeListCase {
    const char* name;
    int row;            // the row clicked: a layer, or the new line (-1)
    int from;           // the cell clicked
    const char* typed;  // typed into it first
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    int at;             // the row the layer is on afterwards (-1: the new line)
    int to;             // the cell the keyboard is on afterwards
    bool listOpen;      // ... in the list open on it
    const char* type;   // the row's type then
    const char* next;   // typed there and entered
    const char* shown;  // what that cell then shows
};

class SoilTypeListKeys : public SoilGridKeysTest, public ::testing::WithParamInterface<TypeListCase> {
protected:
    // The list is open on the row's type cell and has the keyboard.
    ::testing::AssertionResult listOpenOn(int row)
    {
        jobwindow::DataGrid* grid = window->DbgSoil;
        QListWidget* list = window->LstSoils;
        if (!list->isVisible() || !list->hasFocus())
            return ::testing::AssertionFailure() << "the list is " << (list->isVisible() ? "open" : "closed")
                                                 << ", the keyboard on " << focusName();
        const QPoint cell = grid->viewport()->mapTo(window.get(), grid->visualRect(grid->model()->index(row, Type)).topLeft());
        if (std::abs(list->x() - cell.x()) > 1 || std::abs(list->y() - cell.y()) > 1)
            return ::testing::AssertionFailure() << "the list lies at " << list->x() << "," << list->y()
                                                 << ", the type cell of row " << row << " at " << cell.x() << "," << cell.y();
        return ::testing::AssertionSuccess();
    }
    static std::string focusName()
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->metaObject()->className() + (" " + f->objectName().toStdString()) : std::string("nothing");
    }
};

TEST_P(SoilTypeListKeys, MoveWithinTheGrid)
{
    const TypeListCase& c = GetParam();
    jobwindow::DataGrid* grid = window->DbgSoil;
    const int line = grid->rowCount() - 1;
    const int at = c.at < 0 ? line : c.at;
    clickCell(c.row < 0 ? line : c.row, c.from);
    keys(QString::fromLatin1(c.typed));
    for (const auto& [key, modifiers] : c.keys) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
        QApplication::processEvents();
        // Wherever the type cell becomes current, the list is open on it (Esc alone closes it there).
        if (key != Qt::Key_Escape && grid->currentColumn() == Type) {
            EXPECT_TRUE(listOpenOn(grid->currentRow()));
        }
    }
    if (c.listOpen) {
        EXPECT_TRUE(listOpenOn(at));
    } else {
        EXPECT_TRUE(keyboardInGrid()) << "the keyboard is on " << focusName();
        EXPECT_FALSE(window->LstSoils->isVisible());
    }
    EXPECT_EQ(grid->currentRow(), at);
    EXPECT_EQ(grid->currentColumn(), c.to);
    EXPECT_EQ(grid->cellText(at, Type), QString::fromLatin1(c.type));
    keys(QString::fromLatin1(c.next));
    enter();
    EXPECT_EQ(grid->cellText(at, c.to), QString::fromLatin1(c.shown));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(jobName(), "Riverside Pump Station");
}

namespace {
const std::pair<Qt::Key, Qt::KeyboardModifiers> kTab{Qt::Key_Tab, Qt::NoModifier};
const std::pair<Qt::Key, Qt::KeyboardModifiers> kShiftTab{Qt::Key_Backtab, Qt::ShiftModifier};
const std::pair<Qt::Key, Qt::KeyboardModifiers> kDown{Qt::Key_Down, Qt::NoModifier};
const std::pair<Qt::Key, Qt::KeyboardModifiers> kEnter{Qt::Key_Return, Qt::NoModifier};
const std::pair<Qt::Key, Qt::KeyboardModifiers> kEsc{Qt::Key_Escape, Qt::NoModifier};
} // namespace

// The layers are Sand at 0 and Clay at 10: a depth of 12 typed on the first moves it below the Clay.
INSTANTIATE_TEST_SUITE_P(
    Keys, SoilTypeListKeys,
    ::testing::Values(
        TypeListCase{"Tab from Depth through the open list to N", 1, Depth, "", {kTab, kTab}, 1, N, false, "Clay", "23", "23"},
        TypeListCase{"Shift Tab from N through the open list to Depth", 1, N, "", {kShiftTab, kShiftTab}, 1, Depth, false,
                     "Clay", "14", "14"},
        TypeListCase{"Enter takes the type highlighted", 1, Depth, "", {kTab, kDown, kEnter}, 1, N, false, "Sand", "23",
                     "23"},
        TypeListCase{"Esc closes the list on its cell", 1, Depth, "", {kTab, kEsc}, 1, Type, false, "Clay", "organics",
                     "Organics"},
        TypeListCase{"Tab from a typed Depth opens the list", 1, Depth, "12", {kTab}, 1, Type, true, "Clay", "o",
                     "Organics"},
        TypeListCase{"Tab from a Depth typed past the next layer opens the list on the layer's new row", 0, Depth, "12",
                     {kTab}, 1, Type, true, "Sand", "c", "Clay"},
        TypeListCase{"Tab on along the re-sorted row to N", 0, Depth, "12", {kTab, kTab}, 1, N, false, "Sand", "23", "23"},
        TypeListCase{"Shift Tab back along the re-sorted row to its Depth", 0, Depth, "12", {kTab, kShiftTab}, 1, Depth,
                     false, "Sand", "14", "14"},
        TypeListCase{"Tab from a Depth typed on the new line opens the list there", -1, Depth, "30", {kTab}, -1, Type, true,
                     "", "s", "Sand"},
        TypeListCase{"Tab on along the new line to N", -1, Depth, "30", {kTab, kTab}, -1, N, false, "", "20", "20"},
        TypeListCase{"Shift Tab from N entered on the new line to its Depth", -1, N, "20", {kEnter, kShiftTab, kShiftTab},
                     -1, Depth, false, "", "30", "30"},
        TypeListCase{"Shift Tab from N typed on the new line through the open list to its Depth", -1, N, "20",
                     {kShiftTab, kShiftTab}, -1, Depth, false, "", "30", "30"}),
    namedBy([](const TypeListCase& c) { return caseName(c.name); }));
