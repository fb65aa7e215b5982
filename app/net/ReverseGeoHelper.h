// The address of a position from the reverse-geocoding web service (its base URL is configuration; with
// none configured the failure closure says so). Not signed, not screened.
#pragma once

#include "platform/http/HttpError.h"

#include <QObject>
#include <QString>
#include <functional>

class ReverseGeoHelper {
public:
    using Suc = std::function<void(const QString &url, const QString &address)>;
    using Failure = std::function<void(const QString &url, const pf::HttpError &error)>;

    // The success closure gets the first result's "formatted_address", or an empty text. A status outside
    // 200…299 or a body that is not JSON goes to the failure closure.
    static QString ReverseLat(float lat, float lon, QObject *context, Suc blockSuc, Failure blockFailed);
};
