// The personal centre as the root of the fifth tab, over the home fixture. Small screens stand in, by
// name, for the screens of later subsystems and for the log-in screen, and keep the values they were
// given.
#pragma once

#include "HomeFixture.h"
#include "app/home/PersonalViewController.h"
#include "app/home/SettingCell.h"
#include "app/net/BaseHttpClient.h"
#include "platform/http/HttpTransport.h"
#include "tests/support/QuietTransport.h"

// Stands in for a screen a personal-centre row opens: keeps its class name and its values by name.
class ValuesScreen : public PVBaseViewController {
    Q_OBJECT
    Q_PROPERTY(int modelview MEMBER modelview)
    Q_PROPERTY(CouponListDelegate *couponDelegate MEMBER couponDelegate)
public:
    QString className;
    int modelview = -1;
    CouponListDelegate *couponDelegate = nullptr;
};

class PersonalFixture : public HomeFixture {
protected:
    static inline const QStringList kLaterScreens = {"MyRedBagViewController", "CouponListController",
                                                     "RecordViewController", "InviteViewController",
                                                     "LoginViewController"};

    void SetUp() override
    {
        HomeFixture::SetUp();
        registerTestScreens<ValuesScreen>(kLaterScreens, &ValuesScreen::className);
    }

    // The tab frame with the resident logged in, tab 4 chosen and its counters received.
    PersonalViewController *openPersonal()
    {
        openHome();
        const int before = requestsTo("/1.0/personalGetTotals");
        tabs->selectedItemAtIndex(4);
        personal = dynamic_cast<PersonalViewController *>(personalNavigation()->viewControllers().front());
        EXPECT_NE(personal, nullptr);
        if (LMUserDetail::isLogin())
            settleCounters(before + 1);
        return personal;
    }
    void settleCounters(int requests)
    {
        EXPECT_TRUE(testsupport::waitFor([&] {
            return requestsTo("/1.0/personalGetTotals") >= requests && testsupport::transportQuiet();
        }));
        flush();
    }

    pf::NavigationController *personalNavigation() const { return tabs->navigationControllers().at(4); }
    pf::ViewController *personalTop() const { return personalNavigation()->viewControllers().back(); }

    // The personal centre's table, as shown.
    pf::TableView *table() const { return showntext::onlyShownIn<pf::TableView>(driver(), personal->view()); }
    pf::TableViewCell *rowCell(int section, int row)
    {
        const pf::IndexPath path{section, row};
        table()->scrollToRowAtIndexPath(path, pf::TableView::ScrollPosition::Middle, false);
        table()->layoutIfNeeded();
        return table()->cellForRowAtIndexPath(path);
    }
    SettingCell *settingCell(int section, int row)
    {
        return dynamic_cast<SettingCell *>(rowCell(section, row));
    }
    bool tapRow(int section, int row)
    {
        pf::TableViewCell *cell = rowCell(section, row);
        const bool tapped = cell && driver().tap(cell);
        clock->advance(1);
        flush();
        return tapped;
    }
    void backToPersonal()
    {
        personalNavigation()->popToRootViewController(false);
        clock->advance(1);
        flush();
    }

    PersonalViewController *personal = nullptr;
};
