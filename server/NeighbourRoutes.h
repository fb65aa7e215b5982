// The neighbour page of the local server, seeded from "state/neighbours.json": POST "/1.0/linli" answers
// the address of the page of the resident's current community under "url" (a community without a page is
// refused with a "reason"). The request names no community, so the server follows it: the resident of the
// last successful log-in ("residents": mobile number → the community of the account's record; before any
// log-in "defaultMobile"), moved by each PUT "/1.0/customer/community" the server accepts ("community_id").
// The pages ("pages": community id → file name) are files of the sample's "files" folder. The residents'
// communities and the one followed are kept (`saved`), so a community saved outlives a restart.
#pragma once

#include "server/ApiReply.h"
#include "server/StateRoutes.h"

#include <QHash>
#include <QJsonObject>

namespace server {

class NeighbourRoutes : public StateRoutes {
public:
    QString name() const override { return QStringLiteral("neighbours"); }
    void install(ApiServer &server, const QJsonObject &seed) override;
    QJsonObject saved() const override;
    void restore(const QJsonObject &saved) override;

private:
    ApiReply page() const;

    QHash<QString, QString> m_communities; // mobile number → current community id
    QString m_mobile;
    QJsonObject m_pages;
};

} // namespace server
