#include "server/StateRowCheck.h"

#include "server/AccountBook.h"
#include "server/ApiServer.h"
#include "server/StateRoutes.h"
#include "server/StateStore.h"

#include <QHash>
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

enum class Shape { None, Flag, Number, Text, List, Object };

// The type of `value`; None for null (which a field may hold before anything fills it) or nothing.
Shape shapeOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return Shape::Flag;
    case QJsonValue::Double:
        return Shape::Number;
    case QJsonValue::String:
        return Shape::Text;
    case QJsonValue::Array:
        return Shape::List;
    case QJsonValue::Object:
        return Shape::Object;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return Shape::None;
}

QString belongs(Shape shape)
{
    switch (shape) {
    case Shape::Flag:
        return QStringLiteral("true or false");
    case Shape::Number:
        return QStringLiteral("a number");
    case Shape::Text:
        return QStringLiteral("a text");
    case Shape::List:
        return QStringLiteral("a list");
    case Shape::Object:
        return QStringLiteral("an object");
    case Shape::None:
        break;
    }
    return QStringLiteral("nothing");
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
        if (shapeOf(it.value()) == Shape::None)
            continue;
        if (known == shape.end() || shapeOf(*known) == Shape::None) {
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
    QJsonArray typed;
    for (const QJsonValue &entry : start) {
        if (shapeOf(entry) != Shape::None)
            typed.append(entry);
    }
    if (typed.isEmpty())
        return {};
    const Shape first = shapeOf(typed.first());
    if (std::any_of(typed.cbegin(), typed.cend(),
                    [first](const QJsonValue &entry) { return shapeOf(entry) != first; }))
        return {};
    if (first != Shape::Object)
        return typed.first();
    QJsonObject merged;
    QSet<QString> mixed;
    for (const QJsonValue &entry : std::as_const(typed))
        mergeShape(merged, entry.toObject(), mixed, QString());
    return merged;
}

// The shape of a value under a key `types` does not hold: where `types` is a map of like entries (two or
// more, of one shape), the shape of its entries; nothing otherwise.
QJsonValue mapEntryShape(const QJsonObject &types)
{
    if (types.size() < 2)
        return {};
    QJsonArray entries;
    for (auto it = types.constBegin(); it != types.constEnd(); ++it)
        entries.append(it.value());
    return entryShape(entries);
}

// `own` with what `other` holds where `own` holds nothing to tell a type by: a field it lacks, an empty
// list, a null.
QJsonValue withShapesOf(const QJsonValue &own, const QJsonValue &other)
{
    if (shapeOf(own) == Shape::None)
        return other;
    if (own.isArray() && own.toArray().isEmpty() && other.isArray())
        return other;
    if (!own.isObject() || !other.isObject())
        return own;
    QJsonObject merged = own.toObject();
    const QJsonObject more = other.toObject();
    for (auto it = more.constBegin(); it != more.constEnd(); ++it)
        merged.insert(it.key(), withShapesOf(merged.value(it.key()), it.value()));
    return merged;
}

// Where a row `held` does not read whole as `read` (see StateRowCheck::difference); `start` is what the
// kind starts with at `path` (for an entry of a list, the shape of its entries), `types` what tells the
// type a value there has (the start, and where it tells none, the default account's start and the
// entries of a map), `inEntry` whether `path` lies in an entry of a list, where a field starts empty.
QString differenceAt(const QJsonValue &held, const QJsonValue &read, const QJsonValue &start,
                     const QJsonValue &types, bool inEntry, const StateRowCheck::EarlierForm &earlier,
                     const QString &path)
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
    const Shape type = shapeOf(types);
    if (type != Shape::None && shapeOf(held) != Shape::None && shapeOf(held) != type)
        return QStringLiteral("at %1 it holds %2 where %3 belongs").arg(where, shown(held), belongs(type));
    if (held.isObject() && read.isObject()) {
        const QJsonObject heldObject = held.toObject();
        const QJsonObject readObject = read.toObject();
        const QJsonObject startObject = start.toObject();
        const QJsonObject typesObject = types.toObject();
        const QJsonValue entries = mapEntryShape(typesObject);
        QStringList keys = heldObject.keys() + readObject.keys();
        keys.sort();
        keys.removeDuplicates();
        for (const QString &key : std::as_const(keys)) {
            const QJsonValue typed = typesObject.contains(key) ? typesObject.value(key) : entries;
            if (QString found =
                    differenceAt(heldObject.value(key), readObject.value(key), startObject.value(key), typed,
                                 inEntry, earlier, joined(path, key));
                !found.isEmpty())
                return found;
        }
        return {};
    }
    if (held.isArray() && read.isArray() && held.toArray().size() == read.toArray().size()) {
        const QJsonArray heldArray = held.toArray();
        const QJsonArray readArray = read.toArray();
        const QJsonValue entry = entryShape(start.toArray());
        const QJsonValue entryTypes = entryShape(types.toArray());
        for (qsizetype i = 0; i < heldArray.size(); ++i) {
            if (QString found = differenceAt(heldArray.at(i), readArray.at(i), entry, entryTypes, true,
                                             earlier, joined(path, QString::number(i)));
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
                                  const EarlierForm &earlier, const QJsonValue &types)
{
    return differenceAt(held, read, start, withShapesOf(start, types), false, earlier, QString());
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
    // The default account, checked first, starts with the sample's records, whose types tell those of the
    // records other accounts keep.
    QHash<QString, QJsonObject> defaultStarts;
    for (const QString &mobile : std::as_const(mobiles)) {
        if (const QString refusal = checkAccount(store, accounts, mobile, defaultStarts); !refusal.isEmpty())
            return refusal;
    }
    return {};
}

QString StateRowCheck::checkAccount(StateStore &store, const AccountBook &accounts, const QString &mobile,
                                    QHash<QString, QJsonObject> &defaultStarts) const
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
        if (byDefault)
            defaultStarts.insert(kind->name(), kind->saved());
        if (const std::optional<QJsonObject> held = store.load(row)) {
            QJsonObject start = kind->saved();
            kind->restore(*held);
            restored.push_back({kind.get(), row, *held, std::move(start)});
        }
    }
    for (const Restored &each : restored) {
        if (const QString found = difference(each.held, each.kind->saved(), each.start, {},
                                             defaultStarts.value(each.kind->name()));
            !found.isEmpty())
            return rowRefusal(each.row, found);
    }
    return {};
}

} // namespace server
