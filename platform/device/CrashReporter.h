// Stand-in for the crash reporter: it records that it was started; nothing leaves the machine.
#pragma once

#include <QString>
#include <QStringList>

namespace pf {

class CrashReporter {
public:
    void start(const QString &appKey) { m_appKeys << appKey; }
    bool isStarted() const { return !m_appKeys.isEmpty(); }
    QStringList appKeys() const { return m_appKeys; }

private:
    QStringList m_appKeys;
};

} // namespace pf
