// Editing on the job picture with the mouse: point markers (drag, double-click delete), the water-table
// handle, soil-layer boundaries, the width and depth-shown handles, the layer labels and the depth
// strip that open the soil-layer editor, and the Enter walk through the input boxes. Positions are
// window twips; the template job draws 80 twips to the foot with the top of the picture at 1560.

#include "jobwindowtesting.h"

#include "support/readable.h"

#include <QTest>

using namespace dorvik;
using namespace dorvik::testing;

namespace {

class PictureEditingTest : public JobWindowTest {
protected:
    void draw()
    {
        window->drawing = true;
        window->drawsoils();
        window->drawdepthlines();
        window->drawprofile();
        window->drawFaults();
        window->drawwatertable();
        window->pleaserun(false);
        window->draws.clear();
        link.calls.clear();
    }
    const graphic::PictureLabel& label(const char* name, int i = 0) const { return window->picture.label(name, i); }
    const graphic::PictureImage& image(const char* name, int i = 0) const { return window->picture.image(name, i); }
    QPointF middle(const graphic::PictureLabel& l) const { return {l.left + l.width / 2, l.top + l.height / 2}; }
    // A press at `from`, a move by (dx, dy) and the release there.
    void drag(QPointF from, double dx, double dy)
    {
        window->pictureMouseDown(from, Qt::LeftButton);
        window->pictureMouseMove(from + QPointF(dx, dy));
        window->pictureMouseUp(from + QPointF(dx, dy));
    }
    void click(QPointF at) { drag(at, 0, 0); }
    QString readout() const { return label("Lblxycoord").caption; }
};

class TiebackPointsTest : public PictureEditingTest {
protected:
    void prepareJob() override
    {
        execJob("UPDATE JobInfo SET anchortype = 'tieback'");
        execJob("INSERT INTO Faults (x, y, xsort) VALUES (' 12.37', ' 4.99', ' 012.3')");
        execJob("INSERT INTO Profiles (x, y, xsort) VALUES (' 5', '-2', ' 005'), (' 20', '-4', ' 020')");
    }
};

} // namespace

// ---- point markers ---------------------------------------------------------------------------------

TEST_F(TiebackPointsTest, DraggingAMarkerStoresThePointUnderItsCentre)
{
    draw();
    ASSERT_EQ(window->Graphiczero, 3960);
    const QPointF centre = middle(label("LblFaults"));
    EXPECT_NEAR(centre.x(), 420 + 80 * 12.37, 1e-3);
    window->pictureMouseDown(centre, Qt::LeftButton);
    EXPECT_TRUE(label("Lblxycoord").visible);
    window->pictureMouseMove(centre + QPointF(80, 80));
    EXPECT_EQ(readout(), " 12.8  ,   5.4"); // the marker's corner
    window->pictureMouseUp(centre + QPointF(80, 80));
    EXPECT_FALSE(label("Lblxycoord").visible);
    EXPECT_EQ(stored("Faults", "x").toText(), " 13.3");
    EXPECT_EQ(stored("Faults", "y").toText(), " 5.9");
    EXPECT_EQ(stored("Faults", "xsort").toText(), " 013.3");
    EXPECT_EQ(window->draws.last(), "drawFaults");
    EXPECT_TRUE(stale());
    // Not above the top of the picture; the readout follows the mouse.
    const QPointF marker = middle(label("LblFaults"));
    window->pictureMouseDown(marker, Qt::LeftButton);
    window->pictureMouseMove(marker - QPointF(0, 4000));
    EXPECT_GE(label("LblFaults").top, 1560);
    window->pictureMouseUp(marker - QPointF(0, 4000));
}

TEST_F(TiebackPointsTest, AClickOnAMarkerChangesNothing)
{
    draw();
    click(middle(label("LblFaults")));
    EXPECT_EQ(stored("Faults", "x").toText(), " 12.37");
    EXPECT_EQ(stored("Faults", "y").toText(), " 4.99");
    EXPECT_FALSE(stale());
}

TEST_F(TiebackPointsTest, ADoubleClickOnAMarkerDeletesItsPointAndAddsNone)
{
    draw();
    const QPointF second = middle(label("Lblprofile", 1));
    // What the screen delivers: press, release, double-click, release.
    window->pictureMouseDown(second, Qt::LeftButton);
    window->pictureMouseUp(second);
    window->pictureDblClick(second);
    window->pictureMouseUp(second);
    ASSERT_EQ(window->Profiles.recordset().recordCount(), 1);
    EXPECT_EQ(stored("Profiles", "x").toText(), " 5");
    EXPECT_EQ(window->Faults.recordset().recordCount(), 1);
    EXPECT_TRUE(stale());
    EXPECT_FALSE(label("Lblprofile", 1).visible);
    // The last failure point: the table empties and the surface is hidden.
    window->pictureDblClick(middle(label("LblFaults")));
    EXPECT_EQ(window->Faults.recordset().recordCount(), 0);
    EXPECT_FALSE(label("LblFaults").visible);
    // Elsewhere on the picture a double-click adds a point.
    window->pictureDblClick(QPointF(1420, 4360));
    EXPECT_EQ(stored("Faults", "y").toText(), " 5");
}

TEST_F(TiebackPointsTest, AMarkerActsOnItsOwnPointAfterTheGridReordersThePoints)
{
    draw();
    // Typing 30 into the first profile point's x puts it last once the grid reads the rows again.
    window->DbgProfiles->typeInto(0, 0, "30");
    window->gridMouseUp(window->DbgProfiles);
    window->pictureDblClick(QPointF(420 + 80 * 30, 3960 - 80 * 2)); // on the point at x 30
    ASSERT_EQ(window->Profiles.recordset().recordCount(), 1);
    EXPECT_EQ(stored("Profiles", "x").toText(), " 20");
}

// ---- water table -----------------------------------------------------------------------------------

class WaterTableTest : public PictureEditingTest {
protected:
    void prepareJob() override { execJob("UPDATE JobInfo SET watertable = '10'"); }
    QPointF onSymbol() const { return {image("ImgWaterTable").left + 100, image("ImgWaterTable").top + 100}; }
};

TEST_F(WaterTableTest, DraggedItStopsOnGroundZeroAndStoresTheDepth)
{
    draw();
    ASSERT_EQ(image("ImgWaterTable").top, 1560 + 800 - 130);
    const QPointF start = onSymbol();
    window->pictureMouseDown(start, Qt::LeftButton);
    window->pictureMouseMove(start - QPointF(0, 800));
    EXPECT_EQ(image("ImgWaterTable").top, 1430);
    window->pictureMouseMove(start - QPointF(0, 1200)); // above the limit: stays
    EXPECT_EQ(image("ImgWaterTable").top, 1430);
    EXPECT_EQ(readout(), "-5");
    window->pictureMouseUp(start);
    EXPECT_EQ(stored("JobInfo", "watertable").toText(), "0");
    EXPECT_TRUE(stale());
    EXPECT_EQ(window->draws.last(), "drawwatertable");
    drag(onSymbol(), 0, 984); // 12.3 ft
    EXPECT_EQ(stored("JobInfo", "watertable").toText(), "12.3");
    window->syncBoundControls();
    EXPECT_EQ(window->TxtWatertable->text(), "12.3");
}

TEST_F(WaterTableTest, AClickChangesNothingAndADoubleClickRemovesIt)
{
    draw();
    const QPointF at = onSymbol();
    window->pictureMouseDown(at, Qt::LeftButton);
    window->pictureMouseUp(at);
    EXPECT_EQ(stored("JobInfo", "watertable").toText(), "10");
    EXPECT_FALSE(stale());
    window->pictureDblClick(at);
    window->pictureMouseUp(at);
    EXPECT_EQ(stored("JobInfo", "watertable").toText(), "None");
    EXPECT_FALSE(image("ImgWaterTable").visible);
    EXPECT_FALSE(window->picture.line("LnWaterTable").visible);
    EXPECT_TRUE(stale());
}

class TiebackWaterTableTest : public WaterTableTest {
protected:
    void prepareJob() override
    {
        WaterTableTest::prepareJob();
        execJob("UPDATE JobInfo SET anchortype = 'tieback'");
    }
};

TEST_F(TiebackWaterTableTest, ItRisesAboveGroundZeroUpToTheTopOfThePicture)
{
    draw();
    ASSERT_EQ(image("ImgWaterTable").top, 3960 + 800 - 130);
    const QPointF start = onSymbol();
    window->pictureMouseDown(start, Qt::LeftButton);
    window->pictureMouseMove(start - QPointF(0, 4000)); // above the top of the picture: stays
    EXPECT_EQ(image("ImgWaterTable").top, 4630);
    window->pictureMouseMove(start - QPointF(0, 3070));
    EXPECT_EQ(image("ImgWaterTable").top, 1560);
    window->pictureMouseUp(start - QPointF(0, 3070));
    EXPECT_EQ(stored("JobInfo", "watertable").toText(), "-28.4");
}

// ---- soil layers and the soil-layer editor ---------------------------------------------------------

class SoilLayersTest : public PictureEditingTest {
protected:
    void prepareJob() override
    {
        execJob("INSERT INTO SoilLayers (depth, soiltype, N, gamma) VALUES (0, 'Sand', '12', '110'), "
                "(10, 'Clay', '6', '105')");
    }
};

TEST_F(SoilLayersTest, DraggingALayersPictureMovesItsTop)
{
    draw();
    ASSERT_EQ(image("Soilbmp", 2).top, 2360);
    window->dosoilwarning = false;
    const QPointF below = QPointF(2000, 2360 + 400); // below the layer's label
    window->pictureMouseDown(below, Qt::LeftButton);
    window->pictureMouseMove(below + QPointF(0, 80));
    EXPECT_EQ(image("Soilbmp", 2).top, 2440);
    EXPECT_EQ(image("Soilbmp", 1).height, 880); // the layer above meets it
    EXPECT_EQ(readout(), " 11");
    window->pictureMouseUp(below + QPointF(0, 80));
    EXPECT_EQ(stored("SoilLayers", "depth", 1).leadingNumber(), 11);
    EXPECT_EQ(stored("SoilLayers", "depth", 0).leadingNumber(), 0);
    EXPECT_TRUE(label("Label12", 2).caption.startsWith("Depth: 11  Soil=Clay"));
    EXPECT_EQ(label("Label12", 2).top, 2440);
    EXPECT_TRUE(window->dosoilwarning);
    EXPECT_TRUE(stale());
    // It cannot come within 10 twips of the layer above.
    const QPointF again = QPointF(2000, 2440 + 400);
    window->pictureMouseDown(again, Qt::LeftButton);
    window->pictureMouseMove(again - QPointF(0, 2000));
    EXPECT_EQ(image("Soilbmp", 2).top, 2440);
    EXPECT_EQ(readout(), " .1");
    window->pictureMouseUp(again - QPointF(0, 2000));
    EXPECT_EQ(stored("SoilLayers", "depth", 1).leadingNumber(), 11);
}

TEST_F(SoilLayersTest, AClickOnALayerPictureChangesNothing)
{
    draw();
    click(QPointF(2000, 2360 + 400));
    EXPECT_EQ(stored("SoilLayers", "depth", 1).leadingNumber(), 10);
    EXPECT_FALSE(stale());
}

TEST_F(SoilLayersTest, AClickOnALayerLabelOpensTheEditorOnThatLayer)
{
    draw();
    click(QPointF(600, 2360 + 100));
    EXPECT_EQ(link.calls, QStringList({"showSoilEditor:" + jobPath}));
    EXPECT_EQ(window->soillayerposition, 1);
    EXPECT_EQ(window->soillayerdepth, 10.0f);
    EXPECT_TRUE(stale());
}

TEST_F(SoilLayersTest, ADoubleClickOnTheDepthStripAddsALayerThere)
{
    struct Case {
        double y;            // window twips
        double depth;        // of the new layer
    };
    for (const Case& c : {Case{1560 + 987.2, 12.3}, Case{1560 + 804, 10}}) { // the second on layer 2's depth
        SCOPED_TRACE(c.depth);
        open();
        draw();
        window->pictureMouseMove(QPointF(100, c.y));
        window->pictureDblClick(QPointF(100, c.y));
        data::Recordset& rs = window->Soillayers.recordset();
        ASSERT_EQ(rs.recordCount(), 3);
        EXPECT_EQ(window->soillayerdepth, float(c.depth));
        // The editor opens on the new row, also where another layer has the same depth.
        rs.setAbsolutePosition(int(window->soillayerposition));
        EXPECT_EQ(rs.field("depth").leadingNumber(), c.depth);
        EXPECT_TRUE(rs.field("soiltype").isNull());
        EXPECT_EQ(link.calls, QStringList({"showSoilEditor:" + jobPath}));
        EXPECT_TRUE(stale());
        execJob("DELETE FROM SoilLayers WHERE soiltype IS NULL");
    }
}

// ---- extent handles --------------------------------------------------------------------------------

TEST_F(PictureEditingTest, TheWidthHandleStoresTheWidthItMarks)
{
    draw();
    const graphic::PictureLabel& handle = label("LblGraphicRight");
    ASSERT_EQ(handle.left, 420 + 6396 - 60);
    click(middle(handle));
    EXPECT_EQ(stored("JobInfo", "horizontalshown").leadingNumber(), 6396); // a click changes nothing
    EXPECT_FALSE(stale());
    drag(middle(handle), -800, 0);
    EXPECT_EQ(stored("JobInfo", "horizontalshown").leadingNumber(), 5596);
    EXPECT_TRUE(stale());
    // Not narrower than 5000 twips: the handle stays, the readout follows.
    window->pictureMouseDown(middle(handle), Qt::LeftButton);
    window->pictureMouseMove(middle(handle) - QPointF(1000, 0));
    EXPECT_EQ(handle.left, 420 + 5596 - 60);
    window->pictureMouseUp(middle(handle));
    EXPECT_EQ(stored("JobInfo", "horizontalshown").leadingNumber(), 5596);
}

TEST_F(PictureEditingTest, TheDepthHandleStoresWholeUnitsAndSetsTheHeight)
{
    draw();
    const graphic::PictureLabel& handle = label("LblGraphicZero");
    ASSERT_EQ(handle.top, 1560 + 80 * 75 - 60);
    click(middle(handle));
    EXPECT_EQ(stored("JobInfo", "depthshown").leadingNumber(), 75);
    EXPECT_FALSE(stale());
    drag(middle(handle), 0, 1560 + 3200 - handle.top); // its top to the top of the picture + 40 ft
    EXPECT_EQ(handle.top, 1560 + 3200 - 60); // redrawn at the stored depth
    EXPECT_EQ(stored("JobInfo", "depthshown").leadingNumber(), 40);
    EXPECT_EQ(window->Height(), 10000);
    EXPECT_TRUE(stale());
    drag(middle(handle), 0, 80 * 110);
    EXPECT_EQ(stored("JobInfo", "depthshown").leadingNumber(), 150);
    EXPECT_EQ(window->Height(), 80 * 150 + 1560 + 1800);
}

// ---- the Enter key ---------------------------------------------------------------------------------

TEST_F(JobWindowTest, EnterMovesToTheNextBoxAndCommitsTheOneItLeaves)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    using W = jobwindow::frmdocument;
    struct Case {
        jobwindow::BoundTextBox* W::*from;
        jobwindow::BoundTextBox* W::*to;
    };
    const Case walk[] = {{&W::TxtJobname, &W::txtboringno}, {&W::txtboringno, &W::TxtWatertable},
                         {&W::TxtWatertable, &W::txtcomments}, {&W::txtcomments, &W::Txtia},
                         {&W::Txtia, &W::TxtDatumdepth},     {&W::TxtDatumdepth, &W::TXTEL}, // datum x hidden
                         {&W::TXTEL, &W::TxtOC},             {&W::TxtOC, &W::TxtJobname}};
    for (const Case& c : walk) {
        jobwindow::BoundTextBox* from = window.get()->*c.from;
        SCOPED_TRACE(from->objectName().toStdString());
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_TRUE((window.get()->*c.to)->hasFocus());
    }
    window->TxtDatumX->show();
    window->TxtDatumdepth->setFocus();
    QTest::keyClick(window->TxtDatumdepth, Qt::Key_Enter);
    EXPECT_TRUE(window->TxtDatumX->hasFocus());
    // The box left is committed.
    window->Txtia->setFocus();
    window->Txtia->selectAll();
    QTest::keyClicks(window->Txtia, "95");
    QTest::keyClick(window->Txtia, Qt::Key_Return);
    EXPECT_EQ(stored("Anchors", "installangle").toText(), "90");
    EXPECT_EQ(window->Txtia->text(), "90");
    window->TXTEL->setFocus();
    window->TXTEL->selectAll();
    QTest::keyClicks(window->TXTEL, "22.50");
    QTest::keyClick(window->TXTEL, Qt::Key_Return);
    EXPECT_EQ(stored("Anchors", "extensionlength").toText(), "22.5");
    EXPECT_TRUE(window->TxtOC->hasFocus());
    EXPECT_TRUE(stale());
}

// The window sees Enter before whichever of its controls has the focus: from an anchor button or a
// button it moves to the job name. (A grid keeps its own Enter: test_soilgrid.cpp.)
TEST_F(JobWindowTest, EnterFromAButtonMovesToTheJobName)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    for (QWidget* from : std::initializer_list<QWidget*>{window->CmdTA[0], window->ImbAnchorBox}) {
        SCOPED_TRACE(from->objectName().toStdString());
        from->show();
        from->setFocus();
        ASSERT_TRUE(from->hasFocus());
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_TRUE(window->TxtJobname->hasFocus());
    }
}

TEST_F(JobWindowTest, KeyPressHandlesEnterOnly)
{
    int code = 65;
    window->Form_KeyPress(code);
    EXPECT_EQ(code, 65);
    code = 13;
    window->Form_KeyPress(code);
    EXPECT_EQ(code, 0);
}

// ---- rows of the point grids -----------------------------------------------------------------------

TEST_F(TiebackPointsTest, APointTypedOnTheNewLineCarriesAllThreeFields)
{
    draw();
    jobwindow::DataGrid* grid = window->DBGfaults;
    ASSERT_EQ(grid->rowCount(), 2); // the point and the line for a new one
    ASSERT_TRUE(grid->typeInto(1, 1, "6 ft")); // y first
    ASSERT_EQ(window->Faults.recordset().recordCount(), 2);
    const int added = 1; // the typed line became the new point's row
    EXPECT_EQ(grid->cellText(added, 0), " 0");
    EXPECT_EQ(grid->cellText(added, 1), " 6");
    EXPECT_EQ(grid->cellText(added, 2), " 000");
    ASSERT_TRUE(grid->typeInto(added, 0, "7.25"));
    EXPECT_EQ(grid->cellText(added, 2), " 007.2");
    EXPECT_TRUE(stale());
}

TEST_F(TiebackPointsTest, TheDeleteKeyOnAPointGridRowDeletesThatPoint)
{
    draw();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    jobwindow::DataGrid* grid = window->DbgProfiles;
    grid->show();
    grid->setCurrentCell(1, 0); // x 20
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Delete);
    ASSERT_EQ(window->Profiles.recordset().recordCount(), 1);
    EXPECT_EQ(stored("Profiles", "x").toText(), " 5");
    EXPECT_FALSE(label("Lblprofile", 1).visible);
    EXPECT_TRUE(stale());
    // On the new line there is no point to delete.
    grid->setCurrentCell(grid->rowCount() - 1, 0);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(window->Profiles.recordset().recordCount(), 1);
}
