// The repair partner's page sends its order unsigned, with the resident's partner token that the address
// the app is given names and the page's form carries back: a good choice files a personal repair for that
// resident, heading his list; a missing or unknown choice, texts over the limits and a token of nobody's
// file nothing and say why; what the resident typed comes back on the answer page as text, never as
// markup.
#include "tests/server/ServerClient.h"

#include <QJsonArray>

namespace {

using servertest::Reply;

class RepairPartnerPageTest : public servertest::SampleServerTest {
protected:
    QJsonArray personalRepairs()
    {
        return client.get("/1.0/personalRepairsInfo/getList").json.value("list").toArray();
    }
    // The address of the partner's page the app is given.
    QString partnerPage() { return client.get("/1.0/eweixiu").json.value("url").toString(); }
};

TEST_F(RepairPartnerPageTest, ThePageTheAppIsGivenCarriesTheResidentsTokenInItsForm)
{
    const QString url = partnerPage();
    ASSERT_TRUE(url.startsWith(server.baseUrl() + "/eweixiu/")) << url.toStdString();
    const QString token = url.section('/', -1);
    EXPECT_GE(token.size(), 32);
    const Reply page = client.send(pf::HttpMethod::Get, url.mid(server.baseUrl().size()));
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.text().contains("<form method=\"post\" action=\"/eweixiu/order\""));
    EXPECT_TRUE(page.text().contains("<input type=\"hidden\" name=\"partner\" value=\"" + token + "\">"));
    EXPECT_EQ(partnerPage(), url) << "the same address every time";
}

TEST_F(RepairPartnerPageTest, AnOrderIsFiledOnlyForAGoodChoiceAndTheAnswerShowsTypedTextAsText)
{
    const QString twenty(20, QChar(u'修'));
    const QString twoHundred(200, QChar(u'修'));
    const struct {
        const char *name;
        pf::HttpParams form;
        QStringList page; // what the answer page holds
        QString filed;    // the content of the filed repair; empty when nothing is filed
        QString category; // its category's name
    } cases[] = {
        {"a good choice",
         {{"item", "2|水管漏水"}, {"note", "厨房水槽下面"}, {"visit", "明天上午"}},
         {"报修已提交", "水电维修 · 水管漏水", "上门时间：明天上午"},
         "水管漏水：厨房水槽下面（明天上午）",
         "水电维修"},
        {"texts at their limits",
         {{"item", "1|" + twenty}, {"note", twoHundred}, {"visit", QString(20, QChar(u'天'))}},
         {"报修已提交"},
         twenty + "：" + twoHundred + "（" + QString(20, QChar(u'天')) + "）",
         "家电维修"},
        {"markup and quotes",
         {{"item", "3|<i>\"门锁\"</i> & 'x'"}, {"visit", "<script>1</script>"}},
         {"报修已提交", "&lt;i&gt;&quot;门锁&quot;&lt;/i&gt; &amp; 'x'", "&lt;script&gt;1&lt;/script&gt;"},
         "<i>\"门锁\"</i> & 'x'（<script>1</script>）",
         "开锁换锁"},
        {"no choice", {{"note", "坏了"}, {"visit", "尽快上门"}}, {"请选择需要维修的项目"}, {}, {}},
        {"an unknown category", {{"item", "9|空调"}}, {"请选择需要维修的项目"}, {}, {}},
        {"no category", {{"item", "空调"}}, {"请选择需要维修的项目"}, {}, {}},
        {"a category without an item", {{"item", "1| "}}, {"请选择需要维修的项目"}, {}, {}},
        {"an item over 20 characters", {{"item", "1|" + twenty + "修"}}, {"请选择需要维修的项目"}, {}, {}},
        {"a note over 200 characters",
         {{"item", "1|空调"}, {"note", twoHundred + "修"}},
         {"问题描述太长了"},
         {},
         {}},
        {"a visit time over 20 characters",
         {{"item", "1|空调"}, {"visit", QString(21, QChar(u'天'))}},
         {"问题描述太长了"},
         {},
         {}},
        {"no partner token", {{"partner", ""}, {"item", "1|空调"}}, {"无法确认报修的住户"}, {}, {}},
        {"a token of nobody's",
         {{"partner", "0123456789abcdef"}, {"item", "1|空调"}},
         {"无法确认报修的住户"},
         {},
         {}},
    };
    const QString token = partnerPage().section('/', -1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonArray before = personalRepairs();
        pf::HttpParams form = c.form;
        if (std::none_of(form.cbegin(), form.cend(),
                         [](const auto &field) { return field.first == "partner"; }))
            form.append({"partner", token});
        const Reply page = client.send(pf::HttpMethod::Post, "/eweixiu/order", form);
        EXPECT_EQ(page.status, 200);
        for (const QString &part : c.page)
            EXPECT_TRUE(page.text().contains(part)) << part.toStdString() << "\n"
                                                    << page.text().toStdString();
        EXPECT_FALSE(page.text().contains("<script>") || page.text().contains("<i>"));

        const QJsonArray after = personalRepairs();
        if (c.filed.isEmpty()) {
            EXPECT_FALSE(page.text().contains("报修已提交"));
            EXPECT_EQ(after, before);
            continue;
        }
        ASSERT_EQ(after.size(), before.size() + 1);
        const QJsonObject filed = after.first().toObject();
        EXPECT_TRUE(page.text().contains("报修单号：" + filed["id"].toString()));
        // The record keeps the text as it was typed: the app shows it as text.
        EXPECT_EQ(filed["content"].toString(), c.filed);
        EXPECT_EQ(filed["category_name"].toString(), c.category);
        EXPECT_EQ(filed["customer_tel"].toString(), "13800138000");
        EXPECT_EQ(filed["state"].toString(), "0");
        const QJsonObject info =
            client.post("/1.0/personalRepairsInfo/getInfo", {{"repairs_id", filed["id"].toString()}}).json;
        EXPECT_EQ(info["info"]["content"].toString(), c.filed);
    }
}

} // namespace
