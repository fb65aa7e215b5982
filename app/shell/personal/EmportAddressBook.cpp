/*
 * Turns address-book people into LinkPerson records and sorts them into letter sections.
 * getMemberInfo blocks on the access request and then filters every person through contactOf.
 * handleLinkPerson fills each contact's pinyin and collects the distinct non-empty letters in
 * ascending order. meberArrayToArray then places each contact into the section of its letter.
 */
#include "app/shell/personal/EmportAddressBook.h"

#include "app/common/StringHelper.h"
#include "platform/device/AddressBook.h"

#include <QHash>

std::optional<QList<LinkPerson>> EmportAddressBook::getMemberInfo(pf::AddressBook &book)
{
    if (!book.requestAccessAndWait())
        return std::nullopt;
    QList<LinkPerson> contacts;
    for (const pf::Person &person : book.people())
        if (std::optional<LinkPerson> contact = contactOf(person))
            contacts.append(*contact);
    return contacts;
}

std::optional<LinkPerson> EmportAddressBook::contactOf(const pf::Person &person)
{
    // Names are joined last, middle, first with single spaces: last "Li", no middle, first "Wei"
    // gives "Li Wei". Trimming drops the leading space left when the last name is empty.
    QString name = person.lastName;
    if (!person.middleName.isEmpty())
        name += QLatin1Char(' ') + person.middleName;
    if (!person.firstName.isEmpty())
        name += QLatin1Char(' ') + person.firstName;
    name = name.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    // A number shorter than kShortestNumber is skipped, not fatal: the first number long enough
    // wins, and a person with none is dropped.
    for (const QString &number : person.phoneNumbers)
        if (number.size() >= kShortestNumber)
            return LinkPerson{name, number, QString()};
    return std::nullopt;
}

LinkPersonSections EmportAddressBook::handleLinkPerson(QList<LinkPerson> &contacts)
{
    LinkPersonSections sections;
    for (LinkPerson &contact : contacts) {
        contact.pinyin = StringHelper::pickUpPinYingName(contact.membername);
        if (!contact.pinyin.isEmpty() && !sections.pinYinArray.contains(contact.pinyin))
            sections.pinYinArray.append(contact.pinyin);
    }
    sections.pinYinArray.sort();
    sections.dataArray = meberArrayToArray(contacts, sections.pinYinArray);
    return sections;
}

QList<QList<LinkPerson>> EmportAddressBook::meberArrayToArray(const QList<LinkPerson> &contacts,
                                                              const QStringList &letters)
{
    // A letter-to-index map keeps grouping linear in the number of contacts. A contact whose
    // letter has no entry (an empty pinyin) lands in no section, and each section keeps the input
    // order.
    QHash<QString, qsizetype> sectionOf;
    for (qsizetype i = 0; i < letters.size(); ++i)
        sectionOf.insert(letters.at(i), i);
    QList<QList<LinkPerson>> sections(letters.size());
    for (const LinkPerson &contact : contacts) {
        const auto found = sectionOf.constFind(contact.pinyin);
        if (found != sectionOf.constEnd())
            sections[*found].append(contact);
    }
    return sections;
}
