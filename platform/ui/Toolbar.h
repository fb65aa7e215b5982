// A bar of items across its width: buttons laid out from the left with gaps between them, flexible
// spaces sharing what is left. The bar style sets the bar's fill; a background colour set on the view
// shows beneath a translucent style.
#pragma once

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

#include <vector>

namespace pf {

class Button;

// The numbers are the phone's, which screens pass as they stand.
enum class BarStyle { Default = 0, Black = 1, BlackTranslucent = 2 };

class Toolbar : public View {
    Q_OBJECT
public:
    explicit Toolbar(const QRectF &frame = {});

    BarStyle barStyle() const { return m_style; }
    void setBarStyle(BarStyle style);
    // The colour of the items' titles.
    Color tintColor() const { return m_tint; }
    void setTintColor(const Color &color);

    const std::vector<BarButtonItem> &items() const { return m_items; }
    void setItems(std::vector<BarButtonItem> items);
    // The button shown for the titled item at `index` of items(), or null for a space.
    Button *buttonForItem(int index) const;

    static constexpr qreal kMargin = 12;
    static constexpr qreal kGap = 10;

    void layoutSubviews() override;

protected:
    void draw(QPainter &painter, const QRectF &rect) override;

private:
    void applyTint();

    std::vector<BarButtonItem> m_items;
    std::vector<Button *> m_buttons; // one per item, null for spaces
    BarStyle m_style = BarStyle::Default;
    Color m_tint = Color::rgb255(0, 122, 255);
};

} // namespace pf
