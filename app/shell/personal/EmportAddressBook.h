// Reads the device's address book into the contacts the picker lists, and groups them by the pinyin
// initial of their names. Reading asks for access and waits for the answer, so it runs off the main
// thread only.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pf {
class AddressBook;
struct Person;
} // namespace pf

struct LinkPerson {
    QString membername;
    QString mobile;
    QString pinyin; // the section letter, set by the picker
};

struct LinkPersonSections {
    QStringList pinYinArray;            // the section letters, ascending
    QList<QList<LinkPerson>> dataArray; // the contacts of each letter, in address-book order
};

class EmportAddressBook {
public:
    static constexpr int kShortestNumber = 8;

    // Every person with a name and a number of at least 8 characters; none when access is refused.
    static std::optional<QList<LinkPerson>> getMemberInfo(pf::AddressBook &book);
    // The person as listed: the last, middle and first names joined by spaces, trimmed, and the first
    // number of at least 8 characters; none when either is missing.
    static std::optional<LinkPerson> contactOf(const pf::Person &person);
    // Sets each contact's letter and groups them; contacts without a letter are in no section.
    static LinkPersonSections handleLinkPerson(QList<LinkPerson> &contacts);
    static QList<QList<LinkPerson>> meberArrayToArray(const QList<LinkPerson> &contacts,
                                                      const QStringList &letters);
};
