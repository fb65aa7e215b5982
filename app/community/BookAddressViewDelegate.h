// Who receives the number picked in the address-book list (optional).
#pragma once

#include <QString>

class BookAddressViewDelegate {
public:
    virtual ~BookAddressViewDelegate() = default;
    // Answers whether the receiver takes numbers at all.
    virtual bool answersPassValue() const { return false; }
    // The picked contact's number exactly as the address book stores it.
    virtual void passValue(const QString &number) { Q_UNUSED(number); }
};
