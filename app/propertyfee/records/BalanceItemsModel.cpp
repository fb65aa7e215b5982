/*
 * Pairs each of the eleven charge-item keys with its member so a reply entry can fill the model.
 * Keys not in the table are handed to BaseModel::field.
 */
#include "app/propertyfee/records/BalanceItemsModel.h"

QString *BalanceItemsModel::field(const QString &key)
{
    // `checked` and `TollType` keep the codes the header lists as text, not as numbers.
    if (QString *f = fieldIn(key, {{"Name", &Name},
                                   {"checked", &checked},
                                   {"TollType", &TollType},
                                   {"ID", &ID},
                                   {"Category", &Category},
                                   {"Price", &Price},
                                   {"LateFeeRate", &LateFeeRate},
                                   {"Memo", &Memo},
                                   {"tollTypeName", &tollTypeName},
                                   {"client_count", &client_count},
                                   {"RegionID", &RegionID}}))
        return f;
    return BaseModel::field(key);
}
