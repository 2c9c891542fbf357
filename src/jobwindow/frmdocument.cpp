#include "jobwindow/frmdocument.h"

#include "engine/module1.h"
#include "engine/overburden.h"
#include "engine/soilcorrelations.h"
#include "engine/soilrange.h"
#include "jobwindow/addanchor.h"
#include "jobwindow/backcolor.h"
#include "jobwindow/gridheadings.h"
#include "jobwindow/jobtables.h"
#include "engine/soilcorrelations.h"
#include "platform/services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <cmath>

namespace dorvik::jobwindow {

namespace soil = engine::soil;


namespace {
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);

// Soil grid columns by index.
enum SoilColumn { ColDepth = 0, ColSoilType = 1, ColN = 2, ColC = 3, ColPhi = 4, ColNQ = 5, ColGamma = 6,
                  ColGammaCalc = 7, ColNC = 8, ColBond = 9, ColPicture = 10, ColAdhesion = 11 };
} // namespace

frmdocument::frmdocument(MainWindowLink* mainWindow, QWidget* parent)
    : QWidget(parent), link_(mainWindow ? mainWindow : &MainWindowLink::none())
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    declarePicture();
    buildControls();
    watchBoundControls();
    Form_Initialize();
    Form_Load();
}

frmdocument::~frmdocument()
{
    announceClosing();
    // QWidget deletes the child controls only after this window's members (the job and its data
    // controls) are gone. A box that loses the focus while it is deleted would then commit into
    // controls that no longer exist, so the children are silenced and unhooked first.
    for (QObject* child : findChildren<QObject*>()) {
        child->removeEventFilter(this);
        child->blockSignals(true);
    }
    // The program-wide key preview calls this window: it goes before the window is half destroyed.
    removeEnterWalk();
    // So does the watch on the keyboard leaving the soil grid (a focused child deleted moves the focus).
    QObject::disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void frmdocument::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        announceClosing();
}

void frmdocument::announceClosing()
{
    if (closingAnnounced_)
        return;
    closingAnnounced_ = true;
    emit closingDown();
}

// ---------------------------------------------------------------------------------------------------
// Construction

void frmdocument::declarePicture()
{
    graphic::PictureModel& p = picture;
    p.declareImages("Soilbmp", 100);
    p.declareImage("ImgWaterTable");
    p.declareImage("ImgAnchorMove");
    p.declareImage("ImgDorvik");

    p.declareLines("LnAnchor", 20);
    p.declareLines("LnAP", 603);
    p.declareLines("LnDisc", 82);
    p.declareLines("LnConcreteLeft", 81);
    p.declareLines("LnConcreteRight", 81);
    p.declareLines("LnProfile", 30);
    p.declareLines("LnFaults", 30);
    p.declareLines("LnAnchorCap", 6);
    p.declareLines("Lngridhorizontal", 40);
    p.declareLines("LnGridVertical", 40);
    p.declareLines("LnGridThor", 50);
    p.declareLines("Lngridtver", 33);
    p.declareLine("LnWaterTable");
    for (const char* n : {"LnGraphH1", "LnGraphH2", "LnGraphH3", "LnGraphV1", "LnGraphV2", "LnGraphV3", "LnGraphV4"})
        p.declareLine(n);

    p.declareLabels("Label12", 100);
    p.declareLabels("Lblprofile", 30);
    p.declareLabels("LblFaults", 30);
    p.declareLabels("LblAnchorCap", 6);
    for (const char* n : {"LblGraphicZero", "LblGraphicRight", "LblDepthCover", "LblGraph1", "LblGraph2", "LblGraph3",
                          "LblGraph4", "Lblgraph5", "Lblgraph6", "LblGraphHC", "LBLGRAPH", "Lblstatus", "LblMetric",
                          "Lblxycoord", "lblxyanchor", "LblAnchorLength", "LblDatumDepth", "LblDatumX", "Lbldbgsoil",
                          "DbgLabel", "lBLDBGMIXED", "LblJobname", "LblBoringno", "LblComments", "LblWatertable",
                          "LblOC", "LblInstallAngle"})
        p.declareLabel(n);

    auto text = [&](const char* name, double l, double t, double w, double h, const QString& caption, bool visible) {
        graphic::PictureLabel& lb = p.label(name);
        lb.left = l;
        lb.top = t;
        lb.width = w;
        lb.height = h;
        lb.caption = caption;
        lb.visible = visible;
    };
    // Captions of the text boxes, the status and unit labels, and the notes under the soil grid.
    text("LblJobname", 100, 130, 1050, 285, QStringLiteral("Job Name:"), true);
    text("LblBoringno", 3950, 130, 1200, 285, QStringLiteral("Soil Boring No:"), true);
    text("LblComments", 6700, 130, 950, 285, QStringLiteral("Comments:"), true);
    text("LblWatertable", 100, 530, 1500, 285, QStringLiteral("Water Table Depth:"), true);
    text("LblOC", 2550, 530, 1100, 285, QStringLiteral("Critical Depth"), true);
    text("LblInstallAngle", 4650, 530, 1400, 285, QStringLiteral("Installation Angle:"), true);
    text("LblDatumDepth", 6800, 530, 1500, 285, QStringLiteral("Datum Depth:"), true);
    text("LblDatumX", 8950, 530, 150, 285, QStringLiteral("\\"), false);
    text("LblAnchorLength", 9900, 530, 1000, 285, QStringLiteral("Length:"), true);
    // The current anchor's description is written here as well as into the main window's status bar;
    // the label itself is shown only while Print Screen prints the window.
    text("Lblstatus", 100, 930, 9000, 285, QStringLiteral("Status:"), false);
    text("LblMetric", 11750, 850, 1200, 230, QStringLiteral("US units"), true);
    text("Lblxycoord", 100, 1250, 2500, 255, QStringLiteral("0  ,  0"), false);
    text("lblxyanchor", 2700, 1250, 2500, 255, QString(), false);
    text("Lbldbgsoil", 420, 4300, 6000, 255,
         QStringLiteral("Effective Unit Weight = In Situ Unit Weight - Weight of Water"), false);
    text("lBLDBGMIXED", 420, 4555, 6000, 450,
         QStringLiteral("Mixed and Mixed Fill layers require user defined bond values when using the U.S.Navy method "
                        "to determine friction capacity."),
         false);
    text("DbgLabel", 420, 1560, 2000, 255, QString(), false);
    text("LBLGRAPH", 7500, 3000, 3000, 400, QStringLiteral("Anchor Data Incomplete"), false);
    // The graph is shown at start (View > Graph is checked): its caption's visibility is that state.
    text("LblGraph1", 8145, 1080, 1900, 240, QStringLiteral("Theoretical Ult. Capacity"), true);
    p.label("LblGraph1").foreColor = kRed;
    p.label("LblGraph1").fontSize = 6.5;
    text("LblGraphicRight", 6645, 1300, 300, 255, QString(), true);
    text("LblGraphicZero", 40, 1450, 300, 255, QString(), true);
    p.label("lBLDBGMIXED").foreColor = kRed;
}

BoundTextBox* frmdocument::makeBox(data::DataControl& control, const QString& field)
{
    auto* box = new BoundTextBox(&control, field, this);
    box->setObjectName(field);
    return box;
}

void frmdocument::buildControls()
{
    surface = new graphic::PictureView(&picture, this);
    surface->setObjectName("surface");
    surface->lower();
    // Every handler of the window runs from the event loop under the one guard, with the window's scope.
    const data::ScopeSource scope = [this] { return guardScope(); };
    // Keeping the pointer's place writes nothing: no transaction on a move without a drag.
    data::connectGuarded(surface, &graphic::PictureView::mouseMoved, this,
            [this] { return pictureGrab_.item == PictureItem::None ? data::GuardScope{} : guardScope(); },
            [this](QPointF t) { pictureMouseMove(t); });
    data::connectGuarded(surface, &graphic::PictureView::mousePressed, this, scope,
            [this](QPointF t, Qt::MouseButton b, Qt::MouseButtons) { pictureMouseDown(t, b); });
    data::connectGuarded(surface, &graphic::PictureView::mouseReleased, this, scope,
            [this](QPointF t, Qt::MouseButton) { pictureMouseUp(t); });
    data::connectGuarded(surface, &graphic::PictureView::mouseDoubleClicked, this, scope,
            [this](QPointF t) { pictureDblClick(t); });

    TxtJobname = makeBox(JobInfo, "JobName");
    txtboringno = makeBox(JobInfo, "BoringNo");
    txtcomments = makeBox(JobInfo, "Comment");
    TxtWatertable = makeBox(JobInfo, "WaterTable");
    TxtOC = makeBox(JobInfo, "OverburdenCorrection");
    TxtDatumdepth = makeBox(Anchors, "DatumDepth");
    TxtDatumX = makeBox(Anchors, "DatumX");
    Txtia = makeBox(Anchors, "InstallAngle");
    TXTEL = makeBox(Anchors, "ExtensionLength");
    TxtJobname->setObjectName("TxtJobname");
    txtboringno->setObjectName("txtboringno");
    txtcomments->setObjectName("txtcomments");
    TxtWatertable->setObjectName("TxtWatertable");
    TxtOC->setObjectName("TxtOC");
    TxtDatumdepth->setObjectName("TxtDatumdepth");
    TxtDatumX->setObjectName("TxtDatumX");
    Txtia->setObjectName("Txtia");
    TXTEL->setObjectName("TXTEL");
    placement_.placeAll({{TxtJobname, {1200, 100, 2650, 315}},
                         {txtboringno, {5150, 100, 1500, 315}},
                         {txtcomments, {7650, 100, 5300, 315}},
                         {TxtWatertable, {1650, 500, 850, 315}},
                         {TxtOC, {3650, 500, 900, 315}},
                         {Txtia, {6050, 500, 700, 315}},
                         {TxtDatumdepth, {8250, 500, 650, 315}},
                         {TxtDatumX, {9150, 500, 650, 315}},
                         {TXTEL, {10900, 500, 700, 315}}});
    TxtDatumX->hide();

    const auto onLostFocus = [this, &scope](BoundTextBox* box, void (frmdocument::*handler)()) {
        data::connectGuarded(box, &BoundTextBox::lostFocus, this, scope, [this, handler] { (this->*handler)(); });
    };
    onLostFocus(TxtDatumdepth, &frmdocument::txtdatumdepth_lostfocus);
    onLostFocus(TxtDatumX, &frmdocument::TxtDatumX_lostfocus);
    onLostFocus(TXTEL, &frmdocument::TXTEL_LostFocus);
    onLostFocus(Txtia, &frmdocument::Txtia_lostfocus);
    onLostFocus(TxtOC, &frmdocument::txtoc_lostfocus);
    onLostFocus(TxtWatertable, &frmdocument::txtwatertable_lostfocus);
    for (BoundTextBox* b : {TxtJobname, txtboringno, txtcomments})
        data::connectGuarded(b, &BoundTextBox::lostFocus, this, scope, [this, b] { commitPlainText(b); });
    data::connectGuarded(TxtJobname, &QLineEdit::textChanged, this, scope, [this] { TxtJobname_Change(); });

    LstAnchorFamily = new QComboBox(this);
    LstAnchorFamily->setObjectName("LstAnchorFamily");
    LstAnchorFamily->addItems({"WJ1", "WJ4", "WJ5", "WJ6", "WJ7", "KV", "PX"});
    LstAnchorFamily->hide();

    DbgSoil = new DataGrid(&Soillayers,
                           {{"Depth feet", "Depth"},
                            {"SoilType", "SoilType"},
                            {"N", "N"},
                            {"Cohesion psf", "C"},
                            {"Angle of internal friction degrees", "Phi"},
                            {"Nq-sand bearing capacity factor", "NQ"},
                            {"In-Situ Unit weight pcf", "Gamma"},
                            {"Effective Unit Weight pcf", "GammaCalc"},
                            {"Nc-clay bearing capacity factor", "NC"},
                            {"Bond Value (psf)", "Adhesion"},
                            {"picturefile", "picturefile"},
                            {"Adhesion", "Adhesion"}},
                           this);
    DbgSoil->setObjectName("DbgSoil");
    DbgSoil->setAllowAddNew(true);
    // A layer comes into the job with its soil type: what is typed before it waits on the new line.
    DbgSoil->recordsetModel()->setNewRecordNeeds(ColSoilType);
    DbgSoil->setCaption(QStringLiteral("Soil Profile               (click on profile icon in toolbar to close)"));
    DbgSoil->setToolTip(DbgSoil->caption());
    place(DbgSoil, 420, 1700, 6000, 2600);
    DbgSoil->validateEdit = [this](int c, const QString& t) { return validateSoilCell(c, t); };
    DbgSoil->reportError = [this](const QString& m) { showMessage(m); };
    data::connectGuarded(DbgSoil, &DataGrid::afterColUpdate, this, scope, [this](int c) { DbgSoil_AfterColUpdate(c); });
    data::connectGuarded(DbgSoil, &DataGrid::rowColChange, this, scope,
            [this](int row, int col) { DbgSoil_RowColChange(row, col); });
    // The rows read again (a depth edit re-sorts the layers) take the current cell to its layer's new
    // row, quietly: a list open for that layer follows it there.
    data::connectGuarded(DbgSoil->recordsetModel(), &data::RecordsetModel::rowsSynced, this, scope, [this] {
        if (LstSoils && LstSoils->isVisible())
            placeSoilList();
    });
    watchSoilGridLeaving();

    DbgProfiles = new DataGrid(&Profiles, {{"x", "x"}, {"y", "y"}, {"xsort", "xsort"}}, this);
    DbgProfiles->setObjectName("DbgProfiles");
    place(DbgProfiles, 420, 5100, 2900, 2000);
    data::connectGuarded(DbgProfiles, &DataGrid::afterColUpdate, this, scope,
            [this](int c) { DbgProfiles_AfterColUpdate(c); });
    DBGfaults = new DataGrid(&Faults, {{"x", "x"}, {"y", "y"}, {"xsort", "xsort"}}, this);
    DBGfaults->setObjectName("DBGfaults");
    place(DBGfaults, 3500, 5100, 2900, 2000);
    // A point the file refuses (locked by another program) is told, as in the soil grid.
    for (DataGrid* g : {DbgProfiles, DBGfaults})
        g->reportError = [this](const QString& m) { showMessage(m); };
    installPointGridRows();
    data::connectGuarded(DBGfaults, &DataGrid::afterColUpdate, this, scope, [this](int c) { DBGfaults_AfterColUpdate(c); });

    DbgPlates = new DataGrid(&Plates,
                             {{"Anchor", "anchornumber"}, {"Depth", "platedepth"}, {"Qh", "qh"}, {"Qt", "qt"},
                              {"Truncated Qt", "trunkedqt"}, {"Torque", "insttorque"}, {"Series", "family"},
                              {"Group", "group"}, {"bcf", "bcf"}, {"", "underline"}},
                             this);
    DbgPlates->setObjectName("DbgPlates");
    DbgPlates->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The unit captions of the result columns are long ("Ultimate Helix Bearing Capacity (kips)"):
    // they wrap within their columns in a header three lines high.
    DbgPlates->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    DbgPlates->horizontalHeader()->setMinimumHeight(3 * DbgPlates->fontMetrics().height() + 6);
    place(DbgPlates, 6645, 1560, 6000, 6000);
    // The grid shows the six result columns; the series, the group and the rules are the reports'.
    for (const char* field : {"family", "group", "bcf", "underline"})
        DbgPlates->setColumnHidden(DbgPlates->columnOfField(QString::fromLatin1(field)), true);
    // Each column is as wide as its texts, so that a label such as "Friction Analysis Method:" reads
    // whole; the grid scrolls where the columns need more than its width.
    data::connectGuarded(DbgPlates->recordsetModel(), &data::RecordsetModel::rowsSynced, this, scope,
                         [this] { fitColumnsToTexts(*DbgPlates); });
    DbgSoilold = new DataGrid(&Soillayers, {{"Depth", "Depth"}, {"SoilType", "SoilType"}}, this);
    DbgSoilold->setObjectName("DbgSoilold");
    for (DataGrid* g : {DbgSoil, DbgProfiles, DBGfaults, DbgPlates, DbgSoilold}) {
        g->hide();
        g->viewport()->installEventFilter(this);
    }

    LstSoils = new QListWidget(this);
    LstSoils->setObjectName("LstSoils");
    LstSoils->addItems(soil::soilTypeNames());
    LstSoils->setToolTip(QStringLiteral("Select Soil Type"));
    place(LstSoils, 1000, 2000, 1800, 1700);
    LstSoils->hide();
    LstSoils->installEventFilter(this);
    data::connectGuarded(LstSoils, &QListWidget::itemClicked, this, scope,
            [this](QListWidgetItem* it) { LstSoils_Click(LstSoils->row(it)); });

    for (int i = 0; i < 20; ++i) {
        CmdTA[size_t(i)] = new QPushButton(this);
        CmdTA[size_t(i)]->setObjectName(QStringLiteral("CmdTA%1").arg(i));
        CmdTA[size_t(i)]->hide();
        CmdBa[size_t(i)] = new QPushButton(this);
        CmdBa[size_t(i)]->setObjectName(QStringLiteral("CmdBa%1").arg(i));
        CmdBa[size_t(i)]->hide();
    }
    auto button = [this](const char* name, const QString& caption, double l, double t, double w, double h) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        place(b, l, t, w, h);
        return b;
    };
    // The anchor stepping buttons sit in the row above the soil column, clear of the graph's captions
    // (which hang from the graph's top line at 1080 right of the soil column).
    CmdFirstanchor = button("CmdFirstanchor", QStringLiteral("goto first anchor"), 100, 900, 1700, 315);
    CmdAnchorMovePrevious = button("CmdAnchorMovePrevious", QStringLiteral("<"), 1850, 900, 400, 315);
    CmdAnchorMoveNext = button("CmdAnchorMoveNext", QStringLiteral(">"), 2300, 900, 400, 315);
    installAnchorButtons();
    installEnterWalk();
    ImbAnchorBox = button("ImbAnchorBox", QStringLiteral("Add Anchor"), 11750, 500, 1200, 315);
    data::connectGuarded(ImbAnchorBox, &QPushButton::clicked, this, scope, [this] { ImbAnchorBox_Click(*this); });
    lblrun = button("lblrun", QStringLiteral("CALCULATE NOW"), 5400, 4800, 2655, 975);
    QFont bold = lblrun->font();
    bold.setBold(true);
    bold.setPointSize(18);
    // The caption is 18-point bold; where this machine's fonts are wider than the button, it is set
    // just small enough to show whole.
    const int room = lblrun->width() - 12;
    while (bold.pointSize() > 8 && QFontMetrics(bold).horizontalAdvance(lblrun->text()) > room)
        bold.setPointSize(bold.pointSize() - 1);
    lblrun->setFont(bold);
    lblrun->hide();
    lblrun->installEventFilter(this);
    Cmdwait = button("Cmdwait", QStringLiteral("Calculating  Please wait "), 5400, 4800, 2655, 975);
    Cmdwait->hide();
    // The colour test sits in the strip between the boxes' row and the graph's top line, right of the
    // status line: it covers no caption, box or line, on screen or on a printed page.
    CmdColortest = button("CmdColortest", QStringLiteral("COLORTEST"), 9250, 820, 1300, 255);
    data::connectGuarded(CmdColortest, &QPushButton::clicked, this, scope, [this] { CmdColortest_Click(); });
}

// ---------------------------------------------------------------------------------------------------
// Form events

void frmdocument::Form_Initialize()
{
    factor = 80;
    dosoilwarning = true;
    Graphictop = 1560;
    Graphiczero = 1560;
    Graphicright = 6645;
    Graphicleft = 420;
    istieback = false;

    setWindowState(Qt::WindowNoState);
    setHeight(19000);
    setWidth(13500);

    graphic::PictureLabel& zero = picture.label("LblGraphicZero");
    zero.symbolFont = true;
    zero.fontName = QStringLiteral("wingdings");
    zero.caption = QString(QChar(231));
    zero.left = 40;
    zero.foreColor = kBlue;
    graphic::PictureLabel& right = picture.label("LblGraphicRight");
    right.foreColor = kBlue;
    right.symbolFont = true;
    right.fontName = QStringLiteral("wingdings");
    right.caption = QString(QChar(233));

    for (int i = 0; i < 30; ++i) {
        for (const char* name : {"Lblprofile", "LblFaults"}) {
            graphic::PictureLabel& m = picture.label(name, i);
            m.symbolFont = true;
            m.fontName = QStringLiteral("wingdings");
            m.caption = QString(QChar(108));
        }
        graphic::PictureLine& f = picture.line("LnFaults", i);
        f.drawMode = graphic::DrawMode::CopyPen;
        f.color = kRed;
        f.borderStyle = graphic::BorderStyle::InsideSolid;
        f.borderWidth = 2;
        graphic::PictureLine& pr = picture.line("LnProfile", i);
        pr.drawMode = graphic::DrawMode::Blackness;
        pr.borderWidth = 2;
    }

    graphic::PictureLabel& cover = picture.label("LblDepthCover");
    cover.top = Graphictop;
    cover.height = factor * 100;
    cover.left = 0;
    cover.width = 400;
    cover.caption.clear();
    cover.visible = true;
    picture.notify();
}

void frmdocument::Form_Load()
{
    // The add-anchor sound is played through the platform's sound service when an anchor is added;
    // there is no device to open beforehand.
}

void frmdocument::Form_MouseMove(float X, float Y)
{
    mousex = X;
    mousey = Y;
}

void frmdocument::Form_Resize()
{
    const double right = picture.label("LblGraphicRight").left;
    if (right + 1000 < Width())
        setControlWidth(DbgPlates, Width() - right - 300);
}

void frmdocument::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Keep the size in twips exact while the pixel size is the one it gives.
    if (twipsToPixels(widthTwips_) != width())
        widthTwips_ = pixelsToTwips(width());
    if (twipsToPixels(heightTwips_) != height())
        heightTwips_ = pixelsToTwips(height());
    if (surface)
        surface->setGeometry(0, 0, width(), height());
    Form_Resize();
}

void frmdocument::setWidth(double twipsWidth)
{
    widthTwips_ = twipsWidth;
    resizeWindow(twipsToPixels(twipsWidth), -1);
}

void frmdocument::setHeight(double twipsHeight)
{
    heightTwips_ = twipsHeight;
    resizeWindow(-1, twipsToPixels(twipsHeight));
}

void frmdocument::setBackColor(long long colour)
{
    backColor_ = colour;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colourOfNumber(colour));
    setPalette(pal);
    setAutoFillBackground(true);
}

QWidget* frmdocument::sizedWindow()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return frame;
    return this;
}

void frmdocument::resizeWindow(int widthPixels, int heightPixels)
{
    // Inside the main window the child window's frame is what has a size: it grows or shrinks by the
    // difference and its layout gives this window the new size. A minimized frame keeps its state; a
    // maximized one keeps filling the area and takes the size as the one Restore gives back.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (frame && frame->isMinimized())
        return;
    const bool maximized = frame && frame->isMaximized();
    QWidget* area = maximized ? frame->parentWidget() : nullptr;
    const bool updates = area && area->updatesEnabled();
    if (maximized) {
        if (area)
            area->setUpdatesEnabled(false);
        frame->showNormal();
        if (frame->layout())
            frame->layout()->activate(); // this window at its restored size
    }
    // The new size (taken after a restore): the given width or height, the other one kept.
    const QSize pixels(widthPixels < 0 ? width() : widthPixels, heightPixels < 0 ? height() : heightPixels);
    if (frame)
        frame->resize(frame->size() - size() + pixels);
    resize(pixels);
    if (maximized) {
        frame->showMaximized();
        if (area)
            area->setUpdatesEnabled(updates);
    }
    if (surface)
        surface->setGeometry(0, 0, width(), height());
}

// ---------------------------------------------------------------------------------------------------
// Control places

void frmdocument::place(QWidget* control, double left, double top, double width, double height)
{
    placement_.place(control, left, top, width, height);
}

QRectF frmdocument::twips(const QWidget* control) const
{
    return placement_.twips(control);
}

void frmdocument::setLeft(QWidget* control, double left)
{
    placement_.setLeft(control, left);
}

void frmdocument::setTop(QWidget* control, double top)
{
    placement_.setTop(control, top);
}

void frmdocument::setControlWidth(QWidget* control, double w)
{
    placement_.setWidth(control, w);
}

// ---------------------------------------------------------------------------------------------------
// Binding

void frmdocument::bindJob(const QString& jobFile, const QString& settingsDatabase)
{
    document_.bind(jobFile, settingsDatabase);
    refreshBoundControls();
}

void frmdocument::refreshBoundBoxes()
{
    for (BoundTextBox* b : {TxtJobname, txtboringno, txtcomments, TxtWatertable, TxtOC, TxtDatumdepth, TxtDatumX, Txtia,
                            TXTEL})
        b->showRecord();
    const Value family = currentField(Anchors, "AnchorFamily");
    LstAnchorFamily->setCurrentIndex(family.isNull() ? -1 : int(family.leadingNumber()));
}

void frmdocument::watchBoundControls()
{
    for (data::DataControl* control : {&JobInfo, &Anchors})
        watches_.push_back(std::make_unique<data::RecordsetWatch>(
            *control, [this](data::RecordsetChange, data::Bookmark) { scheduleSync(); }));
}

void frmdocument::scheduleSync()
{
    // The engine moves the current anchor many times in a run: one sync per turn of the event loop.
    runOnceLater(this, syncPending_, [this] { syncBoundControls(); });
}

void frmdocument::syncBoundControls()
{
    syncPending_ = false;
    for (BoundTextBox* b : {TxtJobname, txtboringno, txtcomments, TxtWatertable, TxtOC, TxtDatumdepth, TxtDatumX, Txtia,
                            TXTEL})
        b->followRecord();
    const Value family = currentField(Anchors, "AnchorFamily");
    LstAnchorFamily->setCurrentIndex(family.isNull() ? -1 : int(family.leadingNumber()));
    showAnchorStatus();
    for (DataGrid* g : {DbgSoil, DbgProfiles, DBGfaults, DbgPlates, DbgSoilold})
        if (g->reloadPending())
            g->reload();
}

void frmdocument::refreshBoundControls()
{
    refreshBoundBoxes();
    for (DataGrid* g : {DbgSoil, DbgProfiles, DBGfaults, DbgPlates, DbgSoilold})
        g->reload();
}

// ---------------------------------------------------------------------------------------------------
// Errors from the event loop

data::GuardScope frmdocument::guardScope()
{
    data::GuardScope scope;
    if (JobInfo.isOpen())
        scope.connection = JobInfo.recordset().sharedConnection();
    // A handler may wait while this window closes and goes: it is looked for when needed, not held.
    const QPointer<frmdocument> self(this);
    scope.reread = [self] {
        if (self)
            self->rereadShown();
    };
    scope.jobOpen = [self, file = scope.connection.get()] {
        return self && self->JobInfo.isOpen() && self->JobInfo.recordset().sharedConnection().get() == file;
    };
    return scope;
}

bool frmdocument::guarded(const std::function<void()>& handler)
{
    return data::guardEvent(handler, guardScope());
}

void frmdocument::rereadShown()
{
    if (!JobInfo.isOpen())
        return;
    const std::shared_ptr<data::Connection> file = JobInfo.recordset().sharedConnection();
    std::vector<data::Recordset*> shown;
    for (data::DataControl* c : {&JobInfo, &Anchors, &Soillayers, &Plates, &Profiles, &Faults})
        if (c->isOpen() && c->recordset().sharedConnection() == file)
            shown.push_back(&c->recordset());
    for (data::Recordset* rs : shown)
        rs->cancelUpdate();
    try {
        // A row the rollback took away leaves the first row current.
        for (data::Recordset* rs : shown)
            rs->requeryKeepingCurrent();
    } catch (const data::DataError&) {
        // The file cannot be read now (locked by another program): the rows in memory stay, and a
        // failed write never changed them.
    }
    refreshBoundControls();
}

// ---------------------------------------------------------------------------------------------------
// Messages and conversions

void frmdocument::showMessage(const QString& text)
{
    if (platform::MessageService* m = platform::services().messages)
        m->show(text, platform::Buttons::Ok, platform::Icon::None, QString());
}

// ---------------------------------------------------------------------------------------------------
// Results-stale mark, caption and product texts

void frmdocument::pleaserun(bool ACTION)
{
    if (ACTION) {
        DbgPlates->setTextColor(kRed);
        lblrun->show();
    } else {
        lblrun->hide();
        DbgPlates->setTextColor(kBlack);
    }
    // The button only offers a run that can work: soil layers, two failure points for a tieback and a
    // helix configuration on the current anchor.
    bool cannotRun = !Soillayers.isOpen() || Soillayers.recordset().recordCount() == 0;
    const Value type = currentField(JobInfo, "anchortype");
    if (!type.isNull() && type.toText().left(7) == QLatin1String("tieback")
        && (!Faults.isOpen() || Faults.recordset().recordCount() < 2))
        cannotRun = true;
    if (currentField(Anchors, "leadconfigurex").isNull())
        cannotRun = true;
    if (cannotRun)
        lblrun->hide();
}

void frmdocument::calculatenow()
{
    pleaserun(false);
    link_->setMnuViewGraphall(false);
    link_->mnurun_click(QStringLiteral("ALL"));
}

void frmdocument::lblrun_MouseDown(Qt::MouseButton button, float X, float Y)
{
    if (button == Qt::LeftButton) {
        calculatenow();
    } else if (button == Qt::RightButton) {
        lblrunPressX_ = X;
        lblrunPressY_ = Y;
    }
}

void frmdocument::lblrun_MouseMove(Qt::MouseButtons buttons, float X, float Y)
{
    if (buttons != Qt::RightButton)
        return;
    const QRectF r = twips(lblrun);
    place(lblrun, r.left() + X - lblrunPressX_, r.top() + Y - lblrunPressY_, r.width(), r.height());
}

static QString codeWord(const Value& v)
{
    return v.isNull() ? QStringLiteral(" ") : v.toText().trimmed();
}

static int codeNumber(const QString& code)
{
    double x = 0;
    if (!isWhollyNumber(code, &x) || x != double(int(x)))
        return -1;
    return int(x);
}

void frmdocument::setcaption()
{
    const Value type = currentField(JobInfo, "anchortype");
    if (type.isNull())
        return;
    QString typeText = type.toText();
    if (typeText == QLatin1String("tension"))
        typeText = QStringLiteral("Helical Anchor");
    else if (typeText == QLatin1String("compression"))
        typeText = QStringLiteral("Helical Pile");
    else if (typeText == QLatin1String("soilnail"))
        typeText = QStringLiteral("Kestrane");
    else if (typeText == QLatin1String("tieback"))
        typeText = QStringLiteral("Tieback");

    QString methodText;
    switch (codeNumber(codeWord(currentField(Anchors, "method")))) {
    case 0: methodText = QStringLiteral("Alpha"); break;
    case 1: methodText = QStringLiteral("Gouvenot"); break;
    case 2: methodText = QStringLiteral("US Navy"); break;
    case 3: methodText = QStringLiteral("User Defined"); break;
    default: methodText = QStringLiteral(" ");
    }
    QString calcText;
    switch (codeNumber(codeWord(currentField(Anchors, "calculate")))) {
    case 0:
        calcText = QStringLiteral("Bearing");
        methodText = QStringLiteral(" ");
        break;
    case 1: calcText = QStringLiteral("Friction"); break;
    case 2: calcText = QStringLiteral("Bearing & Friction"); break;
    default: calcText = QStringLiteral(" ");
    }
    const QString title = (Caption() + QString(70, QLatin1Char(' '))).left(70);
    setCaption(title + typeText + QStringLiteral(" - ") + methodText + QStringLiteral(" - ") + calcText);
}

QString frmdocument::getfamilyword(const Value& reqfamily)
{
    if (!AnchorFamily.isOpen())
        return QString();
    data::Recordset& rs = AnchorFamily.recordset();
    rs.moveFirst();
    const double reading = reqfamily.isNull() ? 0.0 : reqfamily.leadingNumber();
    const bool anchorHasSeries = !currentField(Anchors, "anchorfamily").isNull();
    int counter = 0;
    while (!rs.eof()) {
        if (anchorHasSeries && reading == counter)
            return currentField(rs, "selection").toText();
        ++counter;
        rs.moveNext();
    }
    return QString();
}

QString frmdocument::getconfigword(const Value& reqleadconfiguration, const Value& reqleadconfigurex)
{
    if (!LeadConfiguration.isOpen())
        return QString();
    data::Recordset& rs = LeadConfiguration.recordset();
    rs.moveFirst();
    const bool metric = JobInfo.isOpen() && engine::isMetricJob(job);
    const double count = reqleadconfiguration.leadingNumber();
    const double number = reqleadconfigurex.leadingNumber();
    while (!rs.eof()) {
        const QString key = currentField(rs, "menulevel").toText();
        if (leadingNumber(key.mid(0, 1)) == count + 1 && leadingNumber(key.mid(1, 1)) == number + 1)
            return currentField(rs, metric ? "selectionmetric" : "selection").toText();
        rs.moveNext();
    }
    return QString();
}

// ---------------------------------------------------------------------------------------------------
// Bound text boxes

QString frmdocument::anchorNumberRefusal(const QString& typed, const QString& what, AnchorNumber rule)
{
    const double x = typedLeadingNumber(typed);
    const bool metric = engine::isMetricJob(job);
    const QString unit = metric ? QStringLiteral("m") : QStringLiteral("ft");
    const double longest = metric ? engine::kLongestAnchorFeet * engine::kFootInMetres : engine::kLongestAnchorFeet;
    const auto refuse = [&](const QString& range) {
        return QStringLiteral("\"%1\" is not a valid %2. Please enter %3.").arg(textForMessage(typed), what, range);
    };
    switch (rule) {
    case AnchorNumber::Length:
        // A negative length would take the anchor out of the picture and the results unseen.
        if (!(x >= 0 && x <= longest))
            return refuse(QStringLiteral("a length from 0 to %1 %2 (0 removes the anchor)")
                              .arg(numberToTextTrimmed(longest), unit));
        return {};
    case AnchorNumber::Angle:
        // Above 90 the box stores 90; at 0 or below no anchor can be computed.
        if (!(x > 0 && std::isfinite(x)))
            return refuse(QStringLiteral("an angle above 0 and up to 90 degrees"));
        return {};
    case AnchorNumber::Plain:
        if (!(std::fabs(x) <= longest))
            return refuse(QStringLiteral("a number from -%1 to %1 %2").arg(numberToTextTrimmed(longest), unit));
        return {};
    }
    return {};
}

void frmdocument::commitAnchorNumber(BoundTextBox* box, const QString& what, AnchorNumber rule)
{
    if (!Anchors.isOpen())
        return;
    data::Recordset& rs = Anchors.recordset();
    // A job file of an earlier version has no horizontal datum: there is nothing to store.
    const int field = rs.fieldIndex(box->dataField());
    if (field < 0)
        return;
    // The text belongs to the anchor the box was filled from, wherever the cursor has gone since.
    const int row = box->shownRow();
    if (row < 0) {
        box->showRecord();
        return;
    }
    const Value stored = rs.valueAt(row, field);
    const QString typed = box->text();
    if (!stored.isNull() && typed == stored.toText())
        return;
    QString normal;
    if (typed.trimmed().isEmpty()) {
        normal = QStringLiteral("0");
    } else if (!hasLeadingNumber(typed)) {
        // Storing 0 here would silently free the anchor slot (a length of 0 is a free slot).
        showMessage(QStringLiteral("\"%1\" is not a number. Please enter the %2 as a number.")
                        .arg(textForMessage(typed), what));
        box->showText(stored.toText());
        return;
    } else {
        // What the run would refuse is refused here, the range named; the box shows the stored value.
        const QString refusal = anchorNumberRefusal(typed, what, rule);
        if (!refusal.isEmpty()) {
            showMessage(refusal);
            box->showText(stored.toText());
            return;
        }
        const double x = leadingNumber(typed);
        normal = numberToTextTrimmed(x, 15);
        if (rule == AnchorNumber::Angle && x > 90)
            normal = QStringLiteral("90");
    }
    box->showText(normal);
    // A write the file refuses is the guard's (eventguard.h): told once, and the box shows the stored
    // value again when the job is reread.
    rs.setBookmark(*box->shownRecord());
    rs.edit();
    rs.setField(field, Value(normal));
    rs.update();
    drawanchors(true);
    pleaserun(true);
}

data::Recordset* frmdocument::jobInfoRowFor(BoundTextBox* box)
{
    if (!JobInfo.isOpen())
        return nullptr;
    data::Recordset& rs = JobInfo.recordset();
    if (!rs.hasCurrent())
        rs.moveFirst();
    if (!rs.hasCurrent() || !rs.hasField(box->dataField()))
        return nullptr;
    return &rs;
}

void frmdocument::commitJobText(BoundTextBox* box, bool waterTable)
{
    data::Recordset* row = jobInfoRowFor(box);
    if (!row)
        return;
    data::Recordset& rs = *row;
    const Value stored = rs.field(box->dataField());
    QString typed = box->text();
    if (!stored.isNull() && typed == stored.toText())
        return;
    // The engine reads a water table as a depth or as none; any other text would be taken as water
    // at the surface.
    if (waterTable && !hasLeadingNumber(typed) && !engine::waterTableMeansNone(Value(typed))) {
        showMessage(QStringLiteral("\"%1\" is not a water table depth. Please enter the depth as a number, or "
                                   "None (or an empty box) for no water table.")
                        .arg(textForMessage(typed)));
        box->showText(stored.toText());
        return;
    }
    // A depth the run cannot read, or deeper than any soil layer either way, is refused here.
    if (hasLeadingNumber(typed)) {
        const double x = typedLeadingNumber(typed);
        const bool metric = engine::isMetricJob(job);
        const double deepest = metric ? engine::kDeepestLayerFeet * engine::kFootInMetres : engine::kDeepestLayerFeet;
        if (!(std::fabs(x) <= deepest)) {
            showMessage(QStringLiteral("\"%1\" is not a valid %2. Please enter a depth from -%3 to %3 %4.")
                            .arg(textForMessage(typed),
                                 waterTable ? QStringLiteral("water table depth") : QStringLiteral("overburden correction"),
                                 numberToTextTrimmed(deepest), metric ? QStringLiteral("m") : QStringLiteral("ft")));
            box->showText(stored.toText());
            return;
        }
    }
    // A blank water table box means no water table, as an empty one does.
    if (typed.isEmpty() || (waterTable && typed.trimmed().isEmpty()))
        typed = QStringLiteral("None");
    box->showText(typed);
    rs.edit();
    rs.setField(box->dataField(), Value(typed));
    rs.update();
    if (waterTable)
        drawwatertable();
    pleaserun(true);
}

void frmdocument::commitPlainText(BoundTextBox* box)
{
    data::Recordset* row = jobInfoRowFor(box);
    if (!row)
        return;
    data::Recordset& rs = *row;
    const Value stored = rs.field(box->dataField());
    const QString typed = box->text();
    if (!stored.isNull() && typed == stored.toText())
        return;
    if (stored.isNull() && typed.isEmpty())
        return;
    rs.edit();
    rs.setField(box->dataField(), Value(typed));
    rs.update();
    box->showText(typed);
}

void frmdocument::txtdatumdepth_lostfocus()
{
    commitAnchorNumber(TxtDatumdepth, QStringLiteral("datum depth"), AnchorNumber::Plain);
}
void frmdocument::TxtDatumX_lostfocus()
{
    commitAnchorNumber(TxtDatumX, QStringLiteral("horizontal datum"), AnchorNumber::Plain);
}
void frmdocument::TXTEL_LostFocus() { commitAnchorNumber(TXTEL, QStringLiteral("anchor length"), AnchorNumber::Length); }
void frmdocument::Txtia_lostfocus()
{
    commitAnchorNumber(Txtia, QStringLiteral("installation angle"), AnchorNumber::Angle);
}
void frmdocument::txtoc_lostfocus() { commitJobText(TxtOC, false); }
void frmdocument::txtwatertable_lostfocus() { commitJobText(TxtWatertable, true); }

void frmdocument::CmdColortest_Click()
{
    // The 25 colours whose red, green and blue levels are each 0, 128 or 255, black and white left
    // out, one line each, spread evenly from 4000 to 6800 twips down.
    const int levels[] = {0, 128, 255};
    std::vector<QColor> colours;
    for (int r : levels)
        for (int g : levels)
            for (int b : levels)
                if (!(r == 0 && g == 0 && b == 0) && !(r == 255 && g == 255 && b == 255))
                    colours.emplace_back(r, g, b);
    const double step = (6800.0 - 4000.0) / double(colours.size() - 1);
    for (size_t k = 0; k < colours.size(); ++k) {
        const double y = 4000 + step * double(k);
        picture.Line(5000, y, 7000, y, colours[k]);
    }
}

void frmdocument::TxtJobname_Change()
{
    if (!job.keys.developerJobName.isEmpty() && TxtJobname->text() == job.keys.developerJobName)
        link_->showMNUVIEWOPTIONS();
}

// ---------------------------------------------------------------------------------------------------
// Points added by double-click

void frmdocument::Form_DblClick()
{
    if (!istieback)
        return;
    const bool across = Graphicleft <= mousex && mousex <= Graphicright;
    const bool profile = across && Graphictop < mousey && mousey <= Graphiczero;
    const bool fault = across && mousey > Graphiczero;
    if (!profile && !fault)
        return;
    data::DataControl& control = profile ? Profiles : Faults;
    if (!control.isOpen())
        return;
    const float x = (mousex - Graphicleft) / factor;
    const float y = (mousey - Graphiczero) / factor;
    data::Recordset& rs = control.recordset();
    rs.addNew();
    rs.setField("x", Value(pointText(x, PointPrecision::Single)));
    rs.setField("y", Value(pointText(y, PointPrecision::Single)));
    rs.setField("xsort", Value(xsortKey(x, PointPrecision::Single)));
    rs.update();
    control.refresh();
    if (profile) {
        DbgProfiles->reload();
        drawprofile();
    } else {
        DBGfaults->reload();
        drawFaults();
    }
    pleaserun(true);
}

// ---------------------------------------------------------------------------------------------------
// Point grids

void frmdocument::applyPointEdit(DataGrid* grid, int column)
{
    if (!grid->control()->isOpen() || !grid->control()->recordset().hasCurrent())
        return;
    const QString field = grid->columnField(column);
    const double v = grid->currentValue(field).leadingNumber();
    grid->writeCurrent(field, Value(pointText(v, PointPrecision::Double)));
    if (field == QLatin1String("x"))
        grid->writeCurrent(QStringLiteral("xsort"), Value(xsortKey(v, PointPrecision::Double)));
    pleaserun(true);
}

void frmdocument::DbgProfiles_AfterColUpdate(int ColIndex) { applyPointEdit(DbgProfiles, ColIndex); }
void frmdocument::DBGfaults_AfterColUpdate(int ColIndex) { applyPointEdit(DBGfaults, ColIndex); }

// ---------------------------------------------------------------------------------------------------
// Soil grid

bool frmdocument::validateSoilCell(int column, const QString& text)
{
    if (column == ColSoilType)
        return isSoilTypeTaken(text);
    if (column == ColPicture)
        return true;
    if (text.trimmed().isEmpty())
        return true; // nothing typed; Nc keeps its single blank
    const QString caption = DbgSoil->columnCaption(column).trimmed();
    if (!hasLeadingNumber(text)) {
        showMessage(QStringLiteral("\"%1\" is not a number. Please enter a number for %2.")
                        .arg(textForMessage(text), caption));
        return false;
    }
    // What the run would refuse is refused here; the row keeps what it held.
    const QString refusal = engine::soilTextRefusal(job, DbgSoil->columnField(column), caption, text);
    if (refusal.isEmpty())
        return true;
    showMessage(refusal);
    return false;
}

bool frmdocument::isSoilTypeTaken(const QString& text)
{
    // Only the seven names are kept (in any letter case); anything else would be stored as no type.
    if (text.isEmpty() || !soil::storedTypeName(text).isNull())
        return true;
    showMessage(QStringLiteral("\"%1\" is not a soil type. Please enter one of these, or pick it from the list: %2.")
                    .arg(textForMessage(text), soil::soilTypeNames().join(QStringLiteral(", "))));
    return false;
}

namespace {
// What the new-layer line holds, as one text: a line told of is told again only when it changed.
QString heldLine(const data::RecordsetModel& model)
{
    QStringList cells;
    for (const auto& [column, text] : model.heldCells())
        cells << QString::number(column) + QLatin1Char('=') + text;
    return cells.join(QLatin1Char('\n'));
}
} // namespace

QString frmdocument::unfinishedSoilLayerMessage() const
{
    const data::RecordsetModel& model = *DbgSoil->recordsetModel();
    if (model.heldCells().empty())
        return QString();
    for (const auto& [column, text] : model.heldCells()) {
        if (column != ColDepth)
            continue;
        const QString unit = JobInfo.isOpen() && engine::isMetricJob(job) ? QStringLiteral("m") : QStringLiteral("ft");
        return QStringLiteral("The soil layer at %1 %2 was not added: it has no soil type yet. Choose its soil type "
                              "on the new line of the soil grid to add it.")
            .arg(numberToTextTrimmed(leadingNumber(text)), unit);
    }
    return QStringLiteral("The soil layer typed on the new line of the soil grid was not added: it has no soil "
                          "type yet. Choose its soil type there to add it.");
}

void frmdocument::tellUnfinishedSoilLayer()
{
    if (tellingUnfinished_ || !DbgSoil)
        return;
    tellingUnfinished_ = true;
    // The cell being typed counts: it is stored (on the new line, held) as leaving it would.
    if (!DbgSoil->isHidden())
        DbgSoil->commitOpenEdit();
    const QString line = heldLine(*DbgSoil->recordsetModel());
    if (!line.isEmpty() && line != toldUnfinished_) {
        toldUnfinished_ = line;
        showMessage(unfinishedSoilLayerMessage());
    }
    tellingUnfinished_ = false;
}

void frmdocument::watchSoilGridLeaving()
{
    // A line that became a layer, or was emptied, is a new line the next time.
    data::connectGuarded(DbgSoil, &DataGrid::afterColUpdate, this, [this] { return guardScope(); }, [this] {
        if (DbgSoil->recordsetModel()->heldCells().empty())
            toldUnfinished_.clear();
    });
    // The keyboard leaving the grid (and its type list) for another control of this window leaves the
    // line unfinished. Told on the next turn of the event loop, once the focus has moved.
    const auto inGrid = [this](const QWidget* w) {
        return w && (w == DbgSoil || DbgSoil->isAncestorOf(w) || w == LstSoils);
    };
    data::connectGuarded(qApp, &QApplication::focusChanged, this, data::ScopeSource{},
            [this, inGrid](QWidget* old, QWidget* now) {
                if (!inGrid(old) || !now || inGrid(now) || !isAncestorOf(now))
                    return;
                if (DbgSoil->recordsetModel()->heldCells().empty())
                    return;
                QTimer::singleShot(0, this, [this] { guarded([this] { tellUnfinishedSoilLayer(); }); });
            });
}

void frmdocument::placeSoilList()
{
    const int row = std::max(0, DbgSoil->currentRow());
    const QRectF grid = twips(DbgSoil);
    const double rowTop = pixelsToTwips(DbgSoil->rowViewportPosition(row) + DbgSoil->horizontalHeader()->height());
    const double colLeft = pixelsToTwips(DbgSoil->columnViewportPosition(ColSoilType) + DbgSoil->verticalHeader()->width());
    const QRectF list = twips(LstSoils);
    place(LstSoils, grid.left() + colLeft, grid.top() + rowTop, list.width(), list.height());
}

void frmdocument::DbgSoil_ButtonClick()
{
    placeSoilList();
    // The row's type is highlighted (else the first): the arrows go on from it and Enter takes the one
    // highlighted, never one left from another row.
    const int row = std::max(0, DbgSoil->currentRow());
    LstSoils->setCurrentRow(std::max(0, int(soil::soilTypeNames().indexOf(DbgSoil->cellText(row, ColSoilType)))));
    LstSoils->show();
    LstSoils->raise();
    LstSoils->setFocus();
}

void frmdocument::closeSoilList()
{
    // The keyboard goes back to the grid first: a list hidden with the focus would hand it on to the
    // next control of the window, out of the grid.
    if (LstSoils->hasFocus())
        DbgSoil->setFocus(Qt::OtherFocusReason);
    LstSoils->hide();
}

bool frmdocument::soilListKey(const QKeyEvent& key)
{
    const bool plain = !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool tab = plain && (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab);
    if (key.key() != Qt::Key_Escape && !tab)
        return false;
    guarded([&] {
        closeSoilList();
        // Tab and Shift+Tab go on along the row as they do from any cell of the grid.
        if (tab) {
            QKeyEvent again(QEvent::KeyPress, key.key(), key.modifiers(), key.text());
            QCoreApplication::sendEvent(DbgSoil, &again);
        }
    });
    return true;
}

void frmdocument::DbgSoil_RowColChange(int lastRow, int lastCol)
{
    if (inSoilChecks_)
        return;
    if (DbgSoil->currentColumn() == ColSoilType)
        DbgSoil_ButtonClick();
    // The checks look at the row being left.
    const int row = lastRow;
    if (row < 0 || !Soillayers.isOpen() || row >= Soillayers.recordset().recordCount())
        return;
    const QString type = DbgSoil->cellIsNull(row, ColSoilType) ? QStringLiteral(" ") : DbgSoil->cellText(row, ColSoilType);
    const double N = leadingNumber(DbgSoil->cellText(row, ColN));
    const double c = leadingNumber(DbgSoil->cellText(row, ColC));
    const double phi = leadingNumber(DbgSoil->cellText(row, ColPhi));
    const double gamma = leadingNumber(DbgSoil->cellText(row, ColGamma));
    const auto is = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (type == QLatin1String(n))
                return true;
        return false;
    };
    inSoilChecks_ = true;
    const auto backTo = [&](int column) {
        DbgSoil->setCurrentCellQuietly(DbgSoil->currentRow() < 0 ? row : DbgSoil->currentRow(), column);
        DbgSoil->setFocus();
    };
    if (lastCol == ColC) {
        if (is({"Clay", "1-Clay Fill", "Organics"}) && !(N > 0) && !(c > 0)) {
            showMessage(QStringLiteral("Please input either an N value or cohesion value."));
            backTo(ColN);
        }
        if (is({"Mixed", "3-Mixed Fill"}) && !(c > 0)) {
            showMessage(QStringLiteral("Please input cohesion value."));
            backTo(ColN);
        }
    } else if (lastCol == ColPhi) {
        if (is({"Sand", "2-Sand Fill"}) && !(N > 0) && !(phi > 0)) {
            showMessage(QStringLiteral("Please input either an N value or phi value."));
            DbgSoil->setFocus();
        }
        if (is({"Mixed", "3-Mixed Fill"}) && c > 0 && !(phi > 0)) {
            showMessage(QStringLiteral("Please input phi value"));
            DbgSoil->setFocus();
        }
        if (is({"Organics"}) && phi > 0) {
            showMessage(QStringLiteral("Organics must always have an angle of internale friction (phi) of zero."));
            DbgSoil->setFocus();
        }
    } else if (lastCol == ColGamma) {
        if (!(gamma > 0)) {
            showMessage(QStringLiteral("Please input in situ unit weight"));
            backTo(ColGamma);
        }
    }
    inSoilChecks_ = false;
}

void frmdocument::DbgSoil_AfterColUpdate(int ColIndex)
{
    dosoilwarning = true;
    DataGrid& g = *DbgSoil;
    if (!Soillayers.isOpen() || !Soillayers.recordset().hasCurrent())
        return;
    const soil::SoilLayerFields row{[&](const QString& f) { return g.currentValue(f); },
                                    [&](const QString& f, const Value& v) { g.writeCurrent(f, v); }};
    const soil::SoilColumnOutcome outcome = soil::applyGridColumnEdit(g.columnField(ColIndex), row, job);
    if (outcome.mixedBondNoteVisible) {
        graphic::PictureLabel& mixedNote = picture.label("lBLDBGMIXED");
        mixedNote.visible = *outcome.mixedBondNoteVisible;
        if (mixedNote.visible) {
            const QRectF grid = twips(DbgSoil);
            mixedNote.top = grid.top() + grid.height() + picture.label("Lbldbgsoil").height;
        }
        picture.notify();
    }
    // Layers are kept in order of their top depth (a depth edit puts the edited layer in its place),
    // and the soil column shows the layers as they stand now.
    // Run later from the event loop: an entry point of its own, under the window's guard.
    const bool reorder = outcome.reorderLayers;
    QMetaObject::invokeMethod(this, [this, reorder] {
        guarded([this, reorder] {
            if (!Soillayers.isOpen())
                return;
            data::Recordset& rs = Soillayers.recordset();
            const bool had = rs.hasCurrent();
            const data::Bookmark mark = had ? rs.bookmark() : 0;
            if (reorder)
                rs.requery();
            drawsoils();
            if (had && rs.rowOf(mark) >= 0)
                rs.setBookmark(mark);
            DbgSoil->reload();
        });
    }, Qt::QueuedConnection);
    pleaserun(true);
}

void frmdocument::LstSoils_Click(int ListIndex)
{
    closeSoilList();
    if (ListIndex < 0 || ListIndex >= int(soil::soilTypes().size()))
        return;
    // The pick belongs to the layer of the grid's current row, wherever the cursor has gone since.
    if (!Soillayers.isOpen())
        return;
    const QString name = soil::soilTypeNames().at(ListIndex);
    if (!DbgSoil->moveToCurrentRow()) {
        // On the new-layer line the pick adds the layer with that type, as the type typed there would.
        const int row = DbgSoil->currentRow();
        if (!DbgSoil->allowAddNew() || row < 0 || row != DbgSoil->rowCount() - 1
            || !DbgSoil->typeInto(row, ColSoilType, name) || !DbgSoil->moveToCurrentRow())
            return;
    }
    DbgSoil->writeCurrent(QStringLiteral("SoilType"), Value(name));
    DbgSoil->writeCurrent(QStringLiteral("picturefile"), Value(soil::pictureName(ListIndex)));
    // The Tab that ends the pick moves on to N.
    DbgSoil->setCurrentCellQuietly(Soillayers.recordset().absolutePosition(), ColN);
    DbgSoil->setFocus();
    // A picked type fills in its dependent values exactly as a typed one does.
    DbgSoil_AfterColUpdate(ColSoilType);
}

void frmdocument::LstSoils_LostFocus()
{
    LstSoils->hide();
}

// ---------------------------------------------------------------------------------------------------
// Dragging the grids with the right or middle button

void frmdocument::gridMouseDown(DataGrid* grid, Qt::MouseButton button, float X, float Y)
{
    if (button == Qt::LeftButton)
        return;
    graphic::PictureLabel& readout = picture.label("Lblxycoord");
    readout.caption.clear();
    readout.visible = true;
    picture.notify();
    drags_[grid] = GridDrag{true, X, Y};
}

void frmdocument::gridMouseMove(DataGrid* grid, float X, float Y)
{
    GridDrag& d = drags_[grid];
    if (!d.dragging)
        return;
    const QRectF r = twips(grid);
    const double newTop = roundHalfEven(r.top() + Y - d.y);
    const double newLeft = r.left() + X - d.x;
    const double leastTop = newLeft > Graphicright ? 0 : roundHalfEven(Graphictop);
    const double leastLeft = roundHalfEven(newTop >= Graphictop ? Graphicleft : Graphicright);
    if (newTop >= leastTop)
        setTop(grid, newTop);
    if (newLeft >= leastLeft && newLeft <= 15000)
        setLeft(grid, newLeft);
    const float x = float(roundDown((newLeft - Graphicleft) / factor, 0.1));
    const float depth = float(roundDown((newTop - Graphiczero) / factor, 0.1));
    picture.label("Lblxycoord").caption = numberToText(x, 7) + QStringLiteral("  ,  ") + numberToText(depth, 7);
    if (grid == DbgSoil) {
        const QRectF g = twips(grid);
        graphic::PictureLabel& note = picture.label("Lbldbgsoil");
        note.left = g.left();
        note.top = g.top() + g.height();
    }
    picture.notify();
}

void frmdocument::gridMouseUp(DataGrid* grid)
{
    drags_[grid].dragging = false;
    picture.label("Lblxycoord").visible = false;
    picture.notify();
    if ((grid == DbgProfiles || grid == DBGfaults) && grid->control()->isOpen()) {
        grid->control()->refresh();
        grid->reload();
        // The rows come in key order now: the markers are drawn again so each names its own row.
        grid == DbgProfiles ? drawprofile() : drawFaults();
    }
}

bool frmdocument::eventFilter(QObject* watched, QEvent* event)
{
    if (anchorEvent(watched, event) || pointGridKeyEvent(watched, event))
        return true;
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
    if (watched == lblrun) {
        if (!mouse)
            return false;
        const auto* me = static_cast<QMouseEvent*>(event);
        const float x = float(pixelsToTwips(me->position().x()));
        const float y = float(pixelsToTwips(me->position().y()));
        if (type == QEvent::MouseButtonPress)
            guarded([&] { lblrun_MouseDown(me->button(), x, y); });
        else if (type == QEvent::MouseMove)
            guarded([&] { lblrun_MouseMove(me->buttons(), x, y); });
        return true;
    }
    if (watched == LstSoils && type == QEvent::KeyPress)
        return soilListKey(*static_cast<QKeyEvent*>(event));
    if (watched == LstSoils && type == QEvent::FocusOut) {
        const auto* fe = static_cast<QFocusEvent*>(event);
        if (fe->reason() != Qt::PopupFocusReason)
            LstSoils_LostFocus();
        return false;
    }
    if (!mouse)
        return QWidget::eventFilter(watched, event);
    for (DataGrid* g : {DbgSoil, DbgProfiles, DBGfaults, DbgPlates}) {
        if (watched != g->viewport())
            continue;
        const auto* me = static_cast<QMouseEvent*>(event);
        const QPoint inGridPixels = g->viewport()->mapTo(g, me->position().toPoint());
        const float x = float(pixelsToTwips(inGridPixels.x()));
        const float y = float(pixelsToTwips(inGridPixels.y()));
        if (type == QEvent::MouseButtonPress && me->button() != Qt::LeftButton) {
            guarded([&] { gridMouseDown(g, me->button(), x, y); });
            return true;
        }
        if (type == QEvent::MouseMove && drags_.value(g).dragging) {
            guarded([&] { gridMouseMove(g, x, y); });
            return true;
        }
        if (type == QEvent::MouseButtonRelease && drags_.value(g).dragging) {
            guarded([&] { gridMouseUp(g); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace dorvik::jobwindow
