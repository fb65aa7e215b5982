/*
 * Tracks one request per kind for a screen. `begin` refuses a kind that is out or whose answer
 * mark still shows. Otherwise it records an `Out` entry with a fresh child context of the owner,
 * shows the loading HUD and hands the start closure wrapped reply and failure closures. Both end
 * through `finish`, which forgets the entry and closes the spinner, while `drop` and `dropAll`
 * delete the context at once instead. The typed and raw send paths differ only in how their start
 * closures issue the call and unwrap the reply.
 */
#include "app/shell/ScreenRequests.h"

#include "app/common/ISNull.h"
#include "app/common/LMUserDetail.h"
#include "app/shell/AppContext.h"
#include "app/shell/Hud.h"
#include "platform/ui/ProgressHud.h"

namespace {

const QString kNetworkError = QStringLiteral("网络错误");

} // namespace

ScreenRequests::ScreenRequests(QObject *owner) : m_owner(owner) {}

ScreenRequests::~ScreenRequests()
{
    dropAll();
}

bool ScreenRequests::isOut(int kind) const
{
    const auto it = m_out.constFind(kind);
    return it != m_out.constEnd() && it->isOut();
}

bool ScreenRequests::Out::isOut() const
{
    // A request of a resident who has left was cancelled: its reply never comes.
    return context && resident == LMUserDetail::residentGeneration();
}

bool ScreenRequests::isAnswerShown(int kind) const
{
    const auto it = m_answers.constFind(kind);
    // A stored mark counts only while the same HUD still shows the same state and text.
    return it != m_answers.constEnd() && it->hud && *it == shownMark();
}

ScreenRequests::Mark ScreenRequests::shownMark()
{
    pf::Window *window = AppContext::window();
    pf::ProgressHud *hud = window ? pf::ProgressHud::current(window) : nullptr;
    // A spinning or fading HUD gives the empty mark, so only a settled text counts as an answer,
    // and the mark lapses once it starts to fade.
    if (!hud || hud->state() == pf::ProgressHud::State::Spinning || hud->isFading())
        return {};
    return {hud, int(hud->state()), hud->text()};
}

bool ScreenRequests::isAnyOut() const
{
    for (const Out &out : m_out)
        if (out.isOut())
            return true;
    return false;
}

bool ScreenRequests::send(int kind, const Request &request, Reply reply, Failed failed)
{
    return send(
        kind, request.look,
        [&request](QObject *context, BaseHttpClient::Suc suc, BaseHttpClient::Failure failure) {
            BaseHttpClient::httpType(request.type, request.path, request.form, context, std::move(suc),
                                     std::move(failure));
        },
        std::move(reply), std::move(failed));
}

bool ScreenRequests::send(int kind, const Look &look, const Start &start, Reply reply, Failed failed)
{
    return begin(
        kind, look,
        [&start](QObject *context, RawReply answered, BaseHttpClient::Failure failure) {
            start(
                context,
                [answered = std::move(answered)](const QString &, const QJsonObject &data) {
                    answered(data);
                },
                std::move(failure));
        },
        [reply = std::move(reply)](const QJsonValue &data) {
            // The typed reply's object, wrapped into a value for `begin`, is unwrapped again here.
            if (reply)
                reply(data.toObject());
        },
        std::move(failed));
}

bool ScreenRequests::sendRaw(int kind, const Request &request, RawReply reply, Failed failed)
{
    return begin(
        kind, request.look,
        [&request](QObject *context, RawReply answered, BaseHttpClient::Failure failure) {
            // The raw path builds the signed URL itself and calls `rawType`, so the reply arrives
            // as whatever JSON value the body held.
            const QString url = BaseHttpClient::getAuthUrl(request.path, request.type);
            auto suc = [answered = std::move(answered)](const QString &, const QJsonValue &data) {
                answered(data);
            };
            BaseHttpClient::rawType(request.type, url, request.form, context, std::move(suc),
                                    std::move(failure));
        },
        std::move(reply), std::move(failed));
}

bool ScreenRequests::begin(int kind, const Look &look, const RawStart &start, RawReply reply, Failed failed)
{
    // A refused send returns false and shows nothing; a null owner also refuses, since the context
    // needs it as parent.
    if (isOut(kind) || isAnswerShown(kind) || !m_owner)
        return false;
    // A new send of a kind replaces any earlier answer mark of that kind.
    m_answers.remove(kind);
    // The context of a request cancelled when its resident left goes with it.
    delete m_out.take(kind).context.data();
    // Parenting the context to the owner ends it, and with it any reply still due, when the owner
    // goes.
    auto *context = new QObject(m_owner);
    m_out.insert(kind, {context, look.loading.has_value(), LMUserDetail::residentGeneration()});
    if (look.loading)
        hud::showLoading(*look.loading);
    const bool silent = look.onFailure == OnFailure::Silent;
    const double seconds = look.seconds;
    // The failure path runs `finish` first, then shows the text unless the request is silent, and
    // runs `failed` last.
    auto fail = [this, kind, silent, seconds, failed = std::move(failed)](const QString &text) {
        finish(kind);
        if (!silent)
            hud::showErrMsg(text, seconds);
        if (failed)
            failed();
    };
    start(
        context,
        [this, kind, fail, reply = std::move(reply),
         emptyFails = look.onEmpty == OnEmpty::Fail](const QJsonValue &data) {
            // With `OnEmpty::Fail`, an empty reply takes the failure path with the network-error
            // text, which also closes the spinner.
            if (emptyFails && ISNull::isNilOfSender(data)) {
                fail(kNetworkError);
                return;
            }
            finish(kind);
            // Comparing the HUD mark before and after `reply` tells whether `reply` put up its own
            // text; a success text shown there is stored, so a second tap of this kind is refused
            // until it fades.
            const Mark before = shownMark();
            // `reply` may end the screen and destroy this object; the weak pointer then expires
            // and nothing more of this object is touched.
            const std::weak_ptr<int> alive = m_lifetime;
            if (reply)
                reply(data);
            if (alive.expired())
                return;
            if (const Mark after = shownMark(); after.hud && !(after == before))
                m_answers.insert(kind, after);
        },
        [fail](const QString &, const pf::HttpError &error) { fail(failureText(error)); });
    return true;
}

void ScreenRequests::finish(int kind)
{
    // `take` removes the entry, so `isOut` is already false when `reply` or `failed` runs.
    const Out out = m_out.take(kind);
    // The context is deleted later rather than at once, since `finish` runs from within the reply
    // or failure delivered for it.
    if (out.context)
        out.context->deleteLater();
    if (out.loading)
        hud::hideSpinning();
}

void ScreenRequests::drop(int kind)
{
    // `value` gives an empty `Out` for an unknown kind, so dropping a kind never sent only clears
    // its mark.
    const Out out = m_out.value(kind);
    // Deleting the context at once drops a reply already queued for it.
    delete out.context.data();
    m_out.remove(kind);
    m_answers.remove(kind);
    if (out.loading)
        hud::hideSpinning();
}

void ScreenRequests::dropAll()
{
    // The keys are copied first because `drop` removes entries from `m_out` during the loop.
    const QList<int> kinds = m_out.keys();
    for (int kind : kinds)
        drop(kind);
}

QString ScreenRequests::failureText(const pf::HttpError &error)
{
    // An empty description falls back to the generic network-error text.
    return error.description.isEmpty() ? kNetworkError : error.description;
}
