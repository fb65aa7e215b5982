// The status bar's network-activity indicator, as the phone keeps it for the whole app: it spins while
// any of its sources (the HTTP transport's requests in flight, a spinning HUD) says it is busy. Sources
// are told apart by their address, so each one only switches its own part on and off.
#pragma once

namespace pf {

class NetworkActivity {
public:
    // Posted through the default notification center whenever isActive() changes.
    static constexpr char ChangedNotification[] = "pfNetworkActivityChanged";

    static void setBusy(const void *source, bool busy);
    static bool isActive();

    // Whether the HTTP transport shows its requests on the indicator (off until the app switches it on).
    static void setTracksRequests(bool tracks);
    static bool tracksRequests();

    // Forgets every source and switches request tracking off (tests).
    static void reset();
};

} // namespace pf
