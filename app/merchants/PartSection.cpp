/*
 * Builds a section header: a clipped strip in a light colour holding a bold title on the left and,
 * on the right, a web-site button that starts hidden and is vertically centred.
 */
#include "app/merchants/PartSection.h"

#include "platform/ui/ViewProps.h"

PartSection::PartSection(const QRectF &frame) : pf::View(frame)
{
    m_topView = new pf::View(QRectF(0, 0, frame.width(), frame.height()));
    m_topView->setClipsToBounds(true);
    m_topView->setBackgroundColor(pf::Color::hex("#DCEEEF"));
    addSubview(m_topView);
    m_lblName = pf::add(m_topView, new pf::Label(QRectF(12, 0, 200, frame.height())),
                        {.background = pf::Color::clear(),
                         .textColor = pf::Color::darkGray(),
                         .font = pf::Font::boldSystemFont(15)});
    // The button ends 12 points from the right edge; for a 320 by 40 frame it spans x 238 to 308
    // and y 6 to 34.
    m_btnWeb =
        pf::add(m_topView, new pf::Button(QRectF(frame.width() - 82, (frame.height() - 28) / 2, 70, 28)),
                {.textColor = pf::Color::hex("#2F7BD9"), .font = pf::Font::systemFont(14), .hidden = true});
    m_btnWeb->setTitle(QStringLiteral("访问网站"));
    setClipsToBounds(true);
    setBackgroundColor(pf::Color::clear());
}
