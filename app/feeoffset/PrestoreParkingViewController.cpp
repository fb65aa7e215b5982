/*
 * Lets the user offset parking fees in advance. The user picks or adds a parking address, enters a
 * plate of seven units, chooses a garage type and a number of months, then picks one of the
 * server's plans and goes on to the confirmation screen. On load it restores the stored address;
 * without one it takes the first saved address from the server or opens the address form. Choosing
 * a type fetches the types for the community, then the plans for that fee. The months only filter
 * that single plan list locally. Compute first checks whether the plate already has an order and
 * hands over the chosen plan only when it has none.
 */
#include "app/feeoffset/PrestoreParkingViewController.h"

#include "app/account/ModificationAddressViewController.h"
#include "app/cashier/entry/FeeEntryPanel.h"
#include "app/common/StoredParkingAddress.h"
#include "app/feeoffset/ECalculateViewController.h"
#include "app/feeoffset/ERecordViewController.h"
#include "app/feeoffset/EReduceModel.h"
#include "app/feeoffset/PlanMoney.h"
#include "app/feeoffset/PlanStyle.h"
#include "app/feeoffset/PlanTexts.h"
#include "app/net/ApiSupport.h"
#include "app/propertyfee/PaymentAddressListViewController.h"
#include "app/propertyfee/records/RegionNames.h"
#include "app/shell/Hud.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Animation.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewProps.h"

namespace {

// The index order matches the months popup's items "12个月", "6个月", "24个月", so a popup index maps
// straight to a month count.
const QList<int> kMonths{12, 6, 24};
constexpr qreal kRowLeft = 10;
constexpr qreal kRowWidth = 300;
constexpr qreal kRowHeight = 45;
constexpr qreal kAddY = 115;
constexpr qreal kPlateY = 175;
constexpr qreal kTypeY = 235;
constexpr qreal kMonthsY = 295;
// The plan area starts below the months row: 295 + 45 + 15 = 355.
constexpr qreal kPeriodY = kMonthsY + kRowHeight + 15;
// The table's top inside the plan area, right under the line at 120 drawn below the "选择您的预存周期"
// caption.
constexpr qreal kPlanTableTop = 121;

EReduceCell::Look parkingLook()
{
    EReduceCell::Look look;
    look.selection = pf::TableViewCell::SelectionStyle::None;
    // These values are one less than PlanTable's row heights of 160 and 90.
    look.separatorChosen = 159;
    look.separatorOther = 89;
    look.attributedAmounts = true;
    look.amountFont = QStringLiteral("Helvetica-BoldOblique");
    look.amountSize = 19;
    look.yuanSize = 15;
    return look;
}

// Row labels take no touches, so a tap on a label lying over the type or months button still
// reaches the button.
pf::Label *rowLabel(pf::View *parent, const QRectF &frame, const QString &text = QString())
{
    return pf::add(
        parent, new pf::Label(frame, text),
        {.background = pf::Color::clear(), .font = pf::Font::systemFont(14), .interaction = false});
}

} // namespace

PrestoreParkingViewController::PrestoreParkingViewController()
{
    // The plan table is owned by this controller as its QObject parent, and its cells use the
    // parking look.
    m_planTable = new PlanTable(this, parkingLook());
}

PrestoreParkingViewController::~PrestoreParkingViewController() = default;

void PrestoreParkingViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The view is built before the default data loads, because getSaveInfomation writes into the
    // plate field and the address label.
    createBaseView();
    loadDefaultData();
    setTitle(QStringLiteral("缴停车费"), true);
    setRightButton(QStringLiteral("预存记录"));
    view()->setBackgroundColor(PlanStyle::background());
    // A tap anywhere ends the plate's editing and still reaches what was tapped.
    auto tap =
        std::make_unique<pf::TapGestureRecognizer>([this](pf::TapGestureRecognizer &) { resignKeyboard(); });
    tap->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(std::move(tap));
}

void PrestoreParkingViewController::loadDefaultData()
{
    // Both lists start empty: `m_dataArray` holds every plan of the last reply, and
    // `m_presentDataArray` holds those for the chosen months.
    m_dataArray = QJsonArray();
    m_presentDataArray = QJsonArray();
    getSaveInfomation();
}

void PrestoreParkingViewController::showAddress(const QString &text)
{
    pf::AttributedString spaced(text);
    // The address can wrap over several lines, because the label has no line limit, and 10 points
    // of spacing separate them.
    spaced.setLineSpacing(10);
    m_addressLabel->setAttributedText(spaced);
}

void PrestoreParkingViewController::getSaveInfomation()
{
    const std::optional<QJsonObject> stored = StoredParkingAddress::address();
    // With no stored address, the first page of saved addresses is fetched instead, and its first
    // entry is taken or the address form is opened.
    if (!stored) {
        getConnetionPage(QStringLiteral("1"), QStringLiteral("10"));
        return;
    }
    // The stored address fills the plate and every address field. The room text serves as both
    // room ID and room name.
    m_paModel = recordWithDataDict<ParkingAddressModel>(*stored);
    m_plate->setText(m_paModel->car_number);
    m_communityID = m_paModel->community_id;
    m_roomID = m_paModel->room;
    m_roomName = m_paModel->room;
    m_bulidID = m_paModel->build_id;
    m_communityName = m_paModel->communityName;
    m_bulidName = m_paModel->buildName;
    // The region name is stored separately from the address, because the address record does not
    // carry it.
    m_regionName = StoredParkingAddress::regionName();
    showAddress(m_regionName + m_paModel->communityName + m_paModel->buildName + m_paModel->room);
}

void PrestoreParkingViewController::getConnetionPage(const QString &page, const QString &pageSize)
{
    // The page and page size go in the query, and each value passes through api::pathValue first.
    const QString path = QStringLiteral("/1.0/parkingAddress?page=%1&pagesize=%2")
                             .arg(api::pathValue(page), api::pathValue(pageSize));
    BaseHttpClient::get(
        BaseHttpClient::getAuthUrl(path, BaseHttpClient::Get), {}, this,
        [this](const QString &, const QJsonValue &reply) {
            // Only the first entry of the reply counts. It is taken when it is an object with an
            // "id"; anything else opens the address form in mode 4 without animation.
            const QJsonValue first = reply.isArray() ? reply.toArray().first() : QJsonValue();
            if (first.isObject() && first.toObject().contains(QStringLiteral("id")))
                selectedParkingAddressCell(first.toObject());
            else
                openAddressForm(4, false);
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1); });
}

void PrestoreParkingViewController::openAddressForm(int modelMod, bool animated)
{
    auto form = std::make_unique<ModificationAddressViewController>(modelMod);
    form->setDelegate(this);
    // The form is pushed only when there is a navigation stack, and its delegate callbacks come
    // back to this controller.
    pushIfNavigated(std::move(form), animated);
}

bool PrestoreParkingViewController::selectedParkingAddressCell(const QJsonObject &address)
{
    // The chosen address and its region name are stored, so that the next visit restores them
    // through getSaveInfomation.
    StoredParkingAddress::setAddress(address);
    m_paModel = recordWithDataDict<ParkingAddressModel>(address);
    m_plate->setText(m_paModel->car_number);
    const QString region = regionNames(address);
    StoredParkingAddress::setRegionName(region);
    showAddress(region + m_paModel->communityName + m_paModel->buildName + m_paModel->room);
    m_communityID = m_paModel->community_id;
    m_bulidID = m_paModel->build_id;
    m_roomID = m_paModel->room;
    m_roomName = m_paModel->room;
    m_communityName = m_paModel->communityName;
    m_bulidName = m_paModel->buildName;
    m_regionName = region;
    // What was asked about the address before no longer counts.
    m_context.fresh();
    // Garage types depend on the community, so the type, fee and months chosen for the old address
    // are cleared.
    clearTypeAndMonths();
    return true;
}

bool PrestoreParkingViewController::addAddressFinshSelectedArrayName(const QStringList &names,
                                                                     const QStringList &ids)
{
    // The lists must hold at least six entries: region parts at 0 to 2, then community at 3,
    // building at 4 and room at 5. Shorter lists change nothing and return false.
    if (names.size() < 6 || ids.size() < 6)
        return false;
    if (m_paModel) {
        m_paModel->communityName = names.at(3);
        m_paModel->community_id = ids.at(3);
        m_paModel->buildName = names.at(4);
        m_paModel->build_id = ids.at(4);
    }
    m_communityID = ids.at(3);
    m_communityName = names.at(3);
    m_bulidID = ids.at(4);
    m_bulidName = names.at(4);
    // The room has no ID of its own here, so its name fills both the room ID and the room name.
    m_roomID = names.at(5);
    m_roomName = names.at(5);
    m_regionName = names.at(0) + names.at(1) + names.at(2);
    // The full address shown is all the names joined with no separator.
    showAddress(names.join(QString()));
    // Only the region name is stored here; StoredParkingAddress::setAddress is not called on this
    // path.
    StoredParkingAddress::setRegionName(m_regionName);
    m_context.fresh();
    // The plan area is hidden and the type, months and plate are cleared, because every choice
    // made so far belonged to the old address.
    controllerPrestorePeriodViewShowOrDisappear(false);
    clearTypeAndMonths();
    m_plate->setText(QString());
    return true;
}

void PrestoreParkingViewController::clearTypeAndMonths()
{
    m_typeLabel->setText(QString());
    m_feeLabel->setText(QString());
    m_monthsLabel->setText(QString());
}

void PrestoreParkingViewController::buttonPressed(int tag)
{
    switch (tag) {
    case AddressButton: {
        auto list = std::make_unique<PaymentAddressListViewController>();
        list->setDelegate(this);
        // The list is opened with `fromType` 0, and a row chosen there comes back through
        // selectedParkingAddressCell.
        list->fromType = 0;
        pushIfNavigated(std::move(list));
        break;
    }
    case AddButton:
        // The form opened from the add button uses mode 2 and animates, unlike the mode 4 form
        // opened when no saved address exists.
        openAddressForm(2, true);
        break;
    case TypeButton:
        chooseType();
        break;
    case MonthsButton:
        chooseMonths();
        break;
    case ComputeButton:
        compute();
        break;
    default:
        break;
    }
}

void PrestoreParkingViewController::chooseType()
{
    // The community is looked up from the current address model first, then the stored address,
    // then the last community ID, and a toast is shown when none of these exists.
    QString community;
    if (m_paModel && !m_paModel->community_id.isEmpty()) {
        community = m_paModel->community_id;
    } else if (const std::optional<QJsonObject> stored = StoredParkingAddress::address()) {
        // When only a stored address is found, it is loaded into the model but no types are asked
        // for on this tap. The community stays empty, so the labels are just cleared.
        m_paModel = recordWithDataDict<ParkingAddressModel>(*stored);
    } else if (!m_communityID.isEmpty()) {
        community = m_communityID;
    } else {
        PlanTexts::toast(QStringLiteral("请选择地址或增加地址"), 1);
    }
    // A refused send (types already on their way) returns with the labels untouched. A send that
    // goes out, or an empty community, clears the type, fee and months.
    if (!community.isEmpty() && !getUserDataParkingFeesType(community))
        return;
    clearTypeAndMonths();
}

bool PrestoreParkingViewController::getUserDataParkingFeesType(const QString &communityID)
{
    // A second tap while the types are on their way does nothing, so one tap opens one picker.
    return m_requests.send(
        TypesTag,
        {.type = Get,
         .path = QStringLiteral("/1.0/parkingFeesType?community_id=") + api::pathValue(communityID)},
        [this](const QJsonObject &data) { reponseDatas(data, TypesTag); });
}

void PrestoreParkingViewController::chooseMonths()
{
    // A type must be both known by ID and shown in its label before the months can be chosen.
    if (m_parkingTypesID.isEmpty() || m_typeLabel->text().isEmpty()) {
        PlanTexts::toast(QStringLiteral("请选择车库类型"), 1);
        return;
    }
    m_popup =
        new ColorPopupView(QStringLiteral("请选择缴费的月数"),
                           {QStringLiteral("12个月"), QStringLiteral("6个月"), QStringLiteral("24个月")});
    // The PlansTag tag tells popupView that this popup chooses months rather than a garage type.
    m_popup->setTag(PlansTag);
    m_popup->setDelegate(this);
    m_popup->show(this);
}

void PrestoreParkingViewController::getPrestoreParkingFee()
{
    // The reduction is the monthly fee exactly as the server sent it in the type, not the parsed
    // float.
    const QString path = QStringLiteral("/1.0/activity/parkingFeesActivity?reduction=%1&community_id=%2")
                             .arg(api::pathValue(m_parkingFeeText), api::pathValue(m_communityID));
    sendTaggedRequest(
        signRequestURL(path), {}, PlansTag, Get, m_context.current(),
        [this](const QJsonObject &data, int tag) { reponseDatas(data, tag); },
        [this](int tag, RequestOutcome outcome) { requestDidFinish(tag, outcome); });
}

void PrestoreParkingViewController::getPrestoreParkingCan(const QString &carNumber,
                                                          const QString &communityID)
{
    // Asks whether this plate already has an order in this community, and the RepeatTag reply
    // decides whether to go on.
    sendTaggedRequest(
        signRequestURL(QStringLiteral("/1.0/activity/checkParkingRepeatOrder")),
        {{QStringLiteral("car_number"), carNumber}, {QStringLiteral("community_id"), communityID}}, RepeatTag,
        Post, m_context.current(), [this](const QJsonObject &data, int tag) { reponseDatas(data, tag); },
        [this](int tag, RequestOutcome outcome) { requestDidFinish(tag, outcome); });
}

void PrestoreParkingViewController::reponseDatas(const QJsonObject &data, int tag)
{
    if (tag == TypesTag) {
        // The type list is rebuilt in reply order, so a popup row index picks the same entry in
        // `m_parkingTypeDataArr`.
        m_parkingTypeDataArr.clear();
        QStringList rows;
        for (const QJsonValue &entry : data.value(QStringLiteral("parkingTypes")).toArray()) {
            const auto type = recordWithDataDict<parkingTypesModel>(entry.toObject());
            m_parkingTypeDataArr.append(type);
            // Each row reads "<name> : ¥<fees>/月"; a type "A" at "300" gives "A : ¥300/月".
            rows.append(QStringLiteral("%1 : ¥%2/月").arg(type.name, type.fees));
        }
        m_popup = new ColorPopupView(QStringLiteral("请选择停车费类型"), rows);
        m_popup->setTag(TypesTag);
        m_popup->setDelegate(this);
        m_popup->show(this);
    } else if (tag == PlansTag) {
        // The whole plan list is kept, so that later month changes can be filtered locally without
        // a new request.
        m_dataArray = data.value(QStringLiteral("activityList")).toArray();
        filterPlans();
        // The plan area shows only when the chosen type's fee parsed to something other than 0. A
        // zero fee empties the plans, hides the area and shows kZeroFee for three seconds.
        if (m_parkingFee != 0) {
            controllerPrestorePeriodViewShowOrDisappear(true);
            refreshTableFrame();
        } else {
            m_presentDataArray = QJsonArray();
            m_planTable->setPlans({});
            controllerPrestorePeriodViewShowOrDisappear(false);
            PlanTexts::toast(kZeroFee, 3);
        }
    } else if (tag == RepeatTag) {
        // A nonzero "verify" means the plate already has an order: kJoined is shown for three
        // seconds and nothing is handed over.
        if (pf::intValue(data.value(QStringLiteral("verify"))) != 0) {
            PlanTexts::toast(kJoined, 3);
            return;
        }
        handOver();
    }
}

void PrestoreParkingViewController::popupView(ColorPopupView *popup, int selectItemIndex)
{
    if (popup->tag() == TypesTag) {
        // An index outside the type list, such as a cancelled popup, is ignored.
        if (selectItemIndex < 0 || selectItemIndex >= m_parkingTypeDataArr.size())
            return;
        const parkingTypesModel &type = m_parkingTypeDataArr.at(selectItemIndex);
        m_parkingTypesID = type.oid;
        m_parkingName = type.name;
        m_typeLabel->setText(type.name);
        m_feeLabel->setText(QStringLiteral("¥%1/月").arg(type.fees));
        // The fee is kept twice: as a float for the total line, and as the server's text for
        // requests and the hand-over.
        m_parkingFee = pf::floatValue(type.fees);
        m_parkingFeeText = type.fees;
        // The first type chosen defaults to 12 months and fetches the plans at once. A later type
        // change keeps the months and does not fetch again.
        if (m_monthsLabel->text().isEmpty()) {
            m_selectedMonths = 12;
            m_planTable->resetChoice();
            m_monthsLabel->setText(QStringLiteral("12个月"));
            getPrestoreParkingFee();
        }
        refreshTotal();
        return;
    }
    // Any other tag, or an index outside kMonths, is ignored.
    if (popup->tag() != PlansTag || selectItemIndex < 0 || selectItemIndex >= kMonths.size())
        return;
    m_selectedMonths = kMonths.at(selectItemIndex);
    m_monthsLabel->setText(QStringLiteral("%1个月").arg(m_selectedMonths));
    m_planTable->resetChoice();
    refreshTotal();
    // One reply carries the plans of every duration: no request.
    if (!m_dataArray.isEmpty())
        filterPlans();
    // The frame is refreshed even when no plan reply has arrived yet, so the table's size follows
    // `m_presentDataArray`.
    refreshTableFrame();
}

void PrestoreParkingViewController::filterPlans()
{
    // `m_presentDataArray` and the table's list are filled in the same order, so row n of the
    // table is entry n of `m_presentDataArray`.
    m_presentDataArray = QJsonArray();
    QList<EReduceModel> plans;
    for (const QJsonValue &entry : m_dataArray) {
        const QJsonObject plan = entry.toObject();
        // A plan counts only when its "month" equals the chosen months. With 12 months chosen, a
        // 6-month plan is skipped.
        if (pf::intValue(plan.value(QStringLiteral("month"))) != m_selectedMonths)
            continue;
        m_presentDataArray.append(plan);
        // Earnings are taken as the server sent them, not recomputed.
        plans.append(EReduceModel::fromReply(plan, EReduceModel::Earnings::AsSent));
    }
    m_planTable->setPlans(plans);
}

QString PrestoreParkingViewController::totalText(float fee, int months)
{
    const float total = fee * float(months);
    // A fee of 300 for 12 months gives "冲抵停车费合计：3600.00元".
    return QString::asprintf("冲抵停车费合计：%.2f元", double(total));
}

void PrestoreParkingViewController::refreshTotal()
{
    // The zero line is used only when no type is shown and no months are chosen. Otherwise the
    // product is printed, even if one of its factors is still 0.
    const QString text = m_typeLabel->text().isEmpty() && m_selectedMonths == 0
                             ? QStringLiteral("冲抵停车费合计：0.0元")
                             : totalText(m_parkingFee, m_selectedMonths);
    pf::AttributedString attributed(text);
    // The first eight units are the caption "冲抵停车费合计：", shown grey at 15; the amount after it is
    // shown orange at 19.
    attributed.addFont(0, 8, pf::Font::named(QStringLiteral("Helvetica-BoldOblique"), 15));
    attributed.addColor(0, 8, pf::Color::gray());
    attributed.addFont(8, attributed.length() - 8,
                       pf::Font::named(QStringLiteral("Helvetica-BoldOblique"), 19));
    attributed.addColor(8, attributed.length() - 8, PlanStyle::orange());
    PlanStyle::show(m_totalLabel, attributed);
}

void PrestoreParkingViewController::compute()
{
    const QString plate = m_plate->text();
    QString problem;
    // The checks run in order and only the first failing one is shown: plate present, plate of
    // exactly seven units, type, months, then community.
    if (plate.isEmpty())
        problem = QStringLiteral("车牌号不能为空");
    else if (plate.size() != 7)
        problem = QStringLiteral("车牌号填写错误，请检测");
    else if (m_typeLabel->text().isEmpty())
        problem = QStringLiteral("车库类型未选择");
    else if (m_monthsLabel->text().isEmpty())
        problem = QStringLiteral("缴费时长未选择");
    else if (m_communityID.isEmpty())
        problem = QStringLiteral("请重新选择小区");
    if (!problem.isEmpty()) {
        PlanTexts::toast(problem, 1);
        return;
    }
    // The plate is not handed over yet: only a RepeatTag reply with "verify" 0 leads on to
    // handOver.
    getPrestoreParkingCan(plate, m_communityID);
}

void PrestoreParkingViewController::handOver()
{
    // With no plan for the months there is nothing to hand over.
    const std::optional<EReduceModel> plan = m_planTable->chosen();
    if (!plan)
        return;
    PlanHandOver values;
    values.address = m_communityName + m_bulidName + m_roomID;
    // The monthly amount is printed with two decimals from the fee's text, so "300" goes over as
    // "300.00".
    values.monthReduceMoney = PlanMoney::shownTwoDecimals(m_parkingFeeText);
    // The months go over as text, so 12 becomes "12".
    values.reduceTime = QString::number(m_selectedMonths);
    values.profit = plan->earnings;
    values.investMoney = plan->investMoney;
    values.startTime = plan->startTime;
    values.endTime = plan->endTime;
    values.communityID = m_communityID;
    values.communityName = m_communityName;
    values.bulidName = m_bulidName;
    values.bulidID = m_bulidID;
    // Both room fields carry `m_roomID`, which is itself the room's name.
    values.roomName = m_roomID;
    values.roomID = m_roomID;
    values.regionName = m_regionName;
    values.rateID = plan->ID;
    values.model = kModel;
    values.carNumber = m_plate->text();
    values.carType_id = m_parkingTypesID;
    // The values are kept on this controller as well as given to the confirmation screen.
    m_chosen = values;
    auto confirmation = std::make_unique<ECalculateViewController>();
    confirmation->handOver = values;
    pushIfNavigated(std::move(confirmation));
}

void PrestoreParkingViewController::rightButtonPressed(pf::Control *)
{
    auto records = std::make_unique<ERecordViewController>();
    // The records screen is opened for this screen's model, so it lists parking plans only.
    records->activityType = kModel;
    pushIfNavigated(std::move(records));
}

// The root of the presented flow: leaving it closes the whole flow.
void PrestoreParkingViewController::backPressed(pf::Control *)
{
    leave();
}

void PrestoreParkingViewController::createBaseView()
{
    const QRectF screen = pf::Screen::bounds();
    const qreal w = screen.width();
    // The scroll view starts under the title bar and is 64 points shorter than the screen.
    auto *scroll = pf::add(view(), new pf::ScrollView(QRectF(0, PlanTexts::top(), 320, screen.height() - 64)),
                           {.background = pf::Color::clear()});
    m_scrollView = scroll;

    auto *address = pf::add(scroll, new pf::Button(QRectF(0, 0, w, 100)),
                            {.background = pf::Color::whiteColor(), .tag = AddressButton});
    address->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { buttonPressed(AddressButton); });
    pf::add(address, new pf::Label(QRectF(15, 35, 90, 30), QStringLiteral("缴费地址")),
            {.background = pf::Color::clear(), .font = pf::Font::systemFont(18), .interaction = false});
    m_addressLabel = pf::add(address, new pf::Label(QRectF(110, 25, 180, 50)),
                             {.background = pf::Color::clear(),
                              .textColor = pf::Color::gray(),
                              .font = pf::Font::systemFont(13),
                              .interaction = false});
    m_addressLabel->setNumberOfLines(0);
    pf::add(address, new pf::ImageView(QRectF(w - 25, 42, 10, 16)), {.interaction = false})
        ->setImage(pf::Image::named(QStringLiteral("ico_arrow")));
    pf::add(address, new pf::ImageView(QRectF(0, 99, w, 1)), {.interaction = false})
        ->setImage(pf::Image::named(QStringLiteral("line3.png")));

    auto *add = pf::add(scroll, new pf::Button(QRectF(kRowLeft, kAddY, kRowWidth, kRowHeight)),
                        {.textColor = pf::Color::whiteColor(), .tag = AddButton});
    add->setBackgroundImage(pf::Image::named(QStringLiteral("btn_qujiesuan@2x.png")));
    add->setTitle(QStringLiteral("增加冲抵停车费地址"));
    add->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { buttonPressed(AddButton); });

    pf::add(scroll, new pf::ImageView(QRectF(kRowLeft, kPlateY, kRowWidth, kRowHeight)))
        ->setImage(pf::Image::named(QStringLiteral("input_bg")));
    rowLabel(scroll, QRectF(20, kPlateY + 12, 70, 20), QStringLiteral("车牌号 : "));
    m_plate = pf::add(
        scroll, new pf::TextField(QRectF(90, kPlateY + 12, 210, 20)),
        {.font = pf::Font::systemFont(14), .placeholder = QStringLiteral("请输入车牌号，例如:粤BRA888")});
    // The keyboard bar's button ends the plate's editing, just as a tap elsewhere or the return
    // key does.
    m_plate->setInputAccessoryView(FeeEntryPanel::keyboardBar([this] { resignKeyboard(); }));
    m_plate->setDelegate(this);

    auto *type =
        pf::add(scroll, new pf::Button(QRectF(kRowLeft, kTypeY, kRowWidth, kRowHeight)), {.tag = TypeButton});
    type->setBackgroundImage(pf::Image::named(QStringLiteral("input_bg")));
    type->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { buttonPressed(TypeButton); });
    rowLabel(scroll, QRectF(20, kTypeY + 12, 80, 20), QStringLiteral("车库类型 : "));
    m_typeLabel = rowLabel(scroll, QRectF(100, kTypeY + 12, 110, 20));
    // The monthly fee sits right-aligned in red, on the same row as the type's name.
    m_feeLabel = pf::add(scroll, new pf::Label(QRectF(200, kTypeY + 12, 100, 20)),
                         {.background = pf::Color::clear(),
                          .textColor = pf::Color::redColor(),
                          .font = pf::Font::systemFont(15),
                          .alignment = Qt::AlignRight,
                          .interaction = false});

    auto *months = pf::add(scroll, new pf::Button(QRectF(kRowLeft, kMonthsY, kRowWidth, kRowHeight)),
                           {.tag = MonthsButton});
    months->setBackgroundImage(pf::Image::named(QStringLiteral("input_bg")));
    months->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { buttonPressed(MonthsButton); });
    rowLabel(scroll, QRectF(20, kMonthsY + 12, 80, 20), QStringLiteral("冲抵时长 : "));
    m_monthsLabel = rowLabel(scroll, QRectF(100, kMonthsY + 12, 150, 20));
    pf::add(scroll, new pf::ImageView(QRectF(kRowLeft + kRowWidth - 20, kMonthsY + 15, 10, 16)),
            {.interaction = false})
        ->setImage(pf::Image::named(QStringLiteral("ico_arrow")));
    pf::add(scroll, new pf::ImageView(QRectF(0, kMonthsY + kRowHeight + 15, w, 1)))
        ->setImage(pf::Image::named(QStringLiteral("line3.png")));

    // The plan area, hidden until a plan reply for a fee other than 0.
    auto *period = pf::add(scroll, new pf::View(QRectF(0, kPeriodY + 1, w, 300)),
                           {.background = pf::Color::clear(), .hidden = true});
    m_periodView = period;
    m_totalLabel =
        pf::add(period, new pf::Label(QRectF(20, 20, w - 40, 30)), {.background = pf::Color::clear()});
    // This runs only after m_totalLabel exists, because refreshTotal reads the type label and
    // writes the total label. With nothing chosen yet, it shows the 0.0 line.
    refreshTotal();
    pf::add(period, new pf::ImageView(QRectF(0, 70, w, 1)))
        ->setImage(pf::Image::named(QStringLiteral("line3.png")));
    pf::add(period, new pf::Label(QRectF(20, 90, w - 40, 20), QStringLiteral("选择您的预存周期：")),
            {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
    pf::add(period, new pf::ImageView(QRectF(0, kPlanTableTop - 1, w, 1)))
        ->setImage(pf::Image::named(QStringLiteral("line3.png")));
    // The table starts 70 points high with scrolling off: the outer scroll view does the
    // scrolling, and refreshTableFrame grows the table to fit its rows.
    pf::TableView *table = m_planTable->makeTable(QRectF(0, kPlanTableTop, w, 70));
    table->setScrollEnabled(false);
    period->addSubview(table);
    // The compute button is placed at y 0 for now, and refreshTableFrame moves it under the table.
    auto *compute = pf::add(period, new pf::Button(QRectF(20, 0, w - 40, 40)),
                            {.textColor = pf::Color::whiteColor(), .tag = ComputeButton});
    compute->setBackgroundImage(pf::Image::named(QStringLiteral("btn_qujiesuan@2x.png")));
    compute->setTitle(QStringLiteral("计算相关预存信息"));
    compute->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { buttonPressed(ComputeButton); });
    m_computeButton = compute;
    // This call sizes the table, the plan area, the compute button and the scroll content for the
    // current plans.
    refreshTableFrame();
}

void PrestoreParkingViewController::controllerPrestorePeriodViewShowOrDisappear(bool show)
{
    if (m_periodView)
        m_periodView->setHidden(!show);
}

void PrestoreParkingViewController::refreshTableFrame()
{
    // This does nothing until createBaseView has made the plan area and the table.
    if (!m_periodView || !m_planTable->table())
        return;
    // The height is 90 per plan plus 70, which covers the chosen row's extra height. Three plans
    // give 340, the same as PlanTable::rowsHeight, and no plans still leave 70.
    const qreal tableHeight = 90 * qreal(m_presentDataArray.size()) + 70;
    QRectF tableFrame = m_planTable->table()->frame();
    tableFrame.setHeight(tableHeight);
    m_planTable->table()->setFrame(tableFrame);
    QRectF area = m_periodView->frame();
    // The area reaches 80 below the table. With three plans that is 121 + 340 + 80 = 541, so the
    // button top goes to 481.
    area.setHeight(tableFrame.top() + tableHeight + 80);
    m_periodView->setFrame(area);
    QRectF button = m_computeButton->frame();
    button.moveTop(area.height() - 60);
    m_computeButton->setFrame(button);
    // The content height is the area's bottom plus 15. With the area at 356 and 541 high, that is
    // 912.
    m_scrollView->setContentSize(QSizeF(0, area.bottom() + 15));
    m_planTable->table()->reloadData();
}

void PrestoreParkingViewController::textFieldDidBeginEditing(pf::TextField *)
{
    QRectF frame = m_scrollView->frame();
    // Editing the plate lifts the scroll view to a top of -50 over 0.4 seconds. The QPointer makes
    // the animation block do nothing if the view is gone.
    frame.moveTop(-50);
    QPointer<pf::ScrollView> scroll = m_scrollView;
    pf::Animation::animate(0.4, [scroll, frame] {
        if (scroll)
            scroll->setFrame(frame);
    });
}

void PrestoreParkingViewController::textFieldDidEndEditing(pf::TextField *)
{
    // The view is moved back only when it sits above the normal top, so ending an edit that never
    // lifted it does nothing.
    if (!m_scrollView || m_scrollView->frame().top() >= PlanTexts::top())
        return;
    QRectF frame = m_scrollView->frame();
    frame.moveTop(PlanTexts::top());
    QPointer<pf::ScrollView> scroll = m_scrollView;
    pf::Animation::animate(0.4, [scroll, frame] {
        if (scroll)
            scroll->setFrame(frame);
    });
}

// A plate stays shorter than eight UTF-16 units; a change past that is refused and ends editing.
bool PrestoreParkingViewController::textFieldShouldChangeCharacters(pf::TextField *field, int location,
                                                                    int length, const QString &replacement)
{
    QString text = field->text();
    // The check runs on the text as it would be after the change, so a paste is measured whole.
    text.replace(location, length, replacement);
    if (text.size() < kPlateLimit)
        return true;
    // A change that would reach the limit is refused and also closes the keyboard.
    resignKeyboard();
    return false;
}

bool PrestoreParkingViewController::textFieldShouldReturn(pf::TextField *)
{
    resignKeyboard();
    return true;
}

void PrestoreParkingViewController::resignKeyboard()
{
    // `m_plate` may be null before createBaseView has run, and the tap recogniser and keyboard bar
    // both call this.
    if (m_plate)
        m_plate->resignFirstResponder();
}
