/*
 * Keeps the state of the anchor configuration dialog and the rules that tie its series, helices,
 * plates and shaft sections together. open() notes the anchor's row and shows its values; from
 * then on the click and text handlers put their results in a map of pending fields, and stored()
 * looks there before it looks at the row, so one handler sees what another has just chosen. save()
 * checks the configuration, and commit() then writes the fields that differ. While open() loads
 * the row, cmdSaveEnabled is false, which keeps handlers from treating loaded values as edits.
 */
#include "configure/configuremodel.h"

#include "engine/module1.h"
#include "engine/ratings.h"

#include <QLocale>

#include <cmath>

namespace dorvik::configure {

namespace {

// The position in this table is the code stored in anchorfamily, and kPriceKeys below uses the
// same positions: code 9 is "ZQ 2.1" with key "ZQ21". Inserting or reordering entries would change
// the meaning of stored rows.
const char* const kCaptions[kSeriesOptions] = {"WJ 1", "WJ 4", "WJ 5", "WJ 6",   "WJ 7",   "",       "PX",
                                               "WJ 2", "WJ 3", "ZQ 2.1", "ZQ 1.1", "ZQ 1.3", "ZQ 1.2", "ZQ 3.1"};
const char* const kPriceKeys[kSeriesOptions] = {"WJ1", "WJ4", "WJ5",  "WJ6",  "WJ7",  "KV",   "PX",
                                                "WJ2", "WJ3", "ZQ21", "ZQ11", "ZQ13", "ZQ12", "ZQ31"};

const QString kStrengthHead = QStringLiteral("The Ultimate Mechanical Strength per Helix (Sh) is limited to ");
// The leading blanks part this body from the unit that OptGrade_Click puts before it, the trailing
// ones from the units sentence after it.
const QString kStrengthBody = QStringLiteral(
    "  Per helix capacity in soil is limited by the ultimate mechanical strength of the helix plate, which is "
    "based in part on the steel grade and thickness.  The capacity values listed under 'Recommended Total "
    "Capacity-Bearing' column will equal the ultimate mechanical strength of the helix plate if the theoretical "
    "per-helix capacity in soil exceeds mechanical strength of any one helix.  Therefore, the total recommended "
    "capacity per anchor/pile is equal to the sum of the individual capacities of each helix, less any "
    "theoretical capacity greater than the ultimate mechanical strength of the helix.  ");

// Builds the numbered column names of the anchor's row: "cpwidth" with 3 gives "cpwidth3". The
// columns count from 1 and the arrays here from 0, hence the + 1 wherever an array index is
// passed.
QString field(const char* prefix, int number)
{
    return QString::fromLatin1(prefix) + QString::number(number);
}

bool flagOf(const Value& v)
{
    if (v.isBool())
        return v.boolValue();
    // A value that is not a Boolean counts as set when its leading number is not zero; Null counts
    // as not set.
    return !v.isNull() && v.leadingNumber() != 0;
}

// A stored code: its numeric value when it is a whole number within [0, count), else nothing.
std::optional<int> codeOf(const Value& v, int count)
{
    if (v.isBlank())
        return std::nullopt;
    double d = 0;
    // Text such as "1" has to be accepted too, because the dialog stores the method and the
    // calculation mode as text.
    if (v.isNumber())
        d = v.leadingNumber();
    else if (!isWhollyNumber(v.toText(), &d))
        return std::nullopt;
    // Tested before the cast, which would turn 0.5 into 0. With a count of 2, the values 0 and 1
    // pass, while 2, -1 and 0.5 give nothing.
    if (d != std::floor(d) || d < 0 || d >= count)
        return std::nullopt;
    return int(d);
}

// The value of a typed number box: empty text stores Null, a number the number.
std::optional<Value> boxValue(const QString& text)
{
    if (text.trimmed().isEmpty())
        return Value::null();
    double d = 0;
    // The empty result means "not a number". It is distinct from a result that holds Null, which
    // stands for an emptied box.
    if (!isWhollyNumber(text, &d))
        return std::nullopt;
    return Value(d);
}

// Null shows as an empty box, and boxValue turns an empty box back into Null.
QString shownText(const Value& v)
{
    return v.isNull() ? QString() : v.toText().trimmed();
}

// Inches as whole millimetres, cut: 4 in gives 101.
int inchesToMillimetres(double inches)
{
    return int(std::floor(inches / 12 * 0.3048 * 1000));
}

} // namespace

QString seriesCaption(int index)
{
    // A group without a selection reports a negative index. The empty caption it gets here matches
    // none of the series comparisons.
    if (index < 0 || index >= kSeriesOptions)
        return QString();
    return QString::fromLatin1(kCaptions[index]);
}

QString priceKey(int seriesIndex)
{
    // Unlike seriesCaption, this falls back to the first key, so the catalogue is priced as WJ 1,
    // the series open() shows for an unknown code.
    if (seriesIndex < 0 || seriesIndex >= kSeriesOptions)
        return QString::fromLatin1(kPriceKeys[0]);
    return QString::fromLatin1(kPriceKeys[seriesIndex]);
}

// Sizes are in inches and ascending. OptFamily_Click takes the first entry as the smallest
// starting disc, so the order must be kept, and the longest list has five sizes, the number of
// options OptDiameterDisc_Click walks through.
QStringList discDiameters(const QString& caption)
{
    if (caption == QLatin1String("WJ 1") || caption == QLatin1String("WJ 4"))
        return {"4", "5", "7"};
    if (caption == QLatin1String("WJ 5"))
        return {"5", "6", "7", "8.5", "10"};
    if (caption == QLatin1String("WJ 6") || caption == QLatin1String("WJ 7"))
        return {"6", "7", "8.5", "10"};
    if (caption == QLatin1String("ZQ 2.1"))
        return {"8", "10"};
    return {};
}

namespace text {
QString legend()
{
    return QStringLiteral("Items in red are custom configurations.  Creating a special helix configuration may "
                          "involve long lead times and increased cost for the product.");
}
QString strengthDesign()
{
    return QStringLiteral("The Ultimate Mechanical Strenghth per Helix (Sh) is limited to  40 kips.  This limit is "
                          "for theoretical purposes, which suggests each helix has a practical load limit in soil.  "
                          "In practice, higher per-helix capacities are possible.  Units are USA equivalent.");
}
QString groutAdviceMillimetres()
{
    return QStringLiteral("For lateral stability of the pile shaft in soft/loose soil, use small diameter grout "
                          "column, ie. 101mm for WJ1/WJ4, 127mm for WJ5, and 152mm for WJ6/WJ7.  The use of larger "
                          "diameter grout columns may result in installation difficulties.  Large diameter grout "
                          "columns are best suited for friction capacity mobilzation.  It is not recommended to "
                          "install grout columns in soils with SPT blow count values > 20 blows/ft, unless special "
                          "equipment is used.");
}
QString groutAdviceInches()
{
    // Derived from the millimetre text by replacing its three figures. A figure changed there
    // needs the same change in the matching call here, or the millimetre value would stay in the
    // inch text.
    QString s = groutAdviceMillimetres();
    s.replace(QLatin1String("101mm"), QLatin1String("4\""));
    s.replace(QLatin1String("127mm"), QLatin1String("5\""));
    s.replace(QLatin1String("152mm"), QLatin1String("6\""));
    return s;
}
QString bondNote()
{
    return QStringLiteral("*Bond values must be input in the Soil Profile table.");
}
QString pipeNote()
{
    return QStringLiteral("Pipe sizes must be entered as decimals. ex: 5.375");
}
} // namespace text

// Sets the inch captions and texts whatever the job's units are; open() replaces them in a metric
// job.
ConfigureModel::ConfigureModel(engine::JobContext& job) : job_(job)
{
    for (int i = 0; i < kSeriesOptions; ++i)
        OptFamily[i].caption = seriesCaption(i);
    OptFamily[5].visible = false; // KV has no option
    OptFamily[6].visible = false; // PX is never offered
    // Option i stands for i + 1 helices, so the stored code 0 is one helix and 5 is six. Code 6 is
    // the user configuration, which open() shows when the settings' userconfig flag is set.
    for (int i = 0; i < 6; ++i)
        OptPlates[i].caption = QString::number(i + 1);
    OptPlates[6].caption = QStringLiteral("User Configuration");
    OptPlates[6].red = true;
    OptPlates[6].visible = false;
    for (int i = 0; i < OptConfig.size(); ++i)
        OptConfig[i].visible = false;
    OptThickness[0].caption = QStringLiteral("3/8\"");
    OptThickness[1].caption = QStringLiteral("1/2\"");
    OptGrade[0].caption = QStringLiteral("50");
    OptGrade[1].caption = QStringLiteral("80");
    OptGrouted[0].caption = QStringLiteral("Concrete");
    OptGrouted[1].caption = QStringLiteral("Steel");
    OptMethod[0].caption = QStringLiteral("Alpha");
    OptMethod[0].visible = false;
    OptMethod[1].caption = QStringLiteral("Gouvenot");
    OptMethod[2].caption = QStringLiteral("US Navy");
    OptMethod[3].caption = QStringLiteral("User Defined *");
    OptCalculate[0].caption = QStringLiteral("Bearing Only");
    OptCalculate[1].caption = QStringLiteral("Friction Only");
    OptCalculate[2].caption = QStringLiteral("Both");
    // The disc options start blank and hidden until OptFamily_Click fills them from the list of a
    // series.
    for (OptionGroup& disc : OptDiameterDisc)
        for (int i = 0; i < disc.size(); ++i) {
            disc[i].caption = QStringLiteral(" ");
            disc[i].visible = false;
        }

    Lblmsg1 = text::strengthDesign();
    Lblavailable = QStringLiteral("Available Helices:    6\", 8\", 10\", 12\", 14\", 16\"");
    lbldistance = QStringLiteral("Distance from Tip (feet)");
    LblLoadZone = QStringLiteral("No Load Zone Depth below groundline (ft)");
    lbldiameter = QStringLiteral("Diameter (in)");

    // The handlers hold this object's address, so the model must stay where it was built for as
    // long as a group can call them.
    OptFamily.setHandler([this](int i) { OptFamily_Click(i); });
    OptPlates.setHandler([this](int i) { OptPlates_Click(i); });
    OptConfig.setHandler([this](int i) { OptConfig_Click(i); });
    OptThickness.setHandler([this](int i) { OptThickness_Click(i); });
    OptGrade.setHandler([this](int i) { OptGrade_Click(i); });
    OptGrouted.setHandler([this](int i) { OptGrouted_Click(i); });
    OptMethod.setHandler([this](int i) { OptMethod_Click(i); });
    OptCalculate.setHandler([this](int i) { OptCalculate_Click(i); });
    // d is captured by value, so each of the four groups reports its own section number to the
    // shared handler.
    for (int d = 0; d < 4; ++d)
        OptDiameterDisc[size_t(d)].setHandler([this, d](int i) { OptDiameterDisc_Click(d, i); });
}

// --- the anchor's row ------------------------------------------------------------------------------

void ConfigureModel::toRow()
{
    // Goes back to the row open() noted, since fields are read from and written to the recordset's
    // current row and the cursor may have moved in the meantime.
    data::Recordset& rs = job_.anchors();
    if (!rs.hasCurrent() || rs.bookmark() != row_)
        rs.setBookmark(row_);
}

namespace {

bool sameValue(const Value& a, const Value& b)
{
    // Two Nulls must count as equal, or commit() would write a pending Null over a field that is
    // already Null and report a change.
    return (a.isNull() && b.isNull()) || valuesEqual(a, b); // valuesEqual is false beside a Null
}

} // namespace

Value ConfigureModel::stored(const QString& name)
{
    // A held Null is found like another value, so a field just cleared reads as Null and not as
    // the row's old value. Names are lower-cased here and in storeFields, so "FRICTIONMATERIAL"
    // and "frictionmaterial" share one entry.
    const auto held = pending_.find(name.toLower());
    if (held != pending_.end())
        return held->second;
    toRow();
    return job_.anchors().field(name);
}

void ConfigureModel::store(const QString& name, const Value& value)
{
    storeFields({{name, value}});
}

void ConfigureModel::storeFields(std::initializer_list<std::pair<QString, Value>> fields)
{
    // Held until a save: a stray click is taken back by leaving without saving.
    for (const auto& [name, value] : fields)
        pending_[name.toLower()] = value;
}

bool ConfigureModel::changedSinceOpening() const
{
    if (pendingLoadZone_)
        return true;
    // Entries are added to pending_ or overwritten, and stay until commit() empties it, so a
    // different size already means that a further field was stored.
    if (pending_.size() != opened_.size())
        return true;
    for (const auto& [name, value] : pending_) {
        const auto was = opened_.find(name);
        if (was == opened_.end() || !sameValue(was->second, value))
            return true;
    }
    return false;
}

void ConfigureModel::commit()
{
    // save() calls this after its checks. The move comes first because the comparison below reads
    // the fields of the current row.
    toRow();
    data::Recordset& rs = job_.anchors();
    // Only what differs from the row is written: a value the row already holds is no change (a
    // read-only job saves unchanged as well) and the results stay as they were.
    std::vector<std::pair<QString, Value>> changed;
    for (const auto& [name, value] : pending_)
        if (!sameValue(rs.field(name), value))
            changed.emplace_back(name, value);
    bool wrote = false;
    if (!changed.empty()) {
        rs.setAndUpdateAll(changed);
        wrote = true;
    }
    // The no-load-zone depth belongs to the job and not to the anchor, so it is held apart from
    // the other fields and goes to the job info record, again only when it differs.
    if (pendingLoadZone_) {
        data::Recordset& info = job_.jobInfo();
        if (!info.hasCurrent())
            info.moveFirst();
        if (!sameValue(info.field(QStringLiteral("noloadzone")), *pendingLoadZone_)) {
            info.setAndUpdate(QStringLiteral("noloadzone"), *pendingLoadZone_);
            wrote = true;
        }
    }
    // Emptied before onStored runs, so that a listener asking the model gets the values of the
    // written row.
    pending_.clear();
    pendingLoadZone_.reset();
    opened_.clear();
    if (wrote && onStored)
        onStored();
}

QString ConfigureModel::anchorType()
{
    const Value t = engine::jobInfoField(job_, QStringLiteral("anchortype"));
    // Cut to eight characters, so a longer word that begins with COMPRESS or SOILNAIL still
    // matches in open(), in upper or lower case. A Null gives an empty type, which open() captions
    // as an anchor.
    return t.isNull() ? QString() : t.toText().left(8).trimmed().toUpper();
}

int ConfigureModel::storedSeries()
{
    // A code that cannot be read counts as 0, the WJ 1 that open() shows in its place, so the
    // configuration list is priced for the series on screen.
    return codeOf(stored(QStringLiteral("anchorfamily")), kSeriesOptions).value_or(0);
}

QString ConfigureModel::selectedSeriesCaption() const
{
    return seriesCaption(OptFamily.selected());
}

double ConfigureModel::captionValue(const OptionState& option)
{
    return leadingNumber(option.caption);
}

double ConfigureModel::price(data::Recordset& rows, const QString& key) const
{
    // The column is named after the series key, for instance PriceHelixWJ5. A missing column or a
    // Null reads as 0, which the callers take as "not offered".
    const QString column = QStringLiteral("PriceHelix") + key;
    if (!rows.hasField(column))
        return 0;
    const Value v = rows.field(column);
    return v.isNull() ? 0 : v.leadingNumber();
}

// --- opening -----------------------------------------------------------------------------------------

bool ConfigureModel::open(bool mainWindowVisible)
{
    // The result is false when there is nothing to show: the main window is hidden, the job is a
    // soil-nail job, or no anchor is current. The row is noted and fields are stored after these
    // tests have passed.
    if (!mainWindowVisible)
        return false;
    metric = engine::isMetricJob(job_);
    if (metric) {
        // The option positions, and with them the stored codes, are the same in both unit systems;
        // the captions alone differ. Thickness code 1 is 1/2" or 12.7.
        OptThickness[0].caption = QStringLiteral("9.5");
        OptThickness[1].caption = QStringLiteral("12.7");
        OptGrade[0].caption = QStringLiteral("345");
        OptGrade[1].caption = QStringLiteral("552");
        Lblavailable = QStringLiteral("Available helices: 152,203,254,305,356,406");
        lbldistance = QStringLiteral("Distance from Tip (m)");
        LblLoadZone = QStringLiteral("No Load Zone Depth below groundline (m)");
        lbldiameter = QStringLiteral("diameter (mm)");
    }
    const QString t = anchorType();
    if (t == QLatin1String("SOILNAIL"))
        return false;
    const bool tieback = t == QLatin1String("TIEBACK");
    // A tieback has its own width and no calculation frame. Further down its mode is set to
    // bearing only, whatever the row holds.
    if (tieback) {
        Width = 8200;
        frmCalculateVisible = false;
    }
    data::Recordset& settings = job_.controls.Settings.recordset();
    if (!settings.hasCurrent())
        settings.moveFirst();
    OptPlates[6].visible = settings.hasCurrent() && flagOf(settings.field(QStringLiteral("userconfig")));

    data::Recordset& anchors = job_.anchors();
    if (!anchors.hasCurrent())
        return false;
    row_ = anchors.bookmark();
    Caption = (t == QLatin1String("COMPRESS") ? QStringLiteral("Pile # ") : QStringLiteral("Anchor # ")) +
              numberToText(anchors.field(QStringLiteral("anchornumber")).leadingNumber());

    // While this is false, OptFamily_Click leaves the stored plate and sections alone and
    // OptGrouted_Click keeps the section widths. Setting it true before the row is loaded would
    // let the loading clear them.
    cmdSaveEnabled = false;
    open_ = true;

    // Material: a row without the one of the two words the dialog writes is shown, and stored, as grout,
    // which is how the save and the run read it.
    const Value material = stored(QStringLiteral("FRICTIONMATERIAL"));
    const bool steel = !material.isNull() && material.toText() == QLatin1String("STEEL");
    if (!steel && !(material.isText() && material.toText() == QLatin1String("CONCRETE")))
        store(QStringLiteral("FRICTIONMATERIAL"), Value(QStringLiteral("CONCRETE")));
    LblMessage2 = metric ? text::groutAdviceMillimetres() : text::groutAdviceInches();
    OptGrouted.select(steel ? 1 : 0);

    // Series: what the dialog shows is what the anchor stores. A row without a series, or with KV (which
    // has no option here), shows WJ 1 and stores it; a code outside the table is told and shows WJ 1,
    // stored by Save.
    const Value storedSeries = stored(QStringLiteral("anchorfamily"));
    const std::optional<int> series = codeOf(storedSeries, kSeriesOptions);
    const int shownSeries = (series && *series != 5) ? *series : 0;
    openingNotice.clear();
    unknownSeriesShown_ = !series && !storedSeries.isBlank();
    if (unknownSeriesShown_) {
        // A code no series has (an older or damaged file): said, and replaced only when the user saves.
        openingNotice = QStringLiteral("The product series stored for this anchor (%1) is unknown. %2 is shown "
                                       "instead; it is stored when you save.")
                            .arg(textForMessage(storedSeries.toText()), seriesCaption(shownSeries));
    } else if (!series || *series != shownSeries) {
        store(QStringLiteral("anchorfamily"), Value(shownSeries));
    }
    OptFamily.select(shownSeries);

    if (const auto count = codeOf(stored(QStringLiteral("leadconfiguration")), OptPlates.size()))
        OptPlates.select(*count);
    if (const auto number = codeOf(stored(QStringLiteral("leadconfigurex")), OptConfig.size()))
        OptConfig.select(*number);
    const std::optional<int> thickness = codeOf(stored(QStringLiteral("platethickness")), 2);
    if (thickness)
        OptThickness.select(*thickness);
    if (const auto grade = codeOf(stored(QStringLiteral("plategrade")), 2))
        OptGrade.select(*grade);
    colourByStoredSeries();

    // A Null method or mode, or a code the dialog has no option for, shows and stores the default.
    OptMethod.select(codeOf(stored(QStringLiteral("method")), OptMethod.size()).value_or(1));
    const int mode = tieback ? 0 : codeOf(stored(QStringLiteral("calculate")), OptCalculate.size()).value_or(0);
    OptCalculate.select(mode);

    fillBoxes();
    cmdSaveEnabled = true;
    // Taken last, so that defaults stored while opening do not count as a change by the user. They
    // stay pending all the same, and the next save writes them where they differ from the row.
    opened_ = pending_;
    return true;
}

// Adds red but clears none, so both callers reset the thickness and grade colours first. In the
// click handlers a red option is also disabled, and the default goes to the other one of the pair.
void ConfigureModel::markCustom(const QString& s)
{
    // The custom thickness and grade of a series; WJ 4's grade follows its thickness, WJ 1 has none.
    if (s == QLatin1String("WJ 2") || s == QLatin1String("WJ 3") || s == QLatin1String("ZQ 2.1") ||
        s.startsWith(QLatin1String("ZQ 1")))
        OptGrade[1].red = true;
    if (s == QLatin1String("WJ 5"))
        OptGrade[0].red = true;
    if (s == QLatin1String("WJ 6") || s == QLatin1String("WJ 7")) {
        OptThickness[0].red = true;
        OptGrade[0].red = true;
    }
    if (s == QLatin1String("ZQ 3.1")) {
        OptThickness[0].red = true;
        OptGrade[1].red = true;
    }
}

// Works from the series shown and the thickness stored. It colours without disabling or selecting,
// so a stored custom combination remains as it is when the dialog opens.
void ConfigureModel::colourByStoredSeries()
{
    for (OptionGroup* g : {&OptThickness, &OptGrade})
        for (int i = 0; i < 2; ++i)
            g->option(i).red = false;
    const QString s = selectedSeriesCaption();
    markCustom(s);
    const std::optional<int> thickness = codeOf(stored(QStringLiteral("platethickness")), 2);
    if (thickness) {
        // WJ 1 with 1/2" plate makes grade 50 custom. This case is marked here and in no other
        // handler.
        if (s == QLatin1String("WJ 1") && *thickness == 1)
            OptGrade[0].red = true;
        if (s == QLatin1String("WJ 4"))
            OptGrade[*thickness == 0 ? 0 : 1].red = true;
    }
}

void ConfigureModel::fillBoxes()
{
    // Showing the stored values is not an edit: nothing is recomputed or written.
    for (int i = 0; i < 6; ++i) {
        // The stored text also becomes the last good one, so that a first entry refused by
        // TxtPlateWidth_Validate has something to go back to.
        TxtPlateWidth[size_t(i)] = shownText(stored(field("cpwidth", i + 1)));
        plateWidthGood_[size_t(i)] = TxtPlateWidth[size_t(i)];
        TxtPlateFromEnd[size_t(i)] = shownText(stored(field("cpdistance", i + 1)));
    }
    for (int i = 0; i < 4; ++i) {
        // The disc boxes and the steel boxes show the same columns: an anchor has one set of
        // sections, whichever material is chosen.
        TxtDiscFromEnd[size_t(i)] = shownText(stored(field("discdistance", i + 1)));
        TxtSteelEnd1[size_t(i)] = TxtDiscFromEnd[size_t(i)];
        TxtSteelDia1[size_t(i)] = shownText(stored(field("discwidth", i + 1)));
    }
    TxtLoadZone = shownText(engine::jobInfoField(job_, QStringLiteral("noloadzone")));
}

// --- product series ----------------------------------------------------------------------------------

void ConfigureModel::OptFamily_Click(int Index)
{
    const QString caption = seriesCaption(Index);
    if (cmdSaveEnabled) {
        // Read before the new series is stored below, or the comparison would find no change.
        const Value before = stored(QStringLiteral("anchorfamily"));
        const bool changed = before.isBlank() || before.leadingNumber() != Index;
        for (OptionGroup* g : {&OptThickness, &OptGrade})
            for (int i = 0; i < 2; ++i) {
                g->option(i).red = false;
                g->option(i).enabled = true;
            }
        // WJ 1 has no red grade to steer the default in OptThickness_Click, so its grade 50 is
        // chosen here.
        if (changed && caption == QLatin1String("WJ 1"))
            OptGrade.selectAndRun(0);
        if (caption == QLatin1String("WJ 4")) {
            if (OptThickness.isSelected(0))
                OptGrade[0].red = true;
            else if (OptThickness.isSelected(1))
                OptGrade[1].red = true;
        }
        markCustom(caption);
        // The thickness states set here stay. The grade states are worked out again whenever
        // OptThickness_Click runs below.
        for (OptionGroup* g : {&OptThickness, &OptGrade})
            for (int i = 0; i < 2; ++i)
                if (g->option(i).red)
                    g->option(i).enabled = false;
        store(QStringLiteral("anchorfamily"), Value(Index));
        if (changed) {
            // The thickness field holds a number: Null stands for "no thickness yet", so the thickness
            // handler below takes its selection as a change.
            store(QStringLiteral("platethickness"), Value::null());
            // WJ 6 has both first options red, so this picks 1/2", and OptThickness_Click then
            // moves the grade to 80. WJ 5 has just grade 50 red and gets 3/8" with grade 80. ZQ
            // 2.1 has no red thickness, so the extra step below sets it to 1/2".
            OptThickness.selectAndRun(OptThickness[0].red ? 1 : 0);
            if (caption == QLatin1String("ZQ 2.1"))
                OptThickness.selectAndRun(1);
            clearSections(true);
        } else if (const auto thickness = codeOf(stored(QStringLiteral("platethickness")), 2)) {
            // The same series was clicked again. Its colours were reset above, so the handler runs
            // for the stored thickness to bring back the grade states and the strength text; as
            // the thickness does not change, the selected grade stays.
            OptThickness_Click(*thickness);
        }
    }

    // Helix count of the stored row, listed with the prices of the stored series.
    const int count = codeOf(stored(QStringLiteral("leadconfiguration")), OptPlates.size()).value_or(0);
    OptPlates_Click(count);
    OptPlates.select(count);

    // Friction materials the series allows.
    if (caption.startsWith(QLatin1String("WJ"))) {
        // The WJ series take grout alone; ZQ 3.1 and the ZQ 1 series, below, take steel alone; ZQ
        // 2.1 leaves the choice open.
        OptGrouted[1].enabled = false;
        OptGrouted.select(0);
    } else {
        OptGrouted[1].enabled = true;
    }
    if (caption == QLatin1String("ZQ 3.1") || caption.startsWith(QLatin1String("ZQ 1"))) {
        OptGrouted[0].enabled = false;
        OptGrouted.deselect(0);
        OptGrouted.select(1);
    } else {
        OptGrouted[0].enabled = true;
    }

    // Calculation modes: WJ 2 and WJ 3 bear only.
    if (caption == QLatin1String("WJ 2") || caption == QLatin1String("WJ 3")) {
        OptCalculate.selectAndRun(0);
        OptCalculate[1].enabled = false;
        OptCalculate[2].enabled = false;
    } else {
        OptCalculate[1].enabled = true;
        OptCalculate[2].enabled = true;
    }

    // Disc lists, in inches, or in whole millimetres in a metric job.
    const QStringList discs = discDiameters(caption);
    // Series on offer without a disc list either bear only (WJ 2, WJ 3) or take steel alone (ZQ
    // 3.1 and the ZQ 1 series), so their disc options are left untouched.
    if (!discs.isEmpty()) {
        for (OptionGroup& disc : OptDiameterDisc)
            for (int i = 0; i < disc.size(); ++i) {
                const bool listed = i < discs.size();
                disc[i].visible = listed;
                disc[i].caption = listed ? discs[i] : QStringLiteral(" ");
                // Converts the inch caption set just above, so the order matters: 8.5 becomes 215,
                // cut from 215.9.
                if (metric)
                    disc[i].caption = QLatin1Char(' ') + QString::number(inchesToMillimetres(captionValue(disc[i])));
            }

        // Earlier picks back: a stored diameter the series offers is selected, another is replaced by
        // the smallest starting disc or cleared.
        const Value material = stored(QStringLiteral("FRICTIONMATERIAL"));
        const bool steel = !material.isNull() && material.toText() == QLatin1String("STEEL");
        const bool smallShaft = caption == QLatin1String("WJ 1") || caption == QLatin1String("WJ 4");
        for (int d = 0; d < 4; ++d) {
            OptionGroup& disc = OptDiameterDisc[size_t(d)];
            const Value width = stored(field("discwidth", d + 1));
            int match = -1;
            for (int i = 0; i < disc.size() && match < 0 && !width.isNull(); ++i) {
                if (!disc[i].visible)
                    continue;
                const double w = width.leadingNumber();
                const double v = captionValue(disc[i]);
                // For WJ 1 and WJ 4 a width in cut millimetres is recognised in an inch job too:
                // 177 finds the 7 inch disc.
                if (v == w || (smallShaft && w == inchesToMillimetres(leadingNumber(discs.value(i)))))
                    match = i;
            }
            if (match >= 0) {
                disc.select(match);
            } else if (!steel) {
                // Skipped for steel, where discwidth holds a typed pipe diameter that need not be
                // in the disc list.
                if (d == 0) {
                    disc.select(0);
                    store(QStringLiteral("discwidth1"), Value(captionValue(disc[0])));
                } else {
                    disc.deselect();
                    store(field("discwidth", d + 1), Value::null());
                }
            }
        }
    }

    // A configuration stays chosen.
    keepAConfigurationChosen();

    // Helix counts the catalogue prices for the series.
    const QString key = priceKey(Index);
    // The first character of menulevel is the helix count, so a priced row at level "23" makes two
    // helices available. Levels that do not begin with 1 to 6 are passed over. The user
    // configuration, option 6, takes no part in this.
    std::array<bool, 6> offered{};
    data::Recordset& lead = job_.leadConfiguration();
    for (lead.moveFirst(); !lead.eof(); lead.moveNext()) {
        const QString level = lead.field(QStringLiteral("menulevel")).toText();
        const int n = level.isEmpty() ? 0 : int(leadingNumber(level.left(1)));
        if (n >= 1 && n <= 6 && price(lead, key) > 0)
            offered[size_t(n - 1)] = true;
    }
    for (int n = 0; n < 6; ++n)
        OptPlates[n].enabled = offered[size_t(n)];
    if (!OptPlates.isSelected(6)) {
        const int sel = OptPlates.selected();
        // Falls back to the smallest count with a price. If the catalogue prices none for the
        // series, the selection is left as it is.
        if (sel < 0 || !offered[size_t(sel)])
            for (int n = 0; n < 6; ++n)
                if (offered[size_t(n)]) {
                    OptPlates.select(n);
                    break;
                }
    }
}

// --- helix count, configuration, user helices ------------------------------------------------------------

void ConfigureModel::OptPlates_Click(int Index)
{
    const Value before = stored(QStringLiteral("leadconfiguration"));
    const bool changed = before.isBlank() || before.leadingNumber() != Index;
    store(QStringLiteral("leadconfiguration"), Value(Index));
    for (int i = 0; i < OptConfig.size(); ++i)
        OptConfig[i].visible = false;
    // The user configuration has no list to choose from: the helix rows appear instead, and the
    // stored configuration number is left untouched.
    if (Index == 6) {
        userRowsVisible = true;
        if (onFocusFirstDiameter)
            onFocusFirstDiameter();
        return;
    }
    if (changed)
        OptConfig.deselect();
    userRowsVisible = false;
    if (changed)
        store(QStringLiteral("leadconfigurex"), Value::null());

    const QString key = priceKey(storedSeries());
    data::Recordset& lead = job_.leadConfiguration();
    for (lead.moveFirst(); !lead.eof(); lead.moveNext()) {
        const QString level = lead.field(QStringLiteral("menulevel")).toText();
        // A level has two digits, the helix count and the position in the list: "23" is the third
        // choice for two helices and fills OptConfig[2] when Index is 1.
        if (level.size() < 2 || !level[0].isDigit() || !level[1].isDigit())
            continue;
        const Value plate = lead.field(QStringLiteral("platenumber"));
        // Rows that carry a plate number are not choices, so they are passed over.
        if (!(plate.isNull() || plate.leadingNumber() == 0))
            continue;
        if (level[0].digitValue() != Index + 1)
            continue;
        const int k = level[1].digitValue();
        if (k < 1 || k > 8)
            continue;
        OptionState& option = OptConfig[k - 1];
        const Value caption = lead.field(metric ? QStringLiteral("selectionmetric") : QStringLiteral("selection"));
        option.caption = caption.isNull() ? QString() : caption.toText();
        option.visible = true;
        // A configuration without a price stays visible but cannot be picked.
        option.enabled = price(lead, key) != 0;
    }
    // With the same count the stored number is selected again, or 0 if none can be read. The call
    // below then replaces a choice that is hidden or has no price, and supplies one after a
    // changed count.
    if (!changed)
        OptConfig.select(codeOf(stored(QStringLiteral("leadconfigurex")), OptConfig.size()).value_or(0));
    keepAConfigurationChosen();
}

void ConfigureModel::keepAConfigurationChosen()
{
    // When no configuration is at once visible, enabled and selected, the first one offered is chosen.
    for (int i = 0; i < OptConfig.size(); ++i)
        if (OptConfig[i].visible && OptConfig[i].enabled && OptConfig.isSelected(i))
            return;
    // With nothing on offer the loop ends without a choice, and save() refuses a stock
    // configuration while none is selected.
    for (int i = 0; i < OptConfig.size(); ++i)
        if (OptConfig[i].visible && OptConfig[i].enabled) {
            OptConfig.select(i);
            return;
        }
}

void ConfigureModel::OptConfig_Click(int Index)
{
    store(QStringLiteral("leadconfigurex"), Value(Index));
}

// Sets a width from code, and so takes it as good at once. The early return on an equal text also
// ends the chain when TxtPlateWidth_Change empties the rows after it.
void ConfigureModel::setPlateWidthText(int index, const QString& text)
{
    plateWidthGood_[size_t(index)] = text;
    if (TxtPlateWidth[size_t(index)] == text)
        return;
    TxtPlateWidth_Change(index, text);
}

// An empty result means the text is accepted. The limit is in the box's own unit: feet times 12,
// and times 25.4 in a metric job. A width between the largest helix and this limit passes, and
// TxtPlateWidth_Validate makes it the largest helix.
QString ConfigureModel::plateWidthRefusal(const QString& text) const
{
    const double largest = metric ? 406 : 16;
    // A larger diameter is taken as the largest helix, up to the size the run would refuse.
    const double refused = 12 * engine::kLongestAnchorFeet * (metric ? 25.4 : 1);
    double d = 0;
    // A negative diameter is no refusal: leaving the box makes it the row's least size (0 in row 1).
    if (text.trimmed().isEmpty() || (isWhollyNumber(text, &d) && d <= refused))
        return {};
    return QStringLiteral("\"%1\" is not a helix diameter. Please enter a number from 0 to %2 %3.")
        .arg(textForMessage(text), numberToTextTrimmed(largest), metric ? QStringLiteral("mm") : QStringLiteral("inches"));
}

void ConfigureModel::TxtPlateWidth_Change(int Index, const QString& text)
{
    if (Index < 0 || Index > 5)
        return;
    TxtPlateWidth[size_t(Index)] = text;
    // The first helix sits at a fixed distance from the tip, and each later one three diameters of
    // the helix before it further up: an 8 inch helix at 6 puts the next at 6 + 3 * 8 = 30, and a
    // 10 inch helix there puts the third at 60.
    double distance = metric ? 150 : 6;
    if (Index > 0)
        distance = leadingNumber(TxtPlateFromEnd[size_t(Index - 1)]) +
                   3 * leadingNumber(TxtPlateWidth[size_t(Index - 1)]);
    TxtPlateFromEnd[size_t(Index)] = numberToTextTrimmed(distance);
    // The field takes a number: what is not one yet, or no helix diameter (a negative one is not yet:
    // it becomes one when the box is left), is stored as nothing.
    double typed = 0;
    const bool negative = isWhollyNumber(text, &typed) && typed < 0;
    // Blank, refused and negative texts store Null; another number stores its value. The distance
    // is stored beside it in each case.
    const std::optional<Value> width = plateWidthRefusal(text).isEmpty() && !negative ? boxValue(text) : std::nullopt;
    storeFields({{field("cpwidth", Index + 1), width.value_or(Value::null())},
                 {field("cpdistance", Index + 1), Value(distance)}});
    // Distances build on the rows before them, so a change here empties the later rows. Caption is
    // empty until open() has found its row, which holds this back until then.
    if (!Caption.isEmpty() && Index <= 4)
        for (int later = Index + 1; later < 6; ++later) {
            // Emptying a filled row runs this method for that row, which computes a distance
            // again. The distance must therefore be cleared after the call and not before it.
            setPlateWidthText(later, QString());
            if (!TxtPlateFromEnd[size_t(later)].isEmpty()) {
                TxtPlateFromEnd[size_t(later)].clear();
                store(field("cpdistance", later + 1), Value::null());
            }
        }
}

// Settles the text when the box is left. A refused text gives way to the last good one and its
// message is returned, zero or blank is kept, and another number is moved to a helix size.
std::optional<QString> ConfigureModel::TxtPlateWidth_Validate(int Index)
{
    if (Index < 0 || Index > 5)
        return std::nullopt;
    const QString refusal = plateWidthRefusal(TxtPlateWidth[size_t(Index)]);
    if (!refusal.isEmpty()) {
        const QString good = plateWidthGood_[size_t(Index)];
        TxtPlateWidth[size_t(Index)].clear(); // written again, so that its field is stored again
        setPlateWidthText(Index, good);
        return refusal;
    }
    double d = leadingNumber(TxtPlateWidth[size_t(Index)]);
    if (d == 0) {
        plateWidthGood_[size_t(Index)] = TxtPlateWidth[size_t(Index)];
        return std::nullopt;
    }
    // Widths may not shrink going up the shaft: 5 after an 8 inch helix is raised to 8 before the
    // size is looked up.
    const double p = Index > 0 ? leadingNumber(TxtPlateWidth[size_t(Index - 1)]) : 0;
    if (d < p)
        d = p;
    static const double inches[] = {6, 8, 10, 12, 14, 16};
    static const double millimetres[] = {152, 203, 254, 305, 356, 406};
    const double* sizes = metric ? millimetres : inches;
    double snapped = sizes[5];
    if (d <= 0) {
        // Reached by a negative width when the row before gives no size to raise it to.
        snapped = 0;
    } else {
        // Takes the first size that is not below d: 9 becomes 10, and 153 mm becomes 203. The last
        // size needs no test, because snapped starts with it and so catches larger numbers.
        for (int i = 0; i < 5; ++i)
            if (d <= sizes[i]) {
                snapped = sizes[i];
                break;
            }
    }
    // A text that differs goes through the change handler, so the stored width, the distance and
    // the later rows follow the final size.
    setPlateWidthText(Index, QString::number(snapped, 'f', 0));
    return std::nullopt;
}

// --- thickness, grade, material, method ------------------------------------------------------------------

void ConfigureModel::OptThickness_Click(int Index)
{
    // Compared before the new value is stored. A new thickness moves the grade off a red option,
    // while a rerun with the same thickness leaves a stored custom grade selected.
    const Value before = stored(QStringLiteral("platethickness"));
    double was = 0;
    const bool changed = before.isBlank() || !isWhollyNumber(before.toText(), &was) || was != Index;
    OptGrade[0].enabled = true;
    OptGrade[1].enabled = true;
    store(QStringLiteral("platethickness"), Value(Index));
    // Option 1 is WJ 4, whose custom grade swaps with the thickness: 50 with 3/8", 80 with 1/2". A
    // new thickness therefore ends at grade 80 for 3/8" and at 50 for 1/2".
    if (OptFamily.isSelected(1)) {
        if (OptThickness.isSelected(0)) {
            OptGrade[0].red = true;
            OptGrade[1].red = false;
        } else if (OptThickness.isSelected(1)) {
            OptGrade[1].red = true;
            OptGrade[0].red = false;
        }
    }
    if (changed) {
        if (OptGrade[0].red)
            OptGrade.select(1);
        else if (OptGrade[1].red)
            OptGrade.select(0);
    }
    // Run for the selected grade even if it did not change, because the strength text depends on
    // the thickness as well.
    if (OptGrade.isSelected(1))
        OptGrade_Click(1);
    else if (OptGrade.isSelected(0))
        OptGrade_Click(0);
    // Comes last, since both grades were enabled at the top and the colours may have swapped in
    // between.
    for (int i = 0; i < 2; ++i)
        if (OptGrade[i].red)
            OptGrade[i].enabled = false;
}

void ConfigureModel::OptGrade_Click(int Index)
{
    store(QStringLiteral("plategrade"), Value(Index));
    // The strength is looked up from the stored series, grade and thickness, which is why the
    // grade is stored first.
    Value strength(engine::ultstrengthOf(job_, stored(QStringLiteral("anchorfamily")), stored(QStringLiteral("plategrade")),
                                         stored(QStringLiteral("platethickness"))));
    // Converted to the job's unit first and then rounded down, so the limit shown does not exceed
    // the computed one.
    const double n = std::floor(engine::ForceToJobUnits(job_, strength));
    const Value units = engine::jobInfoField(job_, QStringLiteral("units"));
    // Six letters are compared, so "English" matches in upper or lower case. Null or another text
    // is shown in kN.
    const bool english = !units.isNull() && units.toText().left(6).toUpper() == QLatin1String("ENGLIS");
    Lblmsg1 = kStrengthHead + numberToText(n) + (english ? QStringLiteral(" kips.") : QStringLiteral(" kN.")) +
              kStrengthBody +
              (english ? QStringLiteral("Units are USA equivalent") : QStringLiteral("Units are SI equivalent"));
}

void ConfigureModel::OptGrouted_Click(int Index)
{
    const Value before = stored(QStringLiteral("FRICTIONMATERIAL"));
    const bool wasSteel = !before.isNull() && before.toText() == QLatin1String("STEEL");
    // Left out while open() loads the row, whose widths already belong to its material. The
    // distances are kept in either case.
    if (cmdSaveEnabled && wasSteel != (Index == 1)) {
        // The section widths are disc sizes for grout and pipe diameters for steel: a new material
        // starts without them rather than show one as the other.
        clearSections(false);
    }
    const Value calculate = stored(QStringLiteral("calculate"));
    // A Null mode counts as friction included, as it does in save().
    const bool included = calculate.isNull() || calculate.leadingNumber() != 0;
    bool grout = Index == 0;
    bool steel = Index == 1;
    // Gouvenot is offered for grout alone, so a change to steel moves that choice to US Navy.
    OptMethod[1].enabled = grout;
    if (steel && OptMethod.isSelected(1)) {
        OptMethod.deselect();
        OptMethod.select(2);
    }
    // Bearing only hides both frames. The material below is stored from Index and not from these
    // flags, which may just have been reset.
    if (!included)
        grout = steel = false;
    groutShown = grout;
    steelShown = steel;
    store(QStringLiteral("FRICTIONMATERIAL"), Value(Index == 1 ? QStringLiteral("STEEL") : QStringLiteral("CONCRETE")));
}

void ConfigureModel::OptMethod_Click(int Index)
{
    store(QStringLiteral("method"), Value(QString::number(Index)));
    LblMethodVisible = Index == 3;
}

// --- calculation mode and shaft sections ------------------------------------------------------------------

void ConfigureModel::OptCalculate_Click(int Index)
{
    store(QStringLiteral("calculate"), Value(QString::number(Index)));
    const bool friction = Index != 0;
    // Bearing only hides the label of the user-defined method too. It comes back with friction if
    // that method is still selected.
    if (!friction)
        LblMethodVisible = false;
    else if (OptMethod.isSelected(3))
        LblMethodVisible = true;
    frictionShown = friction;
    groutShown = friction && OptGrouted.isSelected(0);
    steelShown = friction && OptGrouted.isSelected(1);
}

// Sections widen from one to the next, so a pick limits the later sections to larger discs and
// drops picks that no longer fit.
void ConfigureModel::OptDiameterDisc_Click(int disc, int Index)
{
    if (disc < 0 || disc > 3)
        return;
    const OptionState& chosen = OptDiameterDisc[size_t(disc)][Index];
    if (disc == 0) {
        // For steel the first section's diameter is the typed pipe diameter.
        const Value material = stored(QStringLiteral("FRICTIONMATERIAL"));
        if (!material.isNull() && material.toText() == QLatin1String("STEEL"))
            return;
    }
    const double D = captionValue(chosen);
    store(field("discwidth", disc + 1), chosen.caption.trimmed().isEmpty() ? Value::null() : Value(D));
    TxtSteelDia1[size_t(disc)] = numberToTextTrimmed(D);
    // Once set, this stays set for the remaining passes, so one pick that no longer fits takes the
    // later ones with it. With the WJ 5 sizes, picking 7 for section 1 disables 5, 6 and 7 in the
    // others; a 6 in section 2 is dropped, and an 8.5 in section 3 goes as well, although 8.5
    // remains enabled.
    bool clear = false;
    for (int i = 0; i < 5; ++i)
        for (int later = disc + 1; later < 4; ++later) {
            OptionGroup& group = OptDiameterDisc[size_t(later)];
            group[i].enabled = captionValue(group[i]) > D;
            if (!group[i].enabled && group.isSelected(i))
                clear = true;
            if (clear) {
                group.deselect(i);
                if (!stored(field("discwidth", later + 1)).isNull())
                    store(field("discwidth", later + 1), Value::null());
                TxtSteelDia1[size_t(later)].clear();
            }
        }
}

// A new series clears diameters and distances; a new material clears the diameters and keeps the
// distances.
void ConfigureModel::clearSections(bool distancesToo)
{
    for (int i = 0; i < 4; ++i) {
        store(field("discwidth", i + 1), Value::null());
        TxtSteelDia1[size_t(i)].clear();
        if (distancesToo) {
            store(field("discdistance", i + 1), Value::null());
            TxtDiscFromEnd[size_t(i)].clear();
            TxtSteelEnd1[size_t(i)].clear();
        }
    }
    for (OptionGroup& disc : OptDiameterDisc)
        disc.deselect();
}

// --- the boxes ------------------------------------------------------------------------------------------

std::optional<QString> ConfigureModel::setBoxText(Box box, int index, const QString& text)
{
    const std::optional<Value> value = boxValue(text);
    // Refused before a field or box is changed. An emptied box is valid and stores Null.
    if (!value)
        return QStringLiteral("Please enter a number.");
    switch (box) {
    case Box::DiscFromEnd:
    case Box::SteelEnd:
        // Both distance boxes stand for the same column, so a change in one is copied to the
        // other. Otherwise save(), which reads the boxes of the chosen material, could check an
        // old text.
        store(field("discdistance", index + 1), *value);
        TxtDiscFromEnd[size_t(index)] = text;
        TxtSteelEnd1[size_t(index)] = text;
        break;
    case Box::SteelDia:
        store(field("discwidth", index + 1), *value);
        TxtSteelDia1[size_t(index)] = text;
        break;
    case Box::LoadZone:
        pendingLoadZone_ = *value;
        TxtLoadZone = text;
        break;
    }
    return std::nullopt;
}

// --- save --------------------------------------------------------------------------------------------------

double ConfigureModel::topHelixInches(const QString& key)
{
    data::Recordset& lead = job_.leadConfiguration();
    // Finds the first row with this key and no selection text, then walks the adjoining rows of
    // the same key. The last distance wins, so these rows must run from the tip upwards for it to
    // be the top helix. A key that is not found gives 0.
    lead.moveFirst();
    while (!lead.eof() && !(lead.field(QStringLiteral("SELECTION")).isNull() &&
                            lead.field(QStringLiteral("MENULEVEL")).toText().trimmed() == key))
        lead.moveNext();
    double h = 0;
    for (; !lead.eof() && lead.field(QStringLiteral("MENULEVEL")).toText() == key; lead.moveNext()) {
        const Value fromEnd = lead.field(QStringLiteral("PLATEFROMEND"));
        h = fromEnd.isNull() ? 0 : fromEnd.leadingNumber();
    }
    return h;
}

// Returns the message of the first check that fails, or nothing once the data is written. The
// boxes hold the job's units, while h is kept in inches and section distances are compared in
// feet, in a metric job too.
std::optional<QString> ConfigureModel::save()
{
    // Every check runs before anything is written: a refused save leaves the row as the handlers left
    // it, and the dialog open on its message.
    double h = 0; // the top helix's distance from the tip, inches
    int userEnd = 6; // the first user helix row that ends the user configuration
    const Value count = stored(QStringLiteral("leadconfiguration"));
    if (!count.isNull() && count.leadingNumber() == 6) {
        // Row 1 is compared with the smallest stock helix just below its fixed distance from the tip.
        double width = metric ? 152 : 6;
        double distance = metric ? 149.8 : 5.9;
        // Widths may stay equal or grow, distances must grow, and each row becomes the measure for
        // the next. A row without a width ends the configuration; if that is the first row, h
        // stays 0.
        for (int i = 0; i < 6; ++i) {
            const double W = leadingNumber(TxtPlateWidth[size_t(i)]);
            const double D = leadingNumber(TxtPlateFromEnd[size_t(i)]);
            if (W <= 0) {
                userEnd = i;
                break;
            }
            if (W < width)
                return QStringLiteral("Plate ") + numberToText(i + 1) +
                       QStringLiteral(" width must be greater than or equal to ") + numberToText(width);
            if (D <= distance)
                return QStringLiteral("Plate ") + numberToText(i + 1) +
                       QStringLiteral(" distance from end must be greater than") + numberToText(distance);
            width = W;
            distance = D;
            h = D;
        }
        if (metric) {
            Value millimetres(h);
            // The box is in millimetres here, while the section check below divides h by 12 and so
            // needs inches.
            h = engine::DiameterFromJobUnits(job_, millimetres);
        }
    } else if (!count.isNull()) {
        if (OptConfig.selected() < 0)
            return QStringLiteral("Please select a valid configuration.");
        const Value number = stored(QStringLiteral("leadconfigurex"));
        // Codes count from 0 and the catalogue's keys from 1: count code 1 with configuration code
        // 2 gives "23", the third choice for two helices.
        if (!number.isNull())
            h = topHelixInches(QString::number(int(count.leadingNumber()) + 1) +
                               QString::number(int(number.leadingNumber()) + 1));
    }

    const Value calculate = stored(QStringLiteral("calculate"));
    // The dialog stores the mode as text, and a number is read as well. Null counts as friction,
    // so the section checks then apply.
    const bool friction = !(calculate.isText() ? calculate.toText() == QLatin1String("0")
                                               : !calculate.isNull() && calculate.leadingNumber() == 0);
    const Value material = stored(QStringLiteral("FRICTIONMATERIAL"));
    const bool steel = !material.isNull() && material.toText() == QLatin1String("STEEL");

    // Each section starts at least 1.5 ft beyond the top helix and beyond the start of the section
    // below it. A section without a distance keeps the minimum where it was, so that a later section
    // cannot start inside the helices.
    auto distancesFrom = [&](const std::array<QString, 4>& boxes, const QString& what) -> std::optional<QString> {
        // In feet. With the top helix at 30 inches the first section must start at 1.5 + 30 / 12 =
        // 4 feet or beyond; if it starts at 4, the next one must start at 5.5 or beyond.
        double m = 1.5 + h / 12;
        for (int n = 1; n <= 4; ++n) {
            const double D = leadingNumber(boxes[size_t(n - 1)]);
            const double d = metric ? D / 0.3048 : D;
            if (D > 0 && d < m) {
                const QString minimum = metric ? QLocale().toString(m * 0.3048, 'f', 2) + QStringLiteral(" meters")
                                               : QLocale().toString(m, 'f', 1) + QStringLiteral(" feet");
                return what + numberToText(n) + QStringLiteral(" distance from end must be a minimum of ") + minimum;
            }
            if (D > 0)
                m = d + 1.5;
        }
        return std::nullopt;
    };

    if (friction && !steel) {
        // Grout needs its first section complete, while the other three are optional.
        if (stored(QStringLiteral("discwidth1")).isNull())
            return QStringLiteral("Friction starting disc width must be selected.");
        if (leadingNumber(TxtDiscFromEnd[0]) <= 0)
            return QStringLiteral("Friction starting disc distance from end must be entered.");
        if (auto failed = distancesFrom(TxtDiscFromEnd, QStringLiteral("Disc")))
            return failed;
    }
    if (friction && steel) {
        if (leadingNumber(TxtSteelDia1[0]) <= 0)
            return QStringLiteral("Starting Diameter must be entered.");
        if (leadingNumber(TxtSteelEnd1[0]) <= 0)
            return QStringLiteral("Starting Distance from tip must be entered.");
        const Value jobName = engine::jobInfoField(job_, QStringLiteral("jobname"));
        // When the job name begins with the same seven characters as the developer job name, the
        // maximum diameter is not applied. The minimum and the growing order still are.
        const bool developer = !jobName.isNull() && jobName.toText().left(7).toUpper() ==
                                                        job_.keys.developerJobName.left(7).toUpper();
        double last = 0;
        for (int n = 1; n <= 4; ++n) {
            const double W = leadingNumber(TxtSteelDia1[size_t(n - 1)]);
            const QString row = QStringLiteral("Steel Diameter") + numberToText(n);
            if (W > 0) {
                if (metric && W < 70)
                    return row + QStringLiteral(" must be a minimum of 70 mm ");
                if (!metric && W < 2.875)
                    return row + QStringLiteral(" must be a minimum of 2.875 inches ");
                if (n > 1 && W <= last)
                    return row + QStringLiteral(" must be larger than previous entry.");
                // Changed by filled rows alone, so an empty row in between does not reset the
                // order: 3 in row 1, nothing in row 2 and 3 in row 3 is refused.
                last = W;
            }
            // Converted to inches, so one limit serves both unit systems. An empty row counts as 0
            // and passes.
            Value diameter(W);
            if (!developer && engine::DiameterFromJobUnits(job_, diameter) > 12.75)
                return row + (metric ? QStringLiteral(" must be a maximum of 323 mm ")
                                     : QStringLiteral(" must be a maximum of 12.75 inches "));
            // A section the result table would leave out is told, not dropped.
            const bool hasDistance = leadingNumber(TxtSteelEnd1[size_t(n - 1)]) > 0;
            // Refused when just one of diameter and distance is given. Row 1 is left out because
            // both were demanded above.
            if (n > 1 && (W > 0) != hasDistance)
                return row + (W > 0 ? QStringLiteral(" needs its distance from tip.")
                                    : QStringLiteral(" must be entered for its distance from tip."));
        }
        if (auto failed = distancesFrom(TxtSteelEnd1, QStringLiteral("Steel section")))
            return failed;
    }

    // Passed: the grade default, the user rows past the configuration's end emptied, the distances of
    // grout sections without a diameter blanked.
    if (stored(QStringLiteral("plategrade")).isNull())
        store(QStringLiteral("plategrade"), Value(0));
    // The second test spares a series the user has picked since opening. Otherwise the series
    // named in the opening notice replaces the unknown code now.
    if (unknownSeriesShown_ && !codeOf(stored(QStringLiteral("anchorfamily")), kSeriesOptions))
        store(QStringLiteral("anchorfamily"), Value(OptFamily.selected()));
    if (!count.isNull() && count.leadingNumber() == 6)
        for (int i = userEnd; i < 6; ++i) {
            // A row that is empty on screen and Null in store needs no pending entry. With two
            // helices entered, userEnd is 2 and rows 3 to 6 are emptied.
            if (!TxtPlateWidth[size_t(i)].isEmpty() || !stored(field("cpwidth", i + 1)).isNull())
                storeFields({{field("cpwidth", i + 1), Value::null()}, {field("cpdistance", i + 1), Value::null()}});
            TxtPlateWidth[size_t(i)].clear();
            plateWidthGood_[size_t(i)].clear();
            TxtPlateFromEnd[size_t(i)].clear();
        }
    // Steel needs no such step, because its checks already refused a distance without a diameter.
    if (friction && !steel)
        for (int n = 2; n <= 4; ++n)
            if (stored(field("discwidth", n)).isNull() && !stored(field("discdistance", n)).isNull()) {
                store(field("discdistance", n), Value::null());
                TxtDiscFromEnd[size_t(n - 1)].clear();
                TxtSteelEnd1[size_t(n - 1)].clear();
            }
    // Comes last, so that the corrections above are written together with the user's choices.
    commit();
    return std::nullopt;
}

} // namespace dorvik::configure
