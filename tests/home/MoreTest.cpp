// The More screen: sections of the server's grid padded to rows of four, headers, items and failures.
#include "HomeFixture.h"
#include "app/home/AppCell.h"
#include "app/home/MoreViewController.h"
#include "app/home/SuppleView.h"
#include "app/shell/ReloadButton.h"

namespace {

class MoreTest : public HomeFixture {
protected:
    // Opens the More screen as a resident does: from its entry in the home grid.
    MoreViewController *openMore()
    {
        if (!tabs)
            openHome();
        EXPECT_TRUE(tapCellShowing("更多服务"));
        auto *more = dynamic_cast<MoreViewController *>(topScreen());
        clock->advance(1);
        return more;
    }
};

} // namespace

TEST_F(MoreTest, SectionsArePaddedToRowsOfFourUnderTheirTitles)
{
    storeResident();
    MoreViewController *more = openMore();
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return more->dataArray().size() == 4; }));
    flush();
    pf::CollectionView *grid = showntext::onlyShownIn<pf::CollectionView>(driver(), more->view());
    ASSERT_NE(grid, nullptr);
    for (int section = 0; section < 4; ++section)
        EXPECT_EQ(grid->numberOfItemsInSection(section), 4) << section;
    const QString titles[] = {"  生活服务", "  物业", "  社区", "  推荐"};
    for (int section = 0; section < 3; ++section) {
        auto *header = dynamic_cast<SuppleView *>(grid->supplementaryViewForElementKind(
            pf::CollectionView::kElementKindSectionHeader, pf::IndexPath::forItem(0, section)));
        ASSERT_NE(header, nullptr) << section;
        EXPECT_EQ(header->titleLabel()->text(), titles[section]);
    }
    // The grid's entry hid the tab bar; the grid reaches the bottom of the screen.
    EXPECT_TRUE(tabs->isTabbarHidden());
    EXPECT_EQ(grid->frame().height(), 568 - 64);
    waitForPictures();
    driver().saveScreenshot(screenshotPath("more-568"));

    // A placeholder shows nothing and opens nothing; a real item opens its page with the page's title.
    auto *placeholder = static_cast<AppCell *>(grid->cellForItemAtIndexPath(pf::IndexPath::forItem(2, 1)));
    EXPECT_TRUE(placeholder->lblName()->isHidden());
    driver().tap(placeholder);
    EXPECT_EQ(topScreen(), more);
    ASSERT_TRUE(tapCellShowing("便民电话"));
    auto *page = dynamic_cast<TestPage *>(topScreen());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->mytitle, "");
    EXPECT_EQ(page->tabBarScreen(), tabs);
}

TEST_F(MoreTest, ItemsThatCannotOpenDoNothing)
{
    // A server may name a screen the app does not have, or a blank address.
    const QJsonArray items{
        QJsonObject{{"name", "新功能"}, {"act", "proto"}, {"proto", "NewFeatureController"}},
        QJsonObject{{"name", "物业缴费"}, {"act", "url"}, {"url", "   "}},
    };
    server.on("POST", "/1.0/setAble/getMoreCls",
              server::ApiReply::json(QJsonArray{QJsonObject{{"name", "社区"}, {"attr", items}}}));
    storeResident();
    MoreViewController *more = openMore();
    ASSERT_TRUE(testsupport::waitFor([&] { return more->dataArray().size() == 1; }));
    for (const QJsonValue &item : items) {
        more->SelectItem(item.toObject());
        EXPECT_EQ(topScreen(), more) << item.toObject()["name"].toString().toStdString();
    }
    more->SelectItem({});
    EXPECT_EQ(topScreen(), more);
}

TEST_F(MoreTest, ARefusedReplyShowsItsTextForTwoSecondsAndNoCommunityAsksNothing)
{
    server.on("POST", "/1.0/setAble/getMoreCls", server::ApiReply::json(QJsonObject{{"result", 0}}));
    storeResident();
    MoreViewController *more = openMore();
    ASSERT_TRUE(
        testsupport::waitFor([&] { return hud() && hud()->state() == pf::ProgressHud::State::Error; }));
    EXPECT_FALSE(hud()->text().isEmpty());
    EXPECT_TRUE(more->dataArray().isEmpty());
    clock->advance(2.5);
    EXPECT_EQ(hud(), nullptr);
    backHome();

    storeResident(QString(), QString());
    const int asked = requestsTo("/1.0/setAble/getMoreCls");
    more = openMore();
    flush();
    EXPECT_EQ(requestsTo("/1.0/setAble/getMoreCls"), asked);
    pf::CollectionView *grid = showntext::onlyShownIn<pf::CollectionView>(driver(), more->view());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->numberOfSections(), 0);
}

TEST_F(MoreTest, AFailedLoadLeavesAButtonThatAsksAgain)
{
    server.setFault([](const server::RecordedRequest &request) -> std::optional<server::ApiReply> {
        if (request.path == "/1.0/setAble/getMoreCls")
            return server::ApiReply::empty(500);
        return std::nullopt;
    });
    storeResident();
    MoreViewController *more = openMore();
    ASSERT_TRUE(
        testsupport::waitFor([&] { return hud() && hud()->state() == pf::ProgressHud::State::Error; }));
    clock->advance(2.5);
    ASSERT_TRUE(testsupport::waitFor([&] { return driver().visibleTexts().contains(ReloadButton::kText); }));

    // The server answers again: one tap (a second finds the button gone) asks once and fills the grid.
    server.setFault({});
    const int asked = requestsTo("/1.0/setAble/getMoreCls");
    ASSERT_TRUE(driver().tapText(ReloadButton::kText));
    EXPECT_FALSE(driver().tapText(ReloadButton::kText));
    ASSERT_TRUE(testsupport::waitFor([&] { return more->dataArray().size() == 4; }));
    EXPECT_EQ(requestsTo("/1.0/setAble/getMoreCls"), asked + 1);
    flush();
    EXPECT_FALSE(driver().visibleTexts().contains(ReloadButton::kText));
    EXPECT_TRUE(driver().visibleTexts().contains("手机充值"));
}
