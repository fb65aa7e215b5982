// A one-line marquee. A text narrower than the view stands still in the middle; a wider one scrolls in
// from the right edge, runs out to the left and starts again, one pass taking a quarter second per
// character. Widths are estimated as 17 points a character.
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QPointer>

class FlowLabel : public pf::View {
    Q_OBJECT
public:
    static inline const QString kAnimationKey = QStringLiteral("animateLayer");
    static constexpr qreal kCharacterWidth = 17;
    static constexpr double kSecondsPerCharacter = 0.25;

    explicit FlowLabel(const QRectF &frame);

    // The measuring label, never shown.
    pf::Label *label() const { return m_label.get(); }
    // The label that is shown and moves.

    void startAnimation(const QString &text);

private:
    std::unique_ptr<pf::Label> m_label;
    QPointer<pf::Label> m_big;
};
