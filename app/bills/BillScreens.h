// Registers the screens of this folder that others open by class name.
#pragma once

void registerBillScreens();
