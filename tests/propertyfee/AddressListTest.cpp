/*
 * Drives the payment-address list screen against the fixture's sample server for both list kinds:
 * fromType 0 reads /1.0/parkingAddress and 1 reads /1.0/propertyAddress. openList presents a
 * navigation controller from home with the list pushed over a blank root. The tests then move the
 * virtual clock 0.5 seconds, because no page is requested before that. The cases cover paging and
 * row looks, edit mode, replies that add nothing, deletes, a late page after a refresh, choosing a
 * row, and retrying a failed page. Opener records what the list hands back through its delegate.
 */
#include "app/common/PagedOrderList.h"
#include "app/propertyfee/PaymentAddressListViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "tests/propertyfee/FeeFixture.h"

namespace {

// Records each address the list passes on and returns true for every one.
class Opener : public PaymentAddressModelDelegate {
public:
    bool selectedParkingAddressCell(const QJsonObject &address) override
    {
        chosen.append(address);
        return true;
    }
    QList<QJsonObject> chosen;
};

} // namespace

class AddressListTest : public FeeFixture {
protected:
    // fromType and the delegate are set before the list is pushed. The blank root stays under the
    // list, so the navigation controller keeps a top view after the list leaves.
    PaymentAddressListViewController *openList(int fromType)
    {
        auto *list = new PaymentAddressListViewController;
        list->fromType = fromType;
        list->setDelegate(&opener);
        navigation = new pf::NavigationController(new pf::ViewController);
        navigation->setNavigationBarHidden(true);
        home->presentViewController(navigation, false);
        navigation->pushViewController(list, false);
        settle();
        return list;
    }
    // Waits for an exact row count, not a minimum.
    bool rowsArrive(PaymentAddressListViewController *list, int count)
    {
        return testsupport::waitFor([&] { return list->dataArray().size() == count; });
    }
    // A pendingPage of 0 is taken to mean no page request is still out.
    bool pageAnswered(PaymentAddressListViewController *list)
    {
        return testsupport::waitFor([&] { return list->paging()->pendingPage() == 0; });
    }
    QList<server::RecordedRequest> pages(int fromType) const
    {
        return requestsTo("GET", fromType == 0 ? "/1.0/parkingAddress" : "/1.0/propertyAddress");
    }
    // Reads the image view tagged 100 in the row's cell and matches it against eight named images,
    // selected or unSelected crossed with One, Top, Middle and Bottom. It returns an empty text
    // when there is no cell, no image view, or no match. For example, the first of several rows
    // gives "unSelectedTop".
    QString rowImage(PaymentAddressListViewController *list, int row)
    {
        pf::TableViewCell *cell = list->tv()->cellForRowAtIndexPath(pf::IndexPath::forRow(row, 0));
        auto *image = cell ? dynamic_cast<pf::ImageView *>(cell->contentView()->viewWithTag(100)) : nullptr;
        if (!image)
            return {};
        for (const char *prefix : {"selected", "unSelected"}) {
            for (const char *place : {"One", "Top", "Middle", "Bottom"}) {
                if (image->image() == pf::Image::named(QString(prefix) + place))
                    return QString(prefix) + place;
            }
        }
        return {};
    }

    Opener opener;
};

TEST_F(AddressListTest, PagesGrowOnEveryLoadMore)
{
    struct Case {
        int fromType;
        int rows;
        QString firstPage;
        QString firstSize;
    };
    // The property list (1) shows 2 rows and its first request carries no page or pagesize. The
    // parking list (0) shows 3 rows and its first request asks page "1" with pagesize "10". Each
    // load-more after that asks pages 2 and 3 with pagesize 10.
    for (const Case &c : QList<Case>{{1, 2, "", ""}, {0, 3, "1", "10"}}) {
        SCOPED_TRACE(c.fromType);
        server.clearRequests();
        PaymentAddressListViewController *list = openList(c.fromType);
        EXPECT_TRUE(pages(c.fromType).isEmpty()); // half a second after the view loads
        clock->advance(0.5);
        ASSERT_TRUE(rowsArrive(list, c.rows));
        EXPECT_EQ(pages(c.fromType).first().queryValue("page"), c.firstPage);
        EXPECT_EQ(pages(c.fromType).first().queryValue("pagesize"), c.firstSize);
        for (const char *page : {"2", "3"}) {
            list->loadMoreTableViewDataSource();
            clock->advance(0.5);
            ASSERT_TRUE(testsupport::waitFor(
                [&] { return pages(c.fromType).last().queryValue("page") == QString(page); }));
            EXPECT_EQ(pages(c.fromType).last().queryValue("pagesize"), QString("10"));
            // One page at a time: the next load-more waits for this page's reply.
            ASSERT_TRUE(pageAnswered(list));
        }
        settle();
        // Pages 2 and 3 add no rows here, so the count is still the first page's.
        EXPECT_EQ(list->dataArray().size(), c.rows);
        // Row images by position, the last row 90 high.
        EXPECT_EQ(rowImage(list, 0), "unSelectedTop");
        EXPECT_EQ(rowImage(list, c.rows - 1), "unSelectedBottom");
        EXPECT_EQ(list->tv()->rectForRowAtIndexPath(pf::IndexPath::forRow(0, 0)).height(), 75);
        EXPECT_EQ(list->tv()->rectForRowAtIndexPath(pf::IndexPath::forRow(c.rows - 1, 0)).height(), 90);
        EXPECT_TRUE(shows("小区 : 翠湖花园"));
        EXPECT_TRUE(shows("房间 : 1栋1201"));
        EXPECT_TRUE(shows("广东省广州市天河区"));
        if (c.fromType == 0) {
            EXPECT_TRUE(shows("粤A12345"));
        }
        screenshot(QStringLiteral("address-list-%1-568").arg(c.fromType));
        // The edit button toggles the table's editing. A second tap turns editing off and leaves
        // the button unselected.
        ASSERT_TRUE(driver().tap(list->editButton()));
        EXPECT_TRUE(list->tv()->isEditing());
        settle();
        screenshot(QStringLiteral("address-list-%1-editing-568").arg(c.fromType));
        ASSERT_TRUE(driver().tap(list->editButton()));
        EXPECT_FALSE(list->tv()->isEditing());
        EXPECT_FALSE(list->editButton()->isSelected());
        // Dismissing and settling lets the next case open a new list on home.
        home->dismissViewController(false);
        settle();
    }
}

// Property replies are objects holding addressList, while parking replies are a bare array. The
// same "无缴费地址" text shows as an error HUD for the property list and as a success HUD for the
// parking list. idless holds one entry with a community name but no id and one with only an id,
// and neither becomes a row.
TEST_F(AddressListTest, EmptyOrIdlessRepliesAddNothing)
{
    struct Case {
        const char *name;
        int fromType;
        server::ApiReply reply;
        pf::ProgressHud::State state;
    };
    const QJsonArray idless{QJsonObject{{"communityName", "翠湖花园"}}, QJsonObject{{"id", "7009"}}};
    const QList<Case> cases{
        {"empty property list", 1,
         server::ApiReply::json(QJsonObject{{"result", 0}, {"addressList", QJsonArray()}}),
         pf::ProgressHud::State::Error},
        {"property list without ids", 1,
         server::ApiReply::json(QJsonObject{{"result", 0}, {"addressList", idless}}),
         pf::ProgressHud::State::Error},
        {"empty parking list", 0, server::ApiReply::json(QJsonArray()), pf::ProgressHud::State::Success},
        {"parking list without ids", 0, server::ApiReply::json(idless), pf::ProgressHud::State::Success},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.on("GET", c.fromType == 0 ? "/1.0/parkingAddress" : "/1.0/propertyAddress", c.reply);
        PaymentAddressListViewController *list = openList(c.fromType);
        clock->advance(0.5);
        EXPECT_TRUE(hudSettles(c.state, "无缴费地址"));
        EXPECT_TRUE(list->dataArray().isEmpty());
        home->dismissViewController(false);
        settle();
        clock->advance(3);
    }
}

TEST_F(AddressListTest, DeleteRemovesTheRowOnlyWhenTheServerDid)
{
    struct Case {
        const char *name;
        int fromType;
        std::optional<server::ApiReply> reply; // none: the sample server's own answer
        int row;
        QString path;
        pf::ProgressHud::State state;
        QString text;
        bool removed;
    };
    // With the sample answer, deleting property row 1 sends id 5102 and deleting parking row 0
    // sends id 7001. A reply with result 0 but ok 0 counts as a failure and shows the default
    // "删除失败". A refusal with result 1 shows the server's own message.
    const QList<Case> cases{
        {"property address deleted", 1, std::nullopt, 1, "/1.0/propertyAddress/5102",
         pf::ProgressHud::State::Success, "删除成功", true},
        {"parking address deleted", 0, std::nullopt, 0, "/1.0/parkingAddress/7001",
         pf::ProgressHud::State::Success, "删除成功", true},
        {"ok 0", 1, server::ApiReply::json(QJsonObject{{"result", 0}, {"ok", 0}}), 0,
         "/1.0/propertyAddress/5101", pf::ProgressHud::State::Error, "删除失败", false},
        {"refused", 1, server::ApiReply::failure(1, "地址有未缴账单"), 0, "/1.0/propertyAddress/5101",
         pf::ProgressHud::State::Error, "地址有未缴账单", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The two cases that use the sample server's answer come before any override for the
        // property path is registered.
        if (c.reply)
            server.on("DELETE", "/1.0/propertyAddress/{id}", *c.reply);
        PaymentAddressListViewController *list = openList(c.fromType);
        clock->advance(0.5);
        ASSERT_TRUE(testsupport::waitFor([&] { return !list->dataArray().isEmpty(); }));
        const qsizetype before = list->dataArray().size();
        list->tv()->setEditing(true);
        list->commitEditingStyle(list->tv(), pf::TableViewCell::EditingStyle::Delete,
                                 pf::IndexPath::forRow(c.row, 0));
        ASSERT_TRUE(waitForRequest("DELETE", c.path));
        EXPECT_TRUE(hudSettles(c.state, c.text)) << hudText().toStdString();
        settle();
        EXPECT_EQ(list->dataArray().size(), before - (c.removed ? 1 : 0));
        // The table must show exactly the rows left in the data array after the delete.
        EXPECT_EQ(list->tv()->numberOfRowsInSection(0), int(list->dataArray().size()));
        // The load-more footer stays right under the rows.
        EXPECT_EQ(list->loadMoreFooterView()->frame().y(), list->tv()->contentSize().height());
        home->dismissViewController(false);
        settle();
        clock->advance(3);
    }
}

// Page 2 is answered 300 ms late. A refresh sent meanwhile must win, so the late page's row with
// id 5999 is never added and the list keeps its 2 rows.
TEST_F(AddressListTest, APageAskedBeforeARefreshIsDropped)
{
    PaymentAddressListViewController *list = openList(1);
    clock->advance(0.5);
    ASSERT_TRUE(rowsArrive(list, 2));
    // The second page answers late, after the resident has pulled to refresh.
    server.on("GET", "/1.0/propertyAddress?page=2",
              server::ApiReply::json(
                  QJsonObject{{"result", 0}, {"addressList", QJsonArray{QJsonObject{{"id", "5999"}}}}})
                  .delayed(300));
    list->loadMoreTableViewDataSource();
    clock->advance(0.5);
    ASSERT_TRUE(waitForRequest("GET", "/1.0/propertyAddress", 2));
    list->refreshTable();
    ASSERT_TRUE(waitForRequest("GET", "/1.0/propertyAddress", 3));
    ASSERT_TRUE(rowsArrive(list, 2));
    // Long enough for the late page to have come.
    testsupport::waitFor([] { return false; }, 800);
    EXPECT_EQ(list->dataArray().size(), 2);
}

// Tapping the second row ("2栋201", id 5102) hands the delegate the row's whole object, including
// its three-entry regions array, and marks that row selectedBottom. The list stays on top until
// the clock moves 0.5 seconds, and then it leaves.
TEST_F(AddressListTest, ChosenRowGoesBackRawAndTheListLeaves)
{
    PaymentAddressListViewController *list = openList(1);
    clock->advance(0.5);
    ASSERT_TRUE(rowsArrive(list, 2));
    ASSERT_TRUE(tapCell("房间 : 2栋201"));
    ASSERT_EQ(opener.chosen.size(), 1);
    EXPECT_EQ(opener.chosen.first().value("id").toString(), "5102");
    EXPECT_EQ(opener.chosen.first().value("regions").toArray().size(), 3);
    EXPECT_EQ(rowImage(list, 1), "selectedBottom");
    EXPECT_EQ(navigation->topViewController(), list);
    clock->advance(0.5);
    settle();
    EXPECT_NE(navigation->topViewController(), list);
}

TEST_F(AddressListTest, APageThatFailedIsAskedAgainByTheNextLoadMore)
{
    for (int fromType : {0, 1}) {
        SCOPED_TRACE(fromType);
        const QString path = fromType == 0 ? "/1.0/parkingAddress" : "/1.0/propertyAddress";
        // Only page 2 answers 500. The first page still gets the sample server's rows.
        server.on("GET", path + "?page=2", server::ApiReply::text("busy", 500));
        PaymentAddressListViewController *list = openList(fromType);
        clock->advance(0.5);
        ASSERT_TRUE(testsupport::waitFor([&] { return !list->dataArray().isEmpty(); }));
        const qsizetype rows = list->dataArray().size();
        server.clearRequests();
        list->loadMoreTableViewDataSource();
        clock->advance(0.5);
        ASSERT_TRUE(waitForRequest("GET", path));
        ASSERT_TRUE(pageAnswered(list));
        // The failure is said, the rows stay, and the list does not skip the page.
        EXPECT_TRUE(
            testsupport::waitFor([&] { return hud() && hud()->state() == pf::ProgressHud::State::Error; }));
        EXPECT_FALSE(hudText().isEmpty());
        EXPECT_EQ(list->dataArray().size(), rows);
        list->loadMoreTableViewDataSource();
        clock->advance(0.5);
        ASSERT_TRUE(waitForRequest("GET", path, 2));
        // The retry asks page 2 again, not page 3, because a failed page does not move the list's
        // page count forward.
        EXPECT_EQ(pages(fromType).last().queryValue("page"), QString("2"));
        home->dismissViewController(false);
        settle();
        clock->advance(3);
    }
}
