/*
 * One key table drives all three paths: reading a reply, writing an archive and reading the
 * archive back. The three therefore always use the same keys in the same order.
 */
#include "app/merchants/records/Tempalte.h"

namespace {

constexpr replyrecord::Field<Tempalte> kTempalteFields[] = {
    {"tempalteid", &Tempalte::tempalteid},
    {"categoryid", &Tempalte::categoryid},
    {"name", &Tempalte::name},
    {"frontimageurl", &Tempalte::frontimageurl},
    {"backimageurl", &Tempalte::backimageurl},
    {"creationtime", &Tempalte::creationtime},
    {"sortindex", &Tempalte::sortindex},
};

} // namespace

Tempalte Tempalte::initWithDic(const QJsonObject &dic)
{
    Tempalte record;
    replyrecord::read<Tempalte>(record, dic, kTempalteFields);
    return record;
}

void Tempalte::encodeWithCoder(pf::ArchiveWriter &coder) const
{
    replyrecord::encode<Tempalte>(*this, coder, kTempalteFields);
}

// Always returns true. A key missing from the archive comes back undefined, not as a failure, so
// an archive written without some fields still loads.
bool Tempalte::initWithCoder(const pf::ArchiveReader &coder)
{
    replyrecord::decode<Tempalte>(*this, coder, kTempalteFields);
    return true;
}
