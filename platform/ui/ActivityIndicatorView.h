// A spinning wheel of twelve spokes, turned by the scheduler while animating.
#pragma once

#include "platform/foundation/Timer.h"
#include "platform/ui/View.h"

namespace pf {

class ActivityIndicatorView : public View {
    Q_OBJECT
public:
    enum class Style { Gray, White, WhiteLarge };

    explicit ActivityIndicatorView(Style style = Style::Gray);

    Style style() const { return m_style; }
    void setStyle(Style style);
    Color color() const { return m_color; }
    void setColor(const Color &color);
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_timer.isSet(); }
    // The spoke drawn brightest, 0 to 11; it moves on every tick.
    int phase() const { return m_phase; }

protected:
    void draw(QPainter &painter, const QRectF &rect) override;

private:
    Style m_style;
    Color m_color;
    Timer m_timer;
    int m_phase = 0;
    bool m_hidesWhenStopped = true;
};

} // namespace pf
