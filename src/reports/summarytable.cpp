/*
 * Works out the lines of a printed summary in memory and, as a separate step, replaces a table's
 * contents with them. summaryRows joins three block builders, each of which returns no rows at
 * all, not even headings, when its source records are empty. The soil block does the real
 * computing: a SoilBlock object copies the job's figures when it is built, then walks down the
 * profile segment by segment, carrying the overburden stress from one segment to the next. Each
 * segment becomes one row, for which bondValue supplies the bond when friction is shown.
 * writeSummaryTable takes only finished rows, so an error while building them comes before the
 * table is touched.
 */
#include "reports/summarytable.h"

#include "data/datacontrol.h"
#include "data/transaction.h"
#include "engine/module1.h"
#include "engine/overburden.h"
#include "engine/soilcorrelations.h"
#include "engine/soilfamily.h"
#include "graphic/drawing.h"
#include "run/resulttable.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace dorvik::reports {

using engine::JobContext;

namespace {

const QString kBackslashTail = QStringLiteral(" \\");

// A depth no water table reaches: a job without one.
constexpr double kNoWaterTable = 9999;
// A profile is cut at most this many times in all; deeper segments are not written.
constexpr int kMostCuts = 10;

Value text(const QString& s) { return Value(s); }

// Trimmed and upper-cased, a Null counting as one blank.
QString modeWord(const Value& v)
{
    // Because a Null becomes one blank and not an empty text, it matches none of the words callers
    // compare with, such as "0", "1" or "2".
    return v.isNull() ? QStringLiteral(" ") : v.toText().trimmed().toUpper();
}

// The current anchor's field, Null when Anchors has no current row.
Value currentAnchorField(JobContext& job, const QString& name)
{
    data::Recordset& rs = job.anchors();
    if (!rs.hasCurrent())
        return Value::null();
    return rs.field(name);
}

// The friction flag: the current anchor's `calculate` is not "0" (bearing only); Null sets it.
bool frictionFlag(JobContext& job)
{
    // With no current anchor the field reads as Null too, so the bond column is also shown then.
    return modeWord(currentAnchorField(job, QStringLiteral("calculate"))) != QLatin1String("0");
}

// The metric-job flag of the soil block: the units' first six letters are not "ENGLIS".
bool metricJobFlag(JobContext& job) { return engine::isNotEnglishJob(job); }

// Columns not listed stay Null, and if a column is listed twice the later text wins.
Report1Row row(std::initializer_list<std::pair<int, QString>> cells)
{
    Report1Row r;
    for (const auto& [column, s] : cells)
        r[column] = text(s);
    return r;
}

// The title travels in the group column. Callers put blanks in front of the text to place it
// across the page.
Report1Row titleRow(const QString& title)
{
    Report1Row r;
    r[colGroup] = text(title);
    return r;
}

} // namespace

bool Report1Row::isBlank() const
{
    // Only Null counts as blank here: a header cell that holds a single space makes its row
    // non-blank.
    return std::all_of(cells.begin(), cells.end(), [](const Value& v) { return v.isNull(); });
}

// Rounding comes before formatting, so the formatter only prints a value already at one decimal:
// 2.25 goes to 22.5, then 23, then 2.3, and -2.25 gives -2.3.
QString oneDecimal(double x)
{
    // Halves away from zero, as the program's one-decimal format has always rounded.
    return QLocale().toString(std::round(x * 10) / 10, 'f', 1);
}

QString numberCell(double x)
{
    QString s = numberToTextTrimmed(x);
    const QString mark = QLocale().decimalPoint();
    // Only the decimal mark is exchanged and no grouping is added, so 1234.5 becomes 1234,5 where
    // the comma is the mark.
    if (mark != QLatin1String("."))
        s.replace(QLatin1Char('.'), mark);
    return s;
}

QString bondText(double value)
{
    // For example 512.4 becomes 512 behind four blanks. A value such as -0.4 rounds to negative
    // zero, which compares equal to 0 and is therefore replaced by a plain 0.
    double whole = std::round(value);
    if (whole == 0)
        whole = 0; // no "-0"
    const QString s = QString::number(whole, 'f', 0);
    return s.size() > 7 ? s.right(7) : s.rightJustified(7, QLatin1Char(' '));
}

// The cosine of the complement gives the vertical share of the shaft. With a datum of 2, a length
// of 20, 4 from the tip and 30 degrees, the result is 2 + 16 * 0.5 = 10; a vertical shaft would
// give 18.
double depthOnShaft(double datumDepth, double length, double fromTip, double angle)
{
    // The sine of the angle as the engine takes it everywhere (pi as 3.1415927).
    return datumDepth + (length - fromTip) * std::cos(engine::DegToRad(90 - angle));
}

// ---------------------------------------------------------------------------------------------------
// Capacity block

std::vector<Report1Row> capacityBlock(JobContext& job)
{
    // The rows as the last run stored them, read afresh from the file on a recordset of the report's own,
    // so the job window's grid keeps its place.
    const data::Recordset& control = job.controls.Plates.recordset();
    const data::Recordset plates(control.sharedConnection(), control.table());
    std::vector<Report1Row> rows;
    if (plates.recordCount() == 0)
        return rows;

    // These captions follow the window's display setting, whereas the soil block follows the job's
    // own units. The figures below them are copied without conversion, so the captions must agree
    // with the units Plates was stored in.
    const bool metricDisplay = job.mainWindow.displayMetric;
    const bool compression = run::jobTypeWord(job) == QLatin1String("COMPRES");
    const QString force = metricDisplay ? QStringLiteral("(kN)") : QStringLiteral("(kips)");
    rows.push_back(titleRow(QString(71, QLatin1Char(' ')) + QStringLiteral("Capacity Summary")));
    rows.emplace_back();
    rows.push_back(row({{colAnchornumber, compression ? QStringLiteral("Pile") : QStringLiteral("Anchor")},
                        {colPlatedepth, QStringLiteral("Helix")},
                        {colQh, QStringLiteral("Ult. Helix")},
                        {colTrunkedQT, QStringLiteral("Ultimate")},
                        {colInsttorque, QStringLiteral("Installation")}}));
    rows.push_back(row({{colAnchornumber, QStringLiteral("Number")},
                        {colPlatedepth, QStringLiteral("Depth")},
                        {colQh, QStringLiteral("Bearing")},
                        {colTrunkedQT, QStringLiteral("Recommended")},
                        {colInsttorque, QStringLiteral("Torque")}}));
    rows.push_back(row({{colAnchornumber, QStringLiteral(" ")},
                        {colFamily, QStringLiteral(" ")},
                        {colPlatedepth, metricDisplay ? QStringLiteral("(m)") : QStringLiteral("(ft)")},
                        {colQh, QStringLiteral("Capacity")},
                        {colTrunkedQT, QStringLiteral("Helix Capacity")},
                        {colInsttorque, metricDisplay ? QStringLiteral("N-m") : QStringLiteral("(ft-lbs)")}}));
    rows.push_back(row({{colAnchornumber, QStringLiteral(" ")},
                        {colFamily, QStringLiteral(" ")},
                        {colPlatedepth, QStringLiteral(" ")},
                        {colQh, force},
                        {colTrunkedQT, force},
                        {colInsttorque, QStringLiteral(" ")}}));

    // The copy goes by position, which works only while Plates and the first ten report columns
    // share one order. A narrower Plates gives fewer cells; the rest, and the two columns after
    // the tenth, stay Null.
    const int copied = std::min(kPlatesColumns, plates.fieldCount());
    for (int i = 0; i < plates.recordCount(); ++i) {
        Report1Row r;
        for (int c = 0; c < copied; ++c)
            r[c] = plates.valueAt(i, c);
        rows.push_back(std::move(r));
    }
    return rows;
}

// ---------------------------------------------------------------------------------------------------
// Soil block

namespace {

// What one anchor slot offers the section cuts.
struct SlotGeometry {
    // These two stay as stored values because a Null has a meaning of its own: a Null method is
    // read as 1 for mixed layers, and a Null calculate is not counted as friction yet still lets
    // the slot cut a sand layer.
    Value calculate;
    Value method;
    double datum = 0, length = 0, angle = 0;
    std::array<Value, 4> distance;
    std::array<double, 4> width{};
};

std::vector<SlotGeometry> slotGeometries(JobContext& job)
{
    const data::Recordset& rs = job.anchors();
    auto index = [&](const QString& name) { return rs.fieldIndex(name); };
    // A field the table lacks reads as Null here, whereas layersOf throws for a missing field.
    auto at = [&](int row, int field) { return field < 0 ? Value::null() : rs.valueAt(row, field); };
    const int calculate = index(QStringLiteral("calculate")), method = index(QStringLiteral("method"));
    const int datum = index(QStringLiteral("datumdepth")), length = index(QStringLiteral("extensionlength"));
    const int angle = index(QStringLiteral("installangle"));
    std::array<int, 4> distance{}, width{};
    for (int k = 0; k < 4; ++k) {
        // Array index 0 holds the field numbered 1, and so on up to index 3 for number 4.
        distance[size_t(k)] = index(QStringLiteral("discdistance%1").arg(k + 1));
        width[size_t(k)] = index(QStringLiteral("discwidth%1").arg(k + 1));
    }
    std::vector<SlotGeometry> all;
    for (int i = 0; i < rs.recordCount(); ++i) {
        SlotGeometry g;
        g.calculate = at(i, calculate);
        g.method = at(i, method);
        g.datum = at(i, datum).leadingNumber();
        g.length = at(i, length).leadingNumber();
        g.angle = at(i, angle).leadingNumber();
        for (size_t k = 0; k < 4; ++k) {
            g.distance[k] = at(i, distance[k]);
            g.width[k] = at(i, width[k]).leadingNumber();
        }
        all.push_back(std::move(g));
    }
    return all;
}

// A soil layer as the block reads it.
struct Layer {
    double top = 0;
    QString type;      // as stored; Null reads as empty
    double c = 0;      // cohesion, job stress units
    double phi = 0;    // degrees
    Value N;
    double gamma = 0;  // in-situ unit weight, job units
    // Kept as stored values: a Null prints as zero, and a non-zero NQ is printed in its stored
    // text without being formatted again.
    Value NC, NQ;
    double adhesion = 0; // stored bond value, job stress units
};

// The layers keep the table's order. The walk takes the bottom of a layer from the top of the next
// one, so the records must run from shallow to deep.
std::vector<Layer> layersOf(JobContext& job)
{
    const data::Recordset& rs = job.soilLayers();
    auto at = [&](int row, const char* name) {
        const int f = rs.fieldIndex(QString::fromLatin1(name));
        if (f < 0)
            throw data::DataError(QStringLiteral("The soil layer table lacks the field \"%1\".").arg(name));
        return rs.valueAt(row, f);
    };
    std::vector<Layer> layers;
    for (int i = 0; i < rs.recordCount(); ++i) {
        Layer l;
        l.top = at(i, "depth").leadingNumber();
        const Value type = at(i, "soiltype");
        l.type = type.isNull() ? QString() : type.toText();
        l.c = at(i, "c").leadingNumber();
        l.phi = at(i, "phi").leadingNumber();
        l.N = at(i, "N");
        l.gamma = at(i, "gamma").leadingNumber();
        l.NC = at(i, "NC");
        l.NQ = at(i, "NQ");
        l.adhesion = at(i, "adhesion").leadingNumber();
        layers.push_back(std::move(l));
    }
    return layers;
}

// One walk down the profile. After construction the job is used only for unit conversions and for
// the text of the closing note, so later edits to anchors or layers do not show; the job must
// outlive the object because only a reference is kept.
class SoilBlock {
public:
    explicit SoilBlock(JobContext& job)
        : job_(job), friction_(frictionFlag(job)), metric_(metricJobFlag(job)), slots_(slotGeometries(job)),
          layers_(layersOf(job))
    {
        const Value watertable = engine::jobInfoField(job, QStringLiteral("watertable"));
        // With the very deep value the walk needs no special case for a dry job: no ordinary
        // segment is cut there and none starts below it.
        W_ = engine::waterTableMeansNone(watertable) ? kNoWaterTable : watertable.leadingNumber();
        Z_ = engine::jobInfoField(job, QStringLiteral("noloadzone")).leadingNumber();
        // A critical depth above ground means no correction, as it does for the engine.
        D_ = std::max(0.0, engine::jobInfoField(job, QStringLiteral("overburdencorrection")).leadingNumber());
        depthShown_ = engine::jobInfoField(job, QStringLiteral("depthshown")).leadingNumber();
        // Method and material come from the current anchor alone, while the section cuts come from
        // all the slots. The bond figures are thus the current anchor's even where another slot
        // made the cut.
        method_ = modeWord(currentAnchorField(job, QStringLiteral("method")));
        const Value material = currentAnchorField(job, QStringLiteral("FRICTIONMATERIAL"));
        concrete_ = !material.isNull() && material.toText() == QLatin1String("CONCRETE");
    }

    std::vector<Report1Row> rows();

private:
    void head(std::vector<Report1Row>& out) const;
    Report1Row segmentRow(const Layer& layer, double top, double bottom, double stress, double gammaEff) const;
    double bondValue(const Layer& layer, double c, double bottom, double stress) const;
    // The shaft-section depths of the anchor slots that may cut a sand or a mixed layer; counts the
    // slots with friction on the way.
    void sandCandidates(const std::function<void(double)>& consider, int& frictionCount) const;
    void mixedCandidates(const std::function<void(double)>& consider, int& frictionCount) const;
    // A Null does not count as friction here, although it switches on the bond column in
    // frictionFlag. The count decides only whether the closing note is written.
    static bool countsFriction(const SlotGeometry& s)
    {
        return !s.calculate.isNull() && s.calculate.toText() != QLatin1String("0");
    }

    JobContext& job_;
    bool friction_, metric_;
    std::vector<SlotGeometry> slots_;
    std::vector<Layer> layers_;
    // All four are depths in job length units. Segments are cut at the first three, and the last
    // is the bottom of the deepest layer. A D_ of 0 turns the stress limit off, so stress grows
    // through the whole profile.
    double W_ = kNoWaterTable, Z_ = 0, D_ = 0, depthShown_ = 0;
    QString method_;
    bool concrete_ = false;
};

void SoilBlock::head(std::vector<Report1Row>& out) const
{
    const QString stress = metric_ ? QStringLiteral("(kN/m2)") : QStringLiteral("(psf)");
    const QString unitWeight = metric_ ? QStringLiteral("(kN/m3)") : QStringLiteral("(pcf)");
    // Six blanks put the second and third header lines under "Bond": in "N     Bond" the N and
    // five blanks take six characters.
    const QString six(6, QLatin1Char(' '));
    out.emplace_back();
    out.push_back(titleRow(QString(80, QLatin1Char(' ')) + QStringLiteral("Soil Profile")));
    out.push_back(row({{colAnchornumber, QStringLiteral("Top of")},
                       {colFamily, QStringLiteral("Soil")},
                       {colPlatedepth, QStringLiteral("Cohesion")},
                       {colQh, friction_ ? QStringLiteral("N     Bond") : QStringLiteral("N")},
                       {colQt, QStringLiteral("Angle of")},
                       {colTrunkedQT, QStringLiteral("Nc \\ Nq")},
                       {colInsttorque, QStringLiteral("In-situ")},
                       {colBcf, QStringLiteral("Effect.")}}));
    Report1Row second = row({{colAnchornumber, QStringLiteral("Layer")},
                             {colFamily, QStringLiteral("Type")},
                             {colPlatedepth, stress},
                             {colQt, QStringLiteral("Internal")},
                             {colInsttorque, QStringLiteral("Unit")},
                             {colBcf, QStringLiteral("Unit")}});
    Report1Row third = row({{colAnchornumber, QStringLiteral("Depth")},
                            {colQt, QStringLiteral("Friction")},
                            {colInsttorque, QStringLiteral("Weight")},
                            {colBcf, QStringLiteral("Weight")}});
    if (friction_) {
        second[colQh] = text(six + QStringLiteral("Value"));
        third[colQh] = text(six + stress);
    }
    out.push_back(std::move(second));
    out.push_back(std::move(third));
    out.push_back(row({{colAnchornumber, metric_ ? QStringLiteral("(m)") : QStringLiteral("(ft)")},
                       {colQt, QStringLiteral("(Degrees)")},
                       {colInsttorque, unitWeight},
                       {colBcf, unitWeight}}));
    out.emplace_back();
}

void SoilBlock::sandCandidates(const std::function<void(double)>& consider, int& frictionCount) const
{
    for (const SlotGeometry& s : slots_) {
        if (countsFriction(s))
            ++frictionCount;
        // The count above comes first and uses a different test. A Null calculate reads as a blank
        // here, so such a slot is not counted but still offers its sections.
        if (modeWord(s.calculate) == QLatin1String("0"))
            continue;
        for (size_t k = 0; k < 4; ++k) {
            const double fromTip = s.distance[k].leadingNumber();
            // A section that starts on the shaft and has a width.
            if (s.length - fromTip > 0 && s.width[k] > 0)
                consider(depthOnShaft(s.datum, s.length, fromTip, s.angle));
        }
    }
}

// Only the first section of a slot matters for a mixed layer, and only under method 1, with a Null
// method read as 1 and a Null distance as 0. Unlike for sand, neither the calculate field nor the
// width has a say.
void SoilBlock::mixedCandidates(const std::function<void(double)>& consider, int& frictionCount) const
{
    for (const SlotGeometry& s : slots_) {
        if (countsFriction(s))
            ++frictionCount;
        const double method = s.method.isNull() ? 1 : s.method.leadingNumber();
        const double fromTip = s.distance[0].isNull() ? 0 : s.distance[0].leadingNumber();
        if (method == 1 && s.length - fromTip > 0)
            consider(depthOnShaft(s.datum, s.length, fromTip, s.angle));
    }
}

// The formulas work in pounds per square foot and the result is turned back into job stress units
// at the end. The cohesion passed in is already rounded down to a tenth, while the stress is not
// rounded.
double SoilBlock::bondValue(const Layer& layer, double c, double bottom, double stress) const
{
    // The walk cuts at this depth, so a segment lies wholly above or wholly below it and one test
    // on its bottom is enough.
    if (bottom <= Z_)
        return 0;
    // The soil families as the friction methods of the engine tell them apart, so the report shows the
    // bond the capacity was computed with (fill types included).
    const engine::SoilFamily family = engine::soilFamilyByFirstFourLetters(layer.type.trimmed());
    const double cPsf = engine::StressFromJobUnits(job_, c);
    double sigma = stress;
    // A stress is a unit weight times a length, so the two conversions in a row bring it to pounds
    // per square foot: 1 kN/m2 becomes about 6.37 and then, times 3.28, about 20.9.
    if (metric_) {
        Value weight(engine::UnitWeightFromJobUnits(job_, stress));
        sigma = engine::LengthFromJobUnits(job_, weight);
    }
    const double phi = engine::DegToRad(layer.phi);
    const bool mixed = family == engine::SoilFamily::Mixed;

    // Stays empty where no formula applies: a method other than 1 or 2, method 1 without concrete,
    // or method 2 in a mixed soil. The layer's stored bond value is returned then.
    std::optional<double> computed;
    if (method_ == QLatin1String("1") && concrete_) { // Gouvenot, grout or concrete
        if (family == engine::SoilFamily::Clay) {
            // The cohesion is compared in job units, hence the two thresholds: 98.05 kN/m2 is
            // about 2048 psf. A cohesion of 1500 psf gives 1500, one of 3000 psf gives 2048.
            constexpr double kClayLimitPsf = 2048;
            if (metric_)
                computed = c > 98.05 ? kClayLimitPsf : cPsf;
            else
                computed = c > kClayLimitPsf ? kClayLimitPsf : c;
        } else if (family == engine::SoilFamily::Sand) {
            computed = sigma * std::tan(phi);
        } else {
            // Whatever is neither clay nor sand comes here, so friction and cohesion both
            // contribute.
            computed = sigma * std::sin(phi) + cPsf * std::cos(phi);
        }
    } else if (method_ == QLatin1String("2") && !mixed) { // US Navy
        // The cohesion, not the soil family, picks the formula. The breakpoints are the same
        // stress in either unit system (750 psf is about 35.91 kN/m2), while the formulas take
        // psf: 1000 psf against concrete gives 183 + 560 = 743 psf.
        if (concrete_) {
            computed = c > (metric_ ? 35.91 : 750) ? 0.183 * cPsf + 560 : 0.96 * cPsf;
            // Without cohesion the adhesion formula yields nothing useful, so friction replaces
            // it: a stress of 600 psf at 30 degrees gives about 346 psf, and three quarters of
            // that, about 260, in the branch without concrete.
            if (c <= 0)
                computed = sigma * std::tan(phi);
        } else {
            computed = c > (metric_ ? 36.87 : 770) ? 0.0167 * cPsf + 680 : 0.92 * cPsf;
            if (c <= 0)
                computed = 0.75 * sigma * std::tan(phi);
        }
    }
    if (!computed)
        return layer.adhesion; // the user's own bond value, already in job units
    return engine::StressToJobUnits(job_, *computed);
}

Report1Row SoilBlock::segmentRow(const Layer& layer, double top, double bottom, double stress,
                                 double gammaEff) const
{
    // Unit weights are rounded down for print only, to tenths in metric jobs and to whole numbers
    // otherwise: 57.6 pcf prints as 57. The stress is built from the unrounded weights.
    auto weight = [&](double g) { return metric_ ? roundDown(g, 0.1) : std::floor(g); };
    Report1Row r;
    r[colAnchornumber] = text(oneDecimal(top));
    r[colFamily] = text(layer.type.isEmpty() ? QStringLiteral(" ") : layer.type);
    // The rounded figure is both printed and passed to bondValue, so the bond agrees with the
    // cohesion shown beside it.
    const double c = roundDown(layer.c, 0.1);
    r[colPlatedepth] = text(numberCell(c));
    r[colQt] = text(oneDecimal(layer.phi));

    // The page prints the "nq" cell to the left of the "trunkedQT" one, under the caption "Nc \ Nq":
    // Nc with its backslash goes left, Nq right, so the figures read in the caption's order.
    const double nc = layer.NC.isNull() ? 0 : layer.NC.leadingNumber();
    r[colNq] = text(numberToText(std::floor(nc + 0.5)) + kBackslashTail);
    // A Null or any form of zero prints as a bare "0", however it was stored.
    const bool nqZero = layer.NQ.isNull() || layer.NQ.leadingNumber() == 0;
    r[colTrunkedQT] = text(nqZero ? QStringLiteral("0") : layer.NQ.toText());

    // Exactly four characters, padded or cut: 15 gets two blanks and 12.75 becomes "12.7". With
    // friction the text is read back as a number for its own column, so a cut such as "123." ends
    // as 123.
    const QString nText = numberToTextTrimmed(layer.N.leadingNumber()).leftJustified(4, QLatin1Char(' '), true);
    if (friction_) {
        r[colN] = text(numberCell(leadingNumber(nText)));
        r[colQh] = text(bondText(bondValue(layer, c, bottom, stress)));
    } else {
        // Without a bond figure, N takes this column, and the seven blanks fill the width that
        // bondText would have used.
        r[colQh] = text(nText + QString(7, QLatin1Char(' ')));
    }
    r[colBcf] = text(numberCell(weight(gammaEff)));
    r[colInsttorque] = text(numberCell(weight(layer.gamma)));
    return r;
}

std::vector<Report1Row> SoilBlock::rows()
{
    std::vector<Report1Row> out;
    if (layers_.empty())
        return out;
    head(out);

    const double waterWeight = engine::UnitWeightToJobUnits(job_, engine::soil::kWaterUnitWeightPcf);
    double accumulated = 0;
    size_t layer = 0;
    bool cut = false;
    double cutDepth = 0;
    int frictionCount = 0;
    // Each pass either finishes a layer or makes one cut, so three layers get at most 13 passes.
    const int passes = int(layers_.size()) + kMostCuts;
    for (int pass = 0; pass < passes && layer < layers_.size(); ++pass) {
        const Layer& l = layers_[layer];
        // After a cut the same layer goes on from the cut depth; the layer index moves only when a
        // segment reaches the layer's own bottom.
        const double top = cut ? cutDepth : l.top;
        double bottom = layer + 1 < layers_.size() ? layers_[layer + 1].top : depthShown_;
        cut = false;
        // Each accepted candidate pulls the bottom up, so the nearest one below the top wins
        // whatever the order of the calls. From 5 to 20 with candidates 12, 8 and 15 the segment
        // ends at 8, and the next pass finds 12. The strict comparison keeps a depth already cut
        // at from being chosen again, which would give an empty segment.
        auto consider = [&](double candidate) {
            if (top < candidate && candidate < bottom) {
                bottom = candidate;
                cut = true;
            }
        };
        consider(W_);
        consider(Z_);
        consider(D_);
        frictionCount = 0;
        const QString type = l.type.toUpper();
        // The word may stand anywhere in the type, unlike the soil family that bondValue uses.
        // Layers with neither word are cut only at the three depths above.
        if (type.contains(QLatin1String("SAND")))
            sandCandidates(consider, frictionCount);
        if (type.contains(QLatin1String("MIX")))
            mixedCandidates(consider, frictionCount);

        double gammaEff = l.gamma;
        // Since the water table is itself a cut, a segment is either wholly dry or wholly
        // submerged. The floor of zero keeps a soil lighter than water from reducing the stress
        // further down.
        if (top >= W_)
            gammaEff = std::max(0.0, l.gamma - waterWeight);
        const double t = bottom - top;
        // The stress shown is that at mid-height, while the running total moves on to the bottom:
        // with 500 at the top, a weight of 100 and a thickness of 10, the row uses 1000 and the
        // next segment starts from 1500. From D_ downward the total no longer grows, and the cut
        // at D_ makes it stop exactly there.
        double stress = accumulated;
        if (D_ == 0 || top < D_) {
            stress = accumulated + gammaEff * t / 2;
            accumulated += gammaEff * t;
        }
        out.push_back(segmentRow(l, top, bottom, stress, gammaEff));
        if (cut)
            cutDepth = bottom;
        else
            ++layer;
    }

    // The bond figures belong to one anchor, so when several slots have friction the note tells
    // the reader which.
    if (friction_ && frictionCount > 1) {
        Report1Row note;
        const QString head = graphic::anchorStatusHead(job_) + QStringLiteral("    ");
        note[colUnderline] = text(QStringLiteral("Bond values are for ") + head.left(10));
        out.push_back(std::move(note));
    }
    out.emplace_back();
    return out;
}

} // namespace

std::vector<Report1Row> soilBlock(JobContext& job)
{
    SoilBlock block(job);
    return block.rows();
}

// ---------------------------------------------------------------------------------------------------
// Surface block

std::vector<Report1Row> surfaceBlock(JobContext& job)
{
    std::vector<Report1Row> out;
    const QString type = run::jobTypeWord(job);
    // Other job types get no surface block even when points are stored.
    if (type != QLatin1String("TIEBACK") && type != QLatin1String("SOILNAI"))
        return out;
    const data::Recordset& profiles = job.profiles();
    const data::Recordset& faults = job.faults();
    if (profiles.recordCount() == 0 && faults.recordCount() == 0)
        return out;

    out.emplace_back();
    out.push_back(titleRow(QStringLiteral("Ground Surface Profile") + QString(37, QLatin1Char(' '))
                           + QStringLiteral("Failure Surface Profile")));
    out.push_back(row({{colAnchornumber, QStringLiteral(" X")},
                       {colFamily, QStringLiteral(" Y")},
                       {colQh, QStringLiteral(" X")},
                       {colQt, QStringLiteral(" Y")}}));
    // The points pair up by their order; the row after the last pair stays blank.
    const int pairs = std::max(profiles.recordCount(), faults.recordCount());
    // With three ground points and five failure points, the last two rows fill only the right-hand
    // pair. X and Y are taken from the first two fields by position, so the field order of both
    // tables matters.
    for (int i = 0; i < pairs; ++i) {
        Report1Row r;
        if (i < profiles.recordCount()) {
            r[colAnchornumber] = profiles.valueAt(i, 0);
            r[colFamily] = profiles.valueAt(i, 1);
        }
        if (i < faults.recordCount()) {
            r[colQh] = faults.valueAt(i, 0);
            r[colQt] = faults.valueAt(i, 1);
        }
        out.push_back(std::move(r));
    }
    out.emplace_back();
    return out;
}

std::vector<Report1Row> summaryRows(JobContext& job)
{
    std::vector<Report1Row> rows = capacityBlock(job);
    // Both blocks are complete, soil first, before the loop starts. The elements of the braced
    // list are constant, so their rows are copied.
    for (auto&& block : {soilBlock(job), surfaceBlock(job)})
        rows.insert(rows.end(), block.begin(), block.end());
    return rows;
}

void writeSummaryTable(data::Recordset& report1, const std::vector<Report1Row>& rows)
{
    data::Transaction transaction(report1.sharedConnection());
    // Each deletion shortens the set, so the last record is sought afresh until none is left.
    while (report1.recordCount() > 0) {
        report1.moveLast();
        report1.deleteRecord();
    }
    const int columns = std::min(kReport1Columns, report1.fieldCount());
    for (const Report1Row& r : rows) {
        // A record is added even for a row with no values, which is how blank lines reach the
        // page. Null cells are not set, and columns beyond the table's own are dropped.
        report1.addNew();
        for (int c = 0; c < columns; ++c)
            if (!r[c].isNull())
                report1.setField(c, r[c]);
        report1.update();
    }
    transaction.commit();
}

} // namespace dorvik::reports
