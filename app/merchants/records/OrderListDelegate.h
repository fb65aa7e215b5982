// What the opener of a card's merchant orders hears when the member leaves them: the order badge goes.
#pragma once

#include <QMetaType>

class OrderListDelegate {
public:
    virtual ~OrderListDelegate() = default;
    virtual void removeOrderBadgePush() = 0;
};

Q_DECLARE_METATYPE(OrderListDelegate *)
