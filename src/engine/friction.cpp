#include "engine/friction.h"

#include "data/transaction.h"
#include "engine/module1.h"
#include "engine/overburden.h"
#include "engine/rowstamp.h"
#include "engine/soilfamily.h"

#include <algorithm>
#include <cmath>

namespace dorvik::engine {

namespace {

constexpr double kWaterUnitWeight = 62.4; // pcf
constexpr double kNoWaterTable = 9999.0;  // ft
constexpr double kGouvenotClayLimit = 2048; // psf
constexpr int kSections = 4;

using Family = SoilFamily;

double lengthOf(JobContext& job, const Value& stored)
{
    Value v = stored;
    return LengthFromJobUnits(job, v);
}

double diameterOf(JobContext& job, const Value& stored)
{
    Value v = stored;
    return DiameterFromJobUnits(job, v);
}

// The section fields by number, named once: the walk reads them at every segment.
const QString kDistanceNames[kSections] = {QStringLiteral("discdistance1"), QStringLiteral("discdistance2"),
                                           QStringLiteral("discdistance3"), QStringLiteral("discdistance4")};
const QString kWidthNames[kSections] = {QStringLiteral("discwidth1"), QStringLiteral("discwidth2"),
                                        QStringLiteral("discwidth3"), QStringLiteral("discwidth4")};

QString sectionName(const QString (&names)[kSections], int k)
{
    if (k >= 1 && k <= kSections)
        return names[k - 1];
    return names[0].left(names[0].size() - 1) + QString::number(k);
}

// The soil type upper-cased. Plain-letter texts are done in place (and shared when already upper
// case); any other text takes the general upper-casing.
QString upperType(const QString& text)
{
    bool lower = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return text.toUpper();
        if (u >= 'a' && u <= 'z')
            lower = true;
    }
    if (!lower)
        return text;
    QString upper = text;
    for (QChar& c : upper) {
        const char16_t u = c.unicode();
        if (u >= 'a' && u <= 'z')
            c = QChar(char16_t(u - 'a' + 'A'));
    }
    return upper;
}

// One soil layer as the walk reads it: its fields converted from the job's units.
struct FrictionLayer {
    double top = 0;   // ft
    double gamma = 0; // pcf
    double c = 0;     // whole psf
    double phi = 0;   // read as a number (Null 0)
    Value phiStored;  // as stored, for the report
    Value type;       // upper-cased, or Null
    SoilFamily family = SoilFamily::None; // by the type's first four letters
    bool mixed = false; // the type holds "MIXED"
    double a = 0;     // bond value, psf
};

// The converted layers of the layer rows for the revision and units they were read with: every point of
// a curve walks the same layers, and the rows change only when the job is edited.
struct FrictionLayers {
    const data::Recordset* recordset = nullptr;
    std::uint64_t revision = 0;
    bool metric = false;
    bool notEnglish = false;
    std::vector<FrictionLayer> rows;
};
thread_local FrictionLayers frictionLayers;

// The kept layers when they were read from these rows in these units, else nothing.
const std::vector<FrictionLayer>* keptLayers(JobContext& job, const data::Recordset& layers)
{
    const FrictionLayers& kept = frictionLayers;
    if (kept.recordset == &layers && kept.revision == layers.revision() && kept.metric == isMetricJob(job)
        && kept.notEnglish == isNotEnglishJob(job) && kept.rows.size() == size_t(layers.recordCount()))
        return &kept.rows;
    return nullptr;
}

// The stored layers of `layers` with the given field positions, converted as the walk converts them,
// and kept.
const std::vector<FrictionLayer>& convertedLayers(JobContext& job, const data::Recordset& layers,
                                                  const std::array<int, 6>& fields)
{
    const bool metric = isMetricJob(job);
    const bool notEnglish = isNotEnglishJob(job);
    FrictionLayers& kept = frictionLayers;
    const auto [depthField, gammaField, cField, phiField, typeField, bondField] = fields;
    std::vector<FrictionLayer> rows(size_t(layers.recordCount()));
    for (int i = 0; i < layers.recordCount(); ++i) {
        FrictionLayer& l = rows[size_t(i)];
        l.top = lengthOf(job, layers.valueAt(i, depthField));
        l.gamma = UnitWeightFromJobUnits(job, layers.valueAt(i, gammaField).leadingNumber());
        l.c = std::floor(StressFromJobUnits(job, layers.valueAt(i, cField).leadingNumber()));
        l.phiStored = layers.valueAt(i, phiField);
        l.phi = l.phiStored.leadingNumber();
        const Value& type = layers.valueAt(i, typeField);
        l.type = type.isNull() ? Value::null() : Value(upperType(type.toText()));
        const QString typeText = l.type.isNull() ? QString() : l.type.toText();
        l.family = soilFamilyByFirstFourLetters(typeText);
        l.mixed = typeText.contains(QLatin1String("MIXED"));
        l.a = AdhesionFromJobUnits(job, layers.valueAt(i, bondField).leadingNumber());
    }
    kept = FrictionLayers{&layers, layers.revision(), metric, notEnglish, std::move(rows)};
    return kept.rows;
}

double int10(double x) { return roundDown(x, 0.1); }
double int100(double x) { return roundDown(x, 0.01); }

// One segment of the walk, as the method step sees it.
struct Segment {
    double top = 0;
    double bottom = 0;
    double g = 0;        // effective unit weight, pcf
    double m = 0;        // mid-segment effective stress, psf
    double As = 0;       // side area, ft2 (vertical thickness times perimeter)
    double D = 0;        // section diameter, in
    double c = 0;        // cohesion, whole psf
    double phi = 0;      // friction angle read as a number (Null 0)
    double a = 0;        // bond value, psf
    const FrictionLayer* layer = nullptr; // the layer's type, family and angle as stored
};

// What the walk reads from the anchor record and the job's settings row, converted, for the revisions
// and rows they were read from (nothing is kept while either is being edited): every point of a curve
// reads the same. Each is read when first needed, in the walk's own order.
struct WalkReads {
    RowStamp anchor;
    RowStamp info; // the job's units are a field of this row
    std::optional<Value> method;
    std::optional<Value> material;
    std::optional<double> water;      // ft
    std::optional<double> noLoad;     // ft
    std::optional<double> correction; // ft, as stored (below 0 not yet cleared)
    std::optional<double> datum;      // ft
    std::array<std::optional<Value>, kSections> distance; // as stored
    std::array<std::optional<double>, kSections> distanceFeet;
    std::array<std::optional<double>, kSections> diameter;  // in
};
thread_local WalkReads keptReads;

// The kept reads when they still stand for `anchors` and the job's settings, else kept reads started
// afresh for them; a local set when either row is being edited or missing.
WalkReads& walkReads(JobContext& job, const data::Recordset& anchors, WalkReads& local)
{
    const data::Recordset& info = job.jobInfo();
    if (!anchors.hasCurrent() || anchors.editing() || !info.hasCurrent() || info.editing())
        return local;
    WalkReads& kept = keptReads;
    if (kept.anchor == RowStamp::of(anchors) && kept.info == RowStamp::of(info))
        return kept;
    kept = WalkReads{};
    kept.anchor = RowStamp::of(anchors);
    kept.info = RowStamp::of(info);
    return kept;
}

class FrictionWalk {
public:
    FrictionWalk(JobContext& job, FrictionDetail detail)
        : job_(job), anchors_(job.anchors()), reads_(walkReads(job, anchors_, localReads_)),
          rowsWanted_(detail == FrictionDetail::Written)
    {
    }
    double run(const Value& ReqAnchorLength, const Value& ReqAngle);

private:
    // The walk never moves or edits the anchor record, so its fields are read in place.
    const Value& anchorField(const QString& name) const { return anchors_.fieldRef(name); }
    const Value& sectionDistance(int k)
    {
        if (k < 1 || k > kSections)
            return anchorField(sectionName(kDistanceNames, k));
        std::optional<Value>& known = reads_.distance[size_t(k - 1)];
        if (!known)
            known = anchorField(sectionName(kDistanceNames, k));
        return *known;
    }
    double sectionDistanceFeet(int k)
    {
        if (k < 1 || k > kSections)
            return lengthOf(job_, sectionDistance(k));
        std::optional<double>& known = reads_.distanceFeet[size_t(k - 1)];
        if (!known)
            known = lengthOf(job_, sectionDistance(k));
        return *known;
    }
    double sectionDiameter(int k)
    {
        if (k < 1 || k > kSections)
            return diameterOf(job_, anchorField(sectionName(kWidthNames, k)));
        std::optional<double>& known = reads_.diameter[size_t(k - 1)];
        if (!known)
            known = diameterOf(job_, anchorField(sectionName(kWidthNames, k)));
        return *known;
    }
    const Value& keptField(std::optional<Value>& known, const QString& name)
    {
        if (!known)
            known = anchorField(name);
        return *known;
    }
    // A length stored in the settings row, in feet, as its leading number reads.
    double settingFeet(std::optional<double>& known, const QString& name)
    {
        if (!known)
            known = lengthOf(job_, Value(jobInfoField(job_, name).leadingNumber()));
        return *known;
    }
    double lowerEnd(double distance) const
    {
        if (distance > L_)
            return P_;
        return std::floor(10 * (L_ - distance) * incline_) / 10;
    }
    // Segment capacity in kips, and its report row when the method applies to it (`row` given).
    double methodStep(const Segment& s, std::optional<Report3Row>* row) const;
    void finishRow(Report3Row& row, const Segment& s, double Q);

    JobContext& job_;
    data::Recordset& anchors_;
    WalkReads localReads_;
    WalkReads& reads_;
    const bool rowsWanted_;
    // The method by its stored text, told apart once per call rather than at every segment.
    enum class Method { Alpha, Gouvenot, Navy, UserDefined, Other };
    Method method_ = Method::Other;
    bool hasMethod_ = false;
    bool concrete_ = false;
    double L_ = 0, P_ = 0, incline_ = 1;
};

double FrictionWalk::run(const Value& ReqAnchorLength, const Value& ReqAngle)
{
    const Value& method = keptField(reads_.method, QStringLiteral("method"));
    hasMethod_ = !method.isNull();
    const QString methodText = method.toText();
    method_ = methodText == QLatin1String("0")   ? Method::Alpha
              : methodText == QLatin1String("1") ? Method::Gouvenot
              : methodText == QLatin1String("2") ? Method::Navy
              : methodText == QLatin1String("3") ? Method::UserDefined
                                                 : Method::Other;
    const Value& material = keptField(reads_.material, QStringLiteral("frictionmaterial"));
    concrete_ = !material.isNull() && material.toText() == QLatin1String("CONCRETE");

    L_ = lengthOf(job_, ReqAnchorLength.isBlank() ? anchorField(QStringLiteral("extensionlength")) : ReqAnchorLength);

    if (!reads_.water) {
        const Value watertable = jobInfoField(job_, QStringLiteral("watertable"));
        reads_.water = waterTableMeansNone(watertable) ? kNoWaterTable : lengthOf(job_, Value(watertable.leadingNumber()));
    }
    const double W = *reads_.water;
    const double Z = settingFeet(reads_.noLoad, QStringLiteral("noloadzone"));
    double C = settingFeet(reads_.correction, QStringLiteral("overburdencorrection"));
    if (C < 0)
        C = 0; // a critical depth above ground means no correction, as it does for the bearing capacity

    const Value theta = ReqAngle.isBlank() ? anchorField(QStringLiteral("installangle")) : ReqAngle;
    // A Null angle leaves nothing to subtract from 90: the anchor counts as vertical.
    incline_ = theta.isNull() ? std::cos(DegToRad(0.0)) : std::cos(DegToRad(90 - theta.leadingNumber()));
    if (!reads_.datum)
        reads_.datum = lengthOf(job_, anchorField(QStringLiteral("datumdepth")));
    P_ = *reads_.datum;
    const double T = L_ * incline_;

    // The highest section present; below it every section runs up to the lower end of the one above.
    int k = kSections;
    double d = 0;
    bool found = false;
    for (; k >= 1; --k) {
        if (!sectionDistance(k).isNull()) {
            d = sectionDistanceFeet(k);
            if (d > 0) {
                found = true;
                break;
            }
        }
    }
    if (!found) {
        k = 1;
        if (sectionDistance(1).isNull())
            return 0;
        d = sectionDistanceFeet(1);
    }

    data::Recordset& layers = job_.soilLayers();
    const std::vector<FrictionLayer>* kept = keptLayers(job_, layers);
    std::array<int, 6> fields{};
    if (!kept) {
        fields = {layers.fieldIndex(QStringLiteral("depth")), layers.fieldIndex(QStringLiteral("gamma")),
                  layers.fieldIndex(QStringLiteral("c")), layers.fieldIndex(QStringLiteral("phi")),
                  layers.fieldIndex(QStringLiteral("soiltype")), layers.fieldIndex(QStringLiteral("adhesion"))};
        for (int f : fields)
            if (f < 0)
                throw data::DataError(QStringLiteral("The soil layer table lacks a field the friction needs."));
    }

    // The walk steps through the converted layers by position (`at` stands where the recordset cursor
    // would: count is EOF) and leaves the recordset where the cursor ended.
    layers.moveFirst(); // also drops an edit in progress, so the rows read are the stored ones
    const std::vector<FrictionLayer>& layer = kept ? *kept : convertedLayers(job_, layers, fields);
    const int count = int(layer.size());
    int at = 0;
    std::vector<Report3Row> rows;
    double p = 0;
    bool split = false;
    bool done = false;
    double total = 0;
    double previousBottom = 0;
    while (!done) {
        if (at >= count)
            break;
        const FrictionLayer& here = layer[size_t(at)];
        Segment s;
        s.top = split ? previousBottom : here.top;
        split = false;
        const double gamma = here.gamma;
        s.c = here.c;
        s.phi = here.phi;
        s.a = here.a;
        s.layer = &here;

        ++at;
        double bottom = at >= count ? T : layer[size_t(at)].top;
        const double S = lowerEnd(d);
        if (s.top < Z && Z < bottom) {
            bottom = Z;
            split = true;
        }
        if (s.top < C && C < bottom) {
            bottom = C;
            split = true;
        }
        if (s.top < W && W < bottom) {
            bottom = W;
            split = true;
        }
        s.D = sectionDiameter(k);
        if (S < bottom) {
            // A section whose lower end lies above this segment (distances entered out of order, or a
            // datum above ground) ends here with no length, never with a negative one.
            bottom = std::max(S, s.top);
            split = true;
            // Sections below are taken in turn; one without a distance is absent, and when none is left
            // the shaft below carries no friction.
            done = true;
            while (k > 1) {
                --k;
                if (!sectionDistance(k).isNull()) {
                    d = sectionDistanceFeet(k);
                    done = false;
                    break;
                }
            }
        }
        if (split)
            at = at >= count ? count - 1 : at - 1;
        s.bottom = bottom;
        previousBottom = bottom;

        s.g = W < bottom ? gamma - kWaterUnitWeight : gamma;
        if (s.g < 0)
            s.g = 0;
        const double t = bottom - s.top;
        if (C == 0 || s.top < C) {
            s.m = p + s.g * t / 2;
            p = p + s.g * t;
        } else {
            s.m = p;
        }
        s.As = t * (kPi * s.D / 12);

        std::optional<Report3Row> row;
        double Q = methodStep(s, rowsWanted_ ? &row : nullptr);
        if (bottom <= Z)
            Q = 0;
        if (row) {
            finishRow(*row, s, Q);
            rows.push_back(std::move(*row));
        }
        total += Q;
    }
    if (count > 0) {
        if (at < count) {
            layers.setAbsolutePosition(at);
        } else {
            layers.moveLast();
            layers.moveNext();
        }
    }

    if (!rowsWanted_)
        return total;
    // The rows go with the method of the anchor they describe: the report's captions follow it.
    if (job_.report3Batch)
        job_.report3Batch->setRows(std::move(rows), method);
    else
        writeReport3(job_, rows, method);
    return total;
}

double FrictionWalk::methodStep(const Segment& s, std::optional<Report3Row>* wanted) const
{
    if (!hasMethod_)
        return 0;
    const Family family = s.layer->family;
    const double phiRad = DegToRad(s.phi);
    // Rows nobody reads are not made; a local one stands in.
    std::optional<Report3Row> unused;
    std::optional<Report3Row>& row = wanted ? *wanted : unused;

    if (method_ == Method::Alpha) {
        double delta = 0;
        switch (family) {
        case Family::Sand: delta = 22; break;
        case Family::Mixed: delta = 17; break;
        case Family::Clay: delta = std::floor(s.phi * 2 / 3); break;
        case Family::Organics: delta = 11; break;
        case Family::None: delta = 0; break;
        }
        const double K0 = 1 - std::sin(phiRad);
        const double ck = s.c / 1000;
        double alpha = 0.5;
        if (ck < 0.5)
            alpha = 1;
        else if (ck < 1.5)
            alpha = 1.25 - 0.5 * ck;
        const double f = alpha * ck + K0 * (s.m / 1000) * std::tan(DegToRad(delta));
        const double Q = f * s.As / incline_;
        if (!wanted)
            return Q;
        row.emplace();
        row->col('f') = int10(s.m);
        row->col('g') = ck;
        row->col('i') = std::floor(delta);
        row->col('j') = int100(K0);
        row->col('k') = int100(alpha);
        row->col('l') = int10(s.As);
        return Q;
    }
    if (method_ == Method::Gouvenot) { // grout or concrete only
        if (!concrete_)
            return 0;
        double f = 0;
        if (family == Family::Clay)
            f = std::min(s.c, kGouvenotClayLimit);
        else if (family == Family::Sand)
            f = s.m * std::tan(phiRad);
        else
            f = s.m * std::sin(phiRad) + s.c * std::cos(phiRad);
        const double Q = f * s.As / incline_ / 1000;
        if (!wanted)
            return Q;
        row.emplace();
        row->col('k') = int10(f);
        row->col('l') = int100(s.D);
        return Q;
    }
    const bool navy = method_ == Method::Navy;
    if (method_ == Method::UserDefined || (navy && s.layer->mixed)) {
        const double Q = s.a * s.As / incline_ / 1000;
        if (!wanted)
            return Q;
        row.emplace();
        row->col('i') = std::floor(s.a);
        row->col('l') = int100(s.D);
        return Q;
    }
    if (navy) {
        if (s.layer->type.isNull())
            return 0;
        double b = 0;
        if (concrete_)
            b = s.c > 750 ? 0.183 * s.c + 560 : 0.96 * s.c;
        else
            b = s.c > 770 ? 0.0167 * s.c + 680 : 0.92 * s.c;
        double f = b;
        if (!(s.c > 0))
            f = concrete_ ? s.m * std::tan(phiRad) : 0.75 * s.m * std::tan(phiRad);
        const double Q = f * s.As / 1000 / incline_;
        if (!wanted)
            return Q;
        row.emplace();
        row->col('i') = std::floor(b);
        row->col('k') = int10(f);
        row->col('l') = int100(s.D);
        return Q;
    }
    return 0;
}

// Columns every method writes alike: the soil type, the segment's depths and unit weight, stress,
// cohesion, angle and capacity. The Alpha rows carry the same depths and unit weight as the others, so
// the report reads the same columns the same way whatever the method.
void FrictionWalk::finishRow(Report3Row& row, const Segment& s, double Q)
{
    row.col('b') = s.layer->type;
    row.col('c') = int10(s.top);
    row.col('d') = int10(s.bottom);
    row.col('e') = int10(s.g);
    row.col('f') = int10(s.m);
    if (row.col('g').isEmpty())
        row.col('g') = s.c;
    row.col('h') = s.layer->phiStored;
    Value capacity(Q);
    row.col('m') = std::floor(10 * ForceToDisplayUnits(job_, capacity) + 0.5) / 10;
}

} // namespace

double anchorfriction(JobContext& job, const Value& /*myanchornumber*/, const Value& ReqAnchorLength,
                      const Value& ReqAngle, FrictionDetail detail)
{
    FrictionWalk walk(job, detail);
    return walk.run(ReqAnchorLength, ReqAngle);
}

void writeReport3(JobContext& job, const std::vector<Report3Row>& rows, const Value& method)
{
    data::Recordset& rs = job.report3();
    std::array<int, Report3Row::kColumns> fields{};
    for (int i = 0; i < Report3Row::kColumns; ++i) {
        const QString name = QStringLiteral("col") + QChar('b' + i);
        fields[size_t(i)] = rs.fieldIndex(name);
        if (fields[size_t(i)] < 0)
            throw data::DataError(QStringLiteral("The table \"report3\" has no field \"%1\".").arg(name));
    }
    try {
        data::Transaction rewrite(rs.sharedConnection());
        rs.moveFirst();
        while (!rs.eof()) {
            rs.deleteRecord();
            rs.moveNext();
        }
        for (const Report3Row& row : rows) {
            rs.addNew();
            for (int i = 0; i < Report3Row::kColumns; ++i)
                if (!row.cols[size_t(i)].isNull() && !row.cols[size_t(i)].isEmpty())
                    rs.setField(fields[size_t(i)], row.cols[size_t(i)]);
            rs.update();
        }
        rewrite.commit();
    } catch (...) {
        // The rows in memory follow the file again, as it was before.
        rs.requery();
        throw;
    }
    job.report3Method = method;
    rs.requery();
}

Report3Batch::Report3Batch(JobContext& job) : job_(job)
{
    if (!job_.report3Batch) {
        job_.report3Batch = this;
        owner_ = true;
    }
}

Report3Batch::~Report3Batch() noexcept(false)
{
    if (finished_)
        return;
    if (std::uncaught_exceptions() > uncaught_) {
        // Unwinding: the sweep failed, so its rows are dropped and the table keeps what it had.
        if (owner_)
            job_.report3Batch = nullptr;
        return;
    }
    finish();
}

void Report3Batch::finish()
{
    if (finished_)
        return;
    finished_ = true;
    if (!owner_)
        return;
    job_.report3Batch = nullptr;
    if (pending_)
        writeReport3(job_, *pending_, pendingMethod_);
}

void Report3Batch::setRows(std::vector<Report3Row> rows, const Value& method)
{
    pending_ = std::move(rows);
    pendingMethod_ = method;
}

} // namespace dorvik::engine
