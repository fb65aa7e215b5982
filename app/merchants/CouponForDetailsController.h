// One coupon of the resident: its picture (stretching as the table is pulled), the header with the
// merchant, and the resident's codes, each usable one shown as a QR popup on "使用". The merchant block
// calls the merchant and opens its card (held) or the recommended card to join (not held); the give
// button opens the giving screen, and codes given away leave the list, the screen itself going back 1 s
// after its last code is gone. The coupon list and the message centre open it with a coupon entry.
#pragma once

#include "app/merchants/CouponHeaderView.h"
#include "app/merchants/PopCouponSN.h"
#include "app/merchants/records/GivenCouponDelegate.h"
#include "app/shell/PVBaseViewController.h"
#include "app/views/NetImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

class CouponForDetailsController : public PVBaseViewController,
                                   public pf::TableViewDataSource,
                                   public pf::TableViewDelegate,
                                   public NetImageViewDelegate,
                                   public GivenCouponDelegate {
    Q_OBJECT
    Q_PROPERTY(QJsonObject infoDict READ infoDict WRITE initWithContent)
public:
    static constexpr qreal kPictureGap = 150;

    CouponForDetailsController();
    ~CouponForDetailsController() override;

    void initWithContent(const QJsonObject &entry) { m_infoDict = entry; }
    QJsonObject infoDict() const { return m_infoDict; }
    const QJsonArray &snArray() const { return m_snArray; }

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void useCouponSn(int tag);
    void goToCall();
    void goToCardDetails();
    void givenToOthers();
    // The giving screen's report: the codes given away.
    void givenSnSuccess(const QStringList &sns) override;

    void imageViewLoadedImage(NetImageView *view) override;

    int numberOfRowsInSection(pf::TableView *, int) override { return int(m_snArray.size()); }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override;
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;

private:
    void fill();

    QJsonObject m_infoDict;
    QJsonArray m_snArray;
    QPointer<pf::TableView> m_tv;
    QPointer<CouponHeaderView> m_headerView;
    QPointer<NetImageView> m_expandZoomImageView;
    QPointer<PopCouponSN> m_popView;
    QPointer<pf::Button> m_givenBtn;
};
