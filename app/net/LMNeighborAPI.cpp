#include "app/net/LMNeighborAPI.h"

#include "app/net/ApiSupport.h"

QString LMNeighborAPI::getNeighborURLWithCID(const QString &cid, QObject *context, Suc blockSuc,
                                             Failure blockFailed)
{
    return BaseHttpClient::httpType(2, QStringLiteral("/1.0/linli"),
                                    api::fields({{QStringLiteral("cid"), cid}}), context, std::move(blockSuc),
                                    std::move(blockFailed));
}
