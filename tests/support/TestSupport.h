// What every test binary shares: the fixed environment, the per-test data folder and event-loop waits.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <functional>
#include <memory>

class QProcess;

namespace testsupport {

// The data folder of the running test; XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_CACHE_HOME point into it.
QString dataFolder();

// Runs the event loop until `done` answers true or `timeoutMs` of real time has passed (for real I/O
// only; anything timed by the app goes through the virtual scheduler). Returns the last answer of `done`.
// The default limit only guards against a hang: a loaded machine or a sanitizer build can take seconds
// for a reply, and a wait that ends returns at once. Waits that expect nothing to happen give their own.
// No wait outlasts the test's own time limit (see `timeLeftMs`): one cut short by it fails the test,
// saying so, and its caller says what it waited for.
bool waitFor(const std::function<bool()> &done, int timeoutMs = 30000);

// The part of `timeoutMs` a wait may take so that it ends, with the test's own words, before the test's
// time limit (HALVIO_TEST_TIME_LIMIT, in seconds from the start of the process, which CTest gives each
// test; none when the test binary runs by hand). For waits that do not go through `waitFor`, such as
// a script's answer from the web engine.
int timeLeftMs(int timeoutMs);

// The limit for waits on the web engine (a page loaded, printed or answering a script): the engine
// works in its own threads and processes, outside the virtual clock, and with many tests beside it on a
// busy machine one page can take well over the default limit.
inline constexpr int kEngineWaitMs = 90000;

// Work that must run before the application object exists (web schemes, attributes). Register it with a
// static object in the test file: `static testsupport::BeforeApplication hook([] { ... });`
struct BeforeApplication {
    explicit BeforeApplication(std::function<void()> work);
};

void runBeforeApplication();

// A job the test binary does when started again as a child by `startChild`: register it with a static
// object in the test file, `static testsupport::ChildJob job("name", [] { …; return 0; });`. The job
// runs before any application object exists, and the child exits (static objects destroyed as at any
// exit) with the job's result.
struct ChildJob {
    ChildJob(const char *name, std::function<int()> run);
};

// The environment a child process of a test starts with: the test's own, with the sanitizer options this
// binary was built to run with added (a binary that shows web pages turns one check off), so that a child
// program checks what its test binary checks. The test's own settings still win.
QProcessEnvironment childEnvironment();

// Starts this test binary as a child doing the job `name`, with `extra` added to its environment; its
// standard output can be read from the process. Null when it did not start.
std::unique_ptr<QProcess> startChild(const QString &name,
                                     const QProcessEnvironment &extra = QProcessEnvironment());

} // namespace testsupport
