// The bar of the tab frame: a row of buttons over the bottom edge of the screen, one per tab, with the
// selected tab's title in the brand purple and its selected image.
#pragma once

#include "app/shell/tabbar/PVTabBarItemModel.h"
#include "platform/ui/View.h"

#include <vector>

namespace pf {
class Control;
}

class PVTabBarButton;
class PVTabBarDelegate;

class PVTabBar : public pf::View {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 51;
    static constexpr qreal kSideMargin = 20;
    static constexpr qreal kButtonTop = 6;
    // The selected look; the normal one is PVTabBarButton's.
    static const pf::Color &selectedTitleColor();

    // Placed over the bottom of the screen, below the status bar on system 7 and later.
    PVTabBar(std::vector<PVTabBarItemModel> models, int defaultSelectedIndex);
    // The same bar flush with the bottom of the screen, without the correction for the status bar.
    static PVTabBar *getTabBarWithItemModels(std::vector<PVTabBarItemModel> models, int defaultSelectedIndex);

    const std::vector<PVTabBarItemModel> &itemArray() const { return m_models; }
    const std::vector<PVTabBarButton *> &items() const { return m_items; }
    qreal itemDistance() const { return m_itemDistance; }

    // Not owned.
    PVTabBarDelegate *delegate() const { return m_delegate; }
    void setDelegate(PVTabBarDelegate *delegate) { m_delegate = delegate; }

    int currentSelectedIndex() const { return m_current; }
    int lastSelectedIndex() const { return m_last; }

    QPointF getItemPositionWithItemIndex(int index, int count) const;
    // Selects the tab as a tap does and tells the delegate. Selecting the current tab again does nothing,
    // except for the scan tab, which opens its scanner each time.
    void selectedItemAtIndex(int index);
    // Selects without telling the delegate.
    void selectdefaultItem(int index);
    void setItemBadgeNumberWithIndex(int index, int badgeNumber);

    static constexpr int kScanTabIndex = 2;

private:
    PVTabBar(const QRectF &frame, std::vector<PVTabBarItemModel> models, int defaultSelectedIndex);
    void setUpViews();
    void selectItem(pf::Control *sender);
    void setSelectedItemStatus();
    void setLastSelectedItemStatus();
    bool isValidIndex(int index) const { return index >= 0 && index < int(m_items.size()); }

    std::vector<PVTabBarItemModel> m_models;
    std::vector<PVTabBarButton *> m_items;
    PVTabBarDelegate *m_delegate = nullptr;
    qreal m_itemDistance = 0;
    int m_current = 0;
    int m_last = 0;
};
