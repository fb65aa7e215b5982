// The version check: the server answers whether a build newer than this one exists and describes it.
#pragma once

#include "app/net/BaseHttpClient.h"

#include <QString>

class LMVersion {
public:
    using Suc = BaseHttpClient::Suc;
    using Failure = BaseHttpClient::Failure;

    static inline const QString kPath = QStringLiteral("/1.0/version");

    // GET "/1.0/version?version=<the bundle's CFBundleVersion>&type=ios".
    static QString checkIfNewVersionBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed);
    // GET "/1.0/version" without a query.
    static QString getNewVersionUrlBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed);
    // The bundle's "CFBundleVersion", or an empty text.
    static QString bundleVersion();
};
