// A resident without a payment address binds one from the property-fee home, with the owner's ID-card
// digits, and sees its arrears; after logging out, the other resident picks their second address in the
// address list and is shown its reset form.
#include "app/common/LMUserDetail.h"
#include "app/common/SharedDataModel.h"
#include "app/program/AppConfig.h"
#include "app/program/HalvioApp.h"
#include "app/propertyfee/FeeAddressForm.h"
#include "app/propertyfee/PropertyManagementFeeViewController.h"
#include "app/shell/PVAppDelegate.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "app/views/ColorPopupView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/app/AppFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>

namespace {

class FeeJourneyTest : public AppFixture {
protected:
    void TearDown() override
    {
        SharedDataModel::sharedInstance().typeWY = QString();
        AppFixture::TearDown();
    }

    void settle()
    {
        clock->advance(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool shows(const QString &text)
    {
        return testsupport::waitFor([&] { return driver().visibleTexts().contains(text); });
    }

    void passIntro()
    {
        for (int page = 0; page < 4; ++page) {
            driver().drag(QPointF(300, 300), QPointF(page < 3 ? 20 : 40, 300), page < 3 ? 8 : 12,
                          page < 3 ? 0.016 : 0.05);
            clock->advance(1);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Logs in on the log-in screen presented over the tab frame.
    void logIn(const QString &mobile)
    {
        ASSERT_TRUE(testsupport::waitFor([&] { return frame()->presentedViewController() != nullptr; }));
        const auto fields = driver().findAll<pf::TextField>();
        ASSERT_GE(fields.size(), 2u);
        ASSERT_TRUE(driver().typeText(fields[0], mobile));
        ASSERT_TRUE(driver().typeText(fields[1], "demo1234"));
        app->delegate().window()->endEditing(true);
        ASSERT_TRUE(driver().tapText("登录"));
        ASSERT_TRUE(testsupport::waitFor([&] {
            return LMUserDetail::getUserDetail() && LMUserDetail::getUserDetail()->mobile == mobile;
        }));
        for (int i = 0; i < 20 && frame()->presentedViewController(); ++i) {
            clock->advance(0.5);
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(frame()->presentedViewController(), nullptr);
        clock->advance(3);
    }
    // Opens the fee home as the fee-offset hub does.
    PropertyManagementFeeViewController *openFeeHome()
    {
        SharedDataModel::sharedInstance().typeWY = QStringLiteral("PayOfHistory");
        std::unique_ptr<pf::ViewController> screen =
            pf::ScreenRegistry::shared().create(QStringLiteral("PropertyManagementFeeViewController"));
        auto *feeHome = dynamic_cast<PropertyManagementFeeViewController *>(screen.get());
        auto *navigation = new pf::NavigationController(screen.release());
        navigation->setNavigationBarHidden(true);
        frame()->presentViewController(navigation, true);
        settle();
        return feeHome;
    }
    bool pick(FeeAddressForm *form, const QString &title, const QString &row)
    {
        if (!testsupport::waitFor([&] { return form->popup() && form->popup()->title == title; }))
            return false;
        // Its rows may be laid out a moment after it shows.
        return testsupport::waitFor([&] { return form->popup() && tapCell(row, form->popup()); });
    }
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
    // The button of `screen` with `tag` (the tab frame beneath has buttons of its own).
    pf::Button *button(pf::ViewController *screen, int tag) const
    {
        for (pf::Button *b : driver().findAll<pf::Button>()) {
            if (b->tag() == tag && b->isDescendantOf(screen->view()))
                return b;
        }
        return nullptr;
    }
};

TEST_F(FeeJourneyTest, BindAnAddressThenPickAnotherResidentsSecondAddress)
{
    app->launch();
    passIntro();
    logIn("13900139000");
    if (HasFatalFailure())
        return;

    // 李四 has no address: the binding form of his community.
    PropertyManagementFeeViewController *feeHome = openFeeHome();
    ASSERT_TRUE(shows("请确认你所在的位置 :"));
    ASSERT_TRUE(shows("天河公馆"));
    FeeAddressForm *form = feeHome->form();
    ASSERT_TRUE(driver().tap(button(feeHome, FeeAddressForm::BindBuilding)) && pick(form, "选择楼栋", "A座"));
    ASSERT_TRUE(driver().tap(button(feeHome, FeeAddressForm::BindRoom)) && pick(form, "选择房间号", "101"));
    ASSERT_TRUE(driver().tap(form->btnSave()));
    // The community checks the owner: the form asks for the ID-card digits.
    ASSERT_TRUE(testsupport::waitFor([&] { return form->textNum() != nullptr; }));
    ASSERT_TRUE(driver().typeText(form->textNum(), "1234"));
    app->delegate().window()->endEditing(true);
    settle();
    shoot("fee-01-binding-form.png");
    ASSERT_TRUE(driver().tap(form->btnSave()));
    ASSERT_TRUE(shows("待缴费月数 ：2个月"));
    EXPECT_TRUE(shows("待缴费金额 ：35.50元"));
    EXPECT_TRUE(shows("房间号 : A座101"));
    settle();
    shoot("fee-02-arrears.png");

    // Log out; 张三 logs in and picks his second address.
    app->delegate().showLogin();
    settle();
    logIn("13800138000");
    if (HasFatalFailure())
        return;
    feeHome = openFeeHome();
    ASSERT_TRUE(shows("房间号 : 1栋1201"));
    ASSERT_TRUE(driver().tap(button(feeHome, PropertyManagementFeeViewController::AddressCard)));
    settle();
    clock->advance(0.5);
    ASSERT_TRUE(shows("房间 : 2栋201"));
    ASSERT_TRUE(tapCell("房间 : 2栋201"));
    settle();
    ASSERT_TRUE(shows("重置缴费地址"));
    EXPECT_EQ(feeHome->form()->roomTextField()->text(), "201");
    EXPECT_EQ(feeHome->form()->bulidTextField()->text(), "2栋");
    shoot("fee-03-reset-form.png");
}

} // namespace
