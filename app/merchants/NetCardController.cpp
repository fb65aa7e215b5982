/*
 * Runs the member-card screen. It fetches the card for onlineCardCardList, then builds a two-page
 * horizontal scroll view: the card face on the left, and the card details with an action bar on
 * the right. The card reply fills m_card, m_shop and m_bizCard, along with the switches that
 * decide the goods buttons and the code. When the reply lacks the goods switch, a second request
 * fetches it before the bar is built. Badge counts are read from LocalizePush by card id and kind,
 * and they are re-read whenever a related notification is posted.
 */
#include "app/merchants/NetCardController.h"

#include "app/common/ISNull.h"
#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/common/NotificationNames.h"
#include "app/common/QrCode.h"
#include "app/common/ScanHosts.h"
#include "app/merchants/BookController.h"
#include "app/merchants/CouponListController.h"
#include "app/merchants/MemberFeedbackController.h"
#include "app/merchants/OrderListController.h"
#include "app/net/ApiSupport.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/shell/AppContext.h"
#include "app/shell/Hud.h"
#include "app/shell/push/LocalizePush.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/device/ShareKit.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ViewProps.h"

#include <QUrl>
#include <cmath>

using replyrecord::text;

namespace {

// viewDidLoad sets the title to this text and then searches the top bar's labels for it, so both
// places must use the same string.
const QString kCardScreenPlaceholderTitle = QStringLiteral("会员卡");

pf::Label *cardHint(pf::View *parent, const QRectF &frame, const QString &hint)
{
    // Each hint is a band of 60% black with centred white text, laid directly on the scroll
    // content.
    return pf::add(parent, new pf::Label(frame, hint),
                   {.background = pf::Color::rgba(0, 0, 0, 0.6f),
                    .textColor = pf::Color::whiteColor(),
                    .font = pf::Font::systemFont(14),
                    .alignment = Qt::AlignCenter});
}

BadgeLabel *barBadge(pf::View *parent, qreal x)
{
    // Each bar badge starts hidden with the text "0", 3 points down in the 50-point bar. readBadge
    // shows it only for a non-zero count.
    auto *badge = pf::add(parent, new BadgeLabel(QRectF(x, 3, 20, 20)));
    badge->setStyle(0);
    badge->setFont(pf::Font::systemFont(13));
    badge->setText(QStringLiteral("0"));
    badge->setHidden(true);
    return badge;
}

} // namespace

NetCardController::NetCardController() = default;

NetCardController::~NetCardController()
{
    // Detaches the card face image and the scroll view from this controller, so neither calls back
    // into it after destruction.
    if (m_front && m_front->cardFront())
        m_front->cardFront()->setDelegate(nullptr);
    if (m_scrollView)
        m_scrollView->setDelegate(nullptr);
}

void NetCardController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(kCardScreenPlaceholderTitle, true);
    if (pf::ImageView *bar = topBarImageView()) {
        // Only direct subviews are searched. The first label whose text matches becomes m_lblTitle
        // and is blanked until the shop name arrives.
        for (pf::Label *label : bar->subviewsOfType<pf::Label>(false)) {
            if (label->text() == kCardScreenPlaceholderTitle) {
                m_lblTitle = label;
                m_lblTitle->setText(QString());
                break;
            }
        }
        // The coupon button and its badge are placed from the bar's height, 37 and 44 points above
        // its bottom, so they follow bars of either height.
        m_btnCoupon = pf::add(bar, new pf::Button(QRectF(250, bar->frame().height() - 37, 64, 30)),
                              {.background = pf::Color::clear(),
                               .textColor = pf::Color::rgb255(255, 102, 0),
                               .font = pf::Font::systemFont(16)});
        m_btnCoupon->setTitle(QStringLiteral("优惠券"));
        m_btnCoupon->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { goToCouponVC(); });
        m_couponBadge = pf::add(bar, new BadgeLabel(QRectF(298, bar->frame().height() - 44, 20, 20)));
    }
    // m_pageone and m_firstSilde make the swipe hints react only on the first return to page one
    // and the first arrival at page two.
    m_pageone = false;
    m_firstSilde = true;
    pf::NotificationCenter &center = pf::NotificationCenter::defaultCenter();
    // Each of these five notifications only re-reads the three bar badges from the local counts;
    // none of them sends a request.
    for (const QString &name :
         {AppNotification::kConfirmBook, AppNotification::kFeedbackReply,
          AppNotification::kRemoveFeedbackBubbles, AppNotification::kRemoveBookWithPushBubbles,
          AppNotification::kGetOrderDetail})
        center.addObserver(this, name, [this](const pf::Notification &) { refreshFeedbackOrBookBadgle(); });
    // The coupon badge is the shown card's, whichever card the push names.
    center.addObserver(this, AppNotification::kGetCoupon, [this](const pf::Notification &) {
        // A coupon push is ignored until a card has loaded.
        if (m_card)
            getCouponBadgeWithPush(cardId());
    });
    // Without onlineCardCardList no card is requested, and no pages, bar or badges are built.
    if (onlineCardCardList)
        loadCard();
    if (m_couponBadge) {
        m_couponBadge->setStyle(0);
        m_couponBadge->setHidden(true);
    }
    // The coupon button and badge are built first and then removed here when needCoupon is false.
    if (!needCoupon) {
        if (m_btnCoupon)
            m_btnCoupon->removeFromSuperview();
        if (m_couponBadge)
            m_couponBadge->removeFromSuperview();
    }
}

void NetCardController::viewWillAppear(bool animated)
{
    PVBaseViewController::viewWillAppear(animated);
    if (PVTabBarViewController *tabs = pvTabBarController())
        tabs->setTabBarHidden(true);
}

void NetCardController::backPressed(pf::Control *)
{
    popIfNavigated();
}

QString NetCardController::cardId() const
{
    // Stays empty until the card reply arrives; backToRefreshBadge relies on that to do nothing
    // before then.
    return m_card ? text(m_card->cardid) : QString();
}

bool NetCardController::hasGoods() const
{
    // Goods are on only when the production switch is exactly "1" after trimming; "0", an empty
    // value or anything else leaves out the goods buttons.
    return m_production.trimmed() == u"1";
}

// Loading

void NetCardController::loadCard()
{
    // Both callbacks hide the loading indicator; a failure shows the error for 1 second.
    hud::showLoading(QStringLiteral("正在获取卡信息..."));
    LMMemberCardAPI::getMemberCardInfoWithCardType(
        text(onlineCardCardList->cardtypes), text(onlineCardCardList->onlinecardid), this,
        [this](const QString &, const QJsonObject &reply) { cardReplied(reply); },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.0); });
}

void NetCardController::cardReplied(const QJsonObject &reply)
{
    hud::hideLoading();
    if (reply.isEmpty() || pf::intValue(reply.value(QLatin1String("result"))) != 0)
        return;
    const QJsonValue bizswitch = reply.value(QLatin1String("bizswitch"));
    // Each part of the reply is optional. A part that ISNull::isNilOfSender reports as nil is
    // skipped, and "p2p" is read only when the switches contain it.
    if (!ISNull::isNilOfSender(bizswitch)) {
        const QJsonObject switches = bizswitch.toObject();
        m_production = text(switches.value(QLatin1String("production")));
        if (switches.contains(QLatin1String("p2p")))
            m_showQrCode = text(switches.value(QLatin1String("p2p")));
    }
    const QJsonValue branch = reply.value(QLatin1String("branch"));
    if (!ISNull::isNilOfSender(branch))
        m_subbranchArray = branch.toArray();
    const QJsonValue held = reply.value(QLatin1String("Card"));
    // Without a "Card" object nothing is built: no scroll view, no pages and no badges.
    if (ISNull::isNilOfSender(held))
        return;
    const QJsonObject cardDic = held.toObject();
    m_card = std::make_shared<CardInfo>(CardInfo::initWithDic(cardDic));
    const QJsonValue business = cardDic.value(QLatin1String("businessinfo"));
    if (!ISNull::isNilOfSender(business))
        m_shop = std::make_shared<BusInfo>(BusInfo::initWithDic(business.toObject()));
    const QJsonValue design = cardDic.value(QLatin1String("cardinfo"));
    if (!ISNull::isNilOfSender(design))
        m_bizCard = std::make_shared<BizCardInfo>(BizCardInfo::initWithDic(design.toObject()));
    // The title becomes the shop name, or stays empty when the card has no "businessinfo".
    if (m_lblTitle)
        m_lblTitle->setText(m_shop ? text(m_shop->name) : QString());
    // The order matters. The scroll view must exist before preparePages adds pages to it, and the
    // front page must exist before setUpFront sets its image and code. The badges are read last,
    // after the bar may have been built.
    prepareScrollView();
    getCouponBadgeWithPush(cardId());
    preparePages();
    setUpFront();
    refreshFeedbackOrBookBadgle();
}

void NetCardController::loadProduction()
{
    hud::showLoading(QStringLiteral("正在加载卡信息..."));
    // Asks again, with type "online" and the card's cid, only to obtain the production switch; the
    // other parts of this reply are ignored. m_card is already set when preparePages calls this.
    LMMemberCardAPI::getMemberCardInfoWithCardType(
        QStringLiteral("online"), text(m_card->cid), this,
        [this](const QString &, const QJsonObject &reply) {
            hud::hideLoading();
            if (reply.isEmpty() || pf::intValue(reply.value(QLatin1String("result"))) != 0)
                return;
            const QJsonValue bizswitch = reply.value(QLatin1String("bizswitch"));
            // A reply without the switch builds no bar at all.
            if (ISNull::isNilOfSender(bizswitch))
                return;
            m_production = text(bizswitch.toObject().value(QLatin1String("production")));
            buildBottomBar();
            // The bar shows its counts at once, as the first reply's bar does.
            refreshFeedbackOrBookBadgle();
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.0); });
}

// Pages

void NetCardController::prepareScrollView()
{
    // Returns early if the scroll view already exists.
    if (m_scrollView)
        return;
    const qreal extra = pf::Screen::isTall() ? 88 : 0;
    // The top is 64 points down from system version 7 on and 44 below it. The 640-point content
    // holds two 320-point pages, and paging snaps to each one.
    const qreal y = 44 + (pf::Screen::systemVersionNumber() >= 7.0f ? 20 : 0);
    m_scrollView = pf::add(view(), new pf::ScrollView(QRectF(0, y, 320, 416 + extra)),
                           {.background = pf::Color::clear()});
    m_scrollView->setContentSize(QSizeF(640, 416 + extra));
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setBounces(false);
    m_scrollView->setDelegate(this);
}

void NetCardController::preparePages()
{
    const qreal extra = pf::Screen::isTall() ? 88 : 0;
    // The front page fills the left 320 points, 10 points down. The details page fills x = 320 to
    // 640 with the card, shop, design and branches.
    m_front = pf::add(m_scrollView, new CardFrontView(QRectF(0, 10, 320, 396 + extra)));
    m_front->cardFront()->setDelegate(this);
    m_page2 =
        pf::add(m_scrollView, new CardDetailView(QRectF(320, 0, 320, 416 + extra), navigationController(),
                                                 m_card, m_shop, m_bizCard, true, m_subbranchArray));
    // The bar needs the production switch to choose its buttons. When the card reply had none,
    // loadProduction fetches it and builds the bar in its reply.
    if (!m_production.trimmed().isEmpty())
        buildBottomBar();
    else
        loadProduction();
    showHints();
}

void NetCardController::buildBottomBar()
{
    // Rebuilding removes the old bar first, so each call leaves a single bar.
    if (m_bottomView)
        m_bottomView->removeFromSuperview();
    const qreal height = m_scrollView->frame().height();
    // The bar starts just below the visible area, at y equal to the scroll height, and slides up
    // when page two is reached.
    m_bottomView = pf::add(m_scrollView, new pf::ImageView(QRectF(320, height, 320, 50)),
                           {.background = pf::Color::rgb255(255, 102, 0), .interaction = true});
    struct Action {
        const char *image;
        const char *title;
    };
    QList<Action> actions{{"feedback.png", "反馈"}, {"order.png", "预约"}};
    if (hasGoods())
        actions << Action{"commodityList.png", "商品列表"} << Action{"indentList.png", "订单列表"};
    actions << Action{"share.png", "分享会员卡"};
    const int count = int(actions.size());
    // The buttons share 320 points evenly with integer division: 3 actions give w = 106, and 5
    // give w = 64.
    const int w = 320 / count;
    for (int i = 0; i < count; ++i) {
        // Each button's tag is kFirstButtonTag plus its position, which bottomButtonClick turns
        // back into a position.
        auto *button =
            pf::add(m_bottomView, new pf::Button(QRectF(i * w, 0, w, 50)), {.tag = kFirstButtonTag + i});
        const int tag = kFirstButtonTag + i;
        button->addTarget(pf::Control::TouchUpInside, [this, tag](pf::Control *) { bottomButtonClick(tag); });
        auto *icon =
            pf::add(button, new pf::ImageView(QRectF((w - 25) / 2.0, 5, 25, 25)), {.interaction = false});
        icon->setImage(pf::Image::named(QString::fromLatin1(actions[i].image)));
        pf::add(button, new pf::Label(QRectF(0, 30, w, 17), QString::fromUtf8(actions[i].title)),
                {.background = pf::Color::clear(),
                 .textColor = pf::Color::whiteColor(),
                 .font = pf::Font::systemFont(11),
                 .alignment = Qt::AlignCenter,
                 .interaction = false});
    }
    // The badges sit near the right edge of buttons 1, 2 and 4. With 5 buttons, d = 14 and x = 50,
    // 114 and 242. With 3 buttons, d = 34 and x = 72, 178 and 390, the last being past the bar's
    // 320-point width.
    const int d = count == 5 ? 14 : 34;
    m_feedbackBadge = barBadge(m_bottomView, w - d);
    m_bookBadge = barBadge(m_bottomView, 2 * w - d);
    m_orderBadge = barBadge(m_bottomView, 4 * w - d);
}

pf::Button *NetCardController::bottomButton(int tag) const
{
    if (!m_bottomView)
        return nullptr;
    // Searches only direct subviews, matching the tag that buildBottomBar assigned.
    for (pf::Button *button : m_bottomView->subviewsOfType<pf::Button>(false)) {
        if (button->tag() == tag)
            return button;
    }
    return nullptr;
}

void NetCardController::showHints()
{
    // The right-swipe hint is on page one at x = 100. The left-swipe hint is on page two at x =
    // 420 (320 + 100) and stays hidden until the first visit to page two.
    m_firstlabel = cardHint(m_scrollView, QRectF(100, 200, 120, 40), QStringLiteral("可向右滑动"));
    m_secondlabel = cardHint(m_scrollView, QRectF(420, 200, 120, 40), QStringLiteral("可向左滑动"));
    m_secondlabel->setHidden(true);
    QPointer<pf::Label> first = m_firstlabel;
    // The timer is tied to the label and also checks its weak pointer, so a label destroyed
    // meanwhile is not touched.
    pf::Scheduler::shared().after(kHintSeconds, m_firstlabel, [first] {
        if (first)
            first->setHidden(true);
    });
}

void NetCardController::scrollViewDidEndDecelerating(pf::ScrollView *scrollView)
{
    const qreal width = scrollView->frame().width();
    // Rounds the offset to the nearest page. An offset of 320 with width 320 gives floor(160/320)
    // + 1 = 1; an offset of 0 gives floor(-0.5) + 1 = 0.
    const int page = int(std::floor((scrollView->contentOffset().x() - width / 2) / width)) + 1;
    const qreal height = scrollView->frame().height();
    if (page == 1) {
        if (m_bottomView) {
            QPointer<pf::ImageView> bar = m_bottomView;
            // On page two the bar slides up over 0.3 seconds into the last 50 points of the
            // visible height.
            pf::Animation::animate(0.3, [bar, height] {
                if (bar)
                    bar->setFrame(QRectF(320, height - 50, 320, 50));
            });
        }
        if (m_firstlabel)
            m_firstlabel->setHidden(true);
        // The left-swipe hint is shown only on the first arrival at page two, and it hides again
        // after kHintSeconds.
        if (m_firstSilde && m_secondlabel) {
            m_firstSilde = false;
            m_secondlabel->setHidden(false);
            QPointer<pf::Label> second = m_secondlabel;
            pf::Scheduler::shared().after(kHintSeconds, m_secondlabel, [second] {
                if (second)
                    second->setHidden(true);
            });
        }
    } else if (page == 0) {
        // On page one the bar drops back out of view at once, without animation.
        if (m_bottomView)
            m_bottomView->setFrame(QRectF(320, height, 320, 50));
        // The second hint is hidden only on the first return to page one.
        if (!m_pageone) {
            m_pageone = true;
            if (m_secondlabel)
                m_secondlabel->setHidden(true);
        }
    }
}

// Card face and code

void NetCardController::setUpFront()
{
    // The face image is set only when there is a front image URL; turnLoadedPicture runs either
    // way.
    if (m_bizCard && !ISNull::isNilOfSender(m_bizCard->frontimageurl))
        m_front->cardFront()->setImageURL(QUrl(text(m_bizCard->frontimageurl)));
    m_front->turnLoadedPicture();
    // The code and its background show only when the "p2p" switch reads as 1. The code image is
    // still built below when they are hidden.
    const bool shown = pf::intValue(m_showQrCode) == 1;
    m_front->qrcode()->setHidden(!shown);
    m_front->qrcodeBg()->setHidden(!shown);
    // bid comes from the card list entry first and from the shop otherwise. A blank bid leaves no
    // code and no tap action.
    const QString bid =
        onlineCardCardList ? text(onlineCardCardList->bid) : (m_shop ? text(m_shop->bid) : QString());
    if (bid.trimmed().isEmpty())
        return;
    const QString link = CardFrontView::cardLink(bid);
    const pf::Image code = QrCode::image(link, kSmallCode);
    if (code.isNull())
        return;
    m_qrText = link;
    m_front->qrcode()->setImage(code);
    m_front->qrcode()->setUserInteractionEnabled(true);
    // A tap toggles between the enlarged and the saved size, and m_enlarged records which one is
    // shown.
    m_front->qrcode()->addTapAction([this] { m_enlarged ? little() : bigger(); });
}

void NetCardController::imageViewLoadedImage(NetImageView *)
{
    if (m_front)
        m_front->turnLoadedPicture();
}

void NetCardController::bigger()
{
    pf::ImageView *code = m_front->qrcode();
    pf::ImageView *background = m_front->qrcodeBg();
    // The small frames are saved so that little() can restore them exactly.
    m_savedCode = code->frame();
    m_savedCodeBg = background->frame();
    const QSizeF face = m_front->topView()->frame().size();
    // The enlarged square is the face width minus 20, 10 points from the left, with its top at
    // face height − face width + 20. For example, a 300×380 face gives a 280-point square at (10,
    // 100).
    const QRectF large(10, face.height() - face.width() + 20, face.width() - 20, face.width() - 20);
    m_enlarged = true;
    QPointer<NetCardController> self = this;
    pf::Animation::animate(
        0.2,
        [code, background, large] {
            background->setFrame(large);
            code->setFrame(large);
        },
        [self](bool) {
            if (!self || !self->m_front)
                return;
            pf::ImageView *shown = self->m_front->qrcode();
            // The code is re-encoded for the larger frame, minus 20, after the animation ends. The
            // controller may be gone by then, which is why self is checked.
            const pf::Image big = QrCode::image(self->m_qrText, shown->frame().width() - 20);
            if (!big.isNull())
                shown->setImage(big);
        });
}

void NetCardController::little()
{
    pf::ImageView *code = m_front->qrcode();
    pf::ImageView *background = m_front->qrcodeBg();
    // The frames are copied before the animation, so the closure restores exactly these values.
    const QRectF savedCode = m_savedCode;
    const QRectF savedBg = m_savedCodeBg;
    m_enlarged = false;
    QPointer<NetCardController> self = this;
    pf::Animation::animate(
        0.2,
        [code, background, savedCode, savedBg] {
            background->setFrame(savedBg);
            code->setFrame(savedCode);
        },
        [self](bool) {
            if (!self || !self->m_front)
                return;
            // After shrinking, the code is re-encoded at kSmallCode.
            const pf::Image small = QrCode::image(self->m_qrText, kSmallCode);
            if (!small.isNull())
                self->m_front->qrcode()->setImage(small);
        });
}

// Badges

void NetCardController::readBadge(BadgeLabel *badge, const QString &kind)
{
    if (!badge)
        return;
    // Counts are stored by card id and kind. A count that pf::intValue reads as 0 hides the badge
    // and resets its text to "0".
    const QString count = LocalizePush::shareLocalizePush().getAmountCardId(cardId(), kind);
    if (pf::intValue(count) != 0) {
        badge->setText(count);
        badge->setHidden(false);
    } else {
        badge->setText(QStringLiteral("0"));
        badge->setHidden(true);
    }
}

void NetCardController::clearKind(const QString &kind)
{
    // Writes "-1" as this card's count of the kind in the local store.
    LocalizePush::shareLocalizePush().updateCardId(cardId(), kind, QStringLiteral("-1"));
}

void NetCardController::refreshFeedbackOrBookBadgle()
{
    // Nothing is read before the card loads. The kinds are c7 for feedback, c5 for booking and c16
    // for orders.
    if (!m_card)
        return;
    readBadge(m_feedbackBadge, QStringLiteral("c7"));
    readBadge(m_bookBadge, QStringLiteral("c5"));
    readBadge(m_orderBadge, QStringLiteral("c16"));
}

void NetCardController::getCouponBadgeWithPush(const QString &card)
{
    if (!m_card || !m_couponBadge)
        return;
    Q_UNUSED(card);
    // Always the shown card's own count.
    readBadge(m_couponBadge, QStringLiteral("c13"));
}

void NetCardController::backToRefreshBadge()
{
    // Does nothing until a card is shown. Otherwise it clears the coupon count and reads it back
    // into the badge.
    if (cardId().isEmpty())
        return;
    clearKind(QStringLiteral("c13"));
    getCouponBadgeWithPush(cardId());
}

void NetCardController::removeOrderBadgePush()
{
    // Only a visible order badge is cleared, so a hidden one writes nothing to the store.
    if (!m_orderBadge || m_orderBadge->isHidden())
        return;
    clearKind(QStringLiteral("c16"));
    m_orderBadge->setText(QStringLiteral("0"));
    m_orderBadge->setHidden(true);
}

// Actions

void NetCardController::pushScreen(std::unique_ptr<pf::ViewController> screen)
{
    if (!screen)
        return;
    // A screen derived from PVBaseViewController takes this screen's tab bar screen before it is
    // pushed; a null screen is ignored.
    if (auto *base = dynamic_cast<PVBaseViewController *>(screen.get()))
        base->setTabBarScreen(tabBarScreen());
    pushIfNavigated(std::move(screen));
}

void NetCardController::bottomButtonClick(int tag)
{
    // Position 2 depends on goods: with goods it is 商品列表, without goods it is the share button.
    // Positions 3 and 4 act only with goods.
    switch (tag - kFirstButtonTag) {
    case 0:
        goToCustomer();
        return;
    case 1:
        goToBook();
        return;
    case 2:
        hasGoods() ? goToShopList() : myshareClick();
        return;
    case 3:
        if (hasGoods())
            goToOrderList();
        return;
    case 4:
        if (hasGoods())
            myshareClick();
        return;
    default:
        return;
    }
}

void NetCardController::goToCustomer()
{
    if (!m_shop)
        return;
    // Opening feedback clears the c7 count when its badge shows a non-zero number, then re-reads
    // all the bar badges.
    if (m_card && m_feedbackBadge && pf::intValue(m_feedbackBadge->text()) != 0) {
        clearKind(QStringLiteral("c7"));
        refreshFeedbackOrBookBadgle();
    }
    auto feedback = std::make_unique<MemberFeedbackController>();
    feedback->initWithBusInfo(m_shop);
    pushScreen(std::move(feedback));
}

void NetCardController::goToBook()
{
    if (!m_shop)
        return;
    // The c5 count is cleared in the store only, without re-reading the bar badges here.
    if (m_card &&
        pf::intValue(LocalizePush::shareLocalizePush().getAmountCardId(cardId(), QStringLiteral("c5"))) != 0)
        clearKind(QStringLiteral("c5"));
    auto book = std::make_unique<BookController>();
    book->initWithShop(m_shop, text(m_shop->name));
    // The booking screen also receives the card list entry.
    book->occ = onlineCardCardList;
    pushScreen(std::move(book));
}

QString NetCardController::shopListAddress() const
{
    QString base = ScanHosts::memberCardApiBase();
    // Drops "v1/" from the API base and makes sure it ends in a slash. A base ending "api/v1/"
    // becomes "api/", giving "api/production/index.html?bid=<bid>".
    base.replace(QStringLiteral("v1/"), QString());
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QString bid = m_shop ? text(m_shop->bid) : QString();
    QString address = base + QStringLiteral("production/index.html?bid=") + api::pathValue(bid);
    // The member's token goes to the member-card platform's own host only.
    const QUrl page(base);
    const QUrl platform(QStringLiteral("http://") + ScanHosts::memberCardDomain());
    // The host comparison ignores case, and a base on any other host gets no token.
    if (page.host().compare(platform.host(), Qt::CaseInsensitive) == 0)
        address += QStringLiteral("&token=") + api::pathValue(LocalData::getUserToken());
    return address;
}

void NetCardController::goToShopList()
{
    // The web page screen is created by name with the shop name as its title, a goods flag and the
    // address.
    pushScreen(pf::ScreenRegistry::shared().create(
        QStringLiteral("AgreementController"),
        {{QStringLiteral("navTitle"), m_shop ? text(m_shop->name) : QString()},
         {QStringLiteral("isShop"), true},
         {QStringLiteral("websiteStr"), shopListAddress()}}));
}

void NetCardController::goToOrderList()
{
    auto orders = std::make_unique<OrderListController>();
    orders->initWithshop(m_shop);
    orders->setDelegate(this);
    pushScreen(std::move(orders));
}

void NetCardController::goToCouponVC()
{
    // No shop means the card reply has not arrived yet; this is shown as a network failure.
    if (!m_shop) {
        hud::showErrMsg(QStringLiteral("网络连接失败"), 1.0);
        return;
    }
    auto coupons = std::make_unique<CouponListController>();
    coupons->initWithBid(text(m_shop->bid));
    coupons->setCouponDelegate(this);
    pushScreen(std::move(coupons));
}

void NetCardController::myshareClick()
{
    using Channel = pf::ShareKit::Channel;
    const QString name = m_shop ? text(m_shop->name) : QString();
    const QString title = QStringLiteral("%1邀请您立刻加入").arg(name);
    const QString slogan = QStringLiteral("一卡在手，优惠我有！还等什么？%1会员火热招募中……").arg(name);
    const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
    // An absent user leaves the last segment of the link empty, "/w/<bid>/".
    const QString link = QStringLiteral("http://%1/w/%2/%3")
                             .arg(ScanHosts::shortLinkHost(), m_shop ? text(m_shop->bid) : QString(),
                                  user ? user->ID : QString());
    const QString body = slogan + link;
    const QString full = QStringLiteral("%1！%2").arg(title, body);
    pf::ShareKit::Share share{.content = full, .url = link, .mediaKind = QStringLiteral("text")};
    // Each channel gets its own part. QZone takes the title, link and slogan; the WeChat channels
    // and QQ take the full text and link; SMS takes the text only; mail takes the title and body
    // as plain text.
    share.parts[Channel::QZone] = {.title = title, .url = link, .summary = slogan};
    share.parts[Channel::WeChatTimeline] = {.text = full, .url = link};
    share.parts[Channel::WeChatSession] = {.text = full, .url = link};
    share.parts[Channel::QQ] = {.text = full, .url = link};
    share.parts[Channel::SMS] = {.text = full};
    share.parts[Channel::Mail] = {.title = title, .text = body, .html = false};
    share.channels = {Channel::SinaWeibo,      Channel::TencentWeibo, Channel::SohuWeibo,
                      Channel::QZone,          Channel::QQ,           Channel::WeChatSession,
                      Channel::WeChatTimeline, Channel::Mail,         Channel::SMS};
    share.statusBarTips = true;
    pf::StandInDevices *devices = AppContext::devices();
    // Without a device set no share sheet is shown and nothing is logged.
    if (!devices)
        return;
    devices->shareKit.showShareSheet(share,
                                     [](bool sent) { pf::log(sent ? "分享成功" : "分享失败,请重试。"); });
}
