#pragma once
// The soil-nail (Kestrane) wall layout dialog without its widgets: the wall's five values in the job's
// JobInfo row, the series, helix diameter and helix spacing options, the cut of the screw length to
// whole helix spacings, and the layout that writes one anchor per wall row into the job's Anchors rows
// and frees the slots below the wall. Tests drive it on a fixture job; FrmSoilNail shows it.

#include "configure/optiongroup.h"
#include "engine/jobcontext.h"

#include <QString>

#include <array>
#include <optional>

namespace dorvik::configure {

class SoilNailModel {
public:
    explicit SoilNailModel(engine::JobContext& job);

    // The series a wall can be built of, by series index; other indexes have no option.
    static bool isWallSeries(int index) { return index == 0 || index == 2 || index == 7 || index == 8; }

    // Creation and activation: reads the wall's values and restores the options from the first anchor.
    void open();

    bool metric = false;
    bool LblMetricVisible = false;
    OptionGroup OptFamily{14};         // only 7 "WJ 2", 8 "WJ 3", 0 "WJ 1" and 2 "WJ 5" are shown
    OptionGroup OptPlateDiameter{2};   // 0: the smaller helix, 1: the larger
    OptionGroup OptPlateSpacing{2};    // 0: the smaller spacing (by diameter), 1: 30 in / 762 mm

    // The five boxes, bound to JobInfo.
    enum Box { WallHeight, Spacing, Distance, Length, InstallAngle };
    std::array<QString, 5> boxes;
    static QString fieldOf(Box box);
    // Stores a typed value in its JobInfo field (empty: Null; otherwise its leading number). A text the
    // run cannot use (no number, a length past the longest anchor, an angle past 90 degrees either way)
    // is refused: the box and field keep what they held, and the refusal is returned to be told.
    std::optional<QString> setBox(Box box, const QString& text);

    void OptFamily_Click(int Index);
    void OptPlateDiameter_Click(int Index);
    // Leaving the length box: the length cut to whole helix spacings.
    void TxtLength_Validate();
    // "&Ok": lays the wall out. False when the wall height or the spacing is missing (the dialog stays
    // open, nothing is laid out).
    bool cmdSave_Click();

private:
    double spacingCaptionNumber() const;
    engine::JobContext& job_;
};

} // namespace dorvik::configure
