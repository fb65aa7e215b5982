// The screens whose content comes from one load, opened while the server fails that load: each leaves the
// words that ask again where the content was due, and once the server answers, one tap on them (a second
// finds them gone) asks once more and the content shows.
#include "app/shell/ReloadButton.h"
#include "platform/ui/ScreenRegistry.h"
#include "tests/app/HomeJourneyFixture.h"

namespace {

struct FailedFirstLoad {
    const char *className;
    QVariantMap values;
    const char *path;  // the load that fails; a request counts when its path starts so
    const char *shown; // a text of the content, once it has come
};

void PrintTo(const FailedFirstLoad &row, std::ostream *out)
{
    *out << row.className;
}

const FailedFirstLoad kScreens[] = {
    {"MoreViewController", {}, "/1.0/setAble/getMoreCls", "手机充值"},
    {"AreaNotiveViewController", {}, "/1.0/notifyCategory", "近期雨水较多，请关好门窗，地下车库注意防水。"},
    {"PersonRepairTypeViewController", {}, "/1.0/personalRepairsInfo/getCategory", "家电维修"},
    {"CommunityViewController", {}, "/1.0/customer", "通过手动输入小区查找"},
    {"AddCommunityViewController", {}, "/1.0/getIdcardSwith", "请设置地址"},
    {"RedBagDetailViewController", {{"strOrderID", "8001"}}, "/1.0/redPacketDetail/", "消费类型："},
    {"PaymentPecordDetaiViewController", {{"prId", "501"}}, "/1.0/contribution/", "订单状态 :"},
    {"RechargeRecordDetailViewController", {{"rechargeID", "701"}}, "/1.0/recharge/", "订单状态 :"},
    {"PaySucceViewController", {}, "/1.0/orderStatus", "温馨提示 ："},
    {"PaySuccessViewController", {}, "/1.0/othersFeesStatus", "温馨提示 ："},
    {"CartSucceedViewController", {}, "/1.0/integralShopPaySN", "温馨提示 ："},
};

class FailedFirstLoadTableTest : public HomeJourneyFixture,
                                 public testing::WithParamInterface<FailedFirstLoad> {
protected:
    int asked(const QString &path) const
    {
        int count = 0;
        for (const server::RecordedRequest &request : server.requests())
            count += request.path.startsWith(path);
        return count;
    }
    bool shows(const QString &text) const { return driver().visibleTexts().contains(text); }
    bool waitUntilShown(const QString &text)
    {
        return testsupport::waitFor([&] {
            settle(0.25);
            return shows(text);
        });
    }
};

TEST_P(FailedFirstLoadTableTest, LeavesWordsThatAskAgainOnce)
{
    const FailedFirstLoad &row = GetParam();
    const QString path = QString::fromUtf8(row.path);
    app->launch();
    logIn();
    ASSERT_FALSE(HasFatalFailure());
    server.setFault([&](const server::RecordedRequest &request) -> std::optional<server::ApiReply> {
        if (request.path.startsWith(path))
            return server::ApiReply::empty(500);
        return std::nullopt;
    });
    std::unique_ptr<pf::ViewController> screen =
        pf::ScreenRegistry::shared().create(QString::fromUtf8(row.className), row.values);
    ASSERT_NE(screen, nullptr);
    homeNavigation()->pushViewController(screen.release(), false);
    ASSERT_TRUE(waitUntilShown(ReloadButton::kText));
    EXPECT_FALSE(shows(QString::fromUtf8(row.shown)));
    // The failure's message goes before the tap.
    settle(3);

    server.setFault({});
    const int before = asked(path);
    ASSERT_TRUE(driver().tapText(ReloadButton::kText));
    EXPECT_FALSE(driver().tapText(ReloadButton::kText));
    EXPECT_TRUE(waitUntilShown(QString::fromUtf8(row.shown)));
    EXPECT_EQ(asked(path), before + 1);
    EXPECT_FALSE(shows(ReloadButton::kText));
}

INSTANTIATE_TEST_SUITE_P(Screens, FailedFirstLoadTableTest, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<FailedFirstLoad> &info) {
                             return std::string(info.param.className);
                         });

} // namespace
