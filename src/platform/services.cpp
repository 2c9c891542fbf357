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

QDateTime currentDateTime()
{
    ClockService* clock = services().clock;
    return clock ? clock->currentDateTime() : QDateTime::currentDateTime();
}

} // namespace dorvik::platform
