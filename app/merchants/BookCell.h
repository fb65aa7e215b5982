// A booking row: its state word ("确认" or "提交"), the booked time and what it is for, between a light top
// edge and a grey bottom edge.
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class BookCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("BookCell");

    BookCell();

    pf::Label *lblOrderNO() const { return m_lblOrderNO; }
    pf::Label *lblDate() const { return m_lblDate; }
    pf::Label *lblContent() const { return m_lblContent; }

private:
    QPointer<pf::Label> m_lblOrderNO;
    QPointer<pf::Label> m_lblDate;
    QPointer<pf::Label> m_lblContent;
};
