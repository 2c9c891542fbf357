// The anchor buttons of the job picture: selecting an anchor (by its buttons, "goto first anchor",
// "<" and ">"), dragging its tip and its head, and deleting it with the Delete key or the delete list.
// A tension job from the template drawn as the window draws it: anchor 1 (length 10, vertical) has its
// head at (2000, 1560) and its tip at (2000, 2360) twips, 80 twips to the foot.

#include "jobwindowtesting.h"

#include "jobwindow/activation.h"
#include "support/readable.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

using namespace dorvik;
using namespace dorvik::testing;

namespace {

// The selected anchor's head and tip are white, the others grey. The tests compare these with the
// dorvikBackColor property of the buttons.
const QColor kWhite(255, 255, 255);
const QColor kGrey(192, 192, 192);

// Calls the window's mouse, key and focus handlers directly, then compares button places in twips
// with the fields stored in the job file. Buttons, recordset positions and the helpers' index i
// count from 0, while anchor numbers count from 1, so CmdTA[2] belongs to anchor 3. A test calls
// draw() first, since the drawing gives the buttons the places that a drag starts from.
class AnchorEditingTest : public JobWindowTest {
protected:
    // Runs before the window opens the job, so the first load already has three anchors of
    // different lengths, the third one slanted.
    void prepareJob() override
    {
        execJob("UPDATE Anchors SET extensionlength = 12 WHERE anchornumber = 2");
        execJob("UPDATE Anchors SET extensionlength = 15, installangle = 63.4 WHERE anchornumber = 3");
        moreJob();
    }
    // Hook for derived fixtures, run after the changes above and still before the window opens the
    // job.
    virtual void moreJob() {}
    void draw()
    {
        // The recording window draws nothing unless this is set, and the buttons would then not be
        // placed.
        window->drawing = true;
        window->drawsoils();
        window->drawanchors(false);
        // Clears the stale mark, so a later stale() reports only what the test itself changed. The
        // recorded draws are emptied for the same reason.
        window->pleaserun(false);
        window->draws.clear();
    }
    QRectF head(int i) const { return window->twips(window->CmdTA[size_t(i)]); }
    QRectF tip(int i) const { return window->twips(window->CmdBa[size_t(i)]); }
    QColor colour(QPushButton* b) const { return b->property("dorvikBackColor").value<QColor>(); }
    int current() const { return window->Anchors.recordset().absolutePosition(); }
    // Takes the anchor number and reads the row at number - 1, which relies on the rows standing
    // in the order of their numbers.
    Value anchor(int number, const char* field) { return stored("Anchors", field, number - 1); }
    // A left-button drag of a tip or head by (dx, dy) twips, pressed 60 twips into the button.
    void dragTip(int i, double dx, double dy)
    {
        window->CmdBa_MouseDown(i, Qt::LeftButton, Qt::LeftButton, 60, 60);
        // Mouse coordinates count from the button's own corner, so the press offset of 60 is added
        // again to make the button travel exactly dx and dy.
        window->CmdBa_MouseMove(i, float(60 + dx), float(60 + dy));
        window->CmdBa_MouseUp(i);
    }
    void dragHead(int i, double dx, double dy)
    {
        window->CmdTA_MouseDown(i, Qt::LeftButton, Qt::LeftButton, 60, 60);
        window->CmdTA_MouseMove(i, float(60 + dx), float(60 + dy));
        window->CmdTA_MouseUp(i);
    }
    void showWindow()
    {
        window->show();
        // A failed ASSERT here leaves only this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
    }
};

} // namespace

// ---- selecting ---------------------------------------------------------------------------------------

TEST_F(AnchorEditingTest, AHeadOrTipTakingTheFocusSelectsItsAnchor)
{
    draw();
    // The order makes each step move to another anchor, backwards as well as forwards.
    for (int i : {2, 0, 1}) {
        SCOPED_TRACE(i);
        window->CmdTA_GotFocus(i);
        // Brings the boxes in line with the current record before the text is compared.
        window->syncBoundControls();
        EXPECT_EQ(current(), i);
        EXPECT_EQ(window->TXTEL->text(), anchor(i + 1, "extensionlength").toText());
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(colour(window->CmdTA[size_t(k)]), k == i ? kWhite : kGrey);
            EXPECT_EQ(colour(window->CmdBa[size_t(k)]), k == i ? kWhite : kGrey);
        }
        EXPECT_EQ(link.statusText, window->picture.label("Lblstatus").caption);
    }
    EXPECT_FALSE(stale()); // selecting changes no data
}

TEST_F(AnchorEditingTest, AClickOnATipSelectsItsAnchorAndChangesNothing)
{
    draw();
    showWindow();
    const QStringList before = {anchor(2, "installangle").toText(), anchor(2, "extensionlength").toText(),
                                anchor(2, "datumx").toText()};
    // Going from anchor 2 to 3 and back makes each click change the selection, so the redraw that
    // comes with selecting is tested along with the click.
    QTest::mouseClick(window->CmdBa[1], Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(window->CmdTA[2], Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(window->CmdBa[1], Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(colour(window->CmdTA[1]), kWhite);
    EXPECT_EQ(QStringList({anchor(2, "installangle").toText(), anchor(2, "extensionlength").toText(),
                           anchor(2, "datumx").toText()}),
              before);
    // Anchor 3 stands at 63.4 degrees: its redrawn buttons would give back a slightly other angle, and
    // a head click would have stored its layout place as a horizontal datum.
    EXPECT_EQ(anchor(3, "installangle").toText(), "63.4");
    EXPECT_EQ(anchor(3, "datumx").toText(), "0");
    EXPECT_FALSE(stale());
}

TEST_F(AnchorEditingTest, FirstPreviousAndNext)
{
    draw();
    window->CmdTA_GotFocus(2);
    QStringList walk;
    const auto step = [&](QPushButton* b) {
        b->click();
        walk << QString::number(current());
    };
    for (int k = 0; k < 3; ++k)
        step(window->CmdAnchorMovePrevious);
    for (int k = 0; k < 9; ++k)
        step(window->CmdAnchorMoveNext); // free slots are stepped through too
    // From index 2 the three steps back give 1, 0, 0 and the nine steps forward give 1 to 7, then
    // 7 twice: both ends hold instead of wrapping round.
    EXPECT_EQ(walk.join(' '), "1 0 0 1 2 3 4 5 6 7 7 7");
    // Selecting redraws with True; the tests of deletions and short drops expect False.
    EXPECT_EQ(window->draws.last(), "drawanchors(True)");
    window->CmdFirstanchor_GotFocus();
    EXPECT_EQ(current(), 0);
    // With anchor 1 deleted the first head shown is anchor 2's.
    window->CmdTA_KeyDown(0, 46);
    // Moves away from the start first, so that the jump to the first anchor has something to do.
    window->CmdTA_GotFocus(2);
    window->CmdFirstanchor_GotFocus();
    EXPECT_EQ(current(), 1);
}

TEST_F(AnchorEditingTest, TheSoilNailDialogSelectsTheSecondAnchor)
{
    draw();
    window->setCaption("Job");
    execJob("UPDATE Anchors SET calculate = '1' WHERE anchornumber = 2");
    // The update went to the file directly, so the recordset is read again before the head's focus
    // handler selects the anchor and sets the caption.
    window->Anchors.refresh();
    window->CmdTA_GotFocus(1);
    EXPECT_EQ(current(), 1);
    EXPECT_TRUE(window->Caption().endsWith("Friction"));
}

// ---- tip drag --------------------------------------------------------------------------------------

struct TipCase {
    const char* name;
    const char* material;
    // Null is a case of its own: with concrete it gives the same angle as friction.
    Value calculate;
    double dx, dy;       // twips from the tip's drawn place (2000, 2360)
    double angle;        // stored installangle
    const char* length;  // stored extensionlength
};

class TipDrop : public AnchorEditingTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(TipDrop, StoresLengthAndAngle)
{
    const TipCase& c = GetParam();
    execJob("UPDATE Anchors SET frictionmaterial = ?, calculate = ? WHERE anchornumber = 1",
            {Value(c.material), c.calculate});
    // SetUp has already opened the job with the old values, so a new window is made to read the
    // changed row. It starts with drawing off, which draw() turns on again.
    open();
    draw();
    dragTip(0, c.dx, c.dy);
    EXPECT_NEAR(anchor(1, "installangle").leadingNumber(), c.angle, 1e-6);
    EXPECT_EQ(anchor(1, "extensionlength").toText(), c.length);
    EXPECT_TRUE(stale());
    EXPECT_FALSE(window->picture.label("Lblxycoord").visible);
    EXPECT_FALSE(window->picture.label("lblxyanchor").visible);
}

// atan(2) is the slope measured from the vertical, about 63.435 degrees, which leaves 26.565 below
// the horizontal.
const double kShallow = 90 - std::atan(2.0) * 180 / 3.1415927; // 800 twips across, 400 down
INSTANTIATE_TEST_SUITE_P(
    Anchors, TipDrop,
    ::testing::Values(TipCase{"straight down", "CONCRETE", Value("0"), 0, 400, 90, "15"},
                      TipCase{"level with the head", "CONCRETE", Value("0"), 800, -800, 0, "10"},
                      TipCase{"grouted with friction", "CONCRETE", Value("2"), 800, -400, 45, "11.1"},
                      TipCase{"grouted friction by default", "CONCRETE", Value::null(), 800, -400, 45, "11.1"},
                      TipCase{"grouted bearing only", "CONCRETE", Value("0"), 800, -400, kShallow, "11.1"},
                      TipCase{"steel with friction", "STEEL", Value("2"), 800, -400, kShallow, "11.1"}),
    namedBy([](const TipCase& c) { return std::string(c.name); }));

TEST_F(AnchorEditingTest, TipReadoutsFollowTheDrag)
{
    draw();
    window->CmdBa_MouseDown(0, Qt::LeftButton, Qt::LeftButton, 60, 60);
    EXPECT_TRUE(window->picture.label("Lblxycoord").visible);
    EXPECT_TRUE(window->picture.label("lblxyanchor").visible);
    window->CmdBa_MouseMove(0, 60 + 800, 60 - 400);
    EXPECT_EQ(window->picture.label("Lblxycoord").caption, " 29.7  ,   5"); // (2800 - 420) / 80, (1960 - 1560) / 80
    // Both figures are cut, not rounded: 11.18 gives 11.1 and 26.565 gives 26.5.
    EXPECT_EQ(window->picture.label("lblxyanchor").caption, "Len 11.1 Deg 26.5");
    // Left of the head the tip stays where it was across; the readout follows the mouse.
    window->CmdBa_MouseMove(0, 60 - 1000, 60 + 100);
    // The move counts from the button's present place, (2800, 1960), so the mouse is at (1800,
    // 2060). 1800 is left of the head at 2000, so only the height changes, while the readout shows
    // (1800 - 420) / 80 = 17.25, cut to 17.2.
    EXPECT_EQ(tip(0).topLeft(), QPointF(2800, 2060));
    EXPECT_EQ(window->picture.label("Lblxycoord").caption, " 17.2  ,   6.2");
    // Above 1220 twips from the top it stays where it was down.
    window->CmdBa_MouseMove(0, 60 + 100, 60 - 900);
    // From (2800, 2060) the mouse goes to (2900, 1160). 1160 is above the limit of 1220, so this
    // time only the place across changes.
    EXPECT_EQ(tip(0).topLeft(), QPointF(2900, 2060));
    window->CmdBa_MouseUp(0);
}

TEST_F(AnchorEditingTest, ATipAboveTheHeadGivesANegativeAngle)
{
    draw();
    window->drawing = false; // the redraw would store a negative angle as 0
    dragTip(0, 640, -1120);
    // The tip lands at (2640, 1240), 640 across and 320 above the head: the same slope as
    // kShallow, upwards. The length is 715.5 / 80 = 8.94, cut to 8.9.
    EXPECT_NEAR(anchor(1, "installangle").leadingNumber(), -kShallow, 1e-6);
    EXPECT_EQ(anchor(1, "extensionlength").toText(), "8.9");
}

TEST_F(AnchorEditingTest, ADropWithinATenthOfTheLengthAtTheSameAngleWritesNothing)
{
    draw();
    // The tip ends 804 twips below the head. That differs from the stored 10 ft by less than a
    // tenth and the angle is still 90, so neither field is written and the results stay valid.
    dragTip(0, 0, 4); // 10.05 ft
    EXPECT_EQ(anchor(1, "extensionlength").toText(), "10");
    EXPECT_EQ(anchor(1, "installangle").toText(), "90");
    EXPECT_FALSE(stale());
}

TEST_F(AnchorEditingTest, APressAndReleaseWithoutMovementChangesNothing)
{
    draw();
    // Anchor 1 is vertical and anchor 3 slanted; the slanted one would show a change if its length
    // and angle were worked out again from rounded places.
    for (int i : {0, 2}) {
        // A move event without motion as well: anchor 3's tip stands at a fraction of a twip, which the
        // move rounds.
        window->CmdBa_MouseDown(i, Qt::LeftButton, Qt::LeftButton, 60, 60);
        window->CmdBa_MouseMove(i, 60, 60);
        window->CmdBa_MouseUp(i);
        window->CmdTA_MouseDown(i, Qt::LeftButton, Qt::LeftButton, 60, 60);
        window->CmdTA_MouseMove(i, 60, 60);
        window->CmdTA_MouseUp(i);
    }
    EXPECT_EQ(anchor(3, "installangle").toText(), "63.4");
    EXPECT_EQ(anchor(3, "extensionlength").toText(), "15");
    EXPECT_EQ(anchor(1, "datumx").toText(), "0");
    EXPECT_EQ(anchor(3, "datumx").toText(), "0");
    EXPECT_FALSE(stale());
}

TEST_F(AnchorEditingTest, AShortDropRedrawsEveryAnchorFromTheFirst)
{
    draw();
    window->CmdTA_GotFocus(0);
    // The tip rises from 2360 to 1640, 80 twips below the head.
    dragTip(0, 0, -720); // 1 ft
    EXPECT_EQ(anchor(1, "extensionlength").toText(), "0"); // the drawing frees a slot under 2 ft
    EXPECT_EQ(window->draws.last(), "drawanchors(False)");
    EXPECT_EQ(current(), 0);
    EXPECT_TRUE(window->CmdTA[0]->isHidden());
}

// Sends real mouse events to the button, so the way from the event to the handlers is tested too,
// with pixels turned into twips at 15 to the pixel.
TEST_F(AnchorEditingTest, ARealDragOfATip)
{
    draw();
    showWindow();
    QPushButton* b = window->CmdBa[0];
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(b, QPoint(2, 32)); // 30 pixels, 450 twips down
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(2, 32));
    // 800 + 450 = 1250 twips, and 1250 / 80 = 15.625, cut to 15.6.
    EXPECT_EQ(anchor(1, "extensionlength").toText(), "15.6");
    EXPECT_EQ(anchor(1, "installangle").toText(), "90");
    EXPECT_EQ(current(), 0);
    EXPECT_TRUE(stale());
}

// ---- head drag -------------------------------------------------------------------------------------

TEST_F(AnchorEditingTest, AHeadOfATensionJobMovesUpAndDownOnly)
{
    draw();
    dragHead(0, 400, 200);
    // The 400 twips across are ignored and the 200 down are kept, which stores 200 / 80 = 2.5 ft
    // as the depth.
    EXPECT_EQ(head(0).topLeft(), QPointF(2000, 1760));
    EXPECT_EQ(tip(0).topLeft(), QPointF(2000, 2560)); // the anchor keeps its length and angle
    EXPECT_EQ(anchor(1, "datumdepth").toText(), "2.5");
    EXPECT_EQ(anchor(1, "datumx").toText(), "0");
    EXPECT_EQ(anchor(1, "extensionlength").toText(), "10");
    EXPECT_TRUE(stale());
    // Not above the top of the picture.
    window->pleaserun(false);
    window->CmdTA_MouseDown(0, Qt::LeftButton, Qt::LeftButton, 60, 60);
    window->CmdTA_MouseMove(0, 60, 60 - 400);
    // The mouse is at 1760 - 400 = 1360, above ground zero at 1560, so the head stays. The readout
    // still follows the mouse: (1360 - 1560) / 80 = -2.5.
    EXPECT_EQ(head(0).top(), 1760);
    EXPECT_EQ(window->picture.label("Lblxycoord").caption, " 19.7  ,  -2.5");
    window->CmdTA_MouseUp(0);
    // The head was let go where it had been, so nothing is stored.
    EXPECT_FALSE(stale());
}

// The same anchors in a tieback job, where a head can also be moved across.
class TiebackAnchorTest : public AnchorEditingTest {
protected:
    void moreJob() override { execJob("UPDATE JobInfo SET anchortype = 'tieback'"); }
};

TEST_F(TiebackAnchorTest, AHeadMovesAcrossAndStoresItsDatum)
{
    draw();
    // Ground zero lies at 1560 + 30 * 80 = 3960 twips. The places below depend on it, so the test
    // stops here if it differs.
    ASSERT_EQ(window->Graphiczero, 3960); // 30 ft of ground above zero
    EXPECT_EQ(head(0).topLeft(), QPointF(420, 3960));
    dragHead(0, 400, -80);
    // 80 twips up is one foot above zero, hence the minus sign; 400 twips across from the edge at
    // 420 is 5 ft.
    EXPECT_EQ(anchor(1, "datumdepth").toText(), "-1");
    EXPECT_EQ(anchor(1, "datumx").toText(), "5");
    EXPECT_EQ(head(0).topLeft(), QPointF(820, 3880));
    EXPECT_EQ(tip(0).topLeft(), QPointF(820, 4680));
    // Not left of the soil picture.
    dragHead(0, -1000, 0);
    // 820 - 1000 would lie left of the edge at 420, so the head and its datum stay.
    EXPECT_EQ(anchor(1, "datumx").toText(), "5");
}

class OlderTiebackAnchorTest : public TiebackAnchorTest {
protected:
    void moreJob() override
    {
        TiebackAnchorTest::moreJob();
        // Removed before the window opens the job, so the window meets a table without this column
        // from the start.
        execJob("ALTER TABLE Anchors DROP COLUMN datumx");
    }
};

TEST_F(OlderTiebackAnchorTest, AHeadDropStoresTheDepthOnly)
{
    draw();
    dragHead(0, 400, 160);
    EXPECT_EQ(anchor(1, "datumdepth").toText(), "2");
    // The missing column has to be passed over without a message, while the depth is still
    // written.
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(stale());
}

// ---- deleting --------------------------------------------------------------------------------------

TEST_F(AnchorEditingTest, TheDeleteKeyFreesTheAnchorsSlot)
{
    draw();
    window->CmdTA_GotFocus(2);
    window->CmdTA_KeyDown(2, 65); // another key: nothing
    EXPECT_EQ(anchor(3, "extensionlength").toText(), "15");
    window->CmdTA_KeyDown(2, 46);
    // Deleting sets the length to 0 and leaves the row in the table, so the numbers of the other
    // anchors do not shift.
    EXPECT_EQ(anchor(3, "extensionlength").toText(), "0");
    EXPECT_EQ(anchor(2, "extensionlength").toText(), "12");
    // The selection goes back to the first anchor once the selected one is gone.
    EXPECT_EQ(current(), 0);
    EXPECT_EQ(window->draws.last(), "drawanchors(False)");
    EXPECT_TRUE(window->CmdTA[2]->isHidden());
    EXPECT_TRUE(stale());
}

TEST_F(AnchorEditingTest, TheDeleteListDeletesTheAnchorThatWasRightClicked)
{
    draw();
    // Highlighting a different anchor shows that the list acts on the one under the mouse and not
    // on the current record.
    window->CmdTA_GotFocus(0); // anchor 1 highlighted
    window->CmdTA_MouseDown(2, Qt::RightButton, Qt::RightButton, 5, 5);
    ASSERT_FALSE(window->LstDeleteAnchor->isHidden());
    EXPECT_EQ(window->twips(window->LstDeleteAnchor).topLeft(), head(2).topLeft());
    EXPECT_EQ(window->LstDeleteAnchor->count(), 2);
    window->LstDeleteAnchor_Click("Cancel");
    EXPECT_TRUE(window->LstDeleteAnchor->isHidden());
    EXPECT_EQ(anchor(3, "extensionlength").toText(), "15");
    EXPECT_FALSE(stale());
    // A right-click on the tip opens the same list as one on the head.
    window->CmdBa_MouseDown(2, Qt::RightButton, Qt::RightButton, 5, 5);
    window->LstDeleteAnchor_Click("Delete");
    EXPECT_EQ(anchor(3, "extensionlength").toText(), "0");
    EXPECT_EQ(anchor(1, "extensionlength").toText(), "10");
    EXPECT_TRUE(window->LstDeleteAnchor->isHidden());
    EXPECT_TRUE(stale());
    // A list chosen from again without a right-click deletes nothing.
    window->LstDeleteAnchor_Click("Delete");
    // The anchor that was right-clicked is forgotten once it is deleted, so a second Delete has no
    // target and must not fall back on the current anchor.
    EXPECT_EQ(anchor(1, "extensionlength").toText(), "10");
}

TEST_F(AnchorEditingTest, ARightClickAndAPickFromTheListOnTheScreen)
{
    draw();
    showWindow();
    QTest::mousePress(window->CmdTA[1], Qt::RightButton, {}, QPoint(3, 3));
    QTest::mouseRelease(window->CmdTA[1], Qt::RightButton, {}, QPoint(3, 3));
    ASSERT_FALSE(window->LstDeleteAnchor->isHidden());
    QListWidget* list = window->LstDeleteAnchor;
    const QRect item = list->visualItemRect(list->item(0));
    // visualItemRect() gives viewport coordinates, so the click goes to the viewport and not to
    // the list widget. The first item is Delete.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(anchor(2, "extensionlength").toText(), "0");
    EXPECT_EQ(anchor(1, "extensionlength").toText(), "10");
    EXPECT_TRUE(list->isHidden());
}

class NullAnchorTest : public AnchorEditingTest {
protected:
    void moreJob() override
    {
        // Clears the fields that the drawing and the drops read, so each of them has to cope with
        // Null.
        execJob("UPDATE Anchors SET installangle = NULL, datumdepth = NULL, frictionmaterial = NULL, calculate = NULL "
                "WHERE anchornumber = 1");
    }
};

TEST_F(NullAnchorTest, DropsOnAnAnchorWithNullFieldsWriteWhatWasDragged)
{
    draw();
    ASSERT_EQ(head(0).topLeft(), QPointF(2000, 1560)); // drawn vertical at ground zero
    window->CmdBa_MouseDown(0, Qt::LeftButton, Qt::LeftButton, 60, 60);
    window->CmdBa_MouseUp(0);
    EXPECT_TRUE(anchor(1, "installangle").isNull()); // a click stores nothing
    dragTip(0, 0, 400);
    // The angle was Null and drawn as 90. A real drag writes it out, although the anchor's
    // direction on the picture did not change.
    EXPECT_EQ(anchor(1, "installangle").toText(), "90");
    EXPECT_EQ(anchor(1, "extensionlength").toText(), "15");
    dragHead(0, 0, 80);
    EXPECT_EQ(anchor(1, "datumdepth").toText(), "1");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(AnchorEditingTest, AfterATipDropTheAngleBoxShowsItsTextFromTheStart)
{
    draw();
    window->place(window->Txtia, 6050, 500, 700, 315);
    // The tip lands 640 across and 1920 below the head, a slope of 3 to 1. That angle, about
    // 71.565 degrees, has many decimals and so gives the long text this test needs.
    dragTip(0, 640, 1120);
    window->syncBoundControls();
    const QString angle = anchor(1, "installangle").toText();
    ASSERT_GT(angle.size(), 8); // stored unrounded
    EXPECT_EQ(window->Txtia->text(), angle);
    EXPECT_EQ(window->Txtia->cursorPosition(), 0);
    // An activation selects the start of every box for typing, shown when the box has the focus, and
    // keeps showing it from the start.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // A box gets the keyboard focus only in the active window.
    QApplication::setActiveWindow(window.get());
    jobwindow::Form_Activate(*window);
    EXPECT_EQ(window->Txtia->cursorPosition(), 0);
    window->Txtia->setFocus();
    ASSERT_TRUE(window->Txtia->hasFocus());
    EXPECT_EQ(window->Txtia->selectedText(), angle);
    // The whole text is selected with the cursor at 0, so the selection runs backwards from the
    // end, which keeps the first digits in view.
    EXPECT_EQ(window->Txtia->cursorPosition(), 0);
}
