#include "app/merchants/CardDetailView.h"

#include "app/common/AppStyle.h"
#include "app/common/NotificationNames.h"
#include "app/merchants/CardBagMsgController.h"
#include "app/merchants/CardDetailCells.h"
#include "app/merchants/Cell5.h"
#include "app/merchants/MerchantCall.h"
#include "app/merchants/PartSection.h"
#include "app/merchants/PictureAddress.h"
#include "app/merchants/TranstionController.h"
#include "app/shell/Hud.h"
#include "app/shell/push/LocalizePush.h"
#include "app/views/UIButtonStrechableBgImage.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRegistry.h"

#include <QUrl>

using replyrecord::text;

namespace {

const QStringList kDetailMessageKinds = {QStringLiteral("c1"), QStringLiteral("c15"), QStringLiteral("c14")};
const QStringList kDetailMoneyKinds = {QStringLiteral("c3"), QStringLiteral("c4"), QStringLiteral("c11")};
const QStringList kDetailPointsKinds = {QStringLiteral("c9"), QStringLiteral("c10"), QStringLiteral("c12")};
constexpr qreal kDetailPromotionHeight = 40;
constexpr qreal kDetailMessageHeight = 142;

qreal detailFittingHeight(const pf::Label *label, const QString &value, qreal width)
{
    pf::Label measure(QRectF(0, 0, width, 21));
    measure.setFont(label->font());
    measure.setNumberOfLines(0);
    measure.setText(value);
    return measure.sizeThatFits(QSizeF(width, 2000)).height();
}

qreal detailLineWidth(const pf::Label *label, const QString &value)
{
    pf::Label measure(QRectF(0, 0, 300, 21));
    measure.setFont(label->font());
    measure.setNumberOfLines(1);
    measure.setText(value);
    return measure.sizeThatFits(QSizeF(2000, 21)).width();
}

void detailSetWidth(pf::View *view, qreal width)
{
    QRectF frame = view->frame();
    frame.setWidth(width);
    view->setFrame(frame);
}

void detailSetHeight(pf::View *view, qreal height)
{
    QRectF frame = view->frame();
    frame.setHeight(height);
    view->setFrame(frame);
}

void detailSetX(pf::View *view, qreal x)
{
    QRectF frame = view->frame();
    frame.moveLeft(x);
    view->setFrame(frame);
}

} // namespace

CardDetailView::CardDetailView(const QRectF &frame, pf::NavigationController *nav,
                               std::shared_ptr<CardInfo> card, std::shared_ptr<BusInfo> shop,
                               std::shared_ptr<BizCardInfo> bizCard, bool isMember, const QJsonArray &subShop)
    : pf::View(frame)
{
    m_topView = new pf::View(QRectF(QPointF(), frame.size()));
    m_topView->setClipsToBounds(true);
    m_topView->setBackgroundColor(pf::Color::clear());
    addSubview(m_topView);
    setClipsToBounds(true);
    setBackgroundColor(pf::Color::clear());
    m_tv = new pf::TableView(QRectF(0, 0, frame.width(), frame.height()));
    m_tv->setBackgroundColor(pf::Color::clear());
    m_topView->addSubview(m_tv);
    m_isMember = isMember;
    m_data = subShop;
    if (!isMember)
        detailSetHeight(m_tv, 416);
    if (pf::Screen::systemVersionNumber() >= 7.0f)
        m_tv->setSeparatorInset(pf::EdgeInsets{});
    if (pf::Screen::isTall())
        detailSetHeight(m_tv, m_tv->frame().height() + 88);
    m_tv->setTableFooterView(new pf::View);
    m_tv->setDataSource(this);
    m_tv->setDelegate(this);
    m_headerView = new CardDetailHeaderView(QRectF(0, 0, 320, 182));
    m_tv->setHidden(true);
    m_nav = nav;
    m_card = std::move(card);
    m_shop = std::move(shop);
    m_bizCardInfo = std::move(bizCard);
    m_shopName = m_shop ? text(m_shop->name) : QString();
    m_headerView->lblMsg()->addTapAction([this] { goToCardMsg(); });

    if (m_bizCardInfo) {
        // The card's message list, made now and shown when the message row is tapped: it loads the first
        // page at once and hands every page to this page (`giveShopAdData`).
        m_cardMsg = std::make_unique<CardBagMsgController>();
        m_cardMsg->setCard(text(m_bizCardInfo->bid), m_card ? text(m_card->cardid) : QString());
        m_cardMsg->shopName = m_shopName;
        m_cardMsg->setDelegate(this);
        m_cardMsg->reloadTableViewDataSource();
        m_feed = m_cardMsg->feed();
        // A first page that fails still shows the page, without messages.
        connect(m_feed.get(), &CardMsgFeed::pageFailed, this, [this] {
            if (!m_prepared)
                prepareData({});
        });
        if (!m_cardMsg->isReloading() && !m_prepared)
            prepareData({});
    } else {
        prepareData({});
    }
    pf::NotificationCenter &center = pf::NotificationCenter::defaultCenter();
    center.addObserver(this, AppNotification::kPushMsgCardAd,
                       [this](const pf::Notification &) { getPushBubbles(); });
    center.addObserver(this, AppNotification::kChargeMoney,
                       [this](const pf::Notification &) { m_tv->reloadData(); });
    center.addObserver(this, AppNotification::kPointsTransaction,
                       [this](const pf::Notification &) { m_tv->reloadData(); });
}

CardDetailView::~CardDetailView()
{
    if (m_tv) {
        m_tv->setDataSource(nullptr);
        m_tv->setDelegate(nullptr);
    }
    if (m_feed)
        m_feed->disconnect(this);
    if (m_headerView && !m_headerView->superview())
        delete m_headerView.data();
}

void CardDetailView::prepareData(const QList<QJsonObject> &messages)
{
    m_prepared = true;
    m_tv->setHidden(false);
    if (m_isMember) {
        CardDetailHeaderView *header = m_headerView;
        // Each fill starts from the layout's own frames.
        header->lblPromotion()->setHidden(false);
        header->imgPromotion()->setHidden(false);
        header->lblPromotion()->setFrame(QRectF(10, 0, 300, kDetailPromotionHeight));
        header->imgPromotion()->setFrame(QRectF(0, 0, 320, kDetailPromotionHeight));
        header->contentView()->setFrame(QRectF(0, kDetailPromotionHeight, 320, kDetailMessageHeight));
        QRectF own = header->frame();
        own.setHeight(kDetailPromotionHeight + kDetailMessageHeight);
        const QString memo = m_shop ? text(m_shop->memo).trimmed() : QString();
        if (!memo.isEmpty()) {
            header->lblPromotion()->setText(text(m_shop->memo));
            const qreal h = detailFittingHeight(header->lblPromotion(), text(m_shop->memo), 300);
            if (h > 60) {
                detailSetHeight(header->lblPromotion(), h);
                detailSetHeight(header->imgPromotion(), h);
                QRectF area = header->contentView()->frame();
                area.moveTop(h);
                header->contentView()->setFrame(area);
                own.setHeight(h + area.height());
            } else if (h > header->lblPromotion()->frame().height()) {
                detailSetHeight(header->lblPromotion(), h);
            }
        } else {
            header->lblPromotion()->setHidden(true);
            header->imgPromotion()->setHidden(true);
            detailSetHeight(header->imgPromotion(), 0);
            QRectF area = header->contentView()->frame();
            area.moveTop(0);
            header->contentView()->setFrame(area);
            own.setHeight(area.height());
        }
        if (messages.isEmpty()) {
            header->contentView()->removeFromSuperview();
            own.setHeight(header->imgPromotion()->frame().height());
        } else {
            if (!header->contentView()->superview())
                header->topView()->addSubview(header->contentView());
            const QJsonObject &first = messages.first();
            const QString picture = text(first.value(QLatin1String("imageurl")));
            header->lblMsg()->setFrame(QRectF(100, 40, 188, 80));
            if (pictureaddress::looksLikePicture(picture)) {
                header->imgLogo()->setHidden(false);
                header->imgLogo()->setImageURL(QUrl(picture));
            } else {
                header->imgLogo()->setHidden(true);
                header->lblMsg()->setFrame(QRectF(10, 40, 278, 80));
            }
            header->lblMsg()->setText(text(first.value(QLatin1String("content"))));
            getPushBubbles();
        }
        header->setFrame(own);
        header->topView()->setFrame(QRectF(QPointF(), own.size()));
        m_tv->setTableHeaderView(header);
    }
    m_subbranchShop = QJsonArray();
    for (const QJsonValue &branch : m_data) {
        if (pf::intValue(branch.toObject().value(QLatin1String("isshow"))) == 1)
            m_subbranchShop.append(branch);
    }
    m_tv->reloadData();
    hud::hideLoading();
}

int CardDetailView::badgeSum(const QStringList &kinds) const
{
    if (!m_card)
        return 0;
    int sum = 0;
    for (const QString &kind : kinds)
        sum += pf::intValue(LocalizePush::shareLocalizePush().getAmountCardId(text(m_card->cardid), kind));
    return sum;
}

void CardDetailView::getPushBubbles()
{
    const int sum = badgeSum(kDetailMessageKinds);
    BadgeLabel *badge = m_headerView->lblBadge();
    if (sum != 0) {
        badge->setText(QStringLiteral("%1条促销信息").arg(sum));
        badge->setHidden(false);
    } else {
        badge->setHidden(true);
    }
}

void CardDetailView::removeCellBubbles()
{
    m_tv->reloadData();
}

void CardDetailView::giveShopAdData(const QList<QJsonObject> &dataArray)
{
    prepareData(dataArray);
}

void CardDetailView::removeCellBubblesOfCardMsg()
{
    getPushBubbles();
}

QList<CardDetailView::Section> CardDetailView::sections() const
{
    QList<Section> shown;
    if (m_isMember)
        shown << CardSection;
    shown << MerchantSection;
    if (!m_subbranchShop.isEmpty())
        shown << BranchSection;
    return shown;
}

int CardDetailView::numberOfSectionsInTableView(pf::TableView *)
{
    return int(sections().size());
}

int CardDetailView::numberOfRowsInSection(pf::TableView *, int section)
{
    switch (sections().value(section)) {
    case CardSection:
        return 3;
    case MerchantSection:
        if (!m_shop)
            return 0;
        return text(m_shop->intro).trimmed().isEmpty() ? 3 : 4;
    case BranchSection:
        return int(m_subbranchShop.size());
    }
    return 0;
}

pf::View *CardDetailView::viewForHeaderInSection(pf::TableView *, int section)
{
    auto *header = new PartSection(QRectF(0, 0, 320, 40));
    const Section kind = sections().value(section);
    header->lblName()->setText(kind == CardSection       ? QStringLiteral("会员卡详情")
                               : kind == MerchantSection ? QStringLiteral("商家详情")
                                                         : QStringLiteral("所有分店"));
    const bool web = kind == MerchantSection && m_shop && !text(m_shop->website).trimmed().isEmpty();
    header->btnWeb()->setHidden(!web);
    if (web)
        header->btnWeb()->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { goToWeb(); });
    return header;
}

void CardDetailView::fillCardCell(Cell3 *cell, int row) const
{
    static const QString names[] = {QStringLiteral("余额："), QStringLiteral("积分："),
                                    QStringLiteral("折扣：")};
    cell->lblName()->setText(names[row]);
    int sum = 0;
    if (row == 0) {
        cell->lblContent()->setText(QStringLiteral("￥%1").arg(m_card ? text(m_card->amounts) : QString()));
        sum = badgeSum(kDetailMoneyKinds);
    } else if (row == 1) {
        cell->lblContent()->setText(m_card ? text(m_card->points) : QString());
        sum = badgeSum(kDetailPointsKinds);
    } else {
        const QString discounts = m_card ? text(m_card->discounts).trimmed() : QString();
        cell->lblContent()->setText(discounts.isEmpty() || discounts == u"0" || discounts == u"100"
                                        ? QStringLiteral("无")
                                        : QString::asprintf("%.1f折", pf::doubleValue(discounts) / 10));
    }
    cell->imgArrow()->setHidden(row == 2);
    if (sum != 0) {
        cell->lblBadge()->setText(QString::number(sum));
        cell->lblBadge()->setHidden(false);
        detailSetWidth(cell->lblContent(), 178);
    } else {
        cell->lblBadge()->setHidden(true);
        detailSetWidth(cell->lblContent(), 210);
    }
}

void CardDetailView::fillLogoCell(Cell2 *cell) const
{
    const QString logo = text(m_shop->logourl);
    const bool picture = pictureaddress::looksLikePicture(logo);
    cell->imgIntro()->setHidden(!picture);
    cell->imgIntroBG()->setHidden(!picture);
    if (picture)
        cell->imgIntro()->setImageURL(QUrl(logo));
    detailSetX(cell->lblShopName(), picture ? 90 : 10);
    detailSetX(cell->lblShopNo(), picture ? 90 : 10);
    cell->lblShopName()->setText(text(m_shop->name));
    cell->lblShopNo()->setText(text(m_shop->bid));
}

void CardDetailView::fillPhoneCell(Cell4 *cell) const
{
    cell->lblName()->setText(QStringLiteral("电话："));
    pf::Label *content = cell->lblContent();
    content->setText(text(m_shop->tel));
    content->setTextColor(pf::Color::whiteColor());
    content->setNumberOfLines(1);
    content->setTag(1);
    content->setUserInteractionEnabled(true);
    cell->btnMap()->setHidden(true);
    cell->imgCall()->setHidden(false);
    UIImageViewStrechableImage::strechableImage(cell->imgCall(), QStringLiteral("btn_cardWebsite.png"), 10,
                                                10);
    const qreal w = detailLineWidth(content, content->text());
    content->setFrame(QRectF(300 - w, 9, w, 21));
    cell->imgCall()->setFrame(QRectF(300 - w - 5, 9, w + 10, 21));
}

void CardDetailView::fillAddressCell(Cell4 *cell) const
{
    cell->lblName()->setText(QStringLiteral("地址："));
    pf::Label *content = cell->lblContent();
    content->setText(text(m_shop->address));
    content->setTextColor(pf::Color::black());
    content->setNumberOfLines(0);
    content->setTag(0);
    content->setUserInteractionEnabled(false);
    cell->btnMap()->setHidden(false);
    cell->imgCall()->setHidden(true);
    content->setFrame(
        QRectF(75, 9, 200, std::max<qreal>(21, detailFittingHeight(content, content->text(), 200))));
}

void CardDetailView::fillIntroCell(Cell5 *cell) const
{
    pf::Label *content = cell->lblContent();
    content->setText(text(m_shop->intro));
    const qreal h = detailFittingHeight(content, content->text(), 320);
    QRectF frame = content->frame();
    frame.setHeight(h <= 21 ? 21 : h + 21);
    content->setFrame(frame);
    if (h > 21) {
        QRectF own = cell->frame();
        own.setHeight(own.height() + h - 21);
        cell->setFrame(own);
    }
}

void CardDetailView::fillBranchCell(Cell1 *cell, int row)
{
    const QJsonObject branch = m_subbranchShop.at(row).toObject();
    cell->lblName()->setText(text(branch.value(QLatin1String("name"))));
    cell->lblTel()->setText(text(branch.value(QLatin1String("tel"))));
    cell->lblAddress()->setText(text(branch.value(QLatin1String("addr"))));
    detailSetWidth(cell->lblTel(), 0);
    detailSetWidth(cell->imgCall(), 0);
    const qreal w = detailLineWidth(cell->lblTel(), cell->lblTel()->text());
    cell->lblTel()->setFrame(QRectF(305 - w, cell->lblTel()->frame().y(), w, 21));
    cell->imgCall()->setFrame(QRectF(300 - w, cell->imgCall()->frame().y(), w + 10, 21));
    const qreal address =
        std::max<qreal>(21, detailFittingHeight(cell->lblAddress(), cell->lblAddress()->text(), 200));
    detailSetHeight(cell->lblAddress(), address);
    cell->imgCall()->setTag(row);
    UIImageViewStrechableImage::strechableImage(cell->imgCall(), QStringLiteral("btn_cardWebsite.png"), 10,
                                                10);
    cell->btnMap()->setTag(row + 100);
}

pf::TableViewCell *CardDetailView::cellForRowAtIndexPath(pf::TableView *tableView,
                                                         const pf::IndexPath &indexPath)
{
    const Section kind = sections().value(indexPath.section);
    if (kind == CardSection) {
        auto *cell = static_cast<Cell3 *>(tableView->dequeueReusableCellWithIdentifier(Cell3::kIdentifier));
        if (!cell)
            cell = new Cell3;
        fillCardCell(cell, indexPath.row);
        return cell;
    }
    if (kind == BranchSection) {
        auto *cell = static_cast<Cell1 *>(tableView->dequeueReusableCellWithIdentifier(Cell1::kIdentifier));
        if (!cell) {
            cell = new Cell1;
            QPointer<pf::ImageView> call = cell->imgCall();
            QPointer<pf::Button> map = cell->btnMap();
            call->addTapAction([this, call] { callToSubShop(call->tag()); });
            map->addTarget(pf::Control::TouchUpInside,
                           [this, map](pf::Control *) { goToSubShopMap(map->tag()); });
        }
        fillBranchCell(cell, indexPath.row);
        return cell;
    }
    switch (indexPath.row) {
    case 0: {
        auto *cell = static_cast<Cell2 *>(tableView->dequeueReusableCellWithIdentifier(Cell2::kIdentifier));
        if (!cell)
            cell = new Cell2;
        fillLogoCell(cell);
        return cell;
    }
    case 1:
    case 2: {
        auto *cell = static_cast<Cell4 *>(tableView->dequeueReusableCellWithIdentifier(Cell4::kIdentifier));
        if (!cell) {
            cell = new Cell4;
            QPointer<pf::Label> content = cell->lblContent();
            content->addTapAction([this, content] {
                if (content->tag() == 1)
                    goToCall();
            });
            cell->btnMap()->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { goToMap(); });
        }
        indexPath.row == 1 ? fillPhoneCell(cell) : fillAddressCell(cell);
        return cell;
    }
    default: {
        auto *cell = new Cell5;
        cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
        fillIntroCell(cell);
        return cell;
    }
    }
}

qreal CardDetailView::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    const Section kind = sections().value(indexPath.section);
    if (kind == CardSection)
        return 40;
    if (kind == BranchSection) {
        Cell1 cell;
        fillBranchCell(&cell, indexPath.row);
        const qreal address = cell.lblAddress()->frame().height();
        return address <= 21 ? 100 : 100 + (address - 21);
    }
    if (indexPath.row == 0)
        return 80;
    if (indexPath.row == 1)
        return 40;
    qreal content = 0;
    if (indexPath.row == 2) {
        Cell4 cell;
        fillAddressCell(&cell);
        content = cell.lblContent()->frame().height();
    } else {
        Cell5 cell;
        fillIntroCell(&cell);
        content = cell.lblContent()->frame().height();
    }
    return std::max<qreal>(40, content + 19);
}

void CardDetailView::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (sections().value(indexPath.section) != CardSection || indexPath.row > 1)
        return;
    goToTranstion(indexPath.row == 1);
}

void CardDetailView::push(std::unique_ptr<pf::ViewController> screen)
{
    if (m_nav && screen)
        m_nav->pushViewController(screen.release(), true);
}

void CardDetailView::goToTranstion(bool points)
{
    if (!m_shop)
        return;
    if (m_card)
        LocalizePush::shareLocalizePush().removeBudgleCardId(text(m_card->cardid),
                                                             points ? kDetailPointsKinds : kDetailMoneyKinds);
    auto records = std::make_unique<TranstionController>();
    records->initWithShop(m_shop, m_card ? text(m_card->cid) : QString(), points);
    records->occ = m_bizCardInfo;
    records->setDelegate(this);
    push(std::move(records));
}

void CardDetailView::goToCardMsg()
{
    if (!m_feed)
        return;
    if (m_card)
        LocalizePush::shareLocalizePush().removeBudgleCardId(text(m_card->cardid), kDetailMessageKinds);
    // The list made at set-up goes first; once the stack released it, a new one shows the same messages.
    std::unique_ptr<CardBagMsgController> list = std::move(m_cardMsg);
    if (!list) {
        list = std::make_unique<CardBagMsgController>();
        list->setFeed(m_feed);
        list->shopName = m_shopName;
        list->setDelegate(this);
    }
    push(std::move(list));
}

void CardDetailView::goToWeb()
{
    if (!m_shop)
        return;
    push(pf::ScreenRegistry::shared().create(QStringLiteral("AgreementController"),
                                             {{QStringLiteral("navTitle"), text(m_shop->name)},
                                              {QStringLiteral("websiteStr"), text(m_shop->website)}}));
}

void CardDetailView::openMap(const QJsonObject &place)
{
    push(pf::ScreenRegistry::shared().create(QStringLiteral("ContactController"),
                                             {{QStringLiteral("data"), place}}));
}

void CardDetailView::goToMap()
{
    if (!m_shop)
        return;
    openMap({{QStringLiteral("name"), text(m_shop->name)},
             {QStringLiteral("lat"), pf::doubleValue(text(m_shop->latitude))},
             {QStringLiteral("lon"), pf::doubleValue(text(m_shop->longitude))},
             {QStringLiteral("addr"), text(m_shop->address)},
             {QStringLiteral("website"), text(m_shop->website)}});
}

void CardDetailView::goToSubShopMap(int tag)
{
    const int index = tag - 100;
    if (index < 0 || index >= m_subbranchShop.size())
        return;
    const QJsonObject branch = m_subbranchShop.at(index).toObject();
    openMap({{QStringLiteral("name"), text(branch.value(QLatin1String("name")))},
             {QStringLiteral("lat"), pf::doubleValue(text(branch.value(QLatin1String("latitude"))))},
             {QStringLiteral("lon"), pf::doubleValue(text(branch.value(QLatin1String("longitude"))))},
             {QStringLiteral("addr"), text(branch.value(QLatin1String("addr")))},
             {QStringLiteral("website"), QString()}});
}

void CardDetailView::goToCall()
{
    if (!m_shop)
        return;
    merchantcall::call(text(m_shop->tel), this);
}

void CardDetailView::callToSubShop(int tag)
{
    if (tag < 0 || tag >= m_subbranchShop.size())
        return;
    merchantcall::call(text(m_subbranchShop.at(tag).toObject().value(QLatin1String("tel"))), this);
}
