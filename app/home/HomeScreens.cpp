/*
 * Registers three screens with the shared registry. Of these, only MoreViewController may be
 * created from a class name sent by the server.
 */
#include "app/home/HomeScreens.h"

#include "app/home/HomeViewController.h"
#include "app/home/MoreViewController.h"
#include "app/home/PersonalViewController.h"
#include "platform/ui/ScreenRegistry.h"

void registerHomeScreens()
{
    pf::ScreenRegistry &registry = pf::ScreenRegistry::shared();
    registry.add<HomeViewController>(pf::ScreenRegistry::AppOnly);
    registry.add<MoreViewController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<PersonalViewController>(pf::ScreenRegistry::AppOnly);
}
