#include "platform/services.h"

namespace dorvik::platform {

int& EventProcessingScope::depth()
{
    static int d = 0;
    return d;
}

Services& services()
{
    static Services s;
    return s;
}

} // namespace dorvik::platform
