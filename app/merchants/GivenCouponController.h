// Giving usable codes of a coupon to a friend: the codes of today (not used, from their first to their last
// day), ticked in any order, and one mobile number typed in or picked from the address book. A gift tells
// the delegate (a `GivenCouponDelegate`) `givenSnSuccess` with the given codes, posts "givenCouponSnSuccess"
// and leaves the screen once no code is left. The coupon detail opens it with `sns` and `delegate`.
#pragma once

#include "app/merchants/records/GivenCouponDelegate.h"
#include "app/shell/PVBaseViewController.h"
#include "app/shell/personal/LinkPersonListDelegate.h"
#include "app/views/WeakDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextField.h"

#include <QJsonArray>
#include <QPointer>
#include <QStringList>

class GivenCouponController : public PVBaseViewController,
                              public pf::TableViewDataSource,
                              public pf::TableViewDelegate,
                              public LinkPersonListDelegate {
    Q_OBJECT
    Q_PROPERTY(QJsonArray sns READ snArray WRITE initWithSns)
    Q_PROPERTY(GivenCouponDelegate *delegate READ delegate WRITE setDelegate)
public:
    ~GivenCouponController() override;

    // Keeps the codes that can be given today, each with "selected" "0".
    void initWithSns(const QJsonArray &codes);
    const QJsonArray &snArray() const { return m_snArray; }
    const QStringList &dataArray() const { return m_dataArray; }
    GivenCouponDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(GivenCouponDelegate *delegate) { m_delegate = delegate; }

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void givenToFriend();
    void chooseOneFriend();
    void didChooseALinkPersonCompleted(const QString &mobile) override;

    int numberOfRowsInSection(pf::TableView *, int) override { return int(m_snArray.size()); }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void scrollViewDidScroll(pf::ScrollView *) override;

private:
    void given(const QJsonObject &reply);

    QJsonArray m_snArray;
    QStringList m_dataArray;
    WeakDelegate<GivenCouponDelegate> m_delegate;
    QPointer<pf::TableView> m_tv;
    QPointer<pf::TextField> m_phoneText;
    QPointer<pf::Button> m_sureBtn;
    QPointer<pf::Button> m_addressbookBtn;
};
