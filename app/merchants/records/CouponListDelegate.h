// What the opener of the coupon list hears when the member leaves it: the coupon badges can be cleared.
// The personal centre opens the list by name and hands itself over as "couponDelegate" of this type.
#pragma once

#include <QMetaType>

class CouponListDelegate {
public:
    virtual ~CouponListDelegate() = default;
    virtual void backToRefreshBadge() {}
};

Q_DECLARE_METATYPE(CouponListDelegate *)
