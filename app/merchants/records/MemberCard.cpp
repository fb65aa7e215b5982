/*
 * Builds a MemberCard from one card-list reply entry. A table pairs each reply key with the member
 * it fills, and `replyrecord::read` copies them. The builder then sets the unread count, because
 * the reply does not carry one.
 */
#include "app/merchants/records/MemberCard.h"

namespace {

constexpr replyrecord::Field<MemberCard> kMemberCardFields[] = {
    {"cid", &MemberCard::cid},
    {"amounts", &MemberCard::amounts},
    {"backimageurl", &MemberCard::backimageurl},
    {"barcodeurl", &MemberCard::barcodeurl},
    {"bizmemo", &MemberCard::bizmemo},
    {"cardid", &MemberCard::cardid},
    {"cardname", &MemberCard::cardname},
    {"cardnum", &MemberCard::cardnum},
    {"cardtypes", &MemberCard::cardtypes},
    {"clientname", &MemberCard::clientname},
    {"creationtime", &MemberCard::creationtime},
    {"discounts", &MemberCard::discounts},
    {"expriationtime", &MemberCard::expriationtime},
    {"frontimageurl", &MemberCard::frontimageurl},
    {"id", &MemberCard::ID},
    {"isfav", &MemberCard::isfav},
    {"points", &MemberCard::points},
    {"tcid", &MemberCard::tcid},
    {"updatetimes", &MemberCard::updatetimes},
    {"bid", &MemberCard::bid},
};

} // namespace

MemberCard MemberCard::initWithMemberCard(const QJsonObject &dic)
{
    MemberCard record;
    // Every listed key is read before `pushcount` is set, so a reply that happened to carry
    // "pushcount" could not change the "0" below.
    replyrecord::read<MemberCard>(record, dic, kMemberCardFields);
    // The unread count is not read from the reply; the home screen writes it from the push counters.
    record.pushcount = QStringLiteral("0");
    return record;
}
