// Registers the fee-offset screens that are opened by class name.
#pragma once

void registerFeeOffsetScreens();
