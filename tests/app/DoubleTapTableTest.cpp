// Every button that sends a request, tapped twice 50 ms apart as an impatient resident taps: the server
// sees one request and at most one screen is pushed or presented. Each row opens its screen by class name
// from the screen registry on the home stack, fills in what the button asks for and taps it; the
// requests are counted in the local server's request log.
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/TextView.h"
#include "tests/app/HomeJourneyFixture.h"

namespace {

class DoubleTapTableTest : public HomeJourneyFixture {
protected:
    // Types into the text fields, then the text views, of the screen on top, in the order they are laid
    // out.
    void fill(const QStringList &texts)
    {
        pf::View *screen = top()->view();
        std::vector<pf::View *> inputs;
        for (pf::TextField *field : driver().findAll<pf::TextField>()) {
            if (field->isDescendantOf(screen))
                inputs.push_back(field);
        }
        for (pf::TextView *field : driver().findAll<pf::TextView>()) {
            if (field->isDescendantOf(screen))
                inputs.push_back(field);
        }
        ASSERT_GE(inputs.size(), std::size_t(texts.size())) << "fields to fill";
        for (qsizetype i = 0; i < texts.size(); ++i)
            EXPECT_TRUE(driver().typeText(inputs.at(std::size_t(i)), texts.at(i)))
                << texts.at(i).toStdString();
        app->delegate().window()->endEditing(true);
    }
    // Requests of `method` to `path`; with a `func`, only the business agent's requests of that function.
    int requestsTo(const QByteArray &method, const QString &path, const char *func) const
    {
        int count = 0;
        for (const server::RecordedRequest &request : server.requests()) {
            count += request.method == method && request.path == path &&
                     (!func || request.formValue(QStringLiteral("func")) == QString::fromLatin1(func));
        }
        return count;
    }
    // Screens pushed on the home stack or presented over the frame.
    int screensShown() const
    {
        int count = int(homeNavigation()->viewControllers().size());
        for (pf::ViewController *shown = frame()->presentedViewController(); shown;
             shown = shown->presentedViewController())
            ++count;
        return count;
    }
};

const char *const kDoubleTapAgentPath = "/1.0/parvel/businessagentRequest";

struct DoubleTapCase {
    const char *screen;
    // What is typed into the screen's fields, in order.
    QStringList typed;
    // The text of the button tapped.
    const char *button;
    QByteArray method;
    const char *path;
    // The business agent's function, for requests to its one path.
    const char *func;
    // What the screen is handed when it is made.
    QVariantMap values;
};

} // namespace

TEST_F(DoubleTapTableTest, TwoTapsFiftyMillisecondsApartSendOneRequestAndShowAtMostOneScreen)
{
    app->launch();
    logIn();
    if (HasFatalFailure())
        return;

    const DoubleTapCase cases[] = {
        {"ChangePswViewController",
         {"demo1234", "demo5678"},
         "提交",
         "PUT",
         "/1.0/customer/password",
         nullptr,
         {}},
        {"SeachCommunityViewController",
         {"花园"},
         "搜索",
         "GET",
         "/1.0/community/searchCommunity",
         nullptr,
         {}},
        {"MemberFeedbackController", {"服务很好"}, "提交反馈", "POST", kDoubleTapAgentPath, "feedback", {}},
        {"FindPwdController", {"13800138000"}, "获取验证码", "POST", "/1.0/sms", nullptr, {}},
        {"FindPwdController", {"13800138000", "123456", "newpass1"}, "确定", "PUT", "/1.0/sms", nullptr, {}},
        {"RegisterCodeController", {"13900000001"}, "获取验证码", "POST", "/1.0/sms", nullptr, {}},
        {"MessageViewController", {}, "全部已读", "GET", "/1.0/parvel/messagecenterSetallread", nullptr, {}},
        {"GetCouponController",
         {},
         "立即领取",
         "POST",
         kDoubleTapAgentPath,
         "push4scan",
         {{"bid", "30001"}, {"couponId", "9"}}},
    };
    for (const DoubleTapCase &row : cases) {
        SCOPED_TRACE(row.screen);
        homeNavigation()->popToRootViewController(false);
        settle();
        std::unique_ptr<pf::ViewController> screen =
            pf::ScreenRegistry::shared().create(QString::fromLatin1(row.screen), row.values);
        ASSERT_TRUE(screen);
        homeNavigation()->pushViewController(screen.release(), false);
        settle();
        fill(row.typed);
        settle();
        // The button may wait for the screen's data (a picture, say).
        const QString text = QString::fromUtf8(row.button);
        testsupport::waitFor([&] {
            clock->advance(0.1);
            return driver().findByText(text) != nullptr;
        });
        pf::View *button = driver().findByText(text);
        ASSERT_TRUE(button) << driver().visibleTexts().join(" | ").toStdString();
        server.clearRequests();
        const int shown = screensShown();
        // The second tap lands where the first did, on whatever is there by then.
        const QPointF point = pf::TestDriver::centerInWindow(button);
        EXPECT_TRUE(driver().tap(button));
        clock->advance(0.05);
        driver().tapAt(point);
        AppFixture::settle();

        EXPECT_EQ(requestsTo(row.method, QString::fromLatin1(row.path), row.func), 1);
        EXPECT_LE(screensShown(), shown + 1);
        while (frame()->presentedViewController()) {
            frame()->dismissViewController(false);
            settle();
        }
    }
}
