// The job window: its set-up, binding, the stale mark, the caption, the product texts, the point
// tables and the bound text boxes with their commit handlers.

#include "jobwindowtesting.h"

#include "jobwindow/activation.h"
#include "jobwindow/jobtables.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTest>

using namespace dorvik;
using namespace dorvik::testing;
using dorvik::jobwindow::frmdocument;

// The window is built here with no job file bound, so these numbers are what its constructor
// leaves. Later tests lean on them without setting them again: a factor of 80 and a left edge of
// 420 turn a picture x of 1420 into (1420 - 420) / 80 = 12.5.
TEST(JobWindowCreated, StartsWithTheInitialValues)
{
    // Qt widgets cannot be constructed before a QApplication exists. The tests of this group are
    // plain TESTs without the job fixture, so each one makes sure of the application itself before
    // its first window.
    ensureApplication();
    frmdocument w;
    EXPECT_EQ(w.factor, 80);
    EXPECT_EQ(w.Graphictop, 1560);
    EXPECT_EQ(w.Graphiczero, 1560);
    EXPECT_EQ(w.Graphicleft, 420);
    EXPECT_EQ(w.Graphicright, 6645);
    EXPECT_TRUE(w.dosoilwarning);
    EXPECT_FALSE(w.istieback);
    EXPECT_FALSE(w.PLOTTINGGRAPH);
    EXPECT_EQ(w.maxac, 0);
    EXPECT_EQ(w.Height(), 19000);
    EXPECT_EQ(w.Width(), 13500);
    EXPECT_EQ(w.Tag, "Dorvik-01");
    const auto& cover = w.picture.label("LblDepthCover");
    EXPECT_EQ(cover.height, 8000);
    EXPECT_EQ(cover.top, 1560);
    EXPECT_EQ(cover.width, 400);
    EXPECT_TRUE(cover.visible);
    EXPECT_EQ(w.picture.label("LblGraphicZero").caption, QString(QChar(231)));
    EXPECT_EQ(w.picture.label("LblGraphicZero").left, 40);
    EXPECT_EQ(w.picture.label("LblGraphicZero").foreColor, QColor(0, 0, 255));
    EXPECT_EQ(w.picture.label("LblFaults", 29).caption, QString(QChar(108)));
    EXPECT_EQ(w.picture.line("LnFaults", 3).color, QColor(255, 0, 0));
    EXPECT_EQ(w.picture.line("LnFaults", 3).borderWidth, 2);
    EXPECT_EQ(w.picture.line("LnProfile", 0).drawMode, graphic::DrawMode::Blackness);
    EXPECT_EQ(w.picture.lineCount("LnAP"), 603);
    EXPECT_EQ(w.picture.labelCount("label12"), 100); // names match without regard to case
    // Every data control unbound, every grid and both grid notes hidden.
    EXPECT_TRUE(w.Anchors.databaseName().isEmpty());
    EXPECT_EQ(w.Faults.recordSource(), "faults");
    // isHidden is asked rather than isVisible because the window is not shown here. isVisible
    // would be false for any child of an unshown window, whereas isHidden is true only for a child
    // that is itself hidden.
    for (auto* g : {w.DbgSoil, w.DbgProfiles, w.DBGfaults, w.DbgPlates})
        EXPECT_TRUE(g->isHidden());
    EXPECT_FALSE(w.picture.label("Lbldbgsoil").visible);
    EXPECT_FALSE(w.picture.label("lBLDBGMIXED").visible);
    // An unbound window survives its public procedures.
    w.pleaserun(true);
    w.setcaption();
    w.txtdatumdepth_lostfocus();
    w.txtwatertable_lostfocus();
    // With no tables to look in, both word lookups answer an empty text instead of failing, so a
    // caller can put the result into a caption or report without asking first whether a job is
    // open.
    EXPECT_EQ(w.getfamilyword(Value(1)), "");
    EXPECT_EQ(w.getconfigword(Value(1), Value(2)), "");
}

// The result grid takes what is left to the right of the picture: window width less 6645 less 300.
// At 13500 that is 6555 twips, at 9000 it is 2055. A window too narrow for this keeps the grid's
// last width.
TEST(JobWindowCreated, ResizeRuleSizesTheResultGrid)
{
    ensureApplication();
    frmdocument w;
    w.setWidth(13500);
    w.Form_Resize();
    EXPECT_EQ(w.twips(w.DbgPlates).width(), 6555);
    const double before = w.twips(w.DbgPlates).width();
    // 7645 lies exactly on the limit, which still counts as too narrow. If the comparison let the
    // limit through, the grid would become 7645 - 6645 - 300 = 700 twips wide and the next check
    // would fail.
    w.setWidth(6645 + 1000); // not wider than the handle + 1000: unchanged
    w.Form_Resize();
    EXPECT_EQ(w.twips(w.DbgPlates).width(), before);
    w.setWidth(9000);
    w.Form_Resize();
    EXPECT_EQ(w.twips(w.DbgPlates).width(), 9000 - 6645 - 300);
}

// Several job windows can exist in one process, so none of this state may be static or global.
// Changing the first window must leave the second at its initial values.
TEST(JobWindowCreated, TwoWindowsHaveTheirOwnState)
{
    ensureApplication();
    frmdocument a, b;
    a.factor = 256;
    a.PLOTTINGGRAPH = true;
    EXPECT_EQ(b.factor, 80);
    EXPECT_FALSE(b.PLOTTINGGRAPH);
    EXPECT_TRUE(a.job.PLOTTINGGRAPH); // the engine reads the window's flag through its job context
}

// Addresses are compared, not values. The window's names have to be the document's own objects,
// because a copy would agree at the start and drift apart after the first write through either
// side.
TEST(JobWindowCreated, ItsJobStateIsTheDocumentsOwn)
{
    ensureApplication();
    frmdocument w;
    document::JobDocument& d = w.document();
    EXPECT_EQ(&w.job, &d.job);
    EXPECT_EQ(&w.picture, &d.picture);
    EXPECT_EQ(&w.Tag, &d.Tag);
    EXPECT_EQ(&w.Anchors, &d.job.controls.Anchors);
    EXPECT_EQ(&w.Report3, &d.job.controls.Report3);
    EXPECT_EQ(&w.PLOTTINGGRAPH, &d.job.PLOTTINGGRAPH);
    EXPECT_EQ(&w.istieback, &d.job.istieback);
    EXPECT_EQ(&w.SHOWGRIDLINES, &d.SHOWGRIDLINES);
    EXPECT_EQ(&w.dosoilwarning, &d.dosoilwarning);
    // The first pair fixes the element type of the braced list, so one loop can hold pointers of a
    // single type only. That is why the numbers, the report texts and the lists are checked in
    // separate loops; a member of another type needs a loop of its own.
    for (auto [window, document] : {std::pair{&w.factor, &d.factor}, {&w.Graphictop, &d.Graphictop},
                                    {&w.Graphiczero, &d.Graphiczero}, {&w.Graphicright, &d.Graphicright},
                                    {&w.Graphicleft, &d.Graphicleft}, {&w.maxac, &d.maxac},
                                    {&w.reportuserload, &d.reportuserload}, {&w.mysafetyfactor, &d.mysafetyfactor}})
        EXPECT_EQ(window, document);
    for (auto [window, document] : {std::pair{&w.reportuserconfig1, &d.reportuserconfig1},
                                    {&w.reportuserconfig2, &d.reportuserconfig2},
                                    {&w.reportuserconfig3, &d.reportuserconfig3},
                                    {&w.reportuserconfig4, &d.reportuserconfig4},
                                    {&w.reportuserconfig5, &d.reportuserconfig5}})
        EXPECT_EQ(window, document);
    for (auto [window, document] : {std::pair{&w.LstGraphCap, &d.LstGraphCap}, {&w.LstGraphTrunk, &d.LstGraphTrunk},
                                    {&w.LstGraphTorq, &d.LstGraphTorq}, {&w.LstLeadAR, &d.job.LstLeadAR},
                                    {&w.LstSoilAr, &d.job.LstSoilAr}})
        EXPECT_EQ(window, document);
    // The screen view paints the document's picture.
    EXPECT_EQ(w.surface->model(), &d.picture);
}

// ---------------------------------------------------------------------------------------------------

TEST_F(JobWindowTest, BindsTheElevenControlsAndShowsTheRecord)
{
    // Two databases stand behind one window: the job's own tables are bound to the job file, the
    // shared ones to the settings database. Profiles is checked beside Anchors so that a control
    // bound to the wrong file shows up here and not as a missing table later.
    EXPECT_EQ(window->Anchors.databaseName(), jobPath);
    EXPECT_EQ(window->Profiles.databaseName(), jobPath);
    EXPECT_EQ(window->Settings.databaseName(), folder.settingsDatabase());
    EXPECT_EQ(window->Report3.databaseName(), folder.settingsDatabase());
    for (data::DataControl* c : {&window->JobInfo, &window->Anchors, &window->Soillayers, &window->Plates,
                                 &window->Profiles, &window->Faults, &window->User, &window->Settings,
                                 &window->AnchorFamily, &window->LeadConfiguration, &window->Report3})
        EXPECT_TRUE(c->isOpen()) << c->recordSource().toStdString();
    // The job made from the template has eight anchor rows, an anchor length of 10 and an angle of
    // 90. Tests further down take 10 and 90 as the stored values that a refused entry must leave
    // in place.
    EXPECT_EQ(window->Anchors.recordset().recordCount(), 8);
    EXPECT_EQ(window->TXTEL->text(), "10");
    EXPECT_EQ(window->Txtia->text(), "90");
    EXPECT_EQ(window->TxtWatertable->text(), "None");
    EXPECT_EQ(window->DbgSoil->rowCount(), 1); // only the line for a new layer
}

// ---- stale mark ------------------------------------------------------------------------------------

class StaleMarkTest : public JobWindowTest {
protected:
    // This writes to the job file and not through the window's recordset, as configure does too.
    // The tests therefore call reopen after either of them, before they ask the window about its
    // mark or button.
    void addLayer() { execJob("INSERT INTO SoilLayers (depth, soiltype) VALUES (0, 'Sand')"); }
    // The 0 in leadconfigurex matters because it is not Null: a Null there keeps the run button
    // hidden. Only anchor 1 is configured, which is enough for the button to appear.
    void configure() { execJob("UPDATE Anchors SET leadconfiguration = 1, leadconfigurex = 0 WHERE anchornumber = 1"); }
    void reopen() { open(); }
};

// The red text and the run button are two separate signs. pleaserun(true) turns the text red in
// either case but shows the button only when the job has soil layers and a lead configuration;
// pleaserun(false) clears both.
TEST_F(StaleMarkTest, ButtonOnlyWhereARunCanWork)
{
    // No soil layers: the text turns red, the button stays hidden.
    configure();
    reopen();
    window->pleaserun(true);
    EXPECT_TRUE(stale());
    EXPECT_FALSE(runButtonShown());
    // Layers and a configuration: shown.
    addLayer();
    reopen();
    window->pleaserun(true);
    EXPECT_TRUE(runButtonShown());
    window->pleaserun(false);
    EXPECT_FALSE(stale());
    EXPECT_FALSE(runButtonShown());
}

// The conditions are added one at a time so that each hidden result has one cause left. One
// failure point without a configuration hides the button, one point with a configuration still
// hides it, and the second point brings it out.
TEST_F(StaleMarkTest, TiebackNeedsTwoFailurePointsAndAConfiguration)
{
    addLayer();
    execJob("UPDATE JobInfo SET anchortype = 'tieback'");
    execJob("INSERT INTO Faults (x, y, xsort) VALUES (' 5', ' 5', ' 005')");
    // leadconfigurex Null: hidden whatever else.
    reopen();
    window->pleaserun(true);
    EXPECT_FALSE(runButtonShown());
    configure();
    reopen();
    window->pleaserun(true);
    EXPECT_FALSE(runButtonShown()); // one failure point
    execJob("INSERT INTO Faults (x, y, xsort) VALUES (' 9', ' 6', ' 009')");
    reopen();
    window->pleaserun(true);
    EXPECT_TRUE(runButtonShown());
    // Stored in capitals it is not the tieback key: one point does not hide the button.
    execJob("DELETE FROM Faults WHERE x = ' 9'");
    // The type key is compared with regard to case. With 'TIEBACK' the job falls under the general
    // rule, layers and a configuration, and the single remaining failure point no longer counts
    // against it.
    execJob("UPDATE JobInfo SET anchortype = 'TIEBACK'");
    reopen();
    window->pleaserun(true);
    EXPECT_TRUE(runButtonShown());
}

TEST_F(StaleMarkTest, CalculateNowRunsTheCalculation)
{
    addLayer();
    configure();
    reopen();
    window->pleaserun(true);
    link.setMnuViewGraphall(true);
    // Cleared last, after the set-up has made its own calls, so that the list compared below holds
    // just what calculatenow asks of the main window.
    link.calls.clear();
    window->calculatenow();
    EXPECT_FALSE(stale());
    EXPECT_FALSE(runButtonShown());
    // The whole list is compared, which fixes the order as well: the view-all-graphs entry is
    // switched off before the run starts, and the run is asked for once.
    EXPECT_EQ(link.calls, QStringList({"setMnuViewGraphall:0", "mnurun_click:ALL"}));
}

// The run button doubles as a handle: the right button drags it and a left press starts the
// calculation. The handlers are called directly with positions relative to the button, so no real
// mouse is needed.
TEST_F(StaleMarkTest, RunButtonMouseHandling)
{
    addLayer();
    configure();
    reopen();
    window->pleaserun(true);
    const QRectF start = window->twips(window->lblrun);
    link.calls.clear();
    // The press position is remembered and the button moves by the difference to it. From (100,
    // 50) to (400, 20) that is 300 to the right and 30 up, whatever place the button started from.
    window->lblrun_MouseDown(Qt::RightButton, 100, 50);
    window->lblrun_MouseMove(Qt::RightButton, 400, 20);
    EXPECT_EQ(window->twips(window->lblrun).left(), start.left() + 300);
    EXPECT_EQ(window->twips(window->lblrun).top(), start.top() - 30);
    window->lblrun_MouseMove(Qt::LeftButton, 900, 900); // a left-button drag does not move it
    EXPECT_EQ(window->twips(window->lblrun).left(), start.left() + 300);
    // Neither the right press nor any of the moves may start a run; the calculation belongs to the
    // left press that follows.
    EXPECT_TRUE(link.calls.isEmpty());
    window->lblrun_MouseDown(Qt::LeftButton, 10, 10);
    EXPECT_EQ(link.calls.last(), "mnurun_click:ALL");
}

// ---- caption ---------------------------------------------------------------------------------------

TEST_F(JobWindowTest, CaptionTexts)
{
    const QString title = "Quorlex Work Page -- " + jobPath;
    // The first 70 characters of the caption belong to the title. Appending 70 blanks and then
    // cutting at 70 gives that part for any path length: a short title is padded and a long one is
    // cut.
    const QString part = (title + QString(70, ' ')).left(70);
    struct Case {
        const char* type;
        Value method, calculate;
        QString tail;
    };
    // A word that cannot be found becomes a single blank, so the dashes keep their places, as for
    // a Null or for a calculate value of 7. Blanks around a stored number do no harm (" 3 " reads
    // as 3). The second row shows that a calculation by bearing alone leaves the method word out,
    // although method 2 is known from the first row.
    const Case cases[] = {
        {"tension", Value("2"), Value("2"), "Helical Anchor - US Navy - Bearing & Friction"},
        {"tension", Value("2"), Value("0"), "Helical Anchor -   - Bearing"},
        {"compression", Value::null(), Value::null(), "Helical Pile -   -  "},
        {"soilnail", Value(" 3 "), Value("1"), "Kestrane - User Defined - Friction"},
        {"tieback", Value("0"), Value("7"), "Tieback - Alpha -  "},
        {"anchor", Value("x"), Value("2"), "anchor -   - Bearing & Friction"}, // unknown type: as stored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        execJob("UPDATE JobInfo SET anchortype = ?", {Value(c.type)});
        execJob("UPDATE Anchors SET method = ?, calculate = ? WHERE anchornumber = 1", {c.method, c.calculate});
        // The caption is built from what the window has loaded, so the job is opened again after
        // each change made in the file.
        open();
        window->setCaption(title);
        window->setcaption();
        EXPECT_EQ(window->Caption(), part + c.tail);
        window->setcaption(); // idempotent: only the tail is replaced
        EXPECT_EQ(window->Caption(), part + c.tail);
    }
    // A short title is padded to 70; a Null type leaves the caption alone.
    window->setCaption("Short");
    window->setcaption();
    // The title has 5 characters and is followed by 65 blanks, so the tail starts at position 70
    // here too and a later call can replace it without touching the title.
    EXPECT_EQ(window->Caption().left(70), QString("Short") + QString(65, ' '));
    execJob("UPDATE JobInfo SET anchortype = NULL");
    open();
    window->setCaption("Untouched");
    window->setcaption();
    EXPECT_EQ(window->Caption(), "Untouched");
}

// ---- product texts ---------------------------------------------------------------------------------

TEST_F(JobWindowTest, FamilyAndConfigurationWords)
{
    execJob("UPDATE Anchors SET anchorfamily = 3 WHERE anchornumber = 1");
    // The shipped configurations are replaced by a small known set. It holds a row with Null texts
    // and a key that occurs twice, so that the lookups below have one definite answer each.
    execSettings("DELETE FROM LeadConfiguration");
    execSettings("INSERT INTO LeadConfiguration (menulevel, selection, selectionmetric) VALUES "
                 "('11', 'one', 'one m'), ('22', NULL, NULL), ('23', 'two-three', 'two-three m'), "
                 "('23', 'later', 'later m')");
    open();
    // The expected series are read from the table in record order instead of being written out
    // here, so the test goes on holding when product names in the settings database change. Only
    // the positions matter: index 3 below is the fourth record.
    const QStringList series = [&] {
        QStringList s;
        data::DataControl c("AnchorFamily");
        c.setDatabaseName(folder.settingsDatabase());
        c.refresh();
        for (; !c.recordset().eof(); c.recordset().moveNext())
            s << c.recordset().field("selection").toText();
        return s;
    }();
    // The argument is a position counted from 0 and may come as a number or as text. A Null counts
    // as 0, while a negative, fractional or too large position gives an empty text instead of the
    // nearest record.
    EXPECT_EQ(window->getfamilyword(Value(3)), series[3]);
    EXPECT_EQ(window->getfamilyword(Value("3")), series[3]);
    EXPECT_EQ(window->getfamilyword(Value::null()), series[0]);
    EXPECT_EQ(window->getfamilyword(Value(-1)), "");
    EXPECT_EQ(window->getfamilyword(Value(1.5)), "");
    EXPECT_EQ(window->getfamilyword(Value(999)), "");
    execJob("UPDATE Anchors SET anchorfamily = NULL WHERE anchornumber = 1");
    open();
    EXPECT_EQ(window->getfamilyword(Value(3)), ""); // the current anchor has no series

    // Both arguments count from 0 and the stored key counts from 1, so (1, 2) looks for '23' and
    // (0, 0) for '11'. Of the two rows with '23' the first one wins. (6, 0) would need '71', which
    // is not in the table.
    EXPECT_EQ(window->getconfigword(Value(1), Value(2)), "two-three");
    EXPECT_EQ(window->getconfigword(Value(0), Value(0)), "one");
    EXPECT_EQ(window->getconfigword(Value(6), Value(0)), "");
    // The units of the job decide which text column is read. The same key now gives the metric
    // wording, after the job has been opened again to load the changed units.
    execJob("UPDATE JobInfo SET units = 'Metric'");
    open();
    EXPECT_EQ(window->getconfigword(Value(1), Value(2)), "two-three m");
}

// ---- points ----------------------------------------------------------------------------------------

TEST_F(JobWindowTest, PointsComeInAscendingNumericX)
{
    // The points go in out of order, and the set is chosen so that an order by text or by the
    // stored key would fail. 1005 and 5 both get the key " 005", because the key has room for
    // three digits before the point.
    for (const char* x : {" 1005", " 5", "-12.5", " 250.75", " 12.5"}) {
        const double v = Value(x).leadingNumber();
        // The leading blank of a positive number stands where a negative one has its minus. The
        // window stores its own points in the same form, so these rows look like ones it has
        // written.
        execJob("INSERT INTO Profiles (x, y, xsort) VALUES (?, ' -1', ?)",
                {Value(x), Value(jobwindow::xsortKey(v, jobwindow::PointPrecision::Double))});
        execJob("INSERT INTO Faults (x, y, xsort) VALUES (?, ' 1', ?)",
                {Value(x), Value(jobwindow::xsortKey(v, jobwindow::PointPrecision::Double))});
    }
    open();
    for (data::DataControl* c : {&window->Profiles, &window->Faults}) {
        QStringList xs, keys;
        for (c->recordset().moveFirst(); !c->recordset().eof(); c->recordset().moveNext()) {
            xs << c->recordset().field(0).toText();
            keys << c->recordset().field("xsort").toText();
        }
        // The order comes from the value of x and not from xsort. By the keys alone 1005 would tie
        // with 5 and come before 12.5; by number it comes last.
        EXPECT_EQ(xs, QStringList({"-12.5", " 5", " 12.5", " 250.75", " 1005"}));
        // The stored key keeps its text form.
        EXPECT_EQ(keys, QStringList({"-012.5", " 005", " 012.5", " 250.7", " 005"}));
    }
}

TEST_F(JobWindowTest, DoubleClickAddsPointsOnlyOnTheTiebackPicture)
{
    // Ground zero is moved down to 3960 so that the picture has room on both sides of it. Points
    // at or above that line go to the ground profile, points below it to the failure surface.
    window->istieback = true;
    window->Graphiczero = 3960;
    window->pleaserun(false);
    // The double-click handler is given no position and uses that of the last mouse move, so a
    // move has to come before each click. Here x = (1420 - 420) / 80 = 12.5 and y = (3560 - 3960)
    // / 80 = -5, where negative means above ground zero.
    window->Form_MouseMove(1420, 3560);
    window->Form_DblClick();
    ASSERT_EQ(window->Profiles.recordset().recordCount(), 1);
    EXPECT_EQ(stored("Profiles", "x").toText(), " 12.5");
    EXPECT_EQ(stored("Profiles", "y").toText(), "-5");
    EXPECT_EQ(stored("Profiles", "xsort").toText(), " 012.5");
    EXPECT_TRUE(stale()); // a new point changes the job's data
    // A new point redraws the line it belongs to: the ground profile here, the failure surface
    // after the next click.
    EXPECT_EQ(window->draws.last(), "drawprofile");
    // 400 twips below ground zero give y = 400 / 80 = 5, so this point becomes a row of Faults
    // instead of Profiles.
    window->Form_MouseMove(1420, 4360);
    window->Form_DblClick();
    EXPECT_EQ(stored("Faults", "y").toText(), " 5");
    EXPECT_EQ(window->draws.last(), "drawFaults");
    window->Form_MouseMove(1420, 3960); // exactly on ground zero: a ground-profile point
    window->Form_DblClick();
    EXPECT_EQ(window->Profiles.recordset().recordCount(), 2);
    window->Form_MouseMove(1420, 1500); // above the picture
    window->Form_DblClick();
    // The position used next is the one that added the very first point, so the tieback flag is
    // the only thing left that can keep this click from adding another.
    window->istieback = false;
    window->Form_MouseMove(1420, 3560);
    window->Form_DblClick();
    EXPECT_EQ(window->Profiles.recordset().recordCount(), 2);
    EXPECT_EQ(window->Faults.recordset().recordCount(), 1);
}

// An edit in the point grid is rewritten before it is stored: the number at the start of the text
// is kept, the unit is dropped, and the sort key is made again from x.
TEST_F(JobWindowTest, PointGridEditsNormaliseKeyAndMarkStale)
{
    execJob("INSERT INTO Faults (x, y, xsort) VALUES (' 1', ' 1', ' 001')");
    open();
    window->pleaserun(false);
    window->DBGfaults->typeInto(0, 0, "7.25 ft");
    EXPECT_EQ(stored("Faults", "x").toText(), " 7.25");
    // The key has one decimal and the rest is cut off rather than rounded up: 7.25 becomes 007.2,
    // just as 250.75 gives 250.7 in the ordering test.
    EXPECT_EQ(stored("Faults", "xsort").toText(), " 007.2");
    // The third column shows the key. It has to follow the edit at once, or the grid would show a
    // key that no longer belongs to the x beside it.
    EXPECT_EQ(window->DBGfaults->cellText(0, 2), " 007.2");
    EXPECT_TRUE(stale());
    // Text with no number in it is stored as 0 in this grid, unlike in the text boxes, which
    // refuse such text with a message. The key stays as it was because it depends on x and this
    // edit changes y.
    window->DBGfaults->typeInto(0, 1, "deep");
    EXPECT_EQ(stored("Faults", "y").toText(), " 0");
    EXPECT_EQ(stored("Faults", "xsort").toText(), " 007.2");
}

// ---- bound text boxes ------------------------------------------------------------------------------

struct BoxCase {
    // The name picks both the box and the handler and has to match the spelling used in the
    // fixture, case included. A name that matches nothing there is taken as the water table.
    const char* handler;
    const char* typed;
    const char* field;
    const char* expected;  // stored text, or nullptr when nothing may change
};

// Lets a table of cases name a handler by text. The tests set the text of a box and call its
// commit handler directly, so they need neither a shown window nor a real change of focus.
class CommitHandlerTest : public JobWindowTest {
protected:
    // Has to pair names with boxes just as run pairs them with handlers. If the two differed, a
    // test would type into one box and commit another.
    jobwindow::BoundTextBox* box(const QString& h)
    {
        if (h == "txtdatumdepth_lostfocus") return window->TxtDatumdepth;
        if (h == "TxtDatumX_lostfocus") return window->TxtDatumX;
        if (h == "TXTEL_LostFocus") return window->TXTEL;
        if (h == "Txtia_lostfocus") return window->Txtia;
        if (h == "txtoc_lostfocus") return window->TxtOC;
        return window->TxtWatertable;
    }
    void run(const QString& h)
    {
        if (h == "txtdatumdepth_lostfocus") window->txtdatumdepth_lostfocus();
        else if (h == "TxtDatumX_lostfocus") window->TxtDatumX_lostfocus();
        else if (h == "TXTEL_LostFocus") window->TXTEL_LostFocus();
        else if (h == "Txtia_lostfocus") window->Txtia_lostfocus();
        else if (h == "txtoc_lostfocus") window->txtoc_lostfocus();
        else window->txtwatertable_lostfocus();
    }
};

// An accepted edit has three effects that are checked together: the normalised text is in the file
// and in the box, the calculation is marked stale, and just the part of the picture that depends
// on the field is drawn again.
TEST_F(CommitHandlerTest, NormalisationRedrawAndStaleMark)
{
    // Anchor numbers lose units and needless digits: "4.25 m" becomes 4.25 and "12.50" becomes
    // 12.5. An angle above 90 is brought down to 90 without a refusal. The two JobInfo fields keep
    // text such as "12 ft" as typed, and an emptied one is stored as None.
    const BoxCase cases[] = {
        {"txtdatumdepth_lostfocus", "12.50", "datumdepth", "12.5"},
        {"txtdatumdepth_lostfocus", "-3", "datumdepth", "-3"},
        {"TxtDatumX_lostfocus", "4.25 m", "datumx", "4.25"},
        {"TXTEL_LostFocus", "7 ft", "extensionlength", "7"},
        {"TXTEL_LostFocus", "0", "extensionlength", "0"},   // a typed 0 frees the slot
        {"TXTEL_LostFocus", "", "extensionlength", "0"},
        {"Txtia_lostfocus", "95", "installangle", "90"},
        {"Txtia_lostfocus", "90.5", "installangle", "90"},
        {"Txtia_lostfocus", "45.", "installangle", "45"},
        {"txtoc_lostfocus", "", "overburdencorrection", "None"},
        {"txtoc_lostfocus", "12 ft", "overburdencorrection", "12 ft"},
        {"txtwatertable_lostfocus", "", "watertable", "None"},
        {"txtwatertable_lostfocus", "12 ft", "watertable", "12 ft"},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(std::string(c.handler) + " <- " + c.typed);
        // Both JobInfo fields are set back before each case so that the typed text is a real
        // change. The anchor fields carry over from case to case: the length is already 0 when the
        // empty text is tried, and that still counts as an edit.
        execJob("UPDATE JobInfo SET overburdencorrection = '5', watertable = '8'");
        open();
        window->pleaserun(false);
        // Opening the job and setting the mark may draw as well, so the record is emptied just
        // before the edit and then holds the handler's own redraws.
        window->draws.clear();
        box(c.handler)->setText(c.typed);
        run(c.handler);
        // The overburden and water table fields are in JobInfo, the other four in Anchors. The
        // name of the handler therefore decides which table is read back and which redraw is
        // expected.
        const bool anchorBox = QString(c.handler).contains("txtoc", Qt::CaseInsensitive) == false
                               && QString(c.handler).contains("watertable", Qt::CaseInsensitive) == false;
        const Value v = stored(anchorBox ? "Anchors" : "JobInfo", c.field);
        EXPECT_EQ(v.toText(), c.expected);
        EXPECT_EQ(box(c.handler)->text(), c.expected);
        // The mark follows the edit and not a difference in the stored value: 95 typed over a
        // stored 90 is stored as 90 again and still marks the job stale.
        EXPECT_TRUE(stale());
        if (anchorBox)
            EXPECT_EQ(window->draws, QStringList({"drawanchors(True)"}));
        else if (QString(c.handler).startsWith("txtwater"))
            EXPECT_EQ(window->draws, QStringList({"drawwatertable"}));
        else
            EXPECT_TRUE(window->draws.isEmpty());
    }
}

// Leaving a box without typing must not make the results stale. The fields all hold values here;
// fields that are Null are written even without typing, as NullFieldsStoreZeroOrNone shows.
TEST_F(CommitHandlerTest, UnchangedBoxDoesNothing)
{
    window->pleaserun(false);
    for (const char* h : {"txtoc_lostfocus", "txtwatertable_lostfocus", "txtdatumdepth_lostfocus", "TxtDatumX_lostfocus",
                          "TXTEL_LostFocus", "Txtia_lostfocus"})
        run(h);
    EXPECT_FALSE(stale());
    EXPECT_TRUE(window->draws.isEmpty());
}

// What the run would refuse is refused at the box, once, with the range; the box shows the stored value.
TEST_F(CommitHandlerTest, AnAnchorNumberTheRunWouldRefuseIsRefusedWithItsRange)
{
    // 1e308 still fits a double while 1e309 overflows it, and both have to end in the same
    // message, quoting the text as typed. "-0" is refused as an angle because 0 lies outside that
    // range, whereas an angle above 90 is lowered to 90 instead of refused.
    const struct {
        const char* handler;
        const char* typed;
        const char* told;
    } cases[] = {
        {"TXTEL_LostFocus", "1e308", "\"1e308\" is not a valid anchor length. Please enter a length from 0 to 1000 ft (0 removes the anchor)."},
        {"TXTEL_LostFocus", "1e309", "\"1e309\" is not a valid anchor length. Please enter a length from 0 to 1000 ft (0 removes the anchor)."},
        {"TXTEL_LostFocus", "-5", "\"-5\" is not a valid anchor length. Please enter a length from 0 to 1000 ft (0 removes the anchor)."},
        {"Txtia_lostfocus", "-5", "\"-5\" is not a valid installation angle. Please enter an angle above 0 and up to 90 degrees."},
        {"Txtia_lostfocus", "-0", "\"-0\" is not a valid installation angle. Please enter an angle above 0 and up to 90 degrees."},
        {"txtdatumdepth_lostfocus", "-1e309", "\"-1e309\" is not a valid datum depth. Please enter a number from -1000 to 1000 ft."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.handler) + " <- " + c.typed);
        // A fresh open for each case puts the stored value back in the box, so the text read next
        // is what the box must return to after the refusal.
        open();
        window->pleaserun(false);
        const QString before = box(c.handler)->text();
        services.messages.shown.clear();
        box(c.handler)->setText(c.typed);
        run(c.handler);
        // Comparing with a list of one entry checks the wording and also that the refusal is told
        // once and not repeated by a second check further on.
        EXPECT_EQ(messages(), QStringList{QString::fromLatin1(c.told)});
        EXPECT_EQ(box(c.handler)->text(), before);
        EXPECT_FALSE(stale());
    }
    // Read after the whole table has run: if any refused length or angle had been written on the
    // way, it would show here.
    EXPECT_EQ(stored("Anchors", "extensionlength").toText(), "10");
    EXPECT_EQ(stored("Anchors", "installangle").toText(), "90");
    // A megabyte is quoted by its first 40 characters.
    open();
    services.messages.shown.clear();
    window->TXTEL->setText(QString(1 << 20, QLatin1Char('9')));
    window->TXTEL_LostFocus();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("\"" + QString(40, QLatin1Char('9')) + "...\" is not"));
}

// A number at the start is what makes an entry usable: "7 ft" passes as 7, while "ten" has none
// and is refused. It must not be read as 0, since a length of 0 takes the anchor out of the job.
TEST_F(CommitHandlerTest, TextThatIsNoNumberIsRefusedWithAMessage)
{
    for (const char* h : {"TXTEL_LostFocus", "txtdatumdepth_lostfocus", "Txtia_lostfocus", "TxtDatumX_lostfocus"}) {
        SCOPED_TRACE(h);
        open();
        window->pleaserun(false);
        const QString before = box(h)->text();
        services.messages.shown.clear();
        box(h)->setText("ten");
        run(h);
        // Fatal on purpose: the next line indexes the list, which would be out of range if no
        // message had been shown.
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].contains("\"ten\" is not a number"));
        EXPECT_EQ(box(h)->text(), before);
        EXPECT_FALSE(stale());
    }
    EXPECT_EQ(stored("Anchors", "extensionlength").toText(), "10"); // the anchor keeps its slot
}

// This field holds either a depth or a word for no water. Both are stored as typed, so reports can
// show the user's own wording, and other text is turned down.
TEST_F(CommitHandlerTest, WaterTableTakesADepthOrNoneAndRefusesOtherText)
{
    struct Case {
        const char* typed;
        const char* expected; // stored text; nullptr: refused with a message, the stored 8 kept
    };
    // "none", "n/a" and "Null" count as no water and keep their spelling, and a text of blanks
    // becomes None like an empty one. A depth may be negative and may carry a unit.
    const Case cases[] = {
        {"6", "6"},       {"-2.5", "-2.5"}, {"12 ft", "12 ft"}, {"", "None"},   {"None", "None"},
        {"none", "none"}, {"n/a", "n/a"},   {"Null", "Null"},   {"   ", "None"}, {"abc", nullptr},
        {"water", nullptr}, {"?", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        // Accepted cases overwrite the field, so 8 is put back each time. Otherwise a refused case
        // would be compared with whatever the case before it had stored.
        execJob("UPDATE JobInfo SET watertable = '8'");
        open();
        window->pleaserun(false);
        window->draws.clear();
        services.messages.shown.clear();
        window->TxtWatertable->setText(c.typed);
        window->txtwatertable_lostfocus();
        if (c.expected) {
            EXPECT_EQ(stored("JobInfo", "watertable").toText(), c.expected);
            EXPECT_TRUE(messages().isEmpty());
            EXPECT_TRUE(stale());
        } else {
            // A refusal must leave no trace: the file and the box both hold 8, the results stay
            // valid and nothing is drawn again.
            EXPECT_EQ(stored("JobInfo", "watertable").toText(), "8");
            ASSERT_EQ(messages().size(), 1);
            EXPECT_TRUE(messages()[0].contains(QStringLiteral("\"%1\" is not a water table depth").arg(c.typed)))
                << messages()[0].toStdString();
            EXPECT_EQ(window->TxtWatertable->text(), "8");
            EXPECT_FALSE(stale());
            EXPECT_TRUE(window->draws.isEmpty());
        }
    }
}

TEST_F(CommitHandlerTest, NegativeLengthIsRefusedAndZeroOrEmptyStillFreesTheSlot)
{
    struct Case {
        const char* typed;
        const char* expected; // stored length; nullptr: refused with a message, the stored 10 kept
    };
    // The two refused lengths have to come first. The stored length is not set back between cases,
    // and the check for 10 holds only until "0" has been accepted.
    const Case cases[] = {{"-5", nullptr}, {"-0.5 ft", nullptr}, {"0", "0"}, {"", "0"}, {"12", "12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        open();
        window->pleaserun(false);
        window->draws.clear();
        services.messages.shown.clear();
        window->TXTEL->setText(c.typed);
        window->TXTEL_LostFocus();
        if (c.expected) {
            EXPECT_EQ(stored("Anchors", "extensionlength").toText(), c.expected);
            EXPECT_TRUE(messages().isEmpty());
        } else {
            EXPECT_EQ(stored("Anchors", "extensionlength").toText(), "10");
            ASSERT_EQ(messages().size(), 1);
            EXPECT_TRUE(messages()[0].contains("Please enter a length from 0 to 1000 ft")) << messages()[0].toStdString();
            EXPECT_EQ(window->TXTEL->text(), "10");
            EXPECT_FALSE(stale());
            EXPECT_TRUE(window->draws.isEmpty());
        }
    }
}

// A Null field shows as an empty box, and its handler writes a definite value even though nothing
// was typed: 0 for the datum depth, None for the two texts. The job counts as changed afterwards.
TEST_F(CommitHandlerTest, NullFieldsStoreZeroOrNone)
{
    execJob("UPDATE Anchors SET datumdepth = NULL WHERE anchornumber = 1");
    execJob("UPDATE JobInfo SET overburdencorrection = NULL, watertable = NULL");
    open();
    EXPECT_EQ(window->TxtDatumdepth->text(), "");
    window->txtoc_lostfocus();
    window->txtwatertable_lostfocus();
    window->txtdatumdepth_lostfocus();
    EXPECT_EQ(stored("Anchors", "datumdepth").toText(), "0");
    EXPECT_EQ(stored("JobInfo", "overburdencorrection").toText(), "None");
    EXPECT_EQ(stored("JobInfo", "watertable").toText(), "None");
    EXPECT_TRUE(stale());
}

// Calls the six handlers one after another, as is done before a run so that text still standing in
// a box is not left out of the calculation. Each handler must store its own value without
// disturbing what is still typed in the other boxes.
TEST_F(CommitHandlerTest, RunDriverOrderCommitsEveryTypedValue)
{
    window->TxtOC->setText("20");
    window->TxtWatertable->setText("6");
    window->TxtDatumdepth->setText("1.5");
    window->TXTEL->setText("25");
    window->Txtia->setText("120");
    window->draws.clear();
    for (const char* h : {"txtoc_lostfocus", "txtwatertable_lostfocus", "txtdatumdepth_lostfocus", "TxtDatumX_lostfocus",
                          "TXTEL_LostFocus", "Txtia_lostfocus"})
        run(h);
    // One entry for the water table and three for the anchor: datum depth, length and angle. The
    // overburden box draws nothing, and the datum x box was not touched, so its handler adds no
    // entry.
    EXPECT_EQ(window->draws, QStringList({"drawwatertable", "drawanchors(True)", "drawanchors(True)", "drawanchors(True)"}));
    EXPECT_EQ(stored("JobInfo", "overburdencorrection").toText(), "20");
    EXPECT_EQ(stored("Anchors", "installangle").toText(), "90");
    EXPECT_EQ(stored("Anchors", "extensionlength").toText(), "25");
}

class OlderJobTest : public CommitHandlerTest {
protected:
    // The job is changed before the window opens it, so the window meets a file without the datumx
    // column from the start, together with a type that it does not know.
    void prepareJob() override
    {
        execJob("ALTER TABLE Anchors DROP COLUMN datumx");
        execJob("UPDATE JobInfo SET anchortype = 'pile'");
    }
};

TEST_F(OlderJobTest, NoDatumXAndUnknownTypeDoNotCrash)
{
    // Code that needs this value has to go through these two helpers: asking the recordset for the
    // field directly would ask for a column that the file does not have. Without the column the
    // value counts as 0.
    EXPECT_FALSE(jobwindow::hasDatumX(window->Anchors.recordset()));
    EXPECT_EQ(jobwindow::datumX(window->Anchors.recordset()), 0);
    EXPECT_EQ(window->TxtDatumX->text(), "");
    window->TxtDatumX->setText("3");
    window->TxtDatumX_lostfocus(); // nothing to store it in: nothing happens
    EXPECT_TRUE(messages().isEmpty());
    window->setcaption();
    EXPECT_TRUE(window->Caption().endsWith("pile -   - Bearing"));
    window->pleaserun(true);
    // The missing column must not get in the way of the other anchor fields, so a length is
    // committed and read back from the same table.
    window->TXTEL->setText("12");
    window->TXTEL_LostFocus();
    EXPECT_EQ(stored("Anchors", "extensionlength").toText(), "12");
}

TEST_F(JobWindowTest, DeveloperJobNameShowsThePlateOptions)
{
    // The option follows the text as it changes, without the box being left, and the word is
    // compared with regard to case: the same letters in lower case do nothing.
    window->TxtJobname->setText("quintor");
    EXPECT_FALSE(link.MNUVIEWOPTIONSVisible());
    window->TxtJobname->setText("QUINTOR");
    EXPECT_TRUE(link.MNUVIEWOPTIONSVisible());
    // The word is a setting of the job context.
    jobwindow::RecordingMainWindowLink other;
    // A second window with its own link is used, since the first link already has the options
    // visible and could not show whether the new setting took effect.
    RecordingWindow w(&other);
    w.job.keys.developerJobName = "BENCH";
    w.TxtJobname->setText("QUINTOR");
    EXPECT_FALSE(other.MNUVIEWOPTIONSVisible());
    w.TxtJobname->setText("BENCH");
    EXPECT_TRUE(other.MNUVIEWOPTIONSVisible());
    // An empty setting switches the mode off: an emptied job name does not open it.
    jobwindow::RecordingMainWindowLink none;
    RecordingWindow off(&none);
    off.job.keys.developerJobName = "";
    off.TxtJobname->setText("x");
    off.TxtJobname->setText("");
    EXPECT_FALSE(none.MNUVIEWOPTIONSVisible());
}

TEST_F(JobWindowTest, TypingIntoTheBoxesReachesTheFile)
{
    // The finished picture: a job from the template, values typed into the boxes and committed as a
    // user leaving them would, then the file, the caption and the mark are as they should be.
    execJob("INSERT INTO SoilLayers (depth, soiltype, N) VALUES (0, 'Sand', '10')");
    // The layer above and this configuration are what the run button needs, so the last check can
    // expect it to be shown. Method 2 with calculate 2 gives the caption tail compared near the
    // end.
    execJob("UPDATE Anchors SET leadconfiguration = 2, leadconfigurex = 0, method = '2', calculate = '2' WHERE anchornumber = 1");
    open();
    window->setCaption("Quorlex Work Page -- " + jobPath);
    window->setcaption();
    window->show();
    window->pleaserun(false);
    // Focus changes and key events depend on the window being on the screen, so the test waits for
    // that before it types.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    for (auto [b, text] : {std::pair{window->TXTEL, "22.50"}, std::pair{window->Txtia, "60"},
                           std::pair{window->TxtWatertable, "8"}, std::pair{window->TxtJobname, "Bridge 4"}}) {
        b->setFocus();
        // Selecting the old text makes the typing replace it. Without this "60" would be added to
        // the stored 90 instead of taking its place.
        b->selectAll();
        QTest::keyClicks(b, text);
        window->txtcomments->setFocus(); // leaving the box commits it
    }
    // The job name is entered and left once more without typing, which must leave the committed
    // "Bridge 4" as it is.
    window->TxtJobname->setFocus();
    window->txtboringno->setFocus();
    EXPECT_EQ(stored("Anchors", "extensionlength").toText(), "22.5");
    EXPECT_EQ(stored("Anchors", "installangle").toText(), "60");
    EXPECT_EQ(stored("JobInfo", "watertable").toText(), "8");
    EXPECT_EQ(stored("JobInfo", "JobName").toText(), "Bridge 4");
    EXPECT_EQ(window->Caption(), ("Quorlex Work Page -- " + jobPath + QString(70, ' ')).left(70)
                                     + "Helical Anchor - US Navy - Bearing & Friction");
    EXPECT_TRUE(stale());
    EXPECT_TRUE(runButtonShown());
}

// Each of the nine boxes commits what was typed when the user leaves it by moving the focus (not by a
// handler called in code): the typed text reaches its own field in the file.
TEST_F(JobWindowTest, LeavingEachOfTheNineBoxesCommitsIt)
{
    struct Case {
        // A pointer to a member lets the table name a box without naming a window; it is joined
        // with the fixture's window inside the loop.
        jobwindow::BoundTextBox* jobwindow::frmdocument::*box;
        const char* typed;
        const char* table;
        const char* field;
        const char* stored;
    };
    using W = jobwindow::frmdocument;
    // Number boxes store the normalised form, as with 3.50 becoming 3.5, while the name, boring
    // and comment boxes store the text unchanged. Each row has its own field, so a box bound to
    // the wrong one is found.
    const Case cases[] = {
        {&W::TxtJobname, "Pier 7", "JobInfo", "JobName", "Pier 7"},
        {&W::txtboringno, "B-12", "JobInfo", "BoringNo", "B-12"},
        {&W::txtcomments, "north abutment", "JobInfo", "Comment", "north abutment"},
        {&W::TxtWatertable, "14", "JobInfo", "WaterTable", "14"},
        {&W::TxtOC, "20", "JobInfo", "OverburdenCorrection", "20"},
        {&W::TxtDatumdepth, "3.50", "Anchors", "DatumDepth", "3.5"},
        {&W::TxtDatumX, "6", "Anchors", "DatumX", "6"},
        {&W::Txtia, "45", "Anchors", "InstallAngle", "45"},
        {&W::TXTEL, "25", "Anchors", "ExtensionLength", "25"},
    };
    open();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->TxtDatumX->show(); // shown for tiebacks only; this checks its commit
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        jobwindow::BoundTextBox* b = window.get()->*c.box;
        b->setFocus();
        // Fatal because the commit comes from losing the focus: a box that never had it would not
        // commit on leaving, and the check of the file would then fail for a misleading reason.
        ASSERT_TRUE(b->hasFocus());
        b->selectAll();
        QTest::keyClicks(b, c.typed);
        // Leave for a box that is not under test here, then check the file.
        (b == window->txtcomments ? window->txtboringno : window->txtcomments)->setFocus();
        EXPECT_EQ(stored(c.table, c.field).toText(), c.stored);
    }
}

// An activation selects the start of each box's text for typing over, but only the box with the focus
// shows a selection; a box the focus comes to afterwards shows its start selected then.
TEST_F(JobWindowTest, AfterAnActivationOnlyTheBoxWithTheFocusShowsASelection)
{
    // Each box in the list below needs some text, since an empty box could not show whether it has
    // been selected.
    execJob("UPDATE JobInfo SET JobName = 'Riverside Pump Station', BoringNo = 'B-12', Comment = 'north abutment', "
            "WaterTable = '8'");
    execJob("UPDATE Anchors SET DatumDepth = '2' WHERE anchornumber = 1");
    open();
    // A fatal failure inside a helper only ends the helper. The macro stops the test too, because
    // nothing below means anything unless the window is active.
    ASSERT_NO_FATAL_FAILURE(showActive());
    const std::vector<jobwindow::BoundTextBox*> boxes{window->TxtJobname, window->txtboringno, window->TxtWatertable,
                                                      window->txtcomments, window->Txtia, window->TxtDatumdepth,
                                                      window->TXTEL};
    // The soil grid is in the list as a control that is no text box: while it has the focus, none
    // of the boxes may show a selection.
    for (const char* focused : {"TxtJobname", "txtboringno", "Txtia", "TXTEL", "DbgSoil"}) {
        SCOPED_TRACE(focused);
        auto* control = window->findChild<QWidget*>(QString::fromLatin1(focused));
        ASSERT_NE(control, nullptr);
        control->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(control->hasFocus());
        // Called directly so that the activation happens at a known moment, after the focus has
        // settled on the control under test.
        jobwindow::Form_Activate(*window);
        for (jobwindow::BoundTextBox* box : boxes) {
            SCOPED_TRACE(box->objectName().toStdString());
            ASSERT_FALSE(box->text().isEmpty());
            EXPECT_EQ(box->selectedText(), box == control ? box->text() : QString());
        }
    }
    // The focus is on the soil grid: the next box given it shows its start selected, from its start.
    window->TxtDatumdepth->setFocus();
    EXPECT_EQ(window->TxtDatumdepth->selectedText(), "2");
    // The cursor stands at the start although the text is selected, so a long text shows its
    // beginning and not its end.
    EXPECT_EQ(window->TxtDatumdepth->cursorPosition(), 0);
    // A click puts the cursor where it is made, also when the window becomes active after the click.
    QApplication::setActiveWindow(nullptr);
    // This leaves the boxes waiting to select their start when the focus comes. The click below
    // has to cancel that, or the activation after it would select the text and move the cursor
    // away from where the user put it.
    jobwindow::Form_Activate(*window);
    jobwindow::BoundTextBox* comments = window->txtcomments;
    // Four pixels from the right edge is beyond the end of this short comment, so the click places
    // the cursor after the last character.
    QTest::mouseClick(comments, Qt::LeftButton, {}, QPoint(comments->width() - 4, comments->height() / 2));
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    ASSERT_TRUE(comments->hasFocus());
    EXPECT_EQ(comments->selectedText(), QString());
    EXPECT_EQ(comments->cursorPosition(), comments->text().size());
}

// Three levels for each of red, green and blue give 27 colours; without black and white 25 are
// left, one horizontal line for each.
TEST_F(JobWindowTest, TheColourTestDrawsTwentyFiveColouredLines)
{
    ASSERT_EQ(window->CmdColortest->text(), "COLORTEST");
    // The surface is emptied first, so the lines counted below come from the button alone.
    window->picture.Cls();
    window->CmdColortest->click();
    const std::vector<graphic::SurfaceSegment>& lines = window->picture.surface();
    // Fatal because front and back are read further down, which is undefined on an empty list.
    ASSERT_EQ(lines.size(), 25u);
    QSet<QRgb> colours;
    for (const graphic::SurfaceSegment& s : lines) {
        EXPECT_EQ(s.x1, 5000);
        EXPECT_EQ(s.x2, 7000);
        EXPECT_EQ(s.y1, s.y2);
        for (int level : {s.color.red(), s.color.green(), s.color.blue()})
            EXPECT_TRUE(level == 0 || level == 128 || level == 255) << level;
        // A set drops duplicates. 25 lines that leave 25 entries must therefore all differ in
        // colour, which the count of the lines alone would not show.
        colours.insert(s.color.rgb());
    }
    EXPECT_EQ(colours.size(), 25); // each once, black and white left out
    EXPECT_FALSE(colours.contains(QColor(0, 0, 0).rgb()));
    EXPECT_FALSE(colours.contains(QColor(255, 255, 255).rgb()));
    EXPECT_EQ(lines.front().y1, 4000);
    EXPECT_EQ(lines.back().y1, 6800);
}
