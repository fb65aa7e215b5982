// One charge item of a room: its name, whether it is opened for the room (icon and text) and how it is
// charged.
#pragma once

#include "app/propertyfee/records/BalanceItemsModel.h"
#include "platform/ui/TableViewCell.h"

namespace pf {
class ImageView;
class Label;
} // namespace pf

class BalanceCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("BalanceCell");

    BalanceCell();

    void setBalanceItems(const BalanceItemsModel &item);
    const BalanceItemsModel &balanceItems() const { return m_balanceItems; }

    pf::Label *lblName() const { return m_lblName; }
    pf::ImageView *imageOpen() const { return m_imageOpen; }
    pf::Label *lblStatus() const { return m_lblStatus; }
    pf::Label *lblType() const { return m_lblType; }

    // The kind shown for a `TollType`; "" for one the app does not know.
    static QString kindText(const QString &tollType);

private:
    BalanceItemsModel m_balanceItems;
    pf::Label *m_lblName;
    pf::ImageView *m_imageOpen;
    pf::Label *m_lblStatus;
    pf::Label *m_lblType;
};
