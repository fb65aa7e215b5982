#include "app/feeoffset/OffsetAddressForm.h"

#include "app/account/ChangeCommunityViewController.h"
#include "app/account/SkyvanePicker.h"
#include "app/common/LMUserDetail.h"
#include "app/common/ServiceHotline.h"
#include "app/feeoffset/PlanTexts.h"
#include "app/net/ApiSupport.h"
#include "app/shell/BaseViewController.h"
#include "app/shell/Hud.h"
#include "app/shell/PVAppDelegate.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>

namespace {

pf::Button *imageButton(pf::View *parent, const QPointF &origin, const QString &image, const QString &pressed,
                        int tag)
{
    const pf::Image normal = pf::Image::named(image);
    auto *button = pf::add(parent, new pf::Button(QRectF(origin, normal.size())), {.tag = tag});
    button->setBackgroundImage(normal);
    button->setBackgroundImage(pf::Image::named(pressed), pf::Button::Highlighted);
    return button;
}

// A field showing the picked name over its picker button; taps go through to the button.
pf::TextField *displayField(pf::View *parent, const QRectF &frame, const QString &placeholder)
{
    return pf::add(parent, new pf::TextField(frame),
                   {.background = pf::Color::clear(),
                    .font = pf::Font::systemFont(14),
                    .placeholder = placeholder,
                    .interaction = false});
}

} // namespace

OffsetAddressForm::OffsetAddressForm(BaseViewController *screen, Options options, std::function<void()> saved)
    : QObject(screen), m_screen(screen), m_options(std::move(options)), m_saved(std::move(saved))
{}

pf::View *OffsetAddressForm::createNoAddressView(const QString &communityID, const QString &communityName)
{
    m_communityID = communityID;
    m_bulidID.clear();
    m_roomID.clear();
    const QRectF screen = pf::Screen::bounds();
    auto *form = new pf::View(QRectF(0, PlanTexts::top(), screen.width(), screen.height() - 64));
    const pf::ViewProps heading{
        .background = pf::Color::clear(), .textColor = pf::Color::black(), .font = pf::Font::systemFont(16)};
    pf::add(form, new pf::Label(QRectF(10, 16, 200, 20), m_options.heading), heading);
    m_villageLabel = pf::add(form, new pf::Label(QRectF(10, 46, 150, 20), communityName), heading);
    for (const auto &[origin, image, pressed, tag] :
         {std::tuple{QPointF(180, 36), "villagebutton", "villagebutton2", int(Community)},
          std::tuple{QPointF(10, 91), "Selectedbg", "Selectedbg_click", int(Building)},
          std::tuple{QPointF(10, 146), "Selectedbg", "Selectedbg_click", int(Room)}}) {
        auto *button =
            imageButton(form, origin, QString::fromLatin1(image), QString::fromLatin1(pressed), tag);
        button->addTarget(pf::Control::TouchUpInside,
                          [this, tag = tag](pf::Control *) { buttonEvents(tag); });
    }
    m_bulidTextField = displayField(form, QRectF(15, 91, 270, 40), QStringLiteral("选择楼栋"));
    m_roomTextField = displayField(form, QRectF(15, 146, 120, 40), QStringLiteral("选择房间号"));
    auto *save = imageButton(form, QPointF(10, m_roomTextField->frame().bottom() + 10),
                             QStringLiteral("save"), QStringLiteral("save2"), Save);
    save->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { buttonEvents(Save); });

    const qreal h = screen.height();
    auto *tips = pf::add(form, new pf::ImageView(QRectF(10, h - 200, screen.width() - 20, 30)));
    tips->setImage(pf::Image::named(QStringLiteral("tipsBg.png")));
    pf::add(tips, new pf::Label(QRectF(40, 5, 100, 20), QStringLiteral("温馨提示 ：")),
            {.background = pf::Color::clear(), .font = pf::Font::boldSystemFont(15)});
    auto *note = pf::add(
        form,
        new pf::Label(QRectF(10, h - 160, screen.width() - 20, 70),
                      QStringLiteral("您在设置冲抵物业费地址时，如果无法选择小区、楼栋、房间号，可能该地"
                                     "址暂未开通此活动，请联系小区管理处或者拨打电话:") +
                          ServiceHotline::digits() + QStringLiteral("。")),
        {.background = pf::Color::clear(), .textColor = pf::Color::gray(), .font = pf::Font::systemFont(13)});
    note->setNumberOfLines(0);
    return form;
}

void OffsetAddressForm::buttonEvents(int tag)
{
    switch (tag) {
    case Community: {
        if (PVAppDelegate *delegate = PVAppDelegate::sharedAppDelegate())
            delegate->setIsRefashRequest(false);
        auto chooser = std::make_unique<ChangeCommunityViewController>();
        chooser->modeladdress = 0;
        chooser->isACtivity = true;
        chooser->setDelegate(this);
        m_screen->pushIfNavigated(std::move(chooser));
        break;
    }
    case Building:
        if (!m_communityID.isEmpty() && m_villageLabel && !m_villageLabel->text().isEmpty()) {
            m_screen->addRequestOperation(
                m_screen->signRequestURL(QStringLiteral("/1.0/building?community_id=") +
                                         api::pathValue(m_communityID)),
                {}, BuildingTag, BaseViewController::Get);
            if (m_roomTextField)
                m_roomTextField->setText(QString());
            m_roomID.clear();
        } else {
            PlanTexts::toast(kPickTooEarly, 1);
        }
        break;
    case Room:
        if (!m_bulidID.isEmpty() && m_bulidTextField && !m_bulidTextField->text().isEmpty()) {
            m_screen->addRequestOperation(
                m_screen->signRequestURL(QStringLiteral("/1.0/unit?skyvane_building=") +
                                         api::pathValue(m_bulidID)),
                {}, RoomTag, BaseViewController::Get);
        } else {
            PlanTexts::toast(kPickTooEarly, 1);
        }
        break;
    case Save:
        save();
        break;
    default:
        break;
    }
}

void OffsetAddressForm::save()
{
    if (m_bulidID.isEmpty() || !m_bulidTextField || m_bulidTextField->text().isEmpty()) {
        PlanTexts::toast(kNoBuilding, 3);
        return;
    }
    if (m_roomID.isEmpty()) {
        PlanTexts::toast(kNoRoom, 3);
        return;
    }
    const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
    const BaseHttpClient::Params form{
        {QStringLiteral("v"), QStringLiteral("2")},
        {QStringLiteral("community_id"), m_communityID},
        {QStringLiteral("skyvane_id"), m_skyvane_id},
        {QStringLiteral("build"), m_bulidTextField->text()},
        {QStringLiteral("room"), m_roomTextField ? m_roomTextField->text() : QString()},
        {QStringLiteral("customer"), user ? user->name : QString()},
        {QStringLiteral("build_id"), m_bulidID},
        {QStringLiteral("room_id"), m_roomID},
        {QStringLiteral("id_card"), QStringLiteral("")},
        {QStringLiteral("is_activity"), QStringLiteral("1")},
    };
    // A second "保存" before the reply would save the address twice.
    m_requests.send(
        SaveTag,
        {.type = BaseViewController::Post, .path = QStringLiteral("/1.0/propertyAddress"), .form = form},
        [this](const QJsonObject &data) { handleReply(data, SaveTag); });
}

bool OffsetAddressForm::handleReply(const QJsonObject &data, int tag)
{
    switch (tag) {
    case BuildingTag:
        showPicker(data, QStringLiteral("buildings"), QStringLiteral("选择楼栋"), BuildingPicker,
                   m_bulidArray);
        return true;
    case RoomTag:
        pf::log("%@ rooms", data.value(QStringLiteral("units")).toArray().size());
        showPicker(data, QStringLiteral("units"), QStringLiteral("选择房间号"), RoomPicker, m_unitArray);
        return true;
    case SaveTag: {
        pf::log("address saved: type %@", data.value(QStringLiteral("type")));
        const QJsonValue type = data.value(QStringLiteral("type"));
        const int typeValue = type.isString() ? type.toString().toInt() : type.toInt();
        const QJsonValue id = data.value(QStringLiteral("id"));
        if (typeValue == 0 || id.isUndefined() || id.isNull())
            return true;
        if (m_options.savedAsSuccessMark)
            hud::showSucMsg(QStringLiteral("保存成功"), 1);
        else
            PlanTexts::toast(QStringLiteral("保存成功"), 1);
        if (m_saved)
            m_saved();
        return true;
    }
    default:
        return false;
    }
}

void OffsetAddressForm::showPicker(const QJsonObject &data, const QString &key, const QString &title,
                                   int pickerTag, QList<SkyvaneBuildingModel> &list)
{
    m_popup = SkyvanePicker::show(data, key, title, pickerTag, list, this, m_screen);
}

void OffsetAddressForm::popupView(ColorPopupView *popup, int selectItemIndex)
{
    if (popup->tag() == BuildingPicker && selectItemIndex >= 0 && selectItemIndex < m_bulidArray.size()) {
        const SkyvaneBuildingModel &row = m_bulidArray.at(selectItemIndex);
        if (m_bulidTextField)
            m_bulidTextField->setText(row.name);
        m_bulidID = row.oid;
        m_skyvane_id = row.skyvane;
    } else if (popup->tag() == RoomPicker && selectItemIndex >= 0 && selectItemIndex < m_unitArray.size()) {
        const SkyvaneBuildingModel &row = m_unitArray.at(selectItemIndex);
        if (m_roomTextField)
            m_roomTextField->setText(row.name);
        m_roomID = row.oid;
    }
}

bool OffsetAddressForm::didPressedSaveButtonGetCommunityID(const QString &communityID,
                                                           const QString &communityName,
                                                           const QString &regionsName)
{
    if (m_bulidTextField)
        m_bulidTextField->setText(QString());
    if (m_roomTextField)
        m_roomTextField->setText(QString());
    m_bulidID = QStringLiteral("");
    m_roomID = QStringLiteral("");
    if (m_villageLabel)
        m_villageLabel->setText(communityName);
    m_communityID = communityID;
    m_regionName = regionsName;
    return true;
}
