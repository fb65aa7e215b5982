// One payment of a room's payment log: the way it was paid (icon and text), cheque and receipt numbers,
// amount and date.
#pragma once

#include "app/propertyfee/records/PayLogModel.h"
#include "platform/ui/TableViewCell.h"

namespace pf {
class ImageView;
class Label;
} // namespace pf

class HistoryCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("HistoryCell");

    HistoryCell();

    void setPayLogModel(const PayLogModel &model);
    const PayLogModel &payLogModel() const { return m_payLogModel; }

    // The icon of a way of payment; "" for one the app does not know.
    static QString iconName(const QString &chargetype);

    pf::ImageView *imagePayIcon() const { return m_imagePayIcon; }
    pf::Label *lblPayType() const { return m_lblPayType; }
    pf::Label *lblChargefee() const { return m_lblChargefee; }
    pf::Label *lblDate() const { return m_lblDate; }

private:
    PayLogModel m_payLogModel;
    pf::ImageView *m_imagePayIcon;
    pf::Label *m_lblPayType;
    pf::Label *m_lblContextNO;
    pf::Label *m_lblTollid;
    pf::Label *m_lblChargefee;
    pf::Label *m_lblDate;
};
