#pragma once
// The anchor configuration dialog without its widgets: the option arrays, the shown and hidden control
// groups, the captions and the texts of the boxes, and every handler that writes the anchor's row of
// the job's Anchors table. The dialog FrmConfigure shows this state and passes the user's clicks and
// typing in; tests drive it headless on a fixture job.
//
// It works on the job's own Anchors control, on the row that was current when it opened, but edits a
// copy: what the handlers store is kept beside the row (and read back through `stored`) until a save
// that passes its checks writes it all in one update. Opening writes nothing, and a dialog left without
// saving leaves the anchor as stored. Codes and fields are those of the Anchors table (db1.sql).

#include "configure/optiongroup.h"
#include "core/value.h"
#include "data/datacontrol.h"
#include "engine/jobcontext.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <optional>

namespace dorvik::configure {

// Series options by index; index 5 (KV) has none.
inline constexpr int kSeriesOptions = 14;
QString seriesCaption(int index);   // "WJ 1", ..., "ZQ 3.1"; empty for 5 and outside 0..13
QString priceKey(int seriesIndex);  // "WJ1", ..., "ZQ31" (KV and PX by their names)
// The inch diameters of the grout discs a series offers (empty: the series has no disc list).
QStringList discDiameters(const QString& caption);

// The texts the dialog shows. Exact wording is the program's own.
namespace text {
QString legend();
QString strengthDesign();
QString groutAdviceInches();
QString groutAdviceMillimetres();
QString bondNote();
QString pipeNote();
} // namespace text

class ConfigureModel {
public:
    explicit ConfigureModel(engine::JobContext& job);
    ConfigureModel(const ConfigureModel&) = delete;
    ConfigureModel& operator=(const ConfigureModel&) = delete;

    // Called when a save wrote changes to the job (the results are stale from then on).
    std::function<void()> onStored;
    // Called when a handler wants the focus in the first user helix diameter box.
    std::function<void()> onFocusFirstDiameter;

    // --- opening ------------------------------------------------------------------------------------
    // The restore on activation, on the job's current anchor. False when the dialog must close at once
    // without writing anything: the main window is not visible, the job is a soil-nail wall, or the job
    // has no current anchor.
    bool open(bool mainWindowVisible = true);
    bool isOpen() const { return open_; }
    // What the opening has to tell the user (a stored series no option has); empty for nothing.
    QString openingNotice;

    // --- option arrays (index = stored code) --------------------------------------------------------
    OptionGroup OptFamily{kSeriesOptions};
    OptionGroup OptPlates{7};
    OptionGroup OptConfig{8};
    OptionGroup OptThickness{2};
    OptionGroup OptGrade{2};
    OptionGroup OptGrouted{2};
    OptionGroup OptMethod{4};
    OptionGroup OptCalculate{3};
    std::array<OptionGroup, 4> OptDiameterDisc{OptionGroup(5), OptionGroup(5), OptionGroup(5), OptionGroup(5)};

    // --- the frame -------------------------------------------------------------------------------------
    QString Caption;                 // "Anchor #  3" or "Pile #  3"
    double Width = 11400;            // twips; 8200 for a tieback
    double Height = 9975;
    bool cmdSaveEnabled = false;     // false while the stored configuration is being restored
    bool frmCalculateVisible = true; // hidden for a tieback
    bool metric = false;

    // Control groups shown and hidden by the handlers.
    bool frictionShown = false;   // material options, method frame, load zone, section headings
    bool groutShown = false;      // grout advice and the four disc rows
    bool steelShown = false;      // pipe note and the four steel rows
    bool LblMethodVisible = false; // "*Bond values must be input in the Soil Profile table."
    bool userRowsVisible = false; // the six user helix rows with their headings

    // Captions that follow the job's units.
    QString Lblmsg1;
    QString LblMessage2;
    QString Lblavailable;
    QString lbldistance;
    QString LblLoadZone;
    QString lbldiameter;

    // --- the boxes -----------------------------------------------------------------------------------
    std::array<QString, 6> TxtPlateWidth;   // cpwidth1..6
    std::array<QString, 6> TxtPlateFromEnd; // cpdistance1..6, computed
    std::array<QString, 4> TxtDiscFromEnd;  // discdistance1..4 (grout rows)
    std::array<QString, 4> TxtSteelDia1;    // discwidth1..4 (steel rows)
    std::array<QString, 4> TxtSteelEnd1;    // discdistance1..4 (steel rows)
    QString TxtLoadZone;                    // JobInfo noloadzone

    // --- handlers ------------------------------------------------------------------------------------
    void OptFamily_Click(int Index);
    void OptPlates_Click(int Index);
    void OptConfig_Click(int Index);
    void OptThickness_Click(int Index);
    void OptGrade_Click(int Index);
    void OptGrouted_Click(int Index);
    void OptMethod_Click(int Index);
    void OptCalculate_Click(int Index);
    void OptDiameterDisc_Click(int disc, int Index); // disc 0..3

    // User helix rows: a typed diameter (the change handler) and leaving the box (snap to stock sizes).
    void TxtPlateWidth_Change(int Index, const QString& text);
    // The box left: a text that is no helix diameter (not a number, below 0, past any anchor's size) is
    // refused, the box taking its last good text back; the refusal is returned for the window to tell.
    std::optional<QString> TxtPlateWidth_Validate(int Index);
    // The refusal of a typed helix diameter, empty when the box takes it.
    QString plateWidthRefusal(const QString& text) const;

    // The bound number boxes: an empty text stores Null, a number stores the number. Any other text is
    // refused with the message returned, and nothing is written.
    enum class Box { DiscFromEnd, SteelDia, SteelEnd, LoadZone };
    std::optional<QString> setBoxText(Box box, int index, const QString& text);

    // The save (the Save button and the loss of focus): the message of the first failed check, or
    // nothing when the configuration was committed.
    std::optional<QString> save();

    // Whether the user changed anything since the dialog opened (what the opening itself chose, a
    // default for a missing value, is no change of theirs).
    bool changedSinceOpening() const;

    // The anchor's field as the dialog holds it: its own value when a handler set one, else the row's.
    Value stored(const QString& field);

private:
    void store(const QString& field, const Value& value);
    void storeFields(std::initializer_list<std::pair<QString, Value>> fields);
    // Writes what the dialog holds that the row does not, in one update, and the no-load zone.
    void commit();
    void toRow();
    int storedSeries();
    QString selectedSeriesCaption() const;
    double price(data::Recordset& rows, const QString& key) const;
    void markCustom(const QString& seriesCaption);
    void keepAConfigurationChosen();
    // Empties the four shaft sections' widths (and distances), their boxes and disc choices.
    void clearSections(bool distancesToo);
    void colourByStoredSeries();
    void fillBoxes();
    static double captionValue(const OptionState& option);
    void setPlateWidthText(int index, const QString& text);
    std::array<QString, 6> plateWidthGood_; // what each helix box last held that it takes
    QString anchorType();
    double topHelixInches(const QString& key);

    engine::JobContext& job_;
    data::Bookmark row_ = 0;
    bool open_ = false;
    // The fields the handlers set (by lower-case name) and the no-load zone typed, not yet written;
    // and the same as the opening left them.
    std::map<QString, Value> pending_;
    std::optional<Value> pendingLoadZone_;
    std::map<QString, Value> opened_;
    bool unknownSeriesShown_ = false; // the default series stands in for an unknown one until Save
};

} // namespace dorvik::configure
