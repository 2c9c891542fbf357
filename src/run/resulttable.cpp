/*
 * Computes the result table: for each complete anchor a block of text rows with its data, helix
 * capacities, friction and totals, written to Plates. buildResultTable walks the Anchors rows;
 * validateAnchor turns the current row into an AnchorRun or a reason to leave it out, BlockBuilder
 * makes the rows, and appendPlatesRows stores them. The current row of Anchors is shared state:
 * the field readers here work on it, so it must stay on the anchor whose block is being built, and
 * reselectAnchor puts it back at the end. Emptying and refilling Plates happen in one transaction,
 * so a failed run leaves no partial results.
 */
#include "run/resulttable.h"

#include "data/transaction.h"
#include "engine/capacity.h"
#include "engine/friction.h"
#include "engine/lookuplists.h"
#include "engine/module1.h"
#include "engine/ratings.h"
#include "engine/soilrange.h"
#include "platform/services.h"
#include "run/tabletext.h"

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace dorvik::run {

using engine::JobContext;

namespace {

// The highest helix numbers helixRows asks for. Numbers without a helix are skipped, so these are
// upper limits and not counts. The spacing below them serves a soil nail whose `cpdistance1` is
// Null.
constexpr int kHelicesTried = 6;
constexpr int kSoilNailHelicesTried = 30;
constexpr double kSoilNailSpacingInches = 30;
// The bond stress is spread over the shaft less its last half foot at the tip.
constexpr double kSoilNailBondOffsetFeet = 0.5;

Value anchorField(JobContext& job, const char* name)
{
    return job.anchors().field(QString::fromLatin1(name));
}

// Gives feet. The engine call gets a local copy, so the caller's value stays as it was whatever
// the conversion does with its argument; the three helpers below do the same. The small-length and
// diameter helpers give inches, which is why their results are divided by 12 wherever feet are
// needed.
double lengthFromJob(JobContext& job, const Value& stored)
{
    Value v = stored;
    return engine::LengthFromJobUnits(job, v);
}

double smallLengthFromJob(JobContext& job, const Value& stored)
{
    Value v = stored;
    return engine::SmallLengthFromJobUnits(job, v);
}

double diameterFromJob(JobContext& job, const Value& stored)
{
    Value v = stored;
    return engine::DiameterFromJobUnits(job, v);
}

// Only a change of unit, not of magnitude: kips come back as kips or kN, and pounds stay a
// thousand times finer. Callers must keep track of which of the two they passed in.
double forceToDisplay(JobContext& job, double x)
{
    Value v(x);
    return engine::ForceToDisplayUnits(job, v);
}

// A section length in feet as shown: in display units, rounded to a tenth.
QString sectionLengthText(JobContext& job, double feet)
{
    // Adding 0.5 before the floor rounds to the nearest tenth: 6.25 becomes floor(63.0) / 10 =
    // 6.3.
    return oneDecimalText(std::floor(engine::LengthToDisplayUnits(job, feet) * 10 + 0.5) / 10);
}

// "The plain text of x + 1 without blanks": the configuration key's digits. Null stays Null.
QString keyDigits(const Value& stored)
{
    if (stored.isNull())
        return QString();
    // The stored numbers count from 0 and the key's from 1. A stored 6 therefore gives "7", the
    // user configuration, and a stored count of 2 with a configuration number of 11 gives "3" and
    // "12", joined by validateAnchor to "312".
    return numberToTextTrimmed(stored.leadingNumber() + 1);
}

// Texts that are not given stay null, and appendPlatesRows leaves the column of a null text unset.
// The three positional texts land in the first three columns of Plates, whatever the member names
// say, so captions can stand under `platedepth` and `qh`.
PlatesRow labelRow(const QString& p0, const QString& p1 = QString(), const QString& p2 = QString(),
                   const QString& underline = QString())
{
    PlatesRow r;
    r.anchornumber = p0;
    r.platedepth = p1;
    r.qh = p2;
    r.underline = underline;
    return r;
}

// One helix of the block: diameter w as the caption uses it, distance from the tip in feet.
struct HelixSpot {
    Value w;       // inches; for a soil nail as stored (millimetres in a metric job)
    double f = 0;  // feet from the tip
};

// Builds the rows of one anchor and is good for one use: the sums are never reset and build moves
// the rows out. It keeps references to the job and the AnchorRun, so both must outlive it, and
// Anchors must stay on that anchor's row throughout.
class BlockBuilder {
public:
    // The job type is compared with words of at most seven capital letters because jobTypeWord
    // cuts it to that. tiebackOrNail_ is worked out from soilNail_, so soilNail_ must stay
    // declared before it. The display's units (metricDisplay_) and the job's own (metricJob of the
    // AnchorRun) are separate: a metric job can be shown in feet and the other way round.
    BlockBuilder(JobContext& job, const AnchorRun& a, const QString& jobType)
        : job_(job), a_(a), jobType_(jobType), soilNail_(jobType == QLatin1String("SOILNAI")),
          tiebackOrNail_(soilNail_ || jobType == QLatin1String("TIEBACK")),
          compressionJob_(jobType == QLatin1String("COMPRES")), metricDisplay_(job.mainWindow.displayMetric)
    {
    }

    std::vector<PlatesRow> build(bool* squareShaft);

private:
    void labelRows(bool* squareShaft);
    void frictionRows();
    void helixRows();
    std::optional<HelixSpot> helix(int n);
    std::optional<HelixSpot> catalogueHelix(int n);
    QString helixCaption(const Value& w) const;
    void totalRows();
    void bondStressRows();
    void frictionTotalRows();

    JobContext& job_;
    const AnchorRun& a_;
    const QString jobType_;
    const bool soilNail_;
    const bool tiebackOrNail_;
    const bool compressionJob_;
    const bool metricDisplay_;
    std::vector<PlatesRow> rows_;
    // Running sums over the helices in pounds: tension, truncated tension, compression, truncated
    // compression and torque capacity. helixRows fills them and all the total rows read them, so
    // they stay 0 for an anchor computed by friction alone.
    double sumT_ = 0, sumTT_ = 0, sumC_ = 0, sumCT_ = 0, sumTq_ = 0;
    QString torque_;
};

// The order of the steps is the order of the rows on the page, and it also carries data: helixRows
// must have summed the helices before the torque figure and the totals are made, and torque_ must
// be set before totalRows writes it.
std::vector<PlatesRow> BlockBuilder::build(bool* squareShaft)
{
    labelRows(squareShaft);
    if (a_.friction)
        frictionRows();
    rows_.push_back(PlatesRow{}); // blank row 8
    if (a_.bearing)
        helixRows();

    // The last row written carries the tension totals: the blank row after the lowest helix, the lowest
    // helix's own row in tieback and soil-nail jobs, or blank row 8 without helices.
    PlatesRow& last = rows_.back();
    // `last` refers into rows_. Both cells have to be filled before another row is pushed, since a
    // push may move the vector's storage and leave the reference dangling.
    last.qt = capacityText(job_, sumT_) + QLatin1Char('t');
    last.trunkedqt = capacityText(job_, sumTT_) + QLatin1Char('t');

    const double Kt = engine::GetTorqueDivisor(job_);
    // Rounded down to a whole number: 45,678 lb with a divisor of 10 shows 4567 while the display
    // is not metric.
    torque_ = numberToTextTrimmed(std::floor(forceToDisplay(job_, sumTq_) / Kt));

    if (a_.bearing)
        totalRows();
    if (soilNail_)
        bondStressRows();
    if (a_.friction)
        frictionTotalRows();

    PlatesRow end;
    end.underline = totalRule();
    rows_.push_back(end);
    return std::move(rows_);
}

void BlockBuilder::labelRows(bool* squareShaft)
{
    const Value number = anchorField(job_, "anchornumber");
    rows_.push_back(labelRow(QStringLiteral("Number:") + number.toNumberText().trimmed()));

    const QString series = engine::currentSeries(job_);
    // The flag is only ever set, not cleared. buildResultTable passes the same one for every
    // anchor, so it ends up true as soon as one anchor has such a series. A caller that does not
    // need it may pass null.
    if (series.left(2) == QLatin1String("WJ") && squareShaft)
        *squareShaft = true;
    // Grade and thickness follow the rule the helix strength is looked up by: only a grade of 0 is the
    // lower grade (a Null grade is rated as 80 ksi), only a thickness of 0 or Null the thinner helix.
    const Value grade = anchorField(job_, "plategrade");
    const Value thickness = anchorField(job_, "platethickness");
    const bool lowGrade = valuesEqual(grade, Value(0));
    const bool thin = thickness.isNull() || valuesEqual(thickness, Value(0));
    const QString gradeText = lowGrade ? (metricDisplay_ ? QStringLiteral("345") : QStringLiteral("50"))
                                       : (metricDisplay_ ? QStringLiteral("552") : QStringLiteral("80"));
    const QString thicknessText = thin ? (metricDisplay_ ? QStringLiteral("9.5mm") : QStringLiteral("3/8\""))
                                       : (metricDisplay_ ? QStringLiteral("12.7mm") : QStringLiteral("1/2\""));
    rows_.push_back(labelRow(QStringLiteral("Product: ") + series, QStringLiteral("Helix Gr:") + gradeText,
                             QStringLiteral("Thk:") + thicknessText, labelRule()));

    Value unused;
    const QString rating = engine::ultstrength(job_, unused);
    // A combination without a rating says so: the capacities beside it are capped at the engine's floor,
    // not at a strength of 0.
    double kips = 0;
    QString strengthText = rating;
    // The rating is a text. Only one that is a number throughout is converted and rounded down to
    // a tenth (57.38 shows as 57.3); any other wording goes into the row unchanged.
    if (isWhollyNumber(rating, &kips)) {
        const double strength = std::floor(forceToDisplay(job_, kips) * 10) / 10;
        strengthText = oneDecimalText(strength) + (metricDisplay_ ? QStringLiteral(" kN") : QStringLiteral(" kips"));
    }
    rows_.push_back(labelRow(QStringLiteral("Helix Strength:"), strengthText, QString(), labelRule()));

    // The datum as stored, in job units; a Null datum shows nothing after its caption.
    const Value datum = anchorField(job_, "datumdepth");
    const QString datumText = datum.isNull() ? QString() : oneDecimalText(datum.leadingNumber());
    const double shownLength =
        roundDown(engine::LengthJobToDisplay(job_, anchorField(job_, "extensionlength").leadingNumber()), 0.1);
    // The length is rounded down, so the row does not show more than the anchor has. The angle is
    // the one the block is computed with, which for a shotgun trial is the trial's and not the
    // stored one.
    rows_.push_back(labelRow(QStringLiteral("Datum Depth:") + datumText,
                             QStringLiteral("Length:") + oneDecimalText(shownLength),
                             QStringLiteral("Angle:") + oneDecimalText(a_.angle), labelRule()));
}

void BlockBuilder::frictionRows()
{
    rows_.push_back(labelRow(QStringLiteral("Friction Analysis Method:"), methodName(anchorField(job_, "method")),
                             QString(), labelRule()));

    // First section: its diameter as the job stores it (millimetres whole, inches to a tenth).
    const Value width1 = anchorField(job_, "discwidth1");
    QString dia;
    if (a_.metricJob)
        dia = width1.isNull() ? QString() : fixedText(width1.leadingNumber(), 0);
    else
        dia = fixedText(smallLengthFromJob(job_, width1), 1); // "written with one decimal", no locale
    const double start1 = roundHalfUp(lengthFromJob(job_, anchorField(job_, "discdistance1")), 0.1);
    const double next1 = lengthFromJob(job_, anchorField(job_, "discdistance2"));
    // A section reaches to the start of the next one or, when no next start above 0 is stored, to
    // the end of the anchor. With starts at 0 and 12 ft on a 30 ft anchor, the first section is 12
    // ft long and the second 18 ft.
    const double end1 = next1 > 0 ? next1 : a_.length;
    const QString type = a_.frictionMaterial == QLatin1String("STEEL") ? QStringLiteral("Steel")
                                                                        : QStringLiteral("Concrete");
    rows_.push_back(labelRow(QStringLiteral("Friction Type: ") + type, QStringLiteral("Dia:") + dia,
                             QStringLiteral("Length:") + sectionLengthText(job_, end1 - start1), labelRule()));

    // Further sections, each only when present.
    for (int k = 2; k <= 4; ++k) {
        const QString ks = QString::number(k);
        double diameter = smallLengthFromJob(job_, job_.anchors().field(QStringLiteral("discwidth") + ks));
        const double start = lengthFromJob(job_, job_.anchors().field(QStringLiteral("discdistance") + ks));
        double end = a_.length;
        if (k < 4) {
            const double next =
                lengthFromJob(job_, job_.anchors().field(QStringLiteral("discdistance") + QString::number(k + 1)));
            if (next > 0)
                end = next;
        }
        const double len = end - start;
        // Drops a section that has no start or diameter, or that starts at or beyond its end, as
        // when the distances are not in rising order. The test is negated as a whole so that a
        // NaN, for which every comparison is false, is dropped too.
        if (!(start > 0 && len > 0 && len < a_.length && diameter > 0))
            continue;
        // From inches to whole millimetres, rounded down: 6 in is 152.4 mm and shows as 152.
        if (metricDisplay_)
            diameter = std::floor(diameter * engine::kFootInMetres / 12 * 1000);
        rows_.push_back(labelRow(QString(), QStringLiteral("Dia:") + numberToText(diameter),
                                 QStringLiteral("Length:") + sectionLengthText(job_, len)));
    }
}

std::optional<HelixSpot> BlockBuilder::catalogueHelix(int n)
{
    const std::optional<engine::CatalogueHelix> found = engine::findCatalogueHelix(job_, a_.configKey, n);
    if (!found)
        return std::nullopt;
    // The catalogue's distance is in inches, so 36 becomes 3 ft. A Null distance becomes 0, which
    // helix() then takes for no helix.
    return HelixSpot{found->width, found->fromEnd.isNull() ? 0 : found->fromEnd.leadingNumber() / 12};
}

// Finds helix n of the current anchor, or nothing when that number has none. The positions come
// from one of three places: even spacing for a soil nail, the anchor's own numbered fields when
// the key begins with "7", and the catalogue otherwise.
std::optional<HelixSpot> BlockBuilder::helix(int n)
{
    std::optional<HelixSpot> spot;
    if (soilNail_) {
        // Helix n stands where the engine computes its capacity: (n - 1) spacings from the tip, helix 1
        // at the tip itself.
        const Value spacingField = anchorField(job_, "cpdistance1");
        const double s = spacingField.isNull() ? kSoilNailSpacingInches : diameterFromJob(job_, spacingField);
        const double f = (n - 1) * s / 12;
        const Value w = anchorField(job_, "cpwidth1");
        // A position must lie short of the anchor's length. At 30 in spacing a 10 ft nail has
        // helices at 0, 2.5, 5 and 7.5 ft; the fifth would stand at 10 ft and is refused. The
        // branch returns here itself because the common test below rejects a distance of 0, which
        // is the proper place of a nail's first helix.
        if (!(f < a_.length) || w.isNull() || w.leadingNumber() == 0)
            return std::nullopt;
        return HelixSpot{w, f};
    } else if (a_.configKey.startsWith(QLatin1Char('7'))) {
        const QString ns = QString::number(n);
        const Value w = job_.anchors().field(QStringLiteral("cpwidth") + ns);
        const Value d = job_.anchors().field(QStringLiteral("cpdistance") + ns);
        spot = HelixSpot{Value(diameterFromJob(job_, w)), smallLengthFromJob(job_, d) / 12};
    } else {
        spot = catalogueHelix(n);
    }
    // For these anchors a distance of 0 marks an unused slot, just as a Null or zero width does.
    if (!spot || spot->w.isNull() || spot->w.leadingNumber() == 0 || spot->f == 0)
        return std::nullopt;
    return spot;
}

QString BlockBuilder::helixCaption(const Value& w) const
{
    if (metricDisplay_ && soilNail_)
        return QStringLiteral("  ") + w.toText() + QStringLiteral("mm helix");
    // Widths outside soil nails are in inches and are rounded to the nearest millimetre: 14 in is
    // 355.6 mm and reads 356.
    if (metricDisplay_)
        return QStringLiteral("  ") + numberToText(std::floor(w.leadingNumber() * engine::kFootInMetres / 12 * 1000 + 0.5))
               + QStringLiteral("mm helix");
    return QStringLiteral("  ") + numberToText(w.leadingNumber()) + QStringLiteral("\" helix");
}

// Computes the helices, writes their rows and adds to the sums. The depths follow the slope from
// the datum: with the datum at 2 ft, a length of 30 ft and a ratio of 0.5, the tip lies at 2 + 30
// x 0.5 = 17 ft, and a helix 3 ft from the tip at 2 + 27 x 0.5 = 15.5 ft.
void BlockBuilder::helixRows()
{
    // The ratio first: a length times sin(90) with the engine's pi, even divided by it again, can land a
    // hair short of the length (24 ft gave 23.999999999999996).
    const double slope = engine::DepthPerLength(a_.angle);
    const double datum = lengthFromJob(job_, anchorField(job_, "datumdepth"));
    // The sign is applied once, to an absolute value, so a negative angle leads up from the datum
    // whether or not the ratio is itself negative.
    const double sign = a_.angle < 0 ? -1 : 1;
    double tip = datum + sign * std::fabs(a_.length * slope);
    // The engine takes the tip depth in job units. Whether the job is metric is the job's own units,
    // whatever a label of the window happens to read.
    if (a_.metricJob)
        tip *= engine::kFootInMetres;

    // Runs from the highest number down, so the lowest-numbered helix comes last and its rows end
    // the list, where build puts the tension totals.
    for (int n = soilNail_ ? kSoilNailHelicesTried : kHelicesTried; n >= 1; --n) {
        const std::optional<HelixSpot> spot = helix(n);
        if (!spot)
            continue;
        // Stays in feet, unlike `tip`, because it is only shown and LengthToDisplayUnits converts
        // it there.
        const double depth = datum + sign * std::fabs((a_.length - spot->f) * slope);
        const QString num = QString::number(n);

        double T = 0, TT = 0, C = 0, CT = 0, Tq = 0;
        if (soilNail_) {
            // A soil nail is computed with the single-plate words, which do not tell tension from
            // compression: the compression and torque figures are the tension one. The other
            // anchors get a separate engine call for each of the five figures.
            T = engine::anchorcapacity(job_, tip, QStringLiteral("SINGLE PLATE TORQUE ") + num, 0);
            TT = engine::anchorcapacity(job_, tip, QStringLiteral("SINGLE PLATE TRUNCATE ") + num, 0);
            CT = engine::anchorcapacity(job_, tip, QStringLiteral("SINGLE PLATE TRUNCATE ") + num, 0);
            C = T;
            Tq = T;
        } else {
            T = engine::anchorcapacity(job_, tip, QStringLiteral("TENSION PLATE ") + num, 0);
            TT = engine::anchorcapacity(job_, tip, QStringLiteral("TENSION PLATE TRUNCATE ") + num, 0);
            C = engine::anchorcapacity(job_, tip, QStringLiteral("COMPRESSION PLATE ") + num, 0);
            CT = engine::anchorcapacity(job_, tip, QStringLiteral("COMPRESSION PLATE TRUNCATE ") + num, 0);
            Tq = engine::anchorcapacity(job_, tip, QStringLiteral("SINGLE PLATE TORQUE ") + num, 0);
        }
        sumT_ += T;
        sumTT_ += TT;
        sumC_ += C;
        sumCT_ += CT;
        sumTq_ += Tq;

        PlatesRow tension;
        tension.anchornumber = helixCaption(spot->w);
        tension.platedepth = oneDecimalText(engine::LengthToDisplayUnits(job_, depth));
        tension.qh = capacityText(job_, T) + QLatin1Char('t');
        tension.trunkedqt = capacityText(job_, TT) + QLatin1Char('t');
        rows_.push_back(tension);
        // Tieback and soil-nail jobs show tension only, one row a helix. The others get three:
        // tension, compression and a blank one.
        if (!tiebackOrNail_) {
            PlatesRow compression;
            compression.qh = capacityText(job_, C) + QLatin1Char('c');
            compression.trunkedqt = capacityText(job_, CT) + QLatin1Char('c');
            rows_.push_back(compression);
            rows_.push_back(PlatesRow{});
        }
    }
}

void BlockBuilder::totalRows()
{
    rows_.push_back(labelRow(QStringLiteral("Total Ult. Helix")));
    PlatesRow tension = labelRow(QStringLiteral(" Tension (Qbt\\Qht)"));
    tension.underline = totalRule();
    tension.qh = capacityText(job_, sumT_) + QLatin1Char('t');
    tension.trunkedqt = capacityText(job_, sumTT_) + QLatin1Char('t');
    // The torque figure stands beside the total it belongs to: tension for tension, tieback and
    // soil-nail jobs, compression for compression jobs. A job type that is none of these gets its
    // totals without it.
    if (jobType_ == QLatin1String("TENSION") || tiebackOrNail_)
        tension.insttorque = torque_;
    rows_.push_back(tension);
    if (tiebackOrNail_)
        return;
    rows_.push_back(labelRow(QStringLiteral("Total Ult. Helix")));
    PlatesRow compression = labelRow(QStringLiteral("Compression (Qbc\\Qhc)"));
    compression.qh = capacityText(job_, sumC_) + QLatin1Char('c');
    compression.trunkedqt = capacityText(job_, sumCT_) + QLatin1Char('c');
    if (compressionJob_)
        compression.insttorque = torque_;
    compression.underline = totalRule();
    rows_.push_back(compression);
}

void BlockBuilder::bondStressRows()
{
    PlatesRow title;
    title.anchornumber = QStringLiteral("Empirical Bond Stress");
    rows_.push_back(title);

    // Bond stress over the shaft from the first helix up. Without a helix diameter there is no shaft
    // area to divide by: the row then shows no value rather than an infinite or undefined one.
    PlatesRow value;
    const double D = diameterFromJob(job_, anchorField(job_, "cpwidth1"));
    // Surface of a cylinder in square feet, with the diameter turned from inches to feet. For 8 in
    // and 20.5 ft it is 20 x pi x 8 / 12 = 41.89, so 20,000 lb give 477.46 psf, shown as 477.4
    // when the job is not metric.
    const double area = (a_.length - kSoilNailBondOffsetFeet) * engine::kPi * D / 12;
    if (area != 0) {
        const double psf = roundDown(sumT_ / area, 0.1);
        const double stress = roundDown(engine::StressToJobUnits(job_, psf), 0.01);
        value.anchornumber = numberToText(stress) + (a_.metricJob ? QStringLiteral(" kN/m2") : QStringLiteral(" psf"));
    }
    rows_.push_back(value);
}

// Adds the friction total and, when the helices were computed too, the combined capacity. build
// must call it after helixRows, whose sums it reads.
void BlockBuilder::frictionTotalRows()
{
    const Value number = anchorField(job_, "anchornumber");
    // The engine call takes the anchor's number less one: anchor 3 is passed as 2.
    const double F = engine::anchorfriction(job_, Value(number.leadingNumber() - 1), Value(QString()),
                                            Value(QString()));
    const double Fd = forceToDisplay(job_, F);
    PlatesRow total = labelRow(QStringLiteral("Total Ult.Friction(Qf)"));
    total.underline = totalRule();
    // One figure serves tension and compression, hence "t/c", and the truncated column repeats it.
    total.qh = oneDecimalText(std::floor(Fd * 10 + 0.5) / 10) + QStringLiteral("t/c");
    total.trunkedqt = total.qh;
    rows_.push_back(total);
    if (!a_.bearing)
        return;

    rows_.push_back(labelRow(QStringLiteral("Total Ult.-Combined")));
    auto combined = [&](double helices) {
        // The helix sum is in pounds and Fd in kips (or their metric counterparts), so dividing by
        // 100 and multiplying by 10 brings both to tenths of a kip before the floor. 45,678 lb and
        // 12.34 kips give floor(456.78 + 123.4) / 10 = 58. Fd goes in unrounded, so the result can
        // differ by a tenth from the sum of the figures shown.
        return std::floor(forceToDisplay(job_, helices) / 100 + 10 * Fd) / 10;
    };
    PlatesRow capacity;
    if (compressionJob_) {
        capacity.anchornumber = QStringLiteral("Capacity(Qc)");
        capacity.qh = numberToTextTrimmed(combined(sumC_)) + QLatin1Char('c');
        capacity.trunkedqt = numberToTextTrimmed(combined(sumCT_)) + QLatin1Char('c');
    } else {
        capacity.anchornumber = QStringLiteral("Capacity(Qt)");
        capacity.qh = oneDecimalText(combined(sumT_)) + QLatin1Char('t');
        capacity.trunkedqt = oneDecimalText(combined(sumTT_)) + QLatin1Char('t');
    }
    rows_.push_back(capacity);
}

// Not a finite number, or beyond `limit` either way.
bool outside(double x, double limit)
{
    return !std::isfinite(x) || std::fabs(x) > limit;
}

// The first field of the current anchor whose stored value lies outside the physical range (see
// kLongestAnchorFeet); Null fields and fields the table lacks pass.
std::optional<ImpossibleValue> impossibleAnchorValue(JobContext& job, const std::optional<Value>& shotgunAngle)
{
    data::Recordset& anchors = job.anchors();
    // A field the table lacks and a Null one both come back as nothing, so the loops below need a
    // single test.
    auto stored = [&](const QString& name) -> std::optional<Value> {
        if (!anchors.hasField(name))
            return std::nullopt;
        const Value v = anchors.field(name);
        return v.isNull() ? std::nullopt : std::optional<Value>(v);
    };
    for (const char* name : {"extensionlength", "datumdepth", "datumx", "discdistance1", "discdistance2",
                             "discdistance3", "discdistance4"}) {
        const QString field = QString::fromLatin1(name);
        if (const std::optional<Value> v = stored(field)) {
            // Tested after conversion to feet, so a metric job is held to the same physical limit;
            // the value reported is the stored one, which the user can recognise.
            if (outside(lengthFromJob(job, *v), kLongestAnchorFeet))
                return ImpossibleValue{field, v->leadingNumber(), {}};
        }
    }
    for (const QString& size : {QStringLiteral("cpwidth"), QStringLiteral("cpdistance"), QStringLiteral("discwidth")}) {
        // Six numbered helix widths and distances, but four shaft sections. These come out in
        // inches, hence the limit times 12.
        for (int k = 1; k <= (size == QLatin1String("discwidth") ? 4 : 6); ++k) {
            const QString field = size + QString::number(k);
            if (const std::optional<Value> v = stored(field)) {
                if (outside(smallLengthFromJob(job, *v), 12 * kLongestAnchorFeet))
                    return ImpossibleValue{field, v->leadingNumber(), {}};
            }
        }
    }
    const QString angleField = QStringLiteral("installangle");
    // A trial's angle is tested in place of the stored one. It cannot be Null here: validateAnchor
    // marks a row without an angle as skipped and then does not call this function.
    const std::optional<Value> angle = shotgunAngle ? shotgunAngle : stored(angleField);
    if (angle && outside(angle->leadingNumber(), kWidestAngleDegrees))
        return ImpossibleValue{angleField, angle->leadingNumber(), {}};
    return std::nullopt;
}

} // namespace

// Returns the first impossible figure in the soil layers, going layer by layer, with that layer's
// depth for the message. The layer that was current is made current again, or the first one if
// there was none.
std::optional<ImpossibleValue> impossibleSoilValue(JobContext& job)
{
    data::Recordset& layers = job.soilLayers();
    const int position = layers.hasCurrent() ? layers.absolutePosition() : -1;
    std::optional<ImpossibleValue> found;
    for (layers.moveFirst(); !layers.eof() && !found; layers.moveNext()) {
        const Value depth = layers.field(QStringLiteral("depth"));
        for (const char* name : engine::kRangedSoilFields) {
            const QString field = QString::fromLatin1(name);
            if (!layers.hasField(field))
                continue;
            const Value v = layers.field(field);
            if (!engine::soilValuePossible(job, field, v)) {
                found = ImpossibleValue{field, engine::soilFigure(v), depth};
                break; // the outer loop ends on it
            }
        }
    }
    if (position >= 0 && position < layers.recordCount())
        layers.setAbsolutePosition(position);
    else
        layers.moveFirst();
    return found;
}

QString impossibleSoilMessage(const ImpossibleValue& soil)
{
    // All the texts go into one arg call, which fills the places in a single pass, so a "%" sign
    // in a field's name or text is not taken for another place.
    return QStringLiteral("No anchor was computed: the soil layer at depth %1 holds %2 in its field \"%3\", a "
                          "value no soil can have. Please enter it again.")
        .arg(soil.layerDepth.isNull() ? QString() : QString::number(soil.layerDepth.leadingNumber(), 'g', 6),
             QString::number(soil.value, 'g', 6), soil.field);
}

// Picks one of three wordings: an unknown product choice, a field that holds nothing (a value of
// NaN) and an impossible figure, shown to six significant digits.
QString impossibleValueMessage(const Value& anchorNumber, const QString& field, double value)
{
    const QString anchor = anchorNumber.isNull() ? QString() : anchorNumber.toNumberText().trimmed();
    // The product choice is told in the words of the windows it is made in.
    if (field == QLatin1String("anchorfamily") || field == QLatin1String("leadconfiguration"))
        return QStringLiteral("Anchor %1 was left out of the results: its %2 is not one the program knows. Please "
                              "choose it again with Series on the toolbar.")
            .arg(anchor, field == QLatin1String("anchorfamily") ? QStringLiteral("product series")
                                                                : QStringLiteral("helix configuration"));
    if (std::isnan(value))
        return QStringLiteral("Anchor %1 was left out of the results: its field \"%2\" holds nothing. Please "
                              "enter it again.")
            .arg(anchor, field);
    return QStringLiteral("Anchor %1 was left out of the results: its field \"%2\" holds %3, a value no anchor "
                          "can have. Please enter it again.")
        .arg(anchor, field, QString::number(value, 'g', 6));
}

// Tells a product choice the program cannot resolve from a slot that is simply free. Rows without
// a family or shorter than 1 ft return nothing and so cause no message.
std::optional<ImpossibleValue> unknownProductChoice(JobContext& job)
{
    const Value family = anchorField(job, "anchorfamily");
    if (family.isNull() || lengthFromJob(job, Value(anchorField(job, "extensionlength").leadingNumber())) < 1)
        return std::nullopt;
    if (engine::currentSeries(job).isEmpty())
        return ImpossibleValue{QStringLiteral("anchorfamily"), family.leadingNumber(), {}};
    // A helix count of 1 to 6 (stored 0 to 5) or the user configuration (stored 6).
    const Value configuration = anchorField(job, "leadconfiguration");
    double count = -1;
    // Refuses Null, text that is not a number throughout, fractions such as 2.5 and anything
    // beyond 0 to 6. A row that has a series but a Null configuration is therefore reported and
    // not passed over in silence.
    if (configuration.isNull() || !isWhollyNumber(configuration.toText(), &count) || count != std::floor(count)
        || count < 0 || count > 6)
        return ImpossibleValue{QStringLiteral("leadconfiguration"), configuration.isNull() ? kNothingStored : count, {}};
    return std::nullopt;
}

QString methodName(const Value& method)
{
    // A blank or non-numeric method names no method (the friction engine computes nothing for it).
    const QString text = method.isNull() ? QStringLiteral(" ") : method.toText().trimmed();
    double m = 0;
    if (!isWhollyNumber(text, &m))
        return QStringLiteral(" ");
    // Compared exactly, so 1.5 or 4 names no method either and ends in the blank at the bottom.
    if (m == 0)
        return QStringLiteral("Alpha");
    if (m == 1)
        return QStringLiteral("Gouvenot");
    if (m == 2)
        return QStringLiteral("US Navy");
    if (m == 3)
        return QStringLiteral("User Defined");
    return QStringLiteral(" ");
}

QString groutAngleMessage()
{
    return QStringLiteral("Minimum Installation angle of 45 degrees for grout friction piles.");
}

QString jobTypeWord(JobContext& job)
{
    const Value type = engine::jobInfoField(job, QStringLiteral("anchortype"));
    // Seven letters in capitals: "soilnail" becomes "SOILNAI" and "compression" becomes "COMPRES",
    // while "tension" and "tieback" fit whole. Code that compares the result has to use these cut
    // forms.
    return type.isNull() ? QString() : type.toText().left(7).toUpper();
}

// Reads the current Anchors row into an AnchorRun and decides whether it is computed. It does not
// return at the first thing lacking but gathers everything in `skip`, because the grout angle and
// the product choice are reported even for rows that are already skipped. The caller shows the
// messages.
AnchorRun validateAnchor(JobContext& job, bool soilNail, const std::optional<Value>& shotgunAngle)
{
    AnchorRun a;
    bool skip = false;

    const Value calculate = anchorField(job, "calculate");
    const double mode = calculate.isNull() ? 0 : calculate.leadingNumber();
    // 0 or Null asks for the helices alone, 1 for friction alone, and any other number for both.
    a.friction = mode != 0;
    a.bearing = mode != 1;

    a.length = lengthFromJob(job, Value(anchorField(job, "extensionlength").leadingNumber()));
    if (a.length < 1)
        skip = true; // free slots
    const Value family = anchorField(job, "anchorfamily");
    const Value count = anchorField(job, "leadconfiguration");
    const Value number = anchorField(job, "leadconfigurex");
    // Soil nails need no series, count or configuration number, since their helices are spaced by
    // a rule.
    if (!soilNail && family.isNull())
        skip = true;
    if (!soilNail && count.isNull())
        skip = true;
    if (!soilNail && number.isNull() && keyDigits(count) != QLatin1String("7"))
        skip = true; // a user configuration needs no configuration number
    const std::optional<ImpossibleValue> unknownChoice = soilNail ? std::nullopt : unknownProductChoice(job);
    a.configKey = keyDigits(count) + keyDigits(number);

    const Value angle = shotgunAngle ? *shotgunAngle : anchorField(job, "installangle");
    if (angle.isNull()) {
        // A row without an angle is skipped, but it still passes the grout test below; 90 keeps it
        // from being told that its angle is too flat.
        a.angle = 90;
        skip = true;
    } else {
        a.angle = angle.leadingNumber();
    }

    const Value material = anchorField(job, "FRICTIONMATERIAL");
    a.frictionMaterial = material.isNull() ? QStringLiteral(" ") : material.toText();
    // Made for every row, an already skipped one too: a free slot left with a flat grout configuration
    // is told as well.
    if (a.friction && a.frictionMaterial == QLatin1String("CONCRETE") && a.angle < 45) {
        a.groutAngleTooFlat = true;
        skip = true;
    }
    a.metricJob = engine::isMetricJob(job);
    // Only an anchor that would otherwise be computed is told: a free slot has no rows anyway.
    if (unknownChoice && !a.groutAngleTooFlat) {
        // An unknown product choice goes before an impossible figure, and a grout angle that is
        // too flat silences both, so a row gives at most one message. The figures are tested only
        // when nothing else has ruled the row out.
        a.impossible = unknownChoice;
        skip = true;
    } else if (!skip) {
        a.impossible = impossibleAnchorValue(job, shotgunAngle);
        skip = a.impossible.has_value();
    }
    a.complete = !skip;
    return a;
}

std::vector<PlatesRow> anchorBlock(JobContext& job, const AnchorRun& anchor, const QString& jobType,
                                   bool* squareShaft)
{
    // Anchors must still stand on the row `anchor` was read from: the builder takes the remaining
    // fields from there.
    BlockBuilder builder(job, anchor, jobType);
    return builder.build(squareShaft);
}

PlatesRow closingRow()
{
    PlatesRow r;
    r.bcf = closingRule();
    return r;
}

// Walks all the layers and leaves the soil recordset past its last row, so a caller that needs a
// current layer has to move to one afterwards.
bool hasWeakSoil(JobContext& job)
{
    data::Recordset& layers = job.soilLayers();
    bool weak = false;
    for (layers.moveFirst(); !layers.eof(); layers.moveNext()) {
        const Value N = layers.field(QStringLiteral("N"));
        const Value c = layers.field(QStringLiteral("c"));
        const Value phi = layers.field(QStringLiteral("phi"));
        if (!N.isNull()) {
            const double n = N.leadingNumber();
            // A figure of 0.1 or less does not count as weak, so a field left at 0 raises nothing:
            // 3 is weak, 0 and 4 are not. The other two fields follow the same pattern; for `c`
            // the lower bound applies to the stored figure and the 500 to the one converted from
            // job units.
            if (0.1 < n && n < 4)
                weak = true;
        }
        if (!c.isNull()) {
            const double stored = c.leadingNumber();
            if (0.1 < stored && engine::StressFromJobUnits(job, stored) < 500)
                weak = true;
        }
        if (!phi.isNull()) {
            const double p = phi.leadingNumber();
            if (0.1 < p && p < 28.5)
                weak = true;
        }
    }
    return weak;
}

void emptyPlates(JobContext& job)
{
    data::Recordset& plates = job.controls.Plates.recordset();
    if (plates.recordCount() == 0)
        return;
    try {
        // Either all the rows go or none: if a delete fails, the transaction is undone as the
        // block is left, before the handler runs.
        data::Transaction emptying(plates.sharedConnection());
        plates.moveFirst();
        while (!plates.eof()) {
            plates.deleteRecord();
            // The loop counts on deleteRecord not advancing by itself; otherwise every second row
            // would be left behind.
            plates.moveNext();
        }
        emptying.commit();
    } catch (...) {
        // The rows in memory may already lack what the undone transaction has brought back, so
        // they are read again before the error goes on.
        plates.requery();
        throw;
    }
}

void appendPlatesRows(JobContext& job, const std::vector<PlatesRow>& rows)
{
    data::Recordset& plates = job.controls.Plates.recordset();
    // The label texts go by position (the grid's and the report's first three columns); the rest by name.
    const std::array<int, 5> named{
        plates.fieldIndex(QStringLiteral("qt")),        plates.fieldIndex(QStringLiteral("insttorque")),
        plates.fieldIndex(QStringLiteral("trunkedqt")), plates.fieldIndex(QStringLiteral("bcf")),
        plates.fieldIndex(QStringLiteral("underline")),
    };
    // Checked before the first row is added, so a table without these columns fails with nothing
    // appended.
    for (int i : named)
        if (i < 0)
            throw data::DataError(QStringLiteral("The result table \"Plates\" lacks a column of the results."));
    if (plates.fieldCount() < 3)
        throw data::DataError(QStringLiteral("The result table \"Plates\" lacks a column of the results."));

    for (const PlatesRow& r : rows) {
        plates.addNew();
        const std::array<const QString*, 3> byPosition{&r.anchornumber, &r.platedepth, &r.qh};
        // Only null texts are passed over. An empty text that is not null would be stored as an
        // empty text.
        for (int p = 0; p < 3; ++p)
            if (!byPosition[size_t(p)]->isNull())
                plates.setField(p, *byPosition[size_t(p)]);
        // The order must match that of `named` above, since the two are paired by index.
        const std::array<const QString*, 5> byName{&r.qt, &r.insttorque, &r.trunkedqt, &r.bcf, &r.underline};
        for (size_t k = 0; k < byName.size(); ++k)
            if (!byName[k]->isNull())
                plates.setField(named[k], *byName[k]);
        plates.update();
    }
}

// Makes the anchor that was current before the walk current again, trying the bookmark, then the
// number, then the position. The first row is the last resort.
void reselectAnchor(JobContext& job, const Value& anchorNumber, std::optional<std::int64_t> bookmark, int position)
{
    data::Recordset& anchors = job.anchors();
    const QString numberField = QStringLiteral("anchornumber");
    if (bookmark) {
        try {
            anchors.setBookmark(*bookmark);
            // A bookmark that still works is not enough: the row it leads to must also carry the
            // number that was saved.
            if (valuesEqual(anchors.field(numberField), anchorNumber))
                return;
        } catch (const data::DataError&) {
            // The row is gone: find it by its number.
        }
    }
    for (anchors.moveFirst(); !anchors.eof(); anchors.moveNext())
        if (valuesEqual(anchors.field(numberField), anchorNumber))
            return;
    if (position >= 0 && position < anchors.recordCount())
        anchors.setAbsolutePosition(position);
    else
        anchors.moveFirst();
}

// Computes every complete anchor and returns how many there were and whether a square shaft was
// among them. Anything thrown on the way passes on to the caller after Anchors has been put back
// on its row.
TableResult buildResultTable(JobContext& job, const TableOptions& options)
{
    TableResult result;
    data::Recordset& anchors = job.anchors();
    const QString jobType = jobTypeWord(job);
    const bool soilNail = jobType == QLatin1String("SOILNAI");

    const bool hadCurrent = anchors.hasCurrent();
    // Three marks of the current row are kept because the walk moves Anchors to its end. With no
    // current row, reselectAnchor gets no bookmark and a position of -1.
    const Value savedNumber = hadCurrent ? anchors.field(QStringLiteral("anchornumber")) : Value::null();
    const std::optional<std::int64_t> savedBookmark =
        hadCurrent ? std::optional<std::int64_t>(anchors.bookmark()) : std::nullopt;
    const int savedPosition = hadCurrent ? anchors.absolutePosition() : -1;

    // The walk over the anchors: each is validated and told, and a complete one's block goes to `write`.
    const auto walk = [&](const std::function<void(const std::vector<PlatesRow>&)>& write) {
        // The friction-detail table keeps the rows of the last friction walk; they are written once.
        engine::Report3Batch report3(job);
        // The layers are shared by all anchors, so they are tested once before the walk. One
        // impossible figure stops every anchor, and the table then holds the closing row alone.
        const std::optional<ImpossibleValue> soil = impossibleSoilValue(job);
        if (soil) {
            if (platform::MessageService* messages = platform::services().messages)
                messages->show(impossibleSoilMessage(*soil), platform::Buttons::Ok, platform::Icon::Warning, QString());
        }
        for (anchors.moveFirst(); !soil && !anchors.eof(); anchors.moveNext()) {
            const AnchorRun a = validateAnchor(job, soilNail, options.shotgunAngle);
            if (a.groutAngleTooFlat) {
                if (platform::MessageService* messages = platform::services().messages)
                    messages->show(groutAngleMessage(), platform::Buttons::Ok, platform::Icon::None, QString());
            }
            if (a.impossible) {
                if (platform::MessageService* messages = platform::services().messages)
                    messages->show(impossibleValueMessage(anchors.field(QStringLiteral("anchornumber")),
                                                          a.impossible->field, a.impossible->value),
                                   platform::Buttons::Ok, platform::Icon::Warning, QString());
            }
            if (!a.complete)
                continue;
            write(anchorBlock(job, a, jobType, &result.squareShaft));
            ++result.anchorsWritten;
        }
        write({closingRow()});
        report3.finish();
    };

    // Runs the same walk, messages and friction detail included, but throws the rows away: Plates
    // is not touched and no transaction is opened. The counts in the result are filled all the
    // same.
    if (options.rowsGoNowhere) {
        try {
            walk([](const std::vector<PlatesRow>&) {});
        } catch (...) {
            reselectAnchor(job, savedNumber, savedBookmark, savedPosition);
            throw;
        }
        reselectAnchor(job, savedNumber, savedBookmark, savedPosition);
        return result;
    }

    data::Recordset& plates = job.controls.Plates.recordset();
    try {
        data::Transaction run(plates.sharedConnection());
        // Emptying and refilling is one transaction, so a run writes the job file once.
        emptyPlates(job);
        walk([&](const std::vector<PlatesRow>& rows) { appendPlatesRows(job, rows); });
        run.commit();
    } catch (...) {
        // The transaction is undone by now; the rows in memory follow the file again.
        plates.requery();
        reselectAnchor(job, savedNumber, savedBookmark, savedPosition);
        // A table cut off half-way would read as a result: the run leaves none.
        try {
            // If this fails as well, its error is dropped, so the `throw` below passes on the one
            // that stopped the run.
            emptyPlates(job);
        } catch (...) {
        }
        throw;
    }
    reselectAnchor(job, savedNumber, savedBookmark, savedPosition);
    return result;
}

} // namespace dorvik::run
