// The parking and electricity screens over the app delegate's window, against the local server with the
// sample routes. The parking screen is opened as the fee-offset hub will open it: the root of a
// navigation controller without a bar, presented over the home screen.
#pragma once

#include "app/bills/BillScreens.h"
#include "app/bills/IBuyElecNowViewController.h"
#include "app/bills/PayParkingViewController.h"
#include "app/common/StoredParkingAddress.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "tests/propertyfee/FeeFixture.h"

class BillsFixture : public FeeFixture {
public:
    void SetUp() override
    {
        FeeFixture::SetUp();
        registerBillScreens();
        StoredParkingAddress::clear();
    }
    void TearDown() override
    {
        StoredParkingAddress::clear();
        FeeFixture::TearDown();
    }

    PayParkingViewController *presentParking()
    {
        SharedDataModel::sharedInstance().typeWY = QStringLiteral("PayOfParking");
        auto *screen = new PayParkingViewController;
        navigation = new pf::NavigationController(screen);
        navigation->setNavigationBarHidden(true);
        home->presentViewController(navigation, true);
        settle();
        return screen;
    }
    // A screen pushed above a plain root, as the electricity screens push one another.
    template <class T> T *pushed(T *screen)
    {
        navigation = new pf::NavigationController(new pf::ViewController);
        navigation->setNavigationBarHidden(true);
        home->presentViewController(navigation, false);
        navigation->pushViewController(screen, false);
        settle();
        return screen;
    }
    IBuyElecNowViewController *openPurchase(const QString &meter = QStringLiteral("12345678901"))
    {
        auto *screen = new IBuyElecNowViewController;
        screen->recMeter = meter;
        screen->recCustomer_name = QStringLiteral("张三");
        screen->recMeter_address = QStringLiteral("翠湖花园商铺A101");
        pushed(screen);
        EXPECT_TRUE(testsupport::waitFor([&] { return screen->panel() != nullptr; }));
        settle();
        return screen;
    }
    void setParkingSwitch(const QString &verify)
    {
        server.on("GET", "/1.0/getParkingSwitch",
                  server::ApiReply::json(QJsonObject{{"result", 0}, {"verify", verify}}));
    }
    // Taps the row showing `row` of the open list popup.
    bool pickRow(ColorPopupView *popup, const QString &row)
    {
        if (!testsupport::waitFor([&] { return popup && popup->mTableView(); }))
            return false;
        // A row further down the list is scrolled into sight first.
        const int index = int(popup->data.indexOf(row));
        if (index >= 0)
            popup->mTableView()->scrollToRowAtIndexPath(pf::IndexPath::forRow(index, 0),
                                                        pf::TableView::ScrollPosition::Middle, false);
        settle();
        return testsupport::waitFor([&] { return popup && tapCell(row, popup); });
    }
    // Clears the red-packet field and types `text` into it, then closes the keyboard with "完成".
    void enterRedPacket(FeeEntryViewController *screen, const QString &text)
    {
        screen->panel()->textPay()->setText(QString());
        ASSERT_TRUE(driver().typeText(screen->panel()->textPay(), text));
        settle();
        ASSERT_TRUE(driver().tapText("完成"));
        settle();
    }
    // Taps "确定" of the alert on top (the forms have a "确定" of their own).
    bool closeAlert()
    {
        const std::vector<pf::AlertView *> alerts = driver().findAll<pf::AlertView>();
        if (alerts.empty())
            return false;
        for (pf::View *view : driver().findAllByText(QStringLiteral("确定"))) {
            if (view->isDescendantOf(alerts.back()) && driver().tap(view)) {
                settle();
                return true;
            }
        }
        return false;
    }
    bool alertSays(const QString &part)
    {
        testsupport::waitFor([&] { return !driver().findAll<pf::AlertView>().empty(); });
        const std::vector<pf::AlertView *> alerts = driver().findAll<pf::AlertView>();
        return !alerts.empty() && alerts.back()->message().contains(part);
    }
};
