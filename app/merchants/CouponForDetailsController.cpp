/*
 * Shows one coupon from an entry set through initWithContent before the view loads. viewDidLoad
 * builds the table, the give button and the picture view, then calls fill. fill puts the entry
 * into the header and takes the codes array, which feeds one row per code. The picture sits above
 * the content through the table's top inset and stretches as the table is pulled. Each use
 * button's tag maps back to its row. The giving screen reports back through givenSnSuccess, which
 * removes the given codes.
 */
#include "app/merchants/CouponForDetailsController.h"

#include "app/common/AmountFormatter.h"
#include "app/common/AppStyle.h"
#include "app/common/DateHelper.h"
#include "app/common/ISNull.h"
#include "app/common/LocalData.h"
#include "app/common/ScanHosts.h"
#include "app/common/StringHelper.h"
#include "app/merchants/CouponCell.h"
#include "app/merchants/CouponSnCell.h"
#include "app/merchants/MerchantCall.h"
#include "app/merchants/records/MerchantEntry.h"
#include "app/merchants/records/ReplyRecord.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/shell/Hud.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ViewProps.h"

#include <QStringList>

using replyrecord::text;

CouponForDetailsController::CouponForDetailsController() = default;

// The table and picture view are detached from this controller so they cannot call back into it
// while it is being destroyed.
CouponForDetailsController::~CouponForDetailsController()
{
    if (m_expandZoomImageView)
        m_expandZoomImageView->setDelegate(nullptr);
    if (m_tv) {
        m_tv->setDataSource(nullptr);
        m_tv->setDelegate(nullptr);
    }
}

void CouponForDetailsController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("优惠券详情"), true);
    // The table starts below the top bar: 64 on system 7.0 or later, 44 before.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    // The table height leaves 50 for the give button row. On a tall screen it is 416 + 88 − 50 =
    // 454.
    m_tv = pf::add(view(), new pf::TableView(QRectF(0, top, 320, 416 + (pf::Screen::isTall() ? 88 : 0) - 50)),
                   {.background = pf::Color::whiteColor()});
    m_tv->setTableFooterView(new pf::View);
    m_tv->setDataSource(this);
    m_tv->setDelegate(this);
    m_givenBtn = pf::add(view(), new pf::Button(QRectF(20, m_tv->frame().bottom() + 6, 280, 38)),
                         {.background = AppColor::brand(),
                          .textColor = pf::Color::whiteColor(),
                          .font = pf::Font::boldSystemFont(17),
                          .cornerRadius = 5});
    m_givenBtn->setTitle(QStringLiteral("转赠好友"));
    m_givenBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { givenToOthers(); });

    // The picture view is added inside the table with zero height. imageViewLoadedImage sizes it
    // once its image arrives.
    m_expandZoomImageView = pf::add(m_tv, new NetImageView(QRectF(0, 0, m_tv->frame().width(), 0)));
    m_expandZoomImageView->setContentMode(pf::ImageView::ContentMode::ScaleAspectFill);
    m_expandZoomImageView->setClipsToBounds(true);
    m_expandZoomImageView->setDelegate(this);
    // The header is created here but attached to the table only in fill, and only when there is an
    // entry.
    m_headerView = new CouponHeaderView(QRectF(0, 0, 320, 167));
    fill();
}

void CouponForDetailsController::fill()
{
    // Without an entry the code list stays empty, so the table shows no rows and no header.
    if (m_infoDict.isEmpty()) {
        m_tv->reloadData();
        return;
    }
    const auto value = [this](const char *key) { return m_infoDict.value(QLatin1String(key)); };
    // A missing "sns" key gives an empty array, which means no rows and disables giving.
    m_snArray = value("sns").toArray();
    const QString picture = text(value("imageurl"));
    if (StringHelper::complyWithTheRulesOfImage(picture))
        m_expandZoomImageView->setImageURL(QUrl(picture));
    m_headerView->amountLbl()->setText(
        AmountFormatter::format(QStringLiteral("%.1f"), text(value("amount"))));
    const QString kind = CouponCell::kindImageName(value("isalliance"));
    if (!kind.isEmpty()) {
        m_headerView->couponTypeImg()->setImage(pf::Image::named(kind));
        m_headerView->couponTypeImg()->setHidden(false);
    }
    m_headerView->usedBtn()->setTitle(QStringLiteral("已用(%1)").arg(text(value("used"))));
    m_headerView->unuseBtn()->setTitle(QStringLiteral("可用(%1)").arg(text(value("unuse"))));
    m_headerView->expireBtn()->setTitle(QStringLiteral("过期(%1)").arg(text(value("expire"))));
    m_headerView->couponTitleLBl()->setText(text(value("title")));
    m_headerView->setDetails(text(value("contents")));
    m_headerView->shopNameLbl()->setText(text(value("name")));
    m_headerView->setAddress(QStringLiteral("地址：%1").arg(text(value("address"))));
    m_headerView->shopTelBtn()->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { goToCall(); });
    m_headerView->shopDetailsBtn()->addTarget(pf::Control::TouchUpInside,
                                              [this](pf::Control *) { goToCardDetails(); });
    // setDetails and setAddress have already grown the header before it is handed to the table.
    m_tv->setTableHeaderView(m_headerView);
    // The screen starts scrolled down by kPictureGap, so 150 points of picture show above the
    // header.
    m_tv->setContentOffset(QPointF(0, -kPictureGap));
    m_tv->reloadData();
}

// Scales the picture to the view's width. A 640×480 image at width 320 gives h = 240. The view is
// placed at y = −240 and the top inset set to 240, so scrolling can bring the whole picture into
// view. A zero width returns early to avoid dividing by zero.
void CouponForDetailsController::imageViewLoadedImage(NetImageView *imageView)
{
    const QSizeF picture = imageView->image().size();
    if (picture.width() <= 0)
        return;
    const qreal width = imageView->frame().width();
    const qreal h = picture.height() * width / picture.width();
    imageView->setFrame(QRectF(imageView->frame().x(), -h, width, h));
    pf::EdgeInsets inset = m_tv->contentInset();
    inset.top = h;
    m_tv->setContentInset(inset);
}

void CouponForDetailsController::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    const qreal y = scrollView->contentOffset().y();
    // Once pulled past −150, the picture's top follows the offset and its bottom stays at 0. For
    // example, y = −200 gives a frame from −200 with height 200.
    if (y < -kPictureGap && m_expandZoomImageView) {
        QRectF frame = m_expandZoomImageView->frame();
        frame.setTop(y);
        frame.setHeight(-y);
        m_expandZoomImageView->setFrame(frame);
    }
}

qreal CouponForDetailsController::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &)
{
    return CouponSnCell::kRowHeight;
}

pf::TableViewCell *CouponForDetailsController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                     const pf::IndexPath &indexPath)
{
    auto *cell =
        dynamic_cast<CouponSnCell *>(tableView->dequeueReusableCellWithIdentifier(CouponSnCell::kIdentifier));
    // The tap target is added only to new cells. It reads the button's tag when tapped, so a
    // reused cell reports the row it currently shows.
    if (!cell) {
        cell = new CouponSnCell;
        pf::Button *use = cell->useBtn();
        use->addTarget(pf::Control::TouchUpInside, [this, use](pf::Control *) { useCouponSn(use->tag()); });
    }
    const int row = indexPath.row;
    const QJsonObject code = m_snArray.at(row).toObject();
    // The hidden and enabled states are reset on every call because a reused cell keeps its
    // previous row's state.
    cell->snStateImg()->setHidden(true);
    cell->useBtn()->setHidden(false);
    cell->setUseEnabled(true);
    // The tag is the row plus kUseTagBase. useCouponSn subtracts the base to recover the row.
    cell->useBtn()->setTag(row + CouponSnCell::kUseTagBase);
    // Only the last row gets the closing edge line.
    cell->lineImg()->setImage(pf::Image::named(row == m_snArray.size() - 1
                                                   ? QStringLiteral("coupons_line_edge_last.png")
                                                   : QStringLiteral("coupons_line_edge.png")));
    cell->snLbl()->setText(QStringLiteral("电子优惠码 %1").arg(text(code.value(QLatin1String("sn")))));
    cell->dateLbl()->setText(
        QStringLiteral("有效期:%1至%2")
            .arg(text(code.value(QLatin1String("start_date"))), text(code.value(QLatin1String("end_date")))));
    // Today's date is formatted in DateHelper's format and compared by stateOn with the code's
    // dates.
    const QString today = DateHelper::stringFromDate(pf::Date::now(), DateHelper::dateFormatString());
    switch (CouponSnCell::stateOn(code, today)) {
    // A used or expired code loses its button and shows a stamp. A code that is not yet valid
    // keeps its button but disabled. A usable code keeps the reset state.
    case CouponSnCell::State::Used:
        cell->useBtn()->setHidden(true);
        cell->snStateImg()->setImage(pf::Image::named(QStringLiteral("coupons_used.png")));
        cell->snStateImg()->setHidden(false);
        break;
    case CouponSnCell::State::NotYetValid:
        cell->setUseEnabled(false);
        break;
    case CouponSnCell::State::Expired:
        cell->useBtn()->setHidden(true);
        cell->snStateImg()->setImage(pf::Image::named(QStringLiteral("coupons_overdue.png")));
        cell->snStateImg()->setHidden(false);
        break;
    case CouponSnCell::State::Usable:
        break;
    }
    return cell;
}

// A tag that maps outside the codes, or a code with a blank "sn", shows nothing.
void CouponForDetailsController::useCouponSn(int tag)
{
    if (m_infoDict.isEmpty())
        return;
    const int row = tag - CouponSnCell::kUseTagBase;
    if (row < 0 || row >= m_snArray.size())
        return;
    const QString sn = text(m_snArray.at(row).toObject().value(QLatin1String("sn")));
    if (sn.trimmed().isEmpty())
        return;
    // The QR link combines the member-card domain, the entry's "bid", the local cid and the code.
    const QString link = QStringLiteral("http://%1/?B=%2&C=%3&SN=%4")
                             .arg(ScanHosts::memberCardDomain(), text(m_infoDict.value(QLatin1String("bid"))),
                                  LocalData::getCid(), sn);
    // The popup is created on the first use and reused for later codes.
    if (!m_popView)
        m_popView = new PopCouponSN(this);
    m_popView->showQR(link, sn);
}

void CouponForDetailsController::goToCall()
{
    if (m_infoDict.isEmpty())
        return;
    merchantcall::call(text(m_infoDict.value(QLatin1String("tel"))), this);
}

void CouponForDetailsController::goToCardDetails()
{
    if (m_infoDict.isEmpty())
        return;
    // A non-zero "cardnum" means the card is held. That opens the card screen straight from the
    // entry, with needCoupon false. Otherwise the merchant's details are fetched by bid.
    if (pf::intValue(m_infoDict.value(QLatin1String("cardnum"))) != 0) {
        QVariantMap values = MerchantEntry::fromHeldCouponEntry(m_infoDict).cardScreenValues();
        values.insert(QStringLiteral("needCoupon"), false);
        if (auto card = pf::ScreenRegistry::shared().create(QStringLiteral("NetCardController"), values))
            pushIfNavigated(std::move(card));
        return;
    }
    const QString bid = text(m_infoDict.value(QLatin1String("bid")));
    if (bid.isEmpty())
        return;
    // Both the success and failure callbacks hide this loading indicator.
    hud::showLoading(QString());
    LMMemberCardAPI::getMemberCardDetailWithBID(
        bid, QStringLiteral("0"), this,
        [this](const QString &, const QJsonObject &reply) {
            hud::hideLoading();
            // An empty reply, a non-zero "result" or a null "info" ends quietly, with no screen
            // and no message.
            if (reply.isEmpty() || pf::intValue(reply.value(QLatin1String("result"))) != 0 ||
                ISNull::isNilOfSender(reply.value(QLatin1String("info"))))
                return;
            QVariantMap values = MerchantEntry::fromMerchantReply(reply).recommendedCardValues();
            values.insert(QStringLiteral("fromCoupom"), true);
            if (auto card =
                    pf::ScreenRegistry::shared().create(QStringLiteral("RecomandCardController"), values))
                pushIfNavigated(std::move(card));
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.0); });
}

void CouponForDetailsController::givenToOthers()
{
    if (m_snArray.isEmpty())
        return;
    const QJsonValue unuse = m_infoDict.value(QLatin1String("unuse"));
    // A missing "unuse" or one equal to "0" shows "no usable coupon" instead of opening the giving
    // screen.
    if (unuse.isUndefined() || text(unuse) == u"0") {
        hud::showErrMsg(QStringLiteral("无可用优惠券"), 1.0);
        return;
    }
    // The giving screen receives all codes and this controller as its delegate, and it reports the
    // given codes through givenSnSuccess.
    auto giving = pf::ScreenRegistry::shared().create(
        QStringLiteral("GivenCouponController"),
        {{QStringLiteral("sns"), QVariant::fromValue(m_snArray)},
         {QStringLiteral("delegate"), QVariant::fromValue<GivenCouponDelegate *>(this)}});
    if (giving)
        pushIfNavigated(std::move(giving));
}

void CouponForDetailsController::givenSnSuccess(const QStringList &sns)
{
    if (sns.isEmpty())
        return;
    // The loop walks backwards so that removeAt does not shift entries not yet checked. Removing
    // index 3 of 5 leaves indexes 0–2 untouched.
    for (qsizetype i = m_snArray.size() - 1; i >= 0; --i) {
        if (sns.contains(text(m_snArray.at(i).toObject().value(QLatin1String("sn")))))
            m_snArray.removeAt(i);
    }
    // The usable count becomes the number of codes left, not the entry's "unuse" value.
    m_headerView->unuseBtn()->setTitle(QStringLiteral("可用(%1)").arg(m_snArray.size()));
    m_tv->reloadData();
    if (m_snArray.isEmpty())
        pf::Scheduler::shared().after(1.0, this, [this] { backPressed(nullptr); });
}

void CouponForDetailsController::backPressed(pf::Control *)
{
    popIfNavigated();
}
