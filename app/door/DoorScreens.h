// Registers the door-access screens by class name: the door screen, which the scan dispatch opens with
// "doorID" and "pvTabBarController", and the hub, which the home screen's door button opens.
#pragma once

void registerDoorScreens();
