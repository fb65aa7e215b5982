// The server-driven home configuration and the More screen's list.
#pragma once

#include "app/net/BaseHttpClient.h"

#include <QString>

class LMNoticeAPI {
public:
    using Suc = BaseHttpClient::Suc;
    using Failure = BaseHttpClient::Failure;

    static QString homeNoticeWithCommunityID(const QString &communityID, QObject *context, Suc blockSuc,
                                             Failure blockFailed);
    // Signed but screened by its own rule: a JSON array reaches the success closure as {"result": array};
    // a dictionary with "code" fails with its "message" (or "服务器错误"); every other reply fails too.
    static QString getMoreCalssWithCommunityID(const QString &communityID, QObject *context, Suc blockSuc,
                                               Failure blockFailed);
};
