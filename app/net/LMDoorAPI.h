// Door opening with failover: a health list of the door-open paths, kept in the settings store under
// "KDOORSERVER", from which each door screen takes one healthy path at random and to which it reports
// how the path did. A path that failed is avoided for 30 minutes.
#pragma once

#include "app/net/BaseHttpClient.h"

#include <QString>

class LMDoorAPI {
public:
    using Suc = BaseHttpClient::Suc;
    using Failure = BaseHttpClient::Failure;

    static inline const QString kHealthListKey = QStringLiteral("KDOORSERVER");
    static inline const QString kFirstPath = QStringLiteral("/1.0/parvel/doorOpen");
    static inline const QString kSecondPath = QStringLiteral("/1.0/parvel/doorOpen1");
    static constexpr double kRetryInterval = 1800;

    // The door-open path to use; never empty.
    static QString randomUrl();
    // Records whether the door-open call on `path` worked.
    static void updateServer(const QString &path, bool status);

    static QString scanningDoorGetWithQRCode(const QString &qrCode, QObject *context, Suc blockSuc,
                                             Failure blockFailed);
    static QString scanningOpenDoorWithQRCode(const QString &qrCode, const QString &url, QObject *context,
                                              Suc blockSuc, Failure blockFailed);
};
