#pragma once
// A Yes/No field as the dialogs read it: True, or a non-zero number; False, Null and texts are No.

#include "core/value.h"

namespace dorvik::inputdialogs {

inline bool yesNo(const Value& v)
{
    if (v.isBool())
        return v.boolValue();
    return v.isNumber() && v.leadingNumber() != 0;
}

} // namespace dorvik::inputdialogs
