// The progress HUD: one overlay per window that is spinning (with an optional status text) or shows a
// success or error mark with a text until it fades after a given time. A later call replaces what an
// earlier one showed and a new fade replaces a pending one. The mask decides whether touches reach the
// views below.
#pragma once

#include "platform/foundation/Timer.h"
#include "platform/ui/View.h"

namespace pf {

class Label;
class Window;

class ProgressHud : public View {
    Q_OBJECT
public:
    enum class State { Spinning, Success, Error };
    // None lets touches through; the others block them (Clear shows nothing, Black dims the window).
    enum class MaskType { None = 1, Clear = 2, Black = 3 };

    // The HUD on `window` (the key window when null), or null when none is shown.
    static ProgressHud *current(Window *window = nullptr);
    // Shows the HUD spinning with `status` (none when empty), reusing the one already shown.
    static ProgressHud *show(const QString &status, MaskType mask, Window *window = nullptr);
    // Removes the HUD of the window at once, even while it fades.
    static void dismiss(Window *window = nullptr);

    // Turns this HUD into a mark with `text` (none when empty) that fades after `seconds`.
    void showSuccess(const QString &text, double seconds);
    void showError(const QString &text, double seconds);
    void setStatus(const QString &status);

    State state() const { return m_state; }
    QString text() const;
    MaskType maskType() const { return m_mask; }
    bool isFading() const { return m_fading; }

    View *hitTest(const QPointF &point) override;

    static constexpr double kFadeDuration = 0.15;

protected:
    void layoutSubviews() override;
    void draw(QPainter &painter, const QRectF &rect) override;

private:
    explicit ProgressHud(Window *window);
    void showMark(State state, const QString &text, double seconds);
    void startFade();
    void remove();
    QRectF boxRect() const;

    State m_state = State::Spinning;
    MaskType m_mask = MaskType::None;
    Label *m_label = nullptr;
    Timer m_fadeTimer;
    bool m_fading = false;
};

} // namespace pf
