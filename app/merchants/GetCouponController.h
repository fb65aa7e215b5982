// The coupon claim: a scanned coupon code ("B" and "COUPON") opens it by name with `bid` and `couponId`.
// It fetches the coupon with its merchant, shows them in an eight-row table under a header (the picture
// or a 44-point name bar, the quota, the claims so far and the claim button), and claims the coupon; a
// claim opens the resident's coupon list, whose back leads to the root.
//
// The header, and with it the claim button, is shown once the picture has arrived; a picture that fails
// to load lays the header out as without one, so the claim stays offered.
#pragma once

#include "app/merchants/records/BusInfo.h"
#include "app/merchants/records/CouponInfo.h"
#include "app/shell/PVBaseViewController.h"
#include "app/shell/ScreenRequests.h"
#include "app/views/NetImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QPointer>
#include <memory>

class QrCouponCell;

class GetCouponController : public PVBaseViewController,
                            public pf::TableViewDataSource,
                            public pf::TableViewDelegate,
                            public NetImageViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString bid MEMBER bid)
    Q_PROPERTY(QString couponId MEMBER couponId)
public:
    static constexpr int kRows = 8;
    static constexpr qreal kLaidOutPictureHeight = 150;

    GetCouponController();
    ~GetCouponController() override;
    void initWithBid(const QString &merchant, const QString &coupon)
    {
        bid = merchant;
        couponId = coupon;
    }

    QString bid;
    QString couponId;
    std::shared_ptr<BusInfo> bizInfo;
    std::shared_ptr<CouponInfo> couponInfo;
    bool hasImg = false;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void getCouponClicked();

    void imageViewLoadedImage(NetImageView *view) override;
    void imageViewFailedToLoadImage(NetImageView *view, const pf::HttpError &error) override;

    int numberOfRowsInSection(pf::TableView *, int) override { return kRows; }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    pf::View *contentView() const { return m_contentView; }

private:
    void buildViews();
    void fetched(const QJsonObject &reply);
    void fill();
    void layoutHeader();
    QrCouponCell *configuredCell(pf::TableView *tableView, int row);

    QPointer<pf::TableView> m_tv;
    QPointer<pf::View> m_headerView;
    QPointer<NetImageView> m_imgCoupon;
    QPointer<pf::Label> m_lblCouponName;
    QPointer<pf::View> m_contentView;
    QPointer<pf::Label> m_lblCouponTotal;
    QPointer<pf::Label> m_lblCouponGotCount;
    QPointer<pf::Button> m_btnGetCoupon;
    qreal m_headerHeight = 0;
    static constexpr int kClaimRequest = 1;
    ScreenRequests m_requests{this};
};
