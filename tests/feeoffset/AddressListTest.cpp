// The offset address list: the first ten addresses, choosing one, deleting with each kind of answer and
// leaving an empty list.
#include "app/feeoffset/EChangeCommunityCell.h"
#include "app/feeoffset/EChangeCommunityViewController.h"
#include "tests/feeoffset/PlanFixture.h"

namespace {

// What the opener is told.
class Opener : public QObject, public EChangeCommunityDeleGate {
public:
    // Copies the nine arguments in the order they arrive, so the first test's expected list spells
    // out that order with the address id last.
    void sentCommunityID(const QString &communityID, const QString &communityName, const QString &bulidID,
                         const QString &bulid, const QString &roomID, const QString &room,
                         const QString &skyvaneId, const QString &regionsName,
                         const QString &addressID) override
    {
        chosen = {communityID, communityName, bulidID,     bulid,    roomID,
                  room,        skyvaneId,     regionsName, addressID};
    }
    // Counts the calls rather than setting a flag, so a test can check that leaving an empty list
    // reports it exactly once.
    void addressListIsNullCreateTheNoAddressView() override { ++emptied; }
    QStringList chosen;
    int emptied = 0;
};

// Each test opens its own list through push(), with the fixture's opener as the delegate, and then
// reads the list's state through dataArray() and the widgets found in its view.
class AddressListTest : public PlanFixture {
protected:
    // The delegate is set before push() so that anything the list reports while it is being shown
    // already reaches the opener. Ownership moves into push(), and the returned pointer does not
    // own the list.
    EChangeCommunityViewController *open()
    {
        auto list = std::make_unique<EChangeCommunityViewController>();
        list->setEDelegate(&opener);
        EChangeCommunityViewController *shown = push(std::move(list));
        return shown;
    }
    // Polls until the list holds exactly count entries. Callers wrap it in ASSERT_TRUE so that a
    // list that never reaches the count stops the test.
    bool listed(EChangeCommunityViewController *list, int count)
    {
        return testsupport::waitFor([&] { return list->dataArray().size() == count; });
    }
    // The edit button in the title bar, found by its picture.
    pf::Button *editButton() const { return buttonWithImage(QStringLiteral("ecp888_right_btn@2x")); }
    // Null when the list has no table, which is what the empty-list tests expect after an empty
    // reply.
    pf::TableView *table(EChangeCommunityViewController *list) const
    {
        return firstIn<pf::TableView>(list->view());
    }
    // One per test, so chosen starts empty and emptied starts at zero in every case.
    Opener opener;
};

} // namespace

TEST_F(AddressListTest, ListsTheFirstTenAndHandsTheChosenOneOverWithItsIdLast)
{
    EChangeCommunityViewController *list = open();
    EXPECT_TRUE(shows("设置冲抵地址"));
    // Checked before any data arrives: the edit button appears only once the list has addresses.
    EXPECT_EQ(editButton(), nullptr);
    ASSERT_TRUE(listed(list, 10));
    // The last GET decides the check, so this holds for the request that filled the ten rows: page
    // 1 with ten per page.
    EXPECT_TRUE(requestsTo("GET", "/1.0/propertyAddress")
                    .last()
                    .target.contains("v=2&is_activity=1&page=1&pagesize=10"));
    ASSERT_NE(editButton(), nullptr);
    EXPECT_EQ(editButton()->frame().center().x(), 290);
    EXPECT_TRUE(shows("小区:翠湖花园"));
    EXPECT_TRUE(shows("房间:1栋1201"));
    EXPECT_TRUE(shows("广东省广州市天河区"));
    // The screen height is part of the name, so runs at different screen sizes keep separate
    // images.
    screenshot(QStringLiteral("address-list-%1").arg(int(pf::Screen::bounds().height())));

    // Taps the second address (room 1202) rather than the first, so the handed-over values cannot
    // come from row 0 by chance.
    ASSERT_TRUE(tapRow("房间:1栋1202"));
    settle();
    EXPECT_EQ(opener.chosen, (QStringList{"1001", "翠湖花园", "3001", "1栋", "4002", "1202", "SK1001",
                                          "广东省广州市天河区", "8102"}));
    // After choosing, the list no longer sits on top of the navigation stack.
    EXPECT_NE(navigation->topViewController(), list);
}

TEST_F(AddressListTest, DeletionTakesTheRowOnlyWhenTheServerConfirmsIt)
{
    EChangeCommunityViewController *list = open();
    ASSERT_TRUE(listed(list, 10));
    struct Case {
        server::ApiReply reply;
        pf::ProgressHud::State state;
        QString shown;
    };
    // Only ok 1 counts as a success. ok 0, a missing ok and an API failure all keep the row, and a
    // failure shows the server's own message instead of "删除失败".
    const std::vector<Case> cases = {
        {server::ApiReply::json(QJsonObject{{"result", 0}, {"ok", 1}}), pf::ProgressHud::State::Success,
         "删除成功"},
        {server::ApiReply::json(QJsonObject{{"result", 0}, {"ok", 0}}), pf::ProgressHud::State::Error,
         "删除失败"},
        {server::ApiReply::json(QJsonObject{{"result", 0}}), pf::ProgressHud::State::Error, "删除失败"},
        {server::ApiReply::failure(1, "地址不存在"), pf::ProgressHud::State::Error, "地址不存在"},
    };
    // Expected row count; it drops only on the success case. For example, 10 becomes 9 after the
    // first case and stays 9 for the next three.
    int rows = 10;
    for (const Case &c : cases) {
        // Taken before deleting, so afterwards the test can tell whether row 0 still holds the
        // same address.
        const QString id = list->dataArray().first().ID;
        // The reply is bound to this address's own DELETE path, so each case answers only its own
        // request.
        server.on("DELETE", "/1.0/propertyAddress/" + id, c.reply);
        // Clears the indicator left by the previous case, so the wait below matches only this
        // case's text.
        delegate->hideLoading();
        list->commitEditingStyle(table(list), pf::TableViewCell::EditingStyle::Delete, {0, 0});
        // Checked right after the commit: the row is not removed before the server answers.
        EXPECT_EQ(list->dataArray().size(), rows);
        ASSERT_TRUE(testsupport::waitFor([&] { return hud() && hud()->text() == c.shown; }))
            << c.shown.toStdString();
        EXPECT_EQ(hud()->state(), c.state);
        if (c.state == pf::ProgressHud::State::Success)
            --rows;
        EXPECT_EQ(list->dataArray().size(), rows);
        EXPECT_EQ(table(list)->numberOfRowsInSection(0), rows);
        // On success row 0 now holds the next address, so its id differs. On an error the same
        // address is still first.
        EXPECT_EQ(list->dataArray().first().ID == id, c.state != pf::ProgressHud::State::Success);
        EXPECT_TRUE(requestsTo("DELETE", "/1.0/propertyAddress/" + id).last().target.contains("v=2"));
    }
    // The edit button toggles the table's editing mode.
    ASSERT_TRUE(driver().tap(editButton()));
    EXPECT_TRUE(table(list)->isEditing());
    EXPECT_EQ(editButton()->currentImage(), pf::Image::named("ecp888_right_btns@2x"));
}

TEST_F(AddressListTest, LeavingAnEmptyListTellsTheOpener)
{
    // Registered before open(), so the list's first request already gets the empty addressList.
    answer("GET", "/1.0/propertyAddress?is_activity=1", {{"addressList", QJsonArray()}});
    EChangeCommunityViewController *list = open();
    ASSERT_TRUE(waitForRequest("GET", "/1.0/propertyAddress"));
    // Lets the empty reply be handled before the view is inspected.
    idle();
    EXPECT_EQ(table(list), nullptr);
    EXPECT_EQ(editButton(), nullptr);
    // Pressing back with an empty list is what reports the emptiness to the opener.
    list->backPressed(nullptr);
    EXPECT_EQ(opener.emptied, 1);
}

// Opened from the plan screen, the emptied list makes that screen fetch the addresses again and
// show its address form.
TEST_F(AddressListTest, EmptiedOnThePlanScreenAsksItsListAgainAndShowsTheForm)
{
    openPlanScreen();
    ASSERT_TRUE(shows("地址列表"));
    // The addresses are gone by the time the list asks for them (deleted elsewhere meanwhile).
    answer("GET", "/1.0/propertyAddress?is_activity=1", {{"addressList", QJsonArray()}});
    ASSERT_TRUE(driver().tapText("地址列表"));
    settle();
    // The cast checks that tapping the link pushed an address list and not some other screen.
    auto *list = dynamic_cast<EChangeCommunityViewController *>(navigation->topViewController());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return list->dataArray().isEmpty() && !table(list); }));
    // The GET count before leaving, so the wait below needs exactly one more request made after
    // back.
    const qsizetype asked = requestsTo("GET", "/1.0/propertyAddress").size();
    list->backPressed(nullptr);
    settle();
    ASSERT_TRUE(waitForRequest("GET", "/1.0/propertyAddress", int(asked) + 1));
    EXPECT_TRUE(shows("请确认冲抵历史欠费的地址:"));
}
