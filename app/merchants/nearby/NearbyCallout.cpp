/*
 * Lays out the parts the nearby callouts share at fixed positions. A derived callout uses fill to
 * show its texts and finish to set its final height, which also restretches the background to that
 * size.
 */
#include "app/merchants/nearby/NearbyCallout.h"

#include "app/common/AppStyle.h"
#include "app/views/UIButtonStrechableBgImage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace {

constexpr qreal kCalloutLineHeight = 30;
constexpr qreal kCalloutAddressWidth = 120;

} // namespace

NearbyCallout::NearbyCallout(const QSizeF &size, qreal nameWidth) : View(QRectF(QPointF(), size))
{
    setBackgroundColor(pf::Color::clear());
    m_backgroundImg = new pf::ImageView(bounds());
    addSubview(m_backgroundImg);
    // The name sits in the first 30-point line, the separator at y 30, and the caption and address
    // start at y 35.
    m_name = new pf::Label(QRectF(5, 0, nameWidth, kCalloutLineHeight));
    m_name->setFont(pf::Font::systemFont(17));
    m_name->setMinimumFontSize(8);
    addSubview(m_name);
    auto *line = new pf::View(QRectF(0, 30, size.width(), 1));
    line->setBackgroundColor(pf::Color::lightGray());
    addSubview(line);
    addCaption(this, QRectF(5, 35, 50, kCalloutLineHeight), QStringLiteral("地址："));
    m_address = new pf::Label(QRectF(60, 35, kCalloutAddressWidth, kCalloutLineHeight));
    m_address->setFont(pf::Font::systemFont(14));
    m_address->setNumberOfLines(0);
    addSubview(m_address);
}

pf::Label *NearbyCallout::addCaption(pf::View *parent, const QRectF &frame, const QString &text)
{
    auto *caption = new pf::Label(frame, text);
    caption->setTextColor(AppColor::secondaryText());
    caption->setFont(pf::Font::systemFont(14));
    parent->addSubview(caption);
    return caption;
}

void NearbyCallout::fill(const QString &name, const QString &address)
{
    m_name->setText(name);
    m_address->setText(address);
    // The address keeps its 120-point width and grows only in height: an address needing 48 points
    // gets a 48-point label, while one needing 17 stays at 30.
    const qreal needed = m_address->sizeThatFits(QSizeF(kCalloutAddressWidth, 0)).height();
    QRectF frame = m_address->frame();
    frame.setHeight(std::max(kCalloutLineHeight, needed));
    m_address->setFrame(frame);
}

void NearbyCallout::finish(qreal height)
{
    QRectF frame = this->frame();
    frame.setHeight(height);
    setFrame(frame);
    // The background is refitted to the new bounds before the picture is stretched into it, so it
    // covers the final height.
    m_backgroundImg->setFrame(bounds());
    UIImageViewStrechableImage::strechableImage(m_backgroundImg, QStringLiteral("surrounding_callout"), 10,
                                                10);
}
