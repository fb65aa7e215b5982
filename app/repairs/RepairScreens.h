// Registers the complaint and repair screens that can be made by class name.
#pragma once

void registerRepairScreens();
