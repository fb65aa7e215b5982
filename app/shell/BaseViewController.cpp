#include "app/shell/BaseViewController.h"

#include "app/common/ISNull.h"
#include "app/shell/Hud.h"

void BaseViewController::addRequestOperation(const QString &path, const BaseHttpClient::Params &dict, int tag,
                                             int requestType)
{
    BaseHttpClient::httpType(
        requestType, path, dict, this,
        [this, tag](const QString &, const QJsonObject &reply) {
            if (ISNull::isNilOfSender(reply)) {
                hud::showNetworkError();
                return;
            }
            reponseDatas(reply, tag);
        },
        [](const QString &, const pf::HttpError &error) { hud::showErrMsg(error.description, 1.0); });
}

void BaseViewController::reponseDatas(const QJsonObject &, int) {}

void BaseViewController::reponseError(const pf::HttpError &, int) {}
