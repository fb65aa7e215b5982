/*
 * Sends the community id as "cid" in a POST to the neighbour path.
 */
#include "app/net/LMNeighborAPI.h"

#include "app/net/ApiSupport.h"

QString LMNeighborAPI::getNeighborURLWithCID(const QString &cid, QObject *context, Suc blockSuc,
                                             Failure blockFailed)
{
    return api::post("/1.0/linli", {{"cid", cid}}, {context, blockSuc, blockFailed});
}
