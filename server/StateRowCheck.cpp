#include "server/StateRowCheck.h"

#include "server/AccountBook.h"
#include "server/ApiServer.h"
#include "server/StateRoutes.h"
#include "server/StateStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace server {

namespace {

const QString kPagesRow = QStringLiteral("pages");

// `value` in a few words: its JSON, cut short when long; "nothing" where there is none.
QString shown(const QJsonValue &value)
{
    if (value.isUndefined())
        return QStringLiteral("nothing");
    QString text;
    if (value.isObject())
        text = QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    else if (value.isArray())
        text = QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    else // a lone value, written as the one entry of a list
        text = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
                   .mid(1)
                   .chopped(1);
    constexpr qsizetype kLongest = 60;
    return text.size() > kLongest ? text.left(kLongest) + QStringLiteral("…") : text;
}

QString joined(const QString &path, const QString &key)
{
    return path.isEmpty() ? key : path + QLatin1Char('/') + key;
}

QString rowRefusal(const QString &row, const QString &difference)
{
    return QStringLiteral("its state row %1 does not read whole (%2)").arg(row, difference);
}

} // namespace

StateRowCheck::StateRowCheck(const AccountBook &accounts, std::vector<std::pair<QString, QJsonObject>> seeds)
    : m_accounts(accounts), m_seeds(std::move(seeds))
{}

QString StateRowCheck::difference(const QJsonValue &held, const QJsonValue &read, const EarlierForm &earlier,
                                  const QString &path)
{
    if (held == read || (!path.isEmpty() && earlier && earlier(path, held)))
        return {};
    if (held.isObject() && read.isObject()) {
        const QJsonObject heldObject = held.toObject();
        const QJsonObject readObject = read.toObject();
        QStringList keys = heldObject.keys() + readObject.keys();
        keys.sort();
        keys.removeDuplicates();
        for (const QString &key : std::as_const(keys)) {
            if (QString found =
                    difference(heldObject.value(key), readObject.value(key), earlier, joined(path, key));
                !found.isEmpty())
                return found;
        }
        return {};
    }
    if (held.isArray() && read.isArray() && held.toArray().size() == read.toArray().size()) {
        const QJsonArray heldArray = held.toArray();
        const QJsonArray readArray = read.toArray();
        for (qsizetype i = 0; i < heldArray.size(); ++i) {
            if (QString found =
                    difference(heldArray.at(i), readArray.at(i), earlier, joined(path, QString::number(i)));
                !found.isEmpty())
                return found;
        }
        return {};
    }
    return QStringLiteral("at %1 it holds %2, read as %3")
        .arg(path.isEmpty() ? QStringLiteral("its top") : path, shown(held), shown(read));
}

QString StateRowCheck::check(StateStore &store) const
{
    AccountBook accounts = m_accounts;
    if (const std::optional<QJsonObject> row = store.load(AccountBook::name())) {
        accounts.restore(*row);
        if (const QString found = difference(*row, accounts.saved(), &AccountBook::earlierForm);
            !found.isEmpty())
            return rowRefusal(AccountBook::name(), found);
    }
    // The port of the pages' listener (see ApiServer::listenLocal).
    if (const std::optional<QJsonObject> row = store.load(kPagesRow)) {
        const QJsonObject read{{QStringLiteral("port"), quint16(row->value(QStringLiteral("port")).toInt())}};
        if (const QString found = difference(*row, read, {}); !found.isEmpty())
            return rowRefusal(kPagesRow, found);
    }
    // A row "<kind>" is the default account's or a shared kind's, "<kind>@<mobile>" another account's.
    const auto builtIn = [this](const QString &kind) {
        return std::any_of(m_seeds.cbegin(), m_seeds.cend(),
                           [&kind](const auto &seed) { return seed.first == kind; });
    };
    const QStringList known = accounts.mobiles();
    QStringList mobiles{accounts.defaultMobile()};
    for (const QString &row : store.kinds()) {
        if (!row.contains(QLatin1Char('@')) || !builtIn(row.section(QLatin1Char('@'), 0, 0)))
            continue;
        const QString mobile = row.section(QLatin1Char('@'), 1);
        if (!known.contains(mobile))
            return QStringLiteral("its state row %1 is of the number %2, which has no account in its row %3")
                .arg(row, mobile, AccountBook::name());
        if (!mobiles.contains(mobile))
            mobiles << mobile;
    }
    for (const QString &mobile : std::as_const(mobiles)) {
        if (const QString refusal = checkAccount(store, accounts, mobile); !refusal.isEmpty())
            return refusal;
    }
    return {};
}

QString StateRowCheck::checkAccount(StateStore &store, const AccountBook &accounts,
                                    const QString &mobile) const
{
    // The kinds are made as the server makes an account's (ApiServer::makeAccount), on a server of their
    // own that never listens and is dropped after; the shared kinds come with the default account.
    const bool byDefault = mobile == accounts.defaultMobile();
    ApiServer server{ApiCredentials{}};
    std::vector<std::unique_ptr<StateRoutes>> kinds = builtInStateRoutes();
    std::vector<std::pair<const StateRoutes *, std::pair<QString, QJsonObject>>> restored;
    for (const std::unique_ptr<StateRoutes> &kind : kinds) {
        const bool shared = kind->sharedByAccounts();
        if (shared && !byDefault)
            continue;
        const auto seed = std::find_if(m_seeds.cbegin(), m_seeds.cend(),
                                       [&kind](const auto &entry) { return entry.first == kind->name(); });
        if (seed == m_seeds.cend())
            continue;
        kind->install(server, shared ? seed->second : accounts.seedFor(mobile, kind->name(), seed->second));
        const QString row = byDefault ? kind->name() : kind->name() + QLatin1Char('@') + mobile;
        if (const std::optional<QJsonObject> held = store.load(row)) {
            kind->restore(*held);
            restored.push_back({kind.get(), {row, *held}});
        }
    }
    for (const auto &[kind, row] : restored) {
        const EarlierForm earlier = [kind](const QString &path, const QJsonValue &held) {
            return kind->earlierForm(path, held);
        };
        if (const QString found = difference(row.second, kind->saved(), earlier); !found.isEmpty())
            return rowRefusal(row.first, found);
    }
    return {};
}

} // namespace server
