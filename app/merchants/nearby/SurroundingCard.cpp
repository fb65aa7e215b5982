/*
 * Fills a SurroundingCard through one table that pairs each reply key with the member it fills,
 * handed to replyrecord::read.
 */
#include "app/merchants/nearby/SurroundingCard.h"

namespace {

// A member with no row here is not named to replyrecord::read and keeps its Undefined default.
constexpr replyrecord::Field<SurroundingCard> kSurroundingCardFields[] = {
    {"longitude", &SurroundingCard::longitude},
    {"latitude", &SurroundingCard::latitude},
    {"address", &SurroundingCard::address},
    {"bid", &SurroundingCard::bid},
    {"cardid", &SurroundingCard::cardid},
    {"cardnum", &SurroundingCard::cardnum},
    {"distance", &SurroundingCard::distance},
    {"email", &SurroundingCard::email},
    {"frontimageurl", &SurroundingCard::frontimageurl},
    {"intro", &SurroundingCard::intro},
    {"name", &SurroundingCard::name},
    {"tel", &SurroundingCard::tel},
};

} // namespace

SurroundingCard SurroundingCard::initWithDic(const QJsonObject &dic)
{
    SurroundingCard record;
    replyrecord::read<SurroundingCard>(record, dic, kSurroundingCardFields);
    return record;
}
