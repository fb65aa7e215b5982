// A row of the red-packet lists, 60 points high: the date and the time on the left, the kind and the
// amount ("-" before a spent one) on the right.
#pragma once

#include "app/community/RedReceiveModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class RedBagListCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("RedBagListCell");
    static constexpr qreal kHeight = 60;

    RedBagListCell();

    void setIsLeftOrRight(bool received) { m_isLeftOrRight = received; }
    void setRedReceiveModel(const RedReceiveModel &record);

    // "yyyy-MM-dd" and "HH:mm" of seconds since 1970.
    static QString dayPutOut(const QString &seconds);
    static QString timesPutOut(const QString &seconds);
    // "5元" received, "-5元" spent.
    static QString priceText(const QString &sum, bool received);

    pf::Label *lblDate() const { return m_lblDate; }
    pf::Label *lblHour() const { return m_lblHour; }
    pf::Label *lblTypeName() const { return m_lblTypeName; }
    pf::Label *lblPrice() const { return m_lblPrice; }

private:
    bool m_isLeftOrRight = true;
    QPointer<pf::Label> m_lblDate;
    QPointer<pf::Label> m_lblHour;
    QPointer<pf::Label> m_lblTypeName;
    QPointer<pf::Label> m_lblPrice;
};
