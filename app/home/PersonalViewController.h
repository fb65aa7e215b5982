// The screen of the fifth tab ("我"): the head row with the resident's avatar, name and masked mobile
// number, then the rows of the "SettingArray" property list (red packets, coupons, records, complaints,
// invitations, the push-sound switch, the agreement pages, the version check, feedback, help, About and
// log-out). It shows three counters fetched from the server after every appearance and keeps the badge
// of its tab equal to the number of new coupons.
#pragma once

#include "app/account/ProfileControllerDelegate.h"
#include "app/merchants/records/CouponListDelegate.h"
#include "app/shell/PVBaseViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

class PersonalViewController : public PVBaseViewController,
                               public pf::TableViewDataSource,
                               public pf::TableViewDelegate,
                               public ProfileControllerDelegate,
                               public pf::AlertViewDelegate,
                               public CouponListDelegate {
    Q_OBJECT
public:
    static constexpr qreal kHeadRowHeight = 77;
    static constexpr qreal kRowHeight = 44;
    static constexpr qreal kSectionGap = 5;
    // The settings key of the app-share site's origin; the API server's origin when unset.
    static inline const QString kShareBaseUrlKey = QStringLiteral("HALVIO_SHARE_BASE_URL");

    PersonalViewController();
    ~PersonalViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void loadData();
    void loadCustomerInfo();
    void acceptNotifications();
    void appBecomeActive();
    // The resident left: his counters go back to "0", the head row shows nobody and the list is back at
    // its top.
    void residentLeft();
    void getCouponBadge();
    void fecthAllCouponPush();
    void getCounpCount();
    void logout();
    void checkupgrade();
    void myshareClick();

    // Told by the profile screen; the last two are never sent by it.
    void updateProfileSuc() override;
    void profileLogout() override;
    void hideTabbar() override;
    // Called by the coupon list as the user leaves it: clears the new-coupon counters.
    void backToRefreshBadge() override;

    void clickedButtonAtIndex(pf::AlertView *alertView, int buttonIndex) override;

    int numberOfSectionsInTableView(pf::TableView *tableView) override;
    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(pf::TableView *tableView, int section) override;
    qreal heightForFooterInSection(pf::TableView *tableView, int section) override;
    pf::View *viewForHeaderInSection(pf::TableView *tableView, int section) override;
    pf::View *viewForFooterInSection(pf::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    const QJsonArray &data() const { return m_data; }

private:
    // What a row of "SettingArray" is, by its "id"; taps, subtitles and the head row go by it, so the
    // list's order decides only where a row stands.
    enum class Row {
        Other,
        Profile,
        RedBag,
        Coupons,
        Records,
        Complaints,
        Invite,
        PushSound,
        Agreement,
        Privacy,
        Version,
        Feedback,
        Help,
        About,
        Logout
    };
    Row rowAt(const pf::IndexPath &indexPath) const;

    // The table may not exist yet: the tab frame tells a tab's screen it appears before its view loads.
    void reloadTable();
    void settingRow(class SettingCell *cell, const pf::IndexPath &indexPath) const;
    // Pushes the screen registered as `className` with `values`; the tab bar is hidden first when
    // `hideTabBar`, and only when the screen exists.
    void openScreen(const QString &className, const QVariantMap &values, bool hideTabBar = true);
    void push(std::unique_ptr<pf::ViewController> screen, bool hideTabBar = true);
    void openAgreement(const QString &title, const QString &path);
    void openProfile();
    void logoutConfirmed();
    void showNewVersion(const QJsonObject &info);

    QPointer<pf::TableView> m_tv;
    QJsonArray m_data;
    QJsonObject m_customer;
    QString m_couponCount;
    QString m_balanceCount;
    QString m_complainCount;
    QPointer<pf::AlertView> m_logoutAlert;
    QPointer<pf::AlertView> m_versionAlert;
};
