// The row of one pre-stored fund: five lines on a card (address, amount pre-stored, return, amount at
// maturity, period), 20 points of space above the card.
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class EReduceInfoCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("CELL");

    EReduceInfoCell();

    // The five labels, top to bottom.
    void setLines(const QStringList &lines);

private:
    QPointer<pf::Label> m_labels[5];
};
