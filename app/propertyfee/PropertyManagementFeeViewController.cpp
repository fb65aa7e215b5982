/*
 * Runs the property-fee home through a chain of tagged requests. The chain loads the ID-card
 * switch, the saved addresses, the first address's arrears, its prepayment balance and, unless the
 * switch is on, whether it has a payment log. The last answer draws the address card with the
 * arrears block or the prepayment block, chosen by SharedDataModel's typeWY. Each load is tied to
 * m_load, a context object replaced on every new load, and the balance request sits in m_requests,
 * so an older chain's replies are cut off. FeeAddressForm draws the screens for no address or a
 * failed address and calls loadDefaultData back. Buttons push the next screens and set the app
 * delegate's refresh flag, which viewWillAppear reads to decide whether to reload.
 */
#include "app/propertyfee/PropertyManagementFeeViewController.h"

#include "app/account/AddCommunityViewController.h"
#include "app/common/AmountFormatter.h"
#include "app/common/AppStyle.h"
#include "app/common/DictionaryAccessors.h"
#include "app/common/LMUserDetail.h"
#include "app/common/SharedDataModel.h"
#include "app/net/ApiSupport.h"
#include "app/propertyfee/FeeAddressForm.h"
#include "app/propertyfee/HistoryViewController.h"
#include "app/propertyfee/OrderSureViewController.h"
#include "app/propertyfee/PaymentAddressListViewController.h"
#include "app/propertyfee/PaymentRecordViewController.h"
#include "app/propertyfee/PrepayViewController.h"
#include "app/propertyfee/records/RegionNames.h"
#include "app/shell/Hud.h"
#include "app/shell/PVAppDelegate.h"
#include "app/shell/TaggedRequest.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProps.h"

namespace {

// These are compared with SharedDataModel's typeWY to choose the title and the middle block.
const QString kHistory = QStringLiteral("PayOfHistory");
const QString kPrepay = QStringLiteral("PayOfPrepay");
// The balance request's kind.
constexpr int kBalanceRequest = 1;

// With no app delegate, the flag is simply not set.
void setRefreshFlag(bool value)
{
    if (PVAppDelegate *delegate = PVAppDelegate::sharedAppDelegate())
        delegate->setIsRefashRequest(value);
}

// Labels take no touches, so taps on the texts laid over a card or block reach the button
// underneath.
pf::Label *addLabel(pf::View *parent, const QRectF &frame, const QString &text, qreal size,
                    const pf::Color &color = pf::Color::black())
{
    return pf::add(parent, new pf::Label(frame, text),
                   {.background = pf::Color::clear(),
                    .textColor = color,
                    .font = pf::Font::systemFont(size),
                    .interaction = false});
}

void addImage(pf::View *parent, const QRectF &frame, const QString &name)
{
    pf::add(parent, new pf::ImageView(frame), {.interaction = false})->setImage(pf::Image::named(name));
}

void addArrow(pf::View *parent, const QPointF &origin)
{
    const pf::Image arrow = pf::Image::named(QStringLiteral("ico_arrow"));
    // The frame takes its size from the arrow image itself.
    pf::add(parent, new pf::ImageView(QRectF(origin, arrow.size())), {.interaction = false})->setImage(arrow);
}

} // namespace

PropertyManagementFeeViewController::PropertyManagementFeeViewController() = default;

PropertyManagementFeeViewController::~PropertyManagementFeeViewController() = default;

qreal PropertyManagementFeeViewController::top() const
{
    // The offset is 64 from system version 7 on and 44 before; the scroll view's height subtracts
    // 64 in both cases.
    return pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
}

void PropertyManagementFeeViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The form is made before createBaseView and loadDefaultData, because loadDefaultData and
    // reponseDatas both write to it.
    m_form = new FeeAddressForm(this, [this] { loadDefaultData(); });
    createBaseView();
    loadDefaultData();
}

void PropertyManagementFeeViewController::createBaseView()
{
    const QRectF screen = pf::Screen::bounds();
    m_scrollView = pf::add(view(), new pf::ScrollView(QRectF(0, top(), screen.width(), screen.height() - 64)),
                           {.background = pf::Color::clear()});
    showTitle(homeTitle());
}

// For example, typeWY "PayOfPrepay" gives "预缴管理费". Any value other than the two constants gives a
// null string, and showTitle then sets no title.
QString PropertyManagementFeeViewController::homeTitle()
{
    const QString type = SharedDataModel::sharedInstance().typeWY;
    if (type == kHistory)
        return QStringLiteral("缴历史物业费");
    if (type == kPrepay)
        return QStringLiteral("预缴管理费");
    return {};
}

void PropertyManagementFeeViewController::showTitle(const QString &text)
{
    // The same text is skipped, so repeated redraws leave the bar alone. A new text removes the
    // top bar image before the title is set.
    if (m_shownTitle == text)
        return;
    m_shownTitle = text;
    if (pf::ImageView *bar = topBarImageView()) {
        bar->removeFromSuperview();
        bar->deleteLater();
    }
    if (!text.isNull())
        setTitle(text, true);
}

void PropertyManagementFeeViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    PVAppDelegate *delegate = PVAppDelegate::sharedAppDelegate();
    // The screen reloads only when the flag is set; buttonEvents sets or clears it before each
    // push.
    if (delegate && delegate->getisRefashRequest())
        loadDefaultData();
}

void PropertyManagementFeeViewController::loadDefaultData()
{
    // A new load replaces the one under way: its context goes, and with it that load's replies.
    delete m_load.data();
    m_load = new QObject(this);
    // Dropping the balance request and resetting the arrears and amount text keeps a redraw from
    // showing the previous load's data. The switch request then starts the chain.
    m_requests.drop(kBalanceRequest);
    m_arrears = QJsonArray();
    m_form->isHaveFail = false;
    m_strNeedPay = QStringLiteral("0.0");
    request(QStringLiteral("/1.0/getIdcardSwith"), SwitchTag);
}

void PropertyManagementFeeViewController::request(const QString &path, int tag)
{
    // Each request of the chain is tied to the current m_load, and its reply reaches reponseDatas
    // with its tag.
    sendTaggedRequest(signRequestURL(path), {}, tag, Get, m_load.data(),
                      [this](const QJsonObject &data, int replyTag) { reponseDatas(data, replyTag); });
}

void PropertyManagementFeeViewController::reponseDatas(const QJsonObject &data, int tag)
{
    switch (tag) {
    case SwitchTag:
        // Only the exact text "on" turns the switch on; a missing or other value leaves it off.
        m_form->isHaveIDCard = data.value(QStringLiteral("verify")).toString() == QLatin1String("on");
        request(QStringLiteral("/1.0/propertyAddress?v=2&page=&pagesize="), AddressListTag);
        break;
    case AddressListTag: {
        const QJsonArray list = data.value(QStringLiteral("addressList")).toArray();
        // With no saved address, the user's nickname and community fill the form, the form draws
        // its community screen, and the chain ends without asking for arrears.
        if (list.isEmpty()) {
            const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
            m_form->name = user ? user->nickname : QString();
            m_form->communityId = user ? user->community_id : QString();
            showTitle(homeTitle());
            m_form->drawViewVillageName(freshContent(), m_scrollView, homeTitle(),
                                        user ? user->communityName : QString());
            return;
        }
        // Only the first saved address is used.
        const QJsonObject entry = list.first().toObject();
        m_paModel = recordWithDataDict<AddressListModel>(entry);
        m_strCommunityAddress = regionNames(entry);
        m_roomID = m_paModel.room_id;
        getArreasRecordsData(m_paModel.oid);
        break;
    }
    case ArrearsTag:
        arrearsAnswered(data);
        break;
    case HistoryTag:
        // Any nonzero pay_or_not shows the history button; 0 hides it.
        m_isHaveShowHistory = integerValue(data.value(QStringLiteral("pay_or_not"))) != 0;
        drawSavedAddressView();
        break;
    default:
        break;
    }
}

void PropertyManagementFeeViewController::getArreasRecordsData(const QString &addressId)
{
    request(QStringLiteral("/1.0/arrears?v=2&address_id=%1&unit_id=&customerName=")
                .arg(api::pathValue(addressId)),
            ArrearsTag);
}

void PropertyManagementFeeViewController::arrearsAnswered(const QJsonObject &data)
{
    // Type 1 goes on to the balance, type 0 draws the form for resetting the address, and any
    // other type changes nothing on the screen.
    const int type = integerValue(data.value(QStringLiteral("type")));
    if (type == 1) {
        m_form->isHaveFail = false;
        getAdvanceData(m_paModel.room_id);
        const QJsonValue total = data.value(QStringLiteral("total"));
        // A total that is missing, null or below 1 means there are no arrears. For example, a
        // total of 0 shows "您暂无欠费记录", while 3 keeps the data rows.
        m_isHaveNeedPay = !(total.isUndefined() || total.isNull() || integerValue(total) < 1);
        if (m_isHaveNeedPay) {
            m_items.clear();
            m_arrears = data.value(QStringLiteral("data")).toArray();
        }
    } else if (type == 0) {
        m_form->isHaveFail = true;
        showTitle(QStringLiteral("重置缴费地址"));
        // The reset form is drawn in a fresh content view under the title "重置缴费地址".
        m_form->drawViewVillageNameChange(freshContent(), m_scrollView, m_paModel);
    }
}

void PropertyManagementFeeViewController::getAdvanceData(const QString &roomId)
{
    // An empty reply says "网络错误" and a failure its text, each for 1 s; nothing is drawn then.
    m_requests.sendRaw(kBalanceRequest,
                       {.path = QStringLiteral("/1.0/balance/advanceFee?room_id=") + api::pathValue(roomId)},
                       [this](const QJsonValue &reply) { advanceAnswered(reply); });
}

void PropertyManagementFeeViewController::advanceAnswered(const QJsonValue &reply)
{
    // Only a list whose first element is a dictionary carries a balance; anything else is the server's
    // fault, shown like an empty reply.
    const QJsonValue first = reply.isArray() ? reply.toArray().first() : QJsonValue();
    // On this path the chain stops and the previous drawing stays.
    if (!first.isObject()) {
        hud::showNetworkError();
        return;
    }
    m_advaneFeeModel = recordWithDataDict<AdvaneFeeModel>(first.toObject());
    m_strNeedPay = AmountFormatter::format(QStringLiteral("预缴费余额 ：%0.2f元"), m_advaneFeeModel.Balance);
    // With the switch on, the payment-log request is skipped and the history button is always
    // shown.
    if (m_form->isHaveIDCard) {
        hud::hideLoading();
        m_isHaveShowHistory = true;
        drawSavedAddressView();
        return;
    }
    // Otherwise the HistoryTag reply decides the history button and draws the screen.
    request(QStringLiteral("/1.0/balance/payLog?room_id=%1&pagesize=&page=").arg(api::pathValue(m_roomID)),
            HistoryTag);
}

pf::View *PropertyManagementFeeViewController::freshContent()
{
    // Deleting the old content removes its labels too; the guarded label pointers then read null,
    // which setAddressInfo checks.
    delete m_content.data();
    m_content =
        pf::add(m_scrollView, new pf::View(QRectF(0, 0, 320, 2000)), {.background = pf::Color::clear()});
    m_scrollView->setContentOffset(QPointF(0, 0));
    return m_content;
}

pf::Button *PropertyManagementFeeViewController::addWideButton(qreal y, const QString &title, int tag)
{
    // Wide buttons go on the current content view, and each tap is routed to buttonEvents by its
    // tag.
    auto *button = pf::add(m_content.data(), new pf::Button(QRectF(10, y, 300, 43)), {.tag = tag});
    button->setBackgroundImage(pf::Image::named(QStringLiteral("btn_up")));
    button->setBackgroundImage(pf::Image::named(QStringLiteral("btn_down")), pf::Button::Highlighted);
    button->setTitle(title);
    button->setTitleColor(pf::Color::black());
    button->addTarget(pf::Control::TouchUpInside, [this, tag](pf::Control *) { buttonEvents(tag); });
    return button;
}

void PropertyManagementFeeViewController::drawSavedAddressView()
{
    showTitle(homeTitle());
    pf::View *content = freshContent();
    // The card spans y 10 to 110; the add-address button below spans 120 to 163, and the middle
    // blocks start at 173.
    auto *card = pf::add(content, new pf::Button(QRectF(10, 10, 300, 100)), {.tag = AddressCard});
    card->setBackgroundImage(pf::Image::named(QStringLiteral("addressBg_2")));
    card->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { buttonEvents(AddressCard); });
    // The card's texts and images lie over the button and let its taps through.
    addLabel(content, QRectF(60, 20, 100, 20), QStringLiteral("缴费信息："), 15);
    m_communityLabel = addLabel(content, QRectF(60, 40, 150, 20), QString(), 13, pf::Color::gray());
    m_bulidingLabel = addLabel(content, QRectF(60, 60, 250, 20), QString(), 13, pf::Color::gray());
    m_regionLabel = addLabel(content, QRectF(60, 80, 250, 20), QString(), 13, pf::Color::gray());
    addLabel(content, QRectF(240, 50, 100, 20), QStringLiteral("更改地址"), 13, pf::Color::hex("#FF6600"));
    addImage(content, QRectF(20, 50, 31, 22), QStringLiteral("ico-jiaofei"));
    addArrow(content, QPointF(300, 55));

    addWideButton(120, QStringLiteral("增加缴费地址"), AddAddress);
    const QString type = SharedDataModel::sharedInstance().typeWY;
    // The prepay block ends at 253, so the query button moves up to 265. The arrears block ends at
    // 273, so it stays at 285, and any other type leaves that position with no block above it.
    qreal y = 285;
    if (type == kHistory) {
        drawArrearsBlock();
    } else if (type == kPrepay) {
        drawPrepayBlock();
        y = 265;
    }
    pf::Button *query = addWideButton(y, QStringLiteral("缴费订单查询"), OrderQuery);
    setAddressInfo(m_paModel.communityName, m_paModel.build + m_paModel.room, m_strCommunityAddress);
    if (m_isHaveShowHistory) {
        // The history button sits 53 below the query button. For example, with prepay it is at 318
        // and the content ends at 318 + 43 + 10 = 371.
        pf::Button *history = addWideButton(y + 53, QStringLiteral("查看历史缴费记录"), History);
        m_scrollView->setContentSize(QSizeF(320, history->frame().bottom() + 10));
    } else {
        m_scrollView->setContentSize(QSizeF(320, query->frame().bottom()));
    }
}

void PropertyManagementFeeViewController::drawArrearsBlock()
{
    pf::View *content = m_content;
    auto *block = pf::add(content, new pf::Button(QRectF(10, 173, 300, 100)), {.tag = ArrearsBlock});
    block->setBackgroundImage(pf::Image::named(QStringLiteral("addressBg_2")));
    block->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { buttonEvents(ArrearsBlock); });
    addArrow(content, QPointF(300, 218));
    addLabel(content, QRectF(60, 183, 100, 20), QStringLiteral("待缴费信息："), 15);
    addImage(content, QRectF(20, 213, 31, 22), QStringLiteral("ico-daijiaofei"));
    pf::Label *showLabel1 = addLabel(content, QRectF(240, 213, 100, 20), QStringLiteral("立即缴费"), 13,
                                     pf::Color::hex("#FF6600"));
    pf::Label *payNumLabel = addLabel(content, QRectF(60, 213, 160, 20), QStringLiteral("待缴费月数: "), 13);
    pf::Label *sumPayLabel = addLabel(content, QRectF(60, 233, 160, 20), QStringLiteral("待缴费金额 : "), 13);
    // lblError shares payNumLabel's frame; the branches below hide one of them.
    pf::Label *lblError = addLabel(content, QRectF(60, 213, 160, 20), QStringLiteral("您暂无欠费记录 ！"), 13,
                                   pf::Color::redColor());
    if (!m_isHaveNeedPay) {
        payNumLabel->setHidden(true);
        sumPayLabel->setHidden(true);
        showLabel1->setHidden(true);
        lblError->setHidden(false);
        return;
    }
    // Built afresh from the last arrears reply, so drawing twice shows the same months and amount.
    m_items = Item::nodesFromRows(m_arrears);
    sumPayLabel->setText(
        AmountFormatter::formatSum(QStringLiteral("待缴费金额 ：%.2f元"), Item::amounts(m_items)));
    // The month count shown is the number of items built from the arrears rows.
    payNumLabel->setText(QStringLiteral("待缴费月数 ：%1个月").arg(m_items.size()));
    lblError->setHidden(true);
}

void PropertyManagementFeeViewController::drawPrepayBlock()
{
    pf::View *content = m_content;
    auto *block = pf::add(content, new pf::Button(QRectF(10, 173, 300, 80)), {.tag = PrepayBlock});
    block->setBackgroundImage(pf::Image::named(QStringLiteral("addressBg_2")));
    block->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { buttonEvents(PrepayBlock); });
    addArrow(content, QPointF(300, 208));
    addLabel(content, QRectF(60, 183, 100, 20), QStringLiteral("预缴费信息 ："), 15);
    // This shows m_strNeedPay, which reads "0.0" until a balance has been answered.
    addLabel(content, QRectF(60, 213, 150, 20), m_strNeedPay, 13);
    addImage(content, QRectF(20, 203, 31, 22), QStringLiteral("ico-yujiaofei"));
    addLabel(content, QRectF(240, 203, 100, 20), QStringLiteral("立即缴费"), 13, pf::Color::hex("#FF6600"));
}

void PropertyManagementFeeViewController::setAddressInfo(const QString &communityName,
                                                         const QString &building, const QString &region)
{
    if (m_communityLabel)
        m_communityLabel->setText(QStringLiteral("小区 : ") + communityName);
    if (m_bulidingLabel)
        m_bulidingLabel->setText(QStringLiteral("房间号 : ") + building);
    if (m_regionLabel)
        m_regionLabel->setText(region);
}

void PropertyManagementFeeViewController::buttonEvents(int tag)
{
    switch (tag) {
    case AddressCard: {
        // Returning from the address list reloads, unless a pick in selectedParkingAddressCell
        // clears the flag first.
        setRefreshFlag(true);
        auto list = std::make_unique<PaymentAddressListViewController>();
        list->setDelegate(this);
        list->fromType = 1;
        pushIfNavigated(std::move(list));
        break;
    }
    case AddAddress: {
        setRefreshFlag(false);
        auto form = std::make_unique<AddCommunityViewController>();
        form->setDelegate(this);
        pushIfNavigated(std::move(form));
        break;
    }
    case OrderQuery:
        setRefreshFlag(true);
        pushIfNavigated(std::make_unique<PaymentRecordViewController>());
        break;
    case ArrearsBlock:
        // With no arrears the tap does nothing and the refresh flag is left as it was.
        if (!m_isHaveNeedPay)
            return;
        setRefreshFlag(false);
        {
            auto confirmation = std::make_unique<OrderSureViewController>();
            confirmation->paModel = m_paModel;
            pushIfNavigated(std::move(confirmation));
        }
        break;
    case PrepayBlock: {
        // The prepay screen gets the current address, and returning from it reloads this home.
        setRefreshFlag(true);
        auto prepay = std::make_unique<PrepayViewController>();
        prepay->paModel = m_paModel;
        pushIfNavigated(std::move(prepay));
        break;
    }
    case History: {
        setRefreshFlag(false);
        auto log = std::make_unique<HistoryViewController>();
        log->strRoom_id = m_roomID;
        pushIfNavigated(std::move(log));
        break;
    }
    default:
        break;
    }
}

bool PropertyManagementFeeViewController::selectedParkingAddressCell(const QJsonObject &address)
{
    // The picked address updates the card's labels at once. Its arrears are then requested, and
    // the chain redraws the screen when the answers arrive.
    m_paModel = recordWithDataDict<AddressListModel>(address);
    m_roomID = m_paModel.room_id;
    m_strCommunityAddress = regionNames(address);
    setAddressInfo(m_paModel.communityName, m_paModel.build + m_paModel.room, m_strCommunityAddress);
    m_form->communityId = m_paModel.community_id;
    // The flag is cleared because this method already reloads, so viewWillAppear does not load a
    // second time on the way back.
    setRefreshFlag(false);
    m_strNeedPay = QStringLiteral("0.0");
    // The picked address's arrears replace whatever load was under way.
    delete m_load.data();
    m_load = new QObject(this);
    m_requests.drop(kBalanceRequest);
    getArreasRecordsData(m_paModel.oid);
    // The content height shrinks to the visible area until the new chain redraws the screen.
    m_scrollView->setContentSize(QSizeF(320, view()->frame().height() - top()));
    return true;
}

bool PropertyManagementFeeViewController::modificationFinish()
{
    // A finished modification reloads everything, starting from the switch request.
    loadDefaultData();
    return true;
}
