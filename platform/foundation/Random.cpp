/*
 * Wraps one QRandomGenerator in a mutex so the shared instance can be used from any thread;
 * seeding and reseeding replace its state under the same lock.
 */
#include "platform/foundation/Random.h"

namespace pf {

Random::Random() : m_generator(QRandomGenerator::securelySeeded()) {}

Random &Random::shared()
{
    static Random random;
    return random;
}

quint32 Random::next()
{
    QMutexLocker lock(&m_mutex);
    return m_generator.generate();
}

quint32 Random::bounded(quint32 bound)
{
    // A zero bound is answered without reaching the generator.
    if (bound == 0)
        return 0;
    QMutexLocker lock(&m_mutex);
    return m_generator.bounded(bound);
}

void Random::seed(quint32 seed)
{
    QMutexLocker lock(&m_mutex);
    m_generator.seed(seed);
}

void Random::reseedFromSystem()
{
    QMutexLocker lock(&m_mutex);
    m_generator = QRandomGenerator::securelySeeded();
}

} // namespace pf
