// The card of a merchant the member does not hold yet: the card face on a first page and the merchant's
// details and branches on a second one (the card detail view without card), with a button that joins the
// merchant. Every list of merchants opens it by class name with the records of MerchantEntry. After a join
// the delegate (a `RecomandCardControllerDelegate`) hears `addMemberCardSuccess`, "addMemberSuccess" is
// posted and the screen leaves: popped, or, opened from a coupon, back to the coupon list when one is below
// it.
//
// The QR code of "/?B=<merchant>&C=<member>" is drawn on the card face and kept hidden: the member sees
// it on the card screen once joined.
#pragma once

#include "app/merchants/CardDetailView.h"
#include "app/merchants/CardFrontView.h"
#include "app/merchants/FlowLabel.h"
#include "app/merchants/records/BizCardInfo.h"
#include "app/merchants/records/BusInfo.h"
#include "app/merchants/records/CardInfo.h"
#include "app/merchants/records/OnlineCardCardList.h"
#include "app/merchants/records/RecomandCardControllerDelegate.h"
#include "app/shell/PVBaseViewController.h"
#include "app/views/NetImageView.h"
#include "app/views/WeakDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <memory>

class RecomandCardController : public PVBaseViewController, public NetImageViewDelegate {
    Q_OBJECT
    Q_PROPERTY(std::shared_ptr<OnlineCardCardList> onlineCardCardList MEMBER onlineCardCardList)
    Q_PROPERTY(std::shared_ptr<CardInfo> card MEMBER card)
    Q_PROPERTY(std::shared_ptr<BusInfo> shop MEMBER shop)
    Q_PROPERTY(std::shared_ptr<BizCardInfo> bizCard MEMBER bizCard)
    Q_PROPERTY(QJsonArray subbranchArray MEMBER subbranchArray)
    Q_PROPERTY(bool fromCoupom MEMBER fromCoupom)
    Q_PROPERTY(RecomandCardControllerDelegate *delegate READ delegate WRITE setDelegate)
public:
    static inline const QString kCouponListScreen = QStringLiteral("CouponListController");

    RecomandCardController();
    ~RecomandCardController() override;

    std::shared_ptr<OnlineCardCardList> onlineCardCardList;
    std::shared_ptr<CardInfo> card;
    std::shared_ptr<BusInfo> shop;
    std::shared_ptr<BizCardInfo> bizCard;
    bool isHardCard = false;
    QJsonObject discountsDic;
    QJsonArray subbranchArray;
    bool fromCoupom = false;

    // The opener's delegate, not owned.
    RecomandCardControllerDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(RecomandCardControllerDelegate *delegate) { m_delegate = delegate; }

    void initWithOnlineCard(std::shared_ptr<OnlineCardCardList> online, std::shared_ptr<CardInfo> card,
                            std::shared_ptr<BusInfo> shop, std::shared_ptr<BizCardInfo> bizCard,
                            bool hardCard, const QJsonObject &discounts, const QJsonArray &subShop);

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void rightButtonPressed(pf::Control *sender) override;
    void becomeMember();
    void cancelDiscountsLblFlow();

    void imageViewLoadedImage(NetImageView *view) override;

    // The text the hidden QR code holds; empty when no code was made.
    QString qrText() const { return m_qrText; }

private:
    void showCardPicture();
    void makeQrCode();
    void joined();

    WeakDelegate<RecomandCardControllerDelegate> m_delegate;
    QPointer<pf::ScrollView> m_scrollView;
    QPointer<CardFrontView> m_front;
    QPointer<CardDetailView> m_detail;
    QPointer<FlowLabel> m_discountsLbl;
    QPointer<pf::Button> m_cancelFlow;
    QPointer<pf::Label> m_lblTitle;
    QString m_qrText;
};
