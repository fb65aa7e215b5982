// The tagged request of the base screens, for any screen: the request goes through the service client,
// a good, non-empty reply reaches `reply` with `tag`; an empty reply shows "网络错误", a failure its text,
// each for 1 s. Nothing arrives once `context` is gone, so a screen drops the replies of requests it no
// longer waits for by deleting their context.
#pragma once

#include "app/net/BaseHttpClient.h"

#include <QJsonObject>
#include <QObject>
#include <functional>

// How a tagged request ended.
enum class RequestOutcome { Reply, EmptyReply, Failure };

// `finished`, when given, runs once for every request after the reply, the empty-reply mark or the
// failure text was handled.
void sendTaggedRequest(const QString &path, const BaseHttpClient::Params &dict, int tag, int requestType,
                       QObject *context, std::function<void(const QJsonObject &data, int tag)> reply,
                       std::function<void(int tag, RequestOutcome outcome)> finished = {});
