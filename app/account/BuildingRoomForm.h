// What the fee and offset address forms share: the community line with its chooser, the building and
// room pickers (each a button under a display field, filled from the server's lists), the checks before
// a save and the saved address's fields. Each form draws the rest (its save button, notes, the owner's
// ID-card field), sends its own save and says how it went; what differs in the shared part is in
// `Options` and in the tags the form gives the picker buttons.
#pragma once

#include "app/account/ChangeCommunityDelegate.h"
#include "app/account/SkyvaneBuildingModel.h"
#include "app/net/BaseHttpClient.h"
#include "app/shell/ScreenRequests.h"
#include "app/views/ColorPopupView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class BaseViewController;

class BuildingRoomForm : public QObject, public ColorPopupViewDelegate, public ChangeCommunityDelegate {
    Q_OBJECT
public:
    // Kinds of the form's requests.
    enum Tag { SaveTag = 6, BuildingTag = 7, RoomTag = 8, BuildingPicker = 11, RoomPicker = 12 };
    enum ButtonTag { Save = 3, Community = 100 };

    struct Options {
        // The community chooser lists the offset activity's communities, and the building list is asked
        // only once a community is shown.
        bool activity = false;
        // A room counts as picked only with its name in the field, not by its id alone.
        bool roomNameRequired = false;
    };

    static inline const QString kPickTooEarly = QStringLiteral("请求数据错误，请重新提交！");
    static inline const QString kNoBuilding =
        QStringLiteral("您未选择楼栋或您的小区暂无相关信息，我们将尽快提供此服务！");
    static inline const QString kNoRoom =
        QStringLiteral("您未选择房间号或您的小区暂无相关信息，我们将尽快提供此服务！");

    // `screen` shows the pickers and pushes the community chooser.
    BuildingRoomForm(BaseViewController *screen, Options options);

    void popupView(ColorPopupView *popup, int selectItemIndex) override;
    // Another community: the building and room are emptied and the label shows its name.
    bool didPressedSaveButtonGetCommunityID(const QString &communityID, const QString &communityName,
                                            const QString &regionsName) override;

    QString communityId;
    QString regionName;
    QString bulidID;
    QString skyvane_id;
    QString roomID;

    pf::Label *villageLabel() const { return m_villageLabel; }
    pf::TextField *bulidTextField() const { return m_bulidTextField; }
    pf::TextField *roomTextField() const { return m_roomTextField; }
    ColorPopupView *popup() const { return m_popup; }

protected:
    // The heading, the community's name with the chooser's button (tag 100), and the building and room
    // buttons (tags `buildingTag` and `roomTag`) under their fields, from y 16 to 186 of `content`.
    // Each button runs `buttonEvents` with its tag.
    void drawPickers(pf::View *content, const QString &heading, const QString &communityName, int buildingTag,
                     int roomTag);
    virtual void buttonEvents(int tag) = 0;
    // A button in the size of `image`, showing `pressed` while held.
    static pf::Button *imageButton(pf::View *parent, const QPointF &origin, const QString &image,
                                   const QString &pressed, int tag);

    // Pushes the community chooser.
    void chooseCommunity();
    // Asks for the community's buildings, emptying the room; a toast instead while the activity form
    // shows no community.
    void pickBuilding();
    // Asks for the picked building's rooms, or says the building comes first.
    void pickRoom();
    // The toast of the first of building and room not picked, shown for 3 s; false when both are.
    bool refuseUnpicked() const;
    // The fields every saved address carries.
    BaseHttpClient::Params addressFields(const QString &customer, const QString &idCard) const;

    BaseViewController *m_screen;
    // The pickers' lists and the save, each one at a time.
    ScreenRequests m_requests{this};

private:
    void showPicker(const QJsonObject &data, const QString &key, const QString &title, int pickerTag,
                    QList<SkyvaneBuildingModel> &list);

    Options m_options;
    QList<SkyvaneBuildingModel> m_bulidArray;
    QList<SkyvaneBuildingModel> m_unitArray;
    QPointer<pf::Label> m_villageLabel;
    QPointer<pf::TextField> m_bulidTextField;
    QPointer<pf::TextField> m_roomTextField;
    QPointer<ColorPopupView> m_popup;
};
