#include "server/StateForms.h"

#include "server/Cents.h"
#include "server/PageToken.h"

#include <QJsonArray>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace server {

namespace {

using Rows = StateForms::Rows;
using Samples = StateForms::Samples;

// The account a row is of: the number after "@", or the default account's for a plain name.
QString rowMobile(const QString &row, const Samples &samples)
{
    return row.contains(QLatin1Char('@')) ? row.section(QLatin1Char('@'), 1) : samples.defaultMobile;
}

// The suffix that names the rows of `mobile`'s account ("" for the default account's).
QString rowSuffix(const QString &mobile, const Samples &samples)
{
    return mobile == samples.defaultMobile ? QString() : QLatin1Char('@') + mobile;
}

// The rows of the kind `kind`, the default account's and every other's.
QStringList rowsOf(const Rows &rows, const QString &kind)
{
    QStringList names;
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
        if (it.key() == kind || it.key().startsWith(kind + QLatin1Char('@')))
            names << it.key();
    }
    return names;
}

// Whether `record` names the account of `mobile` (whose user id is `id`) as the one who made it: a
// repair or complaint by its resident's number or user id, a merchant's feedback by its contact number
// or its writer's.
bool namesAccount(const QJsonObject &record, const QString &mobile, const QString &id)
{
    const auto value = [&record](const QString &key) { return record.value(key).toVariant().toString(); };
    for (const QString &key : {QStringLiteral("customer_tel"), QStringLiteral("contact")}) {
        if (value(key) == mobile)
            return true;
    }
    if (record.value(QStringLiteral("userinfo")).toObject().value(QStringLiteral("loginname")).toString() ==
        mobile)
        return true;
    if (id.isEmpty())
        return false;
    return value(QStringLiteral("customer_id")) == id || value(QStringLiteral("user_id")) == id ||
           value(QStringLiteral("cid")) == id;
}

// Takes the records of `list` that name the account out of it, answering them in their order.
QJsonArray takeNamed(QJsonArray &list, const QString &mobile, const QString &id)
{
    QJsonArray left;
    QJsonArray taken;
    for (const QJsonValue &record : std::as_const(list))
        (namesAccount(record.toObject(), mobile, id) ? taken : left).append(record);
    list = left;
    return taken;
}

// A kind whose shared row kept the records of every resident in lists, each naming who made it: the
// lists by name, each a list or, `byMerchant`, an object of lists by merchant.
struct NamedRecords {
    QString kind;
    QStringList lists;
    bool byMerchant;
};

// The repairs, complaints and personal repairs (the first servers kept no photos with them: an upload
// only answered a number), and the bookings and merchant feedback (by its contact number; the first
// servers' bookings name nobody).
const NamedRecords kNamedRecords[] = {
    {QStringLiteral("repairs"),
     {QStringLiteral("repairs"), QStringLiteral("complains"), QStringLiteral("personal")},
     false},
    {QStringLiteral("bookings"), {QStringLiteral("bookings"), QStringLiteral("feedback")}, true},
};

// The records of the shared row of `named.kind` that name the account, moved to a row of its own. The
// row takes the shared row's counters, which go on past every id either row keeps.
void moveNamedRecords(Rows &rows, const NamedRecords &named, const QString &mobile, const QString &id,
                      const QString &suffix)
{
    const QString own = named.kind + suffix;
    if (!rows.contains(named.kind) || rows.contains(own))
        return;
    QJsonObject shared = rows.value(named.kind);
    QJsonObject his = shared;
    bool any = false;
    for (const QString &name : named.lists) {
        if (!named.byMerchant) {
            QJsonArray list = shared.value(name).toArray();
            const QJsonArray taken = takeNamed(list, mobile, id);
            any = any || !taken.isEmpty();
            shared.insert(name, list);
            his.insert(name, taken);
            continue;
        }
        QJsonObject byMerchant = shared.value(name).toObject();
        QJsonObject hisByMerchant;
        for (const QString &merchant : byMerchant.keys()) {
            QJsonArray list = byMerchant.value(merchant).toArray();
            const QJsonArray taken = takeNamed(list, mobile, id);
            if (taken.isEmpty())
                continue;
            any = true;
            byMerchant.insert(merchant, list);
            hisByMerchant.insert(merchant, taken);
        }
        shared.insert(name, byMerchant);
        his.insert(name, hisByMerchant);
    }
    if (!any)
        return;
    rows.insert(named.kind, shared);
    rows.insert(own, his);
}

// The first servers kept one row per kind, which every resident's requests changed; what was a
// resident's own sat under his number inside the shared rows (his addresses and cars, his red-packet
// balance and lists), and the orders, repairs, complaints and merchant feedback of all in shared lists,
// each naming the resident who made it. Each account has rows of its own since, which take the shared
// rows' per-number maps whole, each with its own number as the current one, and the records its resident
// made; a record that names no other account stays with the default account's. A file of that form has
// no row of accounts; one of a later form is left as it is, and so is a row an account already has.
void moveRowsKeptPerNumber(Rows &rows, const Samples &samples)
{
    if (rows.contains(QStringLiteral("accounts")))
        return;
    const QJsonObject fees = rows.value(QStringLiteral("propertyfee"));
    const QJsonObject redPackets = rows.value(QStringLiteral("redpackets"));
    const QJsonObject feeOrders = rows.value(QStringLiteral("feeorders"));
    for (auto it = samples.names.constBegin(); it != samples.names.constEnd(); ++it) {
        const QString &mobile = it.key();
        if (mobile == samples.defaultMobile)
            continue;
        const QString suffix = rowSuffix(mobile, samples);
        if (fees.value(QStringLiteral("residents")).toObject().contains(mobile) &&
            !rows.contains(QStringLiteral("propertyfee") + suffix)) {
            QJsonObject own = fees;
            own.insert(QStringLiteral("mobile"), mobile);
            rows.insert(QStringLiteral("propertyfee") + suffix, own);
        }
        if (redPackets.value(QStringLiteral("residents")).toObject().contains(mobile) &&
            !rows.contains(QStringLiteral("redpackets") + suffix))
            rows.insert(QStringLiteral("redpackets") + suffix, redPackets);
        if (feeOrders.value(QStringLiteral("redPackets")).toObject().contains(mobile) &&
            !rows.contains(QStringLiteral("feeorders") + suffix))
            rows.insert(QStringLiteral("feeorders") + suffix, feeOrders);
        for (const NamedRecords &named : kNamedRecords)
            moveNamedRecords(rows, named, mobile, samples.ids.value(mobile), suffix);
        // His orders, by the name each kept of the resident who made it.
        QJsonObject shared = rows.value(QStringLiteral("orders"));
        if (it.value().isEmpty() || shared.isEmpty() || rows.contains(QStringLiteral("orders") + suffix))
            continue;
        QJsonArray left;
        QJsonArray his;
        for (const QJsonValue &order : shared.value(QStringLiteral("orders")).toArray()) {
            const bool made = order.toObject()
                                  .value(QStringLiteral("record"))
                                  .toObject()
                                  .value(QStringLiteral("CustomerName")) == QJsonValue(it.value());
            (made ? his : left).append(order);
        }
        if (his.isEmpty())
            continue;
        QJsonObject own = shared;
        own.insert(QStringLiteral("orders"), his);
        rows.insert(QStringLiteral("orders") + suffix, own);
        shared.insert(QStringLiteral("orders"), left);
        rows.insert(QStringLiteral("orders"), shared);
    }
}

// Log-ins were once told apart by the one account every request acted for (the accounts' `current`) and
// the doors by the key each resident signed with (`keys`); the accounts' log-ins, bound to their keys,
// do both now. The fields are dropped where present, and the residents log in again.
void dropCurrentAccountAndDoorKeys(Rows &rows, const Samples &)
{
    if (rows.contains(QStringLiteral("accounts"))) {
        QJsonObject &accounts = rows[QStringLiteral("accounts")];
        accounts.remove(QStringLiteral("current"));
    }
    for (const QString &row : rowsOf(rows, QStringLiteral("door")))
        rows[row].remove(QStringLiteral("keys"));
}

// Votes were kept as a list of "<poll>/<mobile>" keys, without the options chosen; they are an object
// of each key's options now, a vote of the list with none.
void keepVotesWithTheirOptions(Rows &rows, const Samples &)
{
    for (const QString &row : rowsOf(rows, QStringLiteral("polls"))) {
        QJsonObject &polls = rows[row];
        const QJsonValue voted = polls.value(QStringLiteral("voted"));
        if (!voted.isArray())
            continue;
        QJsonObject votes;
        for (const QJsonValue &vote : voted.toArray())
            votes.insert(vote.toString(), QJsonArray());
        polls.insert(QStringLiteral("voted"), votes);
    }
}

// The fee-offset orders kept a count of the orders made, from which the next one's number came; it
// comes from the kept order numbers alone now, as no order is ever removed.
void dropFeeOffsetCount(Rows &rows, const Samples &)
{
    for (const QString &row : rowsOf(rows, QStringLiteral("feeoffset")))
        rows[row].remove(QStringLiteral("nextOrder"));
}

// A fee-offset order's pay page is named by a random token kept with the order; an order kept before
// there were such pages gets one, kept from then on.
void giveFeeOffsetOrdersPageTokens(Rows &rows, const Samples &)
{
    for (const QString &row : rowsOf(rows, QStringLiteral("feeoffset"))) {
        QJsonObject &offset = rows[row];
        QJsonArray orders = offset.value(QStringLiteral("orders")).toArray();
        bool changed = false;
        for (qsizetype i = 0; i < orders.size(); ++i) {
            QJsonObject order = orders.at(i).toObject();
            if (!order.value(QStringLiteral("page")).toString().isEmpty())
                continue;
            order.insert(QStringLiteral("page"), pageToken());
            orders.replace(i, order);
            changed = true;
        }
        if (changed)
            offset.insert(QStringLiteral("orders"), orders);
    }
}

// An order whose payment fails gives back the red packets it took, to the balance and out of the spent
// list; one that failed under an earlier server kept them taken. Each such order still listed among its
// account's spent packets gives them back now, once: the list no longer holds it after. The first form
// kept no lists of red packets, only the balance, from which every order took its packets: there each
// failed order gives them back to the balance (and the form number, written with the conversion, keeps
// the step from running again).
void giveBackFailedOrdersRedPackets(Rows &rows, const Samples &samples)
{
    for (const QString &row : rowsOf(rows, QStringLiteral("orders"))) {
        const QString mobile = rowMobile(row, samples);
        const QString suffix = rowSuffix(mobile, samples);
        const QString packetsRow = QStringLiteral("redpackets") + suffix;
        const QString balanceRow = QStringLiteral("feeorders") + suffix;
        if (!rows.contains(balanceRow))
            continue;
        const bool listed = rows.contains(packetsRow);
        QJsonObject packets = rows.value(packetsRow);
        QJsonObject residents = packets.value(QStringLiteral("residents")).toObject();
        QJsonObject lists = residents.value(mobile).toObject();
        QJsonArray spent = lists.value(QStringLiteral("spent")).toArray();
        QJsonObject fees = rows.value(balanceRow);
        QJsonObject balances = fees.value(QStringLiteral("redPackets")).toObject();
        bool changed = false;
        for (const QJsonValue &value : rows.value(row).value(QStringLiteral("orders")).toArray()) {
            const QJsonObject order = value.toObject();
            const QString sn = order.value(QStringLiteral("sn")).toString();
            if (order.value(QStringLiteral("status")).toString() != QLatin1String("96") || sn.isEmpty())
                continue;
            const std::optional<qint64> red =
                Cents::fromText(order.value(QStringLiteral("red_packet_pay")).toString());
            const std::optional<qint64> balance =
                Cents::fromText(balances.value(mobile).toString(QStringLiteral("0")));
            if (!red || *red <= 0 || !balance)
                continue;
            if (listed) {
                const qsizetype before = spent.size();
                for (qsizetype i = spent.size() - 1; i >= 0; --i) {
                    if (spent.at(i).toObject().value(QStringLiteral("sn")).toString() == sn)
                        spent.removeAt(i);
                }
                if (spent.size() == before)
                    continue;
            }
            balances.insert(mobile, Cents::text(*balance + *red));
            changed = true;
        }
        if (!changed)
            continue;
        if (listed) {
            lists.insert(QStringLiteral("spent"), spent);
            residents.insert(mobile, lists);
            packets.insert(QStringLiteral("residents"), residents);
            rows.insert(packetsRow, packets);
        }
        fees.insert(QStringLiteral("redPackets"), balances);
        rows.insert(balanceRow, fees);
    }
}

// Every form of the repairs kept the count from which the next record's id comes; a row that lacks it
// (a file mended by hand, say) goes on past the highest id its kept records hold, so that no record filed
// from now on takes the id of a kept one, whose detail would no longer open. Today's form always keeps the
// count: a row of it without one is damage.
void countRepairsPastKeptRecords(Rows &rows, const Samples &samples)
{
    for (const QString &row : rowsOf(rows, QStringLiteral("repairs"))) {
        QJsonObject &repairs = rows[row];
        if (repairs.contains(QStringLiteral("nextOrder")))
            continue;
        qint64 next = samples.firstRepairId;
        for (const QString &list :
             {QStringLiteral("repairs"), QStringLiteral("complains"), QStringLiteral("personal")}) {
            for (const QJsonValue &record : repairs.value(list).toArray())
                next =
                    std::max(next, record.toObject().value(QStringLiteral("id")).toString().toLongLong() + 1);
        }
        repairs.insert(QStringLiteral("nextOrder"), next);
    }
}

// A shop order is paid by a pay number of its own; servers before a paid pay number settled its orders
// at once settled them only when the pay number's orders were asked for, so a file of theirs may hold a
// paid pay number beside its unpaid order, which would hand out a new pay number that can never be paid.
// Each such order is paid now, when its pay number was.
void settleShopOrdersTheirPayNumbersPaid(Rows &rows, const Samples &samples)
{
    for (const QString &row : rowsOf(rows, QStringLiteral("shop"))) {
        const QString ordersRow = QStringLiteral("orders") + rowSuffix(rowMobile(row, samples), samples);
        if (!rows.contains(ordersRow))
            continue;
        QJsonObject store = rows.value(ordersRow);
        QJsonArray orders = store.value(QStringLiteral("orders")).toArray();
        const auto find = [&orders](const QString &sn) -> qsizetype {
            for (qsizetype i = 0; i < orders.size(); ++i) {
                if (!sn.isEmpty() && orders.at(i).toObject().value(QStringLiteral("sn")).toString() == sn)
                    return i;
            }
            return -1;
        };
        bool changed = false;
        const QJsonObject paySNs = rows.value(row).value(QStringLiteral("paySNs")).toObject();
        for (auto it = paySNs.constBegin(); it != paySNs.constEnd(); ++it) {
            const qsizetype payment = find(it.key());
            if (payment < 0)
                continue;
            const QJsonObject paid = orders.at(payment).toObject();
            const QString status = paid.value(QStringLiteral("status")).toString();
            if (status != QLatin1String("1") && status != QLatin1String("99"))
                continue;
            for (const QJsonValue &sn : it.value().toArray()) {
                const qsizetype covered = find(sn.toString());
                if (covered < 0)
                    continue;
                QJsonObject order = orders.at(covered).toObject();
                if (order.value(QStringLiteral("status")).toString() != QLatin1String("0"))
                    continue;
                order.insert(QStringLiteral("status"), QStringLiteral("1"));
                order.insert(QStringLiteral("paid_time"), paid.value(QStringLiteral("paid_time")));
                orders.replace(covered, order);
                changed = true;
            }
        }
        if (!changed)
            continue;
        store.insert(QStringLiteral("orders"), orders);
        rows.insert(ordersRow, store);
    }
}

// The steps in order: the one at index i takes a file of form i to form i + 1.
const std::vector<std::function<void(Rows &, const Samples &)>> &steps()
{
    static const std::vector<std::function<void(Rows &, const Samples &)>> all{
        moveRowsKeptPerNumber,       dropCurrentAccountAndDoorKeys,       dropFeeOffsetCount,
        keepVotesWithTheirOptions,   giveFeeOffsetOrdersPageTokens,       giveBackFailedOrdersRedPackets,
        countRepairsPastKeptRecords, settleShopOrdersTheirPayNumbersPaid,
    };
    return all;
}

} // namespace

int StateForms::current()
{
    return int(steps().size());
}

void StateForms::convert(Rows &rows, int form, const Samples &samples)
{
    for (size_t i = size_t(std::max(form, 0)); i < steps().size(); ++i)
        steps()[i](rows, samples);
}

} // namespace server
