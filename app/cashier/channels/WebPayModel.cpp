/*
 * Maps "token_id" and "bargainor_id" to their fields; other keys go to BaseModel.
 */
#include "app/cashier/channels/WebPayModel.h"

QString *WebPayModel::field(const QString &key)
{
    if (QString *f = fieldIn(key, {{"token_id", &token_id}, {"bargainor_id", &bargainor_id}}))
        return f;
    return BaseModel::field(key);
}
