// The rating: the fields of each type, the remark check, the choice buttons, one rating per tap, and the
// return to the root.
#include "app/repairs/CommentViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "tests/repairs/RepairFixture.h"

namespace {

// Drives the rating screen through taps and typing on its visible texts, and judges it only by
// what the local server records and by the depth of the navigation stack.
class RatingTest : public RepairFixture {
protected:
    // The id and type are set before the push, and push settles, so the screen already has both
    // when it loads. On return the stack is root, plain screen, rating screen (depth 3), and the
    // navigation controller owns the rating screen.
    CommentViewController *openRating(const QString &id, const QString &type)
    {
        // Under a screen of its own, so the return to the root shows.
        navigation->pushViewController(new pf::ViewController, false);
        auto screen = std::make_unique<CommentViewController>();
        screen->strComplain_id = id;
        screen->strType = type;
        return push(std::move(screen));
    }
    // Chooses by the button text, so the choice passes through the same tap handler a user would
    // reach. Only then is the remark typed and 提交 tapped.
    void rate(CommentViewController *screen, bool satisfied, const QString &remark)
    {
        ASSERT_TRUE(driver().tapText(satisfied ? "满意" : "不满意"));
        // An empty remark types nothing, so the text view keeps what it had. A single space is not
        // empty and is typed.
        if (!remark.isEmpty()) {
            ASSERT_TRUE(driver().typeText(screen->textComment(), remark));
        }
        ASSERT_TRUE(driver().tapText("提交"));
    }
    // Depth 1 is only the plain root made by openStack. A single pop would leave depth 2, so this
    // passes only when both the filler screen and the rating screen are gone.
    bool backAtRoot()
    {
        return testsupport::waitFor([&] {
            settle();
            return depth() == 1;
        });
    }
    // Takes the last alert view the driver finds, or nullptr when there is none.
    pf::AlertView *ratingAlert() const
    {
        const auto alerts = driver().findAll<pf::AlertView>();
        return alerts.empty() ? nullptr : alerts.back();
    }
};

} // namespace

TEST_F(RatingTest, EachTypeSendsItsFieldsAndReturnsToTheRoot)
{
    // A finished complaint, public repair and personal repair of the sample.
    struct Case {
        QString id;
        QString type;
        bool satisfied;
        QString path;
        QMap<QString, QString> fields;
    };
    // Types "2" and "1" post to the complaint path, with is_consent taken from the choice (false
    // gives "0", true gives "1"). Type "3" posts to the personal repair path with score "1" for
    // satisfied and the remark under "content".
    const Case cases[] = {
        {"303",
         "2",
         false,
         "/1.0/complain/comments",
         {{"complain_id", "303"}, {"is_consent", "0"}, {"final_evaluate_note", "太慢了"}}},
        {"104",
         "1",
         true,
         "/1.0/complain/comments",
         {{"complain_id", "104"}, {"is_consent", "1"}, {"final_evaluate_note", "太慢了"}}},
        {"204",
         "3",
         true,
         "/1.0/personalRepairsInfo/score",
         {{"repairs_id", "204"}, {"score", "1"}, {"content", "太慢了"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        // Cleared for each case, so first() below is this case's request.
        server.clearRequests();
        CommentViewController *screen = openRating(c.id, c.type);
        rate(screen, c.satisfied, "太慢了");
        ASSERT_TRUE(waitForRequest("POST", c.path));
        // The whole form map is compared, so an extra or missing field fails as well as a wrong
        // value.
        EXPECT_EQ(fields(requestsTo("POST", c.path).first()), c.fields);
        // Each case must end at depth 1, so the next openRating starts from the same stack.
        EXPECT_TRUE(backAtRoot());
    }
}

TEST_F(RatingTest, TheRemarkMayNotBeEmptyButOneSpaceIsSent)
{
    CommentViewController *screen = openRating("205", "3");
    // Before any tap the screen starts on the satisfied choice.
    EXPECT_TRUE(screen->isYes);
    EXPECT_EQ(screen->lblPlaceholder()->text(), "输入评价内容...");
    ASSERT_TRUE(driver().tapText("提交"));
    pf::AlertView *alert = ratingAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "温馨提示");
    EXPECT_EQ(alert->message(), "请先填写评价内容 ！");
    settle();
    // The empty remark stops the submit before any POST is made.
    EXPECT_TRUE(requestsTo("POST", "/1.0/personalRepairsInfo/score").isEmpty());
    ASSERT_TRUE(driver().tapText("确定"));
    settle(); // the alert closes

    // Choosing twice keeps the choice; the chosen button is the orange one.
    ASSERT_TRUE(driver().tapText("不满意"));
    // A second tap on the same button does not toggle back.
    ASSERT_TRUE(driver().tapText("不满意"));
    EXPECT_FALSE(screen->isYes);
    EXPECT_EQ(screen->btnNO()->titleColorForState(pf::Control::Normal), pf::Color::orangeColor());
    EXPECT_EQ(screen->btnYes()->titleColorForState(pf::Control::Normal), pf::Color::black());
    // A single space passes the empty check and is sent unchanged in "content", as the last line
    // checks.
    rate(screen, false, " ");
    ASSERT_TRUE(waitForRequest("POST", "/1.0/personalRepairsInfo/score"));
    EXPECT_EQ(fields(requestsTo("POST", "/1.0/personalRepairsInfo/score").first()).value("content"), " ");
}

TEST_F(RatingTest, ADoubleTapSendsOneRatingAndAFailureAllowsAnother)
{
    // Every submit fails after a delay of 200, which keeps the first request in flight while the
    // second tap lands.
    server.on("POST", "/1.0/complain/comments", server::ApiReply::failure(1, "请稍后再试").delayed(200));
    CommentViewController *screen = openRating("303", "2");
    ASSERT_TRUE(driver().typeText(screen->textComment(), "好"));
    ASSERT_TRUE(driver().tapText("提交"));
    // The button is tapped directly while the first request is still pending. The count of 1 below
    // shows that this tap sent nothing.
    driver().tap(screen->submitButton());
    ASSERT_TRUE(hudShows("请稍后再试"));
    settle();
    EXPECT_EQ(requestsTo("POST", "/1.0/complain/comments").size(), 1);
    // A failure keeps the rating screen on top.
    EXPECT_EQ(top(), screen);

    server.on("POST", "/1.0/complain/comments", server::ApiReply::json(QJsonObject{{"result", 0}}));
    // After a failure the button works again. The count reaches 2 in total, and this time the
    // success returns to the root.
    ASSERT_TRUE(driver().tap(screen->submitButton()));
    ASSERT_TRUE(waitForRequest("POST", "/1.0/complain/comments", 2));
    EXPECT_TRUE(backAtRoot());
}
