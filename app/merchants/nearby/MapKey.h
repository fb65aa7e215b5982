// The map component's key: a deployment setting (HALVIO_MAP_KEY), 32 lower-case hex characters; the
// default is a placeholder of that form. `configure` hands it to the map services before a map view is
// made and, when it is empty, tells the resident so; the map is made in any case.
#pragma once

#include <QString>

class MapKey {
public:
    static inline const QString kSettingKey = QStringLiteral("HALVIO_MAP_KEY");
    static inline const QString kPlaceholder = QStringLiteral("0123456789abcdef0123456789abcdef");

    static QString value();
    // The screens' `configureAPIKey`.
    static void configure();
};
