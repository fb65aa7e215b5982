/*
 * Builds and drives the shared community, building and room part of an address form. drawPickers
 * lays out the buttons and fields and routes each tap to the subclass's buttonEvents, which calls
 * chooseCommunity, pickBuilding or pickRoom. The community chooser reports back through
 * didPressedSaveButtonGetCommunityID. Each list reply opens a SkyvanePicker over m_bulidArray or
 * m_unitArray, and popupView turns the picked row into the field's text and the ids.
 * refuseUnpicked and addressFields then read those same ids and fields for the form's own save.
 */
#include "app/account/BuildingRoomForm.h"

#include "app/account/AddressCascade.h"
#include "app/account/ChangeCommunityViewController.h"
#include "app/account/SkyvanePicker.h"
#include "app/net/ApiSupport.h"
#include "app/shell/BaseViewController.h"
#include "app/shell/PVAppDelegate.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>

namespace {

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

pf::Button *BuildingRoomForm::imageButton(pf::View *parent, const QPointF &origin, const QString &image,
                                          const QString &pressed, int tag)
{
    const pf::Image normal = pf::Image::named(image);
    // The button takes the image's own size, so a larger image also enlarges the area that can be
    // tapped.
    auto *button = pf::add(parent, new pf::Button(QRectF(origin, normal.size())), {.tag = tag});
    button->setBackgroundImage(normal);
    button->setBackgroundImage(pf::Image::named(pressed), pf::Button::Highlighted);
    return button;
}

BuildingRoomForm::BuildingRoomForm(BaseViewController *screen, Options options)
    : QObject(screen), m_screen(screen), m_options(options)
{}

void BuildingRoomForm::drawPickers(pf::View *content, const QString &heading, const QString &communityName,
                                   int buildingTag, int roomTag)
{
    const pf::ViewProps headingLook{
        .background = pf::Color::clear(), .textColor = pf::Color::black(), .font = pf::Font::systemFont(16)};
    pf::add(content, new pf::Label(QRectF(10, 16, 200, 20), heading), headingLook);
    // Kept so that pickBuilding can check that a community is shown, and so that the chooser's
    // reply can replace the name.
    m_villageLabel = pf::add(content, new pf::Label(QRectF(10, 46, 150, 20), communityName), headingLook);
    // The community button sits right of the name at y 36. The building and room buttons sit at y
    // 91 and 146, 55 apart, at the same y as the fields drawn after them.
    for (const auto &[origin, image, pressed, tag] :
         {std::tuple{QPointF(180, 36), "villagebutton", "villagebutton2", int(Community)},
          std::tuple{QPointF(10, 91), "Selectedbg", "Selectedbg_click", buildingTag},
          std::tuple{QPointF(10, 146), "Selectedbg", "Selectedbg_click", roomTag}}) {
        auto *button =
            imageButton(content, origin, QString::fromLatin1(image), QString::fromLatin1(pressed), tag);
        // The init-capture copies this row's tag, so each button keeps its own value after the
        // loop moves on.
        button->addTarget(pf::Control::TouchUpInside,
                          [this, tag = tag](pf::Control *) { buttonEvents(tag); });
    }
    // Added after the buttons so that they are drawn over them.
    m_bulidTextField = displayField(content, QRectF(15, 91, 270, 40), QStringLiteral("选择楼栋"));
    m_roomTextField = displayField(content, QRectF(15, 146, 120, 40), QStringLiteral("选择房间号"));
}

void BuildingRoomForm::chooseCommunity()
{
    if (PVAppDelegate *delegate = PVAppDelegate::sharedAppDelegate())
        delegate->setIsRefashRequest(false);
    auto chooser = std::make_unique<ChangeCommunityViewController>();
    // Mode 0 gives the community alone; this form picks the building and room itself.
    chooser->modeladdress = 0;
    chooser->isACtivity = m_options.activity;
    // The chooser's result comes back through didPressedSaveButtonGetCommunityID on this object.
    chooser->setDelegate(this);
    m_screen->pushIfNavigated(std::move(chooser));
}

void BuildingRoomForm::pickBuilding()
{
    if (m_options.activity &&
        (communityId.isEmpty() || !m_villageLabel || m_villageLabel->text().isEmpty())) {
        AddressCascade::toast(kPickTooEarly);
        return;
    }
    // The reply opens the building picker over the "buildings" array, kept in m_bulidArray for
    // popupView to index.
    m_requests.send(BuildingTag,
                    {.path = QStringLiteral("/1.0/building?community_id=") + api::pathValue(communityId)},
                    [this](const QJsonObject &data) {
                        showPicker(data, QStringLiteral("buildings"), QStringLiteral("选择楼栋"),
                                   BuildingPicker, m_bulidArray);
                    });
    // The room is emptied as soon as the request is sent, not when the reply arrives. A room of
    // the old building then can't pass refuseUnpicked, because roomID is empty too.
    if (m_roomTextField)
        m_roomTextField->setText(QString());
    m_unitArray.clear();
    roomID.clear();
}

void BuildingRoomForm::pickRoom()
{
    // A building counts as picked only when it has both its id and its field text; if either is
    // missing the toast is shown and no request is sent.
    if (bulidID.isEmpty() || !m_bulidTextField || m_bulidTextField->text().isEmpty()) {
        AddressCascade::toast(kPickTooEarly);
        return;
    }
    m_requests.send(
        RoomTag, {.path = QStringLiteral("/1.0/unit?skyvane_building=") + api::pathValue(bulidID)},
        [this](const QJsonObject &data) {
            pf::log("%@ rooms", data.value(QStringLiteral("units")).toArray().size());
            showPicker(data, QStringLiteral("units"), QStringLiteral("选择房间号"), RoomPicker, m_unitArray);
        });
}

bool BuildingRoomForm::refuseUnpicked() const
{
    if (bulidID.isEmpty() || !m_bulidTextField || m_bulidTextField->text().isEmpty()) {
        AddressCascade::toast(kNoBuilding, 3);
        return true;
    }
    if (roomID.isEmpty() ||
        (m_options.roomNameRequired && (!m_roomTextField || m_roomTextField->text().isEmpty()))) {
        AddressCascade::toast(kNoRoom, 3);
        return true;
    }
    return false;
}

BaseHttpClient::Params BuildingRoomForm::addressFields(const QString &customer, const QString &idCard) const
{
    // A null skyvane_id or customer is sent as an empty string instead. For example, before any
    // building is picked skyvane_id is still null and goes out empty.
    return {
        {QStringLiteral("v"), QStringLiteral("2")},
        {QStringLiteral("community_id"), communityId},
        {QStringLiteral("skyvane_id"), skyvane_id.isNull() ? QStringLiteral("") : skyvane_id},
        {QStringLiteral("build"), m_bulidTextField ? m_bulidTextField->text() : QString()},
        {QStringLiteral("room"), m_roomTextField ? m_roomTextField->text() : QString()},
        {QStringLiteral("customer"), customer.isNull() ? QStringLiteral("") : customer},
        {QStringLiteral("build_id"), bulidID},
        {QStringLiteral("room_id"), roomID},
        {QStringLiteral("id_card"), idCard},
    };
}

void BuildingRoomForm::showPicker(const QJsonObject &data, const QString &key, const QString &title,
                                  int pickerTag, QList<SkyvaneBuildingModel> &list)
{
    // The picker gets `list` by reference, and popupView later indexes that same list with the
    // picked row.
    m_popup = SkyvanePicker::show(data, key, title, pickerTag, list, this, m_screen);
}

void BuildingRoomForm::popupView(ColorPopupView *popup, int selectItemIndex)
{
    // Both the picker's tag and a bounds check decide the branch, so an index outside the current
    // list changes nothing.
    if (popup->tag() == BuildingPicker && selectItemIndex >= 0 && selectItemIndex < m_bulidArray.size()) {
        const SkyvaneBuildingModel &row = m_bulidArray.at(selectItemIndex);
        if (m_bulidTextField)
            m_bulidTextField->setText(row.name);
        bulidID = row.oid;
        // The skyvane value comes with the building row and is sent as skyvane_id by
        // addressFields.
        skyvane_id = row.skyvane;
    } else if (popup->tag() == RoomPicker && selectItemIndex >= 0 && selectItemIndex < m_unitArray.size()) {
        const SkyvaneBuildingModel &row = m_unitArray.at(selectItemIndex);
        if (m_roomTextField)
            m_roomTextField->setText(row.name);
        roomID = row.oid;
    }
}

bool BuildingRoomForm::didPressedSaveButtonGetCommunityID(const QString &communityID,
                                                          const QString &communityName,
                                                          const QString &regionsName)
{
    // A new community invalidates both picks, so the fields and the ids are emptied. m_bulidArray
    // and m_unitArray keep their rows until the next list arrives.
    if (m_bulidTextField)
        m_bulidTextField->setText(QString());
    if (m_roomTextField)
        m_roomTextField->setText(QString());
    bulidID = QStringLiteral("");
    roomID = QStringLiteral("");
    if (m_villageLabel)
        m_villageLabel->setText(communityName);
    communityId = communityID;
    regionName = regionsName;
    // Answering true makes the chooser pop itself.
    return true;
}
