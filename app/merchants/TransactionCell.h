// A row of the transaction detail: a title and its value. The value of the item list wraps and grows.
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class TransactionCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("TransactionCell");
    static constexpr qreal kValueX = 115;
    static constexpr qreal kValueWidth = 205;

    TransactionCell();

    pf::Label *nameLbl() const { return m_nameLbl; }
    pf::Label *contentLbl() const { return m_contentLbl; }

    // Puts the title and value back where the layout has them.
    void resetLayout();
    // The value wraps at 205 points and takes its fitted height when that exceeds 21; answers the height.
    qreal fitContent(const QString &value);

private:
    QPointer<pf::Label> m_nameLbl;
    QPointer<pf::Label> m_contentLbl;
};
