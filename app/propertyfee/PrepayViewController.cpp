/*
 * Runs the prepayment screen on the shared fee-entry base. loadScreenData asks for the room's
 * balance items, and screenReply then draws either a notice or the rows, amount field and label
 * that sit above the base's panel at y 200. The resident picks a month count from arrDate, which
 * fetches the server's amount through the kMonthsRequest slot, or picks "按金额" and types an amount.
 * In both cases iSelectMoney holds the amount as text. The base calls capSum, updateTotal,
 * redPacketMayBegin and handOver, which read iSelectMoney and the red packet text, and handOver
 * pushes the unified cashier with the room and channel details.
 */
#include "app/propertyfee/PrepayViewController.h"

#include "app/cashier/road/UnitePayViewController.h"
#include "app/common/MoneyRules.h"
#include "app/net/ApiSupport.h"
#include "app/net/BaseHttpClient.h"
#include "app/propertyfee/BalanceItemsViewController.h"
#include "app/propertyfee/records/BalanceItemsModel.h"
#include "app/shell/AppContext.h"
#include "app/shell/Hud.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewProps.h"

namespace {

const QString kByAmount = QStringLiteral("按金额");
const QString kAmountPlaceholder = QStringLiteral("请输入预缴费金额");

// Gives null when the app context has no devices, and both callers then skip page tracking.
pf::Analytics *prepayAnalytics()
{
    pf::StandInDevices *devices = AppContext::devices();
    return devices ? &devices->analytics : nullptr;
}

// Every row, header and notice on this screen is built on one of these tappable images, all with
// the same background.
pf::ImageView *rowBackground(pf::View *parent, const QRectF &frame)
{
    auto *background = pf::add(parent, new pf::ImageView(frame));
    background->setImage(pf::Image::named(QStringLiteral("addressBg_2")));
    background->setUserInteractionEnabled(true);
    return background;
}

} // namespace

PrepayViewController::PrepayViewController() = default;

// m_textNum is a guarded pointer, so the field is only touched while it still exists; clearing its
// delegate stops it from calling back into this screen once the screen is gone.
PrepayViewController::~PrepayViewController()
{
    if (m_textNum)
        m_textNum->setDelegate(nullptr);
}

// One static set of rules is built on first use and shared by every instance; the base reads the
// title, the toast for a zero sum and the panel layout from it.
const FeeEntryRules &PrepayViewController::rules() const
{
    static const FeeEntryRules rules{.title = QStringLiteral("预缴物业费"),
                                     .channelTag = 1005,
                                     .zeroSumToast = QStringLiteral("请先输入预缴费金额"),
                                     .panel = {.redBagFrame = QRectF(10, 0, 320, 100),
                                               .fieldBackground = QStringLiteral("addressBg_2"),
                                               .totalLabelTop = 10,
                                               .payButtonTop = 0,
                                               .totalFormat = QStringLiteral("合计：%0.2f元"),
                                               .rewriteBeforeCap = true}};
    return rules;
}

void PrepayViewController::viewWillAppear(bool animated)
{
    // The base runs first; the page is then timed under kPageName until viewWillDisappear ends it.
    FeeEntryViewController::viewWillAppear(animated);
    if (pf::Analytics *pages = prepayAnalytics())
        pages->beginPage(kPageName);
}

void PrepayViewController::viewWillDisappear(bool animated)
{
    FeeEntryViewController::viewWillDisappear(animated);
    if (pf::Analytics *pages = prepayAnalytics())
        pages->endPage(kPageName);
}

void PrepayViewController::loadDefaultData()
{
    // The first four entries of arrDate must keep the order of the month strings in popupView,
    // which are picked by the same index, and kByAmount must stay fifth.
    arrItems = QJsonArray();
    arrDate = {QStringLiteral("1个月"), QStringLiteral("3个月"), QStringLiteral("6个月"),
               QStringLiteral("12个月"), kByAmount};
    iSelectMoney = QString();
    isOpen = false;
    isSwitch = false;
    iRedPay = 0;
}

void PrepayViewController::loadScreenData()
{
    // The reply comes back under kItemsTag, the same tag that marks the "预缴费信息" row; screenReply
    // ignores every other tag.
    addRequestOperation(
        signRequestURL(QStringLiteral("/1.0/balance?room_id=") + api::pathValue(paModel.room_id)), {},
        kItemsTag, Get);
}

void PrepayViewController::screenReply(const QJsonObject &data, int tag)
{
    if (tag != kItemsTag)
        return;
    arrItems = data.value(QStringLiteral("balance")).toArray();
    // The screen counts as open as soon as one balance item has checked equal to "1". For example,
    // items "0","1" open it, while all "0" or an empty list leave the notice.
    for (const QJsonValue &entry : arrItems) {
        if (recordWithDataDict<BalanceItemsModel>(entry.toObject()).checked == QStringLiteral("1")) {
            isOpen = true;
            break;
        }
    }
    // Drawing waits for the items reply, so isOpen is settled before the layout is chosen.
    createBaseView();
}

void PrepayViewController::createBaseView()
{
    pf::ScrollView *content = scrollView();
    pf::ImageView *header = rowBackground(content, QRectF(10, 10, 300, 40));
    pf::add(header, new pf::Label(QRectF(10, 10, 70, 20), QStringLiteral("缴费信息：")),
            {.font = pf::Font::systemFont(14)});
    pf::add(header,
            new pf::Label(QRectF(80, 10, 200, 20), paModel.communityName + paModel.build + paModel.room),
            {.textColor = pf::Color::gray(), .font = pf::Font::systemFont(14)});
    // With no open item, only the two notice lines are drawn and the method returns before the
    // rows and amount field exist, so m_textNum, m_lblNum and m_lblMonth stay null.
    if (!isOpen) {
        pf::ImageView *notice = rowBackground(content, QRectF(10, 60, 300, 60));
        const pf::ViewProps orange{.textColor = pf::Color::hex("#FF6600"), .font = pf::Font::systemFont(13)};
        pf::add(notice,
                new pf::Label(QRectF(10, 10, 280, 20),
                              QStringLiteral("您所预缴费的房号暂无预缴费的收费项目，请联")),
                orange);
        pf::add(notice, new pf::Label(QRectF(10, 30, 280, 20), QStringLiteral("系小区管理处设置开通。")),
                orange);
        return;
    }
    getUserDataPayment();
    addRow(60, QStringLiteral("查看收费项目名称及收费种类"), kChargeItemsRowTag);
    addRow(110, QStringLiteral("预缴费信息 ："), kItemsTag);
    // This hint shows until the first choice; popupView hides it and never shows it again.
    m_lblRightMessage =
        pf::add(content, new pf::Label(QRectF(210, 120, 100, 20), QStringLiteral("按月/按金额")),
                {.textColor = pf::Color::hex("#FF6600"), .font = pf::Font::systemFont(14)});
    m_lblRightMessage->setUserInteractionEnabled(false);
    // The amount row spans y 160 to 200 and ends where panelTop places the base's panel; the field
    // and the label share one frame, and the choice in popupView decides which one is visible.
    pf::ImageView *amountRow = rowBackground(content, QRectF(10, 160, 300, 40));
    // The field starts hidden and is shown only after "按金额" is picked.
    m_textNum = pf::add(amountRow, new pf::TextField(QRectF(10, 10, 250, 20)),
                        {.textColor = pf::Color::gray(),
                         .font = pf::Font::systemFont(14),
                         .placeholder = kAmountPlaceholder,
                         .hidden = true});
    m_textNum->setKeyboardType(pf::KeyboardType::NumbersAndPunctuation);
    m_textNum->setReturnKeyType(pf::ReturnKeyType::Done);
    m_textNum->setInputAccessoryView(FeeEntryPanel::keyboardBar([this] { resignKeyboard(); }));
    // Edits and the return key in this field come back through the text field delegate methods at
    // the end of this file.
    m_textNum->setDelegate(this);
    m_lblNum = pf::add(amountRow, new pf::Label(QRectF(10, 10, 250, 20), kAmountPlaceholder),
                       {.textColor = pf::Color::gray(), .font = pf::Font::systemFont(14)});
    // This first height covers only the rows; panelLaidOut enlarges it once the panel is placed.
    content->setContentSize(QSizeF(320, 200));
}

// Both rows share this builder. The tag decides what the full-width clear button opens, and for
// kItemsTag the label is kept in m_lblMonth so popupView can write the choice into it.
void PrepayViewController::addRow(qreal y, const QString &title, int tag)
{
    pf::ImageView *row = rowBackground(scrollView(), QRectF(10, y, 300, 40));
    pf::Label *label =
        pf::add(row, new pf::Label(QRectF(10, 10, 250, 20), title), {.font = pf::Font::systemFont(14)});
    if (tag == kItemsTag)
        m_lblMonth = label;
    auto *button =
        pf::add(row, new pf::Button(QRectF(0, 0, 300, 40)), {.background = pf::Color::clear(), .tag = tag});
    button->addTarget(pf::Control::TouchUpInside, [this, tag](pf::Control *) {
        if (tag == kItemsTag)
            chooseDuration();
        else
            openChargeItems();
    });
    // The arrow goes on the scroll view, not the row, 16 points below the row's top so it sits
    // inside the 40-point row.
    auto *arrow = pf::add(scrollView(), new pf::ImageView(QRectF(290, y + 16, 8, 13)));
    arrow->setImage(pf::Image::named(QStringLiteral("ico_arrow")));
}

void PrepayViewController::openChargeItems()
{
    auto items = std::make_unique<BalanceItemsViewController>();
    items->strRoom_id = paModel.room_id;
    pushIfNavigated(std::move(items));
}

void PrepayViewController::chooseDuration()
{
    // A new popup is made on each tap; the choice comes back through popupView.
    m_popup = new ColorPopupView(QStringLiteral("请选择"), arrDate);
    m_popup->setDelegate(this);
    m_popup->show(this);
}

void PrepayViewController::popupView(ColorPopupView *, int selectItemIndex)
{
    // An index out of range is ignored, which leaves the label, the field and the amount
    // untouched.
    if (selectItemIndex < 0 || selectItemIndex >= arrDate.size())
        return;
    const QString chosen = arrDate.at(selectItemIndex);
    m_lblRightMessage->setHidden(true);
    m_lblMonth->setText(QStringLiteral("预缴费信息 ：%1").arg(chosen));
    if (chosen == kByAmount) {
        // A month count's reply that comes later no longer applies.
        requests().drop(kMonthsRequest);
        m_textNum->setHidden(false);
        m_lblNum->setHidden(true);
        return;
    }
    m_textNum->setHidden(true);
    m_lblNum->setHidden(false);
    // This goes straight to the field, not through resignKeyboard, so a typed amount is not
    // reformatted into iSelectMoney here.
    m_textNum->resignFirstResponder();
    static const QStringList months = {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("6"),
                                       QStringLiteral("12")};
    // The index picks the month string; for example, index 2 ("6个月") sends month "6". Index 4
    // never reaches this line.
    getCountData(paModel.room_id, months.at(selectItemIndex));
}

void PrepayViewController::getCountData(const QString &roomId, const QString &month)
{
    const QString path = QStringLiteral("/1.0/balance/advancePayfee?room_id=%1&month=%2")
                             .arg(api::pathValue(roomId), api::pathValue(month));
    // The amount typed before no longer applies: until the months reply comes, there is none to pay.
    iSelectMoney.clear();
    // Only the latest choice counts: an earlier months request still out is dropped.
    requests().drop(kMonthsRequest);
    // Sent under kMonthsRequest, so mayPay keeps the pay button waiting while the request is out.
    requests().send(
        kMonthsRequest, {.onEmpty = ScreenRequests::OnEmpty::Reply},
        [path](QObject *context, BaseHttpClient::Suc suc, BaseHttpClient::Failure failure) {
            // The reply is a list: it reaches the screen as the entry "list".
            BaseHttpClient::get(
                BaseHttpClient::getAuthUrl(path, BaseHttpClient::Get), {}, context,
                [suc](const QString &url, const QJsonValue &reply) {
                    // The list reply is passed on wrapped under "list", because the screen handler
                    // takes an object.
                    suc(url, QJsonObject{{QStringLiteral("list"), reply}});
                },
                std::move(failure));
        },
        [this](const QJsonObject &data) {
            // An empty list has no amount to show; it is answered like a missing reply.
            const QJsonValue first = data.value(QStringLiteral("list")).toArray().first();
            // When the first element is not an object, a network error shows and iSelectMoney
            // stays cleared from above, so handOver refuses to pay.
            if (!first.isObject()) {
                hud::showNetworkError();
                return;
            }
            needPayModel = recordWithDataDict<NeedPayModel>(first.toObject());
            // For example, a fee of "300.00" is written to the label and becomes iSelectMoney
            // "300.00".
            amountChosen(needPayModel.fee);
        });
}

void PrepayViewController::amountChosen(const QString &fee)
{
    m_lblNum->setText(fee);
    iSelectMoney = fee;
    // A null fee leaves the pay field's enabled state as it was.
    if (panel() && !fee.isNull())
        panel()->textPay()->setEnabled(true);
    showOrHiddlePayWay();
}

void PrepayViewController::resignKeyboard()
{
    if (m_textNum) {
        m_textNum->resignFirstResponder();
        // Typed text is reformatted to two decimals, so "12.5" becomes "12.50" in both
        // iSelectMoney and the field. An empty field leaves iSelectMoney unchanged.
        if (!m_textNum->text().isEmpty()) {
            iSelectMoney = pf::format("%0.2f", pf::floatValue(m_textNum->text()));
            m_textNum->setText(iSelectMoney);
        }
    }
    // The panel's pay field is enabled only for a positive amount; a typed "0" becomes "0.00" and
    // does not enable it.
    if (panel() && pf::floatValue(iSelectMoney) > 0)
        panel()->textPay()->setEnabled(true);
    FeeEntryViewController::resignKeyboard();
    showOrHiddlePayWay();
}

void PrepayViewController::panelLaidOut()
{
    // The content reaches 10 points past the panel's bottom, so the whole panel can be scrolled
    // into view.
    scrollView()->setContentSize(QSizeF(320, panel()->frame().bottom() + 10));
}

float PrepayViewController::capSum() const
{
    // The base's cap is the chosen amount, read as a number from iSelectMoney.
    return pf::floatValue(iSelectMoney);
}

// A field reading 0 is emptied as it starts, so the resident types over nothing.
bool PrepayViewController::redPacketMayBegin()
{
    pf::TextField *field = panel()->textPay();
    if (pf::floatValue(field->text()) == 0)
        field->setText(QString());
    // Red packet editing is allowed only once a nonzero amount is chosen.
    return pf::floatValue(iSelectMoney) != 0;
}

void PrepayViewController::updatePay()
{
    if (!panel())
        return;
    // A red packet at or below zero counts as nothing. For example, an amount of "300.00" with a
    // red packet of "20" totals 280, and with "-5" totals 300.
    const float entered = pf::floatValue(redPacketText());
    iRedPay = entered > 0 ? entered : 0;
    iSumPay = pf::floatValue(iSelectMoney) - iRedPay;
    panel()->setTotal(iSumPay);
}

void PrepayViewController::handOver(bool recheckPath)
{
    // A typed 0 reads "0.00", which is not empty; an amount of nothing is refused as no amount.
    if (iSelectMoney.isEmpty() || pf::floatValue(iSelectMoney) <= 0) {
        toast(kAmountPlaceholder);
        return;
    }
    // The channel is picked for the full amount, before any red packet is taken off.
    const std::optional<PaymentsModel> channel = channelFor(pf::floatValue(iSelectMoney));
    if (!channel)
        return;
    // The red packet text is read once, so payName and strRedBag see the same value.
    const QString entered = redPacketText();
    auto cashier = std::make_unique<UnitePayViewController>();
    cashier->address = paModel.communityName + paModel.build + paModel.room;
    cashier->discount = channel->property_discount;
    cashier->community_id = paModel.community_id;
    cashier->skyvane_id = paModel.skyvane_id;
    cashier->build = paModel.build;
    cashier->room = paModel.room;
    cashier->customer_name = paModel.customer;
    cashier->sum = pf::floatValue(iSelectMoney);
    cashier->payment_id = channel->oid;
    cashier->skyvane_building = paModel.build_id;
    // payName is told the red packet covers the whole amount only on the recheck path. For
    // example, an amount of 50.00 with a red packet of "50" gives true, and "40" gives false.
    cashier->payName = MoneyRules::payName(
        recheckPath && pf::floatValue(iSelectMoney) == pf::floatValue(entered), channel->name);
    cashier->skyvane_unit = paModel.room_id;
    cashier->code = channel->code;
    // An empty red packet reaches the cashier as "0".
    cashier->strRedBag = entered.isEmpty() ? QStringLiteral("0") : entered;
    pushIfNavigated(std::move(cashier));
}

bool PrepayViewController::textFieldShouldBeginEditing(pf::TextField *)
{
    return true;
}

void PrepayViewController::textFieldDidEndEditing(pf::TextField *)
{
    // showOrHiddlePayWay runs again with whatever amount the editing left.
    showOrHiddlePayWay();
}

bool PrepayViewController::textFieldShouldChangeCharacters(pf::TextField *field, int location, int length,
                                                           const QString &replacement)
{
    // Each keystroke in the amount field is accepted or refused by MoneyRules' red packet edit
    // rule.
    return MoneyRules::acceptsRedPacketEdit(field->text(), location, length, replacement);
}

bool PrepayViewController::textFieldShouldReturn(pf::TextField *)
{
    // The return key takes the same path as the keyboard bar's button, so the amount is formatted
    // and the pay field enabled either way.
    resignKeyboard();
    return true;
}
