/*
 * Drives the door hub (EntranceGuardController) and the screens reached from it against the local
 * server's door routes and sample data. The tests cover row state labels, the grant check, the
 * grant and apply boxes with their number checks, the community picker, and the detail, answer and
 * regrant screens. HubTest adds helpers on top of DoorFixture: openHub waits for the first list
 * and both communities, settle advances the virtual clock and drains events, and rowOf and lastTo
 * find a cell on screen or the latest recorded request to a path. Route replies are swapped with
 * server.on mid-test, and results are read from recorded requests, HUD text and screen state.
 */
#include "app/common/NotificationNames.h"
#include "app/door/AccessDetailsController.h"
#include "app/door/ApplyDetailController.h"
#include "app/door/AuthDescribeCell.h"
#include "app/door/CommunityPicker.h"
#include "app/door/EntranceAuthCell.h"
#include "app/door/EntranceGuardController.h"
#include "app/door/EntranceReplyCell.h"
#include "app/door/GrantDuration.h"
#include "app/door/ReplyViewController.h"
#include "app/shell/personal/LinkPersonListController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "tests/door/DoorFixture.h"

#include <QJsonArray>

using server::ApiReply;

namespace {

class HubTest : public DoorFixture {
protected:
    void SetUp() override
    {
        DoorFixture::SetUp();
        storeUser(); // 张三, 10001: may grant in 翠湖花园 and 珠江新城
    }

    EntranceGuardController *openHub()
    {
        // The record list and the community list are waited for separately, so the box and picker
        // have both sample communities before any test opens them.
        auto *hub = open<EntranceGuardController>("EntranceGuardController");
        waitForList(hub);
        EXPECT_TRUE(testsupport::waitFor([hub] { return hub->communityArray().size() == 2; }));
        return hub;
    }
    void waitForList(EntranceGuardController *hub)
    {
        // An ASSERT here only returns from this helper, not from the calling test, which then
        // continues with whatever state the hub is in.
        ASSERT_TRUE(testsupport::waitFor([hub] { return !hub->isReloading(); }));
        settle();
    }
    void settle()
    {
        // One virtual second lets slides and fades finish; processEvents then delivers the work
        // they queued, so taps and reads that follow see the settled screen.
        clock->advance(1); // slides and fades end
        QCoreApplication::processEvents();
    }
    // With no HUD on screen this yields an empty string, so comparing it with an expected message
    // fails instead of dereferencing null.
    QString hudText() const { return hud() ? hud()->text() : QString(); }

    // The row of the list on screen whose other party is `name` (the first of them).
    bool pickCommunity(const QString &name)
    {
        // Picker rows are matched on their name label, and the first match is tapped. It returns
        // false when no row carries that name, so callers wrapping it in ASSERT stop there.
        for (EntranceAuthCell *cell : driver().findAll<EntranceAuthCell>()) {
            if (cell->nameLbl()->text() == name)
                return driver().tap(cell);
        }
        return false;
    }
    EntranceReplyCell *rowOf(const QString &name, const QString &state = {})
    {
        // An empty state matches any state label, so rowOf("王五") returns the first 王五 row in
        // findAll order. Passing a state tells apart a resident who appears in several rows.
        for (EntranceReplyCell *cell : driver().findAll<EntranceReplyCell>()) {
            if (cell->nameLbl()->text() == name && (state.isEmpty() || cell->stateLbl()->text() == state))
                return cell;
        }
        return nullptr;
    }
    const server::RecordedRequest *lastTo(const QString &path) const
    {
        // Recorded requests are scanned from the newest back, so the request returned is the
        // latest one to that path, and nullptr means none was sent.
        for (qsizetype i = server.requests().size() - 1; i >= 0; --i) {
            if (server.requests().at(i).path == path)
                return &server.requests().at(i);
        }
        return nullptr;
    }
    void typeNumber(EntranceGuardController *hub, const QString &number)
    {
        // The box is emptied first so it holds only the number typed next, not that number joined
        // to an earlier one.
        hub->boxSearch()->setText(QString());
        ASSERT_TRUE(driver().typeText(hub->boxSearch(), number));
    }
};

} // namespace

TEST_F(HubTest, RowsShowTheStateOfEachKindOfRecord)
{
    // Each case gives stateOf a record's type, isdeleted and usertype, plus whether the row sits
    // in the reply list, and expects the label text and colour.
    struct Case {
        const char *type;
        const char *isdeleted;
        const char *usertype;
        bool replyList;
        QString text;
        pf::Color colour;
    };
    const pf::Color blue = pf::Color::rgb255(0, 160, 233);
    const pf::Color red = pf::Color::rgb255(208, 46, 9);
    const pf::Color green = pf::Color::rgb255(5, 189, 122);
    // Worked examples: type 2 with usertype 4 in the reply list reads 2小时 in green. Type 1 with
    // isdeleted 2 reads 拒绝 in red in the applications list but 未批复 in blue in the reply list.
    // Usertype 9 still gives a state, with empty text.
    const Case cases[] = {
        {"1", "0", "0", false, "未批复", blue},
        {"1", "2", "0", false, "拒绝", red},
        {"2", "1", "3", false, "已失效", pf::Color::black()},
        {"2", "0", "3", false, "1天", green},
        {"2", "0", "1", true, "永久", green},
        {"2", "0", "2", true, "7天", green},
        {"2", "0", "4", true, "2小时", green},
        {"2", "0", "5", true, "1年", green},
        {"2", "0", "9", true, QString(), green},
        {"1", "2", "0", true, "未批复", blue},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.isdeleted + "/" + c.usertype);
        const auto state = EntranceReplyCell::stateOf(
            {{"type", c.type}, {"isdeleted", c.isdeleted}, {"usertype", c.usertype}}, c.replyList);
        ASSERT_TRUE(state);
        EXPECT_EQ(state->text, c.text);
        EXPECT_EQ(state->color, c.colour);
    }
    // A type-3 record yields no state at all, so stateOf's result tests false.
    EXPECT_FALSE(EntranceReplyCell::stateOf({{"type", "3"}}, true));

    // The sample lists on screen, each fetched once.
    EntranceGuardController *hub = openHub();
    // openHub lands on the applications list; the two 王五 rows there are told apart by their state.
    ASSERT_TRUE(rowOf("王五", "未批复"));
    EXPECT_TRUE(rowOf("赵六", "拒绝"));
    EXPECT_TRUE(rowOf("王五", "已失效"));
    // Switching lists starts a fetch of the authorisation list, so waitForList must follow before
    // its rows are read.
    driver().tap(hub->accessListBtn());
    waitForList(hub);
    EXPECT_TRUE(rowOf("孙七", "未批复"));
    EXPECT_TRUE(rowOf("周八", "未批复")) << "an application refused shows 未批复 in this list";
    EXPECT_TRUE(rowOf("王五", "永久"));
    EXPECT_TRUE(rowOf("赵六", "已失效"));
    EXPECT_TRUE(rowOf("周八", "1年"));
    driver().tap(hub->applyListBtn());
    // After both lists have loaded, switching back to the applications shows the kept rows, so its
    // route has still been requested exactly once.
    EXPECT_EQ(requestsTo("/1.0/parvel/authorizationGetList4topByToID"), 1)
        << "a loaded list is shown as it is";
    driver().tap(hub->accessListBtn());
    settle();
}

TEST_F(HubTest, GrantCheckHidesGrantingOnlyForAnAnswerThatIsNotOne)
{
    struct Case {
        const char *name;
        ApiReply reply;
        bool granting;
        QString error;
    };
    // isgranted given as text "0" or number 0 hides granting. Text "1", a missing field or a
    // failed call all leave it on, and a failure also puts the server's message in the HUD.
    const Case cases[] = {
        {"text 1", ApiReply::json(QJsonObject{{"result", 0}, {"isgranted", "1"}}), true, {}},
        {"text 0", ApiReply::json(QJsonObject{{"result", 0}, {"isgranted", "0"}}), false, {}},
        {"number 0", ApiReply::json(QJsonObject{{"result", 0}, {"isgranted", 0}}), false, {}},
        {"no isgranted", ApiReply::json(QJsonObject{{"result", 0}}), true, {}},
        {"failure", ApiReply::failure(1, "查询失败"), true, "查询失败"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.on("GET", "/1.0/parvel/authorizationIsgranted", c.reply);
        EntranceGuardController *hub = openHub();
        // Hiding happens when the check's reply arrives, so that case waits for mayGrant to drop,
        // and a failure waits for its HUD text. The remaining cases read mayGrant at once.
        if (!c.granting) {
            ASSERT_TRUE(testsupport::waitFor([hub] { return !hub->mayGrant(); }));
        } else if (!c.error.isEmpty()) {
            ASSERT_TRUE(testsupport::waitFor([this, &c] { return hudText() == c.error; }));
        }
        EXPECT_EQ(hub->mayGrant(), c.granting);
        // Both list buttons hide and the no-access label shows exactly when granting is off, and
        // the grant button stops taking touches.
        EXPECT_EQ(hub->accessListBtn()->isHidden(), !c.granting);
        EXPECT_EQ(hub->applyListBtn()->isHidden(), !c.granting);
        EXPECT_EQ(hub->lblNoAccess()->isHidden(), c.granting);
        EXPECT_EQ(hub->accessBtn()->isUserInteractionEnabled(), c.granting);
        if (!c.error.isEmpty()) {
            EXPECT_EQ(hudText(), c.error);
        }
        // A later "1" does not bring granting back.
        server.on("GET", "/1.0/parvel/authorizationIsgranted",
                  ApiReply::json(QJsonObject{{"isgranted", "1"}}));
        // A community change runs the grant check again. Waiting for the request count to grow
        // makes sure the new reply was requested before mayGrant is read a second time.
        pf::NotificationCenter::defaultCenter().post(AppNotification::kCommunityChange);
        const int checks = requestsTo("/1.0/parvel/authorizationIsgranted");
        ASSERT_TRUE(testsupport::waitFor(
            [this, checks] { return requestsTo("/1.0/parvel/authorizationIsgranted") > checks; }));
        // The reply to the repeated check is handled here, so the following check sees its effect,
        // or the lack of one.
        QCoreApplication::processEvents();
        EXPECT_EQ(hub->mayGrant(), c.granting);
        navigation()->popToRootViewController(false);
        // Recorded requests are cleared so the next case's counts and lastTo lookups start from
        // nothing.
        server.clearRequests();
        clock->advance(5);
    }
}

TEST_F(HubTest, DurationRowsGiveTheTermsSent)
{
    // Index "0" is two hours: autype 1, granttype 0, usertype 4, starting at the virtual clock's
    // time and stopping two hours later, 00:53:20 to 02:53:20.
    const GrantDuration two = GrantDuration::forIndex("0");
    EXPECT_EQ(two.autype, "1");
    EXPECT_EQ(two.granttype, "0");
    EXPECT_EQ(two.usertype, "4");
    EXPECT_EQ(two.starttime, "2014-05-14 00:53:20"); // the virtual clock, Asia/Shanghai
    EXPECT_EQ(two.stoptime, "2014-05-14 02:53:20");
    // Index "4" is permanent: autype 2, granttype 1, usertype 1, with both times set to the
    // all-zero timestamp. An index outside the rows, such as "9", also gets that zero stop time.
    const GrantDuration permanent = GrantDuration::forIndex("4");
    EXPECT_EQ(permanent.autype, "2");
    EXPECT_EQ(permanent.granttype, "1");
    EXPECT_EQ(permanent.starttime, "0000-00-00 00:00:00");
    EXPECT_EQ(permanent.stoptime, "0000-00-00 00:00:00");
    EXPECT_EQ(permanent.usertype, "1");
    EXPECT_EQ(GrantDuration::forIndex("9").stoptime, "0000-00-00 00:00:00");
    // With the second argument true, usertype "0" reads 未处理. Without it the text is a null
    // QString, not merely empty.
    EXPECT_EQ(GrantDuration::usertypeText("0", true), "未处理");
    EXPECT_TRUE(GrantDuration::usertypeText("0").isNull());

    // A grant with "永久" through the box, to the other sample resident, in the first community.
    EntranceGuardController *hub = openHub();
    driver().tap(hub->accessBtn());
    settle();
    typeNumber(hub, "13900139000");
    // Tapping 永久 sets the box's interval to "4", so the request carries forIndex("4")'s terms
    // checked just above.
    ASSERT_TRUE(driver().tapText("永久"));
    EXPECT_EQ(hub->authTimeInterval(), "4");
    ASSERT_TRUE(driver().tapText("确   认"));
    ASSERT_TRUE(testsupport::waitFor([this] { return lastTo("/1.0/parvel/authorizationAuthorize4mobile"); }));
    const server::RecordedRequest *grant = lastTo("/1.0/parvel/authorizationAuthorize4mobile");
    EXPECT_EQ(grant->formValue("autype"), "2");
    EXPECT_EQ(grant->formValue("usertype"), "1");
    EXPECT_EQ(grant->formValue("stoptime"), "0000-00-00 00:00:00");
    // Bid 1001 is the first of the two sample communities, which the box picks when nothing else
    // has been chosen.
    EXPECT_EQ(grant->formValue("bid"), "1001");
    EXPECT_EQ(grant->formValue("mobile"), "13900139000");
    EXPECT_EQ(grant->formValue("memo"), "");
    // A successful grant closes the box and switches the hub to the reply list, which reloads; the
    // new row shows 李四 as 永久.
    ASSERT_TRUE(testsupport::waitFor(
        [hub] { return !hub->openBox() && hub->isReplyTable() && !hub->isReloading(); }));
    settle();
    EXPECT_TRUE(rowOf("李四", "永久"));

    // Reopened, the box shows "2小时" chosen again.
    driver().tap(hub->accessBtn());
    settle();
    // Unlike the community, the duration is not kept: reopening resets it to index "0", and the
    // button tagged kFirstTag is the selected one.
    EXPECT_EQ(hub->authTimeInterval(), "0");
    EXPECT_TRUE(static_cast<pf::Button *>(driver().findByTag(GrantDuration::kFirstTag))->isSelected());
}

TEST_F(HubTest, NumbersAreCheckedBeforeAnythingIsSent)
{
    EntranceGuardController *hub = openHub();
    driver().tap(hub->accessBtn());
    settle();
    // Confirming with an empty box shows the prompt and sends nothing.
    ASSERT_TRUE(driver().tapText("确   认"));
    EXPECT_EQ(hudText(), "请填写被授权人手机号码");
    typeNumber(hub, "1234567");
    ASSERT_TRUE(driver().tapText("确   认"));
    // Seven digits pass the empty check but fail the format check, which has its own message.
    EXPECT_EQ(hudText(), "请填写正确的手机号码");
    typeNumber(hub, "139001390001");
    // A twelfth digit is caught while typing, before any confirm, and the HUD uses wording
    // different from the confirm check.
    EXPECT_EQ(hudText(), "请输入正确的手机号码");
    EXPECT_EQ(hub->boxSearch()->text(), "139001390001") << "the text is not cut";
    EXPECT_EQ(requestsTo("/1.0/parvel/authorizationAuthorize4mobile"), 0);

    // A number from the contact picker, dashes and blanks taken out.
    devices->addressBook.setPeople({{"李", "", "四", {" 139-0013-9000 "}}});
    devices->addressBook.setAuthorizationStatus(pf::AuthorizationStatus::Authorized);
    hub->chooseLinkman();
    auto *picker = dynamic_cast<LinkPersonListController *>(navigation()->topViewController());
    ASSERT_TRUE(picker);
    // The picker reads the address book through pending clock work, so each poll runs that work
    // until reading ends and contacts are listed.
    ASSERT_TRUE(testsupport::waitFor([this, picker] {
        clock->runPending();
        return !picker->isReading() && !picker->linkManArray().isEmpty();
    }));
    settle();
    driver().tap(picker->tv()->cellForRowAtIndexPath(pf::IndexPath{0, 0}));
    settle();
    EXPECT_EQ(hub->boxSearch()->text(), "13900139000");

    // Applying: the same checks with their own text.
    hub->hideBox();
    settle();
    driver().tap(hub->applyBtn());
    settle();
    ASSERT_TRUE(driver().tapText("确   认"));
    EXPECT_EQ(hudText(), "请填写手机号码");
    typeNumber(hub, "13800138000");
    hub->boxMemo()->setText("想借用车位");
    ASSERT_TRUE(driver().tapText("确   认"));
    // The memo typed into the box is sent as the application's memo field.
    ASSERT_TRUE(testsupport::waitFor([this] { return lastTo("/1.0/parvel/applyApply4mobile"); }));
    EXPECT_EQ(lastTo("/1.0/parvel/applyApply4mobile")->formValue("memo"), "想借用车位");
    // The loading text first, then the server's refusal in its place; the box stays.
    EXPECT_TRUE(testsupport::waitFor([this] { return hudText() == "不能向自己申请授权"; }))
        << hudText().toStdString();
    // The sample server refuses this application, and the box stays open with the refusal in the
    // HUD.
    EXPECT_TRUE(hub->openBox());
}

TEST_F(HubTest, ChosenCommunityStaysChosenAndAForgedOneIsRefused)
{
    EntranceGuardController *hub = openHub();
    driver().tap(hub->accessBtn());
    settle();
    // With no choice made, the box names the first community, and the arrow mark shows that the
    // label opens a picker.
    EXPECT_EQ(hub->communityLbl()->text(), "翠湖花园");
    EXPECT_FALSE(hub->arrowImageView()->isHidden());
    // The tap goes to the label's superview, the view that opens the picker.
    ASSERT_TRUE(driver().tap(hub->communityLbl()->superview()));
    settle();
    ASSERT_TRUE(hub->communityPicker()->isShown());
    ASSERT_TRUE(pickCommunity("珠江新城"));
    settle();
    EXPECT_FALSE(hub->communityPicker()->isShown());
    // Choosing 珠江新城 closes the picker and sets bid to that community's 1003.
    EXPECT_EQ(hub->bid(), "1003");

    // Closed and opened again, label, mark and value still name the chosen community.
    hub->back();
    settle();
    driver().tap(hub->accessBtn());
    settle();
    EXPECT_EQ(hub->communityLbl()->text(), "珠江新城");
    // The choice survives closing and reopening the box: the second entry of communityArray keeps
    // its selected flag.
    EXPECT_TRUE(hub->communityArray().at(1).selected);
    // Choosing it again keeps it.
    hub->chooseCommunity();
    settle();
    ASSERT_TRUE(pickCommunity("珠江新城"));
    settle();
    // Picking the already chosen community again leaves exactly that entry selected and the first
    // one cleared.
    EXPECT_TRUE(hub->communityArray().at(1).selected);
    EXPECT_FALSE(hub->communityArray().at(0).selected);
    EXPECT_EQ(hub->communityLbl()->text(), "珠江新城");

    // A community the resident may not grant in is refused by the server, and the refusal shown.
    server.on("GET", "/1.0/parvel/userCommunitylist",
              ApiReply::json(QJsonObject{
                  {"result", 0},
                  {"communitylist",
                   QJsonArray{QJsonObject{{"bid", "1002"}, {"cid", "10001"}, {"name", "天河公馆"}}}}}));
    pf::NotificationCenter::defaultCenter().post(AppNotification::kCommunityChange);
    ASSERT_TRUE(testsupport::waitFor([hub] { return hub->bid() == "1002"; }));
    typeNumber(hub, "13900139000");
    ASSERT_TRUE(driver().tapText("确   认"));
    // The check is made by the server, not the hub: the grant is sent and its refusal shown, with
    // the box left open.
    ASSERT_TRUE(testsupport::waitFor([this] { return hudText() == "您没有该小区的授权权限"; }));
    EXPECT_TRUE(hub->openBox());
}

TEST_F(HubTest, BackClosesPickerThenBoxThenHub)
{
    EntranceGuardController *hub = openHub();
    driver().tap(hub->accessBtn());
    settle();
    hub->chooseCommunity();
    settle();
    // The first back closes only the open picker, leaving the box.
    hub->back();
    settle();
    EXPECT_FALSE(hub->communityPicker()->isShown());
    EXPECT_TRUE(hub->openBox());
    hub->back();
    settle();
    // The second back closes the box, hides its control layer and restores the hub's own title.
    EXPECT_FALSE(hub->openBox());
    EXPECT_TRUE(hub->boxControl()->isHidden());
    EXPECT_EQ(hub->titleLbl()->text(), "门禁");
    hub->back();
    settle();
    // The third back pops the hub, leaving just the tab's root screen.
    EXPECT_EQ(navigation()->viewControllers().size(), 1u);
}

TEST_F(HubTest, RegrantReturnsToTheHubWhichFetchesItsListAgain)
{
    EntranceGuardController *hub = openHub();
    driver().tap(hub->accessListBtn());
    waitForList(hub);
    EntranceReplyCell *lapsed = rowOf("赵六", "已失效");
    ASSERT_TRUE(lapsed);
    driver().tap(lapsed);
    settle();
    auto *detail = dynamic_cast<AccessDetailsController *>(navigation()->topViewController());
    ASSERT_TRUE(detail);
    // The detail fetches its history after opening; its state and button text are read only once
    // the history has arrived.
    ASSERT_TRUE(testsupport::waitFor([detail] { return !detail->historyArray().isEmpty(); }));
    settle();
    EXPECT_EQ(detail->stateLbl()->text(), "过期");
    EXPECT_EQ(detail->authBtn()->currentTitle(), "再次授权");
    driver().tap(detail->authBtn());
    settle();
    auto *again = dynamic_cast<ReplyViewController *>(navigation()->topViewController());
    ASSERT_TRUE(again);
    // The reply screen opened for a regrant is not in approve mode, and it waits for its own copy
    // of the two communities.
    EXPECT_FALSE(again->isApprove());
    ASSERT_TRUE(testsupport::waitFor([again] { return again->communityArray().size() == 2; }));
    const int fetches = requestsTo("/1.0/parvel/authorizationGetList4top");
    ASSERT_TRUE(driver().tapText("再次授权"));
    // Confirming pops straight back to the hub, which must fetch its authorisation list again
    // before the new row can show.
    ASSERT_TRUE(testsupport::waitFor([this, hub] { return navigation()->topViewController() == hub; }));
    ASSERT_TRUE(testsupport::waitFor([this, fetches, hub] {
        return requestsTo("/1.0/parvel/authorizationGetList4top") > fetches && !hub->isReloading();
    }));
    settle();
    EXPECT_TRUE(hub->isReplyTable());
    // No duration was picked on the reply screen, so the grant uses the index "0" default, two
    // hours.
    EXPECT_TRUE(rowOf("赵六", "2小时")) << "granted again for the default two hours";
}

TEST_F(HubTest, ApplicationAndHeldAccessOpenTheirDetailsWithTheirHistory)
{
    // The application list's rows: two applications to the resident and two grants he holds.
    struct Case {
        const char *name;
        const char *row;
        bool application;
        QString state;
        bool offered;
        QString historyPath;
        QMap<QString, QString> historyForm;
        QStringList historyStates;
    };
    const Case cases[] = {
        {"王五",
         "未批复",
         true,
         "未批复",
         false,
         "/1.0/parvel/applyGethistorylist",
         {{"fromid", "10003"}},
         {"未批复", "通过"}},
        {"赵六",
         "拒绝",
         true,
         "拒绝",
         true,
         "/1.0/parvel/applyGethistorylist",
         {{"fromid", "10004"}},
         {"拒绝"}},
        {"王五",
         "已失效",
         false,
         "已失效",
         true,
         "/1.0/parvel/authorizationGethistorylist",
         {{"toid", "10001"}, {"bid", "1002"}, {"fromid", "10003"}},
         {"7天"}},
        {"赵六",
         "1天",
         false,
         "通过",
         false,
         "/1.0/parvel/authorizationGethistorylist",
         {{"toid", "10001"}, {"bid", "1004"}, {"fromid", "10004"}},
         {"1天"}},
    };
    EntranceGuardController *hub = openHub();
    QMap<bool, qreal> headerHeights; // by whether the button is offered
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.row);
        EntranceReplyCell *row = rowOf(c.name, c.row);
        ASSERT_TRUE(row);
        driver().tap(row);
        settle();
        auto *detail = dynamic_cast<AccessHistoryController *>(navigation()->topViewController());
        ASSERT_TRUE(detail);
        // Applications open ApplyAuthoryDetailController and held grants open
        // ApplyDetailController, both reached through the AccessHistoryController base.
        EXPECT_EQ(qobject_cast<ApplyAuthoryDetailController *>(detail) != nullptr, c.application);
        EXPECT_EQ(qobject_cast<ApplyDetailController *>(detail) != nullptr, !c.application);
        ASSERT_TRUE(testsupport::waitFor([detail] { return !detail->historyArray().isEmpty(); }));
        settle();
        const server::RecordedRequest *history = lastTo(c.historyPath);
        ASSERT_TRUE(history);
        // Applications ask their history by fromid alone, while held grants add toid and bid, so a
        // grant is looked up per community.
        for (auto it = c.historyForm.constBegin(); it != c.historyForm.constEnd(); ++it)
            EXPECT_EQ(history->formValue(it.key()), it.value()) << it.key().toStdString();
        QStringList states;
        // Row count comes from the screen's data source, and each row's state label is read. A row
        // that is not an AuthDescribeCell records an empty string, so the list comparison fails
        // visibly.
        for (int i = 0; i < detail->numberOfRowsInSection(detail->tv(), 0); ++i) {
            auto *cell = dynamic_cast<AuthDescribeCell *>(detail->tv()->cellForRowAtIndexPath({0, i}));
            states.append(cell ? cell->stateLbl()->text() : QString());
        }
        EXPECT_EQ(states, c.historyStates);
        EXPECT_EQ(detail->stateLbl()->text(), c.state);
        EXPECT_EQ(detail->authedManLbl()->text(), c.name);
        EXPECT_EQ(detail->authBtn()->isHidden(), !c.offered);
        // Later cases overwrite earlier ones with the same key, which works here because header
        // height depends only on whether the button is offered.
        headerHeights.insert(c.offered, detail->headerView()->frame().height());
        navigation()->popViewController(false);
        settle();
    }
    EXPECT_EQ(headerHeights.value(true) - headerHeights.value(false), AccessHistoryController::kBottomHeight)
        << "without the button the header is shorter by its area";

    // Applying again to a refusal: sent to the record's resident with its message; the hub lists anew.
    driver().tap(rowOf("赵六", "拒绝"));
    settle();
    auto *refused = qobject_cast<ApplyAuthoryDetailController *>(navigation()->topViewController());
    ASSERT_TRUE(refused);
    ASSERT_TRUE(testsupport::waitFor([refused] { return !refused->historyArray().isEmpty(); }));
    settle();
    // The reply to applyApply1 triggers a fresh applications fetch on the hub, which the count
    // taken here detects.
    const int fetches = requestsTo("/1.0/parvel/authorizationGetList4topByToID");
    ASSERT_TRUE(driver().tap(refused->authBtn()));
    ASSERT_TRUE(testsupport::waitFor([this, hub] { return navigation()->topViewController() == hub; }));
    const server::RecordedRequest *sent = lastTo("/1.0/parvel/applyApply1");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->formValue("cid"), "10004");
    EXPECT_EQ(sent->formValue("memo"), "周末拜访");
    ASSERT_TRUE(testsupport::waitFor([this, fetches, hub] {
        return requestsTo("/1.0/parvel/authorizationGetList4topByToID") > fetches && !hub->isReloading();
    }));
    settle();
    EXPECT_TRUE(rowOf("赵六", "未批复")) << "the new application is listed";
}

TEST_F(HubTest, ApplyingAgainFromARowSendsItsCidAndMemoOnceAndFetchesTheApplicationsAgain)
{
    EntranceGuardController *hub = openHub();
    // The loop keeps the last record sent by 赵六 with type "1" and stores its index into dataArray,
    // which the tag arithmetic below needs.
    qsizetype refusedRow = -1; // 赵六's refused application: cid 10004, "周末拜访"
    for (qsizetype i = 0; i < hub->dataArray().size(); ++i) {
        const QJsonObject record = hub->dataArray().at(i).toObject();
        if (record.value("fromname") == "赵六" && record.value("type").toVariant().toString() == "1")
            refusedRow = i;
    }
    ASSERT_GE(refusedRow, 0);
    pf::Button sender;
    // A tag one below kApplyAgainTag and one at the list size both fall outside dataArray, and
    // like a null sender they show no HUD and send nothing.
    for (const qsizetype outside : {qsizetype(-1), hub->dataArray().size()}) {
        sender.setTag(int(EntranceGuardController::kApplyAgainTag + outside));
        hub->applyAgain(&sender);
        EXPECT_FALSE(hud()) << "no row, nothing sent: tag " << sender.tag();
    }
    hub->applyAgain(nullptr);
    EXPECT_FALSE(hud());

    const int fetches = requestsTo("/1.0/parvel/authorizationGetList4topByToID");
    sender.setTag(int(EntranceGuardController::kApplyAgainTag + refusedRow));
    hub->applyAgain(&sender);
    EXPECT_EQ(hudText(), "正在处理...");
    // A second call while the first request is still out sends nothing more: applyApply1 is
    // counted once below.
    hub->applyAgain(&sender); // while the first is out
    ASSERT_TRUE(testsupport::waitFor([this, fetches, hub] {
        return requestsTo("/1.0/parvel/authorizationGetList4topByToID") > fetches && !hub->isReloading();
    }));
    settle();
    EXPECT_EQ(requestsTo("/1.0/parvel/applyApply1"), 1);
    const server::RecordedRequest *sent = lastTo("/1.0/parvel/applyApply1");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->formValue("cid"), "10004");
    EXPECT_EQ(sent->formValue("memo"), "周末拜访");
    // Applying again leaves the hub on the applications list, which is fetched again and shows the
    // new pending application.
    EXPECT_FALSE(hub->isReplyTable());
    EXPECT_TRUE(rowOf("赵六", "未批复")) << "the new application is listed";

    // A refusal says the server's word and leaves the list as it was.
    server.on("POST", "/1.0/parvel/applyApply1", ApiReply::failure(1, "申请过于频繁"));
    const int before = requestsTo("/1.0/parvel/authorizationGetList4topByToID");
    hub->applyAgain(&sender);
    ASSERT_TRUE(testsupport::waitFor([this] { return hudText() == "申请过于频繁"; }));
    // A refused application shows the server's message and does not refetch, so the fetch count
    // stays where it was.
    EXPECT_EQ(requestsTo("/1.0/parvel/authorizationGetList4topByToID"), before);
}

TEST_F(HubTest, AnswerScreenAsksForTheCommunitiesAndReportsBack)
{
    EntranceGuardController *hub = openHub();
    driver().tap(hub->accessListBtn());
    waitForList(hub);
    driver().tap(rowOf("孙七", "未批复"));
    settle();
    auto *answer = dynamic_cast<ReplyViewController *>(navigation()->topViewController());
    ASSERT_TRUE(answer);
    // The answer screen asks for communities itself, making at least the second userCommunitylist
    // request after the hub's, and then picks bid 1001.
    ASSERT_TRUE(testsupport::waitFor([this] { return requestsTo("/1.0/parvel/userCommunitylist") >= 2; }));
    ASSERT_TRUE(testsupport::waitFor([answer] { return answer->bid() == "1001"; }));
    settle();
    ASSERT_TRUE(driver().tapText("7天"));
    // 7天 sets time type "2", which is sent as usertype in the approval.
    EXPECT_EQ(answer->selectTimeType(), "2");

    // No answer from the server leaves the screen as it was.
    server.on("POST", "/1.0/parvel/applyApprove", ApiReply::json(QJsonObject{}));
    ASSERT_TRUE(driver().tapText("同意"));
    ASSERT_TRUE(testsupport::waitFor([this] { return hudText() == "网络错误"; }));
    EXPECT_EQ(navigation()->topViewController(), answer);

    server.on("POST", "/1.0/parvel/applyApprove", ApiReply::json(QJsonObject{{"result", 0}}));
    const int fetches = requestsTo("/1.0/parvel/authorizationGetList4top");
    ASSERT_TRUE(driver().tapText("同意"));
    ASSERT_TRUE(testsupport::waitFor([this, hub] { return navigation()->topViewController() == hub; }));
    const server::RecordedRequest *sent = lastTo("/1.0/parvel/applyApprove");
    // Applyid 8005 identifies 孙七's sample application; approve 1 marks it agreed.
    EXPECT_EQ(sent->formValue("applyid"), "8005");
    EXPECT_EQ(sent->formValue("approve"), "1");
    EXPECT_EQ(sent->formValue("usertype"), "2");
    EXPECT_EQ(sent->formValue("bid"), "1001");
    ASSERT_TRUE(testsupport::waitFor(
        [this, fetches] { return requestsTo("/1.0/parvel/authorizationGetList4top") > fetches; }));
}

TEST_F(HubTest, ScreensOnBothHeights)
{
    for (const qreal height : {480.0, 568.0}) {
        useHeight(height);
        const QString suffix = "-" + QString::number(int(height));
        EntranceGuardController *hub = openHub();
        saveShot("hub-applications" + suffix);
        driver().tap(hub->accessListBtn());
        waitForList(hub);
        saveShot("hub-authorisations" + suffix);

        ASSERT_TRUE(driver().tap(hub->accessBtn()));
        settle();
        EXPECT_TRUE(hub->openBox());
        // The box's content view is 260 high on both screen heights, and stays so while the picker
        // is open.
        EXPECT_EQ(hub->boxContentView()->frame().height(), 260);
        EXPECT_FALSE(hub->boxControl()->isHidden());
        ASSERT_TRUE(driver().tap(hub->communityLbl()->superview()));
        settle();
        EXPECT_TRUE(hub->openBox());
        EXPECT_EQ(hub->boxContentView()->frame().height(), 260);
        saveShot("hub-grant-picker" + suffix);
        // The two backs close the picker and then the box, returning the hub to its list for the
        // row taps below.
        hub->back(); // the picker
        settle();
        hub->back(); // the box
        settle();

        driver().tap(rowOf("孙七", "未批复"));
        // The answer screen shows its choices only after it has picked community 1001, so the wait
        // covers both the push and that load.
        ASSERT_TRUE(testsupport::waitFor([this] {
            auto *answer = dynamic_cast<ReplyViewController *>(navigation()->topViewController());
            return answer && answer->bid() == "1001";
        }));
        settle();
        saveShot("answer" + suffix);
        navigation()->popViewController(false);
        settle();

        driver().tap(rowOf("王五", "永久"));
        auto *detail = dynamic_cast<AccessDetailsController *>(navigation()->topViewController());
        ASSERT_TRUE(detail);
        ASSERT_TRUE(testsupport::waitFor([detail] { return !detail->historyArray().isEmpty(); }));
        settle();
        saveShot("access-detail" + suffix);
        // Popping to the root before the next pass leaves the tab empty for useHeight to rebuild.
        navigation()->popToRootViewController(false);
        settle();
    }
}
