// How a record list or detail shows an order's status, one rule for every one of them: only a paid ("1")
// or completed ("99") order looks paid (the paid mark, its status in green, a date of payment); every
// other one, not paid yet ("0"), cancelled ("98"), failed ("96") or of a status the app does not know,
// looks unpaid (the unpaid mark, its status in red, and the time it was ordered, never a date of payment).
// A record that carries no status code is judged by its status name ("已付款", "交易成功", "已完成").
#pragma once

#include "platform/ui/Color.h"

#include <QString>

class PaidLook {
public:
    explicit PaidLook(const QString &status, const QString &statusName = QString());

    bool isPaid() const { return m_paid; }
    // The list row's mark: "ico_pay_paid" or "ico_pay_unpaid".
    QString listImage() const;
    // The colour a detail writes the status in.
    pf::Color statusColor() const;
    // The title of the row of the order's time: `paidTitle` for a paid order, `orderedTitle` otherwise.
    QString timeTitle(const QString &paidTitle, const QString &orderedTitle) const
    {
        return m_paid ? paidTitle : orderedTitle;
    }

private:
    bool m_paid = false;
};
