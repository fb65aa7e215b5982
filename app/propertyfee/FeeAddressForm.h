// The address form the fee home draws in its scroll view instead of the address card: the first-binding
// form when the resident has no payment address yet (saved with a POST), or the reset form when the
// server reported a failed owner check for the bound address (saved with a PUT). The resident confirms
// the community, picks a building and a room from the server's lists and, while the owner's ID-card
// check is on, types the last four digits of an owner's ID card.
//
// The form keeps its state between drawings; the home forwards it the replies of tags 6, 7 and 8.
#pragma once

#include "app/account/AddressCascade.h"
#include "app/account/ChangeCommunityDelegate.h"
#include "app/account/SkyvaneBuildingModel.h"
#include "app/propertyfee/records/AddressListModel.h"
#include "app/shell/ScreenRequests.h"
#include "app/views/ColorPopupView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class BaseViewController;

class FeeAddressForm : public QObject,
                       public ColorPopupViewDelegate,
                       public pf::TextFieldDelegate,
                       public ChangeCommunityDelegate {
    Q_OBJECT
public:
    enum Tag {
        SaveTag = 6,
        BuildingTag = 7,
        RoomTag = 8,
        BuildingPicker = 11,
        RoomPicker = 12,
    };
    enum ButtonTag {
        BindBuilding = 0,
        BindRoom = 1,
        Save = 3,
        Community = 100,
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
    void buttonEvents(int tag);
    // Replies of tags 6, 7 and 8; false for any other tag.
    bool handleReply(const QJsonObject &data, int tag);

    void popupView(ColorPopupView *popup, int selectItemIndex) override;
    bool didPressedSaveButtonGetCommunityID(const QString &communityID, const QString &communityName,
                                            const QString &regionsName) override;
    void textFieldDidBeginEditing(pf::TextField *textField) override;
    bool textFieldShouldReturn(pf::TextField *textField) override;

    // State the home sets or reads.
    bool isHaveIDCard = false;
    bool isHaveFail = false;
    QString communityId;
    QString name; // the owner name sent: the nickname, taken only when the address list came back empty
    QString bulidID;
    QString skyvane_id;
    QString roomID;

    pf::TextField *bulidTextField() const { return m_bulidTextField; }
    pf::TextField *roomTextField() const { return m_roomTextField; }
    pf::TextField *textNum() const { return m_textNum; }
    pf::Button *btnSave() const { return m_btnSave; }
    pf::Label *villageLabel() const { return m_villageLabel; }
    ColorPopupView *popup() const { return m_popup; }

private:
    void drawCommon(pf::View *content, const QString &communityName, int buildingTag, int roomTag);
    pf::Button *addSaveButton(qreal y);
    void addIdField(qreal y);
    pf::Label *addNote(const QString &text, qreal y, const pf::Color &color);
    void fitContent();
    void showPicker(const QJsonObject &data, const QString &key, const QString &title, int pickerTag,
                    QList<SkyvaneBuildingModel> &list);
    void save();
    void postpropertyAddressData();
    void putAddress();
    void slideScrollView(qreal y, qreal height);
    qreal top() const;

    BaseViewController *m_screen;
    // The save, first binding or reset: one at a time.
    ScreenRequests m_requests{this};
    std::function<void()> m_saved;
    AddressListModel m_paModel;
    QList<SkyvaneBuildingModel> m_bulidArray;
    QList<SkyvaneBuildingModel> m_unitArray;
    QPointer<pf::View> m_content;
    QPointer<pf::ScrollView> m_scrollView;
    QPointer<pf::Label> m_villageLabel;
    QPointer<pf::TextField> m_bulidTextField;
    QPointer<pf::TextField> m_roomTextField;
    QPointer<pf::TextField> m_textNum;
    QPointer<pf::Button> m_btnSave;
    QPointer<ColorPopupView> m_popup;
};
