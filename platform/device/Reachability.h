// Whether the network can be reached, and a notification when that changes. "Unknown" (no backend, or
// a backend that cannot tell, as in containers) counts as reachable.
#pragma once

#include <QObject>

namespace pf {

class Reachability : public QObject {
    Q_OBJECT
public:
    enum class State { Unknown, NotReachable, Reachable };

    using QObject::QObject;
    virtual State state() const = 0;
    bool isReachable() const { return state() != State::NotReachable; }

signals:
    // Carries the watcher whose state changed.
    void changed(pf::Reachability *watcher);
};

// The machine's own state, through QNetworkInformation where a backend answers.
class SystemReachability : public Reachability {
    Q_OBJECT
public:
    explicit SystemReachability(QObject *parent = nullptr);
    State state() const override { return m_state; }

private:
    void update();
    State m_state = State::Unknown;
};

// A state the test or the demo sets.
class StandInReachability : public Reachability {
    Q_OBJECT
public:
    explicit StandInReachability(State initial = State::Reachable, QObject *parent = nullptr);
    State state() const override { return m_state; }
    void setState(State state);

private:
    State m_state;
};

} // namespace pf
