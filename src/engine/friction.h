#pragma once
// Shaft friction of the current anchor's friction elements (a grout or concrete column, or a steel pipe,
// of up to four shaft sections) through the job's soil layers, by the anchor's friction method, and the
// friction-detail table "report3" that the friction report prints.
//
// Methods (Anchors `method`, compared as text): "0" Alpha, "1" Gouvenot (concrete only), "2" US Navy
// (a layer whose soil type contains "MIXED" takes the User Defined rule), "3" User Defined (the layer's
// bond value). Anything else contributes nothing.
//
// The shaft is cut into segments at the layer tops, the no-load depth, the critical (overburden
// correction) depth, the water table and the lower ends of the sections; each segment gets the effective
// stress at its middle, a unit side friction and a capacity, and one report3 row when a method applies.
//
// report3 holds the segments of the most recent call that found a shaft section. Each call rewrites it
// in one transaction. Callers that walk many lengths in a row (the capacity curves, the shotgun trials)
// open a Report3Batch: the calls then keep their rows in memory and the batch writes the last call's rows
// once when it finishes, so the table ends exactly as if every call had written it.

#include "core/value.h"
#include "engine/jobcontext.h"

#include <array>
#include <exception>
#include <optional>
#include <vector>

namespace dorvik::engine {

// One report3 row: columns colb to colm in this order; a Null value leaves the column empty.
struct Report3Row {
    static constexpr int kColumns = 12;
    std::array<Value, kColumns> cols;
    Value& col(char letter) { return cols[size_t(letter - 'b')]; }
    const Value& col(char letter) const { return cols[size_t(letter - 'b')]; }
};

// What a friction call does with its report3 rows. `Written` writes them (or hands them to the open
// Report3Batch); `Skipped` leaves report3 and the batch alone, for a caller whose batch takes the rows
// of a later call anyway. The total is the same either way.
enum class FrictionDetail { Written, Skipped };

// Total ultimate shaft friction of the current anchor in kips.
//   myanchornumber  accepted for the callers' sake, not used: the anchor is the current Anchors record.
//   ReqAnchorLength shaft length head to tip (job length units, leading-number reading); an empty value
//                   or empty text means the anchor's own `extensionlength`.
//   ReqAngle        installation angle in degrees from horizontal; empty means the anchor's own
//                   `installangle` (a Null angle counts as vertical).
// With no shaft section (every `discdistance` Null, or section 1's Null and no higher one positive) the
// result is 0 and report3 is left as it was. SoilLayers is left where the walk ended.
double anchorfriction(JobContext& job, const Value& myanchornumber, const Value& ReqAnchorLength,
                      const Value& ReqAngle, FrictionDetail detail = FrictionDetail::Written);

// Holds the report3 rows of the friction calls made while it is open on `job`, and writes the rows of
// the last call that found a shaft section when finish() is called (or when it goes out of scope without
// an exception in flight). Batches do not nest: a second one on the same job joins the first.
class Report3Batch {
public:
    explicit Report3Batch(JobContext& job);
    ~Report3Batch() noexcept(false);
    Report3Batch(const Report3Batch&) = delete;
    Report3Batch& operator=(const Report3Batch&) = delete;

    // Writes the pending rows (if a call found a section) and closes the batch. A database error passes
    // to the caller; the table is then left as it was before the batch.
    void finish();

    // For anchorfriction: replaces the pending rows with those of the latest call, and the friction
    // method of their anchor.
    void setRows(std::vector<Report3Row> rows, const Value& method);

private:
    JobContext& job_;
    bool owner_ = false;
    bool finished_ = false;
    int uncaught_ = std::uncaught_exceptions();
    std::optional<std::vector<Report3Row>> pending_;
    Value pendingMethod_ = Value::null();
};

// Empties report3 and writes `rows` in one transaction, then rereads the Report3 control's recordset.
// `method` is the friction method of the anchor the rows describe; the job keeps it as report3Method.
void writeReport3(JobContext& job, const std::vector<Report3Row>& rows, const Value& method);

} // namespace dorvik::engine
