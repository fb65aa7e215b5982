// Registers the cashier screens that others open by class name: the result pages, which the Tenpay page
// opens, and the bank chooser.
#pragma once

void registerCashierScreens();
