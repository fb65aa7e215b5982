/*
 * Holds one card's sixteen counters as decimal texts, and maps names "c1" to "c16" onto the array
 * positions 0 to 15. The counters are read from server replies and archived to and from the
 * settings store. Every lookup by name goes through `kindIndex`, so an unknown name reads as empty
 * and writes as nothing.
 */
#include "app/shell/push/PushItem.h"

#include "platform/foundation/Archive.h"
#include "platform/foundation/NumberPrefix.h"

#include <algorithm>

namespace {

const QString kCardIdKey = QStringLiteral("cardid");

QString zero()
{
    return QStringLiteral("0");
}

} // namespace

PushItem::PushItem() : cardid(QLatin1String(""))
{
    m_counters.fill(zero());
}

PushItem PushItem::initWithDic(const QJsonObject &dictionary)
{
    PushItem item;
    for (int i = 0; i < kCounterCount; ++i)
        item.m_counters[i] = QString::number(pf::intValue(dictionary.value(kindName(i))));
    return item;
}

QString PushItem::kindName(int index)
{
    // Index 0 gives "c1" and index 15 gives "c16".
    return QStringLiteral("c%1").arg(index + 1);
}

int PushItem::kindIndex(const QString &kind)
{
    // Only "c" followed by one or two digits with no leading zero can match, so "c0" and "c01"
    // give -1.
    if (kind.size() < 2 || kind.size() > 3 || kind.at(0) != QLatin1Char('c') ||
        kind.at(1) == QLatin1Char('0'))
        return -1;
    bool numeric = false;
    const int number = kind.mid(1).toInt(&numeric);
    // "c17" parses but is above 16, and "c1x" does not parse, so both give -1. "c16" gives 15.
    return numeric && number >= 1 && number <= kCounterCount ? number - 1 : -1;
}

QString PushItem::counter(const QString &kind) const
{
    const int index = kindIndex(kind);
    return index < 0 ? QString(QLatin1String("")) : m_counters[index];
}

void PushItem::setCounter(const QString &kind, const QString &amount)
{
    const int index = kindIndex(kind);
    if (index >= 0)
        m_counters[index] = amount;
}

int PushItem::count(const QString &kind) const
{
    // An unread count is never below zero, whatever number the server sent.
    return std::max(0, pf::intValue(counter(kind)));
}

void PushItem::encodeWithCoder(pf::ArchiveWriter &coder) const
{
    coder.encode(kCardIdKey, cardid);
    for (int i = 0; i < kCounterCount; ++i)
        coder.encode(kindName(i), m_counters[i]);
}

bool PushItem::initWithCoder(const pf::ArchiveReader &coder)
{
    // A key missing from the archive reads as an empty card id or a "0" counter. The record is
    // always accepted.
    cardid = coder.decodeString(kCardIdKey).value_or(QString(QLatin1String("")));
    for (int i = 0; i < kCounterCount; ++i)
        m_counters[i] = coder.decodeString(kindName(i)).value_or(zero());
    return true;
}
