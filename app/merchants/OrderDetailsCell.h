// An item of an order's detail: its title, wrapping, and "<price>*<quantity>".
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class OrderDetailsCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("OrderDetailsCell");

    OrderDetailsCell();

    // Fits the title to 200 points; answers the row height: the title's height plus 14 when it is taller
    // than 21, else 35.
    qreal setItem(const QString &title, const QString &sub);

private:
    QPointer<pf::Label> m_lblTitle;
    QPointer<pf::Label> m_lblSub;
};
