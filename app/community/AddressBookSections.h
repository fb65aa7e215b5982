// The contacts of the address-book list, grouped by the pinyin initials of their names. Each contact keeps
// its own number, so two contacts of the same name are two rows with their own numbers.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace pf {
struct Person;
} // namespace pf

// One entry of the sort: the display name, its key of upper-case initials and the contact's number.
struct ChineseString {
    QString string;
    QString pinYin;
    QString number;
};

class AddressBookSections {
public:
    // The list's name of a person: family name then given name with no blank between, either alone, or
    // "无名称" without both.
    static QString displayName(const pf::Person &person);
    // The last of a person's numbers, or none.
    static QString lastNumber(const pf::Person &person);
    // The initials of a name, one a character, upper-cased.
    static QString keyOf(const QString &name);

    // Sorts the people by key and groups them by the key's first character.
    static AddressBookSections group(const QList<pf::Person> &people);

    // The section characters, ascending.
    const QStringList &categoryArray() const { return m_categoryArray; }
    // The entries of a section, sorted.
    QList<ChineseString> section(int index) const { return m_dictAll.value(m_categoryArray.value(index)); }
    // The section an index letter leads to: its own, or the first when it has none.
    int sectionForLetter(const QString &letter) const;

private:
    QStringList m_categoryArray;
    QMap<QString, QList<ChineseString>> m_dictAll;
};
