/*
 * Lays out and moves the shown label m_big inside a view that clips to its bounds. m_label is
 * owned but never added to the view; it only supplies the width and height that startAnimation
 * checks against. Each startAnimation call sets m_big's frame again and either removes the
 * repeating animation stored under kAnimationKey or adds it again.
 */
#include "app/merchants/FlowLabel.h"

#include "platform/ui/RepeatingAnimation.h"

FlowLabel::FlowLabel(const QRectF &frame) : pf::View(frame)
{
    setBackgroundColor(pf::Color::clear());
    setClipsToBounds(true);
    const QRectF own(QPointF(0, 0), frame.size());
    m_label = std::make_unique<pf::Label>(own);
    m_big = new pf::Label(own);
    m_big->setBackgroundColor(pf::Color::clear());
    m_big->setTextColor(pf::Color::clear());
    m_big->setNumberOfLines(1);
    m_big->setWordWrap(true);
    insertSubview(m_big, 0);
}

void FlowLabel::startAnimation(const QString &text)
{
    QString line = text;
    // Line breaks become spaces so the text stays on one line. "\r\n" is replaced first so that it
    // becomes a single space.
    line.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    const int n = int(line.size());
    // For example, 10 characters make 170 points, which fit in a 200-point view and are centred at
    // x 15. 30 characters make 510 points; the label starts at x 200 and moves left by 710 points
    // over 7.5 seconds.
    const qreal textWidth = kCharacterWidth * n;
    const qreal width = m_label->frame().width();
    const qreal height = m_label->frame().height();
    m_big->setText(line);
    if (textWidth < width) {
        pf::RepeatingAnimation::remove(m_big, kAnimationKey);
        m_big->setFrame(QRectF((frame().width() - textWidth) / 2, 0, textWidth, height));
        return;
    }
    m_big->setFrame(QRectF(width, 0, textWidth, height));
    pf::RepeatingAnimation::addTranslationX(m_big, kAnimationKey, 0, -textWidth - width,
                                            n * kSecondsPerCharacter);
}
