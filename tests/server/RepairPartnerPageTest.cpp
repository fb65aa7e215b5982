// The repair partner's page sends its order unsigned, with the resident's partner token that the address
// the app is given names and the page's form carries back: a good choice files a personal repair for that
// resident, heading his list; a missing or unknown choice, texts over the limits, a token of nobody's and a
// form without its form token file nothing and say why; what the resident typed comes back on the answer
// page as text, never as markup. One form files one repair: sent again, also after the program restarts,
// it answers the repair it filed.
#include "tests/server/ServerClient.h"
#include "tests/support/ServerProgram.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

using servertest::Reply;

// The form token the partner's page `page` carries.
QString formTokenOf(const QString &page)
{
    static const QRegularExpression field(R"re(<input type="hidden" name="form" value="(\w+)">)re");
    return field.match(page).captured(1);
}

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
    const QString formToken = formTokenOf(page.text());
    EXPECT_GE(formToken.size(), 32);
    const QString again = client.send(pf::HttpMethod::Get, url.mid(server.baseUrl().size())).text();
    EXPECT_NE(formTokenOf(again), formToken) << "each page a form token of its own";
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
        {"no form token", {{"form", ""}, {"item", "1|空调"}}, {"报修页面已过期"}, {}, {}},
        {"a form token over 64 characters",
         {{"form", QString(65, QChar(u'f'))}, {"item", "1|空调"}},
         {"报修页面已过期"},
         {},
         {}},
    };
    const QString token = partnerPage().section('/', -1);
    int number = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonArray before = personalRepairs();
        pf::HttpParams form = c.form;
        const auto carries = [&form](const char *name) {
            return std::any_of(form.cbegin(), form.cend(),
                               [name](const auto &field) { return field.first == name; });
        };
        if (!carries("partner"))
            form.append({"partner", token});
        if (!carries("form")) // each case a form of its own
            form.append({"form", QString("form%1").arg(++number)});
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

TEST(RepairPartnerFormTest, OneFormFilesOneRepairSentAgainAlsoAfterARestart)
{
    ServerProgram program;
    const QString address = program.startWithStateOfItsOwn(servertest::kKey, servertest::kSecret);
    ASSERT_FALSE(address.isEmpty());
    servertest::logInTo(address, "13800138000", "1");
    const auto personal = [&address] {
        return servertest::sendSigned(pf::HttpMethod::Get, address, "/1.0/personalRepairsInfo/getList")
            .json["list"]
            .toArray();
    };
    const QString url =
        servertest::sendSigned(pf::HttpMethod::Get, address, "/1.0/eweixiu").json["url"].toString();
    const auto openForm = [&url] { return formTokenOf(servertest::exchange("GET", url).text()); };
    const auto send = [&address, &url](const QString &formToken, const QString &item) {
        return servertest::exchange("POST", address + "/eweixiu/order", "application/x-www-form-urlencoded",
                                    servertest::encoded({{"partner", url.section('/', -1)},
                                                         {"form", formToken},
                                                         {"item", item},
                                                         {"visit", "明天上午"}}))
            .text();
    };
    const qsizetype before = personal().size();
    const QString form = openForm();
    ASSERT_FALSE(form.isEmpty());

    const QString first = send(form, "2|水龙头");
    ASSERT_TRUE(first.contains("报修已提交")) << first.toStdString();
    const QString id = personal().first()["id"].toString();
    EXPECT_TRUE(first.contains("报修单号：" + id));
    EXPECT_EQ(personal().size(), before + 1);

    // Sent again, with another choice even (the page shown again from the history), it files nothing and
    // answers the repair it filed.
    EXPECT_EQ(send(form, "1|空调"), first);
    EXPECT_EQ(personal().size(), before + 1);

    ASSERT_EQ(program.startOver(), address) << program.errors().toStdString();
    EXPECT_EQ(send(form, "2|水龙头"), first) << "the form's token outlives a restart";
    EXPECT_EQ(personal().size(), before + 1);

    // A page opened again is a new form, which files a repair of its own.
    const QString next = send(openForm(), "1|空调");
    EXPECT_TRUE(next.contains("报修已提交"));
    EXPECT_FALSE(next.contains("报修单号：" + id));
    EXPECT_EQ(personal().size(), before + 2);
}
