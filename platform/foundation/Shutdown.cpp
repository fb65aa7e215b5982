#include "platform/foundation/Shutdown.h"

#include <map>
#include <set>
#include <utility>

namespace pf {
namespace {

struct RegisteredShutdownStep {
    std::function<void()> end;
    Shutdown::Phase phase;
};

struct ShutdownSteps {
    QMutex mutex;
    quint64 lastId = 0;
    // By id, so in the order of registration.
    std::map<quint64, RegisteredShutdownStep> byId;
};

// Made by the first registration; an owner registers in its constructor, so the registry outlives every
// owner that is a static object.
ShutdownSteps &shutdownSteps()
{
    static ShutdownSteps registered;
    return registered;
}

void runShutdownPhase(Shutdown::Phase phase)
{
    // Newest first, looked up again after each call: a step may register another (an owner made by
    // another's end), which is then the newest.
    std::set<quint64> called;
    for (;;) {
        std::function<void()> end;
        bool found = false;
        {
            ShutdownSteps &all = shutdownSteps();
            QMutexLocker lock(&all.mutex);
            for (auto it = all.byId.rbegin(); it != all.byId.rend() && !found; ++it) {
                if (it->second.phase == phase && called.insert(it->first).second) {
                    end = it->second.end;
                    found = true;
                }
            }
        }
        if (!found)
            return;
        if (end)
            end();
    }
}

} // namespace

Shutdown::Step::~Step()
{
    if (m_id == 0)
        return;
    ShutdownSteps &all = shutdownSteps();
    QMutexLocker lock(&all.mutex);
    all.byId.erase(m_id);
}

Shutdown::Step::Step(Step &&other) noexcept : m_id(std::exchange(other.m_id, 0)) {}

Shutdown::Step &Shutdown::Step::operator=(Step &&other) noexcept
{
    if (this != &other) {
        Step gone(std::move(*this));
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

Shutdown::Step Shutdown::add(std::function<void()> end, Phase phase)
{
    ShutdownSteps &all = shutdownSteps();
    QMutexLocker lock(&all.mutex);
    const quint64 id = ++all.lastId;
    all.byId.emplace(id, RegisteredShutdownStep{std::move(end), phase});
    return Step(id);
}

void Shutdown::run()
{
    runShutdownPhase(Phase::Owners);
    runShutdownPhase(Phase::Queues);
}

} // namespace pf
