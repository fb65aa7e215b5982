#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <vector>

namespace testsupport {
namespace {

std::vector<std::function<void()>> &beforeApplicationWork()
{
    static std::vector<std::function<void()>> work;
    return work;
}

} // namespace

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

} // namespace testsupport
