// Registers the screens of this folder that are made by class name: the home screen (the first tab's
// root), the More screen (named by server items) and the personal centre (the fifth tab's root).
#pragma once

void registerHomeScreens();
