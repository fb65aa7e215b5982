// What the tab bar tells its owner: a tab was chosen, by a tap or from code.
#pragma once

struct PVTabBarItemModel;

class PVTabBarDelegate {
public:
    virtual ~PVTabBarDelegate() = default;
    virtual void selectedItem(const PVTabBarItemModel &model) = 0;
};
