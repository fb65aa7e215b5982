// Registers the member-card screens by class name: the home screen, its scanned codes and the merchant
// lists open them through the screen registry with their values by name.
#pragma once

void registerMerchantScreens();
