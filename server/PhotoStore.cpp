/*
 * Stores one road's uploaded pictures with the listening server and tracks which of them records
 * hold. `keep` checks a picture, numbers it and stores it as loose. `join` moves loose pictures
 * onto a record, and `addresses` lists what a record holds. `install` must run before `keep`,
 * since keep uses the server pointer set there. `saved`/`restore` carry the loose map and the
 * joined lists; the next number travels separately.
 */
#include "server/PhotoStore.h"

#include "server/ApiServer.h"
#include "server/SampleFiles.h"
#include "server/UploadedPicture.h"

#include <QJsonArray>

namespace server {

// Sets the pointer keep() relies on and restarts numbering at `firstNumber`.
void PhotoStore::install(ApiServer &server, qint64 firstNumber)
{
    m_server = &server;
    m_next = firstNumber;
}

PhotoStore::Upload PhotoStore::keep(const QByteArray &jpeg, const RecordedRequest &request)
{
    // A refused picture uses no number and is neither stored nor counted as loose.
    if (const QString refusal = picture::refusal(jpeg, m_what); !refusal.isEmpty())
        return {{}, {}, refusal};
    // The resident is looked up by the request's account mobile. With no resident, the id is empty
    // and the name starts with "-".
    const std::optional<AccountBook::Resident> resident =
        m_server->accountBook().resident(m_server->accountMobile(request));
    const qint64 number = m_next++;
    const QString name = picture::fileName(
        QStringLiteral("%1-%2%3").arg(resident ? resident->id : QString(), m_mark).arg(number), jpeg);
    m_server->keepPicture(pathOf(name), jpeg);
    // The map is ordered by number, so begin() is always the oldest loose picture. For example,
    // with a limit of 2, loose pictures 5 and 6, and a new picture 7, picture 5 is dropped from
    // the server and forgotten.
    m_loose.emplace(number, name);
    while (qsizetype(m_loose.size()) > m_looseLimit) {
        m_server->dropPicture(pathOf(m_loose.begin()->second));
        m_loose.erase(m_loose.begin());
    }
    return {QString::number(number), QLatin1String(kOriginPlaceholder) + pathOf(name), {}};
}

void PhotoStore::join(const QString &record, const QString &numbers)
{
    QJsonArray names = m_joined.value(record).toArray();
    // Input such as "12| 13" is trimmed per part. Parts that are not numbers, are unknown, or are
    // already joined are skipped. A number given twice joins once, because the first match erases
    // it from the loose map.
    for (const QString &number : numbers.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        bool valid = false;
        const auto loose = m_loose.find(number.trimmed().toLongLong(&valid));
        if (!valid || loose == m_loose.end())
            continue;
        names.append(loose->second);
        m_loose.erase(loose);
    }
    // A record that gains no picture gets no entry, and an existing record keeps its earlier names
    // ahead of the new ones.
    if (!names.isEmpty())
        m_joined.insert(record, names);
}

QStringList PhotoStore::addresses(const QString &record) const
{
    QStringList addresses;
    for (const QJsonValue &name : m_joined.value(record).toArray())
        addresses << QLatin1String(kOriginPlaceholder) + pathOf(name.toString());
    return addresses;
}

QJsonObject PhotoStore::saved() const
{
    QJsonObject loose;
    // Numbers become JSON keys as decimal text; restore() turns them back into numbers.
    for (const auto &[number, name] : m_loose)
        loose.insert(QString::number(number), name);
    return QJsonObject{{QStringLiteral("loose"), loose}, {QStringLiteral("joined"), m_joined}};
}

// Reads a saved object without touching this store, so it can list the picture paths of a state
// that was never restored.
QStringList PhotoStore::paths(const QJsonObject &saved)
{
    QStringList paths;
    const QJsonObject loose = saved.value(QStringLiteral("loose")).toObject();
    for (auto it = loose.constBegin(); it != loose.constEnd(); ++it)
        paths << pathOf(it.value().toString());
    const QJsonObject joined = saved.value(QStringLiteral("joined")).toObject();
    for (auto it = joined.constBegin(); it != joined.constEnd(); ++it) {
        for (const QJsonValue &name : it.value().toArray())
            paths << pathOf(name.toString());
    }
    return paths;
}

void PhotoStore::restore(const QJsonObject &saved, qint64 nextNumber)
{
    m_next = nextNumber;
    m_loose.clear();
    const QJsonObject loose = saved.value(QStringLiteral("loose")).toObject();
    // A key that is not a number reads back as 0, because toLongLong gives 0 on failure.
    for (auto it = loose.constBegin(); it != loose.constEnd(); ++it)
        m_loose.emplace(it.key().toLongLong(), it.value().toString());
    // A record's photos are a list of names: anything else is not read, and the row check names it.
    m_joined = QJsonObject();
    const QJsonObject joined = saved.value(QStringLiteral("joined")).toObject();
    for (auto it = joined.constBegin(); it != joined.constEnd(); ++it) {
        if (!it.value().isArray())
            continue;
        QJsonArray names;
        for (const QJsonValue &name : it.value().toArray())
            names.append(name.toString());
        m_joined.insert(it.key(), names);
    }
}

} // namespace server
