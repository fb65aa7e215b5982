// Keeps the resident who is logged in on the device logged in on the server. A server that forgot the
// log-in (its state started over, or it refused the signing pair so that keys were exchanged again)
// acts for nobody; the client then logs the resident in again once, silently, with the stored re-login
// number and password (a key exchange, then the log-in, as the start-up's silent log-in does), stores the
// new user record and sends the refused request once more. Requests refused together wait for that one
// log-in; a request sent before a log-in of this kind finished is sent again without another.
//
// A log-in the server refuses (the password changed, the account gone) hands the resident to the app's
// handler for a lost log-in (the log-in screen with the server's word), and so does a resident without a
// stored password; one that fails on the way (the network, a broken answer) keeps the resident logged in.
// Either way the waiting requests fail with the log-in's error.
//
// The silent log-in the device check leads to (at start and on each return to the foreground) is a log-in
// of this kind too, so that the two never both run: it joins one under way, takes the outcome of one that
// finished since the device check was sent, and else runs the one that requests refused meanwhile wait
// for. Everything runs on the main thread.
#pragma once

#include "platform/http/HttpError.h"

#include <QJsonValue>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

class LogInRenewal {
public:
    // The server's name for a refusal for want of a log-in: a failed reply with this entry 1.
    static inline const QString kLogInNeeded = QStringLiteral("need_login");

    // The log-in of `mobile` is lost: `refusal` is the server's refusal of the stored password (code 999,
    // its text), none when no password is stored.
    using LostHandler =
        std::function<void(const QString &mobile, const std::optional<pf::HttpError> &refusal)>;
    // What a waiting request learns: whether the resident is logged in again (send it once more), else
    // the error that ended the log-in (none when none was tried: answer the request as it was answered).
    using Then = std::function<void(bool renewed, const std::optional<pf::HttpError> &failure)>;

    static LogInRenewal &shared();

    // Whether a resident is logged in on the device, so that a log-in the server lost is renewed.
    static bool holdsLogIn();
    // Whether `body` refuses a request for want of a log-in.
    static bool asksForLogIn(const QByteArray &body);

    // How many renewals have finished; a request notes it when it is sent.
    quint64 finished() const { return m_finished; }
    // The server forgot the log-in for a request sent when `finished()` was `sentAfter`.
    void renew(quint64 sentAfter, Then then);
    // The silent log-in of a device check sent when `finished()` was `checkedAfter`: `then` learns its
    // outcome, or that of the log-in it joined or that finished since.
    void logInSilently(quint64 checkedAfter, Then then);

    void setLogInLost(LostHandler handler) { m_lost = std::move(handler); }
    // The app ends: its handler and a renewal under way are forgotten (its requests get no answer, as
    // none of the requests the end of the app leaves out does).
    void forget();
    // The resident logged in leaves: a renewal under way for him is forgotten, so that it neither finishes
    // nor keeps the next resident's renewals waiting.
    void residentLeft();

private:
    LogInRenewal() = default;
    // Joins the log-in under way, or logs in with the stored number and password.
    void logIn(Then then);
    void finish(quint64 run, bool renewed, const std::optional<pf::HttpError> &failure);
    void lost(const QString &mobile, const std::optional<pf::HttpError> &refusal);

    LostHandler m_lost;
    std::vector<Then> m_waiting; // non-empty while a renewal runs
    quint64 m_finished = 0;
    bool m_lastRenewed = false; // the outcome of the latest log-in that finished
    std::optional<pf::HttpError> m_lastFailure;
    quint64 m_run = 0; // the renewal under way, so that one forgotten cannot finish a later one
};
