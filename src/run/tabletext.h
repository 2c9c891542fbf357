#pragma once
// Number texts of the result table. Every figure in Plates is text, and the readers (the result grid,
// the summary report) show it as written, so the exact form of each text is part of the result:
// a capacity cut down to a tenth, a friction total rounded to a tenth, a depth written with one decimal.

#include "engine/jobcontext.h"

#include <QString>

namespace dorvik::run {

// The number written with exactly `decimals` decimals (0 or more), a leading zero, a minus sign when
// negative (never "-0.0") and no digit grouping. The number is first taken to 15 significant digits
// and then rounded half away from zero, as a user reads it: 9.25 gives "9.3", 0.05 gives "0.1".
// With a `width`, blanks on the left make it at least that wide (a wider text is never cut).
QString fixedText(double x, int decimals, int width = 0);
// The same text made from the decimal digits of x (the general form fixedText falls back on near a
// half); the tests hold the two to the same texts.
QString fixedTextByDigits(double x, int decimals);
// "One-decimal text", the form the user reads: fixedText(x, 1) with the digit grouping, decimal mark
// and minus sign of the user's locale (QLocale()), e.g. "1,428.8" under en_US and "1.428,8" under
// de_DE. Never parsed back: a text the program reads again is written with fixedText.
QString oneDecimalText(double x);
// A C-locale number text (as fixedText gives it) in the user's locale: digit grouping, decimal mark,
// minus sign and digits.
QString toUserLocale(const QString& cNumber);

// Capacity text of a force in pounds: converted to display units (pounds or newtons), cut down to
// hundreds, then written in kips or kilonewtons with one decimal. 12,390 lb gives "12.3".
QString capacityText(engine::JobContext& job, double pounds);

// The three rules of underscores.
QString labelRule();   // 64, under label rows
QString totalRule();   // 115, under total rows
QString closingRule(); // 78, the last row of the table

} // namespace dorvik::run
