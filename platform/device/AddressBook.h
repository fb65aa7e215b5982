// The device's contacts, behind the user's permission.
#pragma once

#include "platform/device/Authorization.h"

#include <QList>
#include <QStringList>

namespace pf {

struct Person {
    QString lastName;
    QString middleName;
    QString firstName;
    QStringList phoneNumbers; // in the order the card lists them, as written there
};

class AddressBook {
public:
    virtual ~AddressBook() = default;
    virtual AuthorizationStatus authorizationStatus() const = 0;
    // Asks for access and waits, without time limit, for the answer. It blocks the calling thread, so
    // it is called from a background thread only; called on the main thread it answers false at once.
    virtual bool requestAccessAndWait() = 0;
    // Everybody, in store order; empty without access.
    virtual QList<Person> people() const = 0;
};

} // namespace pf
