/*
 * A function-local instance, made on first use, holds the key for the whole app.
 */
#include "platform/device/MapServices.h"

namespace pf {

MapServices &MapServices::shared()
{
    static MapServices services;
    return services;
}

} // namespace pf
