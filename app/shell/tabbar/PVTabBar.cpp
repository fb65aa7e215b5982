/*
 * Lays out the tab bar's buttons and keeps track of which one is selected. Set-up spreads one
 * button per model evenly between the side margins, tags each with its index, and routes its tap
 * to selectedItemAtIndex. That method updates the two remembered indexes, restyles the old and new
 * buttons and tells the delegate; selectdefaultItem makes the same change of look without telling
 * anyone.
 */
#include "app/shell/tabbar/PVTabBar.h"

#include "app/common/AppStyle.h"
#include "app/shell/tabbar/PVTabBarButton.h"
#include "app/shell/tabbar/PVTabBarDelegate.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/ui/Screen.h"

// Made once, on first use.
const pf::Color &PVTabBar::selectedTitleColor()
{
    static const pf::Color color = AppColor::brand();
    return color;
}

// The public constructor differs from getTabBarWithItemModels only by lifting the bar by the
// status bar's height and applying fixIOS7.
PVTabBar::PVTabBar(std::vector<PVTabBarItemModel> models, int defaultSelectedIndex)
    : PVTabBar(QRectF(0, pf::Screen::bounds().height() - kHeight - UIViewIPhone5View::kStatusBarHeight,
                      pf::Screen::bounds().width(), kHeight),
               std::move(models), defaultSelectedIndex)
{
    UIViewIPhone5View::fixIOS7(this);
}

PVTabBar::PVTabBar(const QRectF &frame, std::vector<PVTabBarItemModel> models, int defaultSelectedIndex)
    : pf::View(frame), m_models(std::move(models))
{
    setUpViews();
    selectdefaultItem(defaultSelectedIndex);
}

PVTabBar *PVTabBar::getTabBarWithItemModels(std::vector<PVTabBarItemModel> models, int defaultSelectedIndex)
{
    const QRectF screen = pf::Screen::bounds();
    return new PVTabBar(QRectF(0, screen.height() - kHeight, screen.width(), kHeight), std::move(models),
                        defaultSelectedIndex);
}

// Buttons sit m_itemDistance apart: with 5 tabs on a 320-point bar the gap is (320 − 40 − 5 × 39)
// / 4 = 21.25, so tab 2 starts at x 2 × 60.25 + 20 = 140.5 and tab 4 ends at x 300, the right
// margin. The count argument is not used.
QPointF PVTabBar::getItemPositionWithItemIndex(int index, int /*count*/) const
{
    return {index * (m_itemDistance + PVTabBarButton::kSize) + kSideMargin, kButtonTop};
}

void PVTabBar::setUpViews()
{
    const int count = int(m_models.size());
    // One button has no gap to share; it stays at the left margin.
    m_itemDistance =
        count > 1 ? (frame().width() - 2 * kSideMargin - PVTabBarButton::kSize * count) / (count - 1) : 0;
    for (int i = 0; i < count; ++i) {
        // Each model learns its index here, and the delegate finds the tab by that index.
        m_models[i].itemIndex = i;
        PVTabBarButton *button = PVTabBarButton::getTabBarItemWithModel(m_models[i]);
        // The tag is how selectItem maps a tap back to its index.
        button->setTag(i);
        button->addTarget(pf::Control::TouchUpInside, [this](pf::Control *sender) { selectItem(sender); });
        button->setFrame(QRectF(getItemPositionWithItemIndex(i, count),
                                QSizeF(PVTabBarButton::kSize, PVTabBarButton::kSize)));
        addSubview(button);
        m_items.push_back(button);
    }
    // This leaves tab 0 selected; the constructor then moves the selection to the default tab.
    selectdefaultItem(0);
}

void PVTabBar::selectItem(pf::Control *sender)
{
    selectedItemAtIndex(sender->tag());
}

void PVTabBar::selectdefaultItem(int index)
{
    // An index outside the buttons, such as a default of -1, or 5 with 5 tabs, leaves the
    // selection as set-up made it.
    if (!isValidIndex(index))
        return;
    // Set-up selects the first tab before the default one; only one tab may keep the selected look.
    if (index != m_current) {
        m_last = m_current;
        setLastSelectedItemStatus();
    }
    m_current = index;
    // After this both indexes point at the same tab, so lastSelectedIndex equals the current index
    // until the next tap.
    m_last = index;
    setSelectedItemStatus();
}

void PVTabBar::selectedItemAtIndex(int index)
{
    if (!isValidIndex(index))
        return;
    // Reselecting any tab other than the scan tab neither restyles it nor tells the delegate.
    if (index == m_current && index != kScanTabIndex)
        return;
    m_last = m_current;
    m_current = index;
    // On a reselected scan tab both looks go to the same button, the normal one last.
    setSelectedItemStatus();
    setLastSelectedItemStatus();
    // Without a delegate only the bar's look changes.
    if (m_delegate)
        m_delegate->selectedItem(m_models[index]);
}

void PVTabBar::setSelectedItemStatus()
{
    if (!isValidIndex(m_current))
        return;
    PVTabBarButton *button = m_items[m_current];
    button->setTitleColor(selectedTitleColor());
    const PVTabBarItemModel &model = m_models[m_current];
    // An empty image name keeps the button's current image; the title colour changes either way.
    if (!model.selectedItemImageName.isEmpty())
        button->setImage(pf::Image::named(model.selectedItemImageName));
}

void PVTabBar::setLastSelectedItemStatus()
{
    if (!isValidIndex(m_last))
        return;
    PVTabBarButton *button = m_items[m_last];
    button->setTitleColor(PVTabBarButton::normalTitleColor());
    const PVTabBarItemModel &model = m_models[m_last];
    if (!model.itemImageName.isEmpty())
        button->setImage(pf::Image::named(model.itemImageName));
}

void PVTabBar::setItemBadgeNumberWithIndex(int index, int badgeNumber)
{
    if (isValidIndex(index))
        m_items[index]->setItemBadgeNumber(badgeNumber);
}
