// Registers the phone top-up by name: the home grid opens it.
#pragma once

void registerVoucherCenterScreens();
