/*
 * Lets a resident set their address in a popup over the screen: five picker rows (province, city,
 * district, community, building) each open a list loaded from the server under the id picked in
 * the row above, two typed rows take the unit number and owner name, and the confirm button sends
 * community, building, room and name. A countdown started at construction fades the popup out and
 * posts kSetUserAddress unless a touch on a row or field stops it first. m_listRequest numbers
 * each list request, and only the reply to the list still open is shown. finish posts the same
 * notification and then tells the delegate, checking after each call that the view still exists.
 */
#include "app/account/UserAddressView.h"

#include "app/account/AddressCascade.h"
#include "app/common/AppStyle.h"
#include "app/common/LMUserDetail.h"
#include "app/common/NotificationNames.h"
#include "app/common/ReplyText.h"
#include "app/common/StringHelper.h"
#include "app/net/LMAddressAPI.h"
#include "app/shell/Hud.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewProps.h"
#include "platform/ui/Window.h"

namespace {

const QString kArrowDown = QStringLiteral("arrow_down.png");
const QString kArrowUp = QStringLiteral("arrow_up.png");
const QString kCellID = QStringLiteral("cellID");

// The list's reply key, by kind; its title and the message for a missing choice are the cascade's.
const QString kListKey[] = {QStringLiteral("regions"), QStringLiteral("regions"), QStringLiteral("regions"),
                            QStringLiteral("communitys"), QStringLiteral("builds")};

// Province through Building are used as one unbroken range; any other value, such as the None
// reset or another button's tag, is rejected.
bool isPicker(quint32 type)
{
    return type >= UserAddressView::Province && type <= UserAddressView::Building;
}

// The cascade's level of a picker kind.
AddressCascade::Level levelOf(quint32 type)
{
    // Province becomes the first level and each later kind one higher, so the enum order must
    // follow the cascade's; e.g. Community minus Province gives level 3.
    return AddressCascade::Level(type - UserAddressView::Province);
}

} // namespace

UserAddressView::UserAddressView(const QRectF &frame) : pf::View(frame)
{
    // A translucent backdrop over the whole view; touches on it reach touchesBegan.
    setBackgroundColor(pf::Color::white(0, 0.7f));
    setUserInteractionEnabled(true);
    buildViews();
    pf::NotificationCenter::defaultCenter().addObserver(
        this, QString(pf::Keyboard::WillChangeFrameNotification),
        [this](const pf::Notification &note) { keyboardWillChangeFrame(note); });
    // The next resident never finds the last one's popup, nor saves an address as him.
    pf::NotificationCenter::defaultCenter().addObserver(
        this, AppNotification::kResidentLeft, [this](const pf::Notification &) { touchesBegan({}); });
    // Starts at once, so the popup closes by itself unless the resident touches a row or field.
    startCountdown();
}

UserAddressView::~UserAddressView()
{
    stopTimer();
    // The table's callbacks are cut so it cannot call back into this view while it is being
    // destroyed.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
    // Drops both observers added in the constructor.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

void UserAddressView::buildViews()
{
    const QSizeF size = bounds().size();
    // The panel is 100 points shorter than the view on a 480-high screen and 200 shorter on
    // others; e.g. a 568-high view gets a 368-high panel.
    const qreal panelHeight = size.height() - (pf::Screen::bounds().height() == 480 ? 100 : 200);
    m_centerView = pf::add(this, new pf::View(QRectF(15, 60, size.width() - 30, panelHeight)),
                           {.background = pf::Color::rgba(8.0f / 9, 8.0f / 9, 8.0f / 9), .cornerRadius = 8});
    const qreal w = m_centerView->bounds().width();
    // h is the width of each half row with a 20-point gap between them; e.g. a 290-wide panel
    // gives h 120, province at x 15 and city at x 155.
    const qreal h = (w - 50) / 2;

    pf::add(m_centerView, new pf::Label(QRectF(30, 15, w - 40, 25), QStringLiteral("设置您的地址:")),
            {.font = pf::Font::systemFont(15)});

    addPickerRow(Province, QRectF(15, 50, h, kRowHeight), h - 10);
    addPickerRow(City, QRectF(h + 35, 50, h, kRowHeight), 2 * h + 10);
    addPickerRow(District, QRectF(15, 90, w - 30, kRowHeight), w - 40);
    addPickerRow(Community, QRectF(15, 130, w - 30, kRowHeight), w - 40);
    addPickerRow(Building, QRectF(15, 170, w - 30, kRowHeight), w - 40);
    // textFieldShouldBeginEditing already refuses typing in every picker field; the city field
    // also takes no touches at all.
    row(City).field->setUserInteractionEnabled(false);
    m_unitNumber = addTypedRow(210, QStringLiteral("输入小区单元号"));
    m_ownerName = addTypedRow(250, QStringLiteral("输入业主姓名"));

    m_sureBtn = pf::add(m_centerView, new pf::Button(QRectF(15, 300, w - 30, 35)),
                        {.textColor = pf::Color::whiteColor(), .font = pf::Font::systemFont(15)});
    m_sureBtn->setBackgroundImage(pf::Image::named(QStringLiteral("login_btn_lgn.png")));
    m_sureBtn->setTitle(QStringLiteral("确定"));
    m_sureBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { sureBtnClick(); });

    // Starts hidden and zero high; addAddress places it under the opened row and grows it.
    m_tableView = pf::add(m_centerView, new pf::TableView(QRectF(15, 0, w - 30, 0)),
                          {.background = pf::Color::lightGray(), .hidden = true});
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);

    // Waits just below the screen's bottom edge until keyboardWillChangeFrame brings it up.
    m_keyboardHideBtn = pf::add(this, new pf::Button(QRectF(10, pf::Screen::bounds().height(), 30, 30)));
    m_keyboardHideBtn->setImage(pf::Image::named(QStringLiteral("keyboard_down.png")));
    m_keyboardHideBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { hideKeyboardClick(); });

    // Only the texts are filled from the saved profile; the rows' ids stay empty until a list pick
    // sets them.
    if (LMUserDetail::isLogin()) {
        if (const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail()) {
            row(Community).field->setText(user->communityName);
            row(Building).field->setText(user->buildName);
            m_unitNumber->setText(user->room);
            m_ownerName->setText(user->name);
        }
    }
}

void UserAddressView::addPickerRow(AddressType type, const QRectF &background, qreal arrowX)
{
    PickerRow &picker = row(type);
    // Kept so addAddress can open the list 40 points below this row.
    picker.background = background;
    pf::add(m_centerView, new pf::ImageView(background))
        ->setImage(pf::Image::named(QStringLiteral("login_input.png")));
    // The field is inset 10 from the row and 40 narrower, leaving room for the arrow.
    picker.field = pf::add(
        m_centerView,
        new pf::TextField(QRectF(background.x() + 10, background.y(), background.width() - 40, kRowHeight)),
        {.font = AppFont::note(), .placeholder = AddressCascade::listTitle(levelOf(type))});
    picker.field->setDelegate(this);
    picker.arrow = pf::add(m_centerView, new pf::ImageView(QRectF(arrowX, background.y() + 5, 20, 20)));
    picker.arrow->setImage(pf::Image::named(kArrowDown));
    // A transparent button over the whole row takes the taps, tagged with its kind so addAddress
    // can read it back.
    picker.button = pf::add(m_centerView, new pf::Button(background),
                            {.background = pf::Color::clear(), .tag = int(type)});
    picker.button->setAdjustsImageWhenHighlighted(false);
    picker.button->addTarget(pf::Control::TouchUpInside,
                             [this, type](pf::Control *) { addAddress(row(type).button); });
}

// Typed rows span the panel width at the given y, with the field inset 10 from its background.
pf::TextField *UserAddressView::addTypedRow(qreal y, const QString &placeholder)
{
    const qreal w = m_centerView->bounds().width();
    pf::add(m_centerView, new pf::ImageView(QRectF(15, y, w - 30, kRowHeight)))
        ->setImage(pf::Image::named(QStringLiteral("login_input.png")));
    auto *field = pf::add(m_centerView, new pf::TextField(QRectF(25, y, w - 70, kRowHeight)),
                          {.font = AppFont::note(), .placeholder = placeholder});
    field->setDelegate(this);
    return field;
}

pf::TextField *UserAddressView::field(AddressType type) const
{
    // Non-picker kinds get null rather than a look-up outside the rows.
    return isPicker(type) ? row(type).field.data() : nullptr;
}

pf::Button *UserAddressView::button(AddressType type) const
{
    return isPicker(type) ? row(type).button.data() : nullptr;
}

pf::ImageView *UserAddressView::arrow(AddressType type) const
{
    return isPicker(type) ? row(type).arrow.data() : nullptr;
}

QString UserAddressView::idOf(AddressType type) const
{
    return isPicker(type) ? row(type).id : QString();
}

// The closing countdown runs on the main thread's scheduler: it ticks at once, then every second.

void UserAddressView::startCountdown()
{
    // tick runs once right away and takes one off; e.g. with kCountdown 3 the count reads 2, 1, 0
    // and the fade starts on the tick three seconds in.
    m_timeout = kCountdown;
    m_timer = pf::Timer::every(1.0, this, [this] { tick(); });
    tick();
}

void UserAddressView::tick()
{
    if (m_timeout > 0) {
        --m_timeout;
        return;
    }
    // From here stopTimer no longer cancels, because m_fading is set and the popup is on its way
    // out.
    m_timer.cancel();
    m_fading = true;
    QPointer<UserAddressView> self(this);
    pf::Animation::animate(
        kFade, [self] { self->setAlpha(0); },
        [self](bool) {
            // The notification is skipped when the view was destroyed during the fade.
            if (self)
                pf::NotificationCenter::defaultCenter().post(AppNotification::kSetUserAddress,
                                                             QStringLiteral("2"));
        });
}

void UserAddressView::stopTimer()
{
    // Once the fade has begun, touches can no longer stop it.
    if (!m_fading)
        m_timer.cancel();
}

// Picker rows

void UserAddressView::addAddress(pf::Button *sender)
{
    // Ignores a null sender or a tag outside the picker kinds.
    if (!sender)
        return;
    const auto type = AddressType(sender->tag());
    if (!isPicker(type))
        return;
    stopTimer();
    hideKeyboardClick();
    PickerRow &picker = row(type);
    // A second tap on the open row closes its list; a tap on a selected button that is not the
    // open row does nothing.
    if (sender->isSelected()) {
        if (m_addressType != type)
            return;
        picker.arrow->setImage(pf::Image::named(kArrowDown));
        hideTabelView();
        m_addressType = None;
        sender->setSelected(false);
        return;
    }
    // While any list is open, taps on other closed rows are ignored until it closes.
    if (!m_tableView->isHidden())
        return;
    // A row opens only when the row above has text; e.g. tapping Community with District empty
    // shows District's missing message.
    if (type != Province) {
        const PickerRow &above = row(AddressType(type - 1));
        if (StringHelper::trim(above.field->text()).isEmpty()) {
            alert(AddressCascade::missingText(levelOf(type - 1)));
            return;
        }
    }
    picker.arrow->setImage(pf::Image::named(kArrowUp));
    // Every row below is emptied, since its choice depended on this one; their stored ids are left
    // as they were.
    for (quint32 lower = type + 1; lower <= Building; ++lower)
        row(AddressType(lower)).field->setText(QString());
    // The province list needs no parent; every other list is asked for under the id picked in the
    // row above.
    m_addressID = type == Province ? QString() : row(AddressType(type - 1)).id;
    m_addressType = type;
    // Old rows are dropped before the request so they never show while the new list loads.
    m_dataArray = {};
    m_tableView->reloadData();
    requestList(type);

    // The list starts zero high 40 points below the row's top and grows to kListHeight.
    QRectF frame(15, picker.background.y() + 40, m_centerView->bounds().width() - 30, 0);
    m_tableView->setFrame(frame);
    m_tableView->setHidden(false);
    m_centerView->bringSubviewToFront(m_tableView);
    frame.setHeight(kListHeight);
    QPointer<pf::TableView> list = m_tableView;
    pf::Animation::animate(kListAnimation, [list, frame] { list->setFrame(frame); });
    sender->setSelected(true);
}

void UserAddressView::requestList(AddressType type)
{
    // Each request gets a new number; both callbacks compare it to m_listRequest, so a reply to a
    // list that was closed or replaced since is dropped.
    const quint64 request = ++m_listRequest;
    auto suc = [this, type, request](const QString &, const QJsonObject &reply) {
        showList(type, reply, request);
    };
    auto failed = [this, request](const QString &, const pf::HttpError &error) {
        if (request == m_listRequest)
            hud::showErrMsg(error.description, 1);
    };
    switch (type) {
    case Province:
        LMAddressAPI::getRegionWithBlockSuc(this, suc, failed);
        break;
    case City:
    // City and district lists both come from the region list under the parent id.
    case District:
        LMAddressAPI::getRegionWithParentId(m_addressID, this, suc, failed);
        break;
    case Community:
        LMAddressAPI::getCommunityWithRegionID(m_addressID, this, suc, failed);
        break;
    // From addAddress only Building reaches here; it asks for the buildings of the picked
    // community.
    default:
        LMAddressAPI::getBuildNameWithCommunityID(m_addressID, this, suc, failed);
        break;
    }
}

void UserAddressView::showList(AddressType type, const QJsonObject &reply, quint64 request)
{
    // Only the reply to the list open now is shown, and it replaces the rows.
    if (request != m_listRequest || m_addressType != type || m_tableView->isHidden())
        return;
    // An empty reply leaves the list empty and its title unchanged.
    if (reply.isEmpty())
        return;
    m_tabelViewTile = AddressCascade::listTitle(levelOf(type));
    // Read under the kind's key, indexed by kind minus one; e.g. Community reads "communitys", and
    // a missing key gives an empty list.
    m_dataArray = reply.value(kListKey[type - 1]).toArray();
    m_tableView->reloadData();
}

void UserAddressView::hideTabelView()
{
    // Bumped first so any list reply still in flight is dropped.
    ++m_listRequest;
    m_tableView->setHidden(true);
    m_centerView->bringSubviewToFront(m_tableView);
    QRectF frame = m_tableView->frame();
    frame.setHeight(0);
    QPointer<UserAddressView> self(this);
    pf::Animation::animate(
        kListAnimation, [self, frame] { self->m_tableView->setFrame(frame); },
        [self](bool) {
            // If a list was reopened during the closing animation, its rows and title are left
            // alone.
            if (!self || !self->m_tableView->isHidden())
                return;
            self->m_dataArray = {};
            self->m_tableView->reloadData();
            self->m_tabelViewTile.clear();
            QRectF top = self->m_tableView->frame();
            // Moved back to the top once closed; addAddress sets the frame again before showing
            // it.
            top.moveTop(0);
            self->m_tableView->setFrame(top);
        });
}

int UserAddressView::numberOfRowsInSection(pf::TableView *, int)
{
    return int(m_dataArray.size());
}

pf::TableViewCell *UserAddressView::cellForRowAtIndexPath(pf::TableView *tableView,
                                                          const pf::IndexPath &indexPath)
{
    pf::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kCellID);
    if (!cell) {
        cell = new pf::TableViewCell(pf::TableViewCell::Style::Default, kCellID);
        cell->textLabel()->setFont(pf::Font::systemFont(14));
    }
    // Each row shows the item's "name"; an item without one shows empty text.
    cell->textLabel()->setText(
        m_dataArray.at(indexPath.row).toObject().value(QLatin1String("name")).toString());
    return cell;
}

QString UserAddressView::titleForHeaderInSection(pf::TableView *, int)
{
    return m_tabelViewTile;
}

qreal UserAddressView::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &)
{
    return kRowHeight;
}

void UserAddressView::didSelectRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    // Guards against a tap after the list was reset or emptied.
    if (!isPicker(m_addressType) || indexPath.row >= m_dataArray.size())
        return;
    const auto type = AddressType(m_addressType);
    const QJsonObject picked = m_dataArray.at(indexPath.row).toObject();
    // Read through QVariant so a numeric id becomes text as well as a string one does, e.g. 12
    // gives "12"; it is also the parent for the next row's list.
    m_addressID = picked.value(QLatin1String("id")).toVariant().toString();
    PickerRow &picker = row(type);
    picker.id = m_addressID;
    picker.field->setText(picked.value(QLatin1String("name")).toString());
    // Deselected before hideTabelView, so the next tap on this row opens a list instead of closing
    // one.
    picker.button->setSelected(false);
    picker.arrow->setImage(pf::Image::named(kArrowDown));
    hideTabelView();
}

// Confirm

void UserAddressView::sureBtnClick()
{
    hideKeyboardClick();
    // Checked top to bottom, so the alert names the highest empty row.
    for (quint32 type = Province; type <= Building; ++type) {
        if (StringHelper::trim(row(AddressType(type)).field->text()).isEmpty()) {
            alert(AddressCascade::missingText(levelOf(type)));
            return;
        }
    }
    // The unit number is required; the owner name may be left empty.
    if (StringHelper::trim(m_unitNumber->text()).isEmpty()) {
        alert(QStringLiteral("请输入小区单元号"));
        return;
    }
    hud::showLoading(QStringLiteral("正在提交"));
    const QString communityID = row(Community).id;
    const QString buildID = row(Building).id;
    const QString room = StringHelper::trim(m_unitNumber->text());
    const QString name = StringHelper::trim(m_ownerName->text());
    // The form is cleared before the request, so it is empty afterwards whether the save works or
    // fails.
    reload();
    LMAddressAPI::setCommunityAddressWithCommunityID(
        communityID, buildID, room, name, this,
        [this](const QString &, const QJsonObject &reply) {
            hud::showSucMsg(QStringLiteral("设置成功"), 1);
            std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
            if (user) {
                // Each saved field is read as text from the server's reply, not taken from the
                // form; with no saved user nothing is stored but the popup still closes.
                auto text = [&](const char *key) { return ReplyText::of(reply, key); };
                user->build_id = text("build_id");
                user->buildName = text("build_name");
                user->community_id = text("community_id");
                user->communityName = text("community_name");
                user->room = text("room");
                LMUserDetail::updateUserDetail(user);
            }
            finish(true);
        },
        [this](const QString &, const pf::HttpError &) {
            hud::showErrMsg(QStringLiteral("设置失败"), 1);
            finish(false);
        });
}

void UserAddressView::finish(bool saved)
{
    // Posting can run receivers that destroy this view, so self is checked before the delegate is
    // touched and again after userDelegateEvent.
    QPointer<UserAddressView> self(this);
    pf::NotificationCenter::defaultCenter().post(AppNotification::kSetUserAddress, QStringLiteral("2"));
    if (!self || !m_delegate)
        return;
    if (saved)
        m_delegate->userDelegateEvent();
    if (self && m_delegate)
        m_delegate->hideAddressView();
}

void UserAddressView::reload()
{
    for (PickerRow &picker : m_rows) {
        picker.field->setText(QString());
        picker.id.clear();
    }
    m_unitNumber->setText(QString());
    m_ownerName->setText(QString());
    m_addressType = None;
    m_addressID.clear();
    m_tabelViewTile.clear();
}

void UserAddressView::alert(const QString &message)
{
    // Shown over the window with a single confirm button.
    auto *alertView = new pf::AlertView(QStringLiteral("温馨提示"), message, nullptr, QStringLiteral("确定"));
    alertView->show(window());
}

// Fields, touches and the keyboard

bool UserAddressView::textFieldShouldBeginEditing(pf::TextField *textField)
{
    // Any attempt to edit a field stops the closing countdown; only the unit and owner fields
    // accept typing, the pickers work through their buttons.
    stopTimer();
    return textField == m_unitNumber || textField == m_ownerName;
}

// A tap on the backdrop dismisses the popup without saving: the form is cleared and finish(false)
// posts the notification and asks the delegate to hide it.
void UserAddressView::touchesBegan(const QPointF &)
{
    stopTimer();
    hideKeyboardClick();
    reload();
    finish(false);
}

void UserAddressView::hideKeyboardClick()
{
    m_unitNumber->resignFirstResponder();
    m_ownerName->resignFirstResponder();
}

void UserAddressView::keyboardWillChangeFrame(const pf::Notification &notification)
{
    const QRectF begin = notification.userInfo.value(QString(pf::Keyboard::FrameBeginUserInfoKey)).toRectF();
    const QRectF end = notification.userInfo.value(QString(pf::Keyboard::FrameEndUserInfoKey)).toRectF();
    const double duration =
        notification.userInfo.value(QString(pf::Keyboard::AnimationDurationUserInfoKey)).toDouble();
    QRectF panel = m_centerView->frame();
    QRectF hideButton = m_keyboardHideBtn->frame();
    // A rising keyboard (end above begin) puts the panel's bottom on the keyboard's top and the
    // hide button just above it; e.g. a keyboard top at 300 puts a 200-high panel at y 100 and the
    // button at 270.
    if (end.y() < begin.y()) {
        panel.moveTop(end.y() - panel.height());
        hideButton.moveTop(end.y() - 30);
        bringSubviewToFront(m_keyboardHideBtn);
    } else {
        // Otherwise the panel goes back to its built y of 60 and the button to just below the
        // screen.
        panel.moveTop(60);
        hideButton.moveTop(pf::Screen::bounds().height());
    }
    // The button moves at once; only the panel follows the keyboard's animation duration.
    m_keyboardHideBtn->setFrame(hideButton);
    QPointer<pf::View> center = m_centerView;
    pf::Animation::animate(duration, [center, panel] { center->setFrame(panel); });
}
