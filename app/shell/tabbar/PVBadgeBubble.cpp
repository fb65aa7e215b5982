/*
 * An image view with a label over its whole area that shows a count in small white centred text,
 * starting at "0"; the caller sets the number.
 */
#include "app/shell/tabbar/PVBadgeBubble.h"

#include "app/common/AppStyle.h"
#include "platform/ui/Label.h"

PVBadgeBubble::PVBadgeBubble(const QRectF &frame, const pf::Image &image) : pf::ImageView(frame)
{
    setBackgroundColor(pf::Color::clear());
    setImage(image);
    m_badge = new pf::Label(bounds());
    m_badge->setBackgroundColor(pf::Color::clear());
    m_badge->setTextColor(pf::Color::whiteColor());
    m_badge->setFont(AppFont::tiny());
    m_badge->setTextAlignment(Qt::AlignHCenter);
    m_badge->setText(QStringLiteral("0"));
    addSubview(m_badge);
}
