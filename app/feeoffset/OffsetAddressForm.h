// The form a plan screen shows when the resident has no offset address yet: the community (changed
// through the community chooser), a building and a room picked from the server's lists, and the save
// that adds the offset address. The heading and how a successful save is reported are the screen's.
//
// The form sends its own requests.
#pragma once

#include "app/account/BuildingRoomForm.h"

#include <QJsonObject>
#include <functional>

class OffsetAddressForm : public BuildingRoomForm {
    Q_OBJECT
public:
    enum ButtonTag { Building = 104, Room = 105 };

    struct Options {
        QString heading;
        // "保存成功" in the success mark, or in the toast (which shows the error mark).
        bool savedAsSuccessMark = false;
    };

    // `saved` runs after the server saved the address.
    OffsetAddressForm(BaseViewController *screen, Options options, std::function<void()> saved);

    // The form's view, below the title bar, for the community `communityID` named `communityName`.
    pf::View *createNoAddressView(const QString &communityID, const QString &communityName);

    void buttonEvents(int tag) override;

private:
    void save();
    void saved(const QJsonObject &data);

    Options m_options;
    std::function<void()> m_saved;
};
