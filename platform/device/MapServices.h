// The map component's services: it takes the deployment's key before a map view is made. The key is
// only kept here (no tiles are fetched); an empty key is the caller's to report.
#pragma once

#include <QString>

namespace pf {

class MapServices {
public:
    static MapServices &shared();

    QString apiKey() const { return m_apiKey; }
    void setApiKey(const QString &key) { m_apiKey = key; }

private:
    MapServices() = default;
    QString m_apiKey;
};

} // namespace pf
