// One tab of the tab frame: its place, the class name of its root screen, its title and its two images.
#pragma once

#include <QString>

struct PVTabBarItemModel {
    // Set by the bar when it lays out its buttons.
    int itemIndex = 0;
    QString controllerName;
    QString itemImageName;
    QString itemTitle;
    QString selectedItemImageName;

    // "<class name> <title> <image name>".
    QString description() const;
};
