// The messages of one member card as its merchant sent them, twenty a page by the "last_id" cursor with
// "last_datetime" beside it (a reply whose cursor reads 0 ends the list until a refresh, so no page is
// asked twice). The card's detail page and its message list share one feed: the page loads the first
// page at once and shows the newest message, the list shows every row and pages on. Each entry is the
// reply's element with a "msg_extinfo" dictionary (an empty one when the element had none). Nothing is
// asked while nobody is logged in; a failed page shows its error for 1 s and keeps the rows.
#pragma once

#include "app/common/CursorList.h"

#include <QJsonObject>
#include <QList>
#include <QObject>

class CardMsgFeed : public QObject {
    Q_OBJECT
public:
    static inline const QString kLimits = QStringLiteral("20");

    CardMsgFeed(const QString &bizCardID, const QString &cardID);

    QString bizCardID() const { return m_bizCardID; }
    QString cardID() const { return m_cardID; }
    const QList<QJsonObject> &dataArray() const { return m_dataArray; }
    const CursorList &cursor() const { return m_cursor; }
    bool hasArrived() const { return m_arrived; }

    // Empties the rows and asks for the first page again; answers false when nothing was asked (nobody
    // is logged in).
    bool refresh();
    // Asks for the page after the last one; answers false (asking nothing) after the last page or
    // while nobody is logged in.
    bool loadMore();
    // An entry a detail screen changed (a vote, an answer); ignored when the row holds another message.
    void replaceEntry(int row, const QJsonObject &entry);

signals:
    // A page arrived and was appended (also an empty one).
    void pageArrived();
    // A page failed; its rows stay.
    void pageFailed(const QString &description);

private:
    bool load();
    void replied(const QJsonObject &reply, int generation);

    QString m_bizCardID;
    QString m_cardID;
    QList<QJsonObject> m_dataArray;
    CursorList m_cursor;
    int m_generation = 0;
    bool m_arrived = false;
};
