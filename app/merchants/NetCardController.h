// The card a member holds at a merchant, opened by name with `onlineCardCardList` (and `needCoupon` no to
// go without the coupon button) from every road to a card. It asks the platform for the card, its
// merchant and design ("getcardinfo"; a second time with the card's cid when no production switch came),
// then shows two pages: the card face with the member's QR code ("/?B=…&C=…", 108 points, a tap enlarges
// it to 280 and back), and the card's detail table with a bar of merchant actions under it: feedback,
// booking, (for a merchant with goods) the goods page and the orders, and sharing the card. Badges come
// from the card's push counters: feedback "c7", booking "c5", orders "c16", the title bar's coupons "c13"
// (always the shown card's own). Swipe hints show for 3 s, the second one only on the first visit to
// page 2. The goods page keeps the configured scheme of the platform's address, and the member's token
// goes with it only to the configured member-card host.
#pragma once

#include "app/merchants/BadgeLabel.h"
#include "app/merchants/CardDetailView.h"
#include "app/merchants/CardFrontView.h"
#include "app/merchants/records/BizCardInfo.h"
#include "app/merchants/records/BusInfo.h"
#include "app/merchants/records/CardInfo.h"
#include "app/merchants/records/CouponListDelegate.h"
#include "app/merchants/records/OnlineCardCardList.h"
#include "app/merchants/records/OrderListDelegate.h"
#include "app/shell/PVBaseViewController.h"
#include "app/views/NetImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <memory>

class NetCardController : public PVBaseViewController,
                          public NetImageViewDelegate,
                          public pf::ScrollViewDelegate,
                          public CouponListDelegate,
                          public OrderListDelegate {
    Q_OBJECT
    Q_PROPERTY(std::shared_ptr<OnlineCardCardList> onlineCardCardList MEMBER onlineCardCardList)
    Q_PROPERTY(bool needCoupon MEMBER needCoupon)
public:
    static constexpr qreal kSmallCode = 108;
    static constexpr double kHintSeconds = 3;
    static constexpr int kFirstButtonTag = 1001;

    NetCardController();
    ~NetCardController() override;

    void initWithOnlineCard(std::shared_ptr<OnlineCardCardList> entry)
    {
        onlineCardCardList = std::move(entry);
    }

    std::shared_ptr<OnlineCardCardList> onlineCardCardList;
    bool needCoupon = true;

    std::shared_ptr<CardInfo> card() const { return m_card; }
    std::shared_ptr<BusInfo> shop() const { return m_shop; }
    std::shared_ptr<BizCardInfo> bizCard() const { return m_bizCard; }
    QString production() const { return m_production; }
    const QJsonArray &subbranchArray() const { return m_subbranchArray; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backPressed(pf::Control *sender) override;

    // Told by the coupon list and the order list on the way back.
    void backToRefreshBadge() override;
    void removeOrderBadgePush() override;
    void refreshFeedbackOrBookBadgle();
    void getCouponBadgeWithPush(const QString &cardId);
    void goToCouponVC();
    void bottomButtonClick(int tag);
    void bigger();
    void little();
    void myshareClick();
    // The goods page's address.
    QString shopListAddress() const;

    void imageViewLoadedImage(NetImageView *view) override;
    void scrollViewDidEndDecelerating(pf::ScrollView *scrollView) override;

    pf::Button *bottomButton(int tag) const;
    bool isCodeEnlarged() const { return m_enlarged; }
    // The text of the card's QR code; empty when none was made.
    QString qrText() const { return m_qrText; }

private:
    void loadCard();
    void cardReplied(const QJsonObject &reply);
    void loadProduction();
    void prepareScrollView();
    void preparePages();
    void buildBottomBar();
    void showHints();
    void setUpFront();
    void readBadge(BadgeLabel *badge, const QString &kind);
    void clearKind(const QString &kind);
    void goToCustomer();
    void goToBook();
    void goToShopList();
    void goToOrderList();
    void pushScreen(std::unique_ptr<pf::ViewController> screen);
    QString cardId() const;
    bool hasGoods() const;

    std::shared_ptr<CardInfo> m_card;
    std::shared_ptr<BusInfo> m_shop;
    std::shared_ptr<BizCardInfo> m_bizCard;
    QJsonArray m_subbranchArray;
    QString m_production;
    QString m_showQrCode = QStringLiteral("0");
    QString m_qrText;
    bool m_pageone = false;
    bool m_firstSilde = true;
    bool m_enlarged = false;
    QRectF m_savedCode;
    QRectF m_savedCodeBg;
    QPointer<pf::ScrollView> m_scrollView;
    QPointer<CardFrontView> m_front;
    QPointer<CardDetailView> m_page2;
    QPointer<pf::ImageView> m_bottomView;
    QPointer<BadgeLabel> m_couponBadge;
    QPointer<BadgeLabel> m_feedbackBadge;
    QPointer<BadgeLabel> m_bookBadge;
    QPointer<BadgeLabel> m_orderBadge;
    QPointer<pf::Label> m_firstlabel;
    QPointer<pf::Label> m_secondlabel;
    QPointer<pf::Label> m_lblTitle;
    QPointer<pf::Button> m_btnCoupon;
};
