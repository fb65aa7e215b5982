// What every test binary shares: the fixed environment, the per-test data folder and event-loop waits.
#pragma once

#include <QString>

#include <functional>

namespace testsupport {

// The data folder of the running test; XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_CACHE_HOME point into it.
QString dataFolder();

// Runs the event loop until `done` answers true or `timeoutMs` of real time has passed (for real I/O
// only; anything timed by the app goes through the virtual scheduler). Returns the last answer of `done`.
bool waitFor(const std::function<bool()> &done, int timeoutMs = 5000);

// Work that must run before the application object exists (web schemes, attributes). Register it with a
// static object in the test file: `static testsupport::BeforeApplication hook([] { ... });`
struct BeforeApplication {
    explicit BeforeApplication(std::function<void()> work);
};

void runBeforeApplication();

} // namespace testsupport
