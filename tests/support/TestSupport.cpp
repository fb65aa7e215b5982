/*
 * Implements the shared test helpers: event-loop waits that stop before the test's time limit,
 * hooks that run before the application object exists, and child runs of this same binary. Static
 * BeforeApplication and ChildJob objects push work into one list while statics are built, and main
 * calls runBeforeApplication. A ChildJob's hook exits the process when HALVIO_CHILD_JOB names it,
 * so startChild only has to start this binary again with that variable set. waitFor and timeLeftMs
 * share one deadline, taken once from HALVIO_TEST_TIME_LIMIT and the process clock.
 */
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace testsupport {
namespace {

constexpr char kChildJob[] = "HALVIO_CHILD_JOB";

// A function-local static, so the list exists before the first registration uses it, whatever
// order static objects in different files are built in.
std::vector<std::function<void()>> &beforeApplicationWork()
{
    static std::vector<std::function<void()>> work;
    return work;
}

} // namespace

// Given by a binary that sets its own sanitizer defaults; null without the sanitizers.
extern "C" const char *__asan_default_options() __attribute__((weak));

QProcessEnvironment childEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A weak symbol: its address is null unless the binary links its own __asan_default_options,
    // so the call is only made when one exists.
    const QString own = __asan_default_options ? QString::fromLatin1(__asan_default_options()) : QString();
    if (!own.isEmpty()) {
        const QString given = environment.value(QStringLiteral("ASAN_OPTIONS"));
        // The binary's options go first and any ASAN_OPTIONS the test was started with follow
        // them, so the test's own settings come later in the list.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), given.isEmpty() ? own : own + u':' + given);
    }
    return environment;
}

QString dataFolder()
{
    return qEnvironmentVariable("HALVIO_TEST_DATA");
}

namespace {

// Started as the process is loaded: CTest's clock for the test starts with the process.
const QElapsedTimer processClock = [] {
    QElapsedTimer clock;
    clock.start();
    return clock;
}();

// The end of the test's time less the room its tear-down and failure report need; forever without a
// limit. Measured from the start of the process, as CTest measures it.
QDeadlineTimer lastMomentForWaits()
{
    // Computed once, on first use; every later wait shares the same deadline.
    static const QDeadlineTimer lastMoment = [] {
        bool given = false;
        const int limit = qEnvironmentVariableIntValue("HALVIO_TEST_TIME_LIMIT", &given);
        if (!given || limit <= 0)
            return QDeadlineTimer(QDeadlineTimer::Forever);
        // Worked: a limit of 300 s leaves max(15, 30) = 30 s of room, so waits end by 270 s after
        // the process started; a limit of 60 s gives 60 / 10 = 6, raised to 15, so waits end by 45
        // s.
        const qint64 room = std::max<qint64>(15, limit / 10);
        // Not below zero, which the timer takes for "never".
        return QDeadlineTimer(std::max<qint64>(0, (limit - room) * 1000 - processClock.elapsed()));
    }();
    return lastMoment;
}

} // namespace

int timeLeftMs(int timeoutMs)
{
    const qint64 left = lastMomentForWaits().remainingTime();
    // A Forever deadline reports a negative remaining time, so without a limit timeoutMs is kept;
    // otherwise the smaller of the two, e.g. 30000 asked with 12000 left gives 12000.
    return left < 0 ? timeoutMs : int(std::min<qint64>(timeoutMs, left));
}

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    const int allowed = timeLeftMs(timeoutMs);
    QDeadlineTimer deadline(allowed);
    while (!done()) {
        if (deadline.hasExpired()) {
            // One more check after the deadline, so a condition that became true during the last
            // event pass still counts as done.
            const bool last = done();
            // A failure is added only when the test's limit shortened this wait; a wait that used
            // its whole own timeout just returns false for its caller to report.
            if (!last && allowed < timeoutMs)
                ADD_FAILURE() << "a wait of " << timeoutMs << " ms was cut to " << allowed
                              << " ms: the test's time limit of "
                              << qgetenv("HALVIO_TEST_TIME_LIMIT").toStdString() << " s is near";
            return last;
        }
        // Waits up to 10 ms for events, so the loop neither spins nor passes the deadline by much
        // more than that.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

BeforeApplication::BeforeApplication(std::function<void()> work)
{
    // Runs while static objects are built; the work itself waits until main calls
    // runBeforeApplication.
    beforeApplicationWork().push_back(std::move(work));
}

void runBeforeApplication()
{
    // In registration order; a ChildJob hook can exit the process here, and then no later work
    // runs.
    for (const auto &work : beforeApplicationWork())
        work();
}

ChildJob::ChildJob(const char *name, std::function<int()> run)
{
    const QByteArray job(name);
    // The local BeforeApplication only registers the closure, which keeps its own copy of the job
    // name and the moved run.
    BeforeApplication hook([job, run = std::move(run)] {
        // Only a process started by startChild has the variable set to this name; in the test
        // binary itself the hook does nothing.
        if (qgetenv(kChildJob) == job)
            std::exit(run());
    });
}

std::unique_ptr<QProcess> startChild(const QString &name, const QProcessEnvironment &extra)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = childEnvironment();
    environment.insert(extra);
    // Set after `extra`, so `extra` cannot change which job the child does.
    environment.insert(QString::fromLatin1(kChildJob), name);
    process->setProcessEnvironment(environment);
    // The child's standard error goes to the test's, while its standard output stays readable from
    // the process.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // If no hook matches the job name, main goes on to the tests, and this flag makes Google Test
    // only list them and exit.
    process->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_list_tests")});
    if (!process->waitForStarted())
        return nullptr;
    return process;
}

} // namespace testsupport
