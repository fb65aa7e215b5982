/*
 * Serves public repairs, complaints and personal repairs: filing them through the app's routes or
 * the partner form page, listing and paging them, and answering their detail, progress and rating.
 * Three JSON arrays hold the records newest-first. file() is the one place a record is made,
 * numbering it from m_nextOrder and stamping the logged-in resident. find() locates a record by id
 * across the kinds a route allows, for detail, plan and rate. Photos go through the photo store
 * and are joined to a record by its id once it is filed. The partner token made at install ties
 * the form page to the resident, and m_partnerForms remembers each form token's filing so that a
 * resent form files nothing new. install must run before restore and the handlers.
 */
#include "server/RepairRoutes.h"

#include "server/ApiServer.h"
#include "server/PageToken.h"
#include "server/PropertyFeeRoutes.h"
#include "server/RepairPartnerPage.h"

#include <QDateTime>
#include <algorithm>

namespace server {

namespace {

QString formText(const RecordedRequest &request, const char *key)
{
    // A missing field and an empty one both come back as an empty string.
    return request.formValue(QString::fromLatin1(key)).value_or(QString());
}

// Page "page" of `records` ("pagesize" rows, 10 by default), each row carrying the count as "total".
QJsonArray recordPage(const QJsonArray &records, const RecordedRequest &request)
{
    // A missing page, or one below 1, becomes 1; pagesize defaults to 10 and is capped at 50, so
    // page 2 with the default size serves rows 10 to 19. "total" is the whole list's count as
    // text, not the page's.
    const int number = std::max(1, request.queryValue(QStringLiteral("page")).value_or(QString()).toInt());
    int size = request.queryValue(QStringLiteral("pagesize")).value_or(QString()).toInt();
    size = size > 0 ? std::min(size, 50) : 10;
    QJsonArray rows;
    for (qsizetype i = qsizetype(number - 1) * size; i < records.size() && rows.size() < size; ++i) {
        QJsonObject row = records.at(i).toObject();
        row.insert(QStringLiteral("total"), QString::number(records.size()));
        rows.append(row);
    }
    return rows;
}

// This text is shared by detail, plan and rate whenever find() finds no record.
const QString kRepairNoRecord = QStringLiteral("记录不存在");
// The state of a rated record, and the shop state of a repair the shop closed, which may be rated.
const QString kRepairRated = QStringLiteral("99");
const QString kRepairShopClosed = QStringLiteral("6");
// The rating words' limit is counted in QChars after the form value arrives, not in bytes.
constexpr qsizetype kRatingWordsLimit = 200;

// The detail of a record filed here with the photos at `photos`: its "info" (for a public repair or a
// complaint also the repair record's fields beside it).
QJsonObject madeRepairDetail(bool personal, const QJsonObject &record, const QStringList &photos)
{
    // Personal records store their category under "category_name" and the others under
    // "categoryName", as file() writes them.
    const QString categoryName =
        record.value(QLatin1String(personal ? "category_name" : "categoryName")).toString();
    // info starts at state "0" and shop state "0", but detail() overwrites both from the record,
    // so these are only placeholders. Photos appear here as plain address strings.
    const QJsonObject info{
        {QStringLiteral("id"), record.value(QStringLiteral("id"))},
        {QStringLiteral("state"), QStringLiteral("0")},
        {QStringLiteral("frontStart"), QStringLiteral("0")},
        {QStringLiteral("type"), record.value(QStringLiteral("type")).toString(QStringLiteral("1"))},
        {QStringLiteral("content"), record.value(QStringLiteral("content"))},
        {QStringLiteral("photo"), QString()},
        {QStringLiteral("create_time"), record.value(QStringLiteral("create_time"))},
        {QStringLiteral("customer_name"), record.value(QStringLiteral("customer_name"))},
        {QStringLiteral("customer_tel"), record.value(QStringLiteral("customer_tel"))},
        {QStringLiteral("category_name"), categoryName},
        {QStringLiteral("userAddress"), record.value(QStringLiteral("userAddress"))},
        {QStringLiteral("shop_state"), QStringLiteral("0")},
        {QStringLiteral("photos"), QJsonArray::fromStringList(photos)}};
    if (personal)
        return QJsonObject{{QStringLiteral("info"), info}};
    // For a public repair or complaint, each photo address is wrapped in an object under
    // "fullUrl", and the record's fields are repeated beside info.
    QJsonArray fullPhotos;
    for (const QString &photo : photos)
        fullPhotos.append(QJsonObject{{QStringLiteral("fullUrl"), photo}});
    QJsonObject detail{{QStringLiteral("info"), info},
                       {QStringLiteral("category_id"), record.value(QStringLiteral("category_id"))},
                       {QStringLiteral("content"), record.value(QStringLiteral("content"))},
                       {QStringLiteral("create_time"), record.value(QStringLiteral("create_time"))},
                       {QStringLiteral("customer_id"), record.value(QStringLiteral("customer_id"))},
                       {QStringLiteral("id"), record.value(QStringLiteral("id"))},
                       {QStringLiteral("photos"), fullPhotos},
                       {QStringLiteral("userAddress"), record.value(QStringLiteral("userAddress"))},
                       {QStringLiteral("userName"), record.value(QStringLiteral("customer_name"))},
                       {QStringLiteral("userMobile"), record.value(QStringLiteral("customer_tel"))}};
    // The acceptance and completion fields are present but empty, since a record filed here has
    // not been accepted or completed.
    for (const char *key : {"acceptName", "accept_content", "accept_employee_id", "accept_time",
                            "completeName", "complete_content", "complete_employee_id", "complete_time"})
        detail.insert(QLatin1String(key), QString());
    return detail;
}

const QString kPartnerOrderPath = QStringLiteral("/eweixiu/order");
const QString kPartnerPagePrefix = QStringLiteral("/eweixiu/");

// The personal-repair categories the repair partner's page offers, and how long its texts may be.
const QStringList kPartnerCategories = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
constexpr qsizetype kPartnerItemLimit = 20;
constexpr qsizetype kPartnerNoteLimit = 200;
// The longest form token taken: the form's own are 32 characters.
constexpr qsizetype kPartnerFormTokenLimit = 64;

// Whom the praise page offers to praise, and how long the words with it may be.
const QStringList kPraiseTargets = {QStringLiteral("HalvioAPP"), QStringLiteral("物业客服"),
                                    QStringLiteral("安保人员"),  QStringLiteral("保洁人员"),
                                    QStringLiteral("维修师傅"),  QStringLiteral("绿化养护")};
constexpr qsizetype kPraiseWordsLimit = 200;

// A small page of `title` around `body`, never cached.
ApiReply htmlPage(const QString &title, const QString &body)
{
    // The title and body are inserted as given, so callers escape any user text before passing it.
    return ApiReply::page(
        QStringLiteral("<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width\"><title>%1</title></head>"
                       "<body style=\"font-family: sans-serif; margin: 12px;\">%2</body></html>")
            .arg(title, body));
}

// The praise page's answer: thanks for a praise of one of its services, with the words echoed as text;
// without a choice, or with words over the limit, it asks again. Nothing is kept, as with feedback.
ApiReply praise(const RecordedRequest &request)
{
    const QString title = QStringLiteral("表扬");
    const QString back = QStringLiteral("<p><a href=\"javascript:history.back()\">返回</a></p>");
    const QString target = request.formValue(QStringLiteral("target")).value_or(QString());
    const QString words = request.formValue(QStringLiteral("words")).value_or(QString()).trimmed();
    // The target must equal one of the listed names exactly, so an empty or unknown target asks
    // again.
    if (!kPraiseTargets.contains(target))
        return htmlPage(title, QStringLiteral("<h3>请选择您想表扬的对象</h3>") + back);
    // The limit is checked after trimming and is counted in QChars.
    if (words.size() > kPraiseWordsLimit)
        return htmlPage(title, QStringLiteral("<h3>想说的话太长了，请控制在200字以内</h3>") + back);
    // Both the target and the words are escaped before insertion, and the words paragraph is
    // omitted when empty.
    return htmlPage(
        title,
        QStringLiteral("<h3>感谢您的表扬！</h3><p>您为“%1”点了一个赞。</p>%2"
                       "<p>我们会把您的鼓励转达给TA，欢迎继续监督我们的服务。</p>")
            .arg(target.toHtmlEscaped(),
                 words.isEmpty() ? QString() : QStringLiteral("<p>您说：%1</p>").arg(words.toHtmlEscaped())));
}

} // namespace

void RepairRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    m_server = &server;
    // Photo numbering starts at "firstPhotoId" and order ids at "firstOrderId", each defaulting to
    // 1; restore may move both on.
    m_photos.install(server, seed.value(QStringLiteral("firstPhotoId")).toInteger(1));
    m_nextOrder = seed.value(QStringLiteral("firstOrderId")).toInteger(1);
    m_categories = seed.value(QStringLiteral("categories")).toObject();
    m_repairs = seed.value(QStringLiteral("repairs")).toArray();
    m_complains = seed.value(QStringLiteral("complains")).toArray();
    m_personal = seed.value(QStringLiteral("personal")).toArray();
    m_details = seed.value(QStringLiteral("details")).toObject();
    m_plans = seed.value(QStringLiteral("plans")).toObject();
    // A fresh partner token is made at each install; restore replaces it with the saved one when
    // there is one.
    m_partnerToken = pageToken();
    server.on("POST", "/1.0/photo", [this](const RecordedRequest &r) { return photo(r); });
    server.on("POST", "/1.0/repair", [this](const RecordedRequest &r) { return order(Kind::Repair, r); });
    server.on("POST", "/1.0/complain",
              [this](const RecordedRequest &r) { return order(Kind::Complaint, r); });
    server.on("POST", "/1.0/personalRepairsInfo/create",
              [this](const RecordedRequest &r) { return order(Kind::Personal, r); });
    // The URL is the page prefix plus the partner token, the same path that partnerForm and claims
    // check.
    server.on("GET", "/1.0/eweixiu", [this](const RecordedRequest &) {
        return ApiReply::json(QJsonObject{
            {QStringLiteral("result"), 0},
            {QStringLiteral("url"), QString(m_server->baseUrl() + kPartnerPagePrefix + m_partnerToken)}});
    });
    // These three pages are registered on the pages listener rather than the API one; praise needs
    // no state, so the free function is passed directly.
    server.onPage("GET", kPartnerPagePrefix + QStringLiteral("{id}"),
                  [this](const RecordedRequest &r) { return partnerForm(r); });
    server.onPage("POST", kPartnerOrderPath, [this](const RecordedRequest &r) { return partnerOrder(r); });
    server.onPage("POST", "/suggestion/praise", praise);
    server.on("GET", "/1.0/repair", [this](const RecordedRequest &r) {
        const QJsonArray rows = recordPage(m_repairs, r);
        // The same rows are sent under both keys.
        return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0},
                                          {QStringLiteral("repairs"), rows},
                                          {QStringLiteral("Repair"), rows}});
    });
    server.on("GET", "/1.0/complain", [this](const RecordedRequest &r) {
        return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0},
                                          {QStringLiteral("complains"), recordPage(m_complains, r)}});
    });
    // The personal list is not paged: the whole array is sent.
    server.on("GET", "/1.0/personalRepairsInfo/getList", [this](const RecordedRequest &) {
        return ApiReply::json(
            QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("list"), m_personal}});
    });
    server.on("GET", "/1.0/repair/{id}", [this](const RecordedRequest &r) {
        // The id is taken as the last segment of the decoded path.
        return detail(r.path.section(QLatin1Char('/'), -1), {Kind::Repair, Kind::Complaint});
    });
    server.on("POST", "/1.0/personalRepairsInfo/getInfo", [this](const RecordedRequest &r) {
        return detail(formText(r, "repairs_id"), {Kind::Personal});
    });
    server.on("POST", "/1.0/repair/getPlan", [this](const RecordedRequest &r) {
        return plan(formText(r, "repairs_id"), {Kind::Repair, Kind::Complaint});
    });
    server.on("POST", "/1.0/personalRepairsInfo/getPlan",
              [this](const RecordedRequest &r) { return plan(formText(r, "repairs_id"), {Kind::Personal}); });
    // This rating route accepts both public repairs and complaints; rate() tells them apart by the
    // list the id is found in.
    server.on("POST", "/1.0/complain/comments", [this](const RecordedRequest &r) {
        return rate(formText(r, "complain_id"), {Kind::Repair, Kind::Complaint}, formText(r, "is_consent"),
                    formText(r, "final_evaluate_note"));
    });
    server.on("POST", "/1.0/personalRepairsInfo/score", [this](const RecordedRequest &r) {
        // The form sends the choice as "score", while the record stores it under the field
        // ratingFields gives for a personal repair.
        return rate(formText(r, "repairs_id"), {Kind::Personal}, formText(r, "score"),
                    formText(r, "content"));
    });
}

QJsonObject RepairRoutes::saved() const
{
    // The saved keys "nextPhoto" and "nextOrder" differ from the seed's "firstPhotoId" and
    // "firstOrderId". Categories, details and plans are not saved; they come from the seed at each
    // install.
    return QJsonObject{{QStringLiteral("nextPhoto"), m_photos.nextNumber()},
                       {QStringLiteral("nextOrder"), m_nextOrder},
                       {QStringLiteral("repairs"), m_repairs},
                       {QStringLiteral("complains"), m_complains},
                       {QStringLiteral("personal"), m_personal},
                       {QStringLiteral("partner"), m_partnerToken},
                       {QStringLiteral("partnerForms"), m_partnerForms},
                       {QStringLiteral("photos"), m_photos.saved()}};
}

void RepairRoutes::restore(const QJsonObject &saved)
{
    // The counter set at install is remembered here, to serve as the default when the saved object
    // carries none.
    const qint64 seededNextOrder = m_nextOrder;
    m_photos.restore(saved.value(QStringLiteral("photos")).toObject(),
                     saved.value(QStringLiteral("nextPhoto")).toInteger(m_photos.nextNumber()));
    m_repairs = saved.value(QStringLiteral("repairs")).toArray();
    m_complains = saved.value(QStringLiteral("complains")).toArray();
    m_personal = saved.value(QStringLiteral("personal")).toArray();
    // A row of today's form keeps the count (an earlier one without it is given one past its kept records
    // when converted); a row without it goes on past the highest id its records hold all the same, so
    // that no record is given the id of a kept one, and the row check takes the count read for damage.
    m_nextOrder = saved.value(QStringLiteral("nextOrder")).toInteger(seededNextOrder);
    // Without a saved counter, ids go one past the highest id in any list: records "7" and "12"
    // give at least 13. An id that is not a number reads as 0 and does not raise the counter.
    if (!saved.contains(QStringLiteral("nextOrder"))) {
        for (const QJsonArray &records : {m_repairs, m_complains, m_personal}) {
            for (const QJsonValue &record : records)
                m_nextOrder = std::max(
                    m_nextOrder, record.toObject().value(QStringLiteral("id")).toString().toLongLong() + 1);
        }
    }
    // Repairs kept before the partner token was are given the one made at install, kept from then on.
    m_partnerToken = saved.value(QStringLiteral("partner")).toString(m_partnerToken);
    // When "partnerForms" is missing, no earlier form token is remembered, so such a form would be
    // filed again.
    m_partnerForms = saved.value(QStringLiteral("partnerForms")).toObject();
}

QStringList RepairRoutes::pictures(const QJsonObject &saved) const
{
    // The paths are read from a saved object, not from the live photo store.
    return PhotoStore::paths(saved.value(QStringLiteral("photos")).toObject());
}

QJsonArray &RepairRoutes::list(Kind kind)
{
    // Any kind that is neither Repair nor Complaint maps to the personal list.
    return kind == Kind::Repair ? m_repairs : kind == Kind::Complaint ? m_complains : m_personal;
}

const QJsonArray &RepairRoutes::list(Kind kind) const
{
    return kind == Kind::Repair ? m_repairs : kind == Kind::Complaint ? m_complains : m_personal;
}

ApiReply RepairRoutes::photo(const RecordedRequest &request)
{
    // The multipart part "file" goes to the photo store together with the request. A non-empty
    // refusal answers result 1 with the reason; otherwise the reply carries the number.
    const PhotoStore::Upload upload = m_photos.keep(request.partData(QStringLiteral("file")), request);
    if (!upload.refusal.isEmpty())
        return ApiReply::json(QJsonObject{{QStringLiteral("ok"), QStringLiteral("0")},
                                          {QStringLiteral("result"), 1},
                                          {QStringLiteral("reason"), upload.refusal}});
    return ApiReply::json(
        QJsonObject{{QStringLiteral("ok"), QStringLiteral("1")}, {QStringLiteral("id"), upload.number}});
}

ApiReply RepairRoutes::order(Kind kind, const RecordedRequest &request)
{
    const QString content = formText(request, "content");
    // Empty content is rejected before file() runs, so no order number is used up.
    if (content.isEmpty())
        return ApiReply::failure(1, QStringLiteral("请填写内容"));
    const QJsonObject record = file(kind, content, formText(request, "category_id"),
                                    formText(request, "community_id"), formText(request, "shop_id"));
    // Photos are joined only after filing, because the record's id exists only then; "picture_id"
    // is passed on as sent.
    m_photos.join(record.value(QStringLiteral("id")).toString(), formText(request, "picture_id"));
    return ApiReply::json(
        QJsonObject{{QStringLiteral("id"), record.value(QStringLiteral("id"))},
                    {QStringLiteral("create_time"), record.value(QStringLiteral("create_time"))},
                    {QStringLiteral("lucky"), QStringLiteral("0")}});
}

bool RepairRoutes::claims(const RecordedRequest &request) const
{
    // The order path also starts with the page prefix, so it must be tested first: there the token
    // comes from the hidden field, elsewhere from the path. Any other path claims nothing.
    const QString token = request.path == kPartnerOrderPath             ? formText(request, "partner")
                          : request.path.startsWith(kPartnerPagePrefix) ? pathId(request)
                                                                        : QString();
    // An empty token never matches, even if the stored one were empty.
    return !token.isEmpty() && token == m_partnerToken;
}

namespace {

// The partner's answer to a form that names no resident.
const QString kNoResident =
    QStringLiteral("<h3>无法确认报修的住户</h3>"
                   "<p>此页面的链接已失效。请回到App，从“E维修”重新打开后再提交报修。</p>");

} // namespace

ApiReply RepairRoutes::partnerForm(const RecordedRequest &request) const
{
    // A link carrying another token, such as one from before a restore that brought a different
    // token, gets the no-resident page.
    if (pathId(request) != m_partnerToken)
        return partnerPage(kNoResident);
    // Each page gets a form token of its own: a form filed once files nothing more.
    return ApiReply::page(RepairPartnerPage::form(m_partnerToken, pageToken()));
}

ApiReply RepairRoutes::partnerOrder(const RecordedRequest &request)
{
    if (formText(request, "partner") != m_partnerToken)
        return partnerPage(kNoResident);
    // This link back to the form page is escaped because it is placed inside an href attribute.
    const QString form = QString(kPartnerPagePrefix + m_partnerToken).toHtmlEscaped();
    const QString formToken = formText(request, "form");
    // An empty or overlong form token answers that the page has expired; any other value is
    // accepted and looked up.
    if (formToken.isEmpty() || formToken.size() > kPartnerFormTokenLimit)
        return partnerPage(
            QStringLiteral("<h3>报修页面已过期</h3><p><a href=\"%1\">重新打开报修页面</a></p>").arg(form));
    // The same form sent again (a slow answer, the page sent twice) answers the repair it filed.
    if (const QJsonValue filed = m_partnerForms.value(formToken); filed.isObject())
        return partnerFiled(filed.toObject());
    // "<category id>|<what is broken>", as the page's choices send it.
    const QString choice = formText(request, "item");
    // The split is at the first bar: "2|水管漏水" gives category "2" and item "水管漏水". A choice without
    // a bar gives the whole text as the category and an empty item, which the check below rejects.
    const QString category = choice.section(QLatin1Char('|'), 0, 0);
    const QString item = choice.section(QLatin1Char('|'), 1).trimmed();
    const QString note = formText(request, "note").trimmed();
    const QString visit = formText(request, "visit").trimmed();
    // Both limits are counted in QChars after trimming; the visit text shares the item limit.
    if (!kPartnerCategories.contains(category) || item.isEmpty() || item.size() > kPartnerItemLimit)
        return partnerPage(
            QStringLiteral("<h3>请选择需要维修的项目</h3><p><a href=\"%1\">返回重新选择</a></p>").arg(form));
    if (note.size() > kPartnerNoteLimit || visit.size() > kPartnerItemLimit)
        return partnerPage(
            QStringLiteral("<h3>问题描述太长了</h3><p><a href=\"%1\">返回修改</a></p>").arg(form));
    // The content reads as the item, then "：" and the note, then the visit in full-width brackets,
    // with each part present only when non-empty.
    QString content = item;
    if (!note.isEmpty())
        content += QStringLiteral("：") + note;
    if (!visit.isEmpty())
        content += QStringLiteral("（%1）").arg(visit);
    // No community or shop is passed, but the category is, so file() can still look up the
    // category name.
    const QJsonObject record = file(Kind::Personal, content, category, {}, {});
    const QJsonObject filed{{QStringLiteral("id"), record.value(QStringLiteral("id"))},
                            {QStringLiteral("category"), category},
                            {QStringLiteral("item"), item},
                            {QStringLiteral("visit"), visit}};
    // The form token is remembered only after a successful filing, so a rejected form can be
    // corrected and sent again with the same token.
    m_partnerForms.insert(formToken, filed);
    return partnerFiled(filed);
}

ApiReply RepairRoutes::partnerFiled(const QJsonObject &filed) const
{
    // The category is shown by its seeded name, looked up again here, so a category missing from
    // the seed shows empty.
    const QString visit = filed.value(QStringLiteral("visit")).toString();
    return partnerPage(
        QStringLiteral(
            "<h3>报修已提交</h3><p>报修单号：%1</p><p>维修项目：%2 · %3</p>%4"
            "<p>维修师傅将尽快与您电话联系，您可以在“我 → 订单记录 → 报修记录”的个人报修里查看进度。</p>"
            "<p><a href=\"%5\">继续报修</a></p>")
            .arg(filed.value(QStringLiteral("id")).toString(),
                 m_categories.value(filed.value(QStringLiteral("category")).toString())
                     .toString()
                     .toHtmlEscaped(),
                 filed.value(QStringLiteral("item")).toString().toHtmlEscaped(),
                 visit.isEmpty() ? QString()
                                 : QStringLiteral("<p>上门时间：%1</p>").arg(visit.toHtmlEscaped()),
                 QString(kPartnerPagePrefix + m_partnerToken).toHtmlEscaped()));
}

ApiReply RepairRoutes::partnerPage(const QString &body)
{
    return htmlPage(QStringLiteral("E维修"), body);
}

QJsonObject RepairRoutes::file(Kind kind, const QString &content, const QString &category,
                               const QString &community, const QString &shop)
{
    // The record belongs to whoever logged in last, according to the property-fee routes.
    const QJsonObject resident = m_residents.currentLogin();
    // The id is taken and the counter advanced before anything else, so ids are never reused
    // within a run.
    const QString id = QString::number(m_nextOrder++);
    const QString now = QString::number(QDateTime::currentSecsSinceEpoch());
    const QString categoryName = m_categories.value(category).toString();
    const QJsonValue name = resident.value(QStringLiteral("name"));
    const QJsonValue mobile = resident.value(QStringLiteral("mobile"));
    const QJsonValue customer = resident.value(QStringLiteral("id"));
    QJsonObject record{{QStringLiteral("id"), id},
                       {QStringLiteral("customer_id"), customer},
                       {QStringLiteral("customer_name"), name},
                       {QStringLiteral("customer_tel"), mobile},
                       {QStringLiteral("create_time"), now},
                       {QStringLiteral("content"), content},
                       {QStringLiteral("userAddress"), m_residents.currentAddressText()},
                       {QStringLiteral("category_id"), category},
                       {QStringLiteral("frontStart"), QStringLiteral("0")},
                       {QStringLiteral("state"), QStringLiteral("0")},
                       {QStringLiteral("shop_state"), QStringLiteral("0")}};
    // Personal records get empty rating fields, so rated() reads them as unrated until a score
    // arrives.
    if (kind == Kind::Personal) {
        record.insert(QStringLiteral("category_name"), categoryName);
        record.insert(QStringLiteral("community_id"), community);
        record.insert(QStringLiteral("shop_id"), shop);
        record.insert(QStringLiteral("is_deleted"), QStringLiteral("0"));
        for (const char *key : {"accept_object", "accept_employee_id", "accept_time", "accept_content",
                                "sorce", "sorce_note", "sorce_time"})
            record.insert(QLatin1String(key), QString());
    } else {
        // Public repairs get type "1" and complaints type "2"; only public repairs carry "status".
        record.insert(QStringLiteral("type"),
                      kind == Kind::Repair ? QStringLiteral("1") : QStringLiteral("2"));
        record.insert(QStringLiteral("user_id"), customer);
        record.insert(QStringLiteral("userName"), name);
        record.insert(QStringLiteral("categoryName"), categoryName);
        if (kind == Kind::Repair)
            record.insert(QStringLiteral("status"), QStringLiteral("0"));
    }
    // Prepending puts the newest record on page 1. Callers read the new id from the returned copy.
    list(kind).prepend(record);
    return record;
}

std::optional<RepairRoutes::Place> RepairRoutes::find(const QString &id,
                                                      std::initializer_list<Kind> kinds) const
{
    for (const Kind kind : kinds) {
        const QJsonArray &records = list(kind);
        // An empty id never matches. The kinds are searched in the order given and the first match
        // wins.
        for (qsizetype row = 0; !id.isEmpty() && row < records.size(); ++row) {
            if (records.at(row).toObject().value(QStringLiteral("id")).toString() == id)
                return Place{kind, row};
        }
    }
    return std::nullopt;
}

ApiReply RepairRoutes::detail(const QString &id, std::initializer_list<Kind> kinds) const
{
    const std::optional<Place> place = find(id, kinds);
    if (!place)
        return ApiReply::failure(1, kRepairNoRecord);
    const QJsonObject record = list(place->kind).at(place->row).toObject();
    // A seeded detail is used when the id has one, and otherwise one is built from the record.
    // Either way, the state and any rating fields are then laid over it from the record.
    QJsonObject reply = m_details.contains(id)
                            ? m_details.value(id).toObject()
                            : madeRepairDetail(place->kind == Kind::Personal, record, m_photos.addresses(id));
    // The record says where it stands: a rating moves it on.
    QJsonObject info = reply.value(QStringLiteral("info")).toObject();
    for (const char *key : {"state", "shop_state"})
        info.insert(QLatin1String(key), record.value(QLatin1String(key)));
    const RepairProgress::RatingFields fields = RepairProgress::ratingFields(place->kind);
    // The rating keys are copied only when the record has them, so a seeded detail keeps its own
    // values otherwise.
    for (const char *key : {fields.choice, fields.words, fields.time}) {
        if (record.contains(QLatin1String(key)))
            info.insert(QLatin1String(key), record.value(QLatin1String(key)));
    }
    reply.insert(QStringLiteral("info"), info);
    reply.insert(QStringLiteral("result"), 0);
    return ApiReply::json(reply);
}

ApiReply RepairRoutes::plan(const QString &id, std::initializer_list<Kind> kinds) const
{
    const std::optional<Place> place = find(id, kinds);
    if (!place)
        return ApiReply::failure(1, kRepairNoRecord);
    const QJsonObject record = list(place->kind).at(place->row).toObject();
    // The seeded steps are looked up by id; an id without seeded steps gives an empty array, so
    // every step falls back to record times.
    return ApiReply::json(QJsonObject{
        {QStringLiteral("result"), 0},
        {QStringLiteral("plan"), RepairProgress::steps(place->kind, record, m_plans.value(id).toArray())}});
}

ApiReply RepairRoutes::rate(const QString &id, std::initializer_list<Kind> kinds, const QString &choice,
                            const QString &words)
{
    const std::optional<Place> place = find(id, kinds);
    if (!place)
        return ApiReply::failure(1, kRepairNoRecord);
    QJsonArray &records = list(place->kind);
    QJsonObject record = records.at(place->row).toObject();
    const QString state = record.value(QStringLiteral("state")).toString();
    const QString shopState = record.value(QStringLiteral("shop_state")).toString();
    // The checks run in a fixed order: already rated, not yet finished, invalid choice, then words
    // too long. Only the first failure is answered.
    if (RepairProgress::rated(place->kind, record))
        return ApiReply::failure(1, QStringLiteral("该记录已评价，请勿重复评价"));
    // A record can be rated once its state is "4". A public or personal repair can also be rated
    // at shop state "6"; a complaint always needs state "4".
    if (state != u"4" && (place->kind == Kind::Complaint || shopState != kRepairShopClosed))
        return ApiReply::failure(1, QStringLiteral("该记录尚未处理完成，暂不能评价"));
    if (choice != u"0" && choice != u"1")
        return ApiReply::failure(1, QStringLiteral("请选择满意或不满意"));
    if (words.size() > kRatingWordsLimit)
        return ApiReply::failure(1, QStringLiteral("评价内容太长了，请控制在200字以内"));
    const RepairProgress::RatingFields fields = RepairProgress::ratingFields(place->kind);
    // A personal repair keeps where it stands, its list word with it; the others show they were rated.
    if (place->kind != Kind::Personal) {
        // State "99" marks the record as rated, and a shop state of "6" becomes "7".
        record.insert(QStringLiteral("state"), kRepairRated);
        if (shopState == kRepairShopClosed)
            record.insert(QStringLiteral("shop_state"), QStringLiteral("7"));
    }
    record.insert(QLatin1String(fields.choice), choice);
    record.insert(QLatin1String(fields.words), words);
    // The rating is timed by the server's clock, the same one spend uses.
    record.insert(QLatin1String(fields.time), QString::number(m_server->now()));
    // The record was edited as a copy, so it must be written back into the list to take effect.
    records.replace(place->row, record);
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}});
}

} // namespace server
