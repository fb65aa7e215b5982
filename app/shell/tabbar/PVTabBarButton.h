// One button of the tab bar: the image centred at the top, the title under it, and a small badge at the
// top right corner that shows a number.
#pragma once

#include "app/shell/tabbar/PVTabBarItemModel.h"
#include "platform/ui/Button.h"

#include <QPointer>

class PVTabBarButton : public pf::Button {
    Q_OBJECT
public:
    static constexpr qreal kSize = 39;
    // Between the image and the title.
    static constexpr qreal kTitleGap = 5;
    static const pf::Color &normalTitleColor();

    explicit PVTabBarButton(const QRectF &frame = {});

    // A new 39 × 39 button showing the model; the caller adds it to a view.
    static PVTabBarButton *getTabBarItemWithModel(const PVTabBarItemModel &model);
    // The model's title and normal image, each only when the model names one.
    void configItemWithItemModel(const PVTabBarItemModel &model);

    pf::Button *badgeValueView();
    // 0 hides the badge; any other number shows it.
    void setItemBadgeNumber(int number);

    QRectF titleRectForContentRect(const QRectF &contentRect) const override;
    QRectF imageRectForContentRect(const QRectF &contentRect) const override;

private:
    QPointer<pf::Button> m_badge;
};
