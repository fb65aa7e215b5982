/*
 * Archives an OfflineCard and restores it, writing and reading each field under its own name. One
 * shared key-to-member table drives both directions, so they stay in step.
 */
#include "app/merchants/records/OfflineCard.h"

namespace {

// These keys are the names in the archive, so renaming one stops older archives from filling that
// member.
constexpr replyrecord::Field<OfflineCard> kOfflineCardFields[] = {
    {"cardname", &OfflineCard::cardname},
    {"offinecardid", &OfflineCard::offinecardid},
    {"expriationtime", &OfflineCard::expriationtime},
    {"cardnum", &OfflineCard::cardnum},
    {"barcodeurl", &OfflineCard::barcodeurl},
    {"memo", &OfflineCard::memo},
    {"frontimageurl", &OfflineCard::frontimageurl},
    {"backimageurl", &OfflineCard::backimageurl},
    {"creationtime", &OfflineCard::creationtime},
    {"cid", &OfflineCard::cid},
    {"usecount", &OfflineCard::usecount},
};

} // namespace

void OfflineCard::encodeWithCoder(pf::ArchiveWriter &coder) const
{
    replyrecord::encode<OfflineCard>(*this, coder, kOfflineCardFields);
}

bool OfflineCard::initWithCoder(const pf::ArchiveReader &coder)
{
    replyrecord::decode<OfflineCard>(*this, coder, kOfflineCardFields);
    // This always reports success: nothing here checks what the decoder found.
    return true;
}
