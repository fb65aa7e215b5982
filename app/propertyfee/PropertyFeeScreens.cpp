#include "app/propertyfee/PropertyFeeScreens.h"

#include "app/propertyfee/PaymentRecordViewController.h"
#include "app/propertyfee/PropertyManagementFeeViewController.h"
#include "platform/ui/ScreenRegistry.h"

void registerPropertyFeeScreens()
{
    pf::ScreenRegistry &registry = pf::ScreenRegistry::shared();
    // The server's home grid may open the fee home by name.
    registry.add<PropertyManagementFeeViewController>(pf::ScreenRegistry::ServerMayOpen);
    // The records hub opens the payment records by name.
    registry.add<PaymentRecordViewController>(pf::ScreenRegistry::AppOnly);
}
