#include "app/feeoffset/EReduceViewController.h"

#include "app/account/AddCommunityViewController.h"
#include "app/common/ISNull.h"
#include "app/common/LMUserDetail.h"
#include "app/feeoffset/ECalculateViewController.h"
#include "app/feeoffset/EChangeCommunityViewController.h"
#include "app/feeoffset/ERecordViewController.h"
#include "app/feeoffset/OffsetAddressCard.h"
#include "app/feeoffset/OffsetAddressForm.h"
#include "app/feeoffset/PlanStyle.h"
#include "app/feeoffset/PlanTable.h"
#include "app/feeoffset/PlanTexts.h"
#include "app/net/ApiSupport.h"
#include "app/propertyfee/records/RegionNames.h"
#include "app/shell/Hud.h"
#include "app/shell/PVAppDelegate.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>

namespace {

void forbidRefresh()
{
    if (PVAppDelegate *delegate = PVAppDelegate::sharedAppDelegate())
        delegate->setIsRefashRequest(false);
}

template <class V> void removeView(QPointer<V> &view)
{
    if (view) {
        view->removeFromSuperview();
        view->deleteLater();
    }
    view = nullptr;
}

} // namespace

EReduceViewController::EReduceViewController()
{
    m_planTable = new PlanTable(this, EReduceCell::Look{});
}

EReduceViewController::~EReduceViewController() = default;

void EReduceViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    loadDefaultData();
    getTheEReduceAddressListWithV(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"),
                                  QStringLiteral("10"));
}

void EReduceViewController::loadDefaultData()
{
    view()->setBackgroundColor(PlanStyle::background());
    setTitle(QStringLiteral("冲抵物业费"), true);
    m_planTable->setPlans({});
    m_planTable->resetChoice();
    m_form = new OffsetAddressForm(this, {QStringLiteral("请确认冲抵历史欠费的地址:"), false}, [this] {
        getTheEReduceAddressListWithV(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"),
                                      QStringLiteral("10"));
    });
}

void EReduceViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}

void EReduceViewController::getTheEReduceAddressListWithV(const QString &v, const QString &isActivity,
                                                          const QString &page, const QString &pageSize)
{
    const QString path = QStringLiteral("/1.0/propertyAddress?v=%1&is_activity=%2&page=%3&pagesize=%4")
                             .arg(api::pathValue(v), api::pathValue(isActivity), api::pathValue(page),
                                  api::pathValue(pageSize));
    addRequestOperation(signRequestURL(path), {}, AddressListTag, Get);
}

QObject *EReduceViewController::freshAddressContext()
{
    delete m_addressContext.data();
    m_addressContext = new QObject(this);
    return m_addressContext;
}

void EReduceViewController::checkRepeatOrderWithSkyvaneUnit(const QString &unit)
{
    const QString path =
        QStringLiteral("/1.0/activity/checkRepeatOrder?model=PropertyActivity&skyvane_unit=") +
        api::pathValue(unit);
    sendTaggedRequest(
        signRequestURL(path), {}, RepeatTag, Get, freshAddressContext(),
        [this](const QJsonObject &data, int tag) { reponseDatas(data, tag); },
        [this](int tag, RequestOutcome outcome) { requestDidFinish(tag, outcome); });
}

void EReduceViewController::getCountDataWithRoomID(const QString &roomID, const QString &month,
                                                   const QString &communityID)
{
    const QString path = QStringLiteral("/1.0/balance/advancePayfee?v=1&room_id=%1&month=%2&community_id=%3")
                             .arg(api::pathValue(roomID), api::pathValue(month), api::pathValue(communityID));
    QObject *context = m_addressContext ? m_addressContext.data() : freshAddressContext();
    BaseHttpClient::get(
        BaseHttpClient::getAuthUrl(path, BaseHttpClient::Get), {}, context,
        [this](const QString &, const QJsonValue &reply) { monthFeeAnswered(reply); },
        // No loading HUD is up for this request, so the failure is shown as a mark of its own.
        [](const QString &, const pf::HttpError &error) { hud::showErrMsg(error.description, 1); });
}

void EReduceViewController::reponseDatas(const QJsonObject &data, int tag)
{
    if (m_form && m_form->handleReply(data, tag))
        return;
    if (tag != AddressListTag && tag != RepeatTag)
        return;
    if (ISNull::isNilOfSender(data)) {
        PlanTexts::toast(PlanTexts::kNetworkTrouble, 1);
        return;
    }
    if (tag == AddressListTag) {
        const QJsonArray list = data.value(QStringLiteral("addressList")).toArray();
        pf::log("~~~~~~~~data is %@ addresses", list.size());
        if (list.isEmpty()) {
            const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
            m_communityID = user ? user->community_id : QString();
            m_communityName = user ? user->communityName : QString();
            removeView(m_noAddressView);
            removeView(m_scrollView);
            createNoAddressView();
            return;
        }
        const QJsonObject first = list.first().toObject();
        m_paModel = recordWithDataDict<AddressListModel>(first);
        m_regionName = regionNames(first);
        m_communityID = m_paModel.community_id;
        m_communityName = m_paModel.communityName;
        m_bulidName = m_paModel.build;
        m_bulidID = m_paModel.build_id;
        m_roomName = m_paModel.room;
        m_roomID = m_paModel.room_id;
        m_skyvaneId = m_paModel.skyvane_id;
        removeView(m_noAddressView);
        removeView(m_scrollView);
        createScrollView();
        creatBaseView();
        checkRepeatOrderWithSkyvaneUnit(m_roomID);
        return;
    }
    const int verify = pf::intValue(data.value(QStringLiteral("verify")));
    pf::log("+++----+++isHaveReduce == %@", verify);
    if (verify != 0) {
        createHaveJoinReduceView();
        return;
    }
    getCountDataWithRoomID(m_roomID, QStringLiteral("1"), m_communityID);
}

void EReduceViewController::createNoAddressView()
{
    pf::View *form = m_form->createNoAddressView(m_communityID, m_communityName);
    view()->addSubview(form);
    m_noAddressView = form;
}

void EReduceViewController::createScrollView()
{
    const QRectF screen = pf::Screen::bounds();
    auto *scroll = new pf::ScrollView(QRectF(0, PlanTexts::top(), screen.width(), screen.height() - 64));
    scroll->setBackgroundColor(pf::Color::clear());
    view()->addSubview(scroll);
    m_scrollView = scroll;
    if (!rightButton())
        setRightButton(QStringLiteral("预存记录"));
}

void EReduceViewController::creatBaseView()
{
    if (!m_card) {
        m_card = new OffsetAddressCard(
            this, {QStringLiteral("冲抵物业费地址:"), QStringLiteral("增加冲抵物业费地址")},
            [this] { changeAddress(); }, [this] { addAddress(); });
    }
    m_card->build(m_scrollView);
    m_card->setAddress(m_communityName, m_bulidName, m_roomName, m_regionName);
}

void EReduceViewController::createHaveJoinReduceView()
{
    if (!m_scrollView)
        return;
    removePanels();
    const qreal w = pf::Screen::bounds().width();
    auto *band =
        pf::add(m_scrollView.data(), new pf::View(QRectF(0, 200, w, 100)), {.background = PlanStyle::band()});
    auto *text = pf::add(band, new pf::Label(QRectF(10, 0, w - 20, 100), kJoined),
                         {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
    text->setNumberOfLines(0);
    m_haveJoinReduceView = band;
}

void EReduceViewController::monthFeeAnswered(const QJsonValue &reply)
{
    if (reply.isUndefined() || reply.isNull() || (reply.isObject() && reply.toObject().isEmpty())) {
        hud::showNetworkError();
        return;
    }
    // Anything but a list carries no fee: counted as an empty list.
    const QJsonArray list = reply.isArray() ? reply.toArray() : QJsonArray();
    if (list.isEmpty())
        return;
    const QJsonObject first = list.first().toObject();
    m_needPayModel = recordWithDataDict<NeedPayModel>(first);
    m_monthReduceMoney = m_needPayModel.fee;
    QList<EReduceModel> plans;
    for (const QJsonValue &plan : first.value(QStringLiteral("activityList")).toArray())
        plans.append(EReduceModel::fromReply(plan.toObject(), EReduceModel::Earnings::AsSent));
    m_planTable->setPlans(plans);
    createhaveChargementAndNotYetJionTheReduceView();
    const QString line = QStringLiteral("每月冲抵物业费%1元").arg(m_monthReduceMoney);
    m_firstLabel->setAttributedText(PlanStyle::orangePart(line, m_monthReduceMoney, 30));
    if (pf::doubleValue(m_monthReduceMoney) == 0) {
        for (pf::View *subview : m_firstMiddleView->subviews()) {
            if (subview != m_firstLabel)
                subview->setHidden(true);
        }
        PlanTexts::toast(kZeroFee, 3);
    }
}

void EReduceViewController::removePanels()
{
    removeView(m_firstMiddleView);
    removeView(m_haveJoinReduceView);
}

void EReduceViewController::createhaveChargementAndNotYetJionTheReduceView()
{
    if (!m_scrollView)
        return;
    removePanels();
    const QRectF screen = pf::Screen::bounds();
    const qreal w = screen.width();
    const qreal h = 90 * qreal(m_planTable->plans().size()) + 70;
    m_scrollView->setContentSize(QSizeF(0, h + screen.height() - 60));
    auto *panel = pf::add(m_scrollView.data(), new pf::View(QRectF(0, 200, w, h + 130)),
                          {.background = pf::Color::clear()});
    m_firstMiddleView = panel;
    m_firstLabel =
        pf::add(panel, new pf::Label(QRectF(15, 0, w - 30, 30)), {.background = pf::Color::clear()});
    pf::add(panel, new pf::Label(QRectF(10, 50, w - 20, 20), QStringLiteral("选择您的预存周期")),
            {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
    pf::add(panel, new pf::ImageView(QRectF(0, 69, w, 1)))
        ->setImage(pf::Image::named(QStringLiteral("line3.png")));
    pf::TableView *table = m_planTable->makeTable(QRectF(0, 70, w, h));
    panel->addSubview(table);
    table->reloadData();
    auto *confirm = pf::add(panel, new pf::Button(QRectF(10, h + 90, w - 20, 40)),
                            {.textColor = pf::Color::whiteColor(), .tag = 100});
    confirm->setBackgroundImage(pf::Image::named(QStringLiteral("btn1.png")));
    confirm->setTitle(QStringLiteral("确认预存金额"));
    confirm->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { countTheMoney(); });
    m_confirmButton = confirm;
}

void EReduceViewController::rightButtonPressed(pf::Control *)
{
    recordButtonClicked();
}

void EReduceViewController::recordButtonClicked()
{
    auto records = std::make_unique<ERecordViewController>();
    records->activityType = kModel;
    pushIfNavigated(std::move(records));
}

void EReduceViewController::changeAddress()
{
    forbidRefresh();
    auto list = std::make_unique<EChangeCommunityViewController>();
    list->setEDelegate(this);
    pushIfNavigated(std::move(list));
}

void EReduceViewController::addAddress()
{
    forbidRefresh();
    auto form = std::make_unique<AddCommunityViewController>();
    form->setDelegate(this);
    form->isActivity = true;
    pushIfNavigated(std::move(form));
}

void EReduceViewController::countTheMoney()
{
    // With no plan there is nothing to hand over.
    const std::optional<EReduceModel> plan = m_planTable->chosen();
    if (!plan)
        return;
    PlanHandOver values;
    values.address = m_communityName + m_bulidName + m_roomName;
    values.monthReduceMoney = m_monthReduceMoney;
    values.reduceTime = std::nullopt;
    values.profit = plan->earnings;
    values.investMoney = plan->investMoney;
    values.startTime = plan->startTime;
    values.endTime = plan->endTime;
    values.communityRate = plan->communityRate;
    values.communityID = m_communityID;
    values.communityName = m_communityName;
    values.bulidName = m_bulidName;
    values.bulidID = m_bulidID;
    values.roomName = m_roomName;
    values.roomID = m_roomID;
    values.skyvaneId = m_skyvaneId;
    values.regionName = m_regionName;
    values.rateID = plan->ID;
    values.model = kModel;
    m_chosen = values;
    auto confirmation = std::make_unique<ECalculateViewController>();
    confirmation->handOver = values;
    pushIfNavigated(std::move(confirmation));
}

void EReduceViewController::sentCommunityID(const QString &communityID, const QString &communityName,
                                            const QString &bulidID, const QString &bulid,
                                            const QString &roomID, const QString &room,
                                            const QString &skyvaneId, const QString &regionsName,
                                            const QString &addressID)
{
    Q_UNUSED(addressID);
    m_communityID = communityID;
    m_communityName = communityName;
    m_bulidID = bulidID;
    m_bulidName = bulid;
    m_roomID = roomID;
    m_roomName = room;
    m_skyvaneId = skyvaneId;
    m_regionName = regionsName;
    if (m_card)
        m_card->setAddress(communityName, bulid, room, regionsName);
    removePanels();
    removeView(m_noAddressView);
    checkRepeatOrderWithSkyvaneUnit(m_roomID);
}

void EReduceViewController::addressListIsNullCreateTheNoAddressView()
{
    getTheEReduceAddressListWithV(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"),
                                  QStringLiteral("10"));
}

bool EReduceViewController::modificationFinish()
{
    getTheEReduceAddressListWithV(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"),
                                  QStringLiteral("10"));
    return true;
}
