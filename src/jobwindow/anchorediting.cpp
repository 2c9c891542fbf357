// The anchor buttons of the job picture: a head button CmdTA(i) at each anchor's datum and a tip
// button CmdBa(i) at its tip, pair i belonging to the Anchors row at position i. Selecting a button
// makes its anchor the current record (the boxes, the status text and the highlight follow the
// current record); dragging the tip changes the anchor's length and angle, dragging the head its
// datum; the Delete key and the right-button delete list free the anchor's slot.
//
// A press and release without movement changes nothing; every change of an anchor marks the results
// stale.

#include "jobwindow/frmdocument.h"
#include "jobwindow/jobtables.h"

#include "graphic/jobreading.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>

namespace dorvik::jobwindow {

namespace {

const QColor kButtonGrey(192, 192, 192);
constexpr double kPi = 3.1415927;
// Tips never go above this height of the window (twips), where the job's header boxes are.
constexpr double kHighestTip = 1219;

int indexOf(const std::array<QPushButton*, 20>& buttons, const QObject* o)
{
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] == o)
            return int(i);
    return -1;
}

// Length and angle of an anchor from its head and tip corners (twips), in job length units and degrees
// from horizontal.
struct Shaft {
    double length = 0;
    double angle = 0;
};
Shaft shaftBetween(const QRectF& head, const QRectF& tip, double factor)
{
    const double dx = (tip.left() - head.left()) / factor;
    const double dy = (head.top() - tip.top()) / factor;
    Shaft s;
    s.length = std::sqrt(std::pow(tip.left() - head.left(), 2) + std::pow(tip.top() - head.top(), 2)) / factor;
    s.angle = dy == 0 ? 0.0 : 90 - std::fabs(std::atan(dx / dy)) * 180 / kPi;
    return s;
}

// A value rounded down to a tenth, as the decimal its text reads (so 2.3 is stored as exactly 2.3).
double tenthAsStored(double v)
{
    return numberToTextTrimmed(roundDown(v, 0.1), 7).toDouble();
}

} // namespace

void frmdocument::installAnchorButtons()
{
    for (auto* b : CmdTA)
        b->installEventFilter(this);
    for (auto* b : CmdBa)
        b->installEventFilter(this);
    CmdFirstanchor->installEventFilter(this);
    const data::ScopeSource scope = [this] { return guardScope(); };
    data::connectGuarded(CmdAnchorMovePrevious, &QPushButton::clicked, this, scope, [this] { CmdAnchorMovePrevious_Click(); });
    data::connectGuarded(CmdAnchorMoveNext, &QPushButton::clicked, this, scope, [this] { CmdAnchorMoveNext_Click(); });
    // "goto first anchor" hands its focus on at once; a click on it does the same.
    data::connectGuarded(CmdFirstanchor, &QPushButton::clicked, this, scope, [this] { CmdFirstanchor_GotFocus(); });

    LstDeleteAnchor = new QListWidget(this);
    LstDeleteAnchor->setObjectName("LstDeleteAnchor");
    LstDeleteAnchor->addItems({QStringLiteral("Delete"), QStringLiteral("Cancel")});
    place(LstDeleteAnchor, 10650, 900, 900, 500);
    LstDeleteAnchor->hide();
    LstDeleteAnchor->installEventFilter(this);
    data::connectGuarded(LstDeleteAnchor, &QListWidget::itemClicked, this, scope,
            [this](QListWidgetItem* it) { LstDeleteAnchor_Click(it->text()); });
}

bool frmdocument::anchorEvent(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == LstDeleteAnchor) {
        if (type == QEvent::FocusOut)
            LstDeleteAnchor_LostFocus();
        return false;
    }
    if (watched == CmdFirstanchor) {
        if (type == QEvent::FocusIn)
            guarded([&] { CmdFirstanchor_GotFocus(); });
        return false;
    }
    int index = indexOf(CmdTA, watched);
    const bool head = index >= 0;
    if (!head)
        index = indexOf(CmdBa, watched);
    if (index < 0)
        return false;
    switch (type) {
    case QEvent::FocusIn:
        guarded([&] { CmdTA_GotFocus(index); });
        return false;
    case QEvent::KeyPress:
        guarded([&] { CmdTA_KeyDown(index, static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete ? 46 : 0); });
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        // The buttons are handles, not push buttons: their own press and click are not wanted.
        const auto* me = static_cast<QMouseEvent*>(event);
        const float x = float(pixelsToTwips(me->position().x()));
        const float y = float(pixelsToTwips(me->position().y()));
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            guarded([&] {
                head ? CmdTA_MouseDown(index, me->button(), me->buttons(), x, y)
                     : CmdBa_MouseDown(index, me->button(), me->buttons(), x, y);
            });
        else if (type == QEvent::MouseMove) {
            if (anchorDrag_.dragging)
                guarded([&] { head ? CmdTA_MouseMove(index, x, y) : CmdBa_MouseMove(index, x, y); });
        } else {
            guarded([&] { head ? CmdTA_MouseUp(index) : CmdBa_MouseUp(index); });
        }
        return true;
    }
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------------
// Selecting and stepping

bool frmdocument::moveToAnchorRow(int Index)
{
    if (!Anchors.isOpen())
        return false;
    data::Recordset& rs = Anchors.recordset();
    rs.moveFirst();
    if (Index < 0 || Index >= rs.recordCount())
        return false;
    rs.setAbsolutePosition(Index);
    return true;
}

void frmdocument::selectAnchor(int Index)
{
    anchorDrag_.dragging = false;
    if (!moveToAnchorRow(Index))
        return;
    // The boxes and the status text follow the current record; the redraw highlights its pair.
    drawanchors(true);
    setcaption();
}

void frmdocument::CmdTA_GotFocus(int Index)
{
    selectAnchor(Index);
}

void frmdocument::CmdFirstanchor_GotFocus()
{
    for (QPushButton* head : CmdTA)
        if (!head->isHidden()) {
            const bool had = head->hasFocus();
            head->setFocus(Qt::OtherFocusReason);
            // Without a focus change (the head has it already, or the window is not active) the
            // anchor is selected here.
            if (had || !head->hasFocus())
                CmdTA_GotFocus(indexOf(CmdTA, head));
            return;
        }
}

void frmdocument::CmdAnchorMovePrevious_Click()
{
    stepAnchor(-1);
}

void frmdocument::CmdAnchorMoveNext_Click()
{
    stepAnchor(+1);
}

void frmdocument::stepAnchor(int step)
{
    if (!Anchors.isOpen())
        return;
    // Free slots are stepped through too; past either end the end row stays current.
    data::Recordset& rs = Anchors.recordset();
    if (step < 0) {
        rs.movePrevious();
        if (rs.bof())
            rs.moveFirst();
    } else {
        rs.moveNext();
        if (rs.eof())
            rs.moveLast();
    }
    drawanchors(true);
    // The caption names the current anchor's method and mode: it follows the step.
    setcaption();
}

// ---------------------------------------------------------------------------------------------------
// Readouts

void frmdocument::setReadout(double left, double top)
{
    const float x = float(roundDown((left - Graphicleft) / factor, 0.1));
    const float depth = float(roundDown((top - Graphiczero) / factor, 0.1));
    picture.label(QStringLiteral("Lblxycoord")).caption =
        numberToText(x, 7) + QStringLiteral("  ,  ") + numberToText(depth, 7);
    picture.notify();
}

void frmdocument::hideDragLabels()
{
    picture.label(QStringLiteral("Lblxycoord")).visible = false;
    picture.label(QStringLiteral("lblxyanchor")).visible = false;
    picture.notify();
}

bool frmdocument::endAnchorDrag(int Index, const QRectF& now, const QRectF& atPress)
{
    const bool wasDragging = anchorDrag_.dragging;
    hideDragLabels();
    anchorDrag_.dragging = false;
    // A click without movement changes nothing: the places the drawing gave the buttons would give
    // back the stored length and angle only to within a twip.
    const bool moved = wasDragging && anchorDrag_.pointerMoved && now.topLeft() != atPress.topLeft();
    if (moved && moveToAnchorRow(Index))
        return true;
    drawanchors(true);
    return false;
}

// ---------------------------------------------------------------------------------------------------
// Tip drag

void frmdocument::CmdBa_MouseDown(int Index, Qt::MouseButton button, Qt::MouseButtons buttons, float X, float Y)
{
    if (button == Qt::RightButton && buttons == Qt::RightButton) {
        openDeleteList(Index, CmdBa[size_t(Index)]);
        return;
    }
    anchorDrag_ = AnchorDrag{true, X, Y, twips(CmdTA[size_t(Index)]), twips(CmdBa[size_t(Index)]), false};
    graphic::PictureLabel& readout = picture.label(QStringLiteral("Lblxycoord"));
    readout.caption.clear();
    readout.visible = true;
    picture.label(QStringLiteral("lblxyanchor")).visible = true;
    picture.notify();
}

void frmdocument::CmdBa_MouseMove(int Index, float X, float Y)
{
    if (X != anchorDrag_.x || Y != anchorDrag_.y)
        anchorDrag_.pointerMoved = true;
    if (!(X > 10 || Y > 10))
        return;
    QPushButton* tipButton = CmdBa[size_t(Index)];
    QPushButton* headButton = CmdTA[size_t(Index)];
    const QRectF tip = twips(tipButton);
    const QRectF head = twips(headButton);
    const double newTop = roundHalfEven(tip.top() + Y - anchorDrag_.y);
    const double newLeft = tip.left() + X - anchorDrag_.x;
    graphic::PictureLine& shaft = picture.line(QStringLiteral("LnAnchor"), Index);
    if (anchorDrag_.dragging && newTop > kHighestTip) {
        setTop(tipButton, newTop);
        shaft.y2 = newTop;
    }
    // The tip stays right of the head and within the soil picture.
    if (anchorDrag_.dragging && newLeft >= roundHalfEven(head.left()) && newLeft <= roundHalfEven(Graphicright)) {
        setLeft(tipButton, newLeft);
        shaft.x2 = newLeft;
    }
    setReadout(newLeft, newTop);
    const Shaft s = shaftBetween(head, twips(tipButton), factor);
    picture.label(QStringLiteral("lblxyanchor")).caption = QStringLiteral("Len ")
        + numberToTextTrimmed(roundDown(s.length, 0.1), 7) + QStringLiteral(" Deg ")
        + numberToTextTrimmed(roundDown(s.angle, 0.1), 7);
    picture.notify();
}

void frmdocument::CmdBa_MouseUp(int Index)
{
    const QRectF head = twips(CmdTA[size_t(Index)]);
    const QRectF tip = twips(CmdBa[size_t(Index)]);
    if (!endAnchorDrag(Index, tip, anchorDrag_.tipAtPress))
        return;
    data::Recordset& rs = Anchors.recordset();
    Shaft s = shaftBetween(head, tip, factor);
    double a = s.angle;
    const Value material = rs.field(QStringLiteral("FRICTIONmaterial"));
    const Value calculate = rs.field(QStringLiteral("calculate"));
    const bool frictionComputed = calculate.isNull() || calculate.leadingNumber() != 0;
    // Grouted anchors whose friction is computed are installed at 45 degrees or steeper.
    if (!material.isNull() && material.toText() == QLatin1String("CONCRETE") && frictionComputed && a < 45)
        a = 45;
    if (tip.top() < head.top())
        a = -a;
    double L = roundDown(s.length, 0.1);
    const Value angleStored = rs.field(QStringLiteral("installangle"));
    const Value lengthStored = rs.field(QStringLiteral("extensionlength"));
    const double storedAngle = angleStored.isNull() ? 999.0 : angleStored.leadingNumber();
    const double storedLength = lengthStored.isNull() ? -9999.0 : lengthStored.leadingNumber();
    if (L >= storedLength - 0.1 && L <= storedLength + 0.1)
        L = storedLength;
    const bool written = L != storedLength || a != storedAngle;
    if (written) {
        rs.edit();
        rs.setField(QStringLiteral("INSTALLANGLE"), Value(a));
        rs.setField(QStringLiteral("EXTENSIONLENGTH"), Value(L));
        rs.update();
        pleaserun(true);
    }
    if (currentField(Anchors, QStringLiteral("extensionlength")).leadingNumber() > 2) {
        drawanchors(true);
    } else {
        // Too short to draw: the redraw of every anchor takes it out of the picture.
        rs.moveFirst();
        drawanchors(false);
    }
}

// ---------------------------------------------------------------------------------------------------
// Head drag

void frmdocument::CmdTA_MouseDown(int Index, Qt::MouseButton button, Qt::MouseButtons buttons, float X, float Y)
{
    if (button == Qt::RightButton && buttons == Qt::RightButton) {
        openDeleteList(Index, CmdTA[size_t(Index)]);
        return;
    }
    graphic::PictureLabel& readout = picture.label(QStringLiteral("Lblxycoord"));
    readout.caption.clear();
    readout.visible = true;
    picture.notify();
    anchorDrag_ = AnchorDrag{true, X, Y, twips(CmdTA[size_t(Index)]), twips(CmdBa[size_t(Index)]), false};
}

void frmdocument::CmdTA_MouseMove(int Index, float X, float Y)
{
    if (X != anchorDrag_.x || Y != anchorDrag_.y)
        anchorDrag_.pointerMoved = true;
    QPushButton* headButton = CmdTA[size_t(Index)];
    QPushButton* tipButton = CmdBa[size_t(Index)];
    const QRectF head = twips(headButton);
    const QRectF tip = twips(tipButton);
    const double newTop = roundHalfEven(head.top() + Y - anchorDrag_.y);
    const double newLeft = head.left() + X - anchorDrag_.x;
    // Only tiebacks and soil-nail walls place their heads across the picture.
    const bool across = hasTiebackGeometry(currentField(JobInfo, QStringLiteral("anchortype")));
    const double leftmost = across ? roundHalfEven(Graphicleft) : head.left();
    const double rightmost = across ? roundHalfEven(Graphicright) : head.left();
    graphic::PictureLine& shaft = picture.line(QStringLiteral("LnAnchor"), Index);
    if (anchorDrag_.dragging && newTop >= roundHalfEven(Graphictop)) {
        const double dy = newTop - head.top();
        setTop(headButton, newTop);
        setTop(tipButton, tip.top() + dy);
        shaft.y1 += dy;
        shaft.y2 += dy;
    }
    if (anchorDrag_.dragging && newLeft >= leftmost && newLeft <= rightmost) {
        const double dx = newLeft - head.left();
        setLeft(headButton, newLeft);
        setLeft(tipButton, tip.left() + dx);
        shaft.x1 += dx;
        shaft.x2 += dx;
    }
    setReadout(newLeft, newTop);
}

void frmdocument::CmdTA_MouseUp(int Index)
{
    const QRectF head = twips(CmdTA[size_t(Index)]);
    if (!endAnchorDrag(Index, head, anchorDrag_.headAtPress))
        return;
    data::Recordset& rs = Anchors.recordset();
    bool written = false;
    const double depth = tenthAsStored((head.top() - Graphiczero) / factor);
    const Value depthStored = rs.field(QStringLiteral("datumdepth"));
    if (depthStored.isNull() || depth != depthStored.leadingNumber()) {
        rs.edit();
        rs.setField(QStringLiteral("datumdepth"), Value(depth));
        rs.update();
        written = true;
    }
    // The horizontal datum is the head's place across the picture of a tieback or soil-nail wall; other
    // types lay their heads out by number, and that place is no datum to keep (it would move the
    // anchors of a job switched to a tieback later).
    const bool across = hasTiebackGeometry(currentField(JobInfo, QStringLiteral("anchortype")));
    if (across && hasDatumX(rs)) {
        const double x = tenthAsStored((head.left() - Graphicleft) / factor);
        if (x != datumX(rs)) {
            rs.edit();
            rs.setField(QStringLiteral("datumx"), Value(x));
            rs.update();
            written = true;
        }
    }
    drawanchors(true);
    if (written)
        pleaserun(true);
}

// ---------------------------------------------------------------------------------------------------
// Deleting

void frmdocument::deleteAnchor(int Index)
{
    // The row stays: a length of 0 frees the slot.
    if (moveToAnchorRow(Index)) {
        data::Recordset& rs = Anchors.recordset();
        rs.edit();
        rs.setField(QStringLiteral("EXTENSIONLENGTH"), Value(0));
        rs.update();
        pleaserun(true);
    }
    if (!Anchors.isOpen())
        return;
    Anchors.recordset().moveFirst();
    drawanchors(false);
}

void frmdocument::openDeleteList(int Index, QWidget* button)
{
    deleteListAnchor_ = Index;
    const QRectF at = twips(button);
    const QRectF list = twips(LstDeleteAnchor);
    place(LstDeleteAnchor, at.left(), at.top(), list.width(), list.height());
    LstDeleteAnchor->show();
    LstDeleteAnchor->raise();
    LstDeleteAnchor->setFocus();
}

void frmdocument::CmdTA_KeyDown(int Index, int KeyCode)
{
    if (KeyCode == 46)
        deleteAnchor(Index);
}

void frmdocument::LstDeleteAnchor_Click(const QString& item)
{
    LstDeleteAnchor->hide();
    const int anchor = deleteListAnchor_;
    deleteListAnchor_ = -1;
    // The anchor whose button was right-clicked, whichever is highlighted.
    if ((item + QString(10, QLatin1Char(' '))).toUpper().startsWith(QLatin1String("DELETE")) && anchor >= 0)
        deleteAnchor(anchor);
}

void frmdocument::LstDeleteAnchor_LostFocus()
{
    LstDeleteAnchor->hide();
}

} // namespace dorvik::jobwindow
