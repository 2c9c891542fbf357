// Editing on the job picture with the mouse: the ground-profile and failure-surface markers (drag a
// point, double-click to delete it), the water-table handle, the soil pictures (drag a layer's top),
// the width and depth-shown handles, and the layer labels and depth strip that open the soil-layer
// editor. The picture is one painted widget: the item under the press keeps the mouse until the
// release, as a control of its own would.
//
// A press and release without movement changes nothing; every change of job data marks the results
// stale.

#include "jobwindow/frmdocument.h"
#include "jobwindow/jobtables.h"

#include "graphic/jobreading.h"

#include <QKeyEvent>
#include <QListWidget>

#include <algorithm>
#include <cmath>

namespace dorvik::jobwindow {

namespace {

const QString kReadout = QStringLiteral("Lblxycoord");
const QString kProfileMarkers = QStringLiteral("Lblprofile");
const QString kFaultMarkers = QStringLiteral("LblFaults");
const QString kSoilPictures = QStringLiteral("Soilbmp");
const QString kLayerLabels = QStringLiteral("Label12");
const QString kWaterTable = QStringLiteral("ImgWaterTable");
const QString kWidthHandle = QStringLiteral("LblGraphicRight");
const QString kDepthHandle = QStringLiteral("LblGraphicZero");
const QString kDepthCover = QStringLiteral("LblDepthCover");
// The symbol's top lies this far above the water-table line; markers are centred on their point.
constexpr double kWaterSymbolAbove = 130;
constexpr double kMarkerOffset = 40;
// The extent handles stand this far left of (above) the edge they mark.
constexpr double kHandleOffset = 60;

// Int(v x 10) / 10 in single precision: a picture position in length units, rounded down to a tenth.
float tenthDown(double v)
{
    return float(std::floor(float(v * 10))) / 10;
}

// The layer a soil picture was drawn for, by the bookmark it carries; nullopt when that layer is gone.
std::optional<data::Bookmark> layerOfPicture(const graphic::PictureImage& picture, const data::Recordset& rs)
{
    bool ok = false;
    const data::Bookmark layer = picture.tag.toLongLong(&ok);
    if (!ok || rs.rowOf(layer) < 0)
        return std::nullopt;
    return layer;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Which item has the mouse

frmdocument::PictureGrab frmdocument::pictureItemAt(QPointF p) const
{
    struct Candidate {
        PictureItem item;
        QString name;
        bool image;
    };
    // Markers lie over everything; the handles over the strip and the pictures; labels over pictures.
    const Candidate candidates[] = {
        {PictureItem::ProfileMarker, kProfileMarkers, false}, {PictureItem::FaultMarker, kFaultMarkers, false},
        {PictureItem::WidthHandle, kWidthHandle, false},      {PictureItem::DepthHandle, kDepthHandle, false},
        {PictureItem::WaterTable, kWaterTable, true},         {PictureItem::LayerLabel, kLayerLabels, false},
        {PictureItem::DepthCover, kDepthCover, false},        {PictureItem::SoilPicture, kSoilPictures, true},
    };
    PictureGrab grab;
    for (const Candidate& c : candidates) {
        // Both marker kinds are one layer: the later declared lies on top.
        const QStringList among = c.item == PictureItem::ProfileMarker ? QStringList{kProfileMarkers, kFaultMarkers}
                                                                       : QStringList{c.name};
        const auto hit = c.image ? picture.imageAt(p, among) : picture.labelAt(p, among);
        if (!hit)
            continue;
        grab.item = hit->name.compare(kFaultMarkers, Qt::CaseInsensitive) == 0 ? PictureItem::FaultMarker : c.item;
        grab.index = hit->index;
        // Layer pictures and labels are numbered from 1; element 0 is never a layer.
        if ((grab.item == PictureItem::SoilPicture || grab.item == PictureItem::LayerLabel) && grab.index < 1)
            continue;
        grab.itemAtPress = pictureItemCorner(grab.item, grab.index);
        grab.x = float(p.x() - grab.itemAtPress.x());
        grab.y = float(p.y() - grab.itemAtPress.y());
        return grab;
    }
    return PictureGrab{};
}

QPointF frmdocument::pictureItemCorner(PictureItem item, int index) const
{
    const auto label = [&](const QString& name) {
        const graphic::PictureLabel& l = picture.label(name, index);
        return QPointF(l.left, l.top);
    };
    const auto image = [&](const QString& name) {
        const graphic::PictureImage& i = picture.image(name, index);
        return QPointF(i.left, i.top);
    };
    switch (item) {
    case PictureItem::ProfileMarker: return label(kProfileMarkers);
    case PictureItem::FaultMarker: return label(kFaultMarkers);
    case PictureItem::WaterTable: return image(kWaterTable);
    case PictureItem::SoilPicture: return image(kSoilPictures);
    case PictureItem::WidthHandle: return label(kWidthHandle);
    case PictureItem::DepthHandle: return label(kDepthHandle);
    case PictureItem::LayerLabel: return label(kLayerLabels);
    case PictureItem::DepthCover: return label(kDepthCover);
    case PictureItem::None: break;
    }
    return QPointF();
}

bool frmdocument::movedSincePress(PictureItem item, int index) const
{
    // Both: the pointer moved, and the item with it (a move of the pointer alone, or the rounding of a
    // fractional place to a whole twip, is no movement).
    return pictureGrab_.pointerMoved && pictureItemCorner(item, index) != pictureGrab_.itemAtPress;
}

void frmdocument::pictureMouseDown(QPointF p, Qt::MouseButton button)
{
    Q_UNUSED(button); // every handle moves with any button
    // A click elsewhere closes an open anchor delete list (the picture takes no focus from it).
    LstDeleteAnchor->hide();
    Form_MouseMove(float(p.x()), float(p.y()));
    pictureGrab_ = pictureItemAt(p);
    const PictureGrab& g = pictureGrab_;
    switch (g.item) {
    case PictureItem::ProfileMarker: Lblprofile_MouseDown(g.index, g.x, g.y); break;
    case PictureItem::FaultMarker: LblFaults_MouseDown(g.index, g.x, g.y); break;
    case PictureItem::WaterTable: ImgWaterTable_MouseDown(g.y); break;
    case PictureItem::SoilPicture: Soilbmp_MouseDown(g.index, g.y); break;
    case PictureItem::WidthHandle: LblGraphicRight_MouseDown(g.x); break;
    case PictureItem::DepthHandle: LblGraphicZero_MouseDown(g.y); break;
    default: break;
    }
}

void frmdocument::pictureMouseMove(QPointF p)
{
    Form_MouseMove(float(p.x()), float(p.y()));
    const PictureGrab& g = pictureGrab_;
    if (g.item == PictureItem::None) {
        const graphic::PictureLabel& cover = picture.label(kDepthCover);
        if (cover.visible && p.x() >= cover.left && p.x() < cover.left + cover.width && p.y() >= cover.top
            && p.y() < cover.top + cover.height)
            LblDepthCover_MouseMove(float(p.x() - cover.left), float(p.y() - cover.top));
        return;
    }
    // Positions within the item where it stands now, as its own mouse events would give them.
    const QPointF corner = pictureItemCorner(g.item, g.index);
    const float X = float(p.x() - corner.x());
    const float Y = float(p.y() - corner.y());
    switch (g.item) {
    case PictureItem::ProfileMarker: Lblprofile_MouseMove(g.index, X, Y); break;
    case PictureItem::FaultMarker: LblFaults_MouseMove(g.index, X, Y); break;
    case PictureItem::WaterTable: ImgWaterTable_MouseMove(Y); break;
    case PictureItem::SoilPicture: Soilbmp_MouseMove(g.index, X, Y); break;
    case PictureItem::WidthHandle: LblGraphicRight_MouseMove(X); break;
    case PictureItem::DepthHandle: LblGraphicZero_MouseMove(Y); break;
    case PictureItem::DepthCover: LblDepthCover_MouseMove(X, Y); break;
    default: break;
    }
}

void frmdocument::pictureMouseUp(QPointF p)
{
    const PictureGrab g = pictureGrab_;
    switch (g.item) {
    case PictureItem::ProfileMarker: Lblprofile_MouseUp(g.index); break;
    case PictureItem::FaultMarker: LblFaults_MouseUp(g.index); break;
    case PictureItem::WaterTable: ImgWaterTable_MouseUp(); break;
    case PictureItem::SoilPicture: Soilbmp_MouseUp(g.index); break;
    case PictureItem::WidthHandle: LblGraphicRight_MouseUp(); break;
    case PictureItem::DepthHandle: LblGraphicZero_MouseUp(); break;
    case PictureItem::LayerLabel: {
        // A click: released over the label it was pressed on.
        const PictureGrab over = pictureItemAt(p);
        pictureGrab_ = PictureGrab{};
        if (over.item == PictureItem::LayerLabel && over.index == g.index)
            Label12_Click(g.index);
        break;
    }
    default: break;
    }
    pictureGrab_ = PictureGrab{};
}

void frmdocument::pictureDblClick(QPointF p)
{
    Form_MouseMove(float(p.x()), float(p.y()));
    pictureGrab_ = PictureGrab{};
    const PictureGrab g = pictureItemAt(p);
    switch (g.item) {
    case PictureItem::ProfileMarker: Lblprofile_DblClick(g.index); break;
    case PictureItem::FaultMarker: LblFaults_DblClick(g.index); break;
    case PictureItem::WaterTable: ImgWaterTable_DblClick(); break;
    case PictureItem::DepthCover:
        LblDepthCover_MouseMove(g.x, g.y);
        LblDepthCover_DblClick();
        break;
    case PictureItem::None:
    case PictureItem::SoilPicture: Form_DblClick(); break;
    default: break; // the handles and layer labels have no double-click
    }
}

// ---------------------------------------------------------------------------------------------------
// Point markers

void frmdocument::Lblprofile_MouseDown(int Index, float X, float Y) { markerMouseDown(PictureItem::ProfileMarker, Index, X, Y); }
void frmdocument::Lblprofile_MouseMove(int Index, float X, float Y) { markerMouseMove(PictureItem::ProfileMarker, Index, X, Y); }
void frmdocument::Lblprofile_MouseUp(int Index) { markerMouseUp(PictureItem::ProfileMarker, Index); }
void frmdocument::Lblprofile_DblClick(int Index) { markerDblClick(PictureItem::ProfileMarker, Index); }
void frmdocument::LblFaults_MouseDown(int Index, float X, float Y) { markerMouseDown(PictureItem::FaultMarker, Index, X, Y); }
void frmdocument::LblFaults_MouseMove(int Index, float X, float Y) { markerMouseMove(PictureItem::FaultMarker, Index, X, Y); }
void frmdocument::LblFaults_MouseUp(int Index) { markerMouseUp(PictureItem::FaultMarker, Index); }
void frmdocument::LblFaults_DblClick(int Index) { markerDblClick(PictureItem::FaultMarker, Index); }

void frmdocument::pressItem(PictureItem item, int index, float X, float Y, bool clearReadout)
{
    pictureGrab_ = PictureGrab{item, index, X, Y, pictureItemCorner(item, index), false};
    graphic::PictureLabel& readout = picture.label(kReadout);
    if (clearReadout)
        readout.caption.clear();
    readout.visible = true;
    picture.notify();
}

bool frmdocument::releaseItem(PictureItem item, int index)
{
    const bool moved = pictureGrab_.item == item && movedSincePress(item, index);
    picture.label(kReadout).visible = false;
    picture.notify();
    pictureGrab_ = PictureGrab{};
    return moved;
}

void frmdocument::markerMouseDown(PictureItem kind, int Index, float X, float Y)
{
    pressItem(kind, Index, X, Y);
}

void frmdocument::markerMouseMove(PictureItem kind, int Index, float X, float Y)
{
    if (pictureGrab_.item != kind)
        return;
    pictureGrab_.pointerMoved |= X != pictureGrab_.x || Y != pictureGrab_.y;
    graphic::PictureLabel& marker = picture.label(kind == PictureItem::ProfileMarker ? kProfileMarkers : kFaultMarkers, Index);
    const double a = roundHalfEven(marker.top + Y - pictureGrab_.y);
    const double L = marker.left + X - pictureGrab_.x;
    if (a >= roundHalfEven(Graphictop))
        marker.top = a;
    if (L >= roundHalfEven(Graphicleft) && L <= roundHalfEven(Graphicright))
        marker.left = L;
    // The readout gives the marker's corner where the mouse asks for it, also where a limit held it.
    setReadout(L, a);
}

void frmdocument::markerMouseUp(PictureItem kind, int Index)
{
    const bool moved = releaseItem(kind, Index);
    const bool profile = kind == PictureItem::ProfileMarker;
    data::DataControl& control = profile ? Profiles : Faults;
    if (!moved || !control.isOpen())
        return;
    data::Recordset& rs = control.recordset();
    const graphic::PictureLabel& marker = picture.label(profile ? kProfileMarkers : kFaultMarkers, Index);
    const int row = marker.tag.toInt();
    if (rs.recordCount() == 0 || row < 0 || row >= rs.recordCount())
        return;
    rs.setAbsolutePosition(row);
    // The point under the marker's centre, rounded down to a tenth.
    const float y = tenthDown((marker.top + kMarkerOffset - Graphiczero) / factor);
    const float x = tenthDown((marker.left + kMarkerOffset - Graphicleft) / factor);
    rs.edit();
    rs.setField(QStringLiteral("x"), Value(pointText(x, PointPrecision::Single)));
    rs.setField(QStringLiteral("y"), Value(pointText(y, PointPrecision::Single)));
    rs.setField(QStringLiteral("xsort"), Value(xsortKey(x, PointPrecision::Single)));
    rs.update();
    // Read again in key order: the moved point takes its place along the surface.
    control.refresh();
    (profile ? DbgProfiles : DBGfaults)->reload();
    profile ? drawprofile() : drawFaults();
    pleaserun(true);
}

void frmdocument::markerDblClick(PictureItem kind, int Index)
{
    const bool profile = kind == PictureItem::ProfileMarker;
    data::DataControl& control = profile ? Profiles : Faults;
    if (!control.isOpen())
        return;
    data::Recordset& rs = control.recordset();
    const int row = picture.label(profile ? kProfileMarkers : kFaultMarkers, Index).tag.toInt();
    if (rs.recordCount() == 0 || row < 0 || row >= rs.recordCount())
        return;
    rs.moveFirst();
    rs.setAbsolutePosition(row);
    rs.deleteRecord();
    control.refresh();
    (profile ? DbgProfiles : DBGfaults)->reload();
    profile ? drawprofile() : drawFaults();
    pleaserun(true);
}

// ---------------------------------------------------------------------------------------------------
// Rows of the point grids

void frmdocument::installPointGridRows()
{
    for (DataGrid* grid : {DbgProfiles, DBGfaults}) {
        grid->setAllowAddNew(true);
        // A point typed on the new line carries x, y and its key from the start; the typed value is
        // normalised after it like every other edit.
        grid->recordsetModel()->fillNewRecord = [](data::Recordset& rs) {
            for (const char* name : {"x", "y"})
                if (rs.field(QString::fromLatin1(name)).isNull())
                    rs.setField(QString::fromLatin1(name), Value(pointText(0, PointPrecision::Double)));
            rs.setField(QStringLiteral("xsort"),
                        Value(xsortKey(rs.field(QStringLiteral("x")).leadingNumber(), PointPrecision::Double)));
        };
        grid->installEventFilter(this);
    }
}

bool frmdocument::pointGridKeyEvent(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || (watched != DbgProfiles && watched != DBGfaults))
        return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Delete)
        return false;
    // A cell being edited keeps the key: its editor has it first.
    auto* grid = static_cast<DataGrid*>(watched);
    guarded([&] { pointGridDeleteRow(grid); });
    return true;
}

void frmdocument::pointGridDeleteRow(DataGrid* grid)
{
    data::DataControl& control = *grid->control();
    if (!control.isOpen() || !grid->moveToCurrentRow())
        return;
    control.recordset().deleteRecord();
    control.refresh();
    grid->reload();
    grid == DbgProfiles ? drawprofile() : drawFaults();
    pleaserun(true);
}

// ---------------------------------------------------------------------------------------------------
// Water table

void frmdocument::ImgWaterTable_MouseDown(float Y)
{
    pressItem(PictureItem::WaterTable, 0, 0, Y);
}

void frmdocument::ImgWaterTable_MouseMove(float Y)
{
    if (pictureGrab_.item != PictureItem::WaterTable)
        return;
    pictureGrab_.pointerMoved |= Y != pictureGrab_.y;
    graphic::PictureImage& symbol = picture.image(kWaterTable);
    const double t = roundHalfEven(symbol.top + Y - pictureGrab_.y);
    // Only a tieback's water table may lie above ground zero, up to the top of the picture.
    const bool tieback = graphic::typeText(job).toUpper() == QLatin1String("TIEBACK");
    const double highest = roundHalfEven(tieback ? Graphictop : Graphiczero - kWaterSymbolAbove);
    if (t >= highest)
        symbol.top = t;
    picture.label(kReadout).caption =
        numberToText(tenthDown((roundHalfEven(t + kWaterSymbolAbove) - Graphiczero) / factor), 7);
    picture.notify();
}

void frmdocument::ImgWaterTable_MouseUp()
{
    const bool moved = releaseItem(PictureItem::WaterTable, 0);
    if (!moved || !JobInfo.isOpen() || !JobInfo.recordset().hasCurrent())
        return;
    const float depth = tenthDown((picture.image(kWaterTable).top + kWaterSymbolAbove - Graphiczero) / factor);
    JobInfo.recordset().setAndUpdate(QStringLiteral("watertable"), Value(numberToTextTrimmed(depth, 7)));
    drawwatertable();
    pleaserun(true);
}

void frmdocument::ImgWaterTable_DblClick()
{
    if (!JobInfo.isOpen() || !JobInfo.recordset().hasCurrent())
        return;
    JobInfo.recordset().setAndUpdate(QStringLiteral("watertable"), Value(QStringLiteral("None")));
    drawwatertable();
    pleaserun(true);
}

// ---------------------------------------------------------------------------------------------------
// Soil layer boundaries

void frmdocument::Soilbmp_MouseDown(int Index, float Y)
{
    pressItem(PictureItem::SoilPicture, Index, 0, Y);
}

void frmdocument::Soilbmp_MouseMove(int Index, float X, float Y)
{
    Q_UNUSED(X);
    if (pictureGrab_.item != PictureItem::SoilPicture || pictureGrab_.index != Index)
        return;
    pictureGrab_.pointerMoved |= Y != pictureGrab_.y;
    graphic::PictureImage& layer = picture.image(kSoilPictures, Index);
    double c = layer.top + Y - pictureGrab_.y;
    // The top stays below the picture above (10 twips) and above this layer's own bottom.
    const double highest = Index == 1 ? Graphictop - 5 : picture.image(kSoilPictures, Index - 1).top + 10;
    if (c >= highest && c + 10 < layer.top + layer.height) {
        layer.height -= c - layer.top;
        layer.top = c;
    }
    if (c < highest)
        c = highest;
    if (Index > 1) {
        graphic::PictureImage& above = picture.image(kSoilPictures, Index - 1);
        above.height = std::max(0.0, layer.top - above.top);
    }
    picture.label(kReadout).caption = numberToText(tenthDown((c - Graphiczero) / factor), 7);
    picture.notify();
}

void frmdocument::Soilbmp_MouseUp(int Index)
{
    const bool moved = releaseItem(PictureItem::SoilPicture, Index);
    graphic::PictureImage& layer = picture.image(kSoilPictures, Index);
    graphic::PictureLabel& label = picture.label(kLayerLabels, Index);
    label.top = layer.top;
    picture.notify();
    if (!moved || !Soillayers.isOpen())
        return;
    data::Recordset& rs = Soillayers.recordset();
    const std::optional<data::Bookmark> drawnFor = layerOfPicture(layer, rs);
    if (!drawnFor) {
        drawsoils(); // the layer is gone: show the layers as they stand
        return;
    }
    rs.setBookmark(*drawnFor);
    const float depth = tenthDown((layer.top - Graphiczero) / factor);
    const QString depthText = (depth >= -0.1f && depth <= 0.1f) ? QStringLiteral("0") : numberToText(depth, 7);
    rs.setAndUpdate(QStringLiteral("depth"), Value(depthText));
    label.caption = graphic::soilLayerLabel(Value(depthText), rs.field(QStringLiteral("soiltype")),
                                            rs.field(QStringLiteral("N")), rs.field(QStringLiteral("c")),
                                            rs.field(QStringLiteral("phi")), rs.field(QStringLiteral("gamma")));
    label.visible = true;
    picture.notify();
    rs.moveLast();
    dosoilwarning = true;
    pleaserun(true);
}

// ---------------------------------------------------------------------------------------------------
// Extent handles

void frmdocument::LblGraphicRight_MouseDown(float X)
{
    pressItem(PictureItem::WidthHandle, 0, X, 0);
}

void frmdocument::LblGraphicRight_MouseMove(float X)
{
    if (pictureGrab_.item != PictureItem::WidthHandle)
        return;
    pictureGrab_.pointerMoved |= X != pictureGrab_.x;
    graphic::PictureLabel& handle = picture.label(kWidthHandle);
    const double L = handle.left + X - pictureGrab_.x;
    if (Graphicleft + 5000 <= L && L <= Graphicleft + 20000)
        handle.left = L;
    // The width is the edge the handle marks, 60 twips right of its own left.
    picture.label(kReadout).caption = numberToText(tenthDown((L + kHandleOffset - Graphicleft) / factor), 7);
    picture.notify();
}

void frmdocument::LblGraphicRight_MouseUp()
{
    const bool moved = releaseItem(PictureItem::WidthHandle, 0);
    if (!moved || !JobInfo.isOpen() || !JobInfo.recordset().hasCurrent())
        return;
    const double left = picture.label(kWidthHandle).left;
    // Stored as the edge the handle marks, so that a drag back to where it was gives the width back.
    JobInfo.recordset().setAndUpdate(QStringLiteral("horizontalshown"), Value(float(left + kHandleOffset - Graphicleft)));
    if (Width() > left + 1000)
        setControlWidth(DbgPlates, Width() - left - 300);
    picture.Cls();
    drawsoils();
    drawwatertable();
    drawdepthlines();
    DrawGridlines();
    drawprofile();
    pleaserun(true);
}

void frmdocument::LblGraphicZero_MouseDown(float Y)
{
    // Its readout keeps the caption it had until the first move.
    pressItem(PictureItem::DepthHandle, 0, 0, Y, false);
}

void frmdocument::LblGraphicZero_MouseMove(float Y)
{
    if (pictureGrab_.item != PictureItem::DepthHandle)
        return;
    pictureGrab_.pointerMoved |= Y != pictureGrab_.y;
    graphic::PictureLabel& handle = picture.label(kDepthHandle);
    const double T = handle.top + Y - pictureGrab_.y;
    if (Graphictop + 40 * factor <= T && T <= Graphictop + 200 * factor)
        handle.top = T;
    picture.label(kReadout).caption = numberToText(tenthDown((T + kHandleOffset - Graphiczero) / factor), 7);
    picture.notify();
}

void frmdocument::LblGraphicZero_MouseUp()
{
    const bool moved = releaseItem(PictureItem::DepthHandle, 0);
    if (!moved || !JobInfo.isOpen() || !JobInfo.recordset().hasCurrent())
        return;
    // Whole length units from the top of the picture to the line the handle marks.
    const double D = std::floor((picture.label(kDepthHandle).top + kHandleOffset - Graphictop) / factor);
    JobInfo.recordset().setAndUpdate(QStringLiteral("depthshown"), Value(D));
    picture.Cls();
    drawsoils();
    drawdepthlines();
    DrawGridlines();
    drawprofile();
    const double h = std::max(10000.0, factor * D + Graphictop + 1800);
    if (!(sizedWindow()->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        setHeight(h);
    pleaserun(true);
}

// ---------------------------------------------------------------------------------------------------
// Opening the soil-layer editor

void frmdocument::openSoilEditor(double position, float depth)
{
    soillayerposition = position;
    soillayerdepth = depth;
    link_->showSoilEditor(JobInfo.databaseName());
    pleaserun(true);
}

void frmdocument::Label12_Click(int Index)
{
    const float depth = tenthDown((picture.label(kLayerLabels, Index).top - Graphiczero) / factor);
    if (!Soillayers.isOpen())
        return;
    // The editor reads the layers afresh in depth order and opens on a position: the position the
    // label's layer has in that order now.
    data::Recordset& rs = Soillayers.recordset();
    rs.requeryKeepingCurrent();
    const std::optional<data::Bookmark> drawnFor = layerOfPicture(picture.image(kSoilPictures, Index), rs);
    if (!drawnFor) {
        drawsoils(); // the layer is gone: show the layers as they stand
        return;
    }
    openSoilEditor(rs.rowOf(*drawnFor), depth);
}

void frmdocument::LblDepthCover_MouseMove(float X, float Y)
{
    covermousex = X;
    covermousey = Y;
}

void frmdocument::LblDepthCover_DblClick()
{
    if (!Soillayers.isOpen())
        return;
    // The depth under the pointer (the strip's top is the top of the picture), as its text reads.
    const float d = tenthDown((covermousey - Graphiczero + Graphictop) / factor);
    const double depth = numberToText(d, 7).toDouble();
    data::Recordset& rs = Soillayers.recordset();
    rs.addNew();
    rs.setField(QStringLiteral("depth"), Value(depth));
    rs.update();
    const data::Bookmark added = rs.bookmark();
    Soillayers.refresh();
    // The new row itself, also when another layer has the same depth.
    data::Recordset& reread = Soillayers.recordset();
    reread.setBookmark(added);
    const int position = reread.absolutePosition();
    drawsoils();
    openSoilEditor(position, float(depth));
}

} // namespace dorvik::jobwindow
