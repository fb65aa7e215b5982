// What the contact picker tells its opener: the chosen contact's phone number, exactly as the address
// book holds it (blanks, dashes and a country prefix included).
#pragma once

#include <QString>

class LinkPersonListDelegate {
public:
    virtual ~LinkPersonListDelegate() = default;
    virtual void didChooseALinkPersonCompleted(const QString &mobile) = 0;
};
