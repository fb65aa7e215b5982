/*
 * Holds the one shared table of translated texts. setLanguage reads strings/<language>.json from
 * the bundle into a fresh table, then swaps in the table and language under the mutex that
 * language and text also lock.
 */
#include "platform/foundation/LocalizedStrings.h"

#include "platform/foundation/Bundle.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace pf {
namespace {

// Language codes name files, so only plain codes such as "zh-Hans" or "en_US" are looked up.
bool isLanguageCode(const QString &language)
{
    // The whole string must match, so a path such as "../x" is turned away while "en_US" passes.
    static const QRegularExpression code(QStringLiteral("\\A[A-Za-z]{2,8}([-_][A-Za-z0-9]{1,8})*\\z"));
    return code.match(language).hasMatch();
}

} // namespace

LocalizedStrings &LocalizedStrings::shared()
{
    static LocalizedStrings strings;
    return strings;
}

bool LocalizedStrings::setLanguage(const QString &language)
{
    QHash<QString, QString> table;
    bool loaded = false;
    if (isLanguageCode(language)) {
        QFile file(Bundle::pathForResource(QStringLiteral("strings/") + language, QStringLiteral("json")));
        if (file.open(QIODevice::ReadOnly)) {
            const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
            loaded = document.isObject();
            const QJsonObject entries = document.object();
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if (it.value().isString())
                    table.insert(it.key(), it.value().toString());
            }
        }
    }
    // The table is built before locking, so the file is read without holding the mutex. A failed
    // load still replaces the old table with an empty one.
    QMutexLocker lock(&m_mutex);
    m_language = language;
    m_table = std::move(table);
    return loaded;
}

QString LocalizedStrings::language() const
{
    QMutexLocker lock(&m_mutex);
    return m_language;
}

QString LocalizedStrings::text(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    return m_table.value(key, key);
}

} // namespace pf
