// A feedback row: the message, its date and whether the merchant answered ("已回复" light grey, "待回复"
// red).
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class MemberFeedbackCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("MemberFeedbackCell");

    MemberFeedbackCell();

    pf::Label *lblContent() const { return m_lblContent; }
    pf::Label *lblDate() const { return m_lblDate; }
    pf::Label *fbStatus() const { return m_fbStatus; }

private:
    QPointer<pf::Label> m_lblContent;
    QPointer<pf::Label> m_lblDate;
    QPointer<pf::Label> m_fbStatus;
};
