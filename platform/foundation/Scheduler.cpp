/*
 * Holds the process's shared scheduler: an installed one if a test set it, otherwise a
 * RealScheduler built on first use. Timer ids come from one atomic counter shared by all
 * schedulers.
 */
#include "platform/foundation/Scheduler.h"

#include "platform/foundation/RealScheduler.h"

#include <atomic>

namespace pf {
namespace {

std::atomic<Scheduler *> installedScheduler{nullptr};

} // namespace

// Only the expiry of this pointer matters, seen through the weak pointers lifetime hands out.
Scheduler::Scheduler() : m_lifetime(std::make_shared<int>(0)) {}

Scheduler::~Scheduler() = default;

Scheduler &Scheduler::shared()
{
    if (Scheduler *installed = installedScheduler.load())
        return *installed;
    static RealScheduler real;
    return real;
}

void Scheduler::setShared(Scheduler *scheduler)
{
    installedScheduler.store(scheduler);
}

TimerId Scheduler::nextId()
{
    static std::atomic<TimerId> counter{0};
    // Pre-increment, so the first id is 1.
    return ++counter;
}

} // namespace pf
