// A row of the coupon claim's table: a title and a content label.
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class QrCouponCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("QrCouponCell");

    QrCouponCell();

    pf::Label *lblTitle() const { return m_lblTitle; }
    pf::Label *lblContent() const { return m_lblContent; }

private:
    QPointer<pf::Label> m_lblTitle;
    QPointer<pf::Label> m_lblContent;
};
