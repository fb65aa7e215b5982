/*
 * Reports network reachability. The system variant reads QNetworkInformation and loads a backend
 * when none is loaded. The settable variant holds a value that callers change. Both emit changed
 * only when the state actually differs.
 */
#include "platform/device/Reachability.h"

#include <QNetworkInformation>

namespace pf {

SystemReachability::SystemReachability(QObject *parent) : Reachability(parent)
{
    // A backend is loaded only when none is loaded yet. If none can be loaded, no signal is
    // connected and the state stays Unknown.
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    if (auto *info = QNetworkInformation::instance()) {
        connect(info, &QNetworkInformation::reachabilityChanged, this, &SystemReachability::update);
        // The current value is read at once, so the state is known before the first change. This
        // emits changed unless the backend answers Unknown.
        update();
    }
}

void SystemReachability::update()
{
    State next = State::Unknown;
    if (auto *info = QNetworkInformation::instance()) {
        switch (info->reachability()) {
        case QNetworkInformation::Reachability::Disconnected:
            next = State::NotReachable;
            break;
        // Local and site-only links count as reachable, as full internet access does.
        case QNetworkInformation::Reachability::Local:
        case QNetworkInformation::Reachability::Site:
        case QNetworkInformation::Reachability::Online:
            next = State::Reachable;
            break;
        case QNetworkInformation::Reachability::Unknown:
            next = State::Unknown;
            break;
        }
    }
    if (next == m_state)
        return;
    m_state = next;
    emit changed(this);
}

StandInReachability::StandInReachability(State initial, QObject *parent)
    : Reachability(parent), m_state(initial)
{}

void StandInReachability::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit changed(this);
}

} // namespace pf
