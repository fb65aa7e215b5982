// The address popup: its countdown and fade, the cascade of lists, the checks before saving, the save
// into the stored user record, the ways it ends, and the keyboard.
#include "AccountFixture.h"
#include "app/account/UserAddressView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TableViewCell.h"

#include <QJsonArray>
#include <functional>

namespace {

// Records the delegate callbacks in the order they arrive. A successful save is expected to give
// userDelegateEvent then hideAddressView, and any other ending gives hideAddressView alone.
class Host : public UserAddressDelegate {
public:
    QStringList calls;
    void userDelegateEvent() override { calls << "userDelegateEvent"; }
    void hideAddressView() override { calls << "hideAddressView"; }
};

class AddressPopupTest : public AccountFixture {
protected:
    using Type = UserAddressView::AddressType;

    void SetUp() override
    {
        AccountFixture::SetUp();
        // The popup's fields are prefilled from this record: community, building, room and name.
        // The record carries no province, city or district, so the checks ask for a province
        // first. Its community_id 1001 is what a failed save must leave in place.
        QJsonObject record{{"id", "10001"},
                           {"mobile", "13800138000"},
                           {"username", "13800138000"},
                           {"community_id", "1001"},
                           {"community_name", "翠湖花园"},
                           {"build_id", "2001"},
                           {"build_name", "1栋"},
                           {"room", "1201"},
                           {"name", "张三"}};
        LMUserDetail::updateUserDetail(LMUserDetail::userDetailWithDic(record));
        LocalData::updateUserToken(QStringLiteral("10001#session"));
    }
    void TearDown() override
    {
        // popup is a QPointer, so it becomes null if a test has already deleted the popup.
        // Deleting a null pointer does nothing, so this line is harmless after the loop tests.
        delete popup;
        AccountFixture::TearDown();
    }

    UserAddressView *open()
    {
        // The popup is sized to the home view's bounds. The background tap at (5, 20) and the
        // panel frame checks depend on that size.
        popup = new UserAddressView(home->view()->bounds());
        home->view()->addSubview(popup);
        return popup;
    }
    // Counts "kSetUserAddress" notifications whose object is the string "2". Each one is taken as
    // the popup ending, so 1 means it ended exactly once, and posts with other names or objects
    // are ignored.
    int endCount() const
    {
        int count = 0;
        for (const pf::Notification &note : posted)
            count += note.name == "kSetUserAddress" && note.object.toString() == "2" ? 1 : 0;
        return count;
    }
    QString alertMessage() const
    {
        auto *alert = driver().find<pf::AlertView>();
        // Returns an empty string when no alert is up, so a missing alert shows up as a failed
        // comparison rather than a crash.
        return alert ? alert->message() : QString();
    }
    void closeAlert()
    {
        // Dismisses through button 0 without animation. With no alert present, only the settle
        // runs.
        if (auto *alert = driver().find<pf::AlertView>())
            alert->dismissWithClickedButtonIndex(0, false);
        settle();
    }
    // Opens the row's list and waits for its rows.
    void openList(Type type, int rows)
    {
        ASSERT_TRUE(driver().tap(popup->button(type)));
        // Waits for exactly `rows` entries, not for at least that many, and prints the level type
        // if the wait fails.
        ASSERT_TRUE(testsupport::waitFor([&] { return popup->dataArray().size() == rows; })) << int(type);
        clock->advance(0.5);
    }
    // Taps the row of the open list that shows `name`.
    void pick(const QString &name)
    {
        // Only visible cells are searched, so a row scrolled out of sight counts as missing.
        for (pf::TableViewCell *cell : popup->tableView()->visibleCells()) {
            if (cell->textLabel()->text() == name) {
                ASSERT_TRUE(driver().tap(cell));
                clock->advance(0.5);
                return;
            }
        }
        // FAIL returns from this helper only, so the caller's later steps still run against a test
        // already marked failed.
        FAIL() << "no row " << name.toStdString();
    }
    // Picks 北京市 / 北京市 / 朝阳区 / 望京花园 / 5号楼, one level after another.
    void pickDownToTheBuilding()
    {
        const std::pair<Type, const char *> path[] = {{Type::Province, "北京市"},
                                                      {Type::City, "北京市"},
                                                      {Type::District, "朝阳区"},
                                                      {Type::Community, "望京花园"},
                                                      {Type::Building, "5号楼"}};
        for (const auto &[type, name] : path) {
            // The province list must show two rows, and each lower list one. For example, Province
            // waits for 2 rows, then City down to Building each wait for 1.
            openList(type, type == Type::Province ? 2 : 1);
            pick(QString::fromUtf8(name));
        }
    }

    // A guarded pointer, so TearDown and the loops can delete it again without touching a
    // destroyed popup.
    QPointer<UserAddressView> popup;
};

} // namespace

TEST_F(AddressPopupTest, AnUntouchedPopupFadesFromFiveSecondsAndThenEnds)
{
    open();
    clock->advance(4.5);
    EXPECT_EQ(popup->alpha(), 1);
    EXPECT_EQ(endCount(), 0);
    // The fade starts at 5 s, so at 4.5 s alpha is still 1 and at 6 s the fade is running.
    clock->advance(1.5); // 6 s: fading
    EXPECT_TRUE(popup->isFading());
    EXPECT_EQ(endCount(), 0);
    // Nothing stops the fade once it has begun; it ends 1.8 s after it began.
    popup->stopTimer();
    // The fade began at 5.0 s and lasts 1.8 s, so it ends at 6.8 s. At 6.7 s the count is still 0,
    // and after 0.2 s more, at 6.9 s, it is 1.
    clock->advance(0.7);
    EXPECT_EQ(endCount(), 0);
    clock->advance(0.2);
    EXPECT_EQ(endCount(), 1);
    EXPECT_EQ(popup->alpha(), 0);
}

TEST_F(AddressPopupTest, TouchingAFieldBeforeTheFadeKeepsItOpenButTheConfirmButtonDoesNot)
{
    struct Case {
        const char *name;
        double after;
        std::function<void(UserAddressView *)> touch;
        bool staysOpen;
    };
    const Case cases[] = {
        {"picker row", 1, [this](UserAddressView *p) { driver().tap(p->button(Type::Province)); }, true},
        {"unit field in the last second", 4.5, [this](UserAddressView *p) { driver().tap(p->unitNumber()); },
         true},
        {"confirm button", 1, [this](UserAddressView *p) { driver().tap(p->sureBtn()); }, false},
    };
    // Each case touches something at time `after`, then lets 10 s pass. Touching the picker row at
    // 1 s or the unit field at 4.5 s stops the countdown; tapping confirm at 1 s does not.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the posted notifications makes endCount count only the current case.
        posted.clear();
        open();
        clock->advance(c.after);
        c.touch(popup);
        // Confirming an empty form raises an alert (see the next test), so any alert is closed
        // before the clock moves on.
        closeAlert();
        clock->advance(10);
        EXPECT_EQ(endCount() == 0, c.staysOpen);
        EXPECT_EQ(popup->isFading(), !c.staysOpen);
        // Each case needs a fresh popup, and the QPointer turns null, so TearDown's delete does
        // nothing afterwards.
        delete popup;
    }
}

TEST_F(AddressPopupTest, ChecksRunInOrderAndSendNothingWhenAChoiceIsMissing)
{
    open();
    // Prefilled from the record, but without ids: a province is asked for first.
    EXPECT_EQ(popup->field(Type::Community)->text(), "翠湖花园");
    EXPECT_EQ(popup->field(Type::Building)->text(), "1栋");
    EXPECT_EQ(popup->unitNumber()->text(), "1201");
    EXPECT_EQ(popup->ownerName()->text(), "张三");
    driver().tap(popup->sureBtn());
    EXPECT_EQ(alertMessage(), "请选择省");
    closeAlert();

    // A row needs the row above.
    driver().tap(popup->button(Type::District));
    EXPECT_EQ(alertMessage(), "请选择市");
    EXPECT_TRUE(popup->tableView()->isHidden());
    closeAlert();
    EXPECT_EQ(requestsTo("PUT", "/1.0/customer/community").size(), 0);
    // No request of any kind went out: the failed confirm sent nothing, and the refused district
    // tap fetched no list.
    EXPECT_EQ(server.requests().size(), 0);
}

TEST_F(AddressPopupTest, TheCascadeClearsLowerLevelsAndAsksWithTheParentsId)
{
    open();
    openList(Type::Province, 2);
    EXPECT_EQ(popup->tabelViewTile(), "选择省");
    // While a list is open another row does nothing.
    driver().tap(popup->button(Type::City));
    // While the province list is open, tapping the city row leaves the open level at Province.
    EXPECT_EQ(popup->addressType(), quint32(Type::Province));
    // Tapping the open row again closes it.
    driver().tap(popup->button(Type::Province));
    clock->advance(0.5);
    EXPECT_TRUE(popup->tableView()->isHidden());
    // Closing the list resets the open level to None.
    EXPECT_EQ(popup->addressType(), quint32(Type::None));

    openList(Type::Province, 2);
    pick("北京市");
    EXPECT_TRUE(popup->field(Type::Community)->text().isEmpty()) << "picking a province clears the rest";
    EXPECT_EQ(popup->idOf(Type::Province), "11");
    openList(Type::City, 1);
    pick("北京市");
    openList(Type::District, 1);
    pick("朝阳区");
    openList(Type::Community, 1);
    pick("望京花园");
    EXPECT_EQ(popup->idOf(Type::Community), "1004");

    // Re-opening the city list clears district, community and building and asks with the province's id.
    ASSERT_TRUE(driver().tap(popup->button(Type::City)));
    EXPECT_TRUE(popup->field(Type::District)->text().isEmpty());
    EXPECT_TRUE(popup->field(Type::Community)->text().isEmpty());
    // addressID holds the parent id used for the list request, which here is the province picked
    // above.
    EXPECT_EQ(popup->addressID(), "11");
    EXPECT_TRUE(waitForRequest("GET", "/1.0/region", 5));
    EXPECT_EQ(requestsTo("GET", "/1.0/region").last().queryValue("parentid"), "11");
}

TEST_F(AddressPopupTest, ALateListReplyMixesNothing)
{
    // The first province list is answered late, after the list was closed and opened again.
    int calls = 0;
    server.on("GET", "/1.0/region", [&calls](const server::RecordedRequest &) {
        const bool first = ++calls == 1;
        const QJsonObject row{{"id", first ? "44" : "11"}, {"name", first ? "广东省" : "北京市"}};
        const server::ApiReply reply = server::ApiReply::json({{"result", 0}, {"regions", QJsonArray{row}}});
        // Only the first call is delayed; `calls` tells them apart. The reopened list's reply
        // therefore lands first, and the late one arrives 300 ms after it was asked for.
        return first ? reply.delayed(300) : reply;
    });
    open();
    ASSERT_TRUE(driver().tap(popup->button(Type::Province)));
    driver().tap(popup->button(Type::Province));
    clock->advance(0.5);
    ASSERT_TRUE(driver().tap(popup->button(Type::Province)));
    ASSERT_TRUE(testsupport::waitFor([&] { return popup->dataArray().size() == 1; }));
    // The late reply, when it comes, is not added to the open list.
    EXPECT_FALSE(testsupport::waitFor([&] { return popup->dataArray().size() > 1; }, 800));
    EXPECT_EQ(popup->dataArray().at(0).toObject().value("name").toString(), "北京市");
}

TEST_F(AddressPopupTest, ASaveStoresTheServersCommunityAndTellsTheHost)
{
    Host host;
    open()->setDelegate(&host);
    // Stopping the countdown keeps the popup from ending on its own during the many picks below.
    popup->stopTimer();
    pickDownToTheBuilding();
    // The unit and the owner keep their text through the picks.
    EXPECT_EQ(popup->unitNumber()->text(), "1201");
    // The spaces are added on purpose: the sent room is "1201", so the text is trimmed before
    // sending.
    popup->unitNumber()->setText(" 1201 ");
    popup->ownerName()->setText("李四");
    driver().tap(popup->sureBtn());
    // The form is reset at once.
    EXPECT_TRUE(popup->field(Type::Province)->text().isEmpty());
    ASSERT_TRUE(hudSettles(pf::ProgressHud::State::Success, "设置成功"));
    const QMap<QString, QString> sent = fields(requestsTo("PUT", "/1.0/customer/community").last());
    EXPECT_EQ(sent.value("community_id"), "1004");
    EXPECT_EQ(sent.value("build_id"), "2005");
    EXPECT_EQ(sent.value("room"), "1201");
    EXPECT_EQ(sent.value("name"), "李四");
    EXPECT_EQ(sent.value("v"), "0");
    const LMUserDetail user = *LMUserDetail::getUserDetail();
    EXPECT_EQ(user.community_id, "1004");
    EXPECT_EQ(user.communityName, "望京花园");
    EXPECT_EQ(user.build_id, "2005");
    EXPECT_EQ(user.buildName, "5号楼");
    // The stored record takes the community and building from the save, but its name stays "张三"
    // even though "李四" was sent.
    EXPECT_EQ(user.name, "张三");
    EXPECT_EQ(endCount(), 1);
    EXPECT_EQ(host.calls, QStringList({"userDelegateEvent", "hideAddressView"}));
}

TEST_F(AddressPopupTest, AFailedSaveEndsItTooButOnlyAsksToBeHidden)
{
    // Only a PUT carrying community_id 1004 fails, which is the community that
    // pickDownToTheBuilding selects.
    server.on("PUT", "/1.0/customer/community", {{"community_id", "1004"}},
              server::ApiReply::failure(1, "小区已满"));
    Host host;
    open()->setDelegate(&host);
    popup->stopTimer();
    pickDownToTheBuilding();
    driver().tap(popup->sureBtn());
    ASSERT_TRUE(hudSettles(pf::ProgressHud::State::Error, "设置失败")) << hudText().toStdString();
    EXPECT_EQ(endCount(), 1);
    EXPECT_EQ(host.calls, QStringList({"hideAddressView"}));
    // After the failure, the stored record still has the community set up in SetUp.
    EXPECT_EQ(LMUserDetail::getUserDetail()->community_id, "1001");
}

TEST_F(AddressPopupTest, ATouchOnTheDimmedBackgroundEndsItAndTheKeyboardLiftsThePanel)
{
    Host host;
    open()->setDelegate(&host);
    popup->stopTimer();
    ASSERT_TRUE(driver().tap(popup->unitNumber()));
    settle();
    // The test takes the keyboard top as 216 points above the popup's bottom edge. The panel's
    // bottom must sit exactly there, and the hide button 30 points above it.
    const qreal keyboardTop = popup->bounds().height() - 216;
    EXPECT_EQ(popup->centerView()->frame().bottom(), keyboardTop);
    EXPECT_EQ(popup->keyboardHideBtn()->frame().y(), keyboardTop - 30);
    driver().saveScreenshot(QStringLiteral(HALVIO_ACCOUNT_SCREENS_DIR "/address-keyboard.png"));
    driver().tap(popup->keyboardHideBtn());
    settle();
    // Once the keyboard is hidden, the panel goes back to y 60, its resting position (see the last
    // test).
    EXPECT_EQ(popup->centerView()->frame().y(), 60);

    // (5, 20) lies outside the panel, which starts at x 15 and y 60, so the tap lands on the
    // dimmed background.
    driver().tapAt({5, 20});
    EXPECT_EQ(endCount(), 1);
    EXPECT_EQ(host.calls, QStringList({"hideAddressView"}));
    // Ending the popup also clears the unit field.
    EXPECT_TRUE(popup->unitNumber()->text().isEmpty());
}

TEST_F(AddressPopupTest, TheResidentLeavingEndsItAndItsSaveAnswersNobody)
{
    const QString path = QStringLiteral("/1.0/customer/community");
    // Only the save's path is held back; std::nullopt lets every other request get its normal
    // reply.
    server.setFault([path](const server::RecordedRequest &request) -> std::optional<server::ApiReply> {
        if (request.path != path)
            return std::nullopt;
        return server::ApiReply::json(QJsonObject{{"result", 0}, {"community_id", "1004"}}).heldBack();
    });
    Host host;
    open()->setDelegate(&host);
    popup->stopTimer();
    pickDownToTheBuilding();
    driver().tap(popup->sureBtn());
    ASSERT_TRUE(testsupport::waitFor([&] { return server.heldCount(path) == 1; }));

    // Logging in again ends the popup, leaves nothing pending in the transport and stops any
    // spinner, all while the save is still unanswered.
    delegate->setupLogin();
    EXPECT_EQ(endCount(), 1);
    EXPECT_EQ(host.calls, QStringList({"hideAddressView"}));
    EXPECT_EQ(AppEnvironment::current().transport().pendingCount(), 0);
    EXPECT_FALSE(hud() && hud()->state() == pf::ProgressHud::State::Spinning);

    // The next resident is logged in when the save's reply would have come.
    LMUserDetail::updateUserDetail(
        LMUserDetail::userDetailWithDic({{"id", "10002"}, {"community_id", "1002"}}));
    server.releaseHeld(path);
    settle();
    // When the held reply is released, it must not overwrite the new resident's community, and it
    // must not end the popup a second time.
    EXPECT_EQ(LMUserDetail::getUserDetail()->community_id, "1002");
    EXPECT_EQ(endCount(), 1);
}

TEST_F(AddressPopupTest, ThePanelFitsBothScreenHeightsWithAListOpen)
{
    for (const int height : {480, 568}) {
        // The screen, window and home view are all resized so that open() takes the new height
        // from the home view's bounds.
        pf::Screen::setHeight(height);
        delegate->window()->setFrame(QRectF(0, 0, 320, height));
        home->view()->setFrame(QRectF(0, 0, 320, height));
        open();
        popup->stopTimer();
        // The panel is 290 wide at x 15 and y 60. It is 380 high on the 480-point screen and 368
        // high on the 568-point one.
        EXPECT_EQ(popup->centerView()->frame(), QRectF(15, 60, 290, height == 480 ? 380 : 368));
        openList(Type::Province, 2);
        driver().saveScreenshot(
            QStringLiteral(HALVIO_ACCOUNT_SCREENS_DIR "/address-list-%1.png").arg(height));
        delete popup;
    }
}
