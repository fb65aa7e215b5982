/*
 * Sets up the recommended-card screen from the records that initWithOnlineCard or the properties
 * hand in, builds a two-page horizontal scroll view in viewDidLoad, and joins the merchant on
 * request. The card face's image view reports back through imageViewLoadedImage, which redraws the
 * face. A join goes through a confirmation and then the member-card API; on success `joined` tells
 * the delegate, posts the notification and leaves. The QR text comes from the online card's bid,
 * or from the merchant's bid when there is no online card.
 */
#include "app/merchants/RecomandCardController.h"

#include "app/common/ISNull.h"
#include "app/common/LocalData.h"
#include "app/common/NotificationNames.h"
#include "app/common/QrCode.h"
#include "app/common/ScanHosts.h"
#include "app/merchants/CardDetailView.h"
#include "app/merchants/CardFrontView.h"
#include "app/merchants/ConfirmAlert.h"
#include "app/merchants/FlowLabel.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/shell/Hud.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

#include <QUrl>

using replyrecord::text;

RecomandCardController::RecomandCardController() = default;

RecomandCardController::~RecomandCardController()
{
    // Detaches the card face's image delegate so a late load cannot call into the destroyed
    // controller.
    if (m_front && m_front->cardFront())
        m_front->cardFront()->setDelegate(nullptr);
}

void RecomandCardController::initWithOnlineCard(std::shared_ptr<OnlineCardCardList> online,
                                                std::shared_ptr<CardInfo> cardInfo,
                                                std::shared_ptr<BusInfo> merchant,
                                                std::shared_ptr<BizCardInfo> cardTemplate, bool hardCard,
                                                const QJsonObject &discounts, const QJsonArray &subShop)
{
    onlineCardCardList = std::move(online);
    card = std::move(cardInfo);
    shop = std::move(merchant);
    bizCard = std::move(cardTemplate);
    fromCoupom = false;
    isHardCard = hardCard;
    // Discounts are kept only for a hard card, and branches only for any other card; the other
    // value is emptied.
    discountsDic = hardCard ? discounts : QJsonObject();
    subbranchArray = hardCard ? QJsonArray() : subShop;
}

void RecomandCardController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    const QString name = shop ? text(shop->name) : QString();
    setTitle(name, true);
    setRightButton(QStringLiteral("加入会员"));
    if (topBarImageView()) {
        // Finds the title label the base class put in the top bar by matching its text, so the
        // title can be set again at the end of viewDidLoad.
        for (pf::Label *label : topBarImageView()->subviewsOfType<pf::Label>(false)) {
            if (label->text() == name) {
                m_lblTitle = label;
                break;
            }
        }
    }

    // On system 7 and later the content starts 20 points lower; the taller screen adds 88 points
    // of height.
    const bool seven = pf::Screen::systemVersionNumber() >= 7.0f;
    const qreal extra = pf::Screen::isTall() ? 88 : 0;
    if (!m_scrollView) {
        m_scrollView = new pf::ScrollView(QRectF(0, 44 + (seven ? 20 : 0), 320, 416 + extra));
        // The content is twice the width and pages: page one is the card face at x 0, page two the
        // detail view at x 320.
        m_scrollView->setContentSize(QSizeF(640, 416 + extra));
        m_scrollView->setPagingEnabled(true);
        m_scrollView->setShowsHorizontalScrollIndicator(false);
        m_scrollView->setShowsVerticalScrollIndicator(false);
        m_scrollView->setBackgroundColor(pf::Color::clear());
        m_scrollView->setBounces(false);
        view()->addSubview(m_scrollView);
    }
    // Only a hard card gets the discount strip and its close button, and both lie over the top of
    // the scroll view.
    if (isHardCard) {
        m_discountsLbl = new FlowLabel(QRectF(0, 42 + (seven ? 20 : 0), 320, 30));
        m_discountsLbl->setBackgroundColor(pf::Color::rgb255(88, 58, 39, 0.7f));
        view()->addSubview(m_discountsLbl);
        m_cancelFlow = new pf::Button(QRectF(298, 46 + (seven ? 20 : 0), 22, 22));
        m_cancelFlow->setBackgroundImage(pf::Image::named(QStringLiteral("cancel_btn")));
        m_cancelFlow->addTarget(pf::Control::TouchUpInside,
                                [this](pf::Control *) { cancelDiscountsLblFlow(); });
        view()->addSubview(m_cancelFlow);
    }
    if (!m_front) {
        m_front = new CardFrontView(QRectF(0, 10, 320, 396 + extra));
        m_front->cardFront()->setDelegate(this);
        m_scrollView->addSubview(m_front);
    }
    // The second page: the merchant and its branches.
    if (!m_detail) {
        m_detail = new CardDetailView(QRectF(320, 0, 320, 416 + extra), navigationController(), nullptr, shop,
                                      nullptr, false, subbranchArray);
        m_scrollView->addSubview(m_detail);
    }

    // The face image loads only when the template has a front image address; the loaded picture
    // then reaches imageViewLoadedImage, since this controller is the face's delegate.
    if (bizCard && !ISNull::isNilOfSender(bizCard->frontimageurl))
        m_front->cardFront()->setImageURL(QUrl(text(bizCard->frontimageurl)));
    showCardPicture();
    makeQrCode();
    if (m_lblTitle)
        m_lblTitle->setText(name);
}

void RecomandCardController::imageViewLoadedImage(NetImageView *)
{
    showCardPicture();
}

void RecomandCardController::showCardPicture()
{
    if (m_front)
        m_front->turnLoadedPicture();
}

void RecomandCardController::makeQrCode()
{
    // The merchant id comes from the online card when there is one, else from the merchant; with
    // neither, or with an empty id, no code is made and qrText stays empty.
    if (!onlineCardCardList && !shop)
        return;
    const QString bid = onlineCardCardList ? text(onlineCardCardList->bid) : text(shop->bid);
    if (bid.isEmpty())
        return;
    const QString link = CardFrontView::cardLink(bid);
    // Drawn at 108 points; a null image leaves the face untouched.
    const pf::Image code = QrCode::image(link, 108);
    if (code.isNull())
        return;
    m_qrText = link;
    // The frame behind the code goes with it.
    m_front->qrcode()->setHidden(true);
    m_front->qrcodeBg()->setHidden(true);
    m_front->qrcode()->setImage(code);
}

void RecomandCardController::rightButtonPressed(pf::Control *)
{
    becomeMember();
}

void RecomandCardController::becomeMember()
{
    if (!onlineCardCardList)
        return;
    // Without an online card nothing happens. Otherwise nothing is sent until the member confirms,
    // the loading hint stays up until the reply arrives, and a failure replaces it with the error
    // text.
    confirmalert::show(QStringLiteral("提示"), QStringLiteral("是否加入会员"), this, [this] {
        hud::showLoading(QStringLiteral("正在提交数据......"));
        LMMemberCardAPI::joinMemberWithBID(
            text(onlineCardCardList->bid), text(onlineCardCardList->cardId), this,
            [this](const QString &, const QJsonObject &) { joined(); },
            [](const QString &, const pf::HttpError &error) {
                hud::hideLoadingWithErr(error.description, 1.0);
            });
    });
}

void RecomandCardController::joined()
{
    hud::hideLoadingWithSuc(QStringLiteral("添加成功"), 0.5);
    // The delegate is not owned; when get() yields null, only the notification goes out.
    if (RecomandCardControllerDelegate *delegate = m_delegate.get())
        delegate->addMemberCardSuccess();
    pf::NotificationCenter::defaultCenter().post(AppNotification::kAddMemberSuccess);
    pf::NavigationController *navigation = navigationController();
    if (fromCoupom && navigation) {
        // Back to the coupon list; with none below (a coupon detail opened from the message centre) the
        // screen only pops.
        for (pf::ViewController *screen : navigation->viewControllers()) {
            // Screens are matched by class name, taking the first match in the navigation stack's
            // order, other than this screen.
            if (screen != this &&
                QString::fromLatin1(screen->metaObject()->className()) == kCouponListScreen) {
                navigation->popToViewController(screen, true);
                return;
            }
        }
    }
    popIfNavigated();
}

void RecomandCardController::backPressed(pf::Control *)
{
    popIfNavigated();
}

// Hides the discount strip and its button; both stay in the view.
void RecomandCardController::cancelDiscountsLblFlow()
{
    if (m_cancelFlow)
        m_cancelFlow->setHidden(true);
    if (m_discountsLbl)
        m_discountsLbl->setHidden(true);
}
