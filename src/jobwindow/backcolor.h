#pragma once
// Colours as the user's preferences store them: one number with red in the lowest byte, then green,
// then blue. A preference that was never set (Null) means the program's own light grey, never black.

#include "core/value.h"

#include <QColor>

namespace dorvik::jobwindow {

// The light grey (224, 224, 224) of a new settings database.
inline constexpr long long kDefaultBackColor = 14737632;

inline QColor colourOfNumber(long long n)
{
    return QColor(static_cast<int>(n & 0xFF), static_cast<int>((n >> 8) & 0xFF), static_cast<int>((n >> 16) & 0xFF));
}

inline long long numberOfColour(const QColor& c)
{
    return static_cast<long long>(c.red()) | (static_cast<long long>(c.green()) << 8)
           | (static_cast<long long>(c.blue()) << 16);
}

// The stored `FormBackColor` as a number: Null (and a blank) gives the default colour.
inline long long backColorNumber(const Value& stored)
{
    if (stored.isBlank())
        return kDefaultBackColor;
    return static_cast<long long>(stored.leadingNumber());
}

} // namespace dorvik::jobwindow
