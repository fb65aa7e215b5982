#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <cstdlib>
#include <vector>

namespace testsupport {
namespace {

constexpr char kChildJob[] = "HALVIO_CHILD_JOB";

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
    const QString own = __asan_default_options ? QString::fromLatin1(__asan_default_options()) : QString();
    if (!own.isEmpty()) {
        const QString given = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"), given.isEmpty() ? own : own + u':' + given);
    }
    return environment;
}

QString dataFolder()
{
    return qEnvironmentVariable("HALVIO_TEST_DATA");
}

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

BeforeApplication::BeforeApplication(std::function<void()> work)
{
    beforeApplicationWork().push_back(std::move(work));
}

void runBeforeApplication()
{
    for (const auto &work : beforeApplicationWork())
        work();
}

ChildJob::ChildJob(const char *name, std::function<int()> run)
{
    const QByteArray job(name);
    BeforeApplication hook([job, run = std::move(run)] {
        if (qgetenv(kChildJob) == job)
            std::exit(run());
    });
}

std::unique_ptr<QProcess> startChild(const QString &name, const QProcessEnvironment &extra)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = childEnvironment();
    environment.insert(extra);
    environment.insert(QString::fromLatin1(kChildJob), name);
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_list_tests")});
    if (!process->waitForStarted())
        return nullptr;
    return process;
}

} // namespace testsupport
