#include "app/shell/TaggedRequest.h"

#include "app/common/ISNull.h"
#include "app/shell/Hud.h"

void sendTaggedRequest(const QString &path, const BaseHttpClient::Params &dict, int tag, int requestType,
                       QObject *context, std::function<void(const QJsonObject &data, int tag)> reply,
                       std::function<void(int tag)> failed)
{
    BaseHttpClient::httpType(
        requestType, path, dict, context,
        [tag, reply = std::move(reply), failed](const QString &, const QJsonObject &data) {
            if (ISNull::isNilOfSender(data)) {
                hud::showNetworkError();
                if (failed)
                    failed(tag);
                return;
            }
            reply(data, tag);
        },
        [tag, failed](const QString &, const pf::HttpError &error) {
            hud::showErrMsg(error.description, 1.0);
            if (failed)
                failed(tag);
        });
}
