// A notice dropped in at the top of the window: a coloured strip with a title that slides down, stays
// for a while and slides away. A newer banner replaces the one showing. A tap runs the banner's tap
// action when it has one and otherwise does nothing.
#pragma once

#include "platform/foundation/Timer.h"
#include "platform/ui/View.h"

#include <functional>

namespace pf {

class Label;
class Window;

class NoticeBanner : public View {
    Q_OBJECT
public:
    enum class Style { Red = 0, Blue = 1, Green = 2 };
    // Plain colour, a gradient, or slanted lines that move while the banner shows.
    enum class Background { Plain = 0, Gradient = 1, Lines = 2 };

    struct Args {
        QString title;
        double seconds = 2.0;
        Style style = Style::Blue;
        Background background = Background::Lines;
        // Distance from the window's top, and the wait before it drops in.
        qreal offset = 0;
        double delay = 0;
        bool showsDisclosure = false;
        std::function<void()> tapped = {};
    };

    // Shows a banner on `window` (the key window when null), replacing the one showing there.
    static NoticeBanner *show(Args args, Window *window = nullptr);
    // The banner showing on the window, or null.
    static NoticeBanner *current(Window *window = nullptr);

    QString title() const;
    Style style() const { return m_args.style; }
    Background background() const { return m_args.background; }
    // Slides it away now.
    void hide();

    void touchesBegan(const QPointF &) override {}
    void touchesMoved(const QPointF &) override {}
    void touchesEnded(const QPointF &point) override;
    void touchesCancelled() override {}

    static constexpr qreal kHeight = 44;
    static constexpr double kSlideDuration = 0.25;

protected:
    void draw(QPainter &painter, const QRectF &rect) override;
    void layoutSubviews() override;

private:
    NoticeBanner(Args args, Window *window);
    void drop();
    void remove();

    Args m_args;
    Label *m_label = nullptr;
    Timer m_timer;
    Timer m_lineTimer;
    qreal m_linePhase = 0;
    bool m_hiding = false;
};

} // namespace pf
