// The region tree down to a building, and binding the user's community address. Every call is signed
// and screened; ids placed into a path are percent-encoded.
#pragma once

#include "app/net/BaseHttpClient.h"

#include <QString>

class LMAddressAPI {
public:
    using Suc = BaseHttpClient::Suc;
    using Failure = BaseHttpClient::Failure;

    static QString getRegionWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed);
    static QString setCommunityAddressWithCommunityID(const QString &communityID, const QString &buildID,
                                                      const QString &room, const QString &name,
                                                      QObject *context, Suc blockSuc, Failure blockFailed);
    static QString setCommunityAddressWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed);

    static QString getRegionWithParentId(const QString &parentId, QObject *context, Suc blockSuc,
                                         Failure blockFailed);
    static QString getCommunityWithRegionID(const QString &regionID, QObject *context, Suc blockSuc,
                                            Failure blockFailed);
    static QString getBuildNameWithCommunityID(const QString &communityID, QObject *context, Suc blockSuc,
                                               Failure blockFailed);
};
