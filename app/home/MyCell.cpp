/*
 * Builds the personal centre's head row and fills it from a resident record; as the avatar
 * loader's delegate, the cell swaps each loaded picture for a circled copy. The background picture
 * hangs on the cell itself rather than its content view and is sent to the back, so the avatar and
 * labels draw over it. A reused cell may be passed a new record at any time, and showUser rewrites
 * the avatar, name and number each time.
 */
#include "app/home/MyCell.h"

#include "app/common/LMUserDetail.h"
#include "app/common/StringHelper.h"
#include "app/views/SelectedBgView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewProps.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Every label in the row shares this look (clear background, black 14-point system text), and the
// label comes back so the caller can keep it.
pf::Label *cellLabel(pf::View *parent, const QRectF &frame, const QString &text = QString())
{
    return pf::add(parent, new pf::Label(frame, text),
                   {.background = pf::Color::clear(),
                    .textColor = pf::Color::black(),
                    .font = pf::Font::systemFont(14)});
}

} // namespace

MyCell::MyCell(const QString &reuseIdentifier) : pf::TableViewCell(Style::Default, reuseIdentifier)
{
    // The frame, the selected background and the background picture all use the same 320 by 77
    // size, so the highlight and the picture cover the whole row.
    setFrame(QRectF(0, 0, 320, 77));
    setAccessoryType(AccessoryType::DisclosureIndicator);
    setSelectedBackgroundView(new SelectedBgView(QRectF(0, 0, 320, 77)));
    pf::View *content = contentView();
    m_myImage =
        pf::add(content, new NetImageView(pf::Image::named(QStringLiteral("profile_icon_me_")), this));
    m_myImage->setFrame(QRectF(22, 5, 67, 67));
    m_myNamePrefix = cellLabel(content, QRectF(99, 10, 40, 20), QStringLiteral("姓名:"));
    m_myName = cellLabel(content, QRectF(140, 10, 150, 20));
    m_myMobilePrefix = cellLabel(content, QRectF(99, 35, 40, 20), QStringLiteral("手机:"));
    m_myMobile = cellLabel(content, QRectF(140, 35, 150, 20));
    // The background goes on the cell, not the content view, and is sent to the back afterwards,
    // so it lies under the content view's avatar and labels.
    m_bgImage = pf::add(this, new pf::ImageView(QRectF(0, 0, 320, 77)));
    m_bgImage->setImage(pf::Image::named(QStringLiteral("center_0.jpg")));
    sendSubviewToBack(m_bgImage);
}

void MyCell::showUser(const std::optional<LMUserDetail> &user)
{
    if (!user) {
        m_myImage->setImageURL(QUrl());
        m_myName->setText(QString());
        m_myMobile->setText(QString());
        return;
    }
    m_myMobile->setText(StringHelper::handleMobile(user->mobile));
    // The cell is kept from one resident to the next: what this record lacks shows the placeholder or
    // "设置姓名", never what the last record showed.
    const bool picture =
        !user->portraitUrl.isEmpty() && StringHelper::complyWithTheRulesOfImage(user->portraitUrl);
    m_myImage->setImageURL(picture ? QUrl(user->portraitUrl) : QUrl());
    m_myName->setText(user->name.trimmed().isEmpty() ? QStringLiteral("设置姓名") : user->name);
}

void MyCell::imageViewLoadedImage(NetImageView *imageView)
{
    // An inset of 1 matches the 2-point ring: the pen straddles the ellipse, so its outer half
    // reaches exactly the picture's edge. For a 67 by 67 picture, the ellipse spans 1 to 66.
    imageView->setImage(pf::Image(circleImage(imageView->image().qimage(), 1)));
}

QImage MyCell::circleImage(const QImage &image, qreal inset)
{
    // A null picture, meaning nothing loaded, comes back unchanged, so no empty canvas is painted.
    if (image.isNull())
        return image;
    // A transparent premultiplied canvas leaves the corners outside the ellipse see-through.
    QImage canvas(image.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect = QRectF(QPointF(0, 0), image.size()).adjusted(inset, inset, -inset, -inset);
    QPainterPath ellipse;
    ellipse.addEllipse(rect);
    painter.setClipPath(ellipse);
    painter.drawImage(rect, image);
    // The clip is turned off before the ring is drawn; otherwise the outer half of the stroke
    // would be cut away.
    painter.setClipping(false);
    painter.setPen(QPen(QColor(207, 219, 249), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(rect);
    return canvas;
}
