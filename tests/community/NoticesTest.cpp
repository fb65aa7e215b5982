// The community notices: categories and their pages, the card icons and dates, and the local keyword
// search, which looks for the keyword as plain text.
#include "app/community/AreaNotiveViewController.h"
#include "app/shell/ReloadButton.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/community/CommunityFixture.h"

#include <QJsonArray>

namespace {

// Builds one notice. Cards show its "contact" text, and the default time is a fixed Unix
// timestamp.
QJsonObject notice(const QString &id, const QString &category, const QString &title, const QString &text,
                   const QString &time = QStringLiteral("1399800000"))
{
    return {
        {"id", id}, {"categoryName", category}, {"title", title}, {"contact", text}, {"create_time", time}};
}

QJsonObject categories(const QStringList &names)
{
    // Categories get ids 1, 2, 3 and so on in the order given, under the reply key "categorys".
    QJsonArray list;
    for (int i = 0; i < names.size(); ++i)
        list.append(QJsonObject{{"id", QString::number(i + 1)}, {"name", names.at(i)}});
    return {{"result", 0}, {"categorys", list}};
}

} // namespace

class NoticesTest : public CommunityFixture {
protected:
    AreaNotiveViewController *openNotices()
    {
        auto *screen = open<AreaNotiveViewController>("AreaNotiveViewController");
        // Opening is done when the notices were asked for and the list of all notices has been
        // filled.
        EXPECT_TRUE(
            waitUntil([&] { return !requestsTo("/1.0/notify").isEmpty() && !screen->alls().isEmpty(); }));
        return screen;
    }
    // The cards of a page, top to bottom.
    std::vector<pf::View *> cards(AreaNotiveViewController *screen, int page) const
    {
        // Cards are the page's subviews tagged 1, in subview order.
        std::vector<pf::View *> found;
        for (pf::View *child : screen->page(page)->subviews())
            if (child->tag() == 1)
                found.push_back(child);
        return found;
    }
    QStringList cardTexts(AreaNotiveViewController *screen, int page) const
    {
        QStringList texts;
        for (pf::View *card : cards(screen, page))
            for (pf::View *child : card->subviews())
                if (auto *label = dynamic_cast<pf::Label *>(child); label && label->frame().y() == 50)
                    texts << label->text();
        return texts;
    }
    void search(AreaNotiveViewController *screen, const QString &keyword)
    {
        // The field's return handler is called directly, as the keyboard's return key would call
        // it.
        screen->searchTextField()->setText(keyword);
        screen->textFieldShouldReturn(screen->searchTextField());
        settle();
    }
    void serveNotices(const QJsonArray &notices)
    {
        // Replaces the notices that the fixture serves by default.
        server.on("GET", "/1.0/notify",
                  server::ApiReply::json(QJsonObject{{"result", 0}, {"notifies", notices}}));
    }
};

TEST_F(NoticesTest, FiveCategoriesFillThreePagesAndTheRestShowOnTheFirstOnly)
{
    server.on("GET", "/1.0/notifyCategory",
              server::ApiReply::json(categories({"物业", "活动", "提示", "停水", "便民"})));
    // The fifth notice names no known category, so it can appear only on the first page.
    serveNotices({notice("1", "物业", "a", "第一条"), notice("2", "提示", "b", "第二条"),
                  notice("3", "停水", "c", "第三条"), notice("4", "便民", "d", "第四条"),
                  notice("5", "无类", "e", "第五条")});
    AreaNotiveViewController *screen = openNotices();
    const QStringList titles = {"全部", "物业", "活动", "提示"};
    // Button 1 is always "全部"; buttons 2 to 4 take the first three category names, so "停水" and
    // "便民" get no page.
    for (int tag = 1; tag <= 4; ++tag)
        EXPECT_EQ(screen->categoryButton(tag)->titleForState(pf::Control::Normal), titles.at(tag - 1));
    EXPECT_EQ(cardTexts(screen, 1), (QStringList{"第一条", "第二条", "第三条", "第四条", "第五条"}));
    EXPECT_EQ(cardTexts(screen, 2), QStringList{"第一条"});
    EXPECT_TRUE(cardTexts(screen, 3).isEmpty());
    EXPECT_EQ(cardTexts(screen, 4), QStringList{"第二条"});
    // An empty page's content is 10 high.
    EXPECT_EQ(screen->page(3)->contentSize().height(), 10);
    // The first card at 5, the next 15 points below the one before.
    const std::vector<pf::View *> first = cards(screen, 1);
    EXPECT_EQ(first.at(0)->frame().y(), 5);
    // Each next card starts at the previous card's bottom plus 15, truncated to a whole number.
    EXPECT_EQ(first.at(1)->frame().y(), std::trunc(first.at(0)->frame().bottom() + 15));
    // Icons: the third category takes the second's, the fourth and fifth their own, no match none.
    EXPECT_EQ(screen->iconNameFor("提示"), "area_icon2");
    EXPECT_EQ(screen->iconNameFor("活动"), "area_icon2");
    EXPECT_EQ(screen->iconNameFor("停水"), "area_icon4");
    EXPECT_EQ(screen->iconNameFor("便民"), "area_icon5");
    EXPECT_EQ(screen->iconNameFor("无类"), "");
    saveShot("notices");
}

TEST_F(NoticesTest, WithoutCategoriesOnlyTheFirstPageIsFilled)
{
    // The reply has no "categorys" key, so there are no category names.
    server.on("GET", "/1.0/notifyCategory", server::ApiReply::json(QJsonObject{{"result", 0}}));
    AreaNotiveViewController *screen = openNotices();
    EXPECT_EQ(screen->categoryButton(1)->titleForState(pf::Control::Normal), "全部");
    for (int tag = 2; tag <= 4; ++tag) {
        EXPECT_TRUE(screen->categoryButton(tag)->titleForState(pf::Control::Normal).isEmpty());
        EXPECT_EQ(screen->page(tag)->contentSize().height(), 10);
    }
    EXPECT_EQ(cards(screen, 1).size(), 10u);
    // The notices are asked for the community, every category and no text, first page only.
    EXPECT_TRUE(
        requestsTo("/1.0/notify").at(0).target.contains("&category_id=0&contact=&page=1&pagesize=10&"))
        << requestsTo("/1.0/notify").at(0).target.toStdString();
}

TEST_F(NoticesTest, TheKeywordIsPlainTextFoundInTheCategoryTitleOrText)
{
    serveNotices({notice("1", "物业通知", "电梯年检", "本周六检验"),
                  notice("2", "社区活动", "亲子运动会(五月)", "欢迎报名"),
                  notice("3", "温馨提示", "提醒", "a.*b 不是通配")});
    AreaNotiveViewController *screen = openNotices();
    // Each keyword is matched as plain text against the category, title and text; the expected
    // lists are the texts that the shown cards carry.
    const std::pair<const char *, QStringList> cases[] = {
        {"年检", {"本周六检验"}},  // the title alone, which no card shows
        {"(", {"欢迎报名"}},       // no pattern: the bracket itself
        {".*", {"a.*b 不是通配"}}, // no wildcard either
        {"w*", {}},
        {"社区", {"欢迎报名"}},
    };
    for (const auto &[keyword, shown] : cases) {
        search(screen, QString::fromUtf8(keyword));
        // Each search keeps the screen in search mode and shows only the matches on the first
        // page.
        EXPECT_TRUE(screen->isSearch());
        EXPECT_EQ(cardTexts(screen, 1), shown) << keyword;
    }
}

TEST_F(NoticesTest, ASpacesOnlySearchReloadsTheNoticesOnce)
{
    AreaNotiveViewController *screen = openNotices();
    search(screen, "电梯");
    ASSERT_EQ(screen->searchs().size(), 1);
    search(screen, "   ");
    // A spaces-only keyword leaves search mode and asks for the notices a second time.
    ASSERT_TRUE(
        waitUntil([&] { return requestsTo("/1.0/notify").size() == 2 && !screen->alls().isEmpty(); }));
    EXPECT_FALSE(screen->isSearch());
    EXPECT_EQ(screen->alls().size(), 10);
    EXPECT_EQ(cards(screen, 1).size(), 10u);
    // The categories are not asked for again; only the notices are reloaded.
    EXPECT_EQ(requestsTo("/1.0/notifyCategory").size(), 1);
}

TEST_F(NoticesTest, DatesBeyond2038AreShown)
{
    // This time is past the largest value that 32 bits of seconds can hold, and it must still be
    // formatted as a full date.
    const QString in2040 = QString::number(QDateTime(QDate(2040, 3, 1), QTime(9, 30)).toSecsSinceEpoch());
    serveNotices({notice("1", "物业通知", "远期", "二〇四〇年的通知", in2040)});
    AreaNotiveViewController *screen = openNotices();
    EXPECT_TRUE(driver().visibleTexts().contains("2040-03-01 09:30:00"));
    Q_UNUSED(screen);
}

TEST_F(NoticesTest, ButtonsAndSwipesChooseThePageAndItsBar)
{
    AreaNotiveViewController *screen = openNotices();
    EXPECT_EQ(screen->mType(), 1);
    driver().tap(screen->categoryButton(3));
    settle();
    EXPECT_EQ(screen->mType(), 3);
    // Choosing category 3 scrolls to x = (3 − 1) × 320 = 640, so each page is 320 wide.
    EXPECT_EQ(screen->mScrollView()->contentOffset().x(), 640);
    // A swipe that settles on the second page selects it without a tap.
    screen->mScrollView()->setContentOffset(QPointF(320, 0));
    // Only the end of the deceleration picks the page: offset 320 gives page 2.
    screen->scrollViewDidEndDecelerating(screen->mScrollView());
    EXPECT_EQ(screen->mType(), 2);
    driver().tap(screen->categoryButton(2));
    settle();
    // Tapping button 2 scrolls back to that page's offset.
    EXPECT_EQ(screen->mScrollView()->contentOffset().x(), 320);
}

TEST_F(NoticesTest, AFailedFirstLoadLeavesWordsThatAskAgainForWhatDidNotCome)
{
    // The categories fail, or the notices after them: one tap (a second finds the words gone) asks for
    // what did not come, and the pages fill.
    const struct {
        // The path that fails on the first load.
        const char *failing;
        // How many category requests there are in all after the tap: 2 when the categories failed,
        // 1 when only the notices failed.
        int categoriesAsked; // after the tap
    } cases[] = {{"/1.0/notifyCategory", 2}, {"/1.0/notify", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.failing);
        // Requests are cleared, so each case counts only its own.
        server.clearRequests();
        // Only the failing path gets a 500 reply; every other request is answered as usual.
        server.setFault([&](const server::RecordedRequest &request) -> std::optional<server::ApiReply> {
            if (request.path == c.failing)
                return server::ApiReply::empty(500);
            return std::nullopt;
        });
        auto *screen = open<AreaNotiveViewController>("AreaNotiveViewController");
        ASSERT_TRUE(waitUntil([&] { return driver().visibleTexts().contains(ReloadButton::kText); }));
        EXPECT_TRUE(screen->alls().isEmpty());

        // Removing the fault before the tap lets the retried requests succeed.
        server.setFault({});
        ASSERT_TRUE(driver().tapText(ReloadButton::kText));
        EXPECT_FALSE(driver().tapText(ReloadButton::kText));
        ASSERT_TRUE(waitUntil([&] { return screen->alls().size() == 10; }));
        EXPECT_EQ(requestsTo("/1.0/notifyCategory").size(), c.categoriesAsked);
        // When the categories failed, the notices are asked for only after the tap, once. When the
        // notices failed, they are asked for again, making two requests.
        EXPECT_EQ(requestsTo("/1.0/notify").size(), c.categoriesAsked == 2 ? 1 : 2);
        // Once both requests have succeeded, the second page has its three cards.
        EXPECT_EQ(cards(screen, 2).size(), 3u);
        EXPECT_FALSE(driver().visibleTexts().contains(ReloadButton::kText));
        // The screen is popped so that the next case opens a fresh one.
        navigation()->popViewController(false);
        settle();
    }
}
