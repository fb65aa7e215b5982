/*
 * A grey header with a 35-point white title strip pinned to its bottom. layoutSubviews re-pins the
 * strip when the bounds change, since the constructor's frame may be empty.
 */
#include "app/home/SuppleView.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

SuppleView::SuppleView(const QRectF &frame) : pf::CollectionReusableView(frame)
{
    setBackgroundColor(pf::Color::rgb255(226, 226, 226));
    m_titleLabel = new pf::Label(QRectF(0, frame.height() - 35, frame.width(), 35), QStringLiteral("   "));
    m_titleLabel->setBackgroundColor(pf::Color::whiteColor());
    m_titleLabel->setFont(pf::Font::systemFont(13));
    m_titleLabel->setTextColor(pf::Color::darkGray());
    addSubview(m_titleLabel);
}

void SuppleView::layoutSubviews()
{
    pf::CollectionReusableView::layoutSubviews();
    m_titleLabel->setFrame(QRectF(0, bounds().height() - 35, bounds().width(), 35));
}
