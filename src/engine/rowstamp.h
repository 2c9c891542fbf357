#pragma once
// Where a reader took its figures from: a recordset, the revision of its rows and the row that was
// current. Readers that keep figures between calls compare stamps: an equal stamp means the same rows
// and the same current row (revisions are never reused, so a new recordset at an old address differs).
// Values being edited are not covered: keep nothing while a row is being edited.

#include "data/datacontrol.h"

#include <cstdint>

namespace dorvik::engine {

struct RowStamp {
    const data::Recordset* recordset = nullptr;
    std::uint64_t revision = 0;
    int row = -1;

    static RowStamp of(const data::Recordset& rs) { return {&rs, rs.revision(), rs.absolutePosition()}; }
    bool operator==(const RowStamp&) const = default;
};

} // namespace dorvik::engine
