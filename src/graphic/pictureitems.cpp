/*
 * Sets up the named lines, labels and images that the drawing procedures later move, show and
 * hide. applyPictureDesign runs once per picture: it declares the item pools, then gives them
 * sizes, colours and starting positions, leaving alone the captions and symbol file that are
 * already set. The ruler numbers are a separate set, made by createRuntimeLabels and found again
 * by name. After that the drawing code mostly changes positions and visibility, so a width, height
 * or border set here tends to last for the life of the picture.
 */
#include "graphic/pictureitems.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPen>

namespace dorvik::graphic {

namespace {

// Expects a name that is already declared, which is why applyPictureDesign declares the items
// before its first call.
PictureLine& frameLine(PictureModel& p, const QString& name, double x1, double y1, double x2, double y2)
{
    auto& l = p.line(name);
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.visible = true;
    return l;
}

} // namespace

void declareDrawingItems(PictureModel& p)
{
    p.declareImages(QStringLiteral("Soilbmp"), 100);
    p.declareLabels(QStringLiteral("Label12"), 100);
    p.declareLine(QStringLiteral("LnWaterTable"));
    p.declareImage(QStringLiteral("ImgWaterTable"));
    // drawprofile places at most 28 points and then one level line, so index 28 is the highest it
    // uses of these 30.
    p.declareLabels(QStringLiteral("Lblprofile"), 30);
    p.declareLines(QStringLiteral("LnProfile"), 30);
    p.declareLabels(QStringLiteral("LblFaults"), 30);
    p.declareLines(QStringLiteral("LnFaults"), 30);
    for (const char* name : {"LnGraphV1", "LnGraphV2", "LnGraphV3", "LnGraphV4", "LnGraphH1", "LnGraphH2", "LnGraphH3"})
        p.declareLine(QString::fromLatin1(name));
    p.declareLines(QStringLiteral("LnAnchorCap"), 6);
    p.declareLabels(QStringLiteral("LblAnchorCap"), 6);
    for (const char* name : {"LblGraph1", "LblGraph2", "LblGraph3", "LblGraph4", "Lblgraph5", "Lblgraph6",
                             "LblGraphHC", "LBLGRAPH", "LblGraphicRight", "LblGraphicZero", "LblDepthCover"})
        p.declareLabel(QString::fromLatin1(name));
    // DrawGridlines counts up to 40 in this pool and the next by a constant of its own, so neither
    // may be declared shorter without changing that loop.
    p.declareLines(QStringLiteral("Lngridhorizontal"), 40);
    p.declareLines(QStringLiteral("LnGridVertical"), 40);
    p.declareLines(QStringLiteral("LnGridThor"), 50);
    // The densest grid, at a spacing factor of 0.5, needs 10 lines in each half, 20 in all, which
    // fits; DrawGridlines takes its limit from the pool's count.
    p.declareLines(QStringLiteral("Lngridtver"), 33);
    p.declareLines(QStringLiteral("LnAnchor"), 20);
    p.declareLines(QStringLiteral("LnAP"), 603);
    p.declareLines(QStringLiteral("LnDisc"), 82);
    p.declareLines(QStringLiteral("LnConcreteLeft"), 81);
    p.declareLines(QStringLiteral("LnConcreteRight"), 81);
}

// Builds 200 names: 60 for the horizontal ruler, 10 for each graph axis and 120 for the two depth
// rulers.
QStringList runtimeLabelNames()
{
    QStringList names;
    for (int i = 5; i <= 300; i += 5)
        names << QStringLiteral("depthhorizontal") + QString::number(i);
    for (int i = 5; i <= 50; i += 5)
        names << QStringLiteral("depthcapacity") + QString::number(i);
    for (int i = 5; i <= 50; i += 5)
        names << QStringLiteral("depthtorque") + QString::number(i);
    // Both names begin with the nine letters by which drawdepthlines gathers a pool, so they form
    // one pool: the left depth ruler takes its numbers first and the right one uses what remains.
    for (int i = 0; i <= 295; i += 5) {
        names << QStringLiteral("depthfrom") + QString::number(i);
        names << QStringLiteral("depthfromb") + QString::number(i);
    }
    return names;
}

bool hasRuntimeLabels(const PictureModel& picture)
{
    // One name stands for the whole set, so a picture that holds it is taken to hold all the
    // others and gets none of them added.
    return picture.hasLabels(QStringLiteral("depthhorizontal5"));
}

bool createRuntimeLabels(PictureModel& picture)
{
    if (hasRuntimeLabels(picture))
        return false;
    for (const QString& name : runtimeLabelNames())
        picture.declareLabel(name); // hidden until a ruler numbers it
    return true;
}

// Moves only the x of the line; its height, colour and visibility stay as applyPictureDesign set
// them.
void placeTorqueMarker(PictureModel& picture, double x, const QString* caption)
{
    auto& line = picture.line(QStringLiteral("LnAnchorCap"), 0);
    line.x1 = x;
    line.x2 = x;
    auto& label = picture.label(QStringLiteral("LblAnchorCap"), 0);
    label.left = x;
    label.foreColor = QColor(128, 128, 128);
    // The series name belongs to the graph: it is not left standing where View > Graph hid the graph.
    label.visible = picture.label(QStringLiteral("LblGraph1")).visible;
    // A pointer to an empty text does clear the caption, as happens when placeCurrentTorqueMarker
    // finds no current anchor.
    if (caption)
        label.caption = *caption;
}

} // namespace dorvik::graphic

namespace dorvik::graphic {

QString waterTableSymbolPath(const QString& programFolder)
{
    if (programFolder.isEmpty())
        return QString();
    const QString path = programFolder + QStringLiteral("/watertable.png");
    // A file already in the folder is used as it is, so a change to the drawing below shows only
    // where the old file is gone.
    if (QFileInfo::exists(path))
        return path;
    // The engineer's water-table mark: an open triangle standing on its point over two short strokes.
    QImage img(30, 36, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the background must be cleared before anything
    // is painted.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0, 0, 255), 2));
    p.setBrush(QColor(160, 200, 255));
    const QPointF tri[3] = {QPointF(4, 4), QPointF(26, 4), QPointF(15, 20)};
    p.drawPolygon(tri, 3);
    p.drawLine(QPointF(3, 26), QPointF(27, 26));
    p.drawLine(QPointF(8, 31), QPointF(22, 31));
    // Painting has to end before the image is saved, since the painter would otherwise stay active
    // on it until the function returns.
    p.end();
    return img.save(path, "PNG") ? path : QString();
}

void applyPictureDesign(PictureModel& p, const QString& programFolder)
{
    // The mark is kept on the picture itself, and an unset property reads as false. Without it a
    // later call would put the frame lines back to their starting places after drawdepthlines had
    // moved them.
    static const char* kApplied = "dorvikPictureDesign";
    if (p.property(kApplied).toBool())
        return;
    p.setProperty(kApplied, true);
    declareDrawingItems(p);

    // Graph frame: verticals from 1080 to 17760, the graph's top at 1080, the picture's top line at
    // 1560 from the window's left edge, the bottom line at 17400 from the soil column's left edge.
    for (const char* name : {"LnGraphV1", "LnGraphV2", "LnGraphV3", "LnGraphV4"})
        frameLine(p, QString::fromLatin1(name), 6645, 1080, 6645, 17760);
    // This line has no length and the four verticals share one x until drawdepthlines spreads them
    // from the soil column's right edge. Of the next two lines it moves only the right ends, so
    // the left ends 0 and 420 given here remain.
    frameLine(p, QStringLiteral("LnGraphH1"), 6645, 1080, 6645, 1080);
    frameLine(p, QStringLiteral("LnGraphH2"), 0, 1560, 6645, 1560);
    frameLine(p, QStringLiteral("LnGraphH3"), 420, 17400, 6645, 17400);
    for (int i = 0; i < p.lineCount(QStringLiteral("LnAnchorCap")); ++i) {
        auto& l = p.line(QStringLiteral("LnAnchorCap"), i);
        l.y1 = 1680;
        l.y2 = 15240;
        l.color = QColor(255, 0, 0);
        l.borderWidth = 2;
        l.visible = i == 0;
    }
    for (int i = 0; i < p.labelCount(QStringLiteral("LblAnchorCap")); ++i) {
        auto& l = p.label(QStringLiteral("LblAnchorCap"), i);
        l.top = 5400;
        l.width = 1400;
        l.height = 240;
        l.foreColor = QColor(128, 128, 128);
    }
    // Captions of the graph that the window does not place itself.
    auto designCaption = [&p](const char* name, double top, double width, const QString& text, QColor colour) {
        auto& l = p.label(QString::fromLatin1(name));
        // Either a caption or visibility counts as a sign that the window has placed the label. No
        // left is set below, because drawdepthlines works it out for all six captions.
        if (!l.caption.isEmpty() || l.visible)
            return; // placed by the window
        l.top = top;
        l.width = width;
        l.height = 240;
        l.caption = text;
        l.foreColor = colour;
        l.fontSize = 6.5;
        l.visible = true;
    };
    // The visibility of this caption doubles as the switch for the whole graph: drawdepthlines
    // reads it to decide on the frame's width and ticks, and placeTorqueMarker to show its label.
    designCaption("LblGraph1", 1080, 1900, QStringLiteral("Theoretical Ult. Capacity"), QColor(255, 0, 0));
    designCaption("Lblgraph5", 1080, 1440, QStringLiteral("Mechanical Capacity"), QColor(0, 0, 0));
    // The units here and in LblGraph4 are starting texts; drawdepthlines writes both again to suit
    // the display units.
    designCaption("LblGraph3", 1320, 900, QStringLiteral("kips"), QColor(0, 0, 0));
    designCaption("LblGraph2", 1080, 2400, QStringLiteral("Installation Torque     "), QColor(0, 0, 0));
    designCaption("LblGraph4", 1320, 900, QStringLiteral("ft-kips"), QColor(0, 0, 0));
    designCaption("Lblgraph6", 1080, 1200, QStringLiteral("Torque Rating"), QColor(255, 0, 0));
    p.label(QStringLiteral("LblGraphHC")).top = 240;
    {
        auto& l = p.label(QStringLiteral("LBLGRAPH"));
        // Unlike the captions above, this message gets its text and size without being shown.
        if (l.caption.isEmpty()) {
            l.top = 1920;
            l.width = 3000;
            l.height = 240;
            l.caption = QStringLiteral("Anchor Data Incomplete");
        }
    }
    // The two extent handles show arrows of the symbol font; the window usually captions them itself.
    auto handle = [&p](const char* name, QChar symbol, double left, double top) {
        auto& l = p.label(QString::fromLatin1(name));
        if (!l.caption.isEmpty())
            return;
        l.caption = QString(symbol);
        l.symbolFont = true;
        l.left = left;
        l.top = top;
        l.width = 300;
        l.height = 255;
        l.foreColor = QColor(0, 0, 255);
        l.visible = true;
    };
    // drawdepthlines later moves this handle's top to the shown depth and the next one's left to
    // the column's edge; the other coordinate of each stays as given here.
    handle("LblGraphicZero", QChar(231), 40, 1450);
    handle("LblGraphicRight", QChar(233), 6645, 1560);

    // Soil labels, point markers, grid lines and the anchors' helices, discs and grout outlines.
    for (int i = 0; i < p.labelCount(QStringLiteral("Label12")); ++i) {
        auto& l = p.label(QStringLiteral("Label12"), i);
        l.width = 3330;
        l.height = 200;
        l.border = true;
        l.fontName = QStringLiteral("Ms Serif");
        l.fontSize = 6;
    }
    for (const char* name : {"Lblprofile", "LblFaults"})
        for (int i = 0; i < p.labelCount(QString::fromLatin1(name)); ++i) {
            auto& l = p.label(QString::fromLatin1(name), i);
            // Half of 80 is the 40 twips by which the profile drawing shifts a marker to centre it
            // on its point, so the two must change together.
            l.width = 80;
            l.height = 80;
            l.alignment = Qt::AlignCenter;
            if (l.caption.isEmpty()) {
                l.caption = QString(QChar(108)); // a filled circle of the symbol font
                l.symbolFont = true;
            }
        }
    for (int i = 0; i < p.labelCount(QStringLiteral("LblFaults")); ++i)
        p.label(QStringLiteral("LblFaults"), i).foreColor = QColor(255, 0, 0);
    for (int i = 0; i < p.lineCount(QStringLiteral("LnFaults")); ++i) {
        auto& l = p.line(QStringLiteral("LnFaults"), i);
        l.color = QColor(255, 0, 0);
        l.borderWidth = 2;
        l.borderStyle = BorderStyle::InsideSolid;
    }
    for (int i = 0; i < p.lineCount(QStringLiteral("LnProfile")); ++i) {
        p.line(QStringLiteral("LnProfile"), i).drawMode = DrawMode::Blackness;
        p.line(QStringLiteral("LnProfile"), i).borderWidth = 2;
    }
    for (int i = 0; i < p.lineCount(QStringLiteral("LnAnchor")); ++i)
        p.line(QStringLiteral("LnAnchor"), i).borderWidth = 2;
    // Counts come from the picture rather than from declareDrawingItems, so a longer pool declared
    // by the window is coloured to its end.
    auto colourAll = [&p](const char* name, QColor colour, int width) {
        for (int i = 0; i < p.lineCount(QString::fromLatin1(name)); ++i) {
            auto& l = p.line(QString::fromLatin1(name), i);
            l.color = colour;
            l.borderWidth = width;
        }
    };
    // DrawGridlines sets the same colours again whenever it shows a grid line, so changing them
    // only here would not last; the width does come from here.
    colourAll("Lngridhorizontal", QColor(0, 255, 255), 1);
    colourAll("LnGridVertical", QColor(0, 255, 255), 1);
    colourAll("LnGridThor", QColor(255, 128, 128), 1);
    colourAll("Lngridtver", QColor(255, 128, 128), 1);
    colourAll("LnDisc", QColor(255, 0, 255), 2);
    colourAll("LnConcreteLeft", QColor(128, 128, 128), 1);
    colourAll("LnConcreteRight", QColor(128, 128, 128), 1);
    for (int i = 0; i < p.lineCount(QStringLiteral("LnAP")); ++i) {
        p.line(QStringLiteral("LnAP"), i).drawMode = DrawMode::Blackness;
        p.line(QStringLiteral("LnAP"), i).borderWidth = 2;
    }
    auto& wt = p.line(QStringLiteral("LnWaterTable"));
    wt.color = QColor(0, 0, 255);
    wt.borderWidth = 2;
    auto& symbol = p.image(QStringLiteral("ImgWaterTable"));
    // The size is that of the 30 by 36 pixel image drawn in waterTableSymbolPath, turned into
    // twips.
    symbol.width = 30 * kTwipsPerPixel;
    symbol.height = 36 * kTwipsPerPixel;
    // If the symbol cannot be written the name stays empty for this picture, because the mark set
    // at the start prevents a second try.
    if (symbol.file.isEmpty())
        symbol.file = waterTableSymbolPath(programFolder);
}

} // namespace dorvik::graphic
