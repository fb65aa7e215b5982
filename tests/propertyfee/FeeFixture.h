// The fee screens over the app delegate's window, talking to the local server with the sample routes.
// The home is opened as the fee-offset hub opens it: the root of a navigation controller without a bar,
// presented over the home screen, with `typeWY` set first.
#pragma once

#include "app/cashier/entry/FeeEntryViewController.h"
#include "app/common/AppEnvironment.h"
#include "app/common/SharedDataModel.h"
#include "app/propertyfee/FeeAddressForm.h"
#include "app/propertyfee/PropertyFeeScreens.h"
#include "app/propertyfee/PropertyManagementFeeViewController.h"
#include "platform/http/HttpTransport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/account/AccountFixture.h"
#include "tests/support/QuietTransport.h"

#include <QDir>

class FeeFixture : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        registerPropertyFeeScreens();
        SharedDataModel::sharedInstance().typeWY = QStringLiteral("PayOfHistory");
        // The sample resident: 张三 of 翠湖花园.
        LMUserDetail::updateUserDetail(LMUserDetail::userDetailWithDic({{"id", "10001"},
                                                                        {"nickname", "小张"},
                                                                        {"community_id", "1001"},
                                                                        {"community_name", "翠湖花园"}}));
        LocalData::updateUserToken("10001#session");
    }
    void TearDown() override
    {
        SharedDataModel::sharedInstance().typeWY = QString();
        AccountFixture::TearDown();
    }

    // Opens the home for `typeWY` and waits until the request of `lastPath` has been answered.
    PropertyManagementFeeViewController *openHome(const QString &typeWY = QStringLiteral("PayOfHistory"))
    {
        SharedDataModel::sharedInstance().typeWY = typeWY;
        std::unique_ptr<pf::ViewController> screen =
            pf::ScreenRegistry::shared().create(QStringLiteral("PropertyManagementFeeViewController"));
        auto *feeHome = dynamic_cast<PropertyManagementFeeViewController *>(screen.get());
        navigation = new pf::NavigationController(screen.release());
        navigation->setNavigationBarHidden(true);
        home->presentViewController(navigation, false);
        settle();
        return feeHome;
    }

    // The paths the server saw, from the last ID-card switch request on (the load that counts).
    QStringList lastLoad() const
    {
        QStringList paths;
        for (const server::RecordedRequest &request : server.requests()) {
            if (request.path == QLatin1String("/1.0/getIdcardSwith"))
                paths.clear();
            paths.append(request.path);
        }
        return paths;
    }
    bool shows(const QString &text)
    {
        return testsupport::waitFor([&] { return driver().visibleTexts().contains(text); });
    }
    bool homeDrawn(PropertyManagementFeeViewController *feeHome)
    {
        return testsupport::waitFor(
            [&] { return feeHome->scrollView() && driver().findByText("缴费订单查询"); });
    }
    pf::Button *button(int tag) const
    {
        for (pf::Button *b : driver().findAll<pf::Button>()) {
            if (b->tag() == tag)
                return b;
        }
        return nullptr;
    }
    // The ID-card switch answers `verify`.
    void setSwitch(const QString &verify)
    {
        server.on("GET", "/1.0/getIdcardSwith",
                  server::ApiReply::json(QJsonObject{{"result", 0}, {"verify", verify}}));
    }
    void answerArrears(const QJsonObject &reply)
    {
        QJsonObject body = reply;
        body.insert("result", 0);
        server.on("GET", "/1.0/arrears", server::ApiReply::json(body));
    }
    void answerNoAddress()
    {
        server.on("GET", "/1.0/propertyAddress",
                  server::ApiReply::json(QJsonObject{{"result", 0}, {"addressList", QJsonArray()}}));
    }
    QString screenshot(const QString &name) const
    {
        const QString folder = QStringLiteral(HALVIO_PROPERTYFEE_SCREENS_DIR);
        QDir().mkpath(folder);
        const QString path = folder + "/" + name + ".png";
        driver().saveScreenshot(path);
        return path;
    }

    // Logs in on the server as the resident of `mobile` and stores the record it answers, as a log-in does.
    void logInAs(const QString &mobile)
    {
        bool done = false;
        BaseHttpClient::httpPost(
            "/1.0/customer/login", {{"username", mobile}, {"password", "123456"}}, nullptr,
            [&done](const QString &, const QJsonObject &reply) {
                LMUserDetail::updateUserDetail(LMUserDetail::userDetailWithDic(reply));
                done = true;
            },
            [&done](const QString &, const pf::HttpError &) { done = true; });
        ASSERT_TRUE(testsupport::waitFor([&] { return done; }));
    }
    // Taps the list row showing `text`, inside `within` when given.
    bool tapCell(const QString &text, pf::View *within = nullptr)
    {
        for (pf::View *view : driver().findAllByText(text)) {
            if (within && !view->isDescendantOf(within))
                continue;
            for (pf::View *cell = view; cell; cell = cell->superview()) {
                if (dynamic_cast<pf::TableViewCell *>(cell)) {
                    // The table may take the touch itself, so the driver's answer says nothing here.
                    driver().tap(cell);
                    return true;
                }
            }
        }
        return false;
    }
    // Taps the row showing `row` in the list popup titled `title`.
    bool pick(FeeAddressForm *form, const QString &title, const QString &row)
    {
        if (!testsupport::waitFor([&] { return form->popup() && form->popup()->title == title; }))
            return false;
        // Its rows may be laid out a moment after it shows.
        return testsupport::waitFor([&] { return form->popup() && tapCell(row, form->popup()); });
    }
    // Presses the form's building and room buttons and picks `building` and `room`.
    bool chooseRoom(FeeAddressForm *form, const QString &building, const QString &room, int buildingTag = 0)
    {
        return driver().tap(button(buildingTag)) && pick(form, "选择楼栋", building) &&
               driver().tap(button(buildingTag + 1)) && pick(form, "选择房间号", room);
    }
    QMap<QString, QString> lastForm(const QByteArray &method, const QString &path)
    {
        const QList<server::RecordedRequest> found = requestsTo(method, path);
        return found.isEmpty() ? QMap<QString, QString>() : fields(found.last());
    }

    // The fee-entry screens: the channels the server lists, and paying from the end of the page.
    void answerChannels(const QJsonArray &channels)
    {
        server.on("GET", "/1.0/payment?v=2",
                  server::ApiReply::json(QJsonObject{{"result", 0}, {"payments", channels}}));
    }
    // Scrolls the page to its end, where the pay button is, and taps it.
    bool tapPay(FeeEntryViewController *screen)
    {
        pf::ScrollView *page = screen->scrollView();
        page->setContentOffset(
            QPointF(0, std::max<qreal>(0, page->contentSize().height() - page->frame().height())));
        settle();
        return driver().tap(screen->panel()->btnPay());
    }
    void payAndSettle(FeeEntryViewController *screen)
    {
        const qsizetype before = server.requests().size();
        ASSERT_TRUE(tapPay(screen));
        testsupport::waitFor([&] { return server.requests().size() > before; }, 2000);
        // The answers are in, however busy the machine; then half a second: the pushes end, and a toast of
        // a second still shows.
        testsupport::waitForQuietTransport();
        clock->advance(0.5);
        testsupport::waitFor([&] { return navigation->topViewController() != screen; }, 300);
        clock->advance(0.5);
    }

    pf::NavigationController *navigation = nullptr;
};
