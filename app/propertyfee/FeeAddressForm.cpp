#include "app/propertyfee/FeeAddressForm.h"

#include "app/account/AddressCascade.h"
#include "app/account/ChangeCommunityViewController.h"
#include "app/account/SkyvanePicker.h"
#include "app/common/AppStyle.h"
#include "app/common/DictionaryAccessors.h"
#include "app/net/ApiSupport.h"
#include "app/shell/BaseViewController.h"
#include "app/shell/Hud.h"
#include "app/shell/PVAppDelegate.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>

namespace {

pf::Button *imageButton(const QPointF &origin, const QString &image, const QString &highlighted)
{
    const pf::Image normal = pf::Image::named(image);
    auto *button = new pf::Button(QRectF(origin, normal.size()));
    button->setBackgroundImage(normal);
    button->setBackgroundImage(pf::Image::named(highlighted), pf::Button::Highlighted);
    return button;
}

// A display field over a picker button: taps go through to the button beneath.
pf::TextField *displayField(pf::View *content, const QRectF &frame, const QString &placeholder)
{
    auto *field = pf::add(content, new pf::TextField(frame),
                          {.background = pf::Color::clear(),
                           .font = pf::Font::systemFont(14),
                           .placeholder = placeholder,
                           .interaction = false});
    return field;
}

} // namespace

FeeAddressForm::FeeAddressForm(BaseViewController *screen, std::function<void()> saved)
    : QObject(screen), m_screen(screen), m_saved(std::move(saved))
{}

FeeAddressForm::~FeeAddressForm()
{
    if (m_textNum)
        m_textNum->setDelegate(nullptr);
}

qreal FeeAddressForm::top() const
{
    return pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
}

void FeeAddressForm::drawCommon(pf::View *content, const QString &communityName, int buildingTag, int roomTag)
{
    m_content = content;
    m_textNum = nullptr;
    const pf::ViewProps heading{
        .background = pf::Color::clear(), .textColor = pf::Color::black(), .font = pf::Font::systemFont(16)};
    pf::add(content, new pf::Label(QRectF(10, 16, 200, 20), QStringLiteral("请确认你所在的位置 :")), heading);
    m_villageLabel = pf::add(content, new pf::Label(QRectF(10, 46, 150, 20), communityName), heading);
    auto *community = pf::add(
        content, imageButton({180, 36}, QStringLiteral("villagebutton"), QStringLiteral("villagebutton2")),
        {.tag = Community});
    community->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { buttonEvents(Community); });
    for (const auto &[y, tag] : {std::pair{91, buildingTag}, std::pair{146, roomTag}}) {
        auto *button = pf::add(
            content,
            imageButton({10, qreal(y)}, QStringLiteral("Selectedbg"), QStringLiteral("Selectedbg_click")),
            {.tag = tag});
        button->addTarget(pf::Control::TouchUpInside,
                          [this, tag = tag](pf::Control *) { buttonEvents(tag); });
    }
    m_bulidTextField = displayField(content, QRectF(15, 91, 270, 40), QStringLiteral("选择楼栋"));
    m_roomTextField = displayField(content, QRectF(15, 146, 120, 40), QStringLiteral("选择房间号"));
}

pf::Button *FeeAddressForm::addSaveButton(qreal y)
{
    m_btnSave = pf::add(m_content.data(),
                        imageButton({10, y}, QStringLiteral("save"), QStringLiteral("save2")), {.tag = Save});
    m_btnSave->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { buttonEvents(Save); });
    return m_btnSave;
}

void FeeAddressForm::addIdField(qreal y)
{
    pf::add(m_content.data(), new pf::ImageView(QRectF(10, y, 300, 40)))
        ->setImage(pf::Image::named(QStringLiteral("input_bg.png")));
    m_textNum = pf::add(m_content.data(), new pf::TextField(QRectF(15, y, 200, 40)),
                        {.background = pf::Color::clear(),
                         .font = pf::Font::systemFont(14),
                         .placeholder = QStringLiteral("请输入产权人身份证后4位")});
    m_textNum->setKeyboardType(pf::KeyboardType::NumbersAndPunctuation);
    m_textNum->setReturnKeyType(pf::ReturnKeyType::Done);
    m_textNum->setDelegate(this);
}

pf::Label *FeeAddressForm::addNote(const QString &text, qreal y, const pf::Color &color)
{
    return pf::add(m_content.data(), new pf::Label(QRectF(10, y, 300, 20), text),
                   {.background = pf::Color::clear(), .textColor = color, .font = pf::Font::systemFont(11)});
}

void FeeAddressForm::fitContent()
{
    if (m_scrollView && m_btnSave)
        m_scrollView->setContentSize(QSizeF(320, m_btnSave->frame().bottom() + 10));
}

void FeeAddressForm::drawViewVillageName(pf::View *content, pf::ScrollView *scrollView, const QString &title,
                                         const QString &communityName)
{
    Q_UNUSED(title);
    m_scrollView = scrollView;
    drawCommon(content, communityName, BindBuilding, BindRoom);
    if (isHaveIDCard) {
        addIdField(201);
        addNote(QStringLiteral("产权人为多个时，输入任意一位产权人身份证后4位即可。"), 251,
                pf::Color::gray());
        addSaveButton(281);
    } else {
        addSaveButton(196);
    }
    fitContent();
}

void FeeAddressForm::drawViewVillageNameChange(pf::View *content, pf::ScrollView *scrollView,
                                               const AddressListModel &paModel)
{
    m_scrollView = scrollView;
    m_paModel = paModel;
    drawCommon(content, paModel.communityName, ResetBuilding, ResetRoom);
    communityId = paModel.community_id;
    bulidID = paModel.build_id;
    roomID = paModel.room_id;
    skyvane_id = paModel.skyvane_id;
    m_bulidTextField->setText(paModel.build);
    m_roomTextField->setText(paModel.room);
    if (isHaveIDCard) {
        addIdField(201);
        addNote(kIdentityFailed, 251, pf::Color::redColor());
        addNote(QStringLiteral("产权人为多个时，输入任意一位产权人身份证后4位即可。"), 276,
                pf::Color::gray());
        addSaveButton(306);
    } else {
        addSaveButton(196);
    }
}

void FeeAddressForm::refeshView()
{
    isHaveIDCard = true;
    if (!m_content || !m_btnSave)
        return;
    addIdField(196);
    addNote(QStringLiteral("产权人为多个时，输入任意一位产权人身份证后4位即可。"), 246, pf::Color::gray());
    QRectF frame = m_btnSave->frame();
    frame.moveTopLeft(QPointF(10, 276));
    m_btnSave->setFrame(frame);
    fitContent();
}

void FeeAddressForm::buttonEvents(int tag)
{
    switch (tag) {
    case BindBuilding:
    case ResetBuilding:
        m_screen->addRequestOperation(m_screen->signRequestURL(QStringLiteral("/1.0/building?community_id=") +
                                                               api::pathValue(communityId)),
                                      {}, BuildingTag, BaseViewController::Get);
        if (m_roomTextField)
            m_roomTextField->setText(QString());
        m_unitArray.clear();
        roomID.clear();
        break;
    case BindRoom:
    case ResetRoom:
        if (!bulidID.isEmpty() && m_bulidTextField && !m_bulidTextField->text().isEmpty()) {
            m_screen->addRequestOperation(
                m_screen->signRequestURL(QStringLiteral("/1.0/unit?skyvane_building=") +
                                         api::pathValue(bulidID)),
                {}, RoomTag, BaseViewController::Get);
        } else {
            AddressCascade::toast(QStringLiteral("请求数据错误，请重新提交！"));
        }
        break;
    case Community: {
        if (PVAppDelegate *delegate = PVAppDelegate::sharedAppDelegate())
            delegate->setIsRefashRequest(false);
        auto chooser = std::make_unique<ChangeCommunityViewController>();
        chooser->modeladdress = 0;
        chooser->setDelegate(this);
        m_screen->pushIfNavigated(std::move(chooser));
        break;
    }
    case Save:
        save();
        break;
    default:
        break;
    }
}

bool FeeAddressForm::handleReply(const QJsonObject &data, int tag)
{
    switch (tag) {
    case BuildingTag:
        showPicker(data, QStringLiteral("buildings"), QStringLiteral("选择楼栋"), BuildingPicker,
                   m_bulidArray);
        return true;
    case RoomTag:
        showPicker(data, QStringLiteral("units"), QStringLiteral("选择房间号"), RoomPicker, m_unitArray);
        return true;
    case SaveTag:
        hud::hideLoading();
        if (integerValue(data.value(QStringLiteral("type"))) != 0) {
            if (!data.contains(QStringLiteral("id")) || data.value(QStringLiteral("id")).isNull())
                return true;
            // A success shown as one, not in the toast's failure look.
            hud::showSucMsg(QStringLiteral("保存成功"), 1);
            if (m_saved)
                m_saved();
        } else if (!isHaveIDCard) {
            refeshView();
        } else {
            // The digits typed were refused: say so rather than leave the resident guessing.
            AddressCascade::toast(kIdentityFailed);
        }
        return true;
    default:
        return false;
    }
}

void FeeAddressForm::showPicker(const QJsonObject &data, const QString &key, const QString &title,
                                int pickerTag, QList<SkyvaneBuildingModel> &list)
{
    m_popup = SkyvanePicker::show(data, key, title, pickerTag, list, this, m_screen);
}

void FeeAddressForm::popupView(ColorPopupView *popup, int selectItemIndex)
{
    if (popup->tag() == BuildingPicker && selectItemIndex >= 0 && selectItemIndex < m_bulidArray.size()) {
        const SkyvaneBuildingModel &row = m_bulidArray.at(selectItemIndex);
        if (m_bulidTextField)
            m_bulidTextField->setText(row.name);
        bulidID = row.oid;
        skyvane_id = row.skyvane;
    } else if (popup->tag() == RoomPicker && selectItemIndex >= 0 && selectItemIndex < m_unitArray.size()) {
        const SkyvaneBuildingModel &row = m_unitArray.at(selectItemIndex);
        if (m_roomTextField)
            m_roomTextField->setText(row.name);
        roomID = row.oid;
    }
}

bool FeeAddressForm::didPressedSaveButtonGetCommunityID(const QString &communityID,
                                                        const QString &communityName,
                                                        const QString &regionsName)
{
    Q_UNUSED(regionsName);
    if (m_bulidTextField)
        m_bulidTextField->setText(QString());
    if (m_roomTextField)
        m_roomTextField->setText(QString());
    bulidID = QStringLiteral("");
    roomID = QStringLiteral("");
    if (m_villageLabel)
        m_villageLabel->setText(communityName);
    communityId = communityID;
    return true;
}

void FeeAddressForm::save()
{
    if (m_scrollView)
        slideScrollView(top(), pf::Screen::bounds().height() - 64);
    if (m_textNum)
        m_textNum->resignFirstResponder();
    if (bulidID.isEmpty() || !m_bulidTextField || m_bulidTextField->text().isEmpty()) {
        AddressCascade::toast(QStringLiteral("您未选择楼栋或您的小区暂无相关信息，我们将尽快提供此服务！"),
                              3);
        return;
    }
    if (roomID.isEmpty() || !m_roomTextField || m_roomTextField->text().isEmpty()) {
        AddressCascade::toast(QStringLiteral("您未选择房间号或您的小区暂无相关信息，我们将尽快提供此服务！"),
                              3);
        return;
    }
    if (isHaveIDCard && (!m_textNum || m_textNum->text().isEmpty())) {
        AddressCascade::toast(QStringLiteral("请填写身份证后四位"));
        return;
    }
    postpropertyAddressData();
}

void FeeAddressForm::postpropertyAddressData()
{
    if (isHaveFail) {
        putAddress();
        return;
    }
    const QString idCard = isHaveIDCard && m_textNum ? m_textNum->text() : QStringLiteral("");
    const BaseHttpClient::Params form{
        {QStringLiteral("v"), QStringLiteral("2")},
        {QStringLiteral("community_id"), communityId},
        {QStringLiteral("skyvane_id"), skyvane_id.isNull() ? QStringLiteral("") : skyvane_id},
        {QStringLiteral("build"), m_bulidTextField->text()},
        {QStringLiteral("room"), m_roomTextField->text()},
        {QStringLiteral("customer"), name.isNull() ? QStringLiteral("") : name},
        {QStringLiteral("build_id"), bulidID},
        {QStringLiteral("room_id"), roomID},
        {QStringLiteral("id_card"), idCard},
    };
    m_requests.send(
        SaveTag,
        {.type = BaseViewController::Post, .path = QStringLiteral("/1.0/propertyAddress"), .form = form},
        [this](const QJsonObject &data) { handleReply(data, SaveTag); });
}

void FeeAddressForm::putAddress()
{
    // A value that is missing is left out of the form.
    BaseHttpClient::Params form;
    const QList<std::pair<const char *, QString>> values{
        {"community_id", communityId},
        {"skyvane_id", skyvane_id},
        {"build", m_bulidTextField->text()},
        {"room", m_roomTextField->text()},
        {"customer", name},
        {"build_id", bulidID},
        {"room_id", roomID},
        {"id_card", m_textNum ? m_textNum->text() : QString()},
    };
    for (const auto &[key, value] : values) {
        if (!value.isNull())
            form.insert(QString::fromLatin1(key), value);
    }
    // The reset form is the only way out of a failed identity check, so its answer is said either way:
    // saved, and the home asks again; or the failure's text.
    m_requests.send(SaveTag,
                    {.type = BaseHttpClient::Put,
                     .path = QStringLiteral("/1.0/propertyAddress/") + api::pathValue(m_paModel.oid),
                     .form = form},
                    [this](const QJsonObject &) {
                        hud::showSucMsg(QStringLiteral("保存成功"), 1);
                        if (m_saved)
                            m_saved();
                    });
}

void FeeAddressForm::slideScrollView(qreal y, qreal height)
{
    QPointer<pf::ScrollView> scroll = m_scrollView;
    pf::Animation::animate(0.1, [scroll, y, height] {
        if (scroll)
            scroll->setFrame(QRectF(0, y, 320, height));
    });
}

void FeeAddressForm::textFieldDidBeginEditing(pf::TextField *textField)
{
    if (textField != m_textNum || !m_scrollView)
        return;
    const qreal height = m_screen->view()->frame().height();
    m_scrollView->setFrame(QRectF(0, top(), 320, height));
    slideScrollView(-100, height);
}

bool FeeAddressForm::textFieldShouldReturn(pf::TextField *textField)
{
    if (textField == m_textNum && m_scrollView) {
        slideScrollView(top(), m_screen->view()->frame().height());
        textField->resignFirstResponder();
    }
    return true;
}
