/*
 * Both calls go through the shared application delegate and answer null while it does not exist.
 */
#include "app/shell/AppContext.h"

#include "app/shell/PVAppDelegate.h"

pf::StandInDevices *AppContext::devices()
{
    PVAppDelegate *delegate = PVAppDelegate::sharedAppDelegate();
    return delegate ? &delegate->devices() : nullptr;
}

pf::Window *AppContext::window()
{
    PVAppDelegate *delegate = PVAppDelegate::sharedAppDelegate();
    return delegate ? delegate->window() : nullptr;
}
