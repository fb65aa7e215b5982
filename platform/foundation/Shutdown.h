// Where the app's own objects that run threads end: network managers, thread pools and the connections
// used from them. Qt does not support its objects running on while the application object goes, so each
// such owner registers a step here, and the mains run every step at one point just before the
// application object goes (`ShutdownPoint`). Owners of the app's objects (screens, the delegate) are
// destroyed before that point; what lives for the whole process ends at it.
#pragma once

#include <QMutex>
#include <functional>
#include <memory>

namespace pf {

class Shutdown {
public:
    enum class Phase {
        // Objects: they may still hand work to the scheduler's queues while they end.
        Owners,
        // The scheduler's queues, once no object is left to give them work.
        Queues,
    };

    // A registered step, unregistered when it goes. Move-only.
    class Step {
    public:
        Step() = default;
        ~Step();
        Step(Step &&other) noexcept;
        Step &operator=(Step &&other) noexcept;
        Step(const Step &) = delete;
        Step &operator=(const Step &) = delete;

        explicit operator bool() const { return m_id != 0; }

    private:
        friend class Shutdown;
        explicit Step(quint64 id) : m_id(id) {}
        quint64 m_id = 0;
    };

    // Registers `end`, which `run` calls. Owners register in their constructors.
    [[nodiscard]] static Step add(std::function<void()> end, Phase phase = Phase::Owners);

    // Calls every registered step on the calling thread: the owners' newest first (as objects are
    // destroyed), then the queues'. A step registered while they run is called in the same run. Steps stay
    // registered, so an owner made again after a run ends at the next one.
    static void run();
};

// A process-wide object made on first use and destroyed by the shutdown steps; asked for again after
// that, it is made afresh. Safe to ask for from any thread.
template <typename T> class EndsAtShutdown {
public:
    explicit EndsAtShutdown(std::function<std::unique_ptr<T>()> make)
        : m_make(std::move(make)), m_step(Shutdown::add([this] { end(); }))
    {}

    T &get()
    {
        QMutexLocker lock(&m_mutex);
        if (!m_object)
            m_object = m_make();
        return *m_object;
    }

    // The object when it was made and has not ended; else null.
    T *ifMade() const
    {
        QMutexLocker lock(&m_mutex);
        return m_object.get();
    }

    void end()
    {
        std::unique_ptr<T> gone;
        {
            QMutexLocker lock(&m_mutex);
            gone = std::move(m_object);
        }
        gone.reset();
    }

private:
    const std::function<std::unique_ptr<T>()> m_make;
    mutable QMutex m_mutex;
    std::unique_ptr<T> m_object;
    Shutdown::Step m_step;
};

} // namespace pf
