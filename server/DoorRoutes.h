// The door side of the local server, seeded from "state/door.json": the doors that open or refuse, and
// door access between residents (applications, answers, grants, re-grants and revocations) with their
// histories. A request acts for the resident of the account its signing key logged in as (see
// AccountBook); a request acting for no account acts for nobody. One copy serves every account, since
// grants pass between them.
//
// Every account is a resident of the doors, found by his number (a grant's "mobile", an application's
// "account") or his user id (an application's "cid"): the seed's "residents" (mobile → "cid", "name",
// "isgranted", "communities": the ones he may grant in) with their door data, and every other account,
// a number registered since, with his user id as "cid", the name he gave himself (else his number) and
// no right to grant ("isgranted" "0", no grantable community) until the property makes him a granter; he
// can be granted, apply and see what concerns him. A name an account gives himself stands for the seed's
// in the records made from then on. The seed's "people" (cid → name) are residents without an account.
//
// Every change is checked against the resident who asks, whatever the app sent: a grant, approval or
// re-grant names a community ("bid") among his grantable ones, an answered application ("applyid") was
// addressed to him, a re-grant's "toid" is someone he granted before, and a revocation's "aid" is his
// own grant; anything else is refused with {"result": 1, "reason": …}.
//
// Routes (all under "/1.0/parvel/"): POST doorGet and doorOpen / doorOpen1 ("qrcode"); GET
// userCommunitylist, authorizationIsgranted ("isgranted" as the text "1" or "0"),
// authorizationGetList4topByToID (records addressed to the resident), authorizationGetList4top (records
// he sent); POST applyApply4mobile, applyApply1, applyApprove, authorizationAuthorize4mobile,
// authorizationAuthorize, authorizationUnauthorize, applyGethistorylist, authorizationGethistorylist.
#pragma once

#include "server/ApiReply.h"
#include "server/RecordedRequest.h"
#include "server/StateRoutes.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <optional>

namespace server {

class DoorRoutes : public StateRoutes {
public:
    static constexpr int kRefused = 1;

    QString name() const override { return QStringLiteral("door"); }
    void install(ApiServer &server, const QJsonObject &seed) override;
    QJsonObject saved() const override;
    void restore(const QJsonObject &saved) override;
    bool sharedByAccounts() const override { return true; }

private:
    struct Resident {
        QString mobile;
        QString cid;
        QString name;
        QString isgranted;
        QJsonArray communities;
    };

    Resident asker(const RecordedRequest &request) const;
    std::optional<Resident> residentByMobile(const QString &mobile) const;
    QString personName(const QString &cid) const;
    QJsonObject grantableCommunity(const Resident &resident, const QString &bid) const;
    QJsonArray listWhere(const char *side, const QString &cid) const;
    QString nextId();
    void addAuthHistory(const QJsonObject &record);
    void addApplyHistory(const QString &fromid, const QString &toid, const QString &status);

    ApiReply doorGet(const RecordedRequest &request) const;
    ApiReply doorOpen(const RecordedRequest &request) const;
    ApiReply apply(const Resident &from, const QString &toCid, const QString &memo);
    ApiReply applyByMobile(const RecordedRequest &request);
    ApiReply applyByCid(const RecordedRequest &request);
    ApiReply approve(const RecordedRequest &request);
    ApiReply grantByMobile(const RecordedRequest &request);
    ApiReply grantAgain(const RecordedRequest &request);
    ApiReply revoke(const RecordedRequest &request);
    ApiReply applyHistory(const RecordedRequest &request) const;
    ApiReply authHistory(const RecordedRequest &request) const;

    QHash<QString, Resident> m_residents; // mobile → resident, of the seed
    QJsonObject m_people;                 // cid → name, residents and the people of the sample records
    QJsonObject m_doors;                  // door code → {"address", "name", "refusal"}
    QJsonArray m_records;                 // access records, newest first
    QJsonArray m_authHistory;             // {"fromid", "toid", "bid", "modifiedtime", "usertype"}
    QJsonArray m_applyHistory;            // {"fromid", "toid", "modifiedtime", "status"}
    const ApiServer *m_server = nullptr;  // the server installed on, which knows who acts
    int m_nextId = 9001;
};

} // namespace server
