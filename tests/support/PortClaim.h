// A port on 127.0.0.1 for a program a test starts and may start again on the same port, as a server is
// restarted under the app. It lies below the range the system hands out by itself (for port 0 and for
// outgoing connections), so while the program is down between two starts no socket of another test is
// given it, and it is held through a lock on a file that every test process shares, so no other test
// claims it meanwhile. The claim ends with its object, or with its process.
#pragma once

#include <QtGlobal>

class PortClaim {
public:
    PortClaim();
    ~PortClaim();
    PortClaim(const PortClaim &) = delete;
    PortClaim &operator=(const PortClaim &) = delete;

    // The port claimed; 0 when none was free below the system's range (the program then takes any).
    quint16 port() const { return m_port; }

private:
    int m_lock = -1; // the open lock file, locked
    quint16 m_port = 0;
};
