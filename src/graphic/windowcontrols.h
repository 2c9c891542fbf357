#pragma once
// The job window's own controls that the drawing procedures place or caption besides the picture
// items: the anchor head and tip buttons, the "CALCULATE NOW" button, the soil and result grids, the
// unit, type and status captions. The drawing procedures write here; the job window reads the grid
// extents in before a drawing call and puts the rest onto its widgets after it (applyTo...).

#include <QColor>
#include <QString>

#include <array>
#include <map>

namespace dorvik::graphic {

struct ButtonPlace {
    double left = 0, top = 0, width = 255, height = 255;
    QColor backColor = QColor(192, 192, 192);
    bool visible = false;
};

struct WindowControls {
    std::array<ButtonPlace, 20> CmdTA; // anchor heads: the top-left corner is the head point
    std::array<ButtonPlace, 20> CmdBa; // anchor tips, 150 x 210 twips: the top-left corner is the tip
    double lblrunLeft = 5400;          // "CALCULATE NOW"

    std::map<QString, QString> soilGridCaptions;   // DbgSoil column caption by bound field (lower case)
    double soilGridWidth = -1;                     // DbgSoil width; -1 while never set
    std::map<QString, QString> resultGridCaptions; // DbgPlates column caption by bound field (lower case)
    double resultGridLeft = 6645;                  // DbgPlates Left (in and out)
    double resultGridWidth = 6555;                 // DbgPlates Width (in: the graph unit is Width / 5000)

    QString LblMetric;                             // "Metric" or "US units"
    QString ImbAnchorBox = QStringLiteral("Add Anchor");
    QString LblAnchorLength = QStringLiteral("Anchor Length");
    QString Lblstatus = QStringLiteral("Status:"); // the job window's status label
    QString statusBarPanel1;                       // the main window's status bar, first panel

    WindowControls()
    {
        for (auto& b : CmdBa) {
            b.width = 150;
            b.height = 210;
        }
    }
};

} // namespace dorvik::graphic
