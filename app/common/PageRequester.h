// What sends the page requests of a `PagedOrderList` made from a tag and a path: the base screens, through
// their tagged request. A good, non-empty reply reaches `arrived`; an empty reply or a failure (which the
// sender shows to the resident) reaches `failed`. Nothing arrives once `context` is gone.
#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>

class PageRequester {
public:
    virtual ~PageRequester() = default;
    virtual void requestPage(const QString &path, int tag, QObject *context,
                             std::function<void(const QJsonObject &reply)> arrived,
                             std::function<void()> failed) = 0;
};
