/*
 * Records the resident's invitations by mobile number and lists them: invite() adds or refreshes a
 * record and records() pages the list. Only the records are saved and restored; the refused
 * numbers are read from the seed at each install.
 */
#include "server/InvitationRoutes.h"

#include "server/ApiServer.h"
#include "server/CursorPage.h"

#include <QRegularExpression>

namespace server {

void InvitationRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    // Kept for invite(), which stamps records with the server's clock, so install must run before
    // any invite.
    m_server = &server;
    m_records = seed.value(QStringLiteral("records")).toArray();
    m_refused.clear();
    for (const QJsonValue &number : seed.value(QStringLiteral("refused")).toArray())
        m_refused.append(number.toString());
    server.on("GET", "/1.0/invite", [this](const RecordedRequest &r) { return invite(r); });
    server.on("GET", "/1.0/inviteRecord", [this](const RecordedRequest &r) { return records(r); });
}

QJsonObject InvitationRoutes::saved() const
{
    return QJsonObject{{QStringLiteral("records"), m_records}};
}

void InvitationRoutes::restore(const QJsonObject &saved)
{
    m_records = saved.value(QStringLiteral("records")).toArray();
}

ApiReply InvitationRoutes::invite(const RecordedRequest &request)
{
    static const QRegularExpression mobilePattern(QStringLiteral("^1\\d{10}$"));
    const QString mobile = request.queryValue(QStringLiteral("mobile")).value_or(QString()).trimmed();
    // A number that, after trimming, does not match "1" plus ten digits, or one on the refused
    // list, is answered "ok" 0 with "result" 0, and nothing is recorded.
    if (!mobilePattern.match(mobile).hasMatch() || m_refused.contains(mobile))
        return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("ok"), 0}});
    const QString now = QString::number(m_server->now());
    const auto invited =
        std::find_if(m_records.begin(), m_records.end(), [&mobile](const QJsonValue &record) {
            return replyText(record.toObject().value(QStringLiteral("mobile"))) == mobile;
        });
    // A new number starts with status "2" and "register_time" "0". An invited one keeps both and
    // only gets a fresh "create_time", so it is never listed twice.
    if (invited == m_records.end()) {
        m_records.append(QJsonObject{{QStringLiteral("mobile"), mobile},
                                     {QStringLiteral("create_time"), now},
                                     {QStringLiteral("status"), QStringLiteral("2")},
                                     {QStringLiteral("register_time"), QStringLiteral("0")}});
    } else {
        QJsonObject record = invited->toObject();
        record.insert(QStringLiteral("create_time"), now);
        *invited = record;
    }
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("ok"), 1}});
}

ApiReply InvitationRoutes::records(const RecordedRequest &request) const
{
    // "inviteCount" is the whole list's count, whatever page numberedPage cuts.
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0},
                                      {QStringLiteral("inviteRecord"), numberedPage(m_records, request)},
                                      {QStringLiteral("inviteCount"), QString::number(m_records.size())}});
}

} // namespace server
