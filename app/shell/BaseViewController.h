// The base of screens that send their requests through one tagged operation and receive every good reply
// in `reponseDatas`, told apart by the tag. Failures and empty replies are shown by the base itself.
#pragma once

#include "app/net/BaseHttpClient.h"
#include "app/shell/PVBaseViewController.h"
#include "app/shell/TaggedRequest.h"

#include <QJsonObject>
#include <QVariantMap>

class BaseViewController : public PVBaseViewController {
    Q_OBJECT
public:
    enum RequestType {
        Get = BaseHttpClient::Get,
        Post = BaseHttpClient::Post,
        Put = BaseHttpClient::Put,
        Delete = BaseHttpClient::Delete
    };

    // Paths are signed by the client; this hands the path back unchanged.
    QString signRequestURL(const QString &path) const { return path; }
    // Sends the request; a good, non-empty reply reaches `reponseDatas` with `tag`; an empty reply shows
    // "网络错误", a failure its text, each for 1 s.
    void addRequestOperation(const QString &path, const BaseHttpClient::Params &dict, int tag,
                             int requestType);

    virtual void reponseDatas(const QJsonObject &data, int tag);
    // Never called by the base.
    virtual void reponseError(const pf::HttpError &error, int tag);
    // Called once for every request of `addRequestOperation`, after the base has handled its reply,
    // empty reply or failure; empty in the base. Screens stop their indicators here.
    virtual void requestDidFinish(int tag, RequestOutcome outcome);
};
