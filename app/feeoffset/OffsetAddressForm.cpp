/*
 * Lays out the no-address form for one community, routes its button tags to the inherited pickers,
 * and posts the picked address as an activity address. The base BuildingRoomForm holds the picked
 * ids and the request helper. A saved reply with a non-zero "type" and an "id" reports success in
 * the chosen style and then runs the screen's callback.
 */
#include "app/feeoffset/OffsetAddressForm.h"

#include "app/common/DictionaryAccessors.h"
#include "app/common/LMUserDetail.h"
#include "app/common/ServiceHotline.h"
#include "app/feeoffset/PlanTexts.h"
#include "app/shell/BaseViewController.h"
#include "app/shell/Hud.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

OffsetAddressForm::OffsetAddressForm(BaseViewController *screen, Options options, std::function<void()> saved)
    : BuildingRoomForm(screen, {.activity = true, .roomNameRequired = false}), m_options(std::move(options)),
      m_saved(std::move(saved))
{}

pf::View *OffsetAddressForm::createNoAddressView(const QString &communityID, const QString &communityName)
{
    // Building and room ids are cleared, so picks made for another community do not carry over.
    communityId = communityID;
    bulidID.clear();
    roomID.clear();
    const QRectF screen = pf::Screen::bounds();
    auto *form = new pf::View(QRectF(0, PlanTexts::top(), screen.width(), screen.height() - 64));
    drawPickers(form, m_options.heading, communityName, Building, Room);
    // The save button sits 10 points below the room field, so the pickers must be drawn first.
    auto *save = imageButton(form, QPointF(10, roomTextField()->frame().bottom() + 10),
                             QStringLiteral("save"), QStringLiteral("save2"), Save);
    save->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { buttonEvents(Save); });

    // The tip banner and note are placed from the screen's bottom (banner at h−200, note at h−160,
    // 70 high), not below the save button.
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
    // Zero lines lets the long hotline note wrap over as many lines as it needs.
    note->setNumberOfLines(0);
    return form;
}

void OffsetAddressForm::buttonEvents(int tag)
{
    switch (tag) {
    case Community:
        chooseCommunity();
        break;
    case Building:
        pickBuilding();
        break;
    case Room:
        pickRoom();
        break;
    case Save:
        save();
        break;
    // Unknown tags are ignored.
    default:
        break;
    }
}

void OffsetAddressForm::save()
{
    // Stops when building or room is unpicked.
    if (refuseUnpicked())
        return;
    const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
    // The user's name is sent when a user detail exists, otherwise an empty name.
    BaseHttpClient::Params form = addressFields(user ? user->name : QString(), QStringLiteral(""));
    form.insert(QStringLiteral("is_activity"), QStringLiteral("1"));
    // A second "保存" before the reply would save the address twice.
    m_requests.send(
        SaveTag,
        {.type = BaseViewController::Post, .path = QStringLiteral("/1.0/propertyAddress"), .form = form},
        [this](const QJsonObject &data) { saved(data); });
}

void OffsetAddressForm::saved(const QJsonObject &data)
{
    pf::log("address saved: type %@", data.value(QStringLiteral("type")));
    const QJsonValue id = data.value(QStringLiteral("id"));
    // A "type" of 0, or a missing or null "id", ends silently: no message and no callback.
    if (integerValue(data.value(QStringLiteral("type"))) == 0 || id.isUndefined() || id.isNull())
        return;
    if (m_options.savedAsSuccessMark)
        hud::showSucMsg(QStringLiteral("保存成功"), 1);
    else
        PlanTexts::toast(QStringLiteral("保存成功"), 1);
    // The callback runs only after the success message has been shown.
    if (m_saved)
        m_saved();
}
