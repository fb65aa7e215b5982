#include "app/shell/TaggedRequest.h"

#include "app/common/ISNull.h"
#include "app/shell/Hud.h"

void sendTaggedRequest(const QString &path, const BaseHttpClient::Params &dict, int tag, int requestType,
                       QObject *context, std::function<void(const QJsonObject &data, int tag)> reply)
{
    BaseHttpClient::httpType(
        requestType, path, dict, context,
        [tag, reply = std::move(reply)](const QString &, const QJsonObject &data) {
            if (ISNull::isNilOfSender(data)) {
                hud::showNetworkError();
                return;
            }
            reply(data, tag);
        },
        [](const QString &, const pf::HttpError &error) { hud::showErrMsg(error.description, 1.0); });
}
