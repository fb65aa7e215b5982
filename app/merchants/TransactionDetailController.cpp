/*
 * Shows one transaction as a table whose rows are described by m_dataArray, each entry holding one
 * or two titles. prepareData picks the rows from the kind of record: points, a cash recharge, or a
 * spend, whose detail loadData fetches and fillData adds before the table reloads. valuesForRow
 * gives each row's values from the record or from the fetched detail. cellForRowAtIndexPath picks
 * a single-column or two-column cell from the title count, and the coupon rows follow the data
 * rows.
 */
#include "app/merchants/TransactionDetailController.h"

#include "app/common/AmountFormatter.h"
#include "app/common/ISNull.h"
#include "app/common/TimeCharge.h"
#include "app/merchants/TransactionCell.h"
#include "app/merchants/TransactionMutiCell.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/WebPages.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

#include <QUrl>

using replyrecord::text;

namespace {

// Besides labelling rows, kItems and kCouponAmount are compared against to pick the special
// layouts and the height of the item list row.
const QString kName = QStringLiteral("店铺名称");
const QString kNumber = QStringLiteral("交易编号");
const QString kTime = QStringLiteral("交易时间");
const QString kItems = QStringLiteral("项目明细");
const QString kCouponAmount = QStringLiteral("优惠券抵用金额");

} // namespace

TransactionDetailController::TransactionDetailController() = default;

TransactionDetailController::~TransactionDetailController()
{
    // Detaches the table from this controller so it stops asking for rows as the controller goes.
    if (m_tv) {
        m_tv->setDataSource(nullptr);
        m_tv->setDelegate(nullptr);
    }
}

void TransactionDetailController::initWithTransInfoData(std::shared_ptr<TransInfoData> record, bool points,
                                                        const QString &consumeID)
{
    transInfoData = std::move(record);
    // relatedid is the consume id that loadData sends for a spend.
    pointTable = points;
    relatedid = consumeID;
}

QString TransactionDetailController::discountText(const QJsonValue &discount)
{
    // A discount between 0 and 100 is shown in tenths: 85 gives 8.5; 0, 100 and above, or
    // negatives give 无.
    const float d = replyrecord::floatValue(discount);
    if (d > 0 && d < 100)
        return QString::asprintf("%.1f", double(d / 10.0f));
    return QStringLiteral("无");
}

QString TransactionDetailController::rateText(const QJsonValue &rate)
{
    // A zero rate shows 无; any other rate goes through AmountFormatter with a percentage pattern.
    if (pf::intValue(rate) == 0)
        return QStringLiteral("无");
    return AmountFormatter::format(QStringLiteral("%0.0f%%"), text(rate));
}

bool TransactionDetailController::isRecharge() const
{
    // maintype 1 marks a cash recharge; with no record, nothing counts as one.
    return transInfoData && pf::intValue(transInfoData->maintype) == 1;
}

QString TransactionDetailController::itemList() const
{
    // A recharge carries its item list in the record; a spend has it in the fetched detail, which
    // is empty until it arrives.
    if (isRecharge())
        return text(transInfoData->itemlist);
    return text(m_dataDict.value(QLatin1String("itemlist")));
}

int TransactionDetailController::itemListRow() const
{
    for (int row = 0; row < m_dataArray.size(); ++row) {
        // The item list row is the one whose only title is kItems; the answer is -1 when there is
        // none.
        if (m_dataArray.at(row) == QStringList{kItems})
            return row;
    }
    return -1;
}

void TransactionDetailController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    const QString title = pointTable ? QStringLiteral("积分详情") : QStringLiteral("消费详情");
    setTitle(title, true);
    setRightButton(QStringLiteral("小票"));
    if (topBarImageView()) {
        for (pf::Label *label : topBarImageView()->subviewsOfType<pf::Label>(false)) {
            // Keeps the last top-bar label whose text equals the title.
            if (label->text() == title)
                m_titleLbl = label;
        }
    }
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    m_tv = pf::add(view(), new pf::TableView(QRectF(0, top, 320, pf::Screen::bounds().height() - top)),
                   {.background = pf::Color::whiteColor()});
    m_tv->setSeparatorInset(pf::EdgeInsets{});
    m_tv->setDataSource(this);
    m_tv->setDelegate(this);

    auto *footer = new pf::View(QRectF(0, 0, 320, 35));
    footer->setBackgroundColor(pf::Color::hex("#E5E5E7"));
    auto *mark = pf::add(footer, new pf::ImageView(QRectF(100, 7, 21, 21)));
    m_footerLbl = pf::add(footer, new pf::Label(QRectF(125, 7, 100, 21)),
                          {.background = pf::Color::clear(),
                           .textColor = pf::Color::black(),
                           .font = pf::Font::systemFont(17)});
    m_footerLbl->setText(footerText());
    // The mark follows the footer text: msg_detail_right only for 交易成功, msg_detail_fault
    // otherwise.
    mark->setImage(pf::Image::named(footerText() == u"交易成功" ? QStringLiteral("msg_detail_right")
                                                                : QStringLiteral("msg_detail_fault")));
    m_tv->setTableFooterView(footer);
    // Without a record the table has no rows and the footer reads 交易取消.
    if (transInfoData)
        prepareData();
}

QString TransactionDetailController::footerText() const
{
    if (!transInfoData)
        return QStringLiteral("交易取消");
    // Points records use status and the others use tstatus; only 1 counts as success.
    const QJsonValue state = pointTable ? transInfoData->status : transInfoData->tstatus;
    return pf::intValue(state) == 1 ? QStringLiteral("交易成功") : QStringLiteral("交易取消");
}

void TransactionDetailController::prepareData()
{
    // Every kind starts with name, number and time; the rows after them depend on the kind, and
    // valuesForRow's row numbers follow this order.
    m_dataArray = {{kName}, {kNumber}, {kTime}};
    if (pointTable) {
        QString kind = QStringLiteral("积分消费");
        // cptypes 1 gives 积分充值 for subtype 4 and 积分奖励 otherwise; any other cptypes gives 积分消费.
        if (pf::intValue(transInfoData->cptypes) == 1)
            kind = pf::intValue(transInfoData->subtype) == 4 ? QStringLiteral("积分充值")
                                                             : QStringLiteral("积分奖励");
        m_dataArray.append({kind});
    } else if (isRecharge()) {
        m_dataArray.append({QStringLiteral("现金充值")});
        // The item row is added only when the list has text beyond whitespace, so itemListRow
        // finds it or answers -1.
        if (!text(transInfoData->itemlist).trimmed().isEmpty())
            m_dataArray.append({kItems});
        // The receipt button shows only for a receipt address that is not blank.
        setReceiptShown(!text(transInfoData->receipt).trimmed().isEmpty());
    } else {
        m_dataArray.append({QStringLiteral("消费"), QStringLiteral("余额")});
        m_dataArray.append({QStringLiteral("应收"), QStringLiteral("实收")});
        m_dataArray.append({QStringLiteral("折扣"), QStringLiteral("优惠")});
        // A spend shows its three two-column rows blank at once, and they fill in when loadData's
        // reply arrives.
        loadData();
    }
    m_tv->reloadData();
}

void TransactionDetailController::loadData()
{
    hud::showLoading(QStringLiteral("加载中"));
    LMMemberCardAPI::getConsumeWithTID(
        relatedid, this,
        [this](const QString &, const QJsonObject &reply) {
            // Only a non-empty reply with result 0 and data present is used; otherwise the hint is
            // taken down and the rows stay blank.
            const QJsonValue data = reply.value(QLatin1String("data"));
            if (reply.isEmpty() || pf::intValue(reply.value(QLatin1String("result"))) != 0 ||
                ISNull::isNilOfSender(data)) {
                hud::hideLoading();
                return;
            }
            hud::hideLoading();
            m_dataDict = data.toObject();
            fillData();
        },
        [this](const QString &, const pf::HttpError &error) {
            // A network failure leaves the screen as well as showing the error.
            popIfNavigated();
            hud::hideLoadingWithErr(error.description, 1.0);
        });
}

void TransactionDetailController::fillData()
{
    // A non-zero is_rate gives the cash-back columns, else the points columns. Either way this is
    // row 6, followed by the coupon amount at row 7 and, when it has text, the item list at row 8.
    if (pf::intValue(m_dataDict.value(QLatin1String("is_rate"))) != 0)
        m_dataArray.append({QStringLiteral("返现比例"), QStringLiteral("返现")});
    else
        m_dataArray.append({QStringLiteral("积分比例"), QStringLiteral("积分")});
    m_dataArray.append({kCouponAmount});
    if (!text(m_dataDict.value(QLatin1String("itemlist"))).trimmed().isEmpty())
        m_dataArray.append({kItems});
    const QJsonValue isCoupon = m_dataDict.value(QLatin1String("is_coupon"));
    // Coupons are listed only when is_coupon is present and equals 1; each adds one row after a
    // heading row.
    if (!isCoupon.isUndefined() && pf::intValue(isCoupon) == 1)
        m_couponArray = m_dataDict.value(QLatin1String("transaction_coupon")).toArray();
    setReceiptShown(!text(m_dataDict.value(QLatin1String("receipt"))).trimmed().isEmpty());
    m_tv->reloadData();
}

void TransactionDetailController::setReceiptShown(bool shown)
{
    if (rightButton())
        rightButton()->setHidden(!shown);
}

QStringList TransactionDetailController::valuesForRow(int row) const
{
    const TransInfoData &record = *transInfoData;
    if (pointTable) {
        switch (row) {
        case 0:
            return {shopName};
        case 1:
            return {text(record.clientpointsid)};
        case 2:
            return {TimeCharge::longlongToDateTime(text(record.creationtime))};
        // For points, row 3, the kind row, shows the points value.
        default:
            return {text(record.points)};
        }
    }
    if (isRecharge()) {
        switch (row) {
        case 0:
            return {shopName};
        case 1:
            return {text(record.tnum)};
        case 2:
            return {TimeCharge::longlongToDateTime(text(record.creationtime))};
        case 3:
            return {text(record.amount)};
        // Row 4 exists only when the item list has text.
        default:
            return {text(record.itemlist)};
        }
    }
    // A spend: blank until its detail arrives.
    if (m_dataDict.isEmpty())
        return {QString(), QString()};
    const auto value = [this](const char *key) { return text(m_dataDict.value(QLatin1String(key))); };
    switch (row) {
    case 0:
        return {value("name")};
    case 1:
        return {value("tnum")};
    case 2:
        return {TimeCharge::longlongToDateTime(value("creationtime"))};
    case 3:
        return {value("amount"), value("user_balance")};
    case 4:
        return {value("need_pay"), value("charge_amount")};
    case 5:
        return {discountText(m_dataDict.value(QLatin1String("discount"))), value("saving_amount")};
    case 6:
        return {rateText(m_dataDict.value(QLatin1String("rate"))), value("rate_amount")};
    case 7:
        // An absent or empty coupon amount shows as 0.00.
        return {value("coupon_amount").isEmpty() ? QStringLiteral("0.00") : value("coupon_amount")};
    // Row 8 is the item list, present only when it has text.
    default:
        return {value("itemlist")};
    }
}

int TransactionDetailController::numberOfRowsInSection(pf::TableView *, int)
{
    // Coupons add a heading row plus one row per coupon: two coupons give 3 extra rows, none give
    // 0.
    const int coupons = m_couponArray.isEmpty() ? 0 : 1 + int(m_couponArray.size());
    return int(m_dataArray.size()) + coupons;
}

pf::TableViewCell *TransactionDetailController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                      const pf::IndexPath &indexPath)
{
    const int row = indexPath.row;
    if (row >= m_dataArray.size()) {
        // The coupons: a "优惠券" heading, then "<title>(<code>)" a row.
        auto *cell = new pf::TableViewCell(pf::TableViewCell::Style::Default, QStringLiteral("CouponRow"));
        cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
        cell->textLabel()->setTextColor(pf::Color::black());
        cell->textLabel()->setFont(pf::Font::systemFont(15));
        // Counts coupons from just past the heading: with 9 data rows, row 9 is the heading (-1)
        // and row 10 the first coupon (0).
        const int coupon = row - int(m_dataArray.size()) - 1;
        if (coupon < 0) {
            cell->textLabel()->setText(QStringLiteral("优惠券"));
            cell->contentView()->setBackgroundColor(pf::Color::hex("#DCEEEF"));
        } else {
            const QJsonObject entry = m_couponArray.at(coupon).toObject();
            cell->textLabel()->setText(QStringLiteral("%1(%2)").arg(text(entry.value(QLatin1String("title"))),
                                                                    text(entry.value(QLatin1String("sn")))));
        }
        return cell;
    }
    const QStringList titles = m_dataArray.at(row);
    const QStringList values = valuesForRow(row);
    if (titles.size() == 2) {
        // A two-title entry gets the two-column cell, reused when the table has one queued.
        auto *cell = dynamic_cast<TransactionMutiCell *>(
            tableView->dequeueReusableCellWithIdentifier(TransactionMutiCell::kIdentifier));
        if (!cell)
            cell = new TransactionMutiCell;
        cell->lNameLbl()->setText(titles.at(0));
        cell->rNameLbl()->setText(titles.at(1));
        cell->lContentLbl()->setText(values.value(0));
        cell->rContentLbl()->setText(values.value(1));
        return cell;
    }
    auto *cell = dynamic_cast<TransactionCell *>(
        tableView->dequeueReusableCellWithIdentifier(TransactionCell::kIdentifier));
    if (!cell)
        cell = new TransactionCell;
    // A reused cell may carry the wrapped or widened frames of an earlier row, so the layout is
    // restored first.
    cell->resetLayout();
    cell->nameLbl()->setText(titles.at(0));
    if (titles.at(0) == kItems) {
        cell->fitContent(values.value(0));
    } else {
        cell->contentLbl()->setText(values.value(0));
        if (titles.at(0) == kCouponAmount) {
            // The longer coupon-amount caption gets a 120-point title and a value moved right to x
            // 141.
            cell->nameLbl()->setFrame(QRectF(10, 7, 120, 21));
            cell->contentLbl()->setFrame(QRectF(141, 7, 160, 21));
        }
    }
    return cell;
}

qreal TransactionDetailController::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    // Only the item list row grows; a points table never has one, and every other row is
    // kRowHeight.
    if (pointTable || indexPath.row != itemListRow())
        return kRowHeight;
    // A throwaway cell measures the wrapped text with the same width and font as the cell on
    // screen.
    TransactionCell measure;
    const qreal height = measure.fitContent(itemList());
    // A recharge keeps the standard height unless the text outgrows it, then adds 8; a spend
    // always adds 8, so a fitted 21 gives 29.
    if (isRecharge())
        return height > kRowHeight ? height + 8 : kRowHeight;
    return height + 8;
}

QString TransactionDetailController::receiptAddress() const
{
    // Points records have no receipt; a recharge keeps its address in the record, a spend in the
    // fetched detail.
    if (!transInfoData || pointTable)
        return {};
    if (isRecharge())
        return text(transInfoData->receipt).trimmed();
    return text(m_dataDict.value(QLatin1String("receipt"))).trimmed();
}

void TransactionDetailController::receiptClicked()
{
    // Receipts are the merchant's pages on the open web: only an http or https address opens.
    const QString address = receiptAddress();
    // StrictMode makes a malformed address invalid instead of repairing it.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (address.isEmpty() || !url.isValid() || (scheme != u"http" && scheme != u"https") ||
        url.host().isEmpty()) {
        hud::showErrMsg(QStringLiteral("暂无小票"), 2.0);
        return;
    }
    // The page is created by its registered name with a title and the address; if the registry
    // creates nothing, nothing is pushed.
    std::unique_ptr<pf::ViewController> page = pf::ScreenRegistry::shared().create(
        webpages::kPlainPageScreen,
        {{QStringLiteral("navTitle"), QStringLiteral("小票")}, {QStringLiteral("websiteStr"), address}});
    if (page)
        pushIfNavigated(std::move(page));
}

void TransactionDetailController::rightButtonPressed(pf::Control *)
{
    receiptClicked();
}

void TransactionDetailController::backPressed(pf::Control *)
{
    popIfNavigated();
}
