// The picker cascade of the address forms: province, city, district, community, building and room, each
// picked from a server list in a list popup. Pressing a level's button checks the level above (a toast
// names the one missing), empties every level below and asks for the level's list; the reply opens the
// popup, and a pick fills the level's field and id. What differs between the forms — which levels they
// show, which building list they ask, whether the room is typed, the loading HUD — is in `Options`.
//
// The screen owns the cascade, sends its own requests through it and hands it every list reply.
#pragma once

#include "app/shell/ScreenRequests.h"
#include "app/views/ColorPopupView.h"
#include "platform/ui/TextField.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace pf {
class View;
} // namespace pf

class BaseViewController;

class AddressCascade : public QObject, public ColorPopupViewDelegate {
    Q_OBJECT
public:
    enum Level { Province, City, District, Community, Building, Room };
    static constexpr int kLevelCount = 6;

    // Request tags of the lists.
    enum Tag {
        ProvinceTag = 11,
        CityTag = 12,
        DistrictTag = 13,
        CommunityTag = 14,
        BuildTag = 15,    // "/1.0/build?community_id=", rows of "builds"
        BuildingTag = 16, // "/1.0/building?community_id=", rows with "skyvane"
        RoomTag = 17,
    };

    struct Options {
        // The list a building is picked from: BuildTag or BuildingTag.
        int buildingTag = BuildingTag;
        // Reply keys looked up, in this order, for a list's rows.
        QStringList listKeys = {"regions", "communitys", "builds", "buildings", "units"};
        // Every list asked shows the loading HUD until its reply.
        bool showsLoading = false;
        // Set when the room is typed rather than picked: the room button needs only the building's text
        // and then calls this instead of asking for a list.
        std::function<void()> typeRoom;
    };

    AddressCascade(BaseViewController *screen, Options options);
    ~AddressCascade() override;

    // A picker row: a button with the background image (tag = level + 1) under its display field.
    pf::TextField *addRow(pf::View *container, Level level, const QRectF &buttonFrame,
                          const QString &backgroundImage, const QRectF &fieldFrame,
                          const QString &placeholder);

    // Buttons 1 to 6; any other tag does nothing.
    void buttonPressed(int tag);
    // Handles the list replies (tags 11 to 17); false for any other tag.
    bool handleReply(const QJsonObject &reply, int tag);

    // The level's shown text, id ("" when never set) and whether it counts as chosen: text not empty and
    // id set (an id emptied by a level above counts as set).
    QString text(Level level) const;
    QString id(Level level) const;
    bool hasId(Level level) const { return m_ids[level].has_value(); }
    bool isChosen(Level level) const;
    // The "skyvane" value of the picked building ("" when its row had none).
    QString skyvane() const { return m_skyvane; }

    void setText(Level level, const QString &text);
    void setId(Level level, const QString &id);

    // The first of the levels up to `last` that is not chosen, with its toast; none when all are.
    std::optional<Level> firstMissing(Level last) const;
    static QString missingText(Level level);
    // The title of the level's list ("选择省" … "选择房间").
    static QString listTitle(Level level);

    ColorPopupView *popup() const { return m_popup; }
    pf::TextField *field(Level level) const { return m_fields[level]; }
    pf::View *button(Level level) const { return m_buttons[level]; }

    // The 1 s toast of the forms.
    static void toast(const QString &text, int seconds = 1);
    // What a save refused over the owner's identity digits says.
    static inline const QString kIdentityFailed =
        QStringLiteral("您的身份信息验证未通过，请重新输入您的相关信息。");

    void popupView(ColorPopupView *popup, int selectItemIndex) override;

private:
    // The one kind of request the cascade sends: a level's list.
    static constexpr int kListKind = 0;

    void empty(Level below);
    void request(const QString &path, int tag);
    static std::optional<Level> levelOfTag(int tag);

    BaseViewController *m_screen;
    Options m_options;
    std::array<QPointer<pf::TextField>, kLevelCount> m_fields;
    std::array<QPointer<pf::View>, kLevelCount> m_buttons;
    std::array<std::optional<QString>, kLevelCount> m_ids;
    QString m_skyvane;
    QStringList m_strArr;
    QStringList m_idArr;
    QStringList m_skyvaneArr;
    QPointer<ColorPopupView> m_popup;
    // One list at a time: while one is on its way a tap on any level does nothing.
    ScreenRequests m_requests{this};
};
