// A vote message: the shares against the voters, the choice rules of each kind, the vote and what the
// opener hears, and the read mark that only the message centre's id sends.
#include "app/merchants/VoteDetailController.h"
#include "server/ApiReply.h"
#include "tests/merchants/MerchantFixture.h"

namespace {

// A vote of `type` with the given options (id, votes) and voters.
QJsonObject voteMessage(const QString &type, const QList<std::pair<QString, QString>> &options,
                        const QString &voters, const QString &isJoin, const QStringList &chosen = {},
                        const QString &poll = QStringLiteral("v9"))
{
    // Votes stay strings, as the message carries them; each item_name is built from its id.
    QJsonArray items;
    for (const auto &[id, votes] : options)
        items.append(
            QJsonObject{{"id", id}, {"item_name", QStringLiteral("选项%1").arg(id)}, {"votes", votes}});
    // The bid and poll id set here are what a vote envelope must echo back.
    const QJsonObject info{{"voted_users", voters},
                           {"bid", "30001"},
                           {"id", poll},
                           {"option_type", type},
                           {"intro", "您最想要哪款新品？"}};
    // is_join and voted_item sit beside info and item; the screen's msg is read back from here
    // after a vote.
    return {{"msg_type", "vote"},
            {"msg_extinfo", QJsonObject{{"info", info},
                                        {"item", items},
                                        {"voted_item", QJsonArray::fromStringList(chosen)},
                                        {"is_join", isJoin}}}};
}

class VoteTest : public MerchantFixture {
protected:
    // The listener goes in as voteDelegate, so its refresh count shows whether a vote went
    // through; with no relative id no read mark is expected.
    VoteDetailController *openVote(const QJsonObject &message, const QString &relative = QString())
    {
        return open<VoteDetailController>(
            "VoteDetailController",
            {{"msg", message},
             {"relativeID", relative},
             {"voteDelegate", QVariant::fromValue<VoteDetailControllerDelegate *>(&listener)}});
    }
    // Reads all kOptions labels, hidden ones included, so fewer options still give kOptions
    // entries.
    static QStringList percents(VoteDetailController *screen)
    {
        QStringList shown;
        for (int i = 0; i < VoteDetailController::kOptions; ++i)
            shown << screen->lblOptionPercent(i)->text();
        return shown;
    }
    static QList<bool> selected(VoteDetailController *screen)
    {
        QList<bool> states;
        for (int i = 0; i < VoteDetailController::kOptions; ++i)
            states << screen->btnOption(i)->isSelected();
        return states;
    }

    // Shared by every screen a test opens.
    RefreshListener listener;
};

} // namespace

TEST_F(VoteTest, SharesAreTakenAgainstTheVotersOrTheVoteSumWhenNoneAreGiven)
{
    struct Case {
        const char *name;
        QList<std::pair<QString, QString>> options;
        const char *voters;
        const char *usersShown;
        QStringList shares;
    };
    // Traced: with no votes the divisor shows as 1.000000, so every share is 0.0%; with 0 voters
    // the vote sum 4 is used, so 3/4 gives 75.0%; with 2 voters 3/2 gives 150.0%.
    const Case cases[] = {
        {"no votes yet", {{"1", "0"}, {"2", "0"}, {"3", "0"}}, "0", "1.000000", {"0.0%", "0.0%", "0.0%"}},
        {"0 voters with votes",
         {{"1", "3"}, {"2", "1"}, {"3", "0"}},
         "0",
         "4.000000",
         {"75.0%", "25.0%", "0.0%"}},
        {"several choices a voter",
         {{"1", "3"}, {"2", "1"}, {"3", "2"}},
         "2",
         "2",
         {"150.0%", "50.0%", "100.0%"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A radio vote already joined with id 2 chosen, so shares show and the second button
        // starts selected.
        auto *screen = openVote(voteMessage("radio", c.options, c.voters, "1", {"2"}));
        EXPECT_EQ(screen->votedUsers(), c.usersShown);
        EXPECT_EQ(percents(screen), c.shares);
        // Each bar has grown by its share of 220 points, its percentage right behind it.
        const double share = c.options[0].second.toDouble() / QString(c.usersShown).toDouble();
        const QRectF bar = screen->lblOptionLine(0)->frame();
        EXPECT_NEAR(bar.width(), 2 + share * VoteDetailController::kFullBar, 1e-6);
        EXPECT_EQ(screen->lblOptionPercent(0)->frame().x(), bar.right());
        EXPECT_EQ(selected(screen), (QList<bool>{false, true, false})) << "the earlier choice";
        pf::View *voted = driver().findByText("已投票");
        ASSERT_TRUE(voted);
        EXPECT_FALSE(voted->isUserInteractionEnabled());
        // Popped without animation and settled so the next case finds only its own button.
        navigation->popViewController(false);
        settle();
    }
    // No case passed a relative id, so no read mark was ever sent.
    EXPECT_EQ(requestsOf("/1.0/parvel/messagecenterSetread").size(), 0);
}

TEST_F(VoteTest, EachKindChoosesItsOwnWayAndTwoOptionsHideTheThird)
{
    auto *radio = openVote(voteMessage("radio", {{"1", "1"}, {"2", "2"}, {"3", "0"}}, "3", "0"));
    EXPECT_EQ(radio->lblKind()->text(), "(单选投票)");
    // A name tap and then button 1 leave only option 1 chosen: a radio vote holds one choice.
    ASSERT_TRUE(driver().tap(radio->lblOptionName(0)));
    ASSERT_TRUE(driver().tap(radio->btnOption(1)));
    EXPECT_EQ(selected(radio), (QList<bool>{false, true, false}));
    EXPECT_EQ(percents(radio), (QStringList{"", "", ""})) << "no shares before voting";

    auto *checkbox = openVote(voteMessage("checkbox", {{"1", "1"}, {"2", "2"}}, "3", "0"));
    EXPECT_EQ(checkbox->lblKind()->text(), "(可多选投票)");
    // With two options the third button and name are hidden while the second stays shown.
    EXPECT_TRUE(checkbox->btnOption(2)->isHidden());
    EXPECT_TRUE(checkbox->lblOptionName(2)->isHidden());
    EXPECT_FALSE(checkbox->btnOption(1)->isHidden());
    ASSERT_TRUE(driver().tap(checkbox->btnOption(0)));
    ASSERT_TRUE(driver().tap(checkbox->btnOption(1)));
    // The name tap turns option 0 back off, so a name toggles its option just as its button does.
    ASSERT_TRUE(driver().tap(checkbox->lblOptionName(0)));
    EXPECT_EQ(selected(checkbox), (QList<bool>{false, true, false}));

    // An unknown kind gets the multi-choice label, yet a second tap on option 0 leaves it chosen:
    // taps here only add.
    auto *other = openVote(voteMessage("rating", {{"1", "1"}, {"2", "2"}, {"3", "0"}}, "3", "0"));
    EXPECT_EQ(other->lblKind()->text(), "(可多选投票)");
    for (int tap : {0, 0, 2})
        ASSERT_TRUE(driver().tap(other->btnOption(tap)));
    EXPECT_EQ(selected(other), (QList<bool>{true, false, true}));
}

TEST_F(VoteTest, AVoteSendsTheChoiceInOptionOrderAndShowsTheReplysShares)
{
    auto *screen = openVote(
        voteMessage("checkbox", {{"i1", "2"}, {"i2", "4"}, {"i3", "1"}}, "6", "0", {}, QStringLiteral("v2")));
    // Nothing chosen: the prompt shows and no envelope goes out.
    ASSERT_TRUE(driver().tapText("投票"));
    EXPECT_EQ(waitForMark(), "请选择投票选项");
    EXPECT_TRUE(envelopes("vote", "checked").isEmpty());

    clock->advance(2);
    // Tapped third first, yet the sent list follows option order.
    ASSERT_TRUE(driver().tap(screen->btnOption(2)));
    ASSERT_TRUE(driver().tap(screen->btnOption(0)));
    ASSERT_TRUE(driver().tapText("投票"));
    // The delegate's refresh marks a handled reply.
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        return listener.refreshes == 1;
    }));
    const QJsonObject sent = envelopes("vote", "checked").value(0);
    EXPECT_EQ(sent.value("bid"), "30001");
    EXPECT_EQ(sent.value("vote_id"), "v2");
    EXPECT_EQ(sent.value("item_id"), R"(["i1","i3"])");
    // Shares keep one decimal: 3/7 = 0.4286 shows 42.9%, 2/7 = 0.2857 shows 28.6%.
    clock->advance(3.1);
    // The sample poll v2 counts the vote: 3, 4 and 2 votes of 7 voters.
    EXPECT_EQ(percents(screen), (QStringList{"42.9%", "57.1%", "28.6%"}));
    pf::View *voteButton = driver().findByText("投票");
    ASSERT_TRUE(voteButton);
    EXPECT_FALSE(voteButton->isUserInteractionEnabled());
    ASSERT_TRUE(driver().tap(screen->btnOption(1)));
    EXPECT_FALSE(screen->btnOption(1)->isSelected()) << "frozen once voted";
    // The screen writes the result into its msg: is_join the string 1, voted_item the ids in
    // option order.
    const QJsonObject extInfo = screen->msg.value("msg_extinfo").toObject();
    EXPECT_EQ(extInfo.value("is_join"), "1");
    EXPECT_EQ(extInfo.value("voted_item").toArray(), (QJsonArray{"i1", "i3"}));
}

TEST_F(VoteTest, FromTheMessageCentreItIsMarkedReadAndAFailedVoteCanBeSentAgain)
{
    server.on("POST", "/1.0/parvel/businessagentRequest", {{"module", "vote"}, {"func", "checked"}},
              server::ApiReply::failure(1, "投票已结束"));
    // A relative id makes the screen send one read mark on opening, subtype 10 with that id as
    // aid.
    auto *screen = openVote(voteMessage("radio", {{"i1", "5"}, {"i2", "3"}}, "8", "0"), "5502");
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        return !requestsOf("/1.0/parvel/messagecenterSetread").isEmpty();
    }));
    const QList<server::RecordedRequest> marks = requestsOf("/1.0/parvel/messagecenterSetread");
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks[0].formValue("subtype"), "10");
    EXPECT_EQ(marks[0].formValue("aid"), "5502");
    ASSERT_TRUE(driver().tap(screen->btnOption(0)));
    ASSERT_TRUE(driver().tapText("投票"));
    EXPECT_EQ(waitForMark(), "投票已结束");
    // A refused vote leaves the screen unjoined, its button live and the delegate unrefreshed, so
    // it can be sent again.
    EXPECT_EQ(screen->isJoin(), 0);
    ASSERT_TRUE(driver().findByText("投票"));
    EXPECT_TRUE(driver().findByText("投票")->isUserInteractionEnabled());
    EXPECT_EQ(listener.refreshes, 0);

    // An empty reply is a failure too: the touch-blocking HUD never stays.
    server.on("POST", "/1.0/parvel/businessagentRequest", {{"module", "vote"}, {"func", "checked"}},
              server::ApiReply::json(QJsonObject()));
    clock->advance(2);
    ASSERT_TRUE(driver().tapText("投票"));
    // An empty JSON object gets the generic network error text, not a reason.
    EXPECT_EQ(waitForMark(), "网络错误");
    clock->advance(2);
    EXPECT_EQ(hud(), nullptr);
    EXPECT_EQ(screen->isJoin(), 0);
    ASSERT_TRUE(driver().findByText("投票"));
    EXPECT_TRUE(driver().findByText("投票")->isUserInteractionEnabled());
}
