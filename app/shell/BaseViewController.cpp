/*
 * Routes each tagged request's reply to reponseDatas and its end to requestDidFinish, each with
 * the request's tag.
 */
#include "app/shell/BaseViewController.h"

#include "app/shell/TaggedRequest.h"

void BaseViewController::addRequestOperation(const QString &path, const BaseHttpClient::Params &dict, int tag,
                                             int requestType)
{
    sendTaggedRequest(
        path, dict, tag, requestType, this,
        [this](const QJsonObject &reply, int replyTag) { reponseDatas(reply, replyTag); },
        [this](int replyTag, RequestOutcome outcome) { requestDidFinish(replyTag, outcome); });
}

// The three defaults are empty, so a screen overrides only what it needs.
void BaseViewController::reponseDatas(const QJsonObject &, int) {}

void BaseViewController::reponseError(const pf::HttpError &, int) {}

void BaseViewController::requestDidFinish(int, RequestOutcome) {}
