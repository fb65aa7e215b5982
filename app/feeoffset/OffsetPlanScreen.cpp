/*
 * Runs the shared offset-plan screen. On load it sets the title, an empty plan table and the
 * address form, then asks for the first page of offset addresses. The address-list reply either
 * builds the no-address form, prefilled from the stored user detail, or copies the list's first
 * entry into the m_ address fields, rebuilds the scroll view and address card, and calls the
 * kind's addressShown. A choice in the change-community list arrives through sentCommunityID,
 * which replaces the same fields and calls addressChosen. Adding or editing an address only asks
 * for the list again. countTheMoney turns the chosen plan and the current address into a
 * PlanHandOver for the confirmation screen.
 */
#include "app/feeoffset/OffsetPlanScreen.h"

#include "app/account/AddCommunityViewController.h"
#include "app/common/ISNull.h"
#include "app/common/LMUserDetail.h"
#include "app/feeoffset/ECalculateViewController.h"
#include "app/feeoffset/EChangeCommunityViewController.h"
#include "app/feeoffset/ERecordViewController.h"
#include "app/feeoffset/PlanStyle.h"
#include "app/feeoffset/PlanTexts.h"
#include "app/net/ApiSupport.h"
#include "app/propertyfee/records/RegionNames.h"
#include "app/shell/PVAppDelegate.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>

namespace {

// Clears the app delegate's refresh flag before an address screen is pushed, and does nothing when
// there is no shared delegate.
void forbidRefresh()
{
    if (PVAppDelegate *delegate = PVAppDelegate::sharedAppDelegate())
        delegate->setIsRefashRequest(false);
}

} // namespace

// m_differences is a reference, so the Differences passed in must outlive the screen.
OffsetPlanScreen::OffsetPlanScreen(const Differences &differences, const EReduceCell::Look &look)
    : m_differences(differences)
{
    // The table is built once here; loadDefaultData only empties it and resets its choice.
    m_planTable = new PlanTable(this, look);
}

OffsetPlanScreen::~OffsetPlanScreen() = default;

void OffsetPlanScreen::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // Must run before askAddresses, because the address reply's no-address path builds its view
    // from m_form, which is created in loadDefaultData.
    loadDefaultData();
    askAddresses();
}

void OffsetPlanScreen::loadDefaultData()
{
    view()->setBackgroundColor(PlanStyle::background());
    setTitle(m_differences.title, true);
    // Starts with no plan rows and no chosen row, so countTheMoney does nothing until a plan is
    // chosen.
    m_planTable->setPlans({});
    m_planTable->resetChoice();
    // Kinds without recordsButtonAtStart get this button in createScrollView, once an address is
    // shown.
    if (m_differences.recordsButtonAtStart)
        setRightButton(QStringLiteral("预存记录"));
    // The form's callback asks for the address list again, so a first address saved in the form
    // replaces the form with the address card.
    m_form = new OffsetAddressForm(this, {m_differences.formHeading, m_differences.savedAsSuccessMark},
                                   [this] { askAddresses(); });
}

void OffsetPlanScreen::backPressed(pf::Control *)
{
    popIfNavigated();
}

void OffsetPlanScreen::askAddresses()
{
    // Fixed query: v=2 and is_activity=1, page 1 with ten entries per page. Only the first entry
    // of the reply is used.
    getTheEReduceAddressListWithV(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"),
                                  QStringLiteral("10"));
}

void OffsetPlanScreen::getTheEReduceAddressListWithV(const QString &v, const QString &isActivity,
                                                     const QString &page, const QString &pageSize)
{
    // The kind's hook runs before the request goes out.
    addressesAsked();
    const QString path = QStringLiteral("/1.0/propertyAddress?v=%1&is_activity=%2&page=%3&pagesize=%4")
                             .arg(api::pathValue(v), api::pathValue(isActivity), api::pathValue(page),
                                  api::pathValue(pageSize));
    // The reply is handled under AddressListTag in reponseDatas.
    addRequestOperation(signRequestURL(path), {}, AddressListTag, Get);
}

void OffsetPlanScreen::checkRepeatOrderWithSkyvaneUnit(const QString &unit)
{
    const QString path = QStringLiteral("/1.0/activity/checkRepeatOrder?model=%1&skyvane_unit=%2")
                             .arg(api::pathValue(m_differences.model), api::pathValue(unit));
    // Each check takes a fresh reply context, which replaces the context of any earlier check or
    // address. Both the reply and the finish notice are routed back into this screen.
    sendTaggedRequest(
        signRequestURL(path), {}, RepeatTag, Get, freshAddressContext(),
        [this](const QJsonObject &data, int tag) { reponseDatas(data, tag); },
        [this](int tag, RequestOutcome outcome) { requestDidFinish(tag, outcome); });
}

void OffsetPlanScreen::reponseDatas(const QJsonObject &data, int tag)
{
    // Any other tag belongs to the kind and goes to screenReply before the empty-reply test, so a
    // kind also sees its own empty replies.
    if (tag != AddressListTag && tag != RepeatTag) {
        screenReply(data, tag);
        return;
    }
    // An empty reply to either shared tag only shows a toast; the views stay as they were.
    if (ISNull::isNilOfSender(data)) {
        PlanTexts::toast(PlanTexts::kNetworkTrouble, 1);
        return;
    }
    if (tag == AddressListTag)
        addressListAnswered(data);
    else
        repeatAnswered(data);
}

void OffsetPlanScreen::addressListAnswered(const QJsonObject &data)
{
    const QJsonArray list = data.value(QStringLiteral("addressList")).toArray();
    pf::debugLog("offset addresses: %@", list.size());
    // Whatever was asked about the address shown so far no longer counts.
    freshAddressContext();
    // No address yet: the form opens with the user's own community, or with empty texts when there
    // is no stored user detail.
    if (list.isEmpty()) {
        const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
        m_communityID = user ? user->community_id : QString();
        m_communityName = user ? user->communityName : QString();
        // Both views go first, so a second reply never stacks two views. removeView also sets the
        // pointer to null.
        removeView(m_noAddressView);
        removeView(m_scrollView);
        createNoAddressView();
        return;
    }
    const QJsonObject first = list.first().toObject();
    m_paModel = recordWithDataDict<AddressListModel>(first);
    // The region name comes from the raw entry, not from the parsed model.
    m_regionName = regionNames(first);
    m_communityID = m_paModel.community_id;
    m_communityName = m_paModel.communityName;
    m_bulidName = m_paModel.build;
    m_bulidID = m_paModel.build_id;
    m_roomName = m_paModel.room;
    m_roomID = m_paModel.room_id;
    m_skyvaneId = m_paModel.skyvane_id;
    m_addressID = m_paModel.oid;
    removeView(m_noAddressView);
    removeView(m_scrollView);
    createScrollView();
    // The card is created once but rebuilt onto each new scroll view.
    creatBaseView();
    addressShown();
}

void OffsetPlanScreen::createNoAddressView()
{
    pf::View *form = m_form->createNoAddressView(m_communityID, m_communityName);
    view()->addSubview(form);
    m_noAddressView = form;
}

void OffsetPlanScreen::createScrollView()
{
    const QRectF screen = pf::Screen::bounds();
    // The view starts at PlanTexts::top(), and its height is the screen height minus 64.
    auto *scroll = new pf::ScrollView(QRectF(0, PlanTexts::top(), screen.width(), screen.height() - 64));
    scroll->setBackgroundColor(pf::Color::clear());
    view()->addSubview(scroll);
    m_scrollView = scroll;
    // Adds the records button only when none exists yet, so kinds that added it at start keep a
    // single button.
    if (!rightButton())
        setRightButton(QStringLiteral("预存记录"));
}

void OffsetPlanScreen::creatBaseView()
{
    // The card's two callbacks lead to changeAddress and addAddress.
    if (!m_card) {
        m_card = new OffsetAddressCard(
            this, m_differences.card, [this] { changeAddress(); }, [this] { addAddress(); });
    }
    m_card->build(m_scrollView);
    m_card->setAddress(m_communityName, m_bulidName, m_roomName, m_regionName);
}

void OffsetPlanScreen::createHaveJoinReduceView()
{
    // The notice lives only on the address view; when no address is shown there is nothing to put
    // it on.
    if (!m_scrollView)
        return;
    // The kind's panels and any earlier notice are removed first, so the band at y 200 (100 high,
    // full width) is alone there. Its label is inset 10 on each side and wraps over as many lines
    // as the text needs.
    removePanels();
    removeView(m_haveJoinReduceView);
    const qreal w = pf::Screen::bounds().width();
    auto *band =
        pf::add(m_scrollView.data(), new pf::View(QRectF(0, 200, w, 100)), {.background = PlanStyle::band()});
    auto *text = pf::add(band, new pf::Label(QRectF(10, 0, w - 20, 100), kJoined),
                         {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
    text->setNumberOfLines(0);
    m_haveJoinReduceView = band;
}

void OffsetPlanScreen::rightButtonPressed(pf::Control *)
{
    recordButtonClicked();
}

void OffsetPlanScreen::recordButtonClicked()
{
    auto records = std::make_unique<ERecordViewController>();
    // The records screen is given this kind's model.
    records->activityType = m_differences.model;
    pushIfNavigated(std::move(records));
}

void OffsetPlanScreen::changeAddress()
{
    forbidRefresh();
    auto list = std::make_unique<EChangeCommunityViewController>();
    list->setEDelegate(this);
    pushIfNavigated(std::move(list));
}

void OffsetPlanScreen::addAddress()
{
    forbidRefresh();
    auto form = std::make_unique<AddCommunityViewController>();
    form->setDelegate(this);
    form->isActivity = true;
    pushIfNavigated(std::move(form));
}

void OffsetPlanScreen::countTheMoney()
{
    // With no plan there is nothing to hand over.
    const std::optional<EReduceModel> plan = m_planTable->chosen();
    // The plan is read before any address field is used. All of them may still be empty texts when
    // no address was shown.
    if (!plan)
        return;
    PlanHandOver values;
    // Joined with no separator. For example, community "A", building "3" and room "101" give
    // "A3101".
    values.address = m_communityName + m_bulidName + m_roomName;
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
    values.model = m_differences.model;
    // The kind's figures are added after the shared ones, so a kind can also overwrite a shared
    // field.
    completeHandOver(values);
    // Keeps a copy of exactly what the confirmation received.
    m_chosen = values;
    auto confirmation = std::make_unique<ECalculateViewController>();
    confirmation->handOver = values;
    pushIfNavigated(std::move(confirmation));
}

void OffsetPlanScreen::sentCommunityID(const QString &communityID, const QString &communityName,
                                       const QString &bulidID, const QString &bulid, const QString &roomID,
                                       const QString &room, const QString &skyvaneId,
                                       const QString &regionsName, const QString &addressID)
{
    m_communityID = communityID;
    m_communityName = communityName;
    m_bulidID = bulidID;
    m_bulidName = bulid;
    m_roomID = roomID;
    m_roomName = room;
    m_skyvaneId = skyvaneId;
    m_regionName = regionsName;
    m_addressID = addressID;
    // A new context makes replies about the previous address be dropped. The kind's panels, the
    // notice and the no-address view go before addressChosen, but the card and scroll view stay.
    freshAddressContext();
    removePanels();
    removeView(m_haveJoinReduceView);
    removeView(m_noAddressView);
    addressChosen();
}

void OffsetPlanScreen::addressListIsNullCreateTheNoAddressView()
{
    // The delegate's empty-list callback and modificationFinish both only reload the address list.
    askAddresses();
}

bool OffsetPlanScreen::modificationFinish()
{
    askAddresses();
    // Always reports success.
    return true;
}
