/*
 * Builds a booking from a reply dictionary through one key-to-member table; `userinfo` has no
 * entry, so this builder never sets it.
 */
#include "app/merchants/records/Book.h"

namespace {

constexpr replyrecord::Field<Book> kBookFields[] = {
    {"aid", &Book::aid},
    {"anum", &Book::anum},
    {"bid", &Book::bid},
    {"booktime", &Book::booktime},
    {"cid", &Book::cid},
    {"content", &Book::content},
    {"creationtime", &Book::creationtime},
    {"status", &Book::status},
};

} // namespace

Book Book::initWithDic(const QJsonObject &dic)
{
    Book record;
    replyrecord::read<Book>(record, dic, kBookFields);
    return record;
}
