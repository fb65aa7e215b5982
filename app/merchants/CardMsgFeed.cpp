/*
 * Pages one card's messages from the member-card API into a single growing list. refresh raises a
 * generation counter, empties the rows and resets the cursor. load sends a request from the
 * cursor's position, and replied appends the page and moves the cursor on. The feed then reports
 * pageArrived or pageFailed.
 */
#include "app/merchants/CardMsgFeed.h"

#include "app/common/LMUserDetail.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/shell/Hud.h"
#include "platform/foundation/NumberPrefix.h"

#include <QJsonArray>

namespace {

const QString kFeedExtInfo = QStringLiteral("msg_extinfo");

} // namespace

CardMsgFeed::CardMsgFeed(const QString &bizCardID, const QString &cardID)
    : m_bizCardID(bizCardID), m_cardID(cardID)
{}

bool CardMsgFeed::refresh()
{
    // Raising the counter first makes any reply still in flight from before this refresh out of
    // date.
    ++m_generation;
    m_dataArray.clear();
    m_cursor.reset();
    return load();
}

bool CardMsgFeed::loadMore()
{
    if (m_cursor.ended())
        return false;
    return load();
}

bool CardMsgFeed::load()
{
    if (!LMUserDetail::isLogin())
        return false;
    // Each callback keeps the counter value from when it asked, so it can tell when it has been
    // overtaken.
    const int generation = m_generation;
    LMMemberCardAPI::getCardInfoMoreWithLastDateTime(
        m_cursor.companion(), m_cursor.cursor(), kLimits, m_bizCardID, this,
        [this, generation](const QString &, const QJsonObject &reply) { replied(reply, generation); },
        [this, generation](const QString &, const pf::HttpError &error) {
            if (generation != m_generation)
                return;
            hud::showErrMsg(error.description, 1.0);
            emit pageFailed(error.description);
        });
    return true;
}

void CardMsgFeed::replied(const QJsonObject &reply, int generation)
{
    // A page asked before the latest refresh belongs to a list that is gone.
    if (generation != m_generation)
        return;
    // An empty reply or a nonzero "result" fails with no description and leaves the cursor and the
    // rows as they were.
    if (reply.isEmpty() || pf::intValue(reply.value(QLatin1String("result"))) != 0) {
        emit pageFailed(QString());
        return;
    }
    m_cursor.takeReply(reply.value(QLatin1String("last_id")), reply.value(QLatin1String("last_datetime")));
    for (const QJsonValue &element : reply.value(QLatin1String("CardList")).toArray()) {
        QJsonObject entry = element.toObject();
        // A missing or non-object "msg_extinfo" becomes an empty dictionary, so readers can always
        // treat it as an object.
        entry.insert(kFeedExtInfo, entry.value(kFeedExtInfo).toObject());
        m_dataArray.append(entry);
    }
    // Nothing clears this flag, not even refresh, so it stays true once any page has arrived.
    m_arrived = true;
    emit pageArrived();
}

void CardMsgFeed::replaceEntry(int row, const QJsonObject &entry)
{
    if (row < 0 || row >= m_dataArray.size())
        return;
    // The "tid" check catches a row whose position now holds a different message, for example
    // after a refresh.
    if (m_dataArray.at(row).value(QLatin1String("tid")) != entry.value(QLatin1String("tid")))
        return;
    m_dataArray[row] = entry;
}
