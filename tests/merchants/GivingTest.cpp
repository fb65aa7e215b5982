// Giving coupon codes to a friend from the coupon detail, against the local server, whose code dates
// follow the virtual clock's today (2014-05-14).
#include "app/common/NotificationNames.h"
#include "app/merchants/CouponForDetailsController.h"
#include "app/merchants/CouponListController.h"
#include "app/merchants/GivenCouponController.h"
#include "app/merchants/GivenSnCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TextField.h"
#include "tests/merchants/MerchantFixture.h"
#include "tests/support/ShownText.h"

namespace {

// Builds one code entry in the shape the giving screen reads: the serial, a status string, and the
// start and end days as "yyyy-MM-dd" text.
QJsonObject code(const char *sn, const char *status, const char *start, const char *end)
{
    return {{"sn", sn}, {"status", status}, {"start_date", start}, {"end_date", end}};
}

// Walks from the coupon list into a coupon's detail and on to its giving screen. `detail` keeps
// that middle screen so a test can check where the stack lands after the last code is given.
class GivingTest : public MerchantFixture {
protected:
    // The detail of the gym coupon (three usable codes) above the list, and its giving screen.
    GivenCouponController *openGiving()
    {
        // The list is opened first and filled from the server; the detail is built from one of its
        // entries.
        auto *list = open<CouponListController>("CouponListController");
        // Steps the virtual clock a tenth of a second at a time until the list holds at least two
        // entries, because entry 1 is the coupon opened next.
        testsupport::waitFor([&] {
            clock->advance(0.1);
            return list->dataArray().size() > 1;
        });
        detail = open<CouponForDetailsController>("CouponForDetailsController",
                                                  {{"infoDict", list->dataArray().at(1).toObject()}});
        EXPECT_TRUE(driver().tapText("转赠好友"));
        settle();
        // Null when the tap did not push a giving screen; callers assert on the result before
        // using it.
        return dynamic_cast<GivenCouponController *>(topScreen());
    }
    void tick(GivenCouponController *screen, int row)
    {
        // Selects through the table delegate, the same path a tap takes, so calling it twice on
        // one row ticks the row and then unticks it.
        shownTable(screen)->delegate()->didSelectRowAtIndexPath(shownTable(screen), {0, row});
    }
    // The form's phone field, the one field it shows.
    pf::TextField *phoneField(GivenCouponController *screen) const
    {
        return showntext::onlyShownIn<pf::TextField>(driver(), screen->view());
    }
    // Fills the phone field, taps the confirm button and returns the mark's text. The extra 1.5 s
    // on the clock lets that mark go before the next attempt. With no field shown it returns a
    // text no test expects, so the comparison fails without a crash.
    QString give(GivenCouponController *screen, const QString &mobile)
    {
        if (!phoneField(screen))
            return QStringLiteral("no phone field");
        phoneField(screen)->setText(mobile);
        EXPECT_TRUE(driver().tapText("确认转赠"));
        const QString mark = waitForMark();
        clock->advance(1.5);
        return mark;
    }

    CouponForDetailsController *detail = nullptr;
};

} // namespace

// Built with initWithSns and no server. "used" is dropped for status "1", "tomorrow" starts after
// today and "yesterday" ends before it. The codes that start or end on 2014-05-14 itself are kept,
// so both date bounds are inclusive.
TEST_F(GivingTest, OnlyCodesUsableTodayAreOffered)
{
    GivenCouponController screen;
    screen.initWithSns({code("used", "1", "2014-05-01", "2014-05-30"),
                        code("tomorrow", "0", "2014-05-15", "2014-05-30"),
                        code("yesterday", "0", "2014-05-01", "2014-05-13"),
                        code("from-today", "0", "2014-05-14", "2014-05-30"),
                        code("until-today", "0", "2014-05-01", "2014-05-14")});
    QStringList offered;
    for (const QJsonValue &entry : screen.snArray()) {
        offered.append(entry.toObject().value("sn").toString());
        EXPECT_EQ(entry.toObject().value("selected"), QJsonValue("0"));
    }
    EXPECT_EQ(offered, (QStringList{"from-today", "until-today"}));
}

TEST_F(GivingTest, TicksKeepTheirOrderAndTheNumberIsChecked)
{
    GivenCouponController *screen = openGiving();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->snArray().size(), 3);
    auto *row = dynamic_cast<GivenSnCell *>(shownTable(screen)->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->snLbl()->text(), "电子优惠码  GY31020001");
    EXPECT_EQ(row->dateLbl()->text(), "有效期：2014-05-12至2014-05-19");

    // With nothing ticked, the give is refused before the phone number is looked at.
    EXPECT_EQ(give(screen, "13800138001"), "请选择优惠码");
    // Row 1 ends unticked. The selection then follows tick order, row 2 before row 0, not row
    // order.
    tick(screen, 1);
    tick(screen, 1); // twice: unticked again
    tick(screen, 2);
    tick(screen, 0);
    EXPECT_EQ(screen->dataArray(), (QStringList{"GY31020003", "GY31020001"}));
    EXPECT_TRUE(dynamic_cast<GivenSnCell *>(shownTable(screen)->cellForRowAtIndexPath({0, 2}))
                    ->checkBtn()
                    ->isSelected());

    // A blank number and numbers with the prefixes 154, 120 and 170 are all refused on the screen.
    // The check after the loop shows none of them reached the server.
    const std::pair<const char *, const char *> refused[] = {{"  ", "请添加手机号码"},
                                                             {"15412345678", "请添加正确的手机号码"},
                                                             {"12012345678", "请添加正确的手机号码"},
                                                             {"17012345678", "请添加正确的手机号码"}};
    for (const auto &[mobile, mark] : refused)
        EXPECT_EQ(give(screen, mobile), mark) << mobile;
    EXPECT_TRUE(envelopes("coupon", "givenmultitofriends").isEmpty());

    // A number from the address book enters without its dashes.
    screen->didChooseALinkPersonCompleted(" 138-0013-8001 ");
    ASSERT_TRUE(phoneField(screen));
    EXPECT_EQ(phoneField(screen)->text(), "13800138001");
}

TEST_F(GivingTest, AnEmptyReplyIsNoSuccessAndTheLastCodeTakesBothScreensBack)
{
    GivenCouponController *screen = openGiving();
    ASSERT_TRUE(screen);
    int reloads = 0;
    // `watcher` is the context object for the observer; `reloads` counts success notifications.
    QObject watcher;
    pf::NotificationCenter::defaultCenter().addObserver(&watcher, AppNotification::kGivenCouponSnSuccess,
                                                        [&](const pf::Notification &) { ++reloads; });
    // Overrides the giving call so the server answers with an empty JSON object.
    server.on("POST", "/1.0/parvel/businessagentRequest",
              {{"module", "coupon"}, {"func", "givenmultitofriends"}},
              [](const server::RecordedRequest &) { return server::ApiReply::json(QJsonObject()); });
    tick(screen, 0);
    EXPECT_EQ(give(screen, "13800138001"), "网络错误");
    EXPECT_EQ(screen->dataArray(), QStringList{"GY31020001"}) << "the ticks stay";
    EXPECT_EQ(reloads, 0);

    // Loading the samples replaces that override with the sample replies, in which one number has
    // no account and another is accepted.
    server.loadSamples(QStringLiteral(HALVIO_SAMPLE_DIR));
    tick(screen, 1);
    tick(screen, 2);
    // A number of no account is refused in the server's words, and the ticks stay.
    EXPECT_EQ(give(screen, "13800138001"), "该手机号码未注册，无法转赠");
    EXPECT_EQ(screen->dataArray().size(), 3);
    EXPECT_EQ(reloads, 0);
    phoneField(screen)->setText("13900139000");
    ASSERT_TRUE(driver().tapText("确认转赠"));
    EXPECT_EQ(waitForMark(), "转赠成功");
    // The ticked serials are sent joined by commas in tick order, with the accepted number.
    EXPECT_EQ(envelopes("coupon", "givenmultitofriends").last(),
              (QJsonObject{{"sn", "GY31020001,GY31020002,GY31020003"}, {"mobile", "13900139000"}}));
    EXPECT_EQ(reloads, 1);
    // Half a second later the giving screen has gone back, because the detail has no code left.
    // After settle, the detail goes back too.
    clock->advance(0.5);
    QCoreApplication::processEvents();
    EXPECT_EQ(topScreen(), detail) << "no code left to give: the giving screen went back";
    EXPECT_TRUE(detail->snArray().isEmpty());
    settle();
    EXPECT_TRUE(dynamic_cast<CouponListController *>(topScreen())) << "and the detail 1 s later";
}
