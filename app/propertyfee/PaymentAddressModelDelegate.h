// What the address list tells its opener: the address the resident tapped, as the server sent it. The
// default answers false, which tells the list the opener does not take the call.
#pragma once

#include <QJsonObject>

class PaymentAddressModelDelegate {
public:
    virtual ~PaymentAddressModelDelegate() = default;
    virtual bool selectedParkingAddressCell(const QJsonObject &address)
    {
        Q_UNUSED(address);
        return false;
    }
};
