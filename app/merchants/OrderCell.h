// A row of the order list: number, total, time and state.
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class OrderCell : public pf::TableViewCell {
    Q_OBJECT
public:
    // Reuse identifier passed to the base cell; the list dequeues rows of this kind by it.
    static inline const QString kIdentifier = QStringLiteral("OrderCell");
    // The constructor frames the cell 320 wide at this height.
    static constexpr qreal kRowHeight = 71;

    OrderCell();

    pf::Label *numLbl() const { return m_numLbl; }
    pf::Label *amountLbl() const { return m_amountLbl; }
    pf::Label *dateLbl() const { return m_dateLbl; }
    pf::Label *statusLbl() const { return m_statusLbl; }

private:
    // Each QPointer becomes null once its label is destroyed.
    QPointer<pf::Label> m_numLbl;
    QPointer<pf::Label> m_amountLbl;
    QPointer<pf::Label> m_dateLbl;
    QPointer<pf::Label> m_statusLbl;
};
