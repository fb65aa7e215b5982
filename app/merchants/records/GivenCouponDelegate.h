// What the opener of the coupon giving screen hears after a gift: the codes (their "sn" texts) given.
#pragma once

#include <QMetaType>
#include <QStringList>

class GivenCouponDelegate {
public:
    virtual ~GivenCouponDelegate() = default;
    virtual void givenSnSuccess(const QStringList &sns) { Q_UNUSED(sns); }
};

Q_DECLARE_METATYPE(GivenCouponDelegate *)
