// The app's translated texts: one table per language ("zh-Hans", "ja", …), a JSON object of key → text
// kept in the bundle as strings/<language>.json. A key missing from the table is its own text.
#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

namespace pf {

class LocalizedStrings {
public:
    static LocalizedStrings &shared();

    // Loads that language's table; without one, every key stands for itself. False when the language
    // has no readable table.
    bool setLanguage(const QString &language);
    QString language() const;

    QString text(const QString &key) const;

private:
    LocalizedStrings() = default;

    mutable QMutex m_mutex;
    QString m_language;
    QHash<QString, QString> m_table;
};

} // namespace pf
