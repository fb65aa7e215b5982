// One charge item of a room. `checked` "0" means not opened; `TollType` "0" fixed, "1" by meter reading, "2"
// by floor area, "3" dynamic. "ID" fills `ID` (the key is case-sensitive).
#pragma once

#include "app/common/BaseModel.h"

class BalanceItemsModel : public BaseModel {
public:
    QString Name;
    QString checked;
    QString TollType;
    QString ID;
    QString Category;
    QString Price;
    QString LateFeeRate;
    QString Memo;
    QString tollTypeName;
    QString client_count;
    QString RegionID;

protected:
    QString *field(const QString &key) override;
};
