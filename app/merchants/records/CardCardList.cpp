/*
 * Returns an empty entry for any dictionary; other builders fill it.
 */
#include "app/merchants/records/CardCardList.h"

CardCardList CardCardList::initWithDic(const QJsonObject &)
{
    return {};
}
