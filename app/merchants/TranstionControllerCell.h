// The row of a card's money or points transaction list: the transaction's text, its time and an arrow.
// The list fills the texts, their colour and the row's height.
#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class TranstionControllerCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("TransationCell");

    explicit TranstionControllerCell(const QString &reuseIdentifier = kIdentifier);

    pf::Label *lblContent() const { return m_lblContent; }
    pf::Label *lblDate() const { return m_lblDate; }

private:
    QPointer<pf::Label> m_lblContent;
    QPointer<pf::Label> m_lblDate;
    QPointer<pf::ImageView> m_rowIndicator;
};
