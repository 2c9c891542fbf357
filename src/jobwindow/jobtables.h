#pragma once
// Reading rules of the job tables the job window presents: the eight anchor slots (free slots, older
// files without a horizontal datum) and the ground-profile and failure-surface points (their stored
// number texts and the xsort key). Plain functions on recordsets and values; no widgets.

#include "core/value.h"
#include "data/datacontrol.h"

#include <QString>

namespace dorvik::jobwindow {

// --- Anchors -----------------------------------------------------------------------------------------

// A slot is free when its length is 0 or Null (any text without a leading number reads 0).
bool isFreeSlot(const Value& extensionlength);
// Job files of earlier versions have at most 21 Anchors fields and no `datumx`.
bool hasDatumX(const data::Recordset& anchors);
// The head's horizontal position of the current anchor: 0 in older files, Null read as 0.
double datumX(const data::Recordset& anchors);

// The application type of JobInfo `anchortype`, by the stored key. Null and unknown words give Unknown.
enum class ApplicationType { Unknown, Compression, Tension, Tieback, Soilnail };
ApplicationType applicationType(const Value& anchortype);
// The first seven characters as stored equal "tieback" or "soilnai": tieback geometry.
bool hasTiebackGeometry(const Value& anchortype);

// A field of the current record, or Null when the control is not open, has no current record or no
// such field: handlers read through this so that an odd file never crashes them.
Value currentField(const data::DataControl& control, const QString& name);
Value currentField(const data::Recordset& rs, const QString& name);

// Whether a typed text starts with a number (blanks aside): "7 ft" and ".5" do, "ten" and "-" do not.
// Boxes and cells that hold numbers refuse a text without one instead of storing 0.
bool hasLeadingNumber(const QString& text);

// --- Profiles and Faults -----------------------------------------------------------------------------

// Stored text of a point coordinate: the number-to-text conversion with its leading blank, 7
// significant digits for points placed with the mouse (single precision), 15 for typed ones.
enum class PointPrecision { Single, Double };
QString pointText(double v, PointPrecision precision);

// The xsort key: the sign character of the text of x (a blank or "-"), then the five characters from
// the fourth character of the text of |x| + 10000, computed in the point's precision.
// 12.5 -> " 012.5", 3 -> " 003", -12.5 -> "-012.5", 1234.5 -> " 234.5".
QString xsortKey(double x, PointPrecision precision);

} // namespace dorvik::jobwindow
