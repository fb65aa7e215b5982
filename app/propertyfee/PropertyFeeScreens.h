// Registers the property-fee screens that can be made by class name.
#pragma once

void registerPropertyFeeScreens();
