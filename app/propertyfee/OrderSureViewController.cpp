/*
 * Runs the order confirmation for property-fee arrears on top of FeeEntryViewController. Each
 * appearance redraws the header. The arrears reply replaces the bill table with one row per month
 * and then calls getUserDataPayment, and the panel is placed below the table. Ticking a month
 * changes sum, the undiscounted total of ticked months, and updatePayTotal recomputes iSelectPay
 * and iTotalBankPay with the chosen channel's discount. handOver passes the ticked months and
 * these amounts to the cashier.
 */
#include "app/propertyfee/OrderSureViewController.h"

#include "app/cashier/road/PropertyConfirmationViewController.h"
#include "app/common/AppStyle.h"
#include "app/common/MoneyRules.h"
#include "app/net/ApiSupport.h"
#include "app/propertyfee/FileItemTableCell.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProps.h"

namespace {

// Height of a folded month row. Unfolding adds 50 per bill, as in FileItemTableCell::rowHeight.
constexpr qreal kMonthRow = 80;

// A month's bills added in single precision, undiscounted.
float monthSum(const Item &month)
{
    // Feeds sum, which decides whether the pay field is enabled. Bills of 100.5 and 20 give 120.5
    // whatever the channel's discount.
    float total = 0;
    for (const ArrearsRecordModel &bill : month.nodeChildren)
        total += pf::floatValue(bill.actualfee);
    return total;
}

} // namespace

OrderSureViewController::OrderSureViewController() = default;

OrderSureViewController::~OrderSureViewController()
{
    if (m_billTable) {
        m_billTable->setDataSource(nullptr);
        m_billTable->setDelegate(nullptr);
    }
}

const FeeEntryRules &OrderSureViewController::rules() const
{
    static const FeeEntryRules rules{.title = QStringLiteral("订单确认"),
                                     .channelTag = 1002,
                                     .reloadOnAppear = true,
                                     .zeroSumToast = QStringLiteral("请先选择缴费月份")};
    return rules;
}

void OrderSureViewController::viewWillAppear(bool animated)
{
    createBaseView();
    FeeEntryViewController::viewWillAppear(animated);
}

void OrderSureViewController::createBaseView()
{
    // Drawn again at each appearance; the earlier header goes, so headers never pile up.
    delete m_header.data();
    auto *header = pf::add(scrollView(), new pf::ImageView(QRectF(10, 10, 300, 40)));
    header->setImage(pf::Image::named(QStringLiteral("addressBg_2")));
    m_header = header;
    pf::add(m_header, new pf::Label(QRectF(10, 10, 70, 20), QStringLiteral("缴费信息：")),
            {.font = pf::Font::systemFont(14)});
    pf::add(m_header,
            new pf::Label(QRectF(80, 10, 200, 20), paModel.communityName + paModel.build + paModel.room),
            {.textColor = pf::Color::gray(), .font = pf::Font::systemFont(14)});
    // The scroll view stays hidden until panelLaidOut has placed the panel, so a half-built layout
    // is not shown.
    scrollView()->setHidden(true);
}

void OrderSureViewController::loadDefaultData()
{
    sum = 0;
    iRedPacket = 0;
    iSelectPay = 0;
    iTotalBankPay = 0;
}

void OrderSureViewController::loadScreenData()
{
    getArreasRecordsData(paModel.room_id, paModel.customer);
}

void OrderSureViewController::getArreasRecordsData(const QString &unitId, const QString &customerName)
{
    // Both values go into the query encoded, so an owner's name cannot add or change parameters.
    addRequestOperation(signRequestURL(QStringLiteral("/1.0/arrears?unit_id=%1&customerName=%2")
                                           .arg(api::pathValue(unitId), api::pathValue(customerName))),
                        {}, kArrearsTag, Get);
}

void OrderSureViewController::screenReply(const QJsonObject &data, int tag)
{
    if (tag == kArrearsTag)
        arrearsAnswered(data);
}

void OrderSureViewController::arrearsAnswered(const QJsonObject &data)
{
    // The old table is detached before it is deleted, so it cannot call back during or after its
    // removal. A reply with no arrears then leaves no table, and panelTop falls back to 65.
    if (m_billTable) {
        m_billTable->setDataSource(nullptr);
        m_billTable->setDelegate(nullptr);
        delete m_billTable.data();
    }
    const QJsonValue total = data.value(QStringLiteral("total"));
    if (total.isUndefined() || total.isNull() || pf::intValue(total) < 1) {
        toast(QStringLiteral("无欠费记录"));
        return;
    }
    items = Item::nodesFromRows(data.value(QStringLiteral("data")).toArray());
    // The height assumes every month folded at 80 each: three months give a table 240 high at y 60
    // and content 300 high.
    m_billTable = pf::add(
        scrollView(), new pf::TableView(QRectF(10, 60, 300, kMonthRow * items.size())),
        {.background = AppColor::formBackground(), .borderWidth = 1, .borderColor = AppColor::listBorder()});
    m_billTable->setScrollEnabled(false);
    m_billTable->setDataSource(this);
    m_billTable->setDelegate(this);
    scrollView()->setContentSize(QSizeF(320, kMonthRow * items.size() + 60));
    m_billTable->reloadData();
    // A panel from an earlier reply is removed and sum is cleared, since the months that sum
    // counted are gone.
    if (panel()) {
        removePanel();
        sum = 0;
    }
    getUserDataPayment();
}

qreal OrderSureViewController::panelTop() const
{
    // The panel sits 5 below the table: a table at y 60 that is 240 high puts it at 305.
    return m_billTable ? m_billTable->frame().bottom() + 5 : 65;
}

void OrderSureViewController::panelLaidOut()
{
    QRectF frame = panel()->frame();
    frame.moveTop(panelTop());
    panel()->setFrame(frame);
    // Content ends 10 below the panel, and only now is the scroll view shown.
    scrollView()->setContentSize(QSizeF(320, frame.bottom() + 10));
    scrollView()->setHidden(false);
}

void OrderSureViewController::updatePayTotal()
{
    // No channel, no discount to apply and nothing to pay with: the total stays as it is.
    const std::optional<PaymentsModel> channel = panel() ? panel()->chosenChannel() : std::nullopt;
    if (!channel)
        return;
    // Only category-4 bills get the discount; other bills count at full value. The red packet text
    // is then taken off to give what the bank must pay.
    const float factor = MoneyRules::discountFactor(channel->property_discount);
    float total = 0;
    for (const Item &month : items) {
        if (!month.isChecked)
            continue;
        for (const ArrearsRecordModel &bill : month.nodeChildren) {
            float fee = float(pf::doubleValue(bill.actualfee));
            if (pf::intValue(bill.category) == 4)
                fee = MoneyRules::countDiscountFee(fee, factor);
            total += fee;
        }
    }
    iSelectPay = total;
    iTotalBankPay = total - pf::floatValue(redPacketText());
    panel()->setTotal(iTotalBankPay);
}

void OrderSureViewController::detailButttonPressed(pf::Button *sender)
{
    const int index = sender->tag();
    // The tag is the month's index, set at every cell fill. An index outside items is ignored.
    if (index < 0 || index >= items.size())
        return;
    Item &month = items[index];
    month.isExpanded = !month.isExpanded;
    // This matches the row height change: a month of 4 bills grows the table by 200 when unfolded
    // and shrinks it by 200 when folded.
    const qreal change = 50 * month.nodeChildren.size() * (month.isExpanded ? 1 : -1);
    QRectF frame = m_billTable->frame();
    frame.setHeight(frame.height() + change);
    m_billTable->setFrame(frame);
    // With a panel, panelLaidOut moves it and resets the content size. Without one, the content
    // grows or shrinks by the same amount.
    if (panel())
        panelLaidOut();
    else
        scrollView()->setContentSize(QSizeF(320, scrollView()->contentSize().height() + change));
    m_billTable->reloadData();
}

int OrderSureViewController::numberOfRowsInSection(pf::TableView *, int)
{
    return int(items.size());
}

pf::TableViewCell *OrderSureViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                  const pf::IndexPath &indexPath)
{
    return FileItemTableCell::monthCell(tableView, indexPath.row, items.at(indexPath.row), this, false, true);
}

qreal OrderSureViewController::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    return FileItemTableCell::rowHeight(items.at(indexPath.row));
}

void OrderSureViewController::didSelectRowAtIndexPath(pf::TableView *tableView,
                                                      const pf::IndexPath &indexPath)
{
    Item &month = items[indexPath.row];
    month.isChecked = !month.isChecked;
    // When the table hands back the row's cell, its tick is set at once. Otherwise the next fill
    // shows the tick from isChecked.
    if (auto *cell = dynamic_cast<FileItemTableCell *>(tableView->cellForRowAtIndexPath(indexPath)))
        cell->setChecked(month.isChecked);
    // Unticking subtracts the same monthSum that ticking added, so sum follows the ticked months
    // without a full recount.
    sum += month.isChecked ? monthSum(month) : -monthSum(month);
    if (panel()) {
        // A positive sum enables the pay field. Otherwise the red packet is reset and the field
        // shows 0.00.
        if (sum > 0) {
            panel()->textPay()->setEnabled(true);
        } else {
            iRedPacket = 0;
            panel()->textPay()->setText(QStringLiteral("0.00"));
        }
    }
    updatePayTotal();
    tableView->deselectRowAtIndexPath(indexPath, false);
    showOrHiddlePayWay();
}

void OrderSureViewController::handOver(bool recheckPath)
{
    // Only ticked months are passed to the cashier, in table order.
    QList<Item> ticked;
    for (const Item &month : items) {
        if (month.isChecked)
            ticked << month;
    }
    if (ticked.isEmpty()) {
        toast(QStringLiteral("请选择月份"));
        return;
    }
    // Without a channel for sum, nothing is pushed.
    const std::optional<PaymentsModel> channel = channelFor(sum);
    if (!channel)
        return;
    const QString entered = redPacketText();
    // Only on the recheck path is the red packet read from the field. Otherwise iRedPacket keeps
    // its value and the cashier gets 0.00.
    if (recheckPath)
        iRedPacket = pf::floatValue(entered);
    auto cashier = std::make_unique<PropertyConfirmationViewController>();
    cashier->address = paModel.communityName + paModel.build + paModel.room;
    cashier->discount = channel->property_discount;
    cashier->arrearArr = ticked;
    cashier->community_id = paModel.community_id;
    cashier->skyvane_id = paModel.skyvane_id;
    cashier->build = paModel.build;
    cashier->room = paModel.room;
    cashier->customer_name = paModel.customer;
    cashier->sum = sum;
    cashier->payment_id = channel->oid;
    cashier->skyvane_building = paModel.build_id;
    // The first argument is true only when, on the recheck path, a red packet leaves nothing for
    // the bank to pay.
    cashier->payName =
        MoneyRules::payName(recheckPath && iRedPacket > 0 && iTotalBankPay == 0.0f, channel->name);
    cashier->skyvane_unit = paModel.room_id;
    cashier->code = channel->code;
    cashier->red_packet_pay = recheckPath && !entered.isEmpty() ? entered : QStringLiteral("0.00");
    pushIfNavigated(std::move(cashier));
}
