/*
 * Shows a scanned coupon with its merchant and lets the resident claim it. viewDidLoad builds the
 * table and the header hidden, then fetches the coupon by couponId. fetched keeps BizInfo and
 * CouponInfo, and fill puts them on screen. The header's layout waits for the picture: the
 * NetImageView delegate calls set hasImg and then call layoutHeader. configuredCell builds rows 0
 * to 7 and is also used by heightForRowAtIndexPath to measure the details row. A claim is sent
 * through m_requests and, on success, opens the coupon list in ticket mode.
 */
#include "app/merchants/GetCouponController.h"

#include "app/common/AppStyle.h"
#include "app/common/ISNull.h"
#include "app/merchants/PictureAddress.h"
#include "app/merchants/QrCouponCell.h"
#include "app/net/LMCouponAPI.h"
#include "app/shell/Hud.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/ViewProps.h"

using replyrecord::text;

namespace {

// kCouponNameBand is the height of the name strip laid over the bottom of the picture.
// kCouponContentHeight is the height of the strip with the counts and the claim button.
constexpr qreal kCouponNameBand = 30;
constexpr qreal kCouponContentHeight = 60;
// The same colour is used for the title bar of a header without a picture and for the section rows
// 0 and 4.
const pf::Color kSectionColour = pf::Color::hex(QStringLiteral("#F5EEDA"));

} // namespace

GetCouponController::GetCouponController() = default;

// The image view and the table have their delegate and data source cleared, so they cannot call
// back into this controller if they outlive it.
GetCouponController::~GetCouponController()
{
    if (m_imgCoupon)
        m_imgCoupon->setDelegate(nullptr);
    if (m_tv) {
        m_tv->setDataSource(nullptr);
        m_tv->setDelegate(nullptr);
    }
}

void GetCouponController::buildViews()
{
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    // The table is 416 points tall, plus 88 on tall screens.
    m_tv = pf::add(view(), new pf::TableView(QRectF(0, top, 320, 416 + (pf::Screen::isTall() ? 88 : 0))),
                   {.background = pf::Color::whiteColor()});
    if (pf::Screen::systemVersionNumber() >= 7.0f)
        m_tv->setSeparatorInset(pf::EdgeInsets{});

    // This first header height assumes the laid-out picture height plus the content strip.
    // layoutHeader replaces it once the real layout is known.
    m_headerHeight = kLaidOutPictureHeight + kCouponContentHeight;
    m_headerView = new pf::View(QRectF(0, 0, 320, m_headerHeight));
    m_headerView->setClipsToBounds(true);
    m_headerView->setBackgroundColor(pf::Color::whiteColor());
    m_imgCoupon = pf::add(m_headerView, new NetImageView(QRectF(0, 0, 320, kLaidOutPictureHeight)));
    // The name band has white text on a semi-transparent black background, across the bottom of
    // the picture area.
    m_lblCouponName = pf::add(
        m_headerView, new pf::Label(QRectF(0, kLaidOutPictureHeight - kCouponNameBand, 320, kCouponNameBand)),
        {.background = pf::Color::white(0, 0.6f),
         .textColor = pf::Color::whiteColor(),
         .font = pf::Font::boldSystemFont(16)});
    m_contentView =
        pf::add(m_headerView, new pf::View(QRectF(0, kLaidOutPictureHeight, 320, kCouponContentHeight)),
                {.background = pf::Color::whiteColor()});
    m_lblCouponTotal = pf::add(m_contentView, new pf::Label(QRectF(10, 8, 110, 20)),
                               {.background = pf::Color::clear(),
                                .textColor = AppColor::secondaryText(),
                                .font = pf::Font::systemFont(13)});
    m_lblCouponGotCount = pf::add(m_contentView, new pf::Label(QRectF(10, 32, 110, 20)),
                                  {.background = pf::Color::clear(),
                                   .textColor = AppColor::secondaryText(),
                                   .font = pf::Font::systemFont(13)});
    m_btnGetCoupon = pf::add(m_contentView, new pf::Button(QRectF(200, 12, 105, 36)),
                             {.background = AppColor::brand(),
                              .textColor = pf::Color::whiteColor(),
                              .font = pf::Font::boldSystemFont(16),
                              .cornerRadius = 5});
    m_btnGetCoupon->setTitle(QStringLiteral("立即领取"));
    m_btnGetCoupon->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { getCouponClicked(); });
}

void GetCouponController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("领取优惠券"), true);
    buildViews();
    m_imgCoupon->setDelegate(this);
    // Everything stays hidden until data arrives. The delegates are set only after buildViews has
    // created the views.
    hasImg = false;
    m_tv->setHidden(true);
    m_headerView->setHidden(true);
    m_tv->setDataSource(this);
    m_tv->setDelegate(this);

    // Only a null couponId ends here: it pops straight to the root and sends no request. An empty
    // but non-null id still goes on to the fetch.
    if (couponId.isNull()) {
        hud::showErrMsg(QStringLiteral("获取优惠券信息失败"), 1.0);
        if (navigationController())
            navigationController()->popToRootViewController(true);
        return;
    }
    hud::showLoading(QStringLiteral("加载中..."));
    LMCouponAPI::scanningBusinessAgentWithCouponID(
        couponId, this, [this](const QString &, const QJsonObject &reply) { fetched(reply); },
        [this](const QString &, const pf::HttpError &error) {
            // When the fetch fails, the error shows for 1.5 seconds and the screen returns to the
            // root.
            hud::hideLoadingWithErr(error.description, 1.5);
            if (navigationController())
                navigationController()->popToRootViewController(true);
        });
}

void GetCouponController::fetched(const QJsonObject &reply)
{
    hud::hideLoading();
    // A reply that is empty or has a result other than 0 only hides the loading indicator; the
    // table and the header stay hidden.
    if (reply.isEmpty() || pf::intValue(reply.value(QLatin1String("result"))) != 0)
        return;
    const QJsonValue biz = reply.value(QLatin1String("BizInfo"));
    // Each part is read only when it is present and is an object. Otherwise the earlier pointer
    // stays (null on the first fetch), and fill then stops early.
    if (!ISNull::isNilOfSender(biz) && biz.isObject())
        bizInfo = std::make_shared<BusInfo>(BusInfo::initWithDic(biz.toObject()));
    const QJsonValue coupon = reply.value(QLatin1String("CouponInfo"));
    if (!ISNull::isNilOfSender(coupon) && coupon.isObject())
        couponInfo = std::make_shared<CouponInfo>(CouponInfo::initWithDic(coupon.toObject()));
    fill();
}

void GetCouponController::fill()
{
    if (!bizInfo || !couponInfo)
        return;
    const QString url = text(couponInfo->imageurl);
    // With a picture address the table is shown but the header stays hidden until the picture's
    // callback arrives. If the picture has already loaded (hasImg), the header is laid out now.
    if (pictureaddress::looksLikePicture(url)) {
        m_imgCoupon->setImageURL(QUrl(url));
        m_tv->setHidden(false);
        // The header waits for the picture (or its failure).
        if (hasImg)
            layoutHeader();
    } else {
        hasImg = false;
        m_tv->setHidden(false);
        m_headerView->setHidden(false);
        layoutHeader();
    }
    // The name gets a leading space here. layoutHeader without a picture sets it again with two
    // spaces.
    m_lblCouponName->setText(QStringLiteral(" ") + text(couponInfo->title));
    // A nums of 0 means the quota has no limit; any other value is shown as the quota.
    m_lblCouponTotal->setText(pf::intValue(couponInfo->nums) == 0
                                  ? QStringLiteral("名额 无限制")
                                  : QStringLiteral("名额 ") + text(couponInfo->nums));
    m_lblCouponGotCount->setText(QStringLiteral("已有%1人领取").arg(text(couponInfo->use_nums)));
}

void GetCouponController::imageViewLoadedImage(NetImageView *imageView)
{
    // The height is scaled to the view's width to keep the picture's proportions: a 640×400
    // picture in a 320-point width becomes 200 points tall. A picture of zero width keeps the
    // frame as it is.
    const QSizeF picture = imageView->image().size();
    if (picture.width() > 0) {
        QRectF frame = imageView->frame();
        frame.setHeight(picture.height() * frame.width() / picture.width());
        imageView->setFrame(frame);
    }
    hasImg = true;
    layoutHeader();
}

void GetCouponController::imageViewFailedToLoadImage(NetImageView *, const pf::HttpError &)
{
    hasImg = false;
    layoutHeader();
}

void GetCouponController::layoutHeader()
{
    if (!couponInfo)
        return;
    // Without a picture, the name label becomes a 44-point title bar at the top and the content
    // strip moves directly below it, so the header is 44 + 60 = 104 points tall.
    if (!hasImg) {
        m_imgCoupon->setHidden(true);
        m_lblCouponName->setFrame(QRectF(0, 0, 320, 44));
        m_lblCouponName->setText(QStringLiteral("  ") + text(couponInfo->title));
        m_lblCouponName->setFont(pf::Font::boldSystemFont(17));
        m_lblCouponName->setTextColor(pf::Color::darkGray());
        m_lblCouponName->setBackgroundColor(kSectionColour);
        QRectF content = m_contentView->frame();
        content.moveTop(m_lblCouponName->frame().height());
        m_contentView->setFrame(content);
        m_headerHeight = m_lblCouponName->frame().height() + content.height();
    } else {
        m_imgCoupon->setHidden(false);
        const qreal pictureHeight = m_imgCoupon->frame().height();
        QRectF name = m_lblCouponName->frame();
        name.moveTop(pictureHeight - name.height());
        m_lblCouponName->setFrame(name);
        // This sum reduces to pictureHeight + kCouponContentHeight. For example, a 200-point
        // picture gives a 260-point header.
        m_headerHeight = kLaidOutPictureHeight + kCouponContentHeight + pictureHeight - kLaidOutPictureHeight;
        QRectF content = m_contentView->frame();
        content.moveTop(pictureHeight);
        m_contentView->setFrame(content);
    }
    m_headerView->setFrame(QRectF(0, 0, 320, m_headerHeight));
    m_headerView->setHidden(false);
    // Setting the header view again makes the table use its new height, and reloadData then
    // refreshes the rows.
    m_tv->setTableHeaderView(m_headerView);
    m_tv->reloadData();
}

// Every reused setting is reset first, because a dequeued cell still carries the previous row's
// font, hidden content and colours. With a null tableView a new cell is always made, and the
// caller owns it.
QrCouponCell *GetCouponController::configuredCell(pf::TableView *tableView, int row)
{
    auto *cell = tableView ? dynamic_cast<QrCouponCell *>(
                                 tableView->dequeueReusableCellWithIdentifier(QrCouponCell::kIdentifier))
                           : nullptr;
    if (!cell)
        cell = new QrCouponCell;
    cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
    pf::Label *title = cell->lblTitle();
    pf::Label *content = cell->lblContent();
    title->setFrame(QRectF(10, 11, 290, 21));
    title->setFont(pf::Font::systemFont(14));
    content->setFrame(QRectF(110, 11, 200, 21));
    content->setHidden(false);
    content->setTextAlignment(Qt::AlignLeft);
    content->setNumberOfLines(1);
    content->setText(QString());
    cell->setBackgroundColor(pf::Color::whiteColor());
    cell->contentView()->setBackgroundColor(pf::Color::whiteColor());
    // Until both records are present, every row stays in the blank defaults set above.
    if (!bizInfo || !couponInfo)
        return cell;
    const auto section = [&](const QString &caption) {
        title->setText(caption);
        title->setFont(pf::Font::boldSystemFont(17));
        content->setHidden(true);
        cell->setBackgroundColor(kSectionColour);
        cell->contentView()->setBackgroundColor(kSectionColour);
    };
    // Row order: 0 the coupon section, 1 the value, 2 the validity, 3 the details, 4 the merchant
    // section, 5 the merchant's name, 6 the address, 7 the telephone. Any other row stays blank.
    switch (row) {
    case 0:
        section(QStringLiteral("优惠券信息"));
        break;
    case 1:
        title->setText(QStringLiteral("价值"));
        content->setText(text(couponInfo->amount));
        content->setTextAlignment(Qt::AlignCenter);
        break;
    case 2:
        title->setText(QStringLiteral("有效期"));
        // A non-zero expire is shown as a number of days; otherwise end_date is shown.
        content->setText(pf::intValue(couponInfo->expire) != 0
                             ? QStringLiteral("%1天").arg(text(couponInfo->expire))
                             : text(couponInfo->end_date));
        content->setTextAlignment(Qt::AlignCenter);
        break;
    case 3: {
        title->setText(QStringLiteral("优惠详情"));
        const QString details = text(couponInfo->contents);
        // The details row moves its content below the title, at y 43 and 290 points wide, with no
        // line limit.
        content->setNumberOfLines(0);
        content->setText(details);
        const qreal needed =
            pf::TextMeasurer::shared().measure(details, content->font(), QSizeF(290, 100000)).height();
        // The height is the measured text height rounded up, with a minimum of 21: a measured 50.3
        // becomes 51.
        content->setFrame(QRectF(10, 43, 290, std::max<qreal>(21, std::ceil(needed))));
        break;
    }
    case 4:
        section(QStringLiteral("商家信息"));
        break;
    case 5:
        // The merchant's name goes in the title itself, in bold 14-point type, and the content
        // stays empty.
        title->setText(text(bizInfo->name));
        title->setFont(pf::Font::boldSystemFont(14));
        break;
    case 6:
        title->setText(QStringLiteral("地址"));
        content->setText(text(bizInfo->address));
        break;
    case 7:
        title->setText(QStringLiteral("电话"));
        content->setText(text(bizInfo->tel));
        break;
    default:
        break;
    }
    return cell;
}

pf::TableViewCell *GetCouponController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                              const pf::IndexPath &indexPath)
{
    return configuredCell(tableView, indexPath.row);
}

qreal GetCouponController::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    // Every row except the details row is a fixed 44 points tall.
    if (indexPath.row != 3)
        return 44;
    // A temporary cell is built only to read the measured frame; unique_ptr frees it because it is
    // never given to a table. The height is 43 plus the content height plus 12: 51 gives 106, and
    // a single 21-point line gives 76.
    std::unique_ptr<QrCouponCell> cell(configuredCell(nullptr, 3));
    const QRectF content = cell->lblContent()->frame();
    return content.top() + content.height() + 12;
}

void GetCouponController::getCouponClicked()
{
    if (couponId.isNull()) {
        hud::showErrMsg(QStringLiteral("领取失败"), 1.0);
        return;
    }
    // One claim at a time: a second tap before the reply would claim a second coupon of the quota.
    m_requests.send(
        kClaimRequest, {.onEmpty = ScreenRequests::OnEmpty::Reply},
        [this](QObject *context, BaseHttpClient::Suc suc, BaseHttpClient::Failure failure) {
            LMCouponAPI::getCouponWithCouponID(couponId, context, std::move(suc), std::move(failure));
        },
        [this](const QJsonObject &reply) {
            // An empty reply or a non-zero result ends here with no message and no navigation.
            if (reply.isEmpty() || pf::intValue(reply.value(QLatin1String("result"))) != 0)
                return;
            hud::showSucMsg(QStringLiteral("领取成功"), 1.0);
            // The list is created by its registered name with isCouponTicket set, so its back
            // button returns to the root. If the registry returns no controller, nothing is
            // pushed.
            std::unique_ptr<pf::ViewController> list = pf::ScreenRegistry::shared().create(
                QStringLiteral("CouponListController"), {{QStringLiteral("isCouponTicket"), true}});
            if (list)
                pushIfNavigated(std::move(list));
        });
}

void GetCouponController::backPressed(pf::Control *)
{
    popIfNavigated();
}
