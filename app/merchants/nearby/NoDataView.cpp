/*
 * Lays the empty state out once, in the constructor, from the picture's own size: the picture
 * centred across the top, and a 20-high centred label 10 below it.
 */
#include "app/merchants/nearby/NoDataView.h"

#include "app/common/AppStyle.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

NoDataView::NoDataView(const QRectF &frame) : View(frame)
{
    setBackgroundColor(pf::Color::clear());
    const pf::Image image = pf::Image::named(QStringLiteral("message_bg.png"));
    const QSizeF size = image.size();
    // With a 320-wide frame and a 100-wide picture, the picture starts at x 110.
    auto *icon =
        new pf::ImageView(QRectF((frame.width() - size.width()) / 2, 0, size.width(), size.height()));
    icon->setImage(image);
    addSubview(icon);
    auto *title =
        new pf::Label(QRectF(0, size.height() + 10, frame.width(), 20), QStringLiteral("没有任何数据"));
    title->setFont(pf::Font::systemFont(12));
    title->setTextColor(AppColor::secondaryText());
    title->setTextAlignment(Qt::AlignCenter);
    title->setBackgroundColor(pf::Color::clear());
    addSubview(title);
}
