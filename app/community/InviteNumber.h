// The friend's number of the invitation screens: the 11-character rule, the forms an address-book number
// comes in, and the request that sends it.
#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace invitenumber {

constexpr int kLength = 11;

// What the field shows of a number picked in the address book: 11 characters as they are; 13 (3, 4 and 4
// with a separator after the first two groups) without the two separators; 17 as its last 13, then the
// same; none for any other length.
std::optional<QString> fromAddressBook(const QString &number);
// The path of the invitation request; the number is percent-encoded.
QString invitePath(const QString &number);
// Whether the reply says the invitation went out ("ok" 1).
bool isSent(const QJsonObject &reply);

} // namespace invitenumber
