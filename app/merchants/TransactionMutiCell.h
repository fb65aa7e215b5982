// A row of the transaction detail with two titles and their values side by side.
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class TransactionMutiCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("TransactionMutiCell");

    TransactionMutiCell();

    pf::Label *lNameLbl() const { return m_lNameLbl; }
    pf::Label *lContentLbl() const { return m_lContentLbl; }
    pf::Label *rNameLbl() const { return m_rNameLbl; }
    pf::Label *rContentLbl() const { return m_rContentLbl; }

private:
    QPointer<pf::Label> m_lNameLbl;
    QPointer<pf::Label> m_lContentLbl;
    QPointer<pf::Label> m_rNameLbl;
    QPointer<pf::Label> m_rContentLbl;
};
