/*
 * Every renewal goes through the one shared instance. `renew` and `logInSilently` first check
 * whether a log-in finished since the caller's snapshot of `m_finished` already answers it.
 * Otherwise `logIn` either joins the waiters or starts a key exchange followed by the log-in POST.
 * `finish` bumps the count and answers every waiter at once. `m_run` stamps each attempt, so
 * callbacks from an attempt that `forget` or `residentLeft` dropped do nothing.
 */
#include "app/net/LogInRenewal.h"

#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/net/BaseHttpClient.h"
#include "app/net/LMClientAPI.h"
#include "platform/foundation/Log.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <utility>

namespace {

const QString kLogInPath = QStringLiteral("/1.0/customer/login");

} // namespace

LogInRenewal &LogInRenewal::shared()
{
    // Created on the first call and kept for the life of the program.
    static LogInRenewal renewal;
    return renewal;
}

bool LogInRenewal::holdsLogIn()
{
    return LMUserDetail::isLogin();
}

bool LogInRenewal::asksForLogIn(const QByteArray &body)
{
    // A byte search skips parsing JSON for most replies.
    if (!body.contains(kLogInNeeded.toLatin1()))
        return false;
    const QJsonObject reply = QJsonDocument::fromJson(body).object();
    // Both a "need_login" of 1 and a refusal from `screen` are needed.
    return reply.value(kLogInNeeded).toInt() == 1 && BaseHttpClient::screen(reply).has_value();
}

void LogInRenewal::renew(quint64 sentAfter, Then then)
{
    // For example, a request sent at count 3 that sees count 4 with nobody waiting is resent at
    // once. At count 3 it starts or joins a log-in. A log-in under way is always joined.
    if (m_waiting.empty() && sentAfter != m_finished) {
        then(true, std::nullopt); // logged in again since the request was sent
        return;
    }
    logIn(std::move(then));
}

void LogInRenewal::logInSilently(quint64 checkedAfter, Then then)
{
    if (m_waiting.empty() && checkedAfter != m_finished) {
        // Unlike `renew`, this replays the latest outcome rather than assuming success.
        then(m_lastRenewed, m_lastFailure);
        return;
    }
    logIn(std::move(then));
}

void LogInRenewal::logIn(Then then)
{
    if (!m_waiting.empty()) {
        m_waiting.push_back(std::move(then));
        return;
    }
    const std::optional<QJsonObject> stored = LocalData::fetchNormalUserInfo();
    const QString mobile = stored ? stored->value(QLatin1String("name")).toString() : QString();
    const QString password = stored ? stored->value(QLatin1String("psw")).toString() : QString();
    // With no stored number or password nothing is sent and the count stays as it was. This caller
    // alone is answered, with false and no error.
    if (mobile.isEmpty() || password.isEmpty()) {
        pf::log("No password is stored for the silent log-in: the log-in screen opens");
        lost(mobile, std::nullopt);
        then(false, std::nullopt);
        return;
    }
    m_waiting.push_back(std::move(then));
    const quint64 run = ++m_run;
    pf::log("The stored number logs in again silently");
    BaseHttpClient::getAuth(
        nullptr,
        [this, run, mobile, password](const QString &, const QJsonValue &) {
            // The stamp check drops a key exchange whose attempt was forgotten.
            if (run != m_run)
                return;
            const QString signedPath = BaseHttpClient::getAuthUrl(kLogInPath, BaseHttpClient::Post);
            // Sent as it is: its own refusal is never renewed.
            BaseHttpClient::post(
                signedPath, {{QStringLiteral("username"), mobile}, {QStringLiteral("password"), password}},
                nullptr,
                [this, run, mobile](const QString &, const QJsonValue &reply) {
                    if (run != m_run)
                        return;
                    std::optional<pf::HttpError> refusal = BaseHttpClient::screen(reply);
                    // A reply that passes the screen but is not a user record is treated as a
                    // refusal.
                    if (!refusal && !LMClientAPI::isUserReply(reply.toObject()))
                        refusal = BaseHttpClient::serverError(LMClientAPI::kLoginFailed);
                    // The lost-log-in handler runs before the waiters learn of the failure.
                    if (refusal) {
                        lost(mobile, refusal);
                        finish(run, false, refusal);
                        return;
                    }
                    // A resident who logged out meanwhile stays logged out.
                    if (!holdsLogIn()) {
                        finish(run, false, std::nullopt);
                        return;
                    }
                    LMUserDetail::updateUserDetail(LMUserDetail::userDetailWithDic(reply.toObject()));
                    finish(run, true, std::nullopt);
                },
                [this, run](const QString &, const pf::HttpError &error) {
                    if (run == m_run)
                        finish(run, false, error);
                });
        },
        [this, run](const QString &, const pf::HttpError &error) {
            if (run == m_run)
                finish(run, false, error);
        });
}

void LogInRenewal::forget()
{
    m_lost = nullptr;
    m_waiting.clear();
    // Raising the stamp makes an attempt in flight ignore its replies. Its waiters are dropped
    // without an answer.
    ++m_run;
}

void LogInRenewal::residentLeft()
{
    m_waiting.clear();
    ++m_run;
}

void LogInRenewal::finish(quint64 run, bool renewed, const std::optional<pf::HttpError> &failure)
{
    if (run != m_run)
        return;
    // The count rises before the waiters run, so a request each one sends again notes the new
    // count.
    ++m_finished;
    m_lastRenewed = renewed;
    m_lastFailure = failure;
    // Taking the list first means a waiter that renews again starts a fresh log-in instead of
    // adding to the list being walked.
    const std::vector<Then> waiting = std::exchange(m_waiting, {});
    for (const Then &next : waiting)
        next(renewed, failure);
}

void LogInRenewal::lost(const QString &mobile, const std::optional<pf::HttpError> &refusal)
{
    // Only a resident still logged in is sent to the log-in screen.
    if (m_lost && holdsLogIn())
        m_lost(mobile, refusal);
}
