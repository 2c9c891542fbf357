#include "engine/overburden.h"

#include "engine/listitems.h"

#include "engine/module1.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace dorvik::engine {

namespace {

constexpr double kWaterUnitWeight = 62.4;  // pcf
constexpr double kLastLayerBottom = 200.0; // ft, not converted: the deepest layer ends here
constexpr double kNoWaterTable = 9999.0;   // job length units, converted like a typed depth
constexpr double kAnchorRayLength = 300.0; // ft
constexpr double kFailureMargin = 5.0;     // ft beyond the failure surface before soil counts again

// A stored length in feet: its leading number, converted from metres in a metric job.
double lengthOf(JobContext& job, const data::Recordset& rs, int field)
{
    Value v = rs.field(field);
    return LengthFromJobUnits(job, v);
}

int fieldIndexOf(const data::Recordset& rs, const QString& name)
{
    const int i = rs.fieldIndex(name);
    if (i < 0)
        throw data::DataError(QStringLiteral("The table \"%1\" has no field \"%2\".").arg(rs.table(), name));
    return i;
}

// The overburden list while curves are plotted: characters 1 to 8 of an item hold the overburden,
// the rest the position of the layer it lies in.
thread_local TwoNumberListItems<8> soilListItems;

// The layer that holds `depth`: the one before the first layer whose top lies below the depth (a depth
// on a top is in that layer); the first layer when the depth lies above all of them.
void positionOnLayer(JobContext& job, double depth)
{
    data::Recordset& layers = job.soilLayers();
    const int depthField = fieldIndexOf(layers, QStringLiteral("depth"));
    layers.moveFirst();
    while (!layers.eof() && layerTopReached(lengthOf(job, layers, depthField), depth))
        layers.moveNext();
    if (layers.eof())
        layers.moveLast();
    else
        layers.movePrevious();
    if (layers.bof())
        layers.moveFirst();
}

// Ground level at horizontal position reqx on the profile polyline: left of the first point on the line
// from the origin to it, right of the last point level with it. Leaves Profiles on its first record.
double groundLevel(JobContext& job, double reqx)
{
    data::Recordset& prof = job.profiles();
    const int xField = fieldIndexOf(prof, QStringLiteral("x"));
    const int yField = fieldIndexOf(prof, QStringLiteral("y"));
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    prof.moveFirst();
    while (!prof.eof()) {
        const double x = lengthOf(job, prof, xField);
        const double y = lengthOf(job, prof, yField);
        if (x <= reqx) {
            x1 = x;
            y1 = y;
        }
        x2 = x1;
        y2 = y1;
        if (x >= reqx) {
            x2 = x;
            y2 = y;
            break;
        }
        prof.moveNext();
    }
    prof.moveFirst();
    if (y1 == y2)
        return y2;
    return y1 + (reqx - x1) * (y2 - y1) / (x2 - x1);
}

// Whether a tieback point lies between the anchor head and 5 ft beyond the failure surface, measured
// along the anchor. The anchor ray is taken from (0, datum depth) as it always has been; Faults is left
// on the record where the crossing was found, or past its last record.
bool insideFailureZone(JobContext& job, double reqDEPTH, double reqx, double ReqAngle)
{
    data::Recordset& anchors = job.anchors();
    Value datum = anchors.field(QStringLiteral("datumdepth"));
    const double d = LengthFromJobUnits(job, datum);
    const double s = std::sin(DegToRad(ReqAngle));
    const double c = std::sin(DegToRad(90 - ReqAngle));

    const double t = s == 0 ? reqx : (reqDEPTH - d) / s;
    const double run = kAnchorRayLength * c;
    const double m2 = run == 0 ? 0 : (kAnchorRayLength * s - d) / run;

    data::Recordset& faults = job.faults();
    const int xField = fieldIndexOf(faults, QStringLiteral("x"));
    const int yField = fieldIndexOf(faults, QStringLiteral("y"));
    faults.moveFirst();
    double x1 = lengthOf(job, faults, xField);
    double y1 = lengthOf(job, faults, yField);
    faults.moveNext();
    bool found = false;
    double xc = 0;
    while (!faults.eof()) {
        const double x2 = lengthOf(job, faults, xField);
        const double y2 = lengthOf(job, faults, yField);
        const double m1 = x1 == x2 ? 0 : (y2 - y1) / (x2 - x1);
        xc = m2 == m1 ? 0 : ((y1 - d) - x1 * m1) / (m2 - m1);
        if (x1 <= xc && xc <= x2) {
            found = true;
            break;
        }
        x1 = x2;
        y1 = y2;
        faults.moveNext();
    }
    return found && t < xc / std::cos(DegToRad(ReqAngle)) + kFailureMargin;
}

} // namespace

bool waterTableMeansNone(const Value& watertable)
{
    if (watertable.isNull() || watertable.isEmpty())
        return true;
    if (!watertable.isText())
        return false;
    const QString text = watertable.textValue().trimmed();
    return text.isEmpty() || text.front().toUpper() == QLatin1Char('N');
}

std::optional<double> soilq(JobContext& job, double reqDEPTH, double reqx, const QString& ACTION, double ReqAngle)
{
    OverburdenReader reader(job);
    return reader(reqDEPTH, reqx, ACTION, ReqAngle);
}

std::optional<double> OverburdenReader::operator()(double reqDEPTH, double reqx, const QString& ACTION,
                                                   double ReqAngle)
{
    JobContext& job = job_;
    data::Recordset& layers = job.soilLayers();
    if (layers.recordCount() == 0)
        return std::nullopt;
    if (!prepared_) {
        // Every capacity call makes a reader of its own: what the layer rows give here is kept while
        // the same rows stand (revisions are never reused), in the same units, with no edit in progress.
        struct Kept {
            const data::Recordset* layers = nullptr;
            std::uint64_t revision = 0;
            bool metric = false;
            int depthField = -1;
            int gammaField = -1;
            double firstTop = 0;
        };
        thread_local Kept kept;
        const bool keep = !layers.editing();
        const bool metric = isMetricJob(job);
        if (keep && kept.layers == &layers && kept.revision == layers.revision() && kept.metric == metric) {
            depthField_ = kept.depthField;
            gammaField_ = kept.gammaField;
            firstTop_ = kept.firstTop;
        } else {
            depthField_ = fieldIndexOf(layers, QStringLiteral("depth"));
            gammaField_ = fieldIndexOf(layers, QStringLiteral("gamma"));
            Value top = layers.valueAt(0, depthField_);
            firstTop_ = LengthFromJobUnits(job, top);
            if (keep)
                kept = Kept{&layers, layers.revision(), metric, depthField_, gammaField_, firstTop_};
        }
        prepared_ = true;
    }
    const int depthField = depthField_;

    // While curves are plotted the list gives the figure and the layer (a tieback point is never read
    // from it, so nothing above could have stopped it). Every other way out starts on the first layer.
    if (job.PLOTTINGGRAPH && !job.overburdenFromLayers && reqDEPTH > 0 && !job.istieback && !(reqDEPTH < firstTop_)) {
        const auto index = static_cast<qsizetype>(std::floor(10 * reqDEPTH));
        // The run fills the list 5 ft below the deepest plotted depth. A depth beyond it would read an
        // empty item, that is 0 psf on the first layer; the layer walk below gives the true figure.
        if (index < job.LstSoilAr.size()) {
            double layerNumber = 0;
            double overburden = 0;
            soilListItems.tailAndHead(job.LstSoilAr, index, &layerNumber, &overburden);
            const int layer = static_cast<int>(layerNumber);
            // A move to where the cursor stands would change nothing but drop an edit in progress. A
            // position the table lacks fails from the first layer, as the walk would have started.
            if (layer < 0 || layer >= layers.recordCount())
                layers.moveFirst();
            if (layers.editing() || layers.absolutePosition() != layer)
                layers.setAbsolutePosition(layer);
            return overburden;
        }
    }
    layers.moveFirst();
    if (reqDEPTH < firstTop_)
        return std::nullopt;

    double ground = 0;
    if (job.istieback && reqx > 0 && job.profiles().recordCount() > 0)
        ground = groundLevel(job, reqx);

    if (job.istieback && ACTION.left(6) != QLatin1String("SINGLE") && !ACTION.contains(QLatin1String("IMAGINARY"))
        && job.faults().recordCount() > 1 && insideFailureZone(job, reqDEPTH, reqx, ReqAngle))
        return std::nullopt;

    const Value watertable = jobInfoField(job, QStringLiteral("watertable"));
    Value waterValue = waterTableMeansNone(watertable) ? Value(kNoWaterTable) : watertable;
    const double water = LengthFromJobUnits(job, waterValue);

    const int gammaField = gammaField_;
    double sum = 0;
    double top = ground;
    do {
        if (layers.eof())
            break;
        const double gamma = UnitWeightFromJobUnits(job, layers.field(gammaField).leadingNumber());
        layers.moveNext();
        const double bottom = layers.eof() ? kLastLayerBottom : lengthOf(job, layers, depthField);
        double h = 0;
        double w = 0;
        if (reqDEPTH >= bottom) {
            h = std::max(0.0, bottom - top);
            w = water < bottom ? bottom - water : 0;
        } else {
            // The point lies in this layer. Above a tieback's ground line this is negative, as it has
            // always been computed.
            h = reqDEPTH - top;
            w = water < reqDEPTH ? reqDEPTH - water : 0;
        }
        if (w > h)
            w = h;
        const double buoyant = std::max(0.0, gamma - kWaterUnitWeight);
        sum += (h - w) * gamma + w * buoyant;
        // A tieback's ground line can lie below a layer boundary (an excavation): the next layer then
        // starts at the ground line, so soil that is no longer there is never counted.
        top = std::max(bottom, ground);
    } while (top < reqDEPTH);

    positionOnLayer(job, reqDEPTH);
    return sum;
}

void FINDSOIL(JobContext& job, double XDEPTH)
{
    positionOnLayer(job, XDEPTH);
}

} // namespace dorvik::engine
