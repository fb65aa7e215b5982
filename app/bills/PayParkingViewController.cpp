/*
 * Lets the user pay parking for an address and a plate. The address is the stored one, the first
 * the server lists, or one entered in the address form. A garage type is then fetched for that
 * community and a month count picked; the type's monthly fee times the months becomes `iSurePay`,
 * which the `ParkingPricedEntry` pricing discounts. Type must be chosen before months, and a new
 * address resets the type, months and amount. Paying checks plate, type and months. A newly
 * entered address (`isAddress`) is saved first, and only then is the cashier pushed with the
 * order's fields.
 */
#include "app/bills/PayParkingViewController.h"

#include "app/account/ModificationAddressViewController.h"
#include "app/bills/RedBagExplainViewController.h"
#include "app/cashier/road/ConfirmationOfPaymentViewController.h"
#include "app/common/StoredParkingAddress.h"
#include "app/net/ApiSupport.h"
#include "app/propertyfee/PaymentAddressListViewController.h"
#include "app/propertyfee/records/RegionNames.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>

namespace {

// Each row's index picks the month count at the same index in `kMonths`, so the two lists must
// stay the same length and order.
const QStringList kMonthRows = {QStringLiteral("1个月"), QStringLiteral("3个月"), QStringLiteral("6个月"),
                                QStringLiteral("12个月")};
const int kMonths[] = {1, 3, 6, 12};

// Labels have a clear background and a 14-point system font unless another size is given.
pf::Label *parkingLabel(pf::View *parent, const QRectF &frame, const QString &text = QString(),
                        qreal size = 14)
{
    return pf::add(parent, new pf::Label(frame, text),
                   {.background = pf::Color::clear(), .font = pf::Font::systemFont(size)});
}

// The arrow takes its image's own size.
pf::ImageView *parkingArrow(pf::View *parent, const QPointF &at)
{
    const pf::Image image = pf::Image::named(QStringLiteral("ico_arrow"));
    auto *arrow = pf::add(parent, new pf::ImageView(QRectF(at, image.size())));
    arrow->setImage(image);
    return arrow;
}

} // namespace

PayParkingViewController::PayParkingViewController() = default;

PayParkingViewController::~PayParkingViewController()
{
    // Clears the field's delegate so it keeps no pointer to this screen.
    if (m_plate)
        m_plate->setDelegate(nullptr);
}

const FeeEntryRules &PayParkingViewController::rules() const
{
    // Built once and shared by every instance of the screen.
    static const FeeEntryRules rules{.title = QStringLiteral("缴停车费"),
                                     .switchPath = kSwitchPath,
                                     .switchTag = 8,
                                     .balanceTag = 9,
                                     .channelTag = 7,
                                     .zeroSumToast = QStringLiteral("请先选择缴费月份"),
                                     .panel = {.redBagFrame = QRectF(10, 0, 300, 100),
                                               .channelTop = 80,
                                               .totalLabelTop = 10,
                                               .payButtonTop = 0,
                                               .totalFormat = QStringLiteral("合计：%0.2f元"),
                                               .initialTotal = QStringLiteral("合计 : 0.00元"),
                                               .payTitle = QStringLiteral("支付"),
                                               .rewriteBeforeCap = true,
                                               .fieldBackgroundTop = 0,
                                               .fieldTop = 10,
                                               .balanceTop = 50,
                                               .hintButtonTop = 40},
                                     .switchOnLoad = false,
                                     .recheckOnAmount = true};
    return rules;
}

// The screen is the root of the flow the fee-offset hub presents: leaving it closes the flow.
void PayParkingViewController::backPressed(pf::Control *)
{
    leave();
}

void PayParkingViewController::loadDefaultData()
{
    // The upper part is built only on the first load; later loads reuse it.
    if (!m_plate)
        createUpperView();
    // Each load forgets any unsaved address and chosen amount, drops the payment panel, then loads
    // the address again.
    isAddress = false;
    removePanel();
    iRedPacket = 0;
    iSurePay = 0;
    getSaveInfomation();
}

void PayParkingViewController::createUpperView()
{
    pf::ScrollView *content = scrollView();
    content->setBackgroundColor(pf::Color::clear());
    // A tap anywhere ends the plate's editing and still reaches what was tapped.
    auto tap = std::make_unique<pf::TapGestureRecognizer>([this](pf::TapGestureRecognizer &) {
        if (m_plate)
            m_plate->resignFirstResponder();
    });
    tap->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(std::move(tap));

    // Tapping the address box opens the address list with this screen as its delegate.
    auto *panel = pf::add(content, new pf::Button(QRectF(10, 10, 300, 80)), {.tag = kAddressPanelTag});
    panel->setBackgroundImage(pf::Image::named(QStringLiteral("addressBg_2")));
    panel->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) {
        auto list = std::make_unique<PaymentAddressListViewController>();
        list->setDelegate(this);
        list->fromType = 0;
        pushIfNavigated(std::move(list));
    });
    m_community = parkingLabel(content, QRectF(15, 20, 250, 20), QString(), 13);
    m_building = parkingLabel(content, QRectF(15, 40, 250, 20), QString(), 13);
    m_region = parkingLabel(content, QRectF(15, 60, 250, 20), QString(), 13);
    m_region->setTextColor(pf::Color::gray());
    for (pf::Label *label : {m_community.data(), m_building.data(), m_region.data()})
        label->setUserInteractionEnabled(false);
    parkingArrow(content, QPointF(300, 45));

    // The add button opens the address form in mode 2, animated.
    const pf::Image add = pf::Image::named(QStringLiteral("addAddress"));
    auto *addButton =
        pf::add(content, new pf::Button(QRectF(QPointF(10, 100), add.size())), {.tag = kAddButtonTag});
    addButton->setBackgroundImage(add);
    addButton->setBackgroundImage(pf::Image::named(QStringLiteral("addAddress_2")), pf::Control::Highlighted);
    addButton->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { openAddressForm(2, true); });

    auto *plateBox = pf::add(content, new pf::ImageView(QRectF(10, 150, 300, 45)));
    plateBox->setImage(pf::Image::named(QStringLiteral("input_bg")));
    parkingLabel(content, QRectF(15, 162, 65, 20), QStringLiteral("车牌号 : "));
    m_plate = pf::add(
        content, new pf::TextField(QRectF(73, 162, 220, 20)),
        {.font = pf::Font::systemFont(14), .placeholder = QStringLiteral("请输入车牌号，例如:粤BRA888")});
    // The keyboard bar's button closes the keyboard.
    m_plate->setInputAccessoryView(FeeEntryPanel::keyboardBar([this] { resignKeyboard(); }));
    // This screen handles the plate's editing, sliding and length limit.
    m_plate->setDelegate(this);

    // The rows are 40 high every 50 points. The discount value label ends at 355 + 10 + 20 = 385,
    // so the content is 395 high.
    m_type = addRow(205, QStringLiteral("车库类型 : "), kTypeRowTag);
    m_months = addRow(255, QStringLiteral("缴费时长 : "), kMonthsRowTag);
    m_amount = addRow(305, QStringLiteral("缴费金额 : "), -1);
    m_discount = addRow(355, QStringLiteral("优惠金额 : "), -1);
    content->setContentSize(QSizeF(320, m_discount->frame().bottom() + 10));
}

// A row of the upper part: a box with its title and value label; with a tag it is a button with an arrow.
pf::Label *PayParkingViewController::addRow(qreal y, const QString &title, int tag)
{
    pf::ScrollView *content = scrollView();
    // Only a row with a tag of 0 or more is tappable; -1 makes a plain box.
    if (tag >= 0) {
        auto *row = pf::add(content, new pf::Button(QRectF(10, y, 300, 40)), {.tag = tag});
        row->setBackgroundImage(pf::Image::named(QStringLiteral("input_bg")));
        // The type row opens the type picker; every other tagged row opens the months picker.
        row->addTarget(pf::Control::TouchUpInside, [this, tag](pf::Control *) {
            if (tag == kTypeRowTag)
                chooseType();
            else
                chooseMonths();
        });
        parkingArrow(content, QPointF(300, y + 15));
    } else {
        pf::add(content, new pf::View(QRectF(10, y, 300, 40)),
                {.background = pf::Color::clear(), .interaction = false});
    }
    // The labels take no touches, so a tap on them reaches the row beneath.
    parkingLabel(content, QRectF(15, y + 10, 80, 20), title)->setUserInteractionEnabled(false);
    pf::Label *value = parkingLabel(content, QRectF(85, y + 10, 250, 20));
    value->setUserInteractionEnabled(false);
    return value;
}

void PayParkingViewController::getSaveInfomation()
{
    // With no stored address the first address the server lists is used instead.
    const std::optional<QJsonObject> stored = StoredParkingAddress::address();
    if (!stored) {
        getConnetionPage();
        return;
    }
    paModel = recordWithDataDict<ParkingAddressModel>(*stored);
    m_plate->setText(paModel->car_number);
    m_community->setText(pf::format("小区 : %@", paModel->communityName));
    m_building->setText(pf::format("楼栋 : %@%@", paModel->buildName, paModel->room));
    // The region comes from storage rather than from the address record.
    m_region->setText(StoredParkingAddress::regionName());
    roomName = paModel->room;
    // The channel switch is asked only once a stored address is shown.
    getPropertySwitch();
}

void PayParkingViewController::getConnetionPage()
{
    const QString path = QStringLiteral("/1.0/parkingAddress?page=%1&pagesize=%2")
                             .arg(QStringLiteral("1"), QStringLiteral("10"));
    // A null or empty list opens the address form; a failure says its text for 1 s.
    requests().sendRaw(kAddressListTag, {.path = path, .look = {.onEmpty = ScreenRequests::OnEmpty::Reply}},
                       [this](const QJsonValue &reply) {
                           // Only the first address of page 1 is looked at.
                           const QJsonValue first = reply.toArray().first();
                           // An entry without "id" counts as no address and opens the address form
                           // in mode 3 without animation.
                           if (first.isObject() && first.toObject().contains(QStringLiteral("id")))
                               selectedParkingAddressCell(first.toObject());
                           else
                               openAddressForm(3, false);
                       });
}

void PayParkingViewController::openAddressForm(int modelMod, bool animated)
{
    auto form = std::make_unique<ModificationAddressViewController>(modelMod);
    form->setDelegate(this);
    pushIfNavigated(std::move(form), animated);
}

bool PayParkingViewController::selectedParkingAddressCell(const QJsonObject &address)
{
    // A picked existing address needs no saving before paying.
    isAddress = false;
    // The address and its region name are stored, so the next load starts from them.
    StoredParkingAddress::setAddress(address);
    paModel = recordWithDataDict<ParkingAddressModel>(address);
    m_community->setText(pf::format("小区 : %@", paModel->communityName));
    m_building->setText(pf::format("楼栋 : %@%@", paModel->buildName, paModel->room));
    m_plate->setText(pf::format("%@", paModel->car_number));
    roomName = paModel->room;
    const QString region = regionNames(address);
    m_region->setText(region);
    StoredParkingAddress::setRegionName(region);
    // The types belong to a community, so a new address clears the type, months and amount.
    resetType();
    return true;
}

bool PayParkingViewController::addAddressFinshSelectedArrayName(const QStringList &names,
                                                                const QStringList &ids)
{
    // Six names and six ids are needed. Indexes 0 to 2 are the region, 3 is the community, 4 the
    // building and 5 the room.
    if (names.size() < 6 || ids.size() < 6)
        return false;
    if (paModel) {
        paModel->buildName = names.at(4);
        paModel->build_id = ids.at(4);
        paModel->communityName = names.at(3);
        paModel->community_id = ids.at(3);
        paModel->room = ids.at(5);
        paModel->regions = ids.at(2);
    }
    // Marks the address as new, so paying saves it first.
    isAddress = true;
    communityID = ids.at(3);
    build_id = ids.at(4);
    roomName = names.at(5);
    m_community->setText(pf::format("小区 : %@", names.at(3)));
    m_building->setText(pf::format("楼栋 : %@%@", names.at(4), names.at(5)));
    // The region text joins the first three names and is stored for the next load.
    const QString region = pf::format("%@%@%@", names.at(0), names.at(1), names.at(2));
    m_region->setText(region);
    StoredParkingAddress::setRegionName(region);
    return true;
}

void PayParkingViewController::resetType()
{
    // Clears the choice and both amounts but not the red packet or `parkingFee`.
    parkingTypesID = QString();
    parkingName = QString();
    m_type->setText(QString());
    m_months->setText(QString());
    m_amount->setText(QString());
    iNeedPay = 0;
    iSurePay = 0;
}

void PayParkingViewController::chooseType()
{
    QString community;
    // The community comes from the current address first, then from a newly entered one.
    if (paModel && !paModel->community_id.isEmpty()) {
        community = paModel->community_id;
    } else if (const std::optional<QJsonObject> stored = StoredParkingAddress::address()) {
        // With only a stored address, this tap just loads it into `paModel`; no types are asked
        // and the choice is cleared.
        paModel = recordWithDataDict<ParkingAddressModel>(*stored);
    } else if (!communityID.isEmpty()) {
        community = communityID;
    } else {
        toast(QStringLiteral("请选择地址或增加地址"));
    }
    // A second tap while the types are on their way does nothing, so one tap opens one picker.
    if (!community.isEmpty() &&
        !requests().send(
            kTypesTag,
            {.type = Get,
             .path = QStringLiteral("/1.0/parkingFeesType?community_id=") + api::pathValue(community)},
            [this](const QJsonObject &data) { typesAnswered(data); }))
        return;
    // Reached also after a successful send, so the old type, months and amount are cleared while
    // the types load.
    resetType();
}

void PayParkingViewController::typesAnswered(const QJsonObject &data)
{
    // The list is rebuilt, so the picker's row index is the index into `parkingTypeDataArr`.
    parkingTypeDataArr.clear();
    QStringList rows;
    for (const QJsonValue &entry : data.value(QStringLiteral("parkingTypes")).toArray()) {
        const auto type = recordWithDataDict<parkingTypesModel>(entry.toObject());
        parkingTypeDataArr.append(type);
        rows.append(pf::format("%@ : %@", type.name, type.fees));
    }
    m_popup = new ColorPopupView(QStringLiteral("请选择停车费类型"), rows);
    m_popup->setTag(kTypePickerTag);
    m_popup->setDelegate(this);
    m_popup->show(this);
}

void PayParkingViewController::chooseMonths()
{
    // Months need a chosen type, since the amount is its fee times the months.
    if (parkingTypesID.isEmpty() || m_type->text().isEmpty()) {
        toast(QStringLiteral("请选择车库类型"));
        return;
    }
    m_popup = new ColorPopupView(QStringLiteral("请选择缴费的月数"), kMonthRows);
    m_popup->setTag(kMonthsPickerTag);
    m_popup->setDelegate(this);
    m_popup->show(this);
}

void PayParkingViewController::popupView(ColorPopupView *popup, int selectItemIndex)
{
    if (popup->tag() == kTypePickerTag) {
        // An index outside the fetched types is ignored.
        if (selectItemIndex < 0 || selectItemIndex >= parkingTypeDataArr.size())
            return;
        const parkingTypesModel &type = parkingTypeDataArr.at(selectItemIndex);
        parkingTypesID = type.oid;
        parkingName = type.name;
        // The months and amount are not reworked here; they follow the next months choice.
        parkingFee = pf::floatValue(type.fees);
        m_type->setText(pf::format("%@ : %@/月", type.name, type.fees));
        return;
    }
    if (popup->tag() != kMonthsPickerTag || selectItemIndex < 0 || selectItemIndex >= kMonthRows.size())
        return;
    // The index also selects from `kMonths`, which is why it is checked against `kMonthRows`.
    selectedMonths = kMonths[selectItemIndex];
    m_months->setText(pf::format("%d个月", selectedMonths));
    // For example, a fee of 150 a month for 3 months gives 450 chosen.
    iSurePay = parkingFee * float(selectedMonths);
    amountChosen();
}

void PayParkingViewController::screenReply(const QJsonObject &data, int tag)
{
    // A reply tagged `kTypesTag` is handled like the request's own callback.
    if (tag == kTypesTag)
        typesAnswered(data);
}

void PayParkingViewController::showDue()
{
    m_amount->setText(pf::format("%.2f", iNeedPay));
    // The discount is the chosen amount less the due one. For example, 450 chosen and 405 due show
    // 45.00.
    m_discount->setText(pf::format("%0.2f", iSurePay - iNeedPay));
}

void PayParkingViewController::didPressedShowHow()
{
    resignKeyboard();
    pushIfNavigated(std::make_unique<RedBagExplainViewController>());
}

bool PayParkingViewController::mayPay()
{
    // The checks run in screen order, so the first missing item is the one reported.
    if (m_plate->text().isEmpty()) {
        toast(QStringLiteral("请输入车牌号"));
        return false;
    }
    if (m_type->text().isEmpty()) {
        toast(QStringLiteral("请选择车库类型"));
        return false;
    }
    if (m_months->text().isEmpty()) {
        toast(QStringLiteral("请选择缴费时长"));
        return false;
    }
    if (isAddress) {
        // Paying stops here; the save's answer goes on through `addressSaved`.
        saveAddress();
        return false;
    }
    return true;
}

void PayParkingViewController::saveAddress()
{
    // A tap while the address is being saved waits for that save, so one address makes one cashier.
    requests().send(kSaveAddressTag,
                    {.type = Post,
                     .path = QStringLiteral("/1.0/parkingAddress"),
                     .form = {{QStringLiteral("community_id"), communityID},
                              {QStringLiteral("car_number"), m_plate->text()},
                              {QStringLiteral("build_id"), build_id},
                              {QStringLiteral("room"), roomName}}},
                    [this](const QJsonObject &data) { addressSaved(data); });
}

void PayParkingViewController::addressSaved(const QJsonObject &data)
{
    // The saved address is the current one from now on; it is not saved again.
    StoredParkingAddress::setAddress(data);
    // The record comes from the save's reply, so it holds what the server kept.
    paModel = recordWithDataDict<ParkingAddressModel>(data);
    isAddress = false;
    continuePay();
}

void PayParkingViewController::handOver(bool)
{
    // No readiness check is passed, so only a missing channel stops the hand-over.
    const std::optional<HandOver> handOver = prepareHandOver();
    if (!handOver)
        return;
    // Without an address record the address fields go out empty.
    const ParkingAddressModel address = paModel.value_or(ParkingAddressModel());
    auto cashier = std::make_unique<ConfirmationOfPaymentViewController>();
    cashier->community_id = address.community_id;
    cashier->address = pf::format("%@%@", address.communityName, address.buildName);
    cashier->car_number = m_plate->text();
    cashier->type_id = parkingTypesID;
    cashier->typeName = parkingName;
    // The chosen amount goes before any discount, with two decimals; the discount factor travels
    // separately.
    cashier->strSurePay = pf::format("%.2f", iSurePay);
    cashier->discount = handOver->channel.parking_discount;
    cashier->room = roomName;
    cashier->build_id = address.build_id;
    cashier->payment_id = handOver->channel.oid;
    cashier->note = QString(QLatin1String(""));
    cashier->payName = handOver->payName;
    // The period is the month count, for example "3".
    cashier->period = pf::format("%d", selectedMonths);
    cashier->code = handOver->channel.code;
    cashier->strRedPacket = handOver->strRedPacket;
    pushIfNavigated(std::move(cashier));
}

bool PayParkingViewController::textFieldShouldBeginEditing(pf::TextField *)
{
    slidePlate();
    return true;
}

void PayParkingViewController::slidePlate()
{
    QRectF frame = scrollView()->frame();
    // The page slides up by 50 points over 0.4 s, so the plate field is not hidden under the
    // keyboard.
    frame.moveTop(-50);
    pf::Animation::animate(0.4, [this, frame] { scrollView()->setFrame(frame); });
}

// The page slid up for the plate comes back under the title bar.
void PayParkingViewController::textFieldDidEndEditing(pf::TextField *)
{
    // Nothing moves unless the page was slid above 0.
    if (scrollView()->frame().top() >= 0)
        return;
    QRectF frame = scrollView()->frame();
    // The page returns to the top `scrollTop` gives.
    frame.moveTop(scrollTop());
    pf::Animation::animate(0.4, [this, frame] { scrollView()->setFrame(frame); });
}

// A plate is shorter than eight characters: the change that would reach eight is refused and ends the
// editing.
bool PayParkingViewController::textFieldShouldChangeCharacters(pf::TextField *field, int location, int length,
                                                               const QString &replacement)
{
    // The text is measured as it would be after the change.
    const QString text = field->text().replace(location, length, replacement);
    // For example, with `kPlateLimit - 1` characters typed, one more is refused and the keyboard
    // closes.
    if (text.size() < kPlateLimit)
        return true;
    field->resignFirstResponder();
    return false;
}

bool PayParkingViewController::textFieldShouldReturn(pf::TextField *)
{
    // Return closes the keyboard for the plate field.
    resignKeyboard();
    return true;
}
