/*
 * Maps each reply key onto the string member of the same name, so the base model can fill a top-up
 * record from its reply.
 */
#include "app/cashier/repay/RechareDetailMode.h"

QString *RechareDetailMode::field(const QString &key)
{
    // When fieldIn answers no member for the key, the lookup falls through to BaseModel::field.
    // Keys this table does not list are left to the base class, and a key listed here is never
    // seen by the base.
    if (QString *f = fieldIn(key, {{"oid", &oid},
                                   {"sn", &sn},
                                   {"amount", &amount},
                                   {"bank_pay", &bank_pay},
                                   {"red_packet_pay", &red_packet_pay},
                                   {"statusName", &statusName},
                                   {"create_time", &create_time},
                                   {"pay_time", &pay_time},
                                   {"gameUserId", &gameUserId},
                                   {"virtualType", &virtualType},
                                   {"gameName", &gameName},
                                   {"payment", &payment},
                                   {"payCode", &payCode},
                                   {"status", &status},
                                   {"payment_id", &payment_id},
                                   {"cardId", &cardId},
                                   {"cardNum", &cardNum},
                                   {"gameArea", &gameArea},
                                   {"gameSrv", &gameSrv},
                                   {"incomePrice", &incomePrice}}))
        return f;
    return BaseModel::field(key);
}
