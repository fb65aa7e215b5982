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

enum class Shape { Single, List, Object };

Shape shapeOf(const QJsonValue &value)
{
    return value.isArray() ? Shape::List : value.isObject() ? Shape::Object : Shape::Single;
}

QString belongs(Shape shape)
{
    switch (shape) {
    case Shape::List:
        return QStringLiteral("a list");
    case Shape::Object:
        return QStringLiteral("an object");
    case Shape::Single:
        break;
    }
    return QStringLiteral("a single value");
}

// Whether `value` is the empty value of its type, which a field of a new entry starts with.
bool emptyValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return true;
    case QJsonValue::Bool:
        return !value.toBool();
    case QJsonValue::Double:
        return value.toDouble() == 0;
    case QJsonValue::String:
        return value.toString().isEmpty();
    case QJsonValue::Array:
        return value.toArray().isEmpty();
    case QJsonValue::Object:
        return value.toObject().isEmpty();
    case QJsonValue::Undefined:
        break;
    }
    return false;
}

// `shape` with what `other` adds to it: the fields of two objects merged, at every depth, a field the two
// hold in shapes of their own left out (in `mixed`, by path, so that a third holding it adds it not again).
void mergeShape(QJsonObject &shape, const QJsonObject &other, QSet<QString> &mixed, const QString &path)
{
    for (auto it = other.constBegin(); it != other.constEnd(); ++it) {
        const QString at = joined(path, it.key());
        if (mixed.contains(at))
            continue;
        const auto known = shape.find(it.key());
        if (known == shape.end()) {
            shape.insert(it.key(), it.value());
        } else if (shapeOf(*known) != shapeOf(it.value())) {
            shape.erase(known);
            mixed.insert(at);
        } else if (known->isObject()) {
            QJsonObject inner = known->toObject();
            mergeShape(inner, it.value().toObject(), mixed, at);
            *known = inner;
        }
    }
}

// The shape the entries of the list `start` have: where they are objects, every field at every depth as
// an entry holding it has it, a field two entries hold in shapes of their own left out; the first entry
// where the entries are no objects and of one shape; nothing where they are of several.
QJsonValue entryShape(const QJsonArray &start)
{
    if (start.isEmpty())
        return {};
    const Shape first = shapeOf(start.first());
    if (std::any_of(start.cbegin(), start.cend(),
                    [first](const QJsonValue &entry) { return shapeOf(entry) != first; }))
        return {};
    if (first != Shape::Object)
        return start.first();
    QJsonObject merged;
    QSet<QString> mixed;
    for (const QJsonValue &entry : start)
        mergeShape(merged, entry.toObject(), mixed, QString());
    return merged;
}

// Where a row `held` does not read whole as `read` (see StateRowCheck::difference); `start` is what the
// kind starts with at `path` (for an entry of a list, the shape of its entries), `inEntry` whether `path`
// lies in an entry of a list, where a field starts empty.
QString differenceAt(const QJsonValue &held, const QJsonValue &read, const QJsonValue &start, bool inEntry,
                     const StateRowCheck::EarlierForm &earlier, const QString &path)
{
    if (!path.isEmpty() && earlier && earlier(path, held))
        return {};
    const QString where = path.isEmpty() ? QStringLiteral("its top") : path;
    if (held.isUndefined()) {
        // A field the row lacks: an earlier run's form where the kind reads it as the value it starts with.
        if (read.isUndefined() || (inEntry || start.isUndefined() ? emptyValue(read) : read == start))
            return {};
        return QStringLiteral("at %1 it holds nothing, read as %2").arg(where, shown(read));
    }
    if (!start.isUndefined() && !start.isNull() && shapeOf(held) != shapeOf(start))
        return QStringLiteral("at %1 it holds %2 where %3 belongs")
            .arg(where, shown(held), belongs(shapeOf(start)));
    if (held.isObject() && read.isObject()) {
        const QJsonObject heldObject = held.toObject();
        const QJsonObject readObject = read.toObject();
        const QJsonObject startObject = start.toObject();
        QStringList keys = heldObject.keys() + readObject.keys();
        keys.sort();
        keys.removeDuplicates();
        for (const QString &key : std::as_const(keys)) {
            if (QString found = differenceAt(heldObject.value(key), readObject.value(key),
                                             startObject.value(key), inEntry, earlier, joined(path, key));
                !found.isEmpty())
                return found;
        }
        return {};
    }
    if (held.isArray() && read.isArray() && held.toArray().size() == read.toArray().size()) {
        const QJsonArray heldArray = held.toArray();
        const QJsonArray readArray = read.toArray();
        const QJsonValue entry = entryShape(start.toArray());
        for (qsizetype i = 0; i < heldArray.size(); ++i) {
            if (QString found = differenceAt(heldArray.at(i), readArray.at(i), entry, true, earlier,
                                             joined(path, QString::number(i)));
                !found.isEmpty())
                return found;
        }
        return {};
    }
    if (held == read)
        return {};
    return QStringLiteral("at %1 it holds %2, read as %3").arg(where, shown(held), shown(read));
}

} // namespace

StateRowCheck::StateRowCheck(const AccountBook &accounts, std::vector<std::pair<QString, QJsonObject>> seeds)
    : m_accounts(accounts), m_seeds(std::move(seeds))
{}

QString StateRowCheck::difference(const QJsonValue &held, const QJsonValue &read, const QJsonValue &start,
                                  const EarlierForm &earlier)
{
    return differenceAt(held, read, start, false, earlier, QString());
}

QString StateRowCheck::check(StateStore &store) const
{
    AccountBook accounts = m_accounts;
    if (const std::optional<QJsonObject> row = store.load(AccountBook::name())) {
        if (const QString refusal = AccountBook::keptAvatarRefusal(*row); !refusal.isEmpty())
            return QStringLiteral("its state row %1 %2").arg(AccountBook::name(), refusal);
        accounts.restore(*row);
        if (const QString found =
                difference(*row, accounts.saved(), m_accounts.saved(), &AccountBook::earlierForm);
            !found.isEmpty())
            return rowRefusal(AccountBook::name(), found);
    }
    // The port of the pages' listener (see ApiServer::listenLocal).
    if (const std::optional<QJsonObject> row = store.load(kPagesRow)) {
        const QJsonObject read{{QStringLiteral("port"), quint16(row->value(QStringLiteral("port")).toInt())}};
        if (const QString found = difference(*row, read, QJsonValue(), {}); !found.isEmpty())
            return rowRefusal(kPagesRow, found);
    }
    // A row "<kind>" is the default account's or a shared kind's, "<kind>@<mobile>" another account's.
    const auto builtIn = [this](const QString &kind) {
        return std::any_of(m_seeds.cbegin(), m_seeds.cend(),
                           [&kind](const auto &seed) { return seed.first == kind; });
    };
    const QStringList numbers = accounts.mobiles();
    const QSet<QString> known(numbers.cbegin(), numbers.cend());
    QStringList mobiles{accounts.defaultMobile()};
    QSet<QString> listed{accounts.defaultMobile()};
    for (const QString &row : store.kinds()) {
        if (!row.contains(QLatin1Char('@')) || !builtIn(row.section(QLatin1Char('@'), 0, 0)))
            continue;
        const QString mobile = row.section(QLatin1Char('@'), 1);
        if (!known.contains(mobile))
            return QStringLiteral("its state row %1 is of the number %2, which has no account in its row %3")
                .arg(row, mobile, AccountBook::name());
        if (!listed.contains(mobile)) {
            listed.insert(mobile);
            mobiles << mobile;
        }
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
    struct Restored {
        const StateRoutes *kind;
        QString row;
        QJsonObject held;
        QJsonObject start; // what the kind answered before the row was restored
    };
    std::vector<Restored> restored;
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
            QJsonObject start = kind->saved();
            kind->restore(*held);
            restored.push_back({kind.get(), row, *held, std::move(start)});
        }
    }
    for (const Restored &each : restored) {
        const EarlierForm earlier = [kind = each.kind](const QString &path, const QJsonValue &held) {
            return kind->earlierForm(path, held);
        };
        if (const QString found = difference(each.held, each.kind->saved(), each.start, earlier);
            !found.isEmpty())
            return rowRefusal(each.row, found);
    }
    return {};
}

} // namespace server
