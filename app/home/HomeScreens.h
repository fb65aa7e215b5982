// Registers the screens of this folder that are made by class name: the home screen (the first tab's
// root) and the More screen (named by server items).
#pragma once

void registerHomeScreens();
