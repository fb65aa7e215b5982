/*
 * Builds the address-book sections. group gives each person a display name, a key of initials and
 * a number, sorts by key and files each entry under the key's first character. categoryArray lists
 * those characters in sorted order, and section and sectionForLetter look them up.
 */
#include "app/community/AddressBookSections.h"

#include "app/common/PinyinInitial.h"
#include "platform/device/AddressBook.h"

#include <algorithm>

QString AddressBookSections::displayName(const pf::Person &person)
{
    // Each part counts only when it is non-empty, so a person with neither name gets the
    // placeholder.
    const bool family = !person.lastName.isEmpty();
    const bool given = !person.firstName.isEmpty();
    if (family && given)
        return person.lastName + person.firstName;
    if (family)
        return person.lastName;
    if (given)
        return person.firstName;
    return QStringLiteral("无名称");
}

QString AddressBookSections::lastNumber(const pf::Person &person)
{
    // When a person has several numbers, only the last one is shown.
    return person.phoneNumbers.isEmpty() ? QString() : person.phoneNumbers.last();
}

QString AddressBookSections::keyOf(const QString &name)
{
    QString key;
    // The key is built one UTF-16 unit at a time: each unit gives exactly one character from
    // firstLetterOfHanzi, and that character is upper-cased.
    for (const QChar unit : name)
        key += QString::fromLatin1(QByteArray(1, firstLetterOfHanzi(unit.unicode()))).toUpper();
    return key;
}

AddressBookSections AddressBookSections::group(const QList<pf::Person> &people)
{
    QList<ChineseString> entries;
    for (const pf::Person &person : people) {
        const QString name = displayName(person);
        entries.append({name, name.isEmpty() ? QString() : keyOf(name), lastNumber(person)});
    }
    // A stable sort keeps people with equal keys in the order the address book gave them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ChineseString &a, const ChineseString &b) { return a.pinYin < b.pinYin; });
    AddressBookSections sections;
    for (const ChineseString &entry : entries) {
        // A name left empty has no initial and so no section.
        if (entry.pinYin.isEmpty())
            continue;
        // Entries arrive sorted, so letters are appended in ascending order and each section's
        // list stays sorted.
        const QString letter = entry.pinYin.left(1);
        if (!sections.m_categoryArray.contains(letter))
            sections.m_categoryArray.append(letter);
        sections.m_dictAll[letter].append(entry);
    }
    return sections;
}

int AddressBookSections::sectionForLetter(const QString &letter) const
{
    const qsizetype index = m_categoryArray.indexOf(letter);
    // An unknown letter leads to the first section rather than to an invalid index.
    return index < 0 ? 0 : int(index);
}
