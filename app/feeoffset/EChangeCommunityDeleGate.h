// What the offset address list tells the plan screen that opened it.
#pragma once

#include <QString>

class EChangeCommunityDeleGate {
public:
    virtual ~EChangeCommunityDeleGate() = default;
    // The chosen address: community id and name, building id and name, room id and name, the community's
    // back-office id, the region text and the address id.
    virtual void sentCommunityID(const QString &communityID, const QString &communityName,
                                 const QString &bulidID, const QString &bulid, const QString &roomID,
                                 const QString &room, const QString &skyvaneId, const QString &regionsName,
                                 const QString &addressID) = 0;
    // The resident leaves the list with no address in it.
    virtual void addressListIsNullCreateTheNoAddressView() = 0;
};
