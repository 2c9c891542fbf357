// The job window's drawing procedures: each builds the drawing context of the window's document (its
// job, its public drawing variables, its picture) and the View menu's marks, runs the drawing
// procedure of the job graphic and puts what that placed or captioned onto the window's own widgets.

#include "jobwindow/frmdocument.h"
#include "jobwindow/gridheadings.h"
#include "jobwindow/redraw.h"

#include "data/programfolder.h"
#include "graphic/drawing.h"
#include "graphic/redraworder.h"

#include <QPushButton>
#include <QVariant>

namespace dorvik::jobwindow {

namespace {

// Dynamic property that holds a button's last drawn colour and, by being set at all, marks the
// button as placed by placeButton.
const char* const kBackColor = "dorvikBackColor";

// Takes the widgets' present state, in twips, as the starting values of a drawing. Whatever the
// drawing leaves alone is then written back unchanged by applyControls. Widgets that do not exist
// leave the defaults of WindowControls.
graphic::WindowControls readControls(frmdocument& w)
{
    graphic::WindowControls c;
    for (std::size_t i = 0; i < c.CmdTA.size(); ++i) {
        for (auto [button, place] : {std::pair{w.CmdTA[i], &c.CmdTA[i]}, std::pair{w.CmdBa[i], &c.CmdBa[i]}}) {
            // A button the drawing never placed keeps the design size of the drawing's buttons.
            if (!button || !button->property(kBackColor).isValid())
                continue;
            const QRectF r = w.twips(button);
            place->left = r.left();
            place->top = r.top();
            place->width = r.width();
            place->height = r.height();
            // isHidden() reads the button's own state. isVisible() would also be false while the
            // whole window is hidden, and the buttons would then be written back as hidden.
            place->visible = !button->isHidden();
            const QVariant colour = button->property(kBackColor);
            if (colour.isValid())
                place->backColor = colour.value<QColor>();
        }
    }
    if (w.lblrun)
        c.lblrunLeft = w.twips(w.lblrun).left();
    if (w.DbgPlates) {
        const QRectF r = w.twips(w.DbgPlates);
        c.resultGridLeft = r.left();
        c.resultGridWidth = r.width();
    }
    if (w.DbgSoil)
        c.soilGridWidth = w.twips(w.DbgSoil).width();
    c.LblMetric = w.picture.label(QStringLiteral("LblMetric")).caption;
    c.LblAnchorLength = w.picture.label(QStringLiteral("LblAnchorLength")).caption;
    c.Lblstatus = w.picture.label(QStringLiteral("Lblstatus")).caption;
    if (w.ImbAnchorBox)
        c.ImbAnchorBox = w.ImbAnchorBox->text();
    return c;
}

// Finds columns by field name, not position, and skips captions whose field the grid does not
// show. The headings are fitted last, since their new texts decide the fit.
void setCaptions(DataGrid* grid, const std::map<QString, QString>& captions)
{
    if (!grid)
        return;
    for (const auto& [field, caption] : captions) {
        const int column = grid->columnOfField(field);
        if (column >= 0)
            grid->setColumnCaption(column, caption);
    }
    fitHeadings(*grid);
}

void placeButton(frmdocument& w, QPushButton* button, const graphic::ButtonPlace& p)
{
    if (!button)
        return;
    w.place(button, p.left, p.top, p.width, p.height);
    // Kept beside the style sheet so that readControls gets the colour back as a QColor at the
    // next drawing.
    button->setProperty(kBackColor, p.backColor);
    button->setStyleSheet(QStringLiteral("background-color: %1;").arg(p.backColor.name()));
    button->setVisible(p.visible);
}

// Names the group of widgets a drawing may write back. With Other, applyControls touches no widget
// and only notifies the picture.
enum class Part { Soils, Frame, Anchors, Other };

void applyControls(frmdocument& w, const graphic::WindowControls& c, Part part)
{
    switch (part) {
    case Part::Soils:
        setCaptions(w.DbgSoil, c.soilGridCaptions);
        break;
    case Part::Frame:
        if (w.lblrun)
            w.setLeft(w.lblrun, c.lblrunLeft);
        // A negative width is skipped, so the soil grid keeps the one it has.
        if (w.DbgSoil && c.soilGridWidth >= 0)
            w.setControlWidth(w.DbgSoil, c.soilGridWidth);
        if (w.DbgPlates)
            w.setLeft(w.DbgPlates, c.resultGridLeft);
        setCaptions(w.DbgPlates, c.resultGridCaptions);
        w.picture.label(QStringLiteral("LblMetric")).caption = c.LblMetric;
        w.picture.label(QStringLiteral("LblAnchorLength")).caption = c.LblAnchorLength;
        if (w.ImbAnchorBox)
            w.ImbAnchorBox->setText(c.ImbAnchorBox);
        break;
    case Part::Anchors:
        for (std::size_t i = 0; i < c.CmdTA.size(); ++i) {
            placeButton(w, w.CmdTA[i], c.CmdTA[i]);
            placeButton(w, w.CmdBa[i], c.CmdBa[i]);
        }
        break;
    case Part::Other:
        break;
    }
    // Runs for every part, Other included, because the drawing may have changed the picture even
    // where no widget is written.
    w.picture.notify();
}

// Common path of the drawing procedures: read the widgets, build the context, draw, write one part
// back. The context and the controls are locals, so `draw` must finish its work before it returns
// and keep no reference to `cx`.
template <class Draw>
void run(frmdocument& w, Part part, Draw draw)
{
    // The engine's conversions read the display units from the context: keep them with the menu.
    w.job.mainWindow.displayMetric = w.mainWindow().MnuViewMetric();
    graphic::WindowControls controls = readControls(w);
    graphic::DrawingContext cx(w.document(), controls, data::programFolder());
    cx.view.graphAll = w.mainWindow().MnuViewGraphall();
    cx.view.soilGridLines = w.mainWindow().mnuviewgridlines();
    cx.view.outputGridLines = w.mainWindow().mnuviewOutputGrid();
    // Lets the drawing look up helix configuration words through the window, whose getconfigword
    // chooses the metric or the US text.
    cx.getconfigword = [&w](const Value& a, const Value& b) { return w.getconfigword(a, b); };
    draw(cx);
    applyControls(w, controls, part);
    // Only an anchor drawing sets the status here, and an empty panel text leaves both the label
    // and the status bar as they are. The second notify is needed because applyControls sent its
    // own before this caption changed.
    if (part == Part::Anchors && controls.statusBarPanel1 != QString()) {
        w.picture.label(QStringLiteral("Lblstatus")).caption = controls.Lblstatus;
        w.mainWindow().setStatusText(controls.statusBarPanel1);
        w.picture.notify();
    }
}

} // namespace

// Works out the text through a run with Part::Other, so no widget moves, and gets it out through
// the captured `status`. The comparison is with the same Lblstatus caption that drawanchors
// writes, so a text already shown by a drawing is not sent again.
void frmdocument::showAnchorStatus()
{
    if (!Anchors.isOpen() || !Anchors.recordset().hasCurrent())
        return;
    QString status;
    run(*this, Part::Other, [&status](graphic::DrawingContext& cx) { status = graphic::anchorStatusText(cx); });
    graphic::PictureLabel& label = picture.label(QStringLiteral("Lblstatus"));
    // Written only when it changes, so a window in the background never overwrites the status bar
    // of the active one with the same anchor again.
    if (status.isEmpty() || status == label.caption)
        return;
    label.caption = status;
    mainWindow().setStatusText(status);
    picture.notify();
}

// Part::Anchors writes back all the CmdTA and CmdBa buttons, and is the one part whose run also
// updates the status text.
void frmdocument::drawanchors(bool anchorupdate)
{
    run(*this, Part::Anchors, [anchorupdate](graphic::DrawingContext& cx) { graphic::drawanchors(cx, anchorupdate); });
}

void frmdocument::DrawGridlines()
{
    run(*this, Part::Other, [](graphic::DrawingContext& cx) { graphic::DrawGridlines(cx); });
}

// The only procedure here run as Part::Frame: it can shift the result grid and the run button,
// change the soil grid's width and rewrite the unit captions. Other drawings leave these widgets
// alone.
void frmdocument::drawdepthlines()
{
    run(*this, Part::Frame, [](graphic::DrawingContext& cx) { graphic::drawdepthlines(cx); });
}

void frmdocument::placeTorqueMarker()
{
    run(*this, Part::Other, [](graphic::DrawingContext& cx) { graphic::placeCurrentTorqueMarker(cx); });
}

void frmdocument::drawFaults()
{
    run(*this, Part::Other, [](graphic::DrawingContext& cx) { graphic::drawFaults(cx); });
}

void frmdocument::drawprofile()
{
    run(*this, Part::Other, [](graphic::DrawingContext& cx) { graphic::drawprofile(cx); });
}

// Of the widgets, only the soil grid's headings are written back; its width belongs to
// drawdepthlines.
void frmdocument::drawsoils()
{
    run(*this, Part::Soils, [](graphic::DrawingContext& cx) { graphic::drawsoils(cx); });
}

void frmdocument::drawwatertable()
{
    run(*this, Part::Other, [](graphic::DrawingContext& cx) { graphic::drawwatertable(cx); });
}

// Clearing is handed over as a callback, so fullRedrawInOrder decides when the picture is emptied
// relative to the drawings. The lambda holds `w` by reference and must not be kept beyond this
// call.
void fullRedraw(frmdocument& w)
{
    graphic::fullRedrawInOrder(w, [&] { w.picture.Cls(); });
}

} // namespace dorvik::jobwindow
