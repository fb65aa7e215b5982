/*
 * Turns a tab's model into a single line of text, its parts separated by spaces.
 */
#include "app/shell/tabbar/PVTabBarItemModel.h"

QString PVTabBarItemModel::description() const
{
    return QStringLiteral("%1 %2 %3").arg(controllerName, itemTitle, itemImageName);
}
