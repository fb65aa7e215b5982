// The address form the fee home draws in its scroll view instead of the address card: the first-binding
// form when the resident has no payment address yet (saved with a POST), or the reset form when the
// server reported a failed owner check for the bound address (saved with a PUT). The resident confirms
// the community, picks a building and a room from the server's lists and, while the owner's ID-card
// check is on, types the last four digits of an owner's ID card.
//
// The form keeps its state between drawings and sends its own requests.
#pragma once

#include "app/account/AddressCascade.h"
#include "app/account/BuildingRoomForm.h"
#include "app/propertyfee/records/AddressListModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardLift.h"
#include "platform/ui/ScrollView.h"

#include <QJsonObject>
#include <QPointer>
#include <functional>

class FeeAddressForm : public BuildingRoomForm, public pf::TextFieldDelegate {
    Q_OBJECT
public:
    enum ButtonTag {
        BindBuilding = 0,
        BindRoom = 1,
        ResetBuilding = 104,
        ResetRoom = 105,
    };
    static inline const QString kIdentityFailed = AddressCascade::kIdentityFailed;

    // `screen` sends the requests and shows the pickers; `scrollView` is where the form is drawn (the
    // caller empties it first); `saved` runs after a successful first binding.
    FeeAddressForm(BaseViewController *screen, std::function<void()> saved);
    ~FeeAddressForm() override;

    void drawViewVillageName(pf::View *content, pf::ScrollView *scrollView, const QString &title,
                             const QString &communityName);
    void drawViewVillageNameChange(pf::View *content, pf::ScrollView *scrollView,
                                   const AddressListModel &paModel);
    // Adds the ID-card field after the server refused a new address for want of it.
    void refeshView();
    void buttonEvents(int tag) override;

    void textFieldDidBeginEditing(pf::TextField *textField) override;
    bool textFieldShouldReturn(pf::TextField *textField) override;

    // State the home sets or reads.
    bool isHaveIDCard = false;
    bool isHaveFail = false;
    QString name; // the owner name sent: the nickname, taken only when the address list came back empty

    pf::TextField *textNum() const { return m_textNum; }
    pf::Button *btnSave() const { return m_btnSave; }

private:
    void drawCommon(pf::View *content, const QString &communityName, int buildingTag, int roomTag);
    pf::Button *addSaveButton(qreal y);
    void addIdField(qreal y);
    pf::Label *addNote(const QString &text, qreal y, const pf::Color &color);
    void fitContent();
    void save();
    void saved(const QJsonObject &data);
    void postpropertyAddressData();
    void putAddress();
    void slideScrollView(qreal y, qreal height);
    qreal top() const;

    std::function<void()> m_saved;
    AddressListModel m_paModel;
    QPointer<pf::View> m_content;
    QPointer<pf::ScrollView> m_scrollView;
    QPointer<pf::TextField> m_textNum;
    pf::KeyboardLift m_lift;
    QPointer<pf::Button> m_btnSave;
};
