// The praise page the "E投诉" screen opens: every one of its choices is thanked for, with the words
// echoed as text; a missing or unknown choice and words over the limit ask again.
#include "tests/server/ServerClient.h"

#include <QRegularExpression>

namespace {

using servertest::Reply;

// Each test posts forms through the sample server's client and reads the HTML page that comes back
// as text.
class PraisePageTest : public servertest::SampleServerTest {
protected:
    Reply praise(const pf::HttpParams &form)
    {
        return client.send(pf::HttpMethod::Post, "/suggestion/praise", form);
    }
};

TEST_F(PraisePageTest, EveryChoiceOfThePageIsThankedFor)
{
    const Reply page = client.send(pf::HttpMethod::Get, "/suggestion/praise?cust_id=10001");
    ASSERT_EQ(page.status, 200);
    EXPECT_TRUE(page.text().contains("action=\"/suggestion/praise\""));
    QStringList choices;
    // Collects the value of every radio button named "target"; the page must offer six, and each
    // is then posted once.
    const QRegularExpression radio(R"re(name="target" value="([^"]+)")re");
    for (auto match = radio.globalMatch(page.text()); match.hasNext();)
        choices << match.next().captured(1);
    ASSERT_EQ(choices.size(), 6) << page.text().toStdString();
    for (const QString &choice : std::as_const(choices)) {
        // The words are padded with spaces, and the echo must show them trimmed, as "谢谢".
        const Reply thanks = praise({{"target", choice}, {"words", "  谢谢  "}});
        EXPECT_EQ(thanks.status, 200);
        // The chosen target must come back inside Chinese quotation marks.
        EXPECT_TRUE(thanks.text().contains("感谢您的表扬") && thanks.text().contains("“" + choice + "”"))
            << thanks.text().toStdString();
        EXPECT_TRUE(thanks.text().contains("<p>您说：谢谢</p>"));
    }
}

TEST_F(PraisePageTest, AMissingOrUnknownChoiceOrLongWordsAskAgainAndWordsComeBackAsText)
{
    // 200 characters is the limit: this string passes, and one more '赞' (201 characters) must be
    // refused with "想说的话太长了".
    const QString limit(200, QChar(u'赞'));
    const struct {
        const char *name;
        pf::HttpParams form;
        QString holds;
    } cases[] = {
        {"no choice", {{"words", "很好"}}, "请选择您想表扬的对象"},
        {"an unknown choice", {{"target", "<b>物业</b>"}}, "请选择您想表扬的对象"},
        {"words over 200 characters", {{"target", "物业客服"}, {"words", limit + "赞"}}, "想说的话太长了"},
        {"words of 200 characters", {{"target", "物业客服"}, {"words", limit}}, "<p>您说：" + limit + "</p>"},
        {"no words", {{"target", "保洁人员"}}, "感谢您的表扬"},
        {"markup and quotes",
         {{"target", "维修师傅"}, {"words", "<script>alert(\"好\")</script> & 'x'"}},
         "<p>您说：&lt;script&gt;alert(&quot;好&quot;)&lt;/script&gt; &amp; 'x'</p>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Reply page = praise(c.form);
        EXPECT_EQ(page.status, 200);
        EXPECT_TRUE(page.text().contains(c.holds)) << page.text().toStdString();
        // No reply may hold raw <script> or <b>, and that includes the unknown choice "<b>物业</b>",
        // which must not be echoed.
        EXPECT_FALSE(page.text().contains("<script>") || page.text().contains("<b>"));
    }
}

} // namespace
