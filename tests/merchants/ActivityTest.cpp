// An activity message: its states, the answers behind their confirmations, what the opener hears and the
// read mark that only the message centre's id sends.
#include "app/merchants/ActivityController.h"
#include "platform/ui/TextView.h"
#include "server/ApiReply.h"
#include "tests/merchants/MerchantFixture.h"
#include "tests/support/ShownText.h"

namespace {

// Builds the sample events message for event e7, with 12 members and its intro. A null isJoin
// leaves "is_join" out entirely, and any other string, even an empty one, is inserted. The extinfo
// object is a copy of the message's value, so it has to be written back into the message or the
// edit is lost.
QJsonObject activityMessage(const QString &isJoin)
{
    QJsonObject message = fixtureJson(R"({"msg_type": "events", "tid": "7044",
        "msg_extinfo": {"info": {"id": "e7", "intro": "周末咖啡品鉴会", "joinmembers": "12"}}})");
    QJsonObject extInfo = message.value("msg_extinfo").toObject();
    if (!isJoin.isNull())
        extInfo.insert("is_join", isJoin);
    message.insert("msg_extinfo", extInfo);
    return message;
}

class ActivityTest : public MerchantFixture {
protected:
    // Opens the screen with the message and the relative id, and passes the fixture's listener as
    // its delegate so tests can count the refreshes it receives. The relative id is empty unless a
    // test gives one, and with it empty no read mark is sent.
    ActivityController *openActivity(const QJsonObject &message, const QString &relative = QString())
    {
        return open<ActivityController>(
            "ActivityController",
            {{"msg", message},
             {"relativeID", relative},
             {"activityDelegate", QVariant::fromValue<ActivityControllerDelegate *>(&listener)}});
    }
    // Counts every set-read request the local server has recorded during the whole test, not just
    // the ones since the screen opened.
    int readMarks() const { return int(requestsOf("/1.0/parvel/messagecenterSetread").size()); }
    // The line under the count as it shows, empty when neither state shows.
    QString joinLine() const
    {
        // Searches for the declined text first, then the joined text, and returns whichever is
        // found first.
        for (const char *line : {"(未参加该活动)", "(已参加该活动)"}) {
            if (driver().findByText(line))
                return line;
        }
        return QString();
    }

    // Receives the screen's delegate calls. Its refreshes counter goes up by one after a
    // successful join or decline, and stays at 0 after a cancel or a failure.
    RefreshListener listener;
};

} // namespace

TEST_F(ActivityTest, EachStateShowsItsButtonsAndLineAndOtherValuesKeepTheLayout)
{
    struct Case {
        const char *isJoin;
        bool buttons;
        const char *line;
    };
    // "3" shows both buttons with the declined line, "1" and "0" hide the buttons, and "2" keeps
    // the buttons with no line at all. For every value, the count, the intro and the button title
    // stay the same.
    const Case cases[] = {{"3", true, "(未参加该活动)"},
                          {"1", false, "(已参加该活动)"},
                          {"0", false, "(未参加该活动)"},
                          {"2", true, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.isJoin);
        auto *screen = openActivity(activityMessage(c.isJoin));
        // isjoin() is the integer form of the string, e.g. "2" gives 2.
        EXPECT_EQ(screen->isjoin(), QString(c.isJoin).toInt());
        EXPECT_EQ(screen->btnJoin()->isHidden(), !c.buttons);
        // The decline button's text is found exactly when the join button is shown, so the two
        // buttons appear and disappear together.
        EXPECT_EQ(driver().findByText("不参加") == nullptr, !c.buttons);
        EXPECT_EQ(joinLine(), c.line);
        EXPECT_TRUE(driver().findByText("已有12人参加"));
        const pf::TextView *content = showntext::onlyShownIn<pf::TextView>(driver(), screen->view());
        ASSERT_TRUE(content);
        EXPECT_EQ(content->text(), "周末咖啡品鉴会");
        EXPECT_EQ(screen->btnJoin()->currentTitle(), "参加");
        // Pops without animation and settles, so the next case's text searches don't find the
        // previous screen.
        navigation->popViewController(false);
        settle();
    }
    // A message without "is_join" reads as declined.
    auto *missing = openActivity(activityMessage(QString()));
    EXPECT_TRUE(missing->btnJoin()->isHidden());
    settle();
    // Checked only after settle, so any read mark sent asynchronously would already have been
    // recorded.
    EXPECT_EQ(readMarks(), 0) << "no read mark without the message centre's id";
}

TEST_F(ActivityTest, JoiningShowsTheServersCountAndStateAndTellsTheOpener)
{
    auto *screen = openActivity(activityMessage("3"));
    ASSERT_TRUE(driver().tap(screen->btnJoin()));
    // Cancelling the confirmation sends nothing to the server.
    ASSERT_TRUE(answerAlert("确定要参加活动吗?", "取消"));
    EXPECT_TRUE(envelopes("events", "selected").isEmpty());

    ASSERT_TRUE(driver().tap(screen->btnJoin()));
    ASSERT_TRUE(answerAlert("确定要参加活动吗?", "确定"));
    // Steps the virtual clock in 0.1-second steps until the listener has been told once.
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        return listener.refreshes == 1;
    }));
    // value(0) yields an empty object when nothing was sent, so the checks below fail instead of
    // crashing.
    const QJsonObject sent = envelopes("events", "selected").value(0);
    EXPECT_EQ(sent.value("id"), "e7");
    EXPECT_EQ(sent.value("is_join"), "1");
    // The sample event e7's 17 members and him.
    EXPECT_TRUE(driver().findByText("已有18人参加"));
    EXPECT_EQ(joinLine(), "(已参加该活动)");
    EXPECT_TRUE(screen->btnJoin()->isHidden());
    EXPECT_EQ(screen->msg.value("msg_extinfo").toObject().value("is_join"), "1") << "the reply's value";
}

TEST_F(ActivityTest, DecliningFromTheMessageCentreMarksItReadAndAFailureKeepsTheScreen)
{
    // The relative id "5501" is what makes the screen send a read mark, and it goes out as aid
    // with subtype 9.
    auto *screen = openActivity(activityMessage("3"), "5501");
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        return readMarks() == 1;
    }));
    const server::RecordedRequest mark = requestsOf("/1.0/parvel/messagecenterSetread").value(0);
    EXPECT_EQ(mark.formValue("subtype"), "9");
    EXPECT_EQ(mark.formValue("aid"), "5501");

    // Routes of their own beside the sample's, which answer by "is_join".
    server.on("POST", "/1.0/parvel/businessagentRequest", {{"module", "events"}, {"func", "selected"}},
              QJsonObject{{"is_join", "0"}}, server::ApiReply::failure(1, "活动已结束"));
    ASSERT_TRUE(driver().tapText("不参加"));
    ASSERT_TRUE(answerAlert("确定不参加活动吗?", "确定"));
    EXPECT_EQ(waitForMark(), "活动已结束");
    EXPECT_TRUE(driver().findByText("不参加"));
    EXPECT_EQ(listener.refreshes, 0);
    // An empty reply is a failure too: the touch-blocking HUD never stays.
    server.on("POST", "/1.0/parvel/businessagentRequest", {{"module", "events"}, {"func", "selected"}},
              QJsonObject{{"is_join", "0"}}, server::ApiReply::json(QJsonObject()));
    // Advances the clock so the earlier mark has time to go before the next attempt.
    clock->advance(2);
    ASSERT_TRUE(driver().tapText("不参加"));
    ASSERT_TRUE(answerAlert("确定不参加活动吗?", "确定"));
    EXPECT_EQ(waitForMark(), "网络错误");
    clock->advance(2);
    EXPECT_EQ(hud(), nullptr);
    EXPECT_TRUE(driver().findByText("不参加"));

    // A successful decline: the count shown afterwards comes from the reply's info.joinmembers.
    server.on("POST", "/1.0/parvel/businessagentRequest", {{"module", "events"}, {"func", "selected"}},
              QJsonObject{{"is_join", "0"}},
              server::ApiReply::json(
                  fixtureJson(R"({"result": 0, "is_join": "0", "info": {"joinmembers": "12"}})")));
    clock->advance(2);
    ASSERT_TRUE(driver().tapText("不参加"));
    ASSERT_TRUE(answerAlert("确定不参加活动吗?", "确定"));
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        return listener.refreshes == 1;
    }));
    EXPECT_EQ(joinLine(), "(未参加该活动)");
    EXPECT_TRUE(screen->btnJoin()->isHidden() && !driver().findByText("不参加"));
    EXPECT_TRUE(driver().findByText("已有12人参加"));
}
