/*
 * Sends one tagged request through the client; `finished` hears how it ended after the reply or
 * the shown error was handled.
 */
#include "app/shell/TaggedRequest.h"

#include "app/common/ISNull.h"
#include "app/shell/Hud.h"

void sendTaggedRequest(const QString &path, const BaseHttpClient::Params &dict, int tag, int requestType,
                       QObject *context, std::function<void(const QJsonObject &data, int tag)> reply,
                       std::function<void(int tag, RequestOutcome outcome)> finished)
{
    BaseHttpClient::httpType(
        requestType, path, dict, context,
        [tag, reply = std::move(reply), finished](const QString &, const QJsonObject &data) {
            // An empty reply shows the network error and never reaches `reply`; `finished` hears
            // `EmptyReply` instead.
            if (ISNull::isNilOfSender(data)) {
                hud::showNetworkError();
                if (finished)
                    finished(tag, RequestOutcome::EmptyReply);
                return;
            }
            reply(data, tag);
            if (finished)
                finished(tag, RequestOutcome::Reply);
        },
        [tag, finished](const QString &, const pf::HttpError &error) {
            // A failure shows the error's description for one second, then `finished` hears
            // `Failure`.
            hud::showErrMsg(error.description, 1.0);
            if (finished)
                finished(tag, RequestOutcome::Failure);
        });
}
