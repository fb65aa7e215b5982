/*
 * Keeps the set of busy source addresses in one static state. ChangedNotification is posted only
 * when that set goes from empty to non-empty or back.
 */
#include "platform/foundation/NetworkActivity.h"

#include "platform/foundation/NotificationCenter.h"

#include <QSet>

namespace pf {
namespace {

struct NetworkActivityState {
    QSet<const void *> busy;
    bool tracksRequests = false;
};

NetworkActivityState &networkActivityState()
{
    static NetworkActivityState state;
    return state;
}

} // namespace

void NetworkActivity::setBusy(const void *source, bool busy)
{
    NetworkActivityState &state = networkActivityState();
    const bool was = !state.busy.isEmpty();
    if (busy)
        state.busy.insert(source);
    else
        state.busy.remove(source);
    // Inserting a duplicate or removing an absent source leaves the emptiness unchanged, so
    // nothing is posted. For example, with two sources busy and one stopping, the indicator stays
    // active and no notification goes out.
    if (was != !state.busy.isEmpty())
        NotificationCenter::defaultCenter().post(QString::fromLatin1(ChangedNotification));
}

bool NetworkActivity::isActive()
{
    return !networkActivityState().busy.isEmpty();
}

void NetworkActivity::setTracksRequests(bool tracks)
{
    networkActivityState().tracksRequests = tracks;
}

bool NetworkActivity::tracksRequests()
{
    return networkActivityState().tracksRequests;
}

void NetworkActivity::reset()
{
    const bool was = isActive();
    // Replacing the whole state also turns tracksRequests back to false.
    networkActivityState() = NetworkActivityState();
    if (was)
        NotificationCenter::defaultCenter().post(QString::fromLatin1(ChangedNotification));
}

} // namespace pf
