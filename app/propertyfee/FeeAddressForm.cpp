/*
 * Draws and saves the fee home's address form on top of BuildingRoomForm's community, building and
 * room pickers. A drawing call records the scroll view and content and draws the pickers. While
 * isHaveIDCard is set, it also adds the four-digit ID field and its notes above the save button.
 * The save button runs save, which checks the picks and digits. It then sends a POST for a first
 * binding or, when isHaveFail is set, a PUT to the bound address. A refused POST can switch the
 * form to ask for the ID digits through refeshView.
 */
#include "app/propertyfee/FeeAddressForm.h"

#include "app/common/AppStyle.h"
#include "app/common/DictionaryAccessors.h"
#include "app/net/ApiSupport.h"
#include "app/shell/BaseViewController.h"
#include "app/shell/Hud.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProps.h"

FeeAddressForm::FeeAddressForm(BaseViewController *screen, std::function<void()> saved)
    : BuildingRoomForm(screen, {.activity = false, .roomNameRequired = true}), m_saved(std::move(saved))
{}

FeeAddressForm::~FeeAddressForm()
{
    // Clears the field's delegate so a field that lives on no longer calls back into the destroyed
    // form.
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
    // Forgets the previous drawing's field; addIdField makes a new one only when the ID check is
    // on.
    m_textNum = nullptr;
    drawPickers(content, QStringLiteral("请确认你所在的位置 :"), communityName, buildingTag, roomTag);
}

pf::Button *FeeAddressForm::addSaveButton(qreal y)
{
    // Taps go through buttonEvents(Save), the same switch the picker buttons use.
    m_btnSave = imageButton(m_content.data(), {10, y}, QStringLiteral("save"), QStringLiteral("save2"), Save);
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
    // With the check on, the field sits at 201, its note at 251 and the button at 281. Without it,
    // the button moves up to 196, just under the pickers.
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
    // The reset form starts from the bound address: its ids are taken over, so a save without new
    // picks sends them back as they were.
    drawCommon(content, paModel.communityName, ResetBuilding, ResetRoom);
    communityId = paModel.community_id;
    bulidID = paModel.build_id;
    roomID = paModel.room_id;
    skyvane_id = paModel.skyvane_id;
    bulidTextField()->setText(paModel.build);
    roomTextField()->setText(paModel.room);
    if (isHaveIDCard) {
        addIdField(201);
        // The red failure note pushes the gray note and the button 25 points lower than in the
        // binding form.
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
    // The flag is set even when nothing is drawn yet, so the next drawing includes the ID field.
    isHaveIDCard = true;
    if (!m_content || !m_btnSave)
        return;
    addIdField(196);
    addNote(QStringLiteral("产权人为多个时，输入任意一位产权人身份证后4位即可。"), 246, pf::Color::gray());
    QRectF frame = m_btnSave->frame();
    // The button moves from 196 down to 276, below the new field at 196 and its note at 246.
    frame.moveTopLeft(QPointF(10, 276));
    m_btnSave->setFrame(frame);
    fitContent();
}

void FeeAddressForm::buttonEvents(int tag)
{
    switch (tag) {
    case BindBuilding:
    case ResetBuilding:
        pickBuilding();
        break;
    case BindRoom:
    case ResetRoom:
        pickRoom();
        break;
    case Community:
        chooseCommunity();
        break;
    case Save:
        save();
        break;
    default:
        break;
    }
}

void FeeAddressForm::saved(const QJsonObject &data)
{
    hud::hideLoading();
    // A nonzero `type` counts as success only when the answer also carries a non-null `id`.
    // Otherwise nothing more happens, with the loading indicator already hidden.
    if (integerValue(data.value(QStringLiteral("type"))) != 0) {
        if (!data.contains(QStringLiteral("id")) || data.value(QStringLiteral("id")).isNull())
            return;
        // A success shown as one, not in the toast's failure look.
        hud::showSucMsg(QStringLiteral("保存成功"), 1);
        if (m_saved)
            m_saved();
    } else if (!isHaveIDCard) {
        // A refusal on a form without the ID field adds the field, so the resident can try again
        // with the digits.
        refeshView();
    } else {
        // The digits typed were refused: say so rather than leave the resident guessing.
        AddressCascade::toast(kIdentityFailed);
    }
}

void FeeAddressForm::save()
{
    // The digits' keyboard going brings the lifted form back.
    if (m_scrollView)
        slideScrollView(top(), pf::Screen::bounds().height() - 64);
    if (m_textNum)
        m_textNum->resignFirstResponder();
    if (refuseUnpicked())
        return;
    // Only emptiness is checked here; any typed text is sent as it stands.
    if (isHaveIDCard && (!m_textNum || m_textNum->text().isEmpty())) {
        AddressCascade::toast(QStringLiteral("请填写身份证后四位"));
        return;
    }
    postpropertyAddressData();
}

void FeeAddressForm::postpropertyAddressData()
{
    // After a failed owner check the bound address is updated with a PUT instead of a new POST.
    if (isHaveFail) {
        putAddress();
        return;
    }
    // Without the check, the ID card goes as an empty string.
    const QString idCard = isHaveIDCard && m_textNum ? m_textNum->text() : QStringLiteral("");
    m_requests.send(SaveTag,
                    {.type = BaseViewController::Post,
                     .path = QStringLiteral("/1.0/propertyAddress"),
                     .form = addressFields(name, idCard)},
                    [this](const QJsonObject &data) { saved(data); });
}

void FeeAddressForm::putAddress()
{
    // A value that is missing is left out of the form.
    BaseHttpClient::Params form;
    // Only null values are left out; an empty but non-null string is still sent as an empty field.
    const QList<std::pair<const char *, QString>> values{
        {"community_id", communityId},
        {"skyvane_id", skyvane_id},
        {"build", bulidTextField() ? bulidTextField()->text() : QString()},
        {"room", roomTextField() ? roomTextField()->text() : QString()},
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
    // The lambda holds a QPointer, so a scroll view destroyed during the 0.1-second animation is
    // skipped.
    pf::Animation::animate(0.1, [scroll, y, height] {
        if (scroll)
            scroll->setFrame(QRectF(0, y, 320, height));
    });
}

void FeeAddressForm::textFieldDidBeginEditing(pf::TextField *textField)
{
    // Other fields leave the form where it is.
    if (textField != m_textNum || !m_scrollView)
        return;
    // The digits' field goes up only as far as it needs above the keyboard, under the title bar that
    // stays, and comes back when the keyboard goes.
    m_lift.attach(m_scrollView);
    m_lift.lift(pf::KeyboardLift::kAsNeeded, m_textNum);
}

bool FeeAddressForm::textFieldShouldReturn(pf::TextField *textField)
{
    if (textField == m_textNum && m_scrollView) {
        // Return on the digits' field brings the form back under the title bar and closes the
        // keyboard.
        slideScrollView(top(), m_screen->view()->frame().height());
        textField->resignFirstResponder();
    }
    return true;
}
