/*
 * Fills in a FeeEntryViewController purchase flow for one meter card: rules() gives the base its
 * titles, request path, tags and panel layout, and this class answers the base's hooks. Loading
 * builds the amount row and the card panel and sends the card-list and customer requests;
 * screenReply stores the community id, room and building from their replies. Picking an amount in
 * the popup sets selectedMoney and iSurePay and then calls amountChosen; showDue prints iNeedPay.
 * handOver copies these fields and the chosen channel into a ConfirmPayViewController. Analytics
 * pages open and close around each appearance while devices exist.
 */
#include "app/bills/IBuyElecNowViewController.h"

#include "app/bills/RedBagDetailInfoViewController.h"
#include "app/cashier/road/ConfirmPayViewController.h"
#include "app/common/ReplyText.h"
#include "app/shell/AppContext.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewProps.h"

namespace {

pf::Analytics *purchaseAnalytics()
{
    // With no devices there is no analytics, and both page calls are skipped.
    pf::StandInDevices *devices = AppContext::devices();
    return devices ? &devices->analytics : nullptr;
}

pf::Label *purchaseLabel(pf::View *parent, const QRectF &frame, const QString &text = QString(),
                         qreal size = 14)
{
    // Labels have a clear background and take no touches, so a tap on the amount label reaches the
    // row button beneath it.
    return pf::add(
        parent, new pf::Label(frame, text),
        {.background = pf::Color::clear(), .font = pf::Font::systemFont(size), .interaction = false});
}

pf::ImageView *inputBox(pf::View *parent, const QRectF &frame)
{
    auto *box = pf::add(parent, new pf::ImageView(frame));
    box->setImage(pf::Image::named(QStringLiteral("input_bg")));
    return box;
}

} // namespace

const QList<int> &IBuyElecNowViewController::amounts()
{
    // Amounts in yuan, in the order the picker lists them; popupView indexes this same list, so
    // its order fixes which amount each row selects.
    static const QList<int> values = {10, 20, 30, 50, 100, 200, 300, 500, 1000, 2000, 3000, 5000};
    return values;
}

IBuyElecNowViewController::IBuyElecNowViewController() = default;

IBuyElecNowViewController::~IBuyElecNowViewController() = default;

const FeeEntryRules &IBuyElecNowViewController::rules() const
{
    // A function-local static, built on first call and returned by reference, so every purchase
    // screen shares one set of rules.
    static const FeeEntryRules rules{.title = QStringLiteral("购买充值卡"),
                                     .switchPath = QStringLiteral("/1.0/getParkingSwitch"),
                                     .switchTag = 8,
                                     .balanceTag = 9,
                                     .channelTag = 7,
                                     .zeroSumToast = QStringLiteral("请先选择充值金额"),
                                     .panel = {.redBagFrame = QRectF(10, 0, 300, 100),
                                               .placeholder = QStringLiteral("输入你想抵扣的红包金额"),
                                               .channelTop = 80,
                                               .totalLabelTop = 10,
                                               .payButtonTop = 0,
                                               .totalFormat = QStringLiteral("合计：%0.2f元"),
                                               .initialTotal = QStringLiteral("合计 : 0.00元"),
                                               .payTitle = QStringLiteral("支付"),
                                               .rewriteBeforeCap = true,
                                               .checksEdits = false,
                                               .fieldBackgroundTop = 0,
                                               .fieldTop = 12,
                                               .balanceTop = 44,
                                               .hintButtonTop = 40},
                                     .recheckOnAmount = true};
    return rules;
}

void IBuyElecNowViewController::viewWillAppear(bool animated)
{
    FeeEntryViewController::viewWillAppear(animated);
    if (pf::Analytics *pages = purchaseAnalytics())
        pages->beginPage(kPageName);
}

void IBuyElecNowViewController::viewWillDisappear(bool animated)
{
    FeeEntryViewController::viewWillDisappear(animated);
    if (pf::Analytics *pages = purchaseAnalytics())
        pages->endPage(kPageName);
}

// Runs once, as the screen loads: the upper part with the card list request, the reset, the customer
// request; the base then asks the switch.
void IBuyElecNowViewController::loadDefaultData()
{
    // m_amount is set only in createUpperView, so the upper part and its card-list request are
    // made at most once per screen.
    if (!m_amount)
        createUpperView();
    removePanel();
    // Both sums are zeroed so no earlier red packet or amount carries into the new panel.
    iRedPacket = 0;
    iSurePay = 0;
    addRequestOperation(signRequestURL(QStringLiteral("/1.0/customer")), {}, kCustomerTag, Get);
    drawCardPanel();
}

void IBuyElecNowViewController::createUpperView()
{
    pf::ScrollView *content = scrollView();
    content->setBackgroundColor(pf::Color::clear());
    addRequestOperation(signRequestURL(QStringLiteral("/1.0/powerAddress")), {}, kCardsTag, Get);
    // The tap builds a picker with one "N元" row per amount, "10元" first, tagged kAmountPickerTag
    // so popupView can tell its choice from other popups.
    auto *row = pf::add(content, new pf::Button(QRectF(10, 120, 300, 40)), {.tag = kAmountRowTag});
    row->setBackgroundImage(pf::Image::named(QStringLiteral("input_bg")));
    row->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) {
        QStringList rows;
        for (int amount : amounts())
            rows.append(pf::format("%d元", amount));
        m_popup = new ColorPopupView(QStringLiteral("请选择缴费的金额"), rows);
        m_popup->setTag(kAmountPickerTag);
        m_popup->setDelegate(this);
        m_popup->show(this);
    });
    purchaseLabel(content, QRectF(15, 130, 80, 20), QStringLiteral("充值金额 : "));
    m_amount = purchaseLabel(content, QRectF(85, 130, 250, 20));
    const pf::Image arrow = pf::Image::named(QStringLiteral("ico_arrow"));
    // The arrow takes the image's own size, placed at y 136 inside the 40-point row that starts at
    // y 120.
    pf::add(content, new pf::ImageView(QRectF(QPointF(300, 136), arrow.size())))->setImage(arrow);
    pf::add(content, new pf::View(QRectF(10, 170, 300, 40)),
            {.background = pf::Color::clear(), .interaction = false});
    purchaseLabel(content, QRectF(15, 180, 80, 20), QStringLiteral("缴费金额 : "));
    m_needPay = purchaseLabel(content, QRectF(85, 180, 250, 20));
}

void IBuyElecNowViewController::drawCardPanel()
{
    // The card panel is 115 points tall from y 0, so it ends just above the amount row at y 120.
    auto *card = pf::add(scrollView(), new pf::View(QRectF(0, 0, 320, 115)),
                         {.background = pf::Color::clear(), .interaction = false});
    inputBox(card, QRectF(10, 5, 300, 40));
    purchaseLabel(card, QRectF(15, 15, 150, 22), pf::format("电表号: %@", recMeter));
    purchaseLabel(card, QRectF(14, 45, 280, 20), recMeter_address, 12);
    inputBox(card, QRectF(10, 70, 300, 40));
    purchaseLabel(card, QRectF(15, 82, 100, 20), pf::format("签约人: %@", recCustomer_name));
}

void IBuyElecNowViewController::screenReply(const QJsonObject &data, int tag)
{
    // Replies are routed by tag: the card list goes to cardsAnswered, the customer reply gives
    // room and building; other tags are left to the base.
    if (tag == kCardsTag) {
        cardsAnswered(data.value(QStringLiteral("powerAddress")).toArray());
    } else if (tag == kCustomerTag) {
        room = ReplyText::of(data, "room");
        build = ReplyText::of(data, "build_id");
    }
}

// The community of the card being bought; the first card's when the list does not hold it.
void IBuyElecNowViewController::cardsAnswered(const QJsonArray &cards)
{
    // An empty list leaves community_id unchanged. With cards for meters A and B, recMeter B picks
    // B's community, and recMeter C falls back to A's.
    if (cards.isEmpty())
        return;
    QJsonObject chosen = cards.first().toObject();
    for (const QJsonValue &card : cards) {
        if (ReplyText::of(card.toObject(), "meter") == recMeter) {
            chosen = card.toObject();
            break;
        }
    }
    community_id = ReplyText::of(chosen, "community_id");
}

void IBuyElecNowViewController::popupView(ColorPopupView *popup, int selectItemIndex)
{
    // Other popups and out-of-range indexes are ignored; index 4 picks 100, shown as "100元", with
    // iSurePay set to 100.0.
    if (popup->tag() != kAmountPickerTag || selectItemIndex < 0 || selectItemIndex >= amounts().size())
        return;
    selectedMoney = amounts().at(selectItemIndex);
    m_amount->setText(pf::format("%d元", selectedMoney));
    iSurePay = float(selectedMoney);
    amountChosen();
}

void IBuyElecNowViewController::showDue()
{
    // Two decimals, so 49.5 shows as "49.50".
    m_needPay->setText(pf::format("%.2f", iNeedPay));
}

// A field reading 0 is emptied as it starts, so the resident types over nothing.
bool IBuyElecNowViewController::redPacketMayBegin()
{
    // With nothing due the red-packet field will not open; a field reading "0" or "0.00" is
    // cleared first.
    if (iNeedPay == 0)
        return false;
    pf::TextField *field = panel()->textPay();
    if (pf::floatValue(field->text()) == 0)
        field->setText(QString());
    return true;
}

void IBuyElecNowViewController::didPressedShowHow()
{
    resignKeyboard();
    pushIfNavigated(std::make_unique<RedBagDetailInfoViewController>());
}

bool IBuyElecNowViewController::mayPay()
{
    // The amount label stays empty until an amount is picked, so its text shows whether a choice
    // was made.
    if (m_amount->text().isEmpty()) {
        toast(QStringLiteral("请选择充值金额"));
        return false;
    }
    return true;
}

void IBuyElecNowViewController::handOver(bool)
{
    // Without the customer reply there is no room nor building to send.
    const std::optional<HandOver> handOver = prepareHandOver([this] {
        // Either room or building is enough; only when both are empty does the alert show and the
        // hand-over stop.
        if (!room.isEmpty() || !build.isEmpty())
            return true;
        showAlertMsg(QStringLiteral("网络繁忙，请稍后重试"));
        return false;
    });
    if (!handOver)
        return;
    auto cashier = std::make_unique<ConfirmPayViewController>();
    cashier->meter = recMeter;
    cashier->meter_address = recMeter_address;
    cashier->customer_name = recCustomer_name;
    cashier->community_id = community_id;
    // The amount goes as two decimals here and as a whole number in period, so 100 is sent as
    // "100.00" and "100".
    cashier->strSurePay = pf::format("%.2f", float(selectedMoney));
    cashier->discount = handOver->channel.parking_discount;
    cashier->room = room;
    cashier->build = build;
    cashier->payment_id = handOver->channel.oid;
    cashier->note = QString(QLatin1String(""));
    cashier->payName = handOver->payName;
    cashier->period = pf::format("%d", selectedMoney);
    cashier->code = handOver->channel.code;
    cashier->strRedPacket = handOver->strRedPacket;
    pushIfNavigated(std::move(cashier));
}
