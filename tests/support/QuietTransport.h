// Waits on the app's transport: whether it has nothing in flight, and a wait until it has not.
#pragma once

#include "app/common/AppEnvironment.h"
#include "platform/http/HttpTransport.h"
#include "tests/support/TestSupport.h"

namespace testsupport {

// True when no request of the app is on its way.
inline bool transportQuiet()
{
    return AppEnvironment::current().transport().pendingCount() == 0;
}

// Runs the event loop until no request of the app is on its way (see `waitFor` for the limit).
inline bool waitForQuietTransport(int timeoutMs = 30000)
{
    return waitFor(transportQuiet, timeoutMs);
}

} // namespace testsupport
