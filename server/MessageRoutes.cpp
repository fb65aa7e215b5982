#include "server/MessageRoutes.h"

#include "server/ApiServer.h"
#include "server/CursorPage.h"

#include <QDateTime>

namespace server {

namespace {

// The creation time a seed's "time" word stands for, in the server's time zone.
QString timeOf(const QString &word, qint64 now)
{
    const QDateTime current = QDateTime::fromSecsSinceEpoch(now);
    const QDate today = current.date();
    if (word == QLatin1String("today"))
        return QString::number(now - qMin<qint64>(60, current.time().msecsSinceStartOfDay() / 1000));
    if (word == QLatin1String("thisYear")) {
        // New Year's morning: another day of this year unless today is New Year's Day itself.
        const QTime time = today.dayOfYear() > 1 ? QTime(10, 0) : QTime(0, 0);
        return QString::number(QDateTime(QDate(today.year(), 1, 1), time).toSecsSinceEpoch());
    }
    if (word == QLatin1String("lastYear"))
        return QString::number(QDateTime(QDate(today.year() - 1, 6, 15), QTime(9, 0)).toSecsSinceEpoch());
    return QStringLiteral("0");
}

} // namespace

QJsonObject MessageRoutes::saved() const
{
    return QJsonObject{{QStringLiteral("messages"), m_messages}};
}

void MessageRoutes::restore(const QJsonObject &saved)
{
    m_messages = saved.value(QStringLiteral("messages")).toArray();
}

void MessageRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    if (seed.isEmpty())
        return;
    m_server = &server;
    const qint64 now = server.now();
    for (const QJsonValue &value : seed.value(QStringLiteral("messages")).toArray()) {
        QJsonObject message = value.toObject();
        message.insert(QStringLiteral("creationtime"),
                       timeOf(message.take(QStringLiteral("time")).toString(), now));
        m_messages.append(message);
    }
    m_details = seed.value(QStringLiteral("details")).toObject();

    server.on("POST", "/1.0/parvel/messagecenterGetlist",
              [this](const RecordedRequest &r) { return page(r, false); });
    server.on("POST", "/1.0/parvel/messagecenterGetunreadlist",
              [this](const RecordedRequest &r) { return page(r, true); });
    server.on("GET", "/1.0/parvel/messagecenterSetallread", [this](const RecordedRequest &) {
        for (QJsonValueRef value : m_messages) {
            QJsonObject message = value.toObject();
            message.insert(QStringLiteral("isread"), QStringLiteral("1"));
            value = message;
        }
        return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}});
    });
    server.on("POST", "/1.0/parvel/messagecenterSetread", [this](const RecordedRequest &r) {
        const QString subtype = r.formValue(QStringLiteral("subtype")).value_or(QString());
        const QString related = r.formValue(QStringLiteral("aid")).value_or(QString());
        for (QJsonValueRef value : m_messages) {
            QJsonObject message = value.toObject();
            if (message.value(QStringLiteral("subtype")).toString() == subtype &&
                message.value(QStringLiteral("relatedid")).toString() == related) {
                message.insert(QStringLiteral("isread"), QStringLiteral("1"));
                value = message;
            }
        }
        return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}});
    });
    server.on("POST", "/1.0/parvel/messagecenterGetmsginfo", [this](const RecordedRequest &r) {
        return detail(r, QStringLiteral("msginfo"), QStringLiteral("msgID"));
    });
    server.on("POST", "/1.0/parvel/messagecenterGetappointmentinfo", [this](const RecordedRequest &r) {
        return detail(r, QStringLiteral("appointment"), QStringLiteral("aid"));
    });
    server.on("POST", "/1.0/parvel/messagecenterGetfeedbackinfo", [this](const RecordedRequest &r) {
        return detail(r, QStringLiteral("feedback"), QStringLiteral("aid"));
    });
}

ApiReply MessageRoutes::page(const RecordedRequest &request, bool unreadOnly) const
{
    const QString mainType = request.formValue(QStringLiteral("MainType")).value_or(QStringLiteral("0"));
    QJsonArray chosen;
    for (const QJsonValue &value : m_messages) {
        const QJsonObject message = value.toObject();
        if (unreadOnly && message.value(QStringLiteral("isread")).toString() != QLatin1String("0"))
            continue;
        if (!unreadOnly && mainType != QLatin1String("0") &&
            message.value(QStringLiteral("maintype")).toString() != mainType)
            continue;
        chosen.append(message);
    }
    QJsonObject reply = cursorPage(
        chosen, QStringLiteral("id"), request.formValue(QStringLiteral("LastID")).value_or(QString()),
        request.formValue(QStringLiteral("Limit")).value_or(QString()).toInt(), QStringLiteral("MList"));
    reply.insert(QStringLiteral("LastID"), reply.take(QStringLiteral("last_id")));
    reply.remove(QStringLiteral("last_datetime"));
    return ApiReply::json(reply);
}

ApiReply MessageRoutes::detail(const RecordedRequest &request, const QString &kind,
                               const QString &idField) const
{
    const QString id = request.formValue(idField).value_or(QString());
    const QJsonObject replies = m_details.value(kind).toObject();
    if (!replies.contains(id))
        return ApiReply::failure(1, QStringLiteral("消息不存在"));
    QJsonObject reply = replies.value(id).toObject();
    if (!reply.contains(QStringLiteral("result")))
        reply.insert(QStringLiteral("result"), 0);
    return ApiReply::json(reply);
}

} // namespace server
