// The app's source of random numbers. Seeded from the system unless a test fixes its sequence.
#pragma once

#include <QMutex>
#include <QRandomGenerator>

namespace pf {

class Random {
public:
    static Random &shared();

    // A uniform 32-bit number.
    quint32 next();
    // A uniform number from 0 up to, not including, `bound`; 0 when `bound` is 0.
    quint32 bounded(quint32 bound);

    // Makes the sequence repeatable from here on.
    void seed(quint32 seed);
    // Goes back to system-seeded numbers.
    void reseedFromSystem();

private:
    Random();

    QMutex m_mutex;
    QRandomGenerator m_generator;
};

} // namespace pf
