// The complaint and repair side of the local server, seeded from "state/repairs.json" ("firstPhotoId",
// "firstOrderId", both counting on from there; "categories", id → name; the resident's records
// "repairs", "complains" and "personal", newest first; "details", by record id, what the detail of a
// seeded record answers; "plans", by record id, the notes and times of a seeded record's steps):
//  - POST "/1.0/photo": a multipart upload whose part "file" holds a picture UploadedPicture takes is
//    kept as the resident's photo (PhotoStore, served unsigned under "/photos/") and answered
//    {"ok": "1", "id": <new>}; any other is refused with {"ok": "0", "result": 1, "reason": <words>},
//    keeping nothing (the app's reply filter shows the words of a "result" other than 0);
//  - POST "/1.0/repair", "/1.0/complain" and "/1.0/personalRepairsInfo/create": a new order,
//    {"id", "create_time" (now, seconds since 1970), "lucky": "0"}, which heads its record list as
//    submitted and not yet accepted (state "0"), with a detail made from it and a progress that waits;
//    one without "content" is refused. The photos its "picture_id" names ("|" between the ids) are the
//    record's, those of the resident that no record holds yet; its detail answers their addresses, in
//    the detail's "info" as "photos" (texts) and for a public repair or a complaint also beside it
//    ("photos": [{"fullUrl"}]);
//  - GET "/1.0/eweixiu": the address of the repair partner's page for the resident, "/eweixiu/<partner
//    token>", a random token of his own kept with his repairs;
//  - GET "/eweixiu/<partner token>", unsigned: the partner's order form (RepairPartnerPage), the token in
//    a hidden field, and a random form token made for this page in another;
//  - POST "/eweixiu/order", unsigned: the partner's form sends the token ("partner"), its form token
//    ("form"), what is broken ("item", "<category id>|<item>" of the personal categories 1 to 3), an
//    optional "note" and "visit" time; a personal repair is filed for the resident the token names, as by
//    "/1.0/personalRepairsInfo/create", and the answer is a page naming its number, or a page asking for
//    a choice when none (or an unknown one) came. A form token that filed a repair is kept with the
//    resident's repairs (over a restart too), and the same form sent again files nothing and answers
//    that repair's page again; a form without a form token (of 64 characters at most) files nothing and
//    asks for the page to be opened again;
//    both partner routes act for that resident whoever signed last, and a token of nobody's (the
//    address lost, say) files nothing and answers a page in words saying the resident is not known;
//  - POST "/suggestion/praise", unsigned: the praise page ("/suggestion/praise" of the site) sends whom
//    the resident praises ("target", one of the page's choices) and optional "words" (200 characters at
//    most); the answer is a page of thanks, or one asking again; nothing is kept;
//  - GET "/1.0/repair" and "/1.0/complain" ("page", "pagesize"): the records under "repairs" (and
//    "Repair") or "complains", each carrying the count as "total"; GET
//    "/1.0/personalRepairsInfo/getList": every personal repair under "list";
//  - GET "/1.0/repair/<id>" (a public repair or a complaint) and POST "/1.0/personalRepairsInfo/getInfo"
//    ("repairs_id"): the record's detail, its "info" carrying the record's "state" and "shop_state";
//    POST "/1.0/repair/getPlan" and "/1.0/personalRepairsInfo/getPlan" ("repairs_id"): its progress
//    under "plan", worked out of the record as its list row stands (RepairProgress), its last step
//    named as the list words the row. A record the resident does not have is refused with "记录不存在";
//  - POST "/1.0/complain/comments" ("complain_id" of a complaint or a public repair, "is_consent" "1"
//    satisfied or "0" not, "final_evaluate_note") and POST "/1.0/personalRepairsInfo/score"
//    ("repairs_id", "score" "1" or "0", "content"): rates a finished record (state "4"; a repair also
//    when its shop state is "6"), once: the rating is kept on it ("is_consent", "final_evaluate_note"
//    and "final_evaluate_time"; for a personal repair "sorce", "sorce_note" and "sorce_time", which its
//    list row and detail carry), a complaint or public repair then has state "99" (rated: the app offers
//    no rating; a shop state "6" becomes "7") and its progress ends with "评价完成", while a personal
//    repair keeps its state and shop state, and with them its list word, and its progress ends with
//    "已评价"; the rating step's note is "满意" or "不满意" and the words. A record not finished, one
//    rated already (a personal repair by its "sorce"), a choice other than "0" or "1" and words over 200
//    characters are refused in words.
// The records are those of the resident the requests act for (the property-fee side tells).
#pragma once

#include "server/ApiReply.h"
#include "server/PhotoStore.h"
#include "server/RecordedRequest.h"
#include "server/RepairProgress.h"
#include "server/StateRoutes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <initializer_list>
#include <optional>

namespace server {

class PropertyFeeRoutes;

class RepairRoutes : public StateRoutes {
public:
    explicit RepairRoutes(const PropertyFeeRoutes &residents) : m_residents(residents) {}

    QString name() const override { return QStringLiteral("repairs"); }
    void install(ApiServer &server, const QJsonObject &seed) override;
    QJsonObject saved() const override;
    void restore(const QJsonObject &saved) override;
    QStringList pictures(const QJsonObject &saved) const override;
    bool claims(const RecordedRequest &request) const override;

    // How many complaints the resident has filed, as the personal centre counts them.
    qsizetype complaintCount() const { return m_complains.size(); }

private:
    using Kind = RepairProgress::Kind;
    // Where a record stands: its kind and its row in that kind's list.
    struct Place {
        Kind kind;
        qsizetype row;
    };

    ApiReply photo(const RecordedRequest &request);
    ApiReply order(Kind kind, const RecordedRequest &request);
    ApiReply partnerOrder(const RecordedRequest &request);
    ApiReply partnerForm(const RecordedRequest &request) const;
    static ApiReply partnerPage(const QString &body);
    // The page that answers the form that filed the repair `filed` ({"id", "category", "item", "visit"}).
    ApiReply partnerFiled(const QJsonObject &filed) const;
    // Files a new record of `kind` for the current resident and answers it.
    QJsonObject file(Kind kind, const QString &content, const QString &category, const QString &community,
                     const QString &shop);
    // The record `id` among the lists of `kinds`; none when the resident has no such record.
    std::optional<Place> find(const QString &id, std::initializer_list<Kind> kinds) const;
    ApiReply detail(const QString &id, std::initializer_list<Kind> kinds) const;
    ApiReply plan(const QString &id, std::initializer_list<Kind> kinds) const;
    ApiReply rate(const QString &id, std::initializer_list<Kind> kinds, const QString &choice,
                  const QString &words);
    QJsonArray &list(Kind kind);
    const QJsonArray &list(Kind kind) const;

    const PropertyFeeRoutes &m_residents;
    ApiServer *m_server = nullptr;
    QJsonObject m_categories;
    QJsonArray m_repairs;
    QJsonArray m_complains;
    QJsonArray m_personal;
    QJsonObject m_details; // record id → the detail of a seeded record, as answered
    QJsonObject m_plans;   // record id → the progress of a seeded record
    // The resident's photos; of those no record holds, the 30 latest are kept.
    PhotoStore m_photos{QStringLiteral("p"), QStringLiteral("照片"), 30};
    qint64 m_nextOrder = 1;
    QString m_partnerToken; // names the resident on the repair partner's page
    // Form token → the repair the partner's form filed with it, as partnerFiled takes it.
    QJsonObject m_partnerForms;
};

} // namespace server
