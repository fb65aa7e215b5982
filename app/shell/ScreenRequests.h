// The one way a screen asks the server. At most one request of a kind is out at a time: sending a kind
// that is still out does nothing and answers false, so a second tap waits for the first reply. While a
// request is out its loading HUD spins when it has one; a good reply closes that HUD (only while it still
// spins, so a message another operation put up stays) and reaches `reply`; an empty reply shows
// "网络错误" and a failure its text, each for the request's time, unless the request is silent, and then
// `failed` runs. Nothing arrives once the owner or this object is gone. A raw request (`sendRaw`) is the
// same, except that its reply is not screened: whatever JSON value the body held (a list, say) reaches
// `reply`, and only an empty one (null, `[]`, `{}`, a number) follows `onEmpty`.
// A good reply whose closure put up a HUD mark (a success or an error text) is the answer to the tap that
// sent it: while that mark shows (until it starts to fade), a send of the same kind is refused too, so a
// second tap that lands after a fast reply does not send again. A failure's mark never holds a retry back.
#pragma once

#include "app/net/BaseHttpClient.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class ScreenRequests {
public:
    enum class OnFailure { Show, Silent };
    enum class OnEmpty { Fail, Reply };

    // How a request shows itself.
    struct Look {
        // The loading HUD's text while the request is out (a null text is the HUD's default); none
        // when unset.
        std::optional<QString> loading = std::nullopt;
        OnFailure onFailure = OnFailure::Show;
        // How long the failure's text stays, in seconds.
        double seconds = 1.0;
        // Whether an empty reply (`{}`, null) is a failure or reaches `reply` as it is.
        OnEmpty onEmpty = OnEmpty::Fail;
    };

    struct Request {
        int type = BaseHttpClient::Get;
        QString path = {};
        BaseHttpClient::Params form = {};
        Look look = {};
    };

    using Reply = std::function<void(const QJsonObject &data)>;
    using RawReply = std::function<void(const QJsonValue &data)>;
    using Failed = std::function<void()>;
    // Sends a request of a typed API operation with the given context and closures.
    using Start =
        std::function<void(QObject *context, BaseHttpClient::Suc suc, BaseHttpClient::Failure failure)>;

    explicit ScreenRequests(QObject *owner);
    ~ScreenRequests();
    ScreenRequests(const ScreenRequests &) = delete;
    ScreenRequests &operator=(const ScreenRequests &) = delete;

    bool send(int kind, const Request &request, Reply reply, Failed failed = {});
    bool send(int kind, const Look &look, const Start &start, Reply reply, Failed failed = {});
    // Sends `request` with its path signed as given and its reply unscreened.
    bool sendRaw(int kind, const Request &request, RawReply reply, Failed failed = {});
    bool isOut(int kind) const;
    // Whether the mark a good reply of `kind` put up still shows.
    bool isAnswerShown(int kind) const;
    bool isAnyOut() const;
    // Forgets the request of `kind` (or every request): its reply and failure are dropped and its HUD,
    // if it still spins, is closed.
    void drop(int kind);
    void dropAll();

    // How a failure reads: the error's text, or "网络错误" when it has none.
    static QString failureText(const pf::HttpError &error);

private:
    struct Out {
        QPointer<QObject> context;
        bool loading = false;
        quint64 resident = 0; // LMUserDetail::residentGeneration() at the send
        bool isOut() const;
    };
    // Sends a request with the context, a closure for its reply value and one for its failure.
    using RawStart =
        std::function<void(QObject *context, RawReply answered, BaseHttpClient::Failure failure)>;
    bool begin(int kind, const Look &look, const RawStart &start, RawReply reply, Failed failed);
    // Ends the request of `kind`: forgets it and closes its loading HUD.
    void finish(int kind);

    // What the HUD showed: the HUD (null when none is up), its state and its text.
    struct Mark {
        QPointer<QObject> hud;
        int state = 0;
        QString text;
        bool operator==(const Mark &other) const = default;
    };
    static Mark shownMark();

    QPointer<QObject> m_owner;
    QHash<int, Out> m_out;
    // The marks good replies put up, by kind.
    QHash<int, Mark> m_answers;
    // Expires with this object, so a reply closure that ended its screen is not followed up.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
};
