// The paging cursor of the member-card lists. The first page is asked with the cursor "0"; each reply
// names the cursor of the next page in its "last_id" (the id of the last record sent). A reply whose
// cursor is absent or reads as the integer 0 is the last page: its rows are still taken, the cursor
// stays as it was, and nothing more is asked until a refresh starts again from "0". So a list never asks
// for the same page twice nor shows its rows twice.
//
// A restart supersedes the pages still on their way: a request notes `generation()` when it is sent, and
// its reply counts only while `isCurrent` answers true for it, so a late page of an earlier start (another
// list type, a pull, a notification) is dropped instead of mixed in.
#pragma once

#include <QJsonValue>
#include <QString>

class CursorList {
public:
    static inline const QString kFirst = QStringLiteral("0");

    // The cursor to send with the next request.
    QString cursor() const { return m_cursor; }
    // A second cursor that moves with the first one (the transactions' "last_datetime").
    QString companion() const { return m_companion; }
    // True after the last page arrived: load-more then sends nothing.
    bool ended() const { return m_ended; }
    bool canLoadMore() const { return !m_ended; }

    // Back to the first page; pages asked before are superseded.
    void reset();
    // The start a request belongs to, noted when it is sent.
    int generation() const { return m_generation; }
    bool isCurrent(int generation) const { return generation == m_generation; }
    // Takes the reply's cursor (and its companion); answers true when another page follows.
    bool takeReply(const QJsonValue &lastId, const QJsonValue &companion = QJsonValue(QJsonValue::Undefined));

private:
    QString m_cursor = kFirst;
    QString m_companion = kFirst;
    bool m_ended = false;
    int m_generation = 0;
};
