// The neighbour page's address. Signed and screened.
#pragma once

#include "app/net/BaseHttpClient.h"

#include <QString>

class LMNeighborAPI {
public:
    using Suc = BaseHttpClient::Suc;
    using Failure = BaseHttpClient::Failure;

    static QString getNeighborURLWithCID(const QString &cid, QObject *context, Suc blockSuc,
                                         Failure blockFailed);
};
