// Reads people from vCard text (versions 2.1 to 4.0 as far as names and telephone numbers go).
#pragma once

#include "platform/device/AddressBook.h"

#include <QByteArray>

namespace pf {

class VCardReader {
public:
    // The cards in file order. A card without an N property has empty names; text outside
    // BEGIN:VCARD … END:VCARD is ignored.
    static QList<Person> read(const QByteArray &text);
    static QList<Person> readFile(const QString &path, bool *ok = nullptr);
};

} // namespace pf
