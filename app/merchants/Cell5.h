// A table cell of one wrapping label, for the rows of the card detail table.
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class Cell5 : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("Cell5");

    Cell5();

    pf::Label *lblContent() const { return m_lblContent; }

private:
    QPointer<pf::Label> m_lblContent;
};
