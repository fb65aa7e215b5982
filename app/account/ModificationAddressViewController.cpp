/*
 * Runs one address form whose behaviour comes from modelMod. mode() picks the title, prefill and
 * room-prompt settings from a fixed table, and viewDidLoad lays the AddressCascade rows into a
 * container. finish validates the choice and then posts a payment address (mode 0), puts a
 * residence change (mode 1) or hands the names and ids back to the delegate (modes 2 to 4). Server
 * replies arrive in reponseDatas by tag, and tags this screen does not own go to the cascade.
 * After a save or a hand-back, the delegate's answer decides whether the form pops.
 */
#include "app/account/ModificationAddressViewController.h"

#include "app/account/AddressFormLayout.h"
#include "app/account/CustomerModel.h"
#include "app/common/AppStyle.h"
#include "app/common/ISNull.h"
#include "app/common/LMUserDetail.h"
#include "app/common/UserDefaultsHelper.h"
#include "app/net/ApiSupport.h"
#include "app/shell/Hud.h"
#include "platform/foundation/Describe.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>

using Level = AddressCascade::Level;

// One row of the mode table, indexed by modelMod.
struct ModificationAddressViewController::Mode {
    QString title;
    // Whether viewDidLoad loads the customer record to fill the rows.
    bool prefills;
    // Empty when the room is picked from a list.
    QString roomAlertTitle;
    // Whether back dismisses the presented flow instead of popping.
    bool backDismisses;
};

const ModificationAddressViewController::Mode *ModificationAddressViewController::mode() const
{
    static const Mode modes[] = {
        {QStringLiteral("更改缴费地址"), false, QString(), false},
        {QStringLiteral("修改地址"), true, QStringLiteral("修改房间号"), false},
        {QStringLiteral("设置缴费地址"), false, QStringLiteral("输入房间号"), false},
        {QStringLiteral("设置缴费地址"), true, QStringLiteral("输入房间号"), true},
        {QStringLiteral("设置冲缴地址"), true, QStringLiteral("输入房间号"), true},
    };
    // A mode outside 0 to 4 gets no entry; callers then fall back to no title, no prefill and the
    // "修改房间号" room prompt.
    return modelMod >= 0 && modelMod < qint64(std::size(modes)) ? &modes[modelMod] : nullptr;
}

ModificationAddressViewController::ModificationAddressViewController(qint64 mode) : modelMod(mode) {}
ModificationAddressViewController::~ModificationAddressViewController() = default;

void ModificationAddressViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(AppColor::formBackground());
    AddressCascade::Options options;
    // Only modes other than 0 let the room be typed through typeRoom; mode 0 picks it from a list.
    if (modelMod != 0) {
        options.buildingTag = AddressCascade::BuildTag;
        options.typeRoom = [this] { typeRoom(); };
    }
    m_cascade = new AddressCascade(this, std::move(options));

    // The container starts below the navigation bar, at 64 on system 7 and later and at 44 before,
    // and is always the screen height less 64.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    m_container = pf::add(view(), new pf::View(QRectF(0, top, pf::Screen::bounds().width(),
                                                      pf::Screen::bounds().height() - 64)));
    addressform::addHeading(m_container, QStringLiteral("请设置地址"));
    if (modelMod == 0)
        addressform::addRows(m_cascade, m_container, Level::Room);
    else
        addressform::addRows(m_cascade, m_container, Level::Room, QStringLiteral("inputText"),
                             QStringLiteral("请选择房间号"));
    pf::Button *finishButton = addressform::addFinishButton(
        m_container, 316, QStringLiteral("finish"), QStringLiteral("finish_click"), [this] { finish(); });
    // Mode 0's payment tips go 10 points below the finish button's bottom edge.
    if (modelMod == 0)
        addressform::addTips(m_container, finishButton->frame().bottom() + 10, addressform::kPaymentTips);

    const Mode *current = mode();
    // The rows are already built, so an unknown mode still shows the form, only without a title or
    // prefill.
    if (!current)
        return;
    setTitle(current->title, true);
    // Modes 1, 3 and 4 load the customer record; its reply comes back under kPrefillTag.
    if (current->prefills)
        addRequestOperation(signRequestURL(QStringLiteral("/1.0/customer")), {}, kPrefillTag, Get);
}

void ModificationAddressViewController::reponseDatas(const QJsonObject &data, int tag)
{
    if (tag == kPrefillTag)
        prefill(data);
    else if (tag == kSaveTag && data.contains(QStringLiteral("id"))) {
        AddressCascade::toast(QStringLiteral("保存成功"));
        // The form pops only when the delegate takes the call; the default answer false keeps it
        // open.
        if (m_delegate && m_delegate->modificationFinish())
            pop();
    } else {
        m_cascade->handleReply(data, tag);
    }
}

void ModificationAddressViewController::prefill(const QJsonObject &data)
{
    QJsonArray rows;
    // Uses the first of these keys that holds an array and looks no further; if none does, nothing
    // is filled.
    for (const char *key : {"regions", "communitys", "builds", "buildings", "units"}) {
        if (data.value(QLatin1String(key)).isArray()) {
            rows = data.value(QLatin1String(key)).toArray();
            break;
        }
    }
    if (rows.isEmpty())
        return;
    // The levels from Province through District come from the array's rows, indexed by level and
    // bounded by the array size, so a two-row array fills only the levels at index 0 and 1.
    for (int level = Level::Province; level <= Level::District && level < rows.size(); ++level) {
        const QJsonObject row = rows.at(level).toObject();
        m_cascade->setText(Level(level), pf::describe(row.value(QStringLiteral("name"))));
        m_cascade->setId(Level(level), pf::describe(row.value(QStringLiteral("id"))));
    }
    // Community and building come from the customer record; their ids are set only when a name is
    // present, so an empty name leaves the earlier id in place. The room text doubles as its id.
    const CustomerModel customer = recordWithDataDict<CustomerModel>(data);
    m_cascade->setText(Level::Community, customer.community_name);
    if (!customer.community_name.isEmpty())
        m_cascade->setId(Level::Community, customer.community_id);
    m_cascade->setText(Level::Building, customer.build_name);
    if (!customer.build_name.isEmpty())
        m_cascade->setId(Level::Building, customer.build_id);
    m_cascade->setText(Level::Room, customer.room);
    m_cascade->setId(Level::Room, customer.room);
}

void ModificationAddressViewController::typeRoom()
{
    const Mode *current = mode();
    auto *alert = new pf::AlertView(current ? current->roomAlertTitle : QStringLiteral("修改房间号"),
                                    QString(""), nullptr, QStringLiteral("取消"), {QStringLiteral("确定")});
    alert->setAlertViewStyle(pf::AlertView::Style::PlainTextInput);
    // The alert may outlive this screen, so the callback checks the weak pointer before touching
    // the cascade.
    QPointer<ModificationAddressViewController> self(this);
    alert->clicked = [self, alert](int index) {
        // Only the confirm button, the first other button, takes the typed text; cancel leaves the
        // room as it was. The room id is not changed.
        if (self && index == alert->firstOtherButtonIndex())
            self->m_cascade->setText(Level::Room, alert->textFieldAtIndex(0)->text());
    };
    m_roomAlert = alert;
    alert->show();
}

pf::AlertView *ModificationAddressViewController::roomAlert() const
{
    return m_roomAlert;
}

void ModificationAddressViewController::finish()
{
    // Mode 1 sends the change without any of the checks below.
    if (modelMod == 1) {
        saveChange();
        return;
    }
    // Stops at the first level up to the community that has nothing chosen and names that level.
    if (const std::optional<Level> missing = m_cascade->firstMissing(Level::Community)) {
        AddressCascade::toast(AddressCascade::missingText(*missing));
        return;
    }
    if (!m_cascade->isChosen(Level::Building)) {
        AddressCascade::toast(AddressCascade::missingText(Level::Building));
        return;
    }
    // Mode 0 needs a room picked from the list; the other modes accept any typed room text. For
    // example, in mode 2 a typed "301" passes even though no room id is set.
    const bool roomMissing =
        modelMod == 0 ? !m_cascade->isChosen(Level::Room) : m_cascade->text(Level::Room).isEmpty();
    if (roomMissing) {
        AddressCascade::toast(AddressCascade::missingText(Level::Room));
        return;
    }
    if (modelMod == 0) {
        const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
        // The customer field is the stored user's name, or the empty text when no user is stored.
        const BaseHttpClient::Params form = {
            {QStringLiteral("community_id"), m_cascade->id(Level::Community)},
            {QStringLiteral("skyvane_id"), m_cascade->skyvane()},
            {QStringLiteral("build"), m_cascade->text(Level::Building)},
            {QStringLiteral("room"), m_cascade->text(Level::Room)},
            {QStringLiteral("customer"), user ? user->name : QString("")},
            {QStringLiteral("build_id"), m_cascade->id(Level::Building)},
            {QStringLiteral("room_id"), m_cascade->id(Level::Room)},
        };
        // A second tap while the address is being saved does nothing, so it is saved once.
        m_requests.send(kSaveTag,
                        {.type = Post, .path = QStringLiteral("/1.0/propertyAddress"), .form = form},
                        [this](const QJsonObject &data) { reponseDatas(data, kSaveTag); });
        return;
    }
    // Modes 2, 3 and 4 end here.
    handBack();
}

void ModificationAddressViewController::handBack()
{
    QStringList names;
    QStringList ids;
    // One name and one id per level, in level order, for all kLevelCount levels.
    for (int level = Level::Province; level < AddressCascade::kLevelCount; ++level) {
        names.append(m_cascade->text(Level(level)));
        ids.append(m_cascade->id(Level(level)));
    }
    if (m_delegate && m_delegate->addAddressFinshSelectedArrayName(names, ids))
        pop();
}

void ModificationAddressViewController::saveChange()
{
    // The values are read now, before the request is sent.
    const QString communityId = m_cascade->id(Level::Community);
    const QString buildId = m_cascade->id(Level::Building);
    const QString room = m_cascade->text(Level::Room);
    // A second tap while the change is on its way does nothing.
    m_requests.send(
        kChangeTag, ScreenRequests::Look{},
        [&](QObject *context, BaseHttpClient::Suc suc, BaseHttpClient::Failure failure) {
            api::put(QStringLiteral("/1.0/customer/community"),
                     {{QStringLiteral("community_id"), communityId},
                      {QStringLiteral("build_id"), buildId},
                      {QStringLiteral("room"), room},
                      {QStringLiteral("name"), cognomen}},
                     {context, std::move(suc), std::move(failure)});
        },
        [this](const QJsonObject &reply) { changeAnswered(reply); });
}

// Handles the reply to the residence change.
void ModificationAddressViewController::changeAnswered(const QJsonObject &data)
{
    // An empty reply counts as a network error and a reply without "id" as bad data; in both cases
    // nothing is stored and the form stays open.
    if (ISNull::isNilOfSender(data)) {
        hud::showNetworkError();
        return;
    }
    if (ISNull::isNilOfSender(data.value(QStringLiteral("id")))) {
        AddressCascade::toast(QStringLiteral("请求数据错误，请重新提交！"));
        return;
    }
    AddressCascade::toast(QStringLiteral("修改成功！"));
    const CustomerModel customer = recordWithDataDict<CustomerModel>(data);
    // The changed residence is written to user defaults under these keys.
    UserDefaultsHelper::setStringForKey(customer.build_name, QStringLiteral("buildName"));
    UserDefaultsHelper::setStringForKey(customer.community_name, QStringLiteral("communityName"));
    UserDefaultsHelper::setStringForKey(customer.community_id, QStringLiteral("communityId"));
    UserDefaultsHelper::setStringForKey(customer.room, QStringLiteral("room"));
    // Unlike the payment-address save, this pops whatever the delegate answers.
    if (m_delegate)
        m_delegate->modificationFinish();
    pop();
}

void ModificationAddressViewController::pop()
{
    // The flag is false only for modes 3 and 4.
    popIfNavigated(modelMod != 3 && modelMod != 4);
}

void ModificationAddressViewController::backPressed(pf::Control *)
{
    const Mode *current = mode();
    // Modes 3 and 4 close the whole presented flow; every other mode, an unknown one included,
    // just pops.
    if (current && current->backDismisses) {
        dismissViewController(true);
        return;
    }
    popIfNavigated();
}
