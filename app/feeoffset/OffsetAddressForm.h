// The form a plan screen shows when the resident has no offset address yet: the community (changed
// through the community chooser), a building and a room picked from the server's lists, and the save
// that adds the offset address. The heading and how a successful save is reported are the screen's.
//
// The screen sends nothing of its own for the form: it forwards the replies of tags 6, 7 and 8.
#pragma once

#include "app/account/ChangeCommunityDelegate.h"
#include "app/account/SkyvaneBuildingModel.h"
#include "app/shell/ScreenRequests.h"
#include "app/views/ColorPopupView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class BaseViewController;

class OffsetAddressForm : public QObject, public ColorPopupViewDelegate, public ChangeCommunityDelegate {
    Q_OBJECT
public:
    enum Tag { SaveTag = 6, BuildingTag = 7, RoomTag = 8, BuildingPicker = 11, RoomPicker = 12 };
    enum ButtonTag { Save = 3, Community = 100, Building = 104, Room = 105 };

    struct Options {
        QString heading;
        // "保存成功" in the success mark, or in the toast (which shows the error mark).
        bool savedAsSuccessMark = false;
    };

    static inline const QString kPickTooEarly = QStringLiteral("请求数据错误，请重新提交！");
    static inline const QString kNoBuilding =
        QStringLiteral("您未选择楼栋或您的小区暂无相关信息，我们将尽快提供此服务！");
    static inline const QString kNoRoom =
        QStringLiteral("您未选择房间号或您的小区暂无相关信息，我们将尽快提供此服务！");

    // `saved` runs after the server saved the address.
    OffsetAddressForm(BaseViewController *screen, Options options, std::function<void()> saved);

    // The form's view, below the title bar, for the community `communityID` named `communityName`.
    pf::View *createNoAddressView(const QString &communityID, const QString &communityName);

    void buttonEvents(int tag);
    // Replies of tags 6, 7 and 8; false for any other tag.
    bool handleReply(const QJsonObject &data, int tag);

    void popupView(ColorPopupView *popup, int selectItemIndex) override;
    bool didPressedSaveButtonGetCommunityID(const QString &communityID, const QString &communityName,
                                            const QString &regionsName) override;

    QString communityID() const { return m_communityID; }
    QString regionName() const { return m_regionName; }
    QString bulidID() const { return m_bulidID; }
    QString roomID() const { return m_roomID; }
    QString skyvaneId() const { return m_skyvane_id; }
    pf::Label *villageLabel() const { return m_villageLabel; }
    pf::TextField *bulidTextField() const { return m_bulidTextField; }
    pf::TextField *roomTextField() const { return m_roomTextField; }
    ColorPopupView *popup() const { return m_popup; }

private:
    void showPicker(const QJsonObject &data, const QString &key, const QString &title, int pickerTag,
                    QList<SkyvaneBuildingModel> &list);
    void save();

    BaseViewController *m_screen;
    ScreenRequests m_requests{this};
    Options m_options;
    std::function<void()> m_saved;
    QString m_communityID;
    QString m_regionName;
    QString m_bulidID;
    QString m_roomID;
    QString m_skyvane_id;
    QList<SkyvaneBuildingModel> m_bulidArray;
    QList<SkyvaneBuildingModel> m_unitArray;
    QPointer<pf::Label> m_villageLabel;
    QPointer<pf::TextField> m_bulidTextField;
    QPointer<pf::TextField> m_roomTextField;
    QPointer<ColorPopupView> m_popup;
};
