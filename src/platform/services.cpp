#include "platform/services.h"

namespace dorvik::platform {

Services& services()
{
    static Services s;
    return s;
}

} // namespace dorvik::platform
